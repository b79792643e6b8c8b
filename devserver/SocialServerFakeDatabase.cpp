// The chat and block-list fake's side of the developer server's database:
// each message with its game, who cleared it, and who blocked whom, loaded
// once and written through.
#include <algorithm>

#include "devserver/SocialServerFake.h"

namespace Dice::Testing {

using Duvevoze::Common::DateTime;
using Duvevoze::Zidavo::Common::MessageDto;

// Replaces the chats and block lists in memory with what the database holds. The body uses
// _database without a check, so it may be called only when there is one. The tables are created
// first, so that a new database reads as empty, and the lock is taken inside the transaction.
void SocialServerFake::Load() {
    DevServerDatabase::Atomically(_database, [&] {
        _database->Run(
            "CREATE TABLE IF NOT EXISTS chat_messages (id INTEGER PRIMARY KEY, game_id TEXT NOT NULL, "
            "from_id INTEGER NOT NULL, to_id INTEGER NOT NULL, is_system INTEGER NOT NULL, text TEXT NOT NULL, "
            "created_ms INTEGER NOT NULL)");
        _database->Run(
            "CREATE TABLE IF NOT EXISTS chat_cleared (message_id INTEGER NOT NULL, user_id INTEGER NOT NULL, "
            "PRIMARY KEY (message_id, user_id))");
        _database->Run(
            "CREATE TABLE IF NOT EXISTS blocked_players (user_id INTEGER NOT NULL, blocked_id INTEGER NOT NULL, "
            "created_ms INTEGER NOT NULL, PRIMARY KEY (user_id, blocked_id))");
        std::lock_guard<std::mutex> guard(_lock);
        _messages.clear();
        _blocked.clear();
        std::map<std::int64_t, StoredMessage*> byId;
        // Reading in id order leaves each game's list sorted by id, lowest first.
        _database->Each("SELECT id, game_id, from_id, to_id, is_system, text, created_ms FROM chat_messages ORDER BY id",
                        {}, [&](const DevServerDatabase::Row& row) {
                            auto message = std::make_shared<MessageDto>();
                            message->MessageId = row.Int(0);
                            message->FromPlayerId = static_cast<int>(row.Int(2));
                            message->ToPlayerId = static_cast<int>(row.Int(3));
                            message->IsSystem = row.Int(4) != 0;
                            message->Text = row.Text(5);
                            message->CreatedDate = DateTime::FromUnixMilliseconds(row.Int(6));
                            // Keeps new ids above the loaded ones: after messages 3 and 7 the next
                            // id is 8. A reused id would overwrite an old row, since SaveMessage
                            // replaces by id.
                            _nextMessageId = std::max(_nextMessageId, message->MessageId + 1);
                            auto& held = _messages[row.Text(1)];
                            held.push_back({message, {}});
                        });
        // Pointers only once every game's list has stopped growing.
        for (auto& [game, held] : _messages)
            for (auto& stored : held) byId[stored.Message->MessageId] = &stored;
        _database->Each("SELECT message_id, user_id FROM chat_cleared", {}, [&](const DevServerDatabase::Row& row) {
            // A mark whose message was not loaded is passed over.
            if (const auto found = byId.find(row.Int(0)); found != byId.end())
                found->second->ClearedFor.insert(static_cast<int>(row.Int(1)));
        });
        _database->Each("SELECT user_id, blocked_id, created_ms FROM blocked_players", {},
                        [&](const DevServerDatabase::Row& row) {
                            _blocked[static_cast<int>(row.Int(0))][static_cast<int>(row.Int(1))] =
                                DateTime::FromUnixMilliseconds(row.Int(2));
                        });
    });
}

// Writes one message under its id, replacing a row that has it already. ClearedFor is not part of
// the row; SaveCleared writes that. A message without text is stored as an empty one, because the
// column refuses null, and so loads as an empty text.
void SocialServerFake::SaveMessage(const std::string& gameId, const StoredMessage& stored) {
    if (!_database) return;
    const MessageDto& message = *stored.Message;
    _database->Run(
        "INSERT OR REPLACE INTO chat_messages (id, game_id, from_id, to_id, is_system, text, created_ms) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)",
        {message.MessageId, gameId, std::int64_t{message.FromPlayerId}, std::int64_t{message.ToPlayerId},
         std::int64_t{message.IsSystem ? 1 : 0}, message.Text.value_or(""), message.CreatedDate.ToUnixMilliseconds()});
}

void SocialServerFake::SaveCleared(const std::string& gameId, int userId) {
    // One statement marks the messages the game has in the table at this moment; a message saved
    // later has no mark and stays visible. Rows marked by an earlier clear are ignored, so
    // clearing twice does no harm.
    if (!_database) return;
    _database->Run(
        "INSERT OR IGNORE INTO chat_cleared (message_id, user_id) SELECT id, ? FROM chat_messages WHERE game_id = ?",
        {std::int64_t{userId}, gameId});
}

void SocialServerFake::SaveBlock(int userId, int blockedId, bool blocked) {
    if (!_database) return;
    if (!blocked) {
        _database->Run("DELETE FROM blocked_players WHERE user_id = ? AND blocked_id = ?",
                       {std::int64_t{userId}, std::int64_t{blockedId}});
        return;
    }
    // The time written is read from _blocked, so the block must be entered there before this call;
    // otherwise the lookup adds an entry with a default date and that date is stored.
    _database->Run("INSERT OR REPLACE INTO blocked_players (user_id, blocked_id, created_ms) VALUES (?, ?, ?)",
                   {std::int64_t{userId}, std::int64_t{blockedId}, _blocked[userId][blockedId].ToUnixMilliseconds()});
}

}  // namespace Dice::Testing
