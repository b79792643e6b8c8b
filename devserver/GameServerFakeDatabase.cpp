// The games fake's side of the developer server's database: each game as
// the wire codec writes its record (with the deals that seed its dice and
// the players who hid it), the nudges and the removed buddies, loaded once
// and written through.
#include <algorithm>

#include "devserver/FakeCodec.h"
#include "devserver/GameServerFake.h"
#include "records/game/GameReplies.h"

namespace Dice::Testing {

using Duvevoze::Zidavo::Common::GameDto;

// The load replaces what the fake holds rather than merging with it. The id counter is the
// exception: it is not reset and can only rise.
void GameServerFake::UseDatabase(DevServerDatabase& database) {
    // The database first, then the fake, as a request takes them.
    DevServerDatabase::Atomically(&database, [&] {
        std::lock_guard<std::mutex> guard(_lock);
        _database = &database;
        _games.clear();
        _nudges.clear();
        _removedBuddies.clear();
        _touched.clear();
        database.Each("SELECT id, record, deals FROM games", {}, [this](const DevServerDatabase::Row& row) {
            std::shared_ptr<GameDto> record;
            try {
                record = FakeCodec().Deserialize<std::shared_ptr<GameDto>>(row.Bytes(1));
            } catch (const std::exception&) {
                record = nullptr;
            }
            // The id column and the id inside the record must agree, because the map is keyed by
            // the column while Touch takes the id from the record. A record that fails to decode
            // ends in the same error.
            if (!record || record->GameId != row.Text(0))
                throw DevServerDatabase::Failed("The database holds a game that does not read (" + row.Text(0) + ").");
            ServerGame& game = _games[row.Text(0)];
            game.Record = record;
            game.Deals = static_cast<int>(row.Int(2));
            const std::string& id = *record->GameId;
            // Ids of one to nine digits move the counter, so stoi stays within an int (at most
            // 999999999). With the counter at 70000, a kept game "70012" lifts it to 70012 and
            // "69000" leaves it alone.
            if (!id.empty() && id.find_first_not_of("0123456789") == std::string::npos && id.size() < 10)
                _nextGameId = std::max(_nextGameId, std::stoi(id));
        });
        database.Each("SELECT game_id, user_id FROM hidden_games", {}, [this](const DevServerDatabase::Row& row) {
            // Looked up with find, since indexing would create an entry without a Record for a
            // game that was not loaded.
            if (auto game = _games.find(row.Text(0)); game != _games.end())
                game->second.HiddenBy.insert(static_cast<int>(row.Int(1)));
        });
        database.Each("SELECT game_id FROM nudges ORDER BY sequence", {},
                      [this](const DevServerDatabase::Row& row) { _nudges.push_back(row.Text(0)); });
        database.Each("SELECT user_id, buddy_id FROM removed_buddies", {}, [this](const DevServerDatabase::Row& row) {
            _removedBuddies[static_cast<int>(row.Int(0))].insert(static_cast<int>(row.Int(1)));
        });
    });
}

void GameServerFake::Touch(const ServerGame& game) {
    // Ids are noted only once a database is set, so without one the loop in Flush has nothing to
    // do and never reaches the null pointer. A game touched twice is written once.
    if (_database) _touched.insert(*game.Record->GameId);
}

void GameServerFake::Flush() {
    for (const std::string& id : _touched) {
        const auto found = _games.find(id);
        if (found == _games.end()) continue;
        const ServerGame& game = found->second;
        const auto bytes = FakeCodec().Serialize(game.Record);
        _database->Run("INSERT OR REPLACE INTO games (id, record, deals) VALUES (?, ?, ?)",
                       {id, DevServerDatabase::Blob(bytes.begin(), bytes.end()), std::int64_t{game.Deals}});
        // The rows are deleted and inserted anew, so a player no longer in HiddenBy does not stay
        // hidden in the database.
        _database->Run("DELETE FROM hidden_games WHERE game_id = ?", {id});
        for (const int userId : game.HiddenBy)
            _database->Run("INSERT INTO hidden_games (game_id, user_id) VALUES (?, ?)", {id, std::int64_t{userId}});
    }
    _touched.clear();
}

}  // namespace Dice::Testing
