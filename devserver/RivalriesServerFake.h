#pragma once
// Rivalries on the game server, kept from the games the accounts finish with
// each other: "me/rivalries" (the account's rivals, most games first) and
// "me/rivalries/{id}" (one rival; the record without a rivalry for a player
// who is none yet). A rivalry begins with the pair's second finished game;
// each game completes one node of the five-node track (the rewards of the
// remote setting "rivalry-track-config"), a completed track raises the rank
// by one and starts the next; the win streak is the account's current run
// of wins against that rival. The reply to the turn that ends a game between
// rivals carries the rivalry group of its end-of-game rewards.
//
// The head-to-head document of "stats/pvp" (answered by the progress fake)
// gains what the head-to-head screen shows of the pair's games: when they
// first played, the close games (a margin of CloseGameMargin points or
// less), the closest game, the biggest blowout, and for each player how many
// of the games scored the upper-section bonus and each lower combination.
//
//   RivalriesServerFake rivalries(accounts, games, progress);
//   if (auto reply = rivalries.Handle(request)) return *reply;   // else the next fake
//
// Kept in memory for the server's run. Thread-safe.
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "devserver/AccountServerFake.h"
#include "devserver/GameServerFake.h"
#include "devserver/LoopbackGameServer.h"
#include "records/competition/RivalryRecords.h"

namespace Duvevoze::Zidavo::Common {
struct DicePvPStatisticsDocument;
}

namespace Dice::Testing {

class ProgressServerFake;

class RivalriesServerFake {
public:
    static constexpr int TrackNodes = 5;
    static constexpr int CloseGameMargin = 20;
    // The remote settings the config fake answers.
    static constexpr const char* RivalryConfigJson =
        R"({"LevelsPerTrack":5,"StreakCount":3,"StreakBonus":[{"CommodityKey":"BonusRoll","Quantity":1}],)"
        R"("FirstTimeBonus":[{"CommodityKey":"BonusRoll","Quantity":2}]})";
    static constexpr const char* RivalryTrackConfigJson =
        R"([{"CommodityKey":"BonusRoll","Quantity":1},{"CommodityKey":"Stars","Quantity":25},)"
        R"({"CommodityKey":"BonusRoll","Quantity":2},{"CommodityKey":"Stars","Quantity":50},)"
        R"({"CommodityKey":"BonusRoll","Quantity":3}])";

    // Follows the games' turns, and adds its part of the head-to-head
    // document to the progress fake's.
    RivalriesServerFake(AccountServerFake& accounts, GameServerFake& games, ProgressServerFake& progress);

    std::optional<ScriptedReply> Handle(const RecordedRequest& request);

    // What the pair's games add to the head-to-head document of `userId` against `opponentId`.
    void AddHeadToHead(int userId, int opponentId, Duvevoze::Zidavo::Common::DicePvPStatisticsDocument& document) const;

private:
    struct Side {
        std::map<std::string, int64_t> Categories;  // games in which the side scored each category
        std::map<std::string, int64_t> Points;      // the points those categories brought, over the games
    };
    struct Record {
        int Games = 0;
        int WinStreak = 0;  // the first player's current run of wins against the second
        std::optional<std::chrono::system_clock::time_point> FirstGame;
        int CloseGames = 0;
        std::optional<std::pair<int, int>> Closest, Blowout;  // the first player's score, the second's
        std::optional<std::chrono::system_clock::time_point> ClosestAt, BlowoutAt;
        Side Player, Opponent;
    };
    // One game under way: each player's upper section so far, and the categories they scored.
    struct Game {
        std::map<int, int> Upper;
        std::map<int, std::set<std::string>> Scored;
        std::map<int, std::map<std::string, int64_t>> Points;  // by player: the points each category scored
    };

    void OnTurn(const GameServerFake::TurnReport& turn);
    std::shared_ptr<Duvevoze::Zidavo::Common::Rivalry::RivalUserDto> RivalOf(int userId, int rivalId) const;
    // The pair's rivalry as `userId` sees it, none before their second game (the lock held).
    std::shared_ptr<Duvevoze::Zidavo::Common::Rivalry::RivalryDto> RivalryOf(int userId, int rivalId) const;
    // A finished game between rivals: the mover's reply carries the rivalry
    // rewards group (the rivalry after the game).
    void AddRivalryRewards(const GameServerFake::TurnReport& turn, GameServerFake::TurnOutcome& outcome) const;

    AccountServerFake& _accounts;
    GameServerFake& _games;
    mutable std::mutex _lock;
    std::map<std::pair<int, int>, Record> _records;  // (account, rival): the account's view
    std::map<std::string, Game> _running;
};

}  // namespace Dice::Testing
