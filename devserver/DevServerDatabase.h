#pragma once
// The developer server's state on disk: one SQLite database in its data
// folder, made at the first start and migrated to this server's schema at
// every start (PRAGMA user_version). A database that is damaged, truncated,
// another program's or written by a newer server is refused with a message
// that says so, and left exactly as it was. One server at a time uses a
// folder (a lock file). The fakes write through it in one transaction per
// request, committed before the reply goes out: a crash keeps the last
// committed state. In memory, for tests that want a database but no file.
//
//   auto database = DevServerDatabase::OpenFolder(DevServerDatabase::DefaultFolder(), /*fresh=*/false);
//   DevServerDatabase::Atomically(database.get(), [&] {
//       database->Run("INSERT INTO nudges(game_id) VALUES(?)", {gameId});
//   });
//
// Statement texts are literals (Sql takes nothing else); every value goes in
// as a bound parameter. Thread-safe: a transaction holds the database for its
// thread until it ends; transactions nest (the outermost commits).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Dice::Testing {

class DevServerDatabase {
public:
    // The schema this server writes; older ones are migrated, newer refused.
    static constexpr int SchemaVersion = 1;
    static constexpr const char* FileName = "dice-dev-server.db";

    // A database that is not opened, with the reason for the developer.
    struct Refused : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    // A statement that failed; the transaction it was in is rolled back.
    struct Failed : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // A statement text: only a literal converts to it, so no statement is
    // built from input.
    struct Sql {
        template <std::size_t N>
        consteval Sql(const char (&text)[N]) : Text(text, N - 1) {}  // NOLINT: literals convert
        std::string_view Text;
    };
    using Blob = std::vector<std::uint8_t>;
    using Value = std::variant<std::nullptr_t, std::int64_t, std::string, Blob>;

    class Row {
    public:
        std::int64_t Int(int column) const;
        std::string Text(int column) const;
        Blob Bytes(int column) const;

    private:
        friend class DevServerDatabase;
        explicit Row(sqlite3_stmt* statement) : _statement(statement) {}
        sqlite3_stmt* _statement;
    };

    // The database of a data folder (made, with the folder, when missing);
    // `fresh` deletes the folder's database first. Throws Refused.
    static std::unique_ptr<DevServerDatabase> OpenFolder(const std::filesystem::path& folder, bool fresh);
    // An empty database in memory, with the schema.
    static std::unique_ptr<DevServerDatabase> InMemory();
    // "$XDG_CACHE_HOME/dice-dev-server" (an absolute XDG_CACHE_HOME), else
    // "$HOME/.cache/dice-dev-server". Throws Refused when neither is set.
    static std::filesystem::path DefaultFolder();

    ~DevServerDatabase();
    DevServerDatabase(const DevServerDatabase&) = delete;
    DevServerDatabase& operator=(const DevServerDatabase&) = delete;

    // The file, or empty in memory.
    const std::filesystem::path& File() const { return _file; }

    // Runs `work` in a transaction of `database` (none: just runs it, for a
    // fake without a database): the outermost commits what it wrote, or
    // rolls it back when `work` throws. A failed write (a full disk) is
    // final: the failure handler hears of it once and every later
    // transaction throws Failed before its work runs, so nothing is written
    // on top of a state that was not kept.
    template <class Work>
    static auto Atomically(DevServerDatabase* database, Work&& work) -> decltype(work()) {
        if (!database) return work();
        Scope scope(*database);
        if constexpr (std::is_void_v<decltype(work())>) {
            work();
            scope.Commit();
        } else {
            auto result = work();
            scope.Commit();
            return result;
        }
    }
    // Who hears of a failed write (the server stops on it).
    void OnWriteFailure(std::function<void(const std::string& reason)> handler);

    // One statement. A write must run inside Atomically.
    void Run(Sql sql, std::initializer_list<Value> values = {});
    // A query: `row` for every row.
    void Each(Sql sql, std::initializer_list<Value> values, const std::function<void(const Row&)>& row);
    // The first column of the first row, or `otherwise` when there is none.
    std::int64_t Number(Sql sql, std::initializer_list<Value> values = {}, std::int64_t otherwise = 0);

private:
    class Scope {
    public:
        explicit Scope(DevServerDatabase& database);
        ~Scope();
        void Commit();

    private:
        DevServerDatabase& _database;
        std::unique_lock<std::recursive_mutex> _hold;
        bool _outermost = false;
        bool _done = false;
    };

    DevServerDatabase(sqlite3* connection, std::filesystem::path file, int lockFile);
    sqlite3_stmt* Prepared(Sql sql, std::initializer_list<Value> values);
    void Fail(const std::string& reason);
    void Exec(const char* sql);
    void Migrate();
    // The opened file's checks, then its migration; throws Refused.
    void CheckAndMigrate(int openResult);

    sqlite3* _connection;
    std::filesystem::path _file;
    int _lockFile;  // held for the database's life; -1 in memory
    std::recursive_mutex _lock;
    int _depth = 0;
    bool _begun = false;
    bool _failed = false;
    std::function<void(const std::string&)> _onFailure;
    std::unordered_map<std::string_view, sqlite3_stmt*> _statements;
};

}  // namespace Dice::Testing
