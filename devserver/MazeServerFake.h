#pragma once
// The maze event on the game server, with state: the maze list
// ("maze-event", one entry, its main-menu entry shown unless hidden) and each
// account's own maze under that id ("me/maze-event/{0}", made at the first
// visit): a 6 × 5 map starting at "0,0" (sent as a bare key, as every
// explored cell is), the start's hexagon neighbours explorable, costs from 0
// to 30 coins, rewards of "BonusRoll", "Stars", maze coins, a prize box, a
// scratcher and shards of "Paws.VanityDice" (3 needed, or 50 "Maze.Currency"
// at once) and of a frame (3 needed, or 20 "ZizizevEdud" at once); 40 coins
// to start; 3 days long, the last one its warning period.
//
//   MazeServerFake maze(accounts, economy, &games, database.get());
//   maze.AddToEconomy();            // the coin commodity, the shards and "MazeCurrencyStore"
//   maze.AddContent(content);       // the packages "maze", "maze_pervasive", "maze_store", the coins' icons
//   if (auto reply = maze.Handle(request)) return *reply;   // else the next fake
//
// The maze keeps its own coins; the coin store's listings credit
// "Maze.Currency" in the economy fake, and the maze takes those in at the
// account's next maze request. ".../explore" (POST) explores an
// explorable cell it can pay for (15011 short, -3 no such cell, -2 not
// explorable), opens its hidden neighbours, credits its reward in the economy
// (a shard counts toward its reward) and answers the changed cells only, with
// what was granted as EarnedRewards; ".../reward" (POST) unlocks a reward with
// its shards or for its instant cost (-3 unknown, -2 claimed, 15011 short) and
// credits it; ".../acknowledge" (PUT) answers the coins earned in games since
// the last acknowledgement. Each finished game earns its players 5 coins,
// announced on the realtime channel as MazeCurrencyObtainedEvent.
//
// With a database the mazes and their unacknowledged coins are kept in it,
// in the request's transaction. Thread-safe.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "devserver/AccountServerFake.h"
#include "devserver/DevServerDatabase.h"
#include "devserver/LoopbackGameServer.h"
#include "devserver/ServerEvents.h"

namespace Dice::Testing {

class ContentServerFake;
class EconomyServerFake;
class GameServerFake;

class MazeServerFake {
public:
    static constexpr const char* MazeId = "dev-maze";
    static constexpr const char* ListRoute = "maze-event";
    static constexpr const char* MazeRoutePrefix = "me/maze-event/";
    static constexpr const char* CoinsKey = "Maze.Currency";
    static constexpr const char* DieKey = "Paws.VanityDice";
    static constexpr const char* FrameKey = "Maze.VanityFrame";
    static constexpr const char* StoreName = "MazeCurrencyStore";
    static constexpr int Columns = 6;
    static constexpr int Rows = 5;
    static constexpr int StartingCoins = 40;
    static constexpr int CoinsPerGame = 5;
    static constexpr const char* Usage = "[--maze-hidden]";

    MazeServerFake(AccountServerFake& accounts, EconomyServerFake& economy, GameServerFake* games = nullptr,
                   DevServerDatabase* database = nullptr);

    // The coin commodity, the shards and the items in the economy's
    // manifest, and the coin store.
    void AddToEconomy();
    // The three art packages in the content fake's table.
    void AddContent(ContentServerFake& content);
    void UseServerEvents(ServerEvents events);
    // The list's entry is not shown in the main menu ("--maze-hidden").
    void SetHidden(bool hidden);
    // The reply to a maze route, none for another route.
    std::optional<ScriptedReply> Handle(const RecordedRequest& request);
    // The next request to ListRoute, or to a maze route ("explore", "reward",
    // "acknowledge", "" for the maze itself), answers this error.
    void FailNext(const std::string& action, int errorCode);
    // The account's maze coins (its maze made when it has none).
    void SetCoins(int userId, int32_t coins);
    // Coins earned in games and not yet acknowledged.
    int Unacknowledged(int userId) const;

private:
    struct State;
    ScriptedReply MazeRoute(const RecordedRequest& request, int userId, const std::string& action);
    State& StateOf(int userId);
    void Save(int userId);
    void Load();

    AccountServerFake& _accounts;
    EconomyServerFake& _economy;
    DevServerDatabase* _database;
    ServerEvents _events;
    mutable std::mutex _lock;
    bool _hidden = false;
    std::map<std::string, std::vector<int>> _failures;
    std::map<int, std::shared_ptr<State>> _states;
};

}  // namespace Dice::Testing
