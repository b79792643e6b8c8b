/*
 * Keeps an SQLite database in a locked data folder, or in memory, and runs statements on it.
 * OpenFolder locks the folder, checks the file's header, opens it and lets CheckAndMigrate verify
 * it and raise its schema; whatever stops this is thrown as Refused. After that, Run and Each take
 * cached statements from Prepared. Writes need a Scope: the first one begins the transaction and
 * the outermost Scope's Commit ends it. A failed write goes through Fail, which rolls back and
 * sets _failed, and from then on no new Scope can be made.
 */
#include "devserver/DevServerDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <utility>

namespace Dice::Testing {

namespace fs = std::filesystem;

namespace {

// "Dice" in the header's application id: a database of this server, not of
// another program that also uses SQLite.
constexpr std::int64_t ApplicationId = 0x44696365;

// Each step takes the schema from the version of its index to the next, in
// the same transaction as the version it sets.
constexpr const char* Migrations[] = {
    // 0 -> 1: the first schema. Replies kept for repeats are whole envelopes
    // (status and bytes); game and maze records are the wire codec's bytes.
    R"(
    CREATE TABLE accounts (
        id INTEGER PRIMARY KEY, name TEXT NOT NULL, display_name TEXT NOT NULL, email TEXT NOT NULL,
        password_hash TEXT NOT NULL, sso_token TEXT NOT NULL, is_guest INTEGER NOT NULL,
        secret_key TEXT NOT NULL, device TEXT NOT NULL, first_login_ticks INTEGER NOT NULL,
        first_login_kind INTEGER NOT NULL, pictures INTEGER NOT NULL);
    CREATE TABLE recovery_codes (code TEXT PRIMARY KEY, account_id INTEGER NOT NULL);
    CREATE TABLE games (id TEXT PRIMARY KEY, record BLOB NOT NULL, deals INTEGER NOT NULL);
    CREATE TABLE hidden_games (game_id TEXT NOT NULL, user_id INTEGER NOT NULL, PRIMARY KEY (game_id, user_id));
    CREATE TABLE nudges (sequence INTEGER PRIMARY KEY, game_id TEXT NOT NULL);
    CREATE TABLE removed_buddies (user_id INTEGER NOT NULL, buddy_id INTEGER NOT NULL, PRIMARY KEY (user_id, buddy_id));
    CREATE TABLE inventories (user_id INTEGER PRIMARY KEY);
    CREATE TABLE holdings (user_id INTEGER NOT NULL, key TEXT NOT NULL, quantity INTEGER NOT NULL,
        PRIMARY KEY (user_id, key));
    CREATE TABLE rewards (user_id INTEGER NOT NULL, key TEXT NOT NULL, quantity INTEGER NOT NULL,
        PRIMARY KEY (user_id, key));
    CREATE TABLE adjustments (user_id INTEGER NOT NULL, transaction_id TEXT NOT NULL, status INTEGER NOT NULL,
        reply BLOB NOT NULL, PRIMARY KEY (user_id, transaction_id));
    CREATE TABLE internal_purchases (user_id INTEGER NOT NULL, transaction_id TEXT NOT NULL, status INTEGER NOT NULL,
        reply BLOB NOT NULL, PRIMARY KEY (user_id, transaction_id));
    CREATE TABLE purchases (transaction_id TEXT PRIMARY KEY, user_id INTEGER NOT NULL, status INTEGER NOT NULL,
        reply BLOB NOT NULL);
    CREATE TABLE purchase_counts (user_id INTEGER NOT NULL, listing TEXT NOT NULL, count INTEGER NOT NULL,
        PRIMARY KEY (user_id, listing));
    CREATE TABLE mazes (user_id INTEGER NOT NULL, maze_id TEXT NOT NULL, record BLOB NOT NULL,
        unacknowledged INTEGER NOT NULL, PRIMARY KEY (user_id, maze_id));
    PRAGMA application_id = 1147757413;
    PRAGMA user_version = 1;
    )",
};
// A new migration and a higher SchemaVersion must come together. Each step's SQL also has to set
// its own user_version, since Migrate does not.
static_assert(std::size(Migrations) == DevServerDatabase::SchemaVersion);
static_assert(ApplicationId == 1147757413);

// Ends the refusals that leave the file untouched, and begins with a space because it follows a
// full sentence.
constexpr const char* Keep =
    " It is left as it is: move it away, or start with --fresh to begin anew (which deletes it), or use --data "
    "with another folder.";

// The header's numbers have their highest byte first: the bytes 10 00 (hex) give 4096. At most
// four bytes fit the result.
std::uint32_t BigEndian(const unsigned char* p, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | p[i];
    return value;
}

// What SQLite would read from the file's header, checked before SQLite reads
// anything: a file that is shorter than its header says (a copy cut short, a
// full disk) is refused here, since SQLite would read the missing pages as
// zeros.
void CheckWholeFile(const fs::path& file) {
    const auto size = fs::file_size(file);
    if (size == 0) return;  // nothing to keep: SQLite starts it anew
    std::array<unsigned char, 100> header{};
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    // A file under 100 bytes also leaves the read above incomplete, so this test must come before
    // any header field is used.
    if (size < header.size())
        throw DevServerDatabase::Refused("The database " + file.string() + " is truncated (" + std::to_string(size) +
                                         " bytes, less than its header)." + Keep);
    // Sixteen bytes are compared: the fifteen characters and the literal's closing zero, which is
    // part of SQLite's signature.
    if (std::memcmp(header.data(), "SQLite format 3", 16) != 0)
        throw DevServerDatabase::Refused("The file " + file.string() + " is not a database." + Keep);
    std::uint32_t pageSize = BigEndian(&header[16], 2);
    // The field has two bytes and cannot hold 65536, so the file format writes that size as 1.
    if (pageSize == 1) pageSize = 65536;
    // A power of two shares no bit with the number below it: 4096 & 4095 is 0, while 5000 & 4999
    // is not.
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        throw DevServerDatabase::Refused("The database " + file.string() + " is damaged (its header does not read)." +
                                         Keep);
    // With a write-ahead log beside it the file may rightly be shorter: the
    // log holds the newer pages, and SQLite's own check below reads both.
    std::error_code ignored;
    fs::path log = file;
    log += "-wal";
    if (fs::exists(log, ignored) && fs::file_size(log, ignored) > 0) return;
    // The page count at offset 28 holds only if the change counter at 24 equals the number at 92,
    // because old SQLite versions changed files without updating the count. When it holds, 3 pages
    // of 4096 need 12288 bytes, so a file of 8192 is refused although it is a whole number of
    // pages. When it does not, only the multiple of the page size is checked.
    const std::uint64_t pages = BigEndian(&header[28], 4);
    const bool pagesCounted = pages > 0 && BigEndian(&header[24], 4) == BigEndian(&header[92], 4);
    if (size % pageSize != 0 || (pagesCounted && pages * pageSize > size))
        throw DevServerDatabase::Refused("The database " + file.string() + " is truncated (" + std::to_string(size) +
                                         " bytes of " + std::to_string(pagesCounted ? pages * pageSize : size) +
                                         ")." + Keep);
}

// Parameter indexes start at 1. SQLITE_TRANSIENT makes SQLite copy text and blobs, so the caller's
// values may go as soon as this returns, before the statement is stepped.
void Bind(sqlite3_stmt* statement, int index, const DevServerDatabase::Value& value) {
    int rc = SQLITE_OK;
    if (std::holds_alternative<std::nullptr_t>(value)) {
        rc = sqlite3_bind_null(statement, index);
    } else if (const auto* number = std::get_if<std::int64_t>(&value)) {
        rc = sqlite3_bind_int64(statement, index, *number);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
        rc = sqlite3_bind_text64(statement, index, text->data(), text->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    } else {
        const auto& blob = std::get<DevServerDatabase::Blob>(value);
        rc = sqlite3_bind_blob64(statement, index, blob.data(), blob.size(), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) throw DevServerDatabase::Failed(std::string("a value could not be bound: ") + sqlite3_errstr(rc));
}

// The folder's lock file, locked for as long as its server runs: a second
// server on the same folder is refused instead of writing beside the first.
class FolderLock {
public:
    // What counts is the lock, not the file's presence: a file left by an earlier server is simply
    // opened again. The system drops the lock when the descriptor closes, also after a crash, and
    // O_CLOEXEC keeps it from programs started by this one.
    explicit FolderLock(const fs::path& folder) {
        const fs::path path = folder / "dice-dev-server.lock";
        _fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (_fd < 0)
            throw DevServerDatabase::Refused("The data folder " + folder.string() + " cannot be used: " +
                                             std::strerror(errno) + ".");
        // LOCK_NB makes this fail at once instead of waiting for the other server to stop.
        if (::flock(_fd, LOCK_EX | LOCK_NB) != 0)
            throw DevServerDatabase::Refused("Another dice-dev-server uses the data folder " + folder.string() +
                                             ": stop it, or give this one another folder with --data.");
    }
    ~FolderLock() {
        if (_fd >= 0) ::close(_fd);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    // Hands the descriptor over with the lock still held. The destructor then finds -1 and closes
    // nothing, so the new owner must close it.
    int Release() { return std::exchange(_fd, -1); }

private:
    int _fd = -1;
};

}  // namespace

// Columns count from 0, unlike bound parameters. A NULL reads as 0.
std::int64_t DevServerDatabase::Row::Int(int column) const { return sqlite3_column_int64(_statement, column); }

std::string DevServerDatabase::Row::Text(int column) const {
    // The text is fetched before its length, since this call may convert the value and the length
    // must be that of the converted form. Taking the length from SQLite keeps zero bytes inside
    // the text; a NULL becomes an empty string.
    const auto* text = sqlite3_column_text(_statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(_statement, column)))
                : std::string();
}

DevServerDatabase::Blob DevServerDatabase::Row::Bytes(int column) const {
    // SQLite gives a null pointer for NULL and for a blob of no bytes, so both read as an empty
    // Blob.
    const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(_statement, column));
    return data ? Blob(data, data + sqlite3_column_bytes(_statement, column)) : Blob();
}

fs::path DevServerDatabase::DefaultFolder() {
    // The XDG rule: a relative XDG_CACHE_HOME is ignored.
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/')
        return fs::path(cache) / "dice-dev-server";
    // An empty HOME counts as unset, as it would give a path relative to the working folder.
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".cache" / "dice-dev-server";
    throw Refused("There is no cache folder (neither XDG_CACHE_HOME nor HOME is set): give one with --data.");
}

std::unique_ptr<DevServerDatabase> DevServerDatabase::OpenFolder(const fs::path& folder, bool fresh) {
    std::error_code error;
    // A new folder is the owner's alone: the accounts' sessions rest in it.
    if (fs::create_directories(folder, error)) fs::permissions(folder, fs::perms::owner_all, error);
    if (error || !fs::is_directory(folder))
        throw Refused("The data folder " + folder.string() + " cannot be made: " +
                      (error ? error.message() : std::string("it is not a folder")) + ".");
    // Locked before anything in the folder is deleted, checked or opened, so --fresh cannot remove
    // the database of a server that is still running.
    FolderLock lock(folder);
    const fs::path file = folder / FileName;
    if (fresh)
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            // The side files go with the database: SQLite could otherwise apply an old log or
            // journal to the new file of the same name. A file that is not there is no error for
            // fs::remove.
            fs::path part = file;
            part += suffix;
            fs::remove(part, error);
            if (error) throw Refused("The database " + part.string() + " cannot be deleted: " + error.message() + ".");
        }
    if (fs::exists(file)) {
        CheckWholeFile(file);
    } else {
        // Made by hand, owner-only; SQLite gives its log files the same mode.
        const int made = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (made < 0) throw Refused("The database " + file.string() + " cannot be made: " + std::strerror(errno) + ".");
        ::close(made);
    }
    fs::path log = file;
    log += "-wal";
    // Noted before SQLite opens the file, so that the cleanup below removes only a log that this
    // attempt made.
    const bool hadLog = fs::exists(log);
    sqlite3* connection = nullptr;
    // Without SQLITE_OPEN_CREATE the file must already exist, which the step above sees to.
    // NOMUTEX turns off SQLite's own locking of the connection, so calls from several threads have
    // to be serialised by _lock.
    const int rc = sqlite3_open_v2(file.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Owned before the result is looked at, because SQLite usually returns a connection even when
    // opening fails, and that one must be closed too. The folder's lock passes to the object,
    // which frees it after the connection.
    std::unique_ptr<DevServerDatabase> database(new DevServerDatabase(connection, file, lock.Release()));
    try {
        database->CheckAndMigrate(rc);
    } catch (...) {
        // Closed, and the empty log its reading made goes: the folder as it was.
        database.reset();
        std::error_code ignored;
        if (!hadLog && fs::exists(log, ignored) && fs::file_size(log, ignored) == 0) fs::remove(log, ignored);
        throw;
    }
    return database;
}

// The order protects foreign and damaged files: integrity, owner and schema version are checked
// first, and only then do the journal mode and the migrations write to the file.
void DevServerDatabase::CheckAndMigrate(int openResult) {
    const std::string file = _file;
    if (openResult != SQLITE_OK)
        throw Refused("The database " + file + " cannot be opened: " + sqlite3_errstr(openResult) + "." + Keep);
    // Until it is checked, closing must not fold the log into the file.
    sqlite3_db_config(_connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Held for the connection's life (with the lock file, one server per
    // folder); the log's index then lives in memory, not in a -shm file.
    Exec("PRAGMA locking_mode = EXCLUSIVE");
    std::string problem;
    try {
        // quick_check answers a single row "ok", or a row for each problem, of which the first is
        // kept for the message. If the damage makes the check itself fail, its error is caught and
        // becomes the same kind of refusal.
        Each("PRAGMA quick_check", {}, [&problem](const Row& row) {
            const std::string line = row.Text(0);
            if (line != "ok" && problem.empty()) problem = line;
        });
    } catch (const Failed& failed) {
        problem = failed.what();
    }
    if (!problem.empty())
        throw Refused("The database " + file + " is damaged (" + problem + ")." + Keep);
    const std::int64_t version = Number("PRAGMA user_version");
    const std::int64_t application = Number("PRAGMA application_id");
    const std::int64_t tables = Number("SELECT count(*) FROM sqlite_schema");
    // A database with another id passes only if it is wholly new: id 0, version 0 and no tables,
    // as in the empty file OpenFolder makes. With id 0 but one table it belongs to some other
    // program.
    if (application != ApplicationId && (application != 0 || version != 0 || tables != 0))
        throw Refused("The database " + file + " is another program's, not a dice-dev-server's." + Keep);
    // A newer schema is refused because the migrations only go upwards.
    if (version > SchemaVersion)
        throw Refused("The database " + file + " was written by a newer dice-dev-server (schema " +
                      std::to_string(version) + "; this one reads " + std::to_string(SchemaVersion) +
                      " at most)." + Keep);
    // Commits survive the server's crash; a power cut may lose the last
    // ones, never the file.
    Exec("PRAGMA journal_mode = WAL");
    Exec("PRAGMA synchronous = NORMAL");
    Migrate();
    // The file is now known to be this server's and up to date, so closing may fold the log into
    // it again.
    sqlite3_db_config(_connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
}

// No file means no lock (-1) and no checks: the database starts empty at version 0, so every
// migration runs. It is gone when the object is destroyed.
std::unique_ptr<DevServerDatabase> DevServerDatabase::InMemory() {
    sqlite3* connection = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    std::unique_ptr<DevServerDatabase> database(new DevServerDatabase(connection, {}, -1));
    if (rc != SQLITE_OK) throw Refused(std::string("An in-memory database cannot be made: ") + sqlite3_errstr(rc));
    database->Migrate();
    return database;
}

DevServerDatabase::DevServerDatabase(sqlite3* connection, fs::path file, int lockFile)
    : _connection(connection), _file(std::move(file)), _lockFile(lockFile) {}

// The order matters: sqlite3_close refuses while statements are left, so they are finalized first.
// The folder's lock goes last, so another server can enter only after this connection has closed
// the file.
DevServerDatabase::~DevServerDatabase() {
    for (auto& [text, statement] : _statements) sqlite3_finalize(statement);
    sqlite3_close(_connection);
    if (_lockFile >= 0) ::close(_lockFile);
}

void DevServerDatabase::OnWriteFailure(std::function<void(const std::string&)> handler) {
    std::lock_guard<std::recursive_mutex> hold(_lock);
    _onFailure = std::move(handler);
}

// Runs SQL text that may hold several statements, as the migrations do, while Prepared compiles
// one. It takes no lock itself.
void DevServerDatabase::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(_connection, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // Copied before the message is freed, as the exception outlives it.
        const std::string reason = message ? message : sqlite3_errmsg(_connection);
        sqlite3_free(message);
        throw Failed(reason);
    }
}

void DevServerDatabase::Migrate() {
    const std::int64_t from = Number("PRAGMA user_version");
    // An up-to-date database is not written to at all.
    if (from >= SchemaVersion) return;
    Exec("BEGIN IMMEDIATE");
    try {
        // The version is the index of the next step: from 0, Migrations[0] runs and sets
        // user_version to 1. All steps share one transaction, so a failure in a later one also
        // undoes the earlier ones and the old version stays.
        for (std::int64_t version = from; version < SchemaVersion; ++version) Exec(Migrations[version]);
        Exec("COMMIT");
    } catch (const Failed& failed) {
        sqlite3_exec(_connection, "ROLLBACK", nullptr, nullptr, nullptr);
        throw Refused("The database " + (_file.empty() ? std::string("in memory") : _file.string()) +
                      " cannot be brought to schema " + std::to_string(SchemaVersion) + ": " + failed.what() + ".");
    }
}

// Compiles each SQL text once and keeps it for the connection's life, so a later call with the
// same text only binds new values. The statement returned is shared by all users of that text.
sqlite3_stmt* DevServerDatabase::Prepared(Sql sql, std::initializer_list<Value> values) {
    auto& statement = _statements[sql.Text];
    if (!statement) {
        const int rc = sqlite3_prepare_v3(_connection, sql.Text.data(), static_cast<int>(sql.Text.size()),
                                          SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        if (rc != SQLITE_OK) {
            const std::string reason = sqlite3_errmsg(_connection);
            // The empty entry is taken out again, so that the map holds only compiled statements.
            _statements.erase(sql.Text);
            throw Failed(reason);
        }
    }
    // SQLite refuses to bind to a statement that is part way through its rows, so it is reset
    // first. Reset keeps the old bindings, hence the second call.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    // SQLite would read a parameter without a value as NULL and say nothing. This is a mistake in
    // the calling code, so it throws logic_error and not Failed.
    if (static_cast<int>(values.size()) != sqlite3_bind_parameter_count(statement))
        throw std::logic_error("a statement's values do not match its parameters: " + std::string(sql.Text));
    int index = 1;
    for (const Value& value : values) Bind(statement, index++, value);
    return statement;
}

// Undoes the open transaction and marks the database as failed for good; nothing here clears the
// mark. The handler hears only of the first failure, and is called on the failing thread.
void DevServerDatabase::Fail(const std::string& reason) {
    if (_begun) sqlite3_exec(_connection, "ROLLBACK", nullptr, nullptr, nullptr);
    _begun = false;
    if (_failed) return;
    _failed = true;
    if (_onFailure) _onFailure(reason);
}

void DevServerDatabase::Run(Sql sql, std::initializer_list<Value> values) {
    std::lock_guard<std::recursive_mutex> hold(_lock);
    sqlite3_stmt* statement = Prepared(sql, values);
    // SQLite itself tells whether the statement writes. The transaction begins at the first write,
    // not with the Scope, so a Scope that only reads never takes the write lock.
    if (!sqlite3_stmt_readonly(statement)) {
        if (_depth == 0) throw std::logic_error("a write outside a transaction: " + std::string(sql.Text));
        if (!_begun) {
            try {
                // IMMEDIATE takes the write lock now, so a conflict shows here and not half way
                // through the writes.
                Exec("BEGIN IMMEDIATE");
            } catch (const Failed& failed) {
                Fail(failed.what());
                throw;
            }
            _begun = true;
        }
    }
    // Starting from SQLITE_ROW makes the loop step at least once; rows that a statement returns
    // are dropped.
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW) rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) {
        const std::string reason = sqlite3_errmsg(_connection);
        // Reset first, so the statement is no longer in progress when Fail rolls back. A failed
        // read throws too, but does not mark the database as failed.
        sqlite3_reset(statement);
        if (!sqlite3_stmt_readonly(statement)) Fail(reason);
        throw Failed(reason);
    }
    sqlite3_reset(statement);
}

// The callback runs under the lock, which is recursive, so it may make other queries. It must not
// run the same SQL text, since Prepared would reset the statement being read here. A Row is good
// only during its call, as the next step replaces its values.
void DevServerDatabase::Each(Sql sql, std::initializer_list<Value> values, const std::function<void(const Row&)>& row) {
    std::lock_guard<std::recursive_mutex> hold(_lock);
    sqlite3_stmt* statement = Prepared(sql, values);
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) row(Row(statement));
    sqlite3_reset(statement);
    if (rc != SQLITE_DONE) throw Failed(sqlite3_errmsg(_connection));
}

