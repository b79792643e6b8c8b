// The developer server's database: made owner-only in its folder, one server
// per folder, refused (and left byte for byte as it was) when truncated,
// damaged, another program's or from a newer server; transactions that
// roll back, nest and survive a crash of the writing process. Foreign and
// newer databases are made with SQLite's own API, not the code under test.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "devserver/DevServerDatabase.h"
#include "tests/app/ExecutableRun.h"

namespace {

namespace fs = std::filesystem;
using Dice::Testing::DevServerDatabase;
using Dice::Testing::ScratchFolder;

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Write(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Runs SQL on a file with SQLite itself.
void RawSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

std::int64_t RawNumber(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    std::int64_t value = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
}

// A database of this server with a few rows, closed (its log folded in).
fs::path MadeWithRows(const fs::path& folder) {
    auto database = DevServerDatabase::OpenFolder(folder, false);
    DevServerDatabase::Atomically(database.get(), [&] {
        for (int i = 0; i < 200; ++i)
            database->Run("INSERT INTO nudges (game_id) VALUES (?)", {std::string(100, static_cast<char>('a' + i % 26))});
    });
    return database->File();
}

std::string RefusalOf(const fs::path& folder) {
    try {
        DevServerDatabase::OpenFolder(folder, false);
    } catch (const DevServerDatabase::Refused& refused) {
        return refused.what();
    }
    return "";
}

TEST(DevServerDatabase, IsMadeOwnerOnlyWithTheSchemaAndOpensAgain) {
    ScratchFolder folder;
    const fs::path data = folder.Path() / "new" / "data";
    fs::path file;
    {
        auto database = DevServerDatabase::OpenFolder(data, false);
        file = database->File();
        EXPECT_EQ(file, data / DevServerDatabase::FileName);
        EXPECT_EQ(fs::status(data).permissions() & fs::perms::all, fs::perms::owner_all);
        EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
        DevServerDatabase::Atomically(database.get(), [&] { database->Run("INSERT INTO nudges (game_id) VALUES (?)", {"70001"}); });
    }
    EXPECT_FALSE(fs::exists(file.string() + "-wal")) << "a clean close folds the log in";
    EXPECT_EQ(RawNumber(file, "PRAGMA user_version"), DevServerDatabase::SchemaVersion);
    EXPECT_EQ(RawNumber(file, "SELECT count(*) FROM nudges WHERE game_id = '70001'"), 1);
    auto again = DevServerDatabase::OpenFolder(data, false);
    EXPECT_EQ(again->Number("SELECT count(*) FROM nudges"), 1);
}

TEST(DevServerDatabase, ASecondServerOnTheSameFolderIsRefused) {
    ScratchFolder folder;
    auto first = DevServerDatabase::OpenFolder(folder.Path(), false);
    const std::string refusal = RefusalOf(folder.Path());
    EXPECT_NE(refusal.find("Another dice-dev-server uses the data folder"), std::string::npos) << refusal;
    // Nor may --fresh delete the database under the first.
    EXPECT_THROW(DevServerDatabase::OpenFolder(folder.Path(), true), DevServerDatabase::Refused);
    EXPECT_TRUE(fs::exists(first->File()));
}

// Each file the server cannot read is refused with its reason, and neither
// it nor its folder changes: no log is folded in, nothing is made anew.
TEST(DevServerDatabase, AFileItCannotReadIsRefusedAndLeftAsItWas) {
    struct Case {
        const char* name;
        void (*spoil)(const fs::path& file);
        const char* reason;
    };
    const Case cases[] = {
        {"cut in half", [](const fs::path& f) { Write(f, Bytes(f).substr(0, fs::file_size(f) / 2)); }, "is truncated"},
        {"cut one page short", [](const fs::path& f) { Write(f, Bytes(f).substr(0, fs::file_size(f) - 4096)); },
         "is truncated"},
        {"cut inside its header", [](const fs::path& f) { Write(f, Bytes(f).substr(0, 50)); }, "is truncated"},
        {"not a database", [](const fs::path& f) { Write(f, std::string(8192, 'x')); }, "is not a database"},
        {"a page overwritten",
         [](const fs::path& f) {
             std::string bytes = Bytes(f);
             for (std::size_t i = 4096; i < 3 * 4096 && i < bytes.size(); ++i) bytes[i] = '\x5a';
             Write(f, bytes);
         },
         "is damaged"},
        {"another program's",
         [](const fs::path& f) {
             fs::remove(f);
             RawSql(f, "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('mine');");
         },
         "is another program's"},
        {"from a newer server",
         [](const fs::path& f) { RawSql(f, "PRAGMA user_version = 2; CREATE TABLE later (x INTEGER);"); },
         "was written by a newer dice-dev-server (schema 2; this one reads 1 at most)"},
    };
    ScratchFolder scratch;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path data = scratch.Path() / c.name;
        const fs::path file = MadeWithRows(data);
        c.spoil(file);
        const std::string before = Bytes(file);
        const auto entries = std::distance(fs::directory_iterator(data), fs::directory_iterator());
        const std::string refusal = RefusalOf(data);
        EXPECT_NE(refusal.find(c.reason), std::string::npos) << refusal;
        EXPECT_NE(refusal.find(file.string()), std::string::npos) << refusal;
        EXPECT_NE(refusal.find("It is left as it is"), std::string::npos) << refusal;
        EXPECT_EQ(Bytes(file), before) << "the refused file changed";
        EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), entries);
        // --fresh begins anew in its place.
        auto fresh = DevServerDatabase::OpenFolder(data, true);
        EXPECT_EQ(fresh->Number("SELECT count(*) FROM nudges"), 0);
    }
}

