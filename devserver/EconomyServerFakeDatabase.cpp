// The economy fake's side of the developer server's database: inventories,
// rewards, the replies kept for repeated adjustments and purchases, the
// purchase counts, loaded once and
// written through.
#include "devserver/EconomyServerFake.h"

namespace Dice::Testing {

namespace {

// Keeps the body byte for byte, so a repeat answered after a restart carries the same bytes as the
// first reply.
DevServerDatabase::Blob BodyOf(const ScriptedReply& reply) { return DevServerDatabase::Blob(reply.Body.begin(), reply.Body.end()); }

// A kept reply is an envelope: its status and bytes are all of it.
ScriptedReply KeptReply(const DevServerDatabase::Row& row, int status, int body) {
    // `status` and `body` are column positions, not values. The three loading queries pass 2 and
    // 3, so their SELECT lists must keep the status third and the reply fourth.
    return ScriptedReply::Envelope(row.Bytes(body), static_cast<int>(row.Int(status)));
}

}  // namespace

// Loads everything in one atomic step and under the fake's lock, so a request sees either the old
// state or the complete loaded one. From here on Flush and the Save methods write; while
// `_database` is null they return at once.
void EconomyServerFake::UseDatabase(DevServerDatabase& database) {
    // The database first, then the fake, as a request takes them.
    DevServerDatabase::Atomically(&database, [&] {
        // Taking this lock before the database would reverse the order a request uses, and two
        // threads could then each wait for what the other holds.
        std::lock_guard<std::mutex> guard(_lock);
        _database = &database;
        // Only the kept state is replaced. Listings, storefronts, the manifest and the pending
        // faults stay as the fake was set up.
        _inventories.clear();
        _rewards.clear();
        _transactions.clear();
        _internalPurchases.clear();
        _purchases.clear();
        _purchaseCounts.clear();
        // The bare subscript creates an empty map, so an account without any row in holdings still
        // counts as one that has an inventory.
        database.Each("SELECT user_id FROM inventories", {},
                      [this](const DevServerDatabase::Row& row) { _inventories[static_cast<int>(row.Int(0))]; });
        database.Each("SELECT user_id, key, quantity FROM holdings", {}, [this](const DevServerDatabase::Row& row) {
            _inventories[static_cast<int>(row.Int(0))][row.Text(1)] = static_cast<int32_t>(row.Int(2));
        });
        database.Each("SELECT user_id, key, quantity FROM rewards", {}, [this](const DevServerDatabase::Row& row) {
            _rewards[static_cast<int>(row.Int(0))][row.Text(1)] = static_cast<int32_t>(row.Int(2));
        });
        database.Each("SELECT user_id, transaction_id, status, reply FROM adjustments", {},
                      [this](const DevServerDatabase::Row& row) {
                          // Adjustments are keyed by account and transaction id together, so two
                          // accounts may use the same id without meeting each other's replies.
                          _transactions[{static_cast<int>(row.Int(0)), row.Text(1)}] = KeptReply(row, 2, 3);
                      });
        database.Each("SELECT user_id, transaction_id, status, reply FROM internal_purchases", {},
                      [this](const DevServerDatabase::Row& row) {
                          _internalPurchases[{static_cast<int>(row.Int(0)), row.Text(1)}] = KeptReply(row, 2, 3);
                      });
        database.Each("SELECT transaction_id, user_id, status, reply FROM purchases", {},
                      [this](const DevServerDatabase::Row& row) {
                          // Purchases are keyed by the transaction alone, with the buyer beside
                          // the reply: StorePurchase needs the buyer to refuse a transaction that
                          // another account brings.
                          _purchases[row.Text(0)] = {static_cast<int>(row.Int(1)), KeptReply(row, 2, 3)};
                      });
        // Each credited transaction has one entry in the map, so its size restores the counter:
        // three kept purchases give 3.
        _creditedPurchases = static_cast<int>(_purchases.size());
        database.Each("SELECT user_id, listing, count FROM purchase_counts", {},
                      [this](const DevServerDatabase::Row& row) {
                          _purchaseCounts[{static_cast<int>(row.Int(0)), row.Text(1)}] = static_cast<int>(row.Int(2));
                      });
    });
}

// Writes every line of the account's inventory, changed or not. Rows are inserted or replaced but
// not deleted, so a holding that is used up must stay in the map as 0; erasing its key would leave
// the old quantity in the table.
void EconomyServerFake::Flush(int userId) {
    if (!_database) return;
    const auto inventory = _inventories.find(userId);
    if (inventory != _inventories.end()) {
        // The account row carries nothing but its id, so a second flush leaves it as it is.
        _database->Run("INSERT OR IGNORE INTO inventories (user_id) VALUES (?)", {std::int64_t{userId}});
        for (const auto& [key, quantity] : inventory->second)
            _database->Run("INSERT OR REPLACE INTO holdings (user_id, key, quantity) VALUES (?, ?, ?)",
                           {std::int64_t{userId}, key, std::int64_t{quantity}});
    }
}

// The quantity is read from `_rewards`, so the caller must change the map first and save
// afterwards.
void EconomyServerFake::SaveReward(int userId, const std::string& key) {
    if (!_database) return;
    _database->Run("INSERT OR REPLACE INTO rewards (user_id, key, quantity) VALUES (?, ?, ?)",
                   {std::int64_t{userId}, key, std::int64_t{_rewards[userId][key]}});
}

void EconomyServerFake::SaveAdjustment(int userId, const std::string& transactionId, const ScriptedReply& reply) {
    if (!_database) return;
    _database->Run("INSERT OR REPLACE INTO adjustments (user_id, transaction_id, status, reply) VALUES (?, ?, ?, ?)",
                   {std::int64_t{userId}, transactionId, std::int64_t{reply.Status}, BodyOf(reply)});
}

void EconomyServerFake::SaveInternalPurchase(int userId, const std::string& transactionId, const ScriptedReply& reply) {
    if (!_database) return;
    _database->Run(
        "INSERT OR REPLACE INTO internal_purchases (user_id, transaction_id, status, reply) VALUES (?, ?, ?, ?)",
        {std::int64_t{userId}, transactionId, std::int64_t{reply.Status}, BodyOf(reply)});
}

void EconomyServerFake::SavePurchase(const std::string& transactionId, int userId, const ScriptedReply& reply) {
    if (!_database) return;
    _database->Run("INSERT OR REPLACE INTO purchases (transaction_id, user_id, status, reply) VALUES (?, ?, ?, ?)",
                   {transactionId, std::int64_t{userId}, std::int64_t{reply.Status}, BodyOf(reply)});
}

// Saves the count as it stands in memory. Both purchase routes raise it before they call this, so
// a first purchase is written as 1.
void EconomyServerFake::SavePurchaseCount(int userId, const std::string& listing) {
    if (!_database) return;
    _database->Run("INSERT OR REPLACE INTO purchase_counts (user_id, listing, count) VALUES (?, ?, ?)",
                   {std::int64_t{userId}, listing, std::int64_t{_purchaseCounts[{userId, listing}]}});
}

}  // namespace Dice::Testing