// Returns the first column of the first row; `otherwise` is used only when there is no row. A
// count(*) over an empty table has a row, so it gives 0.
std::int64_t DevServerDatabase::Number(Sql sql, std::initializer_list<Value> values, std::int64_t otherwise) {
    std::int64_t value = otherwise;
    bool first = true;
    Each(sql, values, [&](const Row& row) {
        if (first) value = row.Int(0);
        first = false;
    });
    return value;
}

DevServerDatabase::Scope::Scope(DevServerDatabase& database) : _database(database), _hold(database._lock) {
    // Thrown before the depth is raised: the destructor does not run for an object whose
    // constructor threw, so nothing would lower it again.
    if (_database._failed) throw Failed("The database takes no more writes after a failed one.");
    // The first Scope finds depth 0 and is the outermost; one opened inside it finds 1 and leaves
    // begin and end to the first.
    _outermost = _database._depth++ == 0;
}

void DevServerDatabase::Scope::Commit() {
    // Set before COMMIT is tried: if that fails, Fail has already rolled back and the destructor
    // has nothing left to undo.
    _done = true;
    // A nested Commit only marks its own Scope as done; its writes are kept or lost with the
    // outermost one. If nothing was written, no transaction was begun and there is nothing to
    // commit.
    if (!_outermost || !_database._begun) return;
    try {
        _database.Exec("COMMIT");
    } catch (const Failed& failed) {
        _database.Fail(failed.what());
        throw;
    }
    _database._begun = false;
}

// Leaving the outermost Scope without Commit discards its writes, on a plain return as well as on
// an exception.
DevServerDatabase::Scope::~Scope() {
    --_database._depth;
    if (_done) return;
    // Unwinding: what this transaction wrote goes (a nested step's failure
    // reaches the outermost as the same exception).
    if (_outermost && _database._begun) {
        sqlite3_exec(_database._connection, "ROLLBACK", nullptr, nullptr, nullptr);
        _database._begun = false;
    }
}

}  // namespace Dice::Testing
