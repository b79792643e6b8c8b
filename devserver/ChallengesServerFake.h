#pragma once
// The weekly challenge side of the game server, with state per account:
// "me/challenges", "me/challenges/{id}", "me/challenges/{id}/buddies",
// "me/prize-boxes" and "prize-box-types/".
//
//   ChallengesServerFake challenges(accounts, economy, games, database.get(), events);
//   if (auto reply = challenges.Handle(request)) return *reply;   // else the next fake
//
// Each account has one challenge a week, from Monday 00:00 UTC (server clock)
// to the next Monday, its warning 24 h before the end: goal 400, milestones
// 100 and 300 ("Milestone") and 500 ("Mega"), the featured item
// "Rainbow.VanityDice". Every turn a person plays adds what the board scored
// (the growth of the player's game total, bonuses included) to the week's
// score; crossing a milestone makes a prize box credited to the economy, and
// reaching the goal grants the featured die, each announced to the player's
// devices as "RecurringChallengeRewardClaimed". A challenge's buddies are the
// accounts the player has games with, with their scores of the week.
//
// Every change is kept in the database (when given), in the request's or the
// turn's transaction. Thread-safe.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/values/DateTime.h"
#include "devserver/AccountServerFake.h"
#include "devserver/DevServerDatabase.h"
#include "devserver/LoopbackGameServer.h"
#include "devserver/ServerEvents.h"
#include "records/events/CommunityEventRecords.h"

namespace Dice::Testing {

class EconomyServerFake;
class GameServerFake;

class ChallengesServerFake {
public:
    static constexpr int32_t Goal = 400;
    static constexpr const char* FeaturedItem = "Rainbow.VanityDice";
    static constexpr int NoSuchChallenge = -3;

    ChallengesServerFake(AccountServerFake& accounts, EconomyServerFake& economy, GameServerFake& games,
                         DevServerDatabase* database = nullptr, ServerEvents events = {});

    std::optional<ScriptedReply> Handle(const RecordedRequest& request);
    // The developer console's "weekly USER POINTS": the points added to the
    // user's week as a turn's would be (its milestones and goal included).
    static constexpr const char* Usage = "weekly USER POINTS";
    std::string Command(const std::string& arguments);
    void AddPoints(int userId, int32_t points);
    static bool IsChallengesRoute(const std::string& route);
    // The server's clock (the device clock by default).
    void SetClock(std::function<Duvevoze::Common::DateTime()> clock);

    // The week's challenge id (days from 1970-01-05, a Monday, over 7, plus 1).
    int32_t CurrentChallengeId() const;
    int32_t Score(int userId) const;
    struct Box {
        std::string Id;
        std::string TypeId;
        int32_t MilestoneScore = 0;
        std::vector<std::pair<std::string, int32_t>> Contents;
    };
    std::vector<Box> Boxes(int userId) const;

private:
    struct Week;
    // `buddyIds`: the player's buddies, asked of the games fake first (a buddies route only).
    ScriptedReply Route(const RecordedRequest& request, int userId, const std::vector<int>& buddyIds);
    void Turn(const std::string& gameId, int userId, int total);
    Week& Opened(int userId, int32_t challengeId);
    std::shared_ptr<Duvevoze::Common::RecurringChallenges::RecurringChallengeDto> Challenge(int userId, int32_t challengeId);
    void Load();

    AccountServerFake& _accounts;
    EconomyServerFake& _economy;
    GameServerFake& _games;
    DevServerDatabase* _database;
    ServerEvents _events;
    std::function<Duvevoze::Common::DateTime()> _clock;
    mutable std::recursive_mutex _lock;
    // By (user, challenge id).
    std::map<std::pair<int, int32_t>, std::shared_ptr<Week>> _weeks;
    // The last total of each player's game, by (user, game id).
    std::map<std::pair<int, std::string>, int> _totals;
};

}  // namespace Dice::Testing
