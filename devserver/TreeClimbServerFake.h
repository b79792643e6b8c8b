#pragma once
// The tree climb on the game server, with a tree per account: made at the
// account's first visit an hour old and seven days long (a warning a day
// before its end, a day's grace after it), goal 20, fixed rewards at 5
// (5 "BonusRoll"), 10 (10 "ZizizevEdud") and 15 (the frame "Legendary.VF.1"),
// a timed reward at 12 (5 "ZizizevEdud") for its first two days, the die
// "Paws.VanityDice" for completing it; a won game adds 3 points, a lost one
// 1, a tie 2. A game is free, and free again 10 minutes after a free one;
// otherwise it costs 5 "BonusRoll".
//
//   TreeClimbServerFake climb(accounts, games, economy, database.get(), events);
//   climb.AddToEconomy();
//   climb.AddContent(content);
//   if (auto reply = climb.Handle(request)) return *reply;   // else the next fake
//
// Routes: GET "tree-climb" (the account's tree), GET and PUT (acknowledge)
// "me/tree-climb/{key}", POST ".../game" (free) and ".../pay-ahead" (paid:
// debited in the economy fake, 15011 when short), ".../claim/{reward}" (a
// reached, unexpired reward credits its lines once; a second claim is
// refused), ".../complete" (at the goal, credits once, then 72009) and
// ".../debug/score" ("score", "acknowledged"). A game opened here is a
// house-bot game of mode TreeClimb in the games fake: after its last turn it
// waits in Finalizing, and at the player's next games list it is finalized,
// its points added and TreeClimbGameFinalizedEvent sent on the player's
// realtime channel. The tree's two pictures (PNG) are served at
// "treeclimb/header.png" and "treeclimb/cell.png", anyone's to fetch.
//
// Every change is kept in the database (when given), in the request's
// transaction. Thread-safe; the games fake is never called with this fake's
// lock held.
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "devserver/AccountServerFake.h"
#include "devserver/DevServerDatabase.h"
#include "devserver/LoopbackGameServer.h"
#include "devserver/ServerEvents.h"

namespace Duvevoze::Zidavo::Common {
struct GameDto;
}

namespace Dice::Testing {

class ContentServerFake;
class EconomyServerFake;
class GameServerFake;

class TreeClimbServerFake {
public:
    static constexpr const char* TreeKey = "winter-tree";
    static constexpr const char* TreeName = "Winter Tree";
    static constexpr int32_t Goal = 20;
    static constexpr int32_t WinScore = 3;
    static constexpr int32_t LossScore = 1;
    static constexpr int32_t TieScore = 2;
    static constexpr const char* EntryKey = "BonusRoll";
    static constexpr int32_t EntryCost = 5;
    static constexpr const char* CompletionReward = "Paws.VanityDice";
    static constexpr const char* PointsKey = "Snowflake";
    static constexpr const char* PackageName = "treeclimb";
    static constexpr std::chrono::minutes FreeAgainAfter{10};
    static constexpr int AlreadyCompleted = 72009;
    static constexpr int NoSuchTree = 72001;
    static constexpr int NoSuchReward = 72002;
    static constexpr int NotReached = 72003;
    static constexpr int AlreadyClaimed = 72004;
    static constexpr int NoFreeGame = 72005;

    TreeClimbServerFake(AccountServerFake& accounts, GameServerFake& games, EconomyServerFake& economy,
                        DevServerDatabase* database = nullptr, ServerEvents events = {});

    // "Snowflake" (the climb's points) in the economy's manifest.
    void AddToEconomy();
    // The package "treeclimb" (an asset bundle of the second lobby's templates).
    void AddContent(ContentServerFake& content);
    // Where the tree's pictures are served from (the server's base address).
    void SetPictureHost(std::string baseUrl);
    std::optional<ScriptedReply> Handle(const RecordedRequest& request);
    // The next request to this route (as sent, "me/tree-climb/{key}/claim/{reward}")
    // answers with this error code.
    void FailNext(const std::string& route, int errorCode);

    struct State {
        int64_t StartMs = 0;
        int32_t Score = 0;
        int32_t Acknowledged = 0;
        std::set<std::string> Claimed;
        bool Complete = false;
        // When the last free game was entered (ms on the games fake's clock).
        std::optional<int64_t> LastFreeMs;
    };
    // The account's tree (a fresh one before its first visit).
    State StateOf(int userId) const;

private:
    using Clock = std::chrono::system_clock;
    ScriptedReply Route(const RecordedRequest& request, int userId, const std::string& route, Clock::time_point now);
    ScriptedReply Enter(int userId, bool paid, Clock::time_point now);
    ScriptedReply Claim(int userId, const std::string& rewardKey, Clock::time_point now);
    ScriptedReply Complete(int userId);
    void Finalized(const Duvevoze::Zidavo::Common::GameDto& record);
    // The account's state, made at its first visit (the lock held).
    State& Visit(int userId, Clock::time_point now);
    void Keep(int userId);
    void Load();

    AccountServerFake& _accounts;
    GameServerFake& _games;
    EconomyServerFake& _economy;
    DevServerDatabase* _database;
    ServerEvents _events;
    mutable std::recursive_mutex _lock;
    std::map<int, State> _states;
    std::map<std::string, std::vector<int>> _failures;
    std::string _pictureHost;
};

}  // namespace Dice::Testing
