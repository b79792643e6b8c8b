// The wagering fake's side of the developer server's database: the accounts
// that used their free entry, the account that wagered last and each wager's
// tier, stakes and whether it was settled; read once at the start and written
// through, in the transaction of the request that changed them.
#include "devserver/WageringServerFake.h"

namespace Dice::Testing {

void WageringServerFake::Load() {
    _database->Run("CREATE TABLE IF NOT EXISTS wagering_free_entries (user_id INTEGER PRIMARY KEY)");
    // One row at most: the account the next challenge without an opponent meets.
    _database->Run(
        "CREATE TABLE IF NOT EXISTS wagering_last_wagered (slot INTEGER PRIMARY KEY CHECK (slot = 1), user_id INTEGER NOT NULL)");
    _database->Run(
        "CREATE TABLE IF NOT EXISTS wagering_games (game_id TEXT PRIMARY KEY, tier_key TEXT NOT NULL, settled INTEGER NOT NULL)");
    _database->Run(
        "CREATE TABLE IF NOT EXISTS wagering_stakes (game_id TEXT NOT NULL, user_id INTEGER NOT NULL, paid INTEGER NOT NULL, "
        "PRIMARY KEY (game_id, user_id))");
    std::lock_guard<std::mutex> guard(_lock);
    _freeUsed.clear();
    _lastWagered.reset();
    _wagers.clear();
    _database->Each("SELECT user_id FROM wagering_free_entries", {},
                    [this](const DevServerDatabase::Row& row) { _freeUsed.insert(static_cast<int>(row.Int(0))); });
    _database->Each("SELECT user_id FROM wagering_last_wagered WHERE slot = 1", {},
                    [this](const DevServerDatabase::Row& row) { _lastWagered = static_cast<int>(row.Int(0)); });
    _database->Each("SELECT game_id, tier_key, settled FROM wagering_games", {}, [this](const DevServerDatabase::Row& row) {
        Wager& wager = _wagers[row.Text(0)];
        wager.TierKey = row.Text(1);
        wager.Settled = row.Int(2) != 0;
    });
    _database->Each("SELECT game_id, user_id, paid FROM wagering_stakes", {}, [this](const DevServerDatabase::Row& row) {
        // A stake of a game that has no wager row is not one of this fake's.
        const auto found = _wagers.find(row.Text(0));
        if (found != _wagers.end()) found->second.Paid[static_cast<int>(row.Int(1))] = static_cast<int32_t>(row.Int(2));
    });
}

void WageringServerFake::KeepFreeEntryUsed(int userId) {
    if (!_database) return;
    _database->Run("INSERT OR IGNORE INTO wagering_free_entries (user_id) VALUES (?)", {std::int64_t{userId}});
}

void WageringServerFake::KeepLastWagered() {
    if (!_database) return;
    if (!_lastWagered) {
        _database->Run("DELETE FROM wagering_last_wagered");
        return;
    }
    _database->Run("INSERT OR REPLACE INTO wagering_last_wagered (slot, user_id) VALUES (1, ?)", {std::int64_t{*_lastWagered}});
}

void WageringServerFake::KeepWager(const std::string& gameId) {
    if (!_database) return;
    const auto found = _wagers.find(gameId);
    if (found == _wagers.end()) return;
    const Wager& wager = found->second;
    _database->Run("INSERT OR REPLACE INTO wagering_games (game_id, tier_key, settled) VALUES (?, ?, ?)",
                   {gameId, wager.TierKey, std::int64_t{wager.Settled ? 1 : 0}});
    for (const auto& [account, paid] : wager.Paid)
        _database->Run("INSERT OR REPLACE INTO wagering_stakes (game_id, user_id, paid) VALUES (?, ?, ?)",
                       {gameId, std::int64_t{account}, std::int64_t{paid}});
}

}  // namespace Dice::Testing