// The server crashes in the middle of a transaction (the process ends at
// once): the next start reads what was committed before it, and nothing of
// the transaction cut short.
TEST(DevServerDatabase, ACrashMidWriteKeepsTheLastCommittedState) {
    ScratchFolder folder;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto database = DevServerDatabase::OpenFolder(folder.Path(), false);
        DevServerDatabase::Atomically(database.get(), [&] { database->Run("INSERT INTO nudges (game_id) VALUES (?)", {"kept"}); });
        DevServerDatabase::Atomically(database.get(), [&] {
            for (int i = 0; i < 500; ++i) database->Run("INSERT INTO nudges (game_id) VALUES (?)", {"cut short"});
            _exit(0);  // no destructor, no commit, no close
        });
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    auto database = DevServerDatabase::OpenFolder(folder.Path(), false);
    EXPECT_EQ(database->Number("SELECT count(*) FROM nudges WHERE game_id = 'kept'"), 1);
    EXPECT_EQ(database->Number("SELECT count(*) FROM nudges WHERE game_id = 'cut short'"), 0);
}

TEST(DevServerDatabase, TransactionsRollBackNestAndRefuseWritesOutsideThem) {
    auto database = DevServerDatabase::InMemory();
    auto count = [&] { return database->Number("SELECT count(*) FROM nudges"); };
    EXPECT_THROW(DevServerDatabase::Atomically(database.get(),
                                               [&] {
                                                   database->Run("INSERT INTO nudges (game_id) VALUES (?)", {"a"});
                                                   throw std::runtime_error("the handler failed");
                                               }),
                 std::runtime_error);
    EXPECT_EQ(count(), 0);
    // The outermost commits what the nested ones wrote; its failure takes them all.
    DevServerDatabase::Atomically(database.get(), [&] {
        DevServerDatabase::Atomically(database.get(), [&] { database->Run("INSERT INTO nudges (game_id) VALUES (?)", {"b"}); });
        database->Run("INSERT INTO nudges (game_id) VALUES (?)", {"c"});
    });
    EXPECT_EQ(count(), 2);
    EXPECT_ANY_THROW(DevServerDatabase::Atomically(database.get(), [&] {
        DevServerDatabase::Atomically(database.get(), [&] { database->Run("INSERT INTO nudges (game_id) VALUES (?)", {"d"}); });
        throw std::runtime_error("later in the request");
    }));
    EXPECT_EQ(count(), 2);
    EXPECT_THROW(database->Run("INSERT INTO nudges (game_id) VALUES (?)", {"e"}), std::logic_error);
    EXPECT_EQ(count(), 2);
    // A value is bound, never read as SQL.
    DevServerDatabase::Atomically(database.get(), [&] {
        database->Run("INSERT INTO nudges (game_id) VALUES (?)", {"x'); DROP TABLE nudges; --"});
    });
    EXPECT_EQ(database->Number("SELECT count(*) FROM nudges WHERE game_id = ?", {"x'); DROP TABLE nudges; --"}), 1);
}

// A write the database refuses is final: the server hears of it once, and
// no later request writes (or runs) on top of the state that was not kept.
TEST(DevServerDatabase, AFailedWriteStopsAllLaterWrites) {
    auto database = DevServerDatabase::InMemory();
    std::vector<std::string> failures;
    database->OnWriteFailure([&](const std::string& reason) { failures.push_back(reason); });
    DevServerDatabase::Atomically(database.get(), [&] { database->Run("INSERT INTO nudges (sequence, game_id) VALUES (?, ?)", {std::int64_t{1}, "a"}); });
    EXPECT_THROW(DevServerDatabase::Atomically(database.get(), [&] {
                     database->Run("INSERT INTO nudges (sequence, game_id) VALUES (?, ?)", {std::int64_t{2}, "b"});
                     database->Run("INSERT INTO nudges (sequence, game_id) VALUES (?, ?)", {std::int64_t{1}, "again"});
                 }),
                 DevServerDatabase::Failed);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("UNIQUE"), std::string::npos) << failures[0];
    bool ran = false;
    EXPECT_THROW(DevServerDatabase::Atomically(database.get(), [&] { ran = true; }), DevServerDatabase::Failed);
    EXPECT_FALSE(ran);
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_EQ(database->Number("SELECT count(*) FROM nudges"), 1);
}

TEST(DevServerDatabase, TheDefaultFolderIsInTheUsersCacheFolder) {
    struct Case {
        const char* xdg;  // null: unset
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/var/cache/me", "/home/me", "/var/cache/me/dice-dev-server"},
        {nullptr, "/home/me", "/home/me/.cache/dice-dev-server"},
        {"relative/cache", "/home/me", "/home/me/.cache/dice-dev-server"},  // a relative one is ignored
        {"", "/home/me", "/home/me/.cache/dice-dev-server"},
    };
    const char* savedXdg = std::getenv("XDG_CACHE_HOME");
    const char* savedHome = std::getenv("HOME");
    const std::string xdg = savedXdg ? savedXdg : "", home = savedHome ? savedHome : "";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        if (c.xdg) setenv("XDG_CACHE_HOME", c.xdg, 1);
        else unsetenv("XDG_CACHE_HOME");
        setenv("HOME", c.home, 1);
        EXPECT_EQ(DevServerDatabase::DefaultFolder(), fs::path(c.expected));
    }
    unsetenv("XDG_CACHE_HOME");
    unsetenv("HOME");
    EXPECT_THROW(DevServerDatabase::DefaultFolder(), DevServerDatabase::Refused);
    if (savedXdg) setenv("XDG_CACHE_HOME", xdg.c_str(), 1);
    if (savedHome) setenv("HOME", home.c_str(), 1);
}

}  // namespace
