/*
 * Turns the points of game turns into weekly scores, and weekly scores into prize boxes and a goal
 * reward. A hook on the games fake feeds Turn, which works out the points gained and passes them
 * to AddPoints; the command does the same with points typed in. AddPoints changes the score, the
 * economy's holdings, the tables and the player's notices together, while Handle answers from the
 * same weeks. Work enters the database's transaction first, then the games fake where needed, then
 * this fake's recursive lock, which nested calls take again.
 */
#include "devserver/ChallengesServerFake.h"

#include <sstream>

#include <nlohmann/json.hpp>

#include "devserver/EconomyServerFake.h"
#include "devserver/FakeCodec.h"
#include "devserver/GameServerFake.h"
#include "records/events/CommunityEventRecords.h"
#include "records/events/GiftingAndChallengeRecords.h"
#include "records/rewards/PrizeBoxRecords.h"

namespace Dice::Testing {

using namespace Duvevoze::Common;
using namespace Duvevoze::Common::RecurringChallenges;
using namespace Duvevoze::Common::PrizeBoxes;
using RecordModel::Make;
using RecordModel::Ptr;

// One player's standing in one challenge, found by the pair of user id and challenge id. A new
// week has no entry at first, so the score starts again from 0 without a reset.
struct ChallengesServerFake::Week {
    int32_t Score = 0;
    // Set when the goal reward is given and stored with the score, so neither further points nor a
    // restart gives it twice.
    bool GoalGranted = false;
    std::vector<Box> Boxes;
};

namespace {

constexpr const char* ChallengesRoutePrefix = "me/challenges";
constexpr const char* TestGiftingRoute = "debug-menu/test-gifting-game";

Duvevoze::Zidavo::Common::GiftingGame::GiftingGameAvailableEvent GiftingOffer(const std::string& commodityKey) {
    Duvevoze::Zidavo::Common::GiftingGame::GiftingGameAvailableEvent offer;
    offer.CommodityKey = commodityKey;
    return offer;
}

// A score to reach, the type of box it brings and the exact contents of that box.
struct MilestoneRule {
    int32_t Score;
    const char* Type;
    std::vector<std::pair<std::string, int32_t>> Contents;
};

// The score also ties a box to its milestone: Challenge matches stored boxes by it. Changing a
// score here would leave boxes already won under the old one without a milestone in the reply.
const std::vector<MilestoneRule>& Milestones() {
    static const std::vector<MilestoneRule> milestones = {
        {100, "Milestone", {{"BonusRoll", 3}, {"ZizizevEdud", 5}}},
        {300, "Milestone", {{"BonusRoll", 5}, {"ZizizevEdud", 10}}},
        {500, "Mega", {{"BonusRoll", 10}, {"ZizizevEdud", 25}, {"Stars", 1500}}},
    };
    return milestones;
}

// Monday 1970-01-05 00:00 UTC.
constexpr int64_t FirstMondayDays = 4;

// The first instant of a challenge, with ids counted from 1: id 1 starts on day 4, 1970-01-05, and
// id 2 on day 11, 1970-01-12. The start of the next id serves as the end of this one.
DateTime WeekStart(int32_t challengeId) {
    return DateTime::UnixEpoch().AddDays(static_cast<double>(FirstMondayDays + 7LL * (challengeId - 1)));
}

// The form kept in the contents column, a list of pairs such as
// [["BonusRoll",3],["ZizizevEdud",5]]. ContentsOf reads it back.
std::string ContentsText(const std::vector<std::pair<std::string, int32_t>>& contents) {
    nlohmann::json json = nlohmann::json::array();
    for (const auto& [key, quantity] : contents) json.push_back({key, quantity});
    return json.dump();
}

std::vector<std::pair<std::string, int32_t>> ContentsOf(const std::string& text) {
    std::vector<std::pair<std::string, int32_t>> contents;
    // With exceptions off, bad text gives a discarded value that is not an array, so the contents
    // come back empty instead of stopping the load. Entries that are not a text and a whole number
    // are skipped one by one.
    const auto json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (json.is_array())
        for (const auto& entry : json)
            if (entry.is_array() && entry.size() == 2 && entry[0].is_string() && entry[1].is_number_integer())
                contents.emplace_back(entry[0].get<std::string>(), entry[1].get<int32_t>());
    return contents;
}

Ptr<PrizeBoxDto> BoxRecord(const ChallengesServerFake::Box& box) {
    auto record = Make<PrizeBoxDto>();
    record->Id = box.Id;
    record->PrizeBoxTypeId = box.TypeId;
    // A box has no unclaimed state here: AddPoints adds its contents to the player's holdings as
    // it creates the box.
    record->Claimed = true;
    record->Contents = RecordModel::MakeList<Ptr<PrizeBoxContentDto>>({});
    for (const auto& [key, quantity] : box.Contents) {
        auto content = Make<PrizeBoxContentDto>();
        content->CommodityKey = key;
        content->Quantity = quantity;
        record->Contents->push_back(content);
    }
    return record;
}

}  // namespace

ChallengesServerFake::ChallengesServerFake(AccountServerFake& accounts, EconomyServerFake& economy, GameServerFake& games,
                                           DevServerDatabase* database, ServerEvents events)
    : _accounts(accounts), _economy(economy), _games(games), _database(database), _events(events),
      _clock([] { return DateTime::UtcNow(); }) {
    // Loaded before the hook is added, so the first reported turn already finds the stored scores
    // and game totals.
    if (_database) DevServerDatabase::Atomically(_database, [this] { Load(); });
    // The hook holds a pointer to this fake, which must therefore stay alive as long as the games
    // fake reports turns.
    games.AddTurnHook([this](const GameServerFake::TurnReport& report, GameServerFake::TurnOutcome&) {
        // A resignation brings neither points nor gifts.
        if (report.Resigned) return;
        // Counts only the seat of the player who made the turn; the opponent's score is counted
        // when their own turn is reported.
        for (const auto& seat : report.Seats)
            if (seat.UserId == report.UserId) Turn(report.GameId, report.UserId, seat.Score);
        // A gifting game's end gives both players their gifts.
        for (const auto& gift : report.Gifts) _economy.Credit(gift.UserId, gift.CommodityKey, gift.Quantity);
    });
}

// Replaces the source of time for the week's id and for the replies' current time, so that a week
// can be made to pass without waiting.
void ChallengesServerFake::SetClock(std::function<DateTime()> clock) {
    std::lock_guard<std::recursive_mutex> guard(_lock);
    _clock = std::move(clock);
}

int32_t ChallengesServerFake::CurrentChallengeId() const {
    std::lock_guard<std::recursive_mutex> guard(_lock);
    const auto days = (_clock() - DateTime::UnixEpoch()).Days();
    // Whole days since the first Monday, divided by 7, counted from 1. Days 4 to 10 give (10 - 4)
    // / 7 + 1 = 1 at the latest, and day 11 gives 2, so the id changes at Monday 00:00 UTC. It
    // must stay the inverse of WeekStart.
    return static_cast<int32_t>((days - FirstMondayDays) / 7) + 1;
}

bool ChallengesServerFake::IsChallengesRoute(const std::string& route) {
    // The first test is by prefix, so it also takes the paths with an id and "/buddies" behind it;
    // Route refuses the ones it does not know.
    return route.rfind(ChallengesRoutePrefix, 0) == 0 || route == "me/prize-boxes" || route == "prize-box-types/" ||
           route == "prize-box-types" || route == TestGiftingRoute;
}

std::optional<ScriptedReply> ChallengesServerFake::Handle(const RecordedRequest& request) {
    if (!IsChallengesRoute(request.Route())) return std::nullopt;
    return DevServerDatabase::Atomically(_database, [&]() -> std::optional<ScriptedReply> {
        const auto user = _accounts.SignedInAs(request);
        // No answer rather than an error when nobody is signed in, which leaves the refusal to the
        // caller.
        if (!user) return std::nullopt;
        // The games fake before this fake's lock: its turn hooks take the
        // two the other way round.
        const std::string& route = request.Route();
        // The length is tested first so that the subtraction cannot wrap around; 8 is the length
        // of "/buddies".
        const bool buddies = route.size() > 8 && route.compare(route.size() - 8, 8, "/buddies") == 0;
        const std::vector<int> buddyIds = buddies ? _games.BuddyIds(user->Id) : std::vector<int>{};
        std::lock_guard<std::recursive_mutex> guard(_lock);
        return Route(request, user->Id, buddyIds);
    });
}

// Finds the week or creates an empty one, so even a read may add an entry in memory, though not in
// the database. The week is held by a shared pointer, so the reference stays good when other weeks
// are added. Callers hold the lock.
ChallengesServerFake::Week& ChallengesServerFake::Opened(int userId, int32_t challengeId) {
    auto& week = _weeks[{userId, challengeId}];
    if (!week) week = std::make_shared<Week>();
    return *week;
}

Ptr<RecurringChallengeDto> ChallengesServerFake::Challenge(int userId, int32_t challengeId) {
    Week& week = Opened(userId, challengeId);
    auto challenge = Make<RecurringChallengeDto>();
    challenge->Id = challengeId;
    challenge->PeriodStartDate = WeekStart(challengeId);
    challenge->PeriodEndDate = WeekStart(challengeId + 1);
    // The week ends on Monday 00:00 UTC, so the warning falls on Sunday 00:00 UTC.
    challenge->WarningDate = challenge->PeriodEndDate.AddHours(-24);
    challenge->CurrentScore = week.Score;
    challenge->Goal = Goal;
    challenge->FeaturedItem = Make<RecurringChallengeFeaturedItemDto>();
    challenge->FeaturedItem->CommodityKey = std::string(FeaturedItem);
    challenge->FeaturedItem->Quantity = 1;
    challenge->Milestones = RecordModel::MakeList<Ptr<RecurringChallengeMilestoneDto>>({});
    for (const auto& rule : Milestones()) {
        auto milestone = Make<RecurringChallengeMilestoneDto>();
        milestone->Score = rule.Score;
        milestone->PrizeBoxTypeId = std::string(rule.Type);
        // The box id is filled in only for a milestone the player has reached, since the box is
        // created at that moment.
        for (const Box& box : week.Boxes)
            if (box.MilestoneScore == rule.Score) milestone->PrizeBoxId = box.Id;
        challenge->Milestones->push_back(milestone);
    }
    return challenge;
}

// Runs under the lock taken by Handle, which also passes the buddies' ids in, so that the games
// fake need not be called from here.
ScriptedReply ChallengesServerFake::Route(const RecordedRequest& request, int userId, const std::vector<int>& buddyIds) {
    const std::string route = request.Route();
    const int32_t current = CurrentChallengeId();
    if (route == TestGiftingRoute) {
        // The developer menu's offer of a gifting game, as a goal reached with a die already held sends it.
        const std::string key = request.QueryValue("commoditykey").value_or("");
        // Only a missing or empty key is refused; any other text goes into the offer as it came.
        if (key.empty()) return ErrorReply(-14, "commoditykey is missing");
        _events.Send(userId, GiftingOffer(key));
        return ScriptedReply::Envelope(SuccessEnvelope());
    }
    if (route == "me/prize-boxes") {
        auto reply = Make<PrizeBoxesResponse>();
        reply->PrizeBoxes = RecordModel::MakeList<Ptr<PrizeBoxDto>>({});
        // Goes through all the player's weeks, so boxes won in earlier weeks are listed along with
        // the current ones.
        for (const auto& [key, week] : _weeks)
            if (key.first == userId)
                for (const Box& box : week->Boxes) reply->PrizeBoxes->push_back(BoxRecord(box));
        return DataReply(reply);
    }
    if (route.rfind("prize-box-types", 0) == 0) {
        auto reply = Make<PrizeBoxTypesResponse>();
        reply->PrizeBoxTypes = RecordModel::MakeList<Ptr<PrizeBoxTypeDto>>({});
        for (const char* id : {"Milestone", "Mega"}) {
            auto type = Make<PrizeBoxTypeDto>();
            type->Id = std::string(id);
            type->Name = std::string(id) + " box";
            type->Loot = RecordModel::MakeList<Ptr<PrizeBoxLootDto>>({});
            const bool mega = std::string(id) == "Mega";
            // Each row is key, least, most and chance. These figures are for display: AddPoints
            // gives the fixed contents in Milestones() and draws nothing from here. The two must
            // be changed together; now the 100 and 300 boxes hold 3 and 5 "BonusRoll", within the
            // 3 to 5 shown for "Milestone".
            for (const auto& [key, min, max, chance] :
                 std::vector<std::tuple<std::string, int32_t, int32_t, int64_t>>{{"BonusRoll", mega ? 10 : 3, mega ? 10 : 5, 100},
                                                                               {"ZizizevEdud", 5, mega ? 25 : 10, 100},
                                                                               {"Stars", 0, mega ? 1500 : 100, mega ? 100 : 50}}) {
                auto loot = Make<PrizeBoxLootDto>();
                loot->CommodityKey = key;
                loot->SetMin(min);
                loot->SetMax(max);
                loot->SetChance(Decimal(chance));
                type->Loot->push_back(loot);
            }
            reply->PrizeBoxTypes->push_back(type);
        }
        return DataReply(reply);
    }
    // An exact match, so paths with an id go on to the code below.
    if (route == ChallengesRoutePrefix) {
        auto reply = Make<RecurringChallengesResponse>();
        reply->Challenges = RecordModel::MakeList<Ptr<RecurringChallengeDto>>(
            {Challenge(userId, current)});
        reply->CurrentTime = _clock();
        return DataReply(reply);
    }
    // "me/challenges/{id}" and "me/challenges/{id}/buddies": only the week's id is known.
    std::string rest = route.substr(std::string(ChallengesRoutePrefix).size());
    // For challenge 12, "/12/buddies" is cut to "/12" and compared with the current id. An earlier
    // week's id fails that comparison and gets the error, even if the player has a score stored
    // for it.
    const bool buddies = rest.size() > 8 && rest.compare(rest.size() - 8, 8, "/buddies") == 0;
    if (buddies) rest.resize(rest.size() - 8);
    if (rest != "/" + std::to_string(current)) return ErrorReply(NoSuchChallenge, "No such challenge");
    if (!buddies) {
        auto reply = Make<RecurringChallengeResponse>();
        reply->Challenge = Challenge(userId, current);
        reply->CurrentTime = _clock();
        return DataReply(reply);
    }
    auto reply = Make<RecurringChallengeBuddiesResponse>();
    reply->Buddies = RecordModel::MakeList<Ptr<RecurringChallengeBuddyDto>>({});
    for (int buddyId : buddyIds) {
        const auto account = _accounts.Find(buddyId);
        // A buddy whose account is not found is left out of the list.
        if (!account) continue;
        auto buddy = Make<RecurringChallengeBuddyDto>();
        buddy->User = Make<UserInfo>();
        buddy->User->UserId = buddyId;
        buddy->User->Name = account->Name;
        buddy->User->DisplayName = account->DisplayName;
        // A buddy who has not scored this week gets a new empty week, and so a progress of 0.
        buddy->Progress = Opened(buddyId, current).Score;
        reply->Buddies->push_back(buddy);
    }
    return DataReply(reply);
}

// Takes the player's total in the game, not the points of one move, and counts the difference from
// the last total seen. Totals of 40 and then 65 add 40 and 25.
void ChallengesServerFake::Turn(const std::string& gameId, int userId, int total) {
    DevServerDatabase::Atomically(_database, [&] {
        std::lock_guard<std::recursive_mutex> guard(_lock);
        // A game not seen before starts at 0, so its first report counts in full.
        int& last = _totals[{userId, gameId}];
        // A total that falls adds nothing and takes nothing away, but becomes the new base: after
        // 65, a fall to 60 adds 0 and a rise to 70 then adds 10.
        const int points = std::max(0, total - last);
        last = total;
        // Stored in the same transaction as the points. If one were kept without the other, a
        // restart could count a turn twice or lose it.
        if (_database)
            _database->Run("INSERT OR REPLACE INTO weekly_game_totals (user_id, game_id, total) VALUES (?, ?, ?)",
                           {std::int64_t{userId}, gameId, std::int64_t{total}});
        AddPoints(userId, points);
    });
}

std::string ChallengesServerFake::Command(const std::string& arguments) {
    std::istringstream words(arguments);
    std::string user, more;
    int32_t points = 0;
    // Wants exactly a user and a positive whole number; a third word, or a number that does not
    // fit, gets the usage text.
    if (!(words >> user >> points) || (words >> more) || points <= 0) return std::string("weekly: usage: ") + Usage;
    std::optional<AccountServerFake::Account> account;
    // Text of up to nine digits is tried as an id first, since 999999999 still fits an int and the
    // conversion cannot fail. Longer digits, and ids that match nobody, are then tried as a name.
    if (!user.empty() && user.find_first_not_of("0123456789") == std::string::npos && user.size() < 10)
        account = _accounts.Find(std::stoi(user));
    if (!account) account = _accounts.Find(user);
    if (!account) return "weekly: no user " + user;
    AddPoints(account->Id, points);
    return "weekly: " + std::to_string(account->Id) + " has " + std::to_string(Score(account->Id)) + " points this week";
}

// The one place where a score grows. It gives the reward of every milestone passed, then that of
// the goal, saves the week and at last tells the player. It may be called with the lock already
// held, as Turn does.
void ChallengesServerFake::AddPoints(int userId, int32_t points) {
    DevServerDatabase::Atomically(_database, [&] {
        std::lock_guard<std::recursive_mutex> guard(_lock);
        if (points <= 0) return;
        const int32_t challengeId = CurrentChallengeId();
        Week& week = Opened(userId, challengeId);
        // Kept from before the addition, because passing a milestone is judged by the scores on
        // both sides of it.
        const int32_t before = week.Score;
        week.Score += points;
        std::vector<RecurringChallengeRewardClaimed> notices;
        std::vector<Duvevoze::Zidavo::Common::GiftingGame::GiftingGameAvailableEvent> offers;
        for (const auto& rule : Milestones()) {
            // A milestone counts when the score moves from below it to it or beyond. From 90,
            // adding 220 gives 310 and passes 100 and 300 in one call, but not 500. As the score
            // never falls within a week, each is passed once.
            if (before >= rule.Score || week.Score < rule.Score) continue;
            Box box;
            // Built from week, user and score, so it is the same for the same win: challenge 12,
            // user 7 and milestone 100 give "wc-12-7-100". It is part of the table's primary key.
            box.Id = "wc-" + std::to_string(challengeId) + "-" + std::to_string(userId) + "-" + std::to_string(rule.Score);
            box.TypeId = rule.Type;
            box.MilestoneScore = rule.Score;
            box.Contents = rule.Contents;
            for (const auto& [key, quantity] : box.Contents)
                _economy.SetHolding(userId, key, _economy.Holding(userId, key) + quantity);
            week.Boxes.push_back(box);
            if (_database)
                _database->Run("INSERT OR REPLACE INTO weekly_boxes (user_id, challenge_id, box_id, type_id, milestone_score, "
                               "contents) VALUES (?, ?, ?, ?, ?, ?)",
                               {std::int64_t{userId}, std::int64_t{challengeId}, box.Id, box.TypeId,
                                std::int64_t{rule.Score}, ContentsText(box.Contents)});
            RecurringChallengeRewardClaimed notice;
            notice.PrizeBox = BoxRecord(box);
            notice.RecurringChallengeId = challengeId;
            notice.MilestoneScore = rule.Score;
            // The score after all the points, not the milestone's: in a jump from 90 to 310, both
            // notices carry 310 with 90 as the last score.
            notice.UserScore = week.Score;
            notice.LastUserScore = before;
            notices.push_back(notice);
        }
        // Judged by the flag rather than by the crossing, so a week already past the goal without
        // its reward gets it with the next points.
        if (!week.GoalGranted && week.Score >= Goal) {
            week.GoalGranted = true;
            // A goal die the player already holds is a duplicate: the player may give it away.
            if (_economy.Holding(userId, FeaturedItem) > 0) offers.push_back(GiftingOffer(FeaturedItem));
            // Set to 1 instead of raised, so a player never ends with two from here. It must come
            // after the check above, which would otherwise find the new die and offer a gift to
            // everyone.
            _economy.SetHolding(userId, FeaturedItem, 1);
            RecurringChallengeRewardClaimed notice;
            notice.RecurringChallengeId = challengeId;
            notice.MilestoneScore = Goal;
            notice.UserScore = week.Score;
            notice.LastUserScore = before;
            notices.push_back(notice);
        }
        // Written once, after the goal is settled, so the row holds the final score and flag
        // together.
        if (_database)
            _database->Run("INSERT OR REPLACE INTO weekly_scores (user_id, challenge_id, score, goal_granted) VALUES (?, ?, ?, ?)",
                           {std::int64_t{userId}, std::int64_t{challengeId}, std::int64_t{week.Score},
                            std::int64_t{week.GoalGranted ? 1 : 0}});
        // Sent last, when holdings and rows are already changed, with the reward notices ahead of
        // any gifting offer.
        for (const auto& notice : notices) _events.Send(userId, notice);
        for (const auto& offer : offers) _events.Send(userId, offer);
    });
}

// Looks the week up without opening it, so asking about a player who has no points adds no entry.
// The lock is taken a second time inside CurrentChallengeId, which the recursive mutex allows.
int32_t ChallengesServerFake::Score(int userId) const {
    std::lock_guard<std::recursive_mutex> guard(_lock);
    const auto found = _weeks.find({userId, CurrentChallengeId()});
    return found == _weeks.end() ? 0 : found->second->Score;
}

// Returns copies, so the caller can use them after the lock is released.
std::vector<ChallengesServerFake::Box> ChallengesServerFake::Boxes(int userId) const {
    std::lock_guard<std::recursive_mutex> guard(_lock);
    std::vector<Box> boxes;
    for (const auto& [key, week] : _weeks)
        if (key.first == userId) boxes.insert(boxes.end(), week->Boxes.begin(), week->Boxes.end());
    return boxes;
}

// Makes the tables if they are missing and fills the memory from them. It needs a database and is
// run by the constructor inside a transaction, before anything else uses the fake.
void ChallengesServerFake::Load() {
    _database->Run(
        "CREATE TABLE IF NOT EXISTS weekly_scores (user_id INTEGER NOT NULL, challenge_id INTEGER NOT NULL, score INTEGER "
        "NOT NULL, goal_granted INTEGER NOT NULL, PRIMARY KEY (user_id, challenge_id))");
    _database->Run(
        "CREATE TABLE IF NOT EXISTS weekly_boxes (user_id INTEGER NOT NULL, challenge_id INTEGER NOT NULL, box_id TEXT NOT "
        "NULL, type_id TEXT NOT NULL, milestone_score INTEGER NOT NULL, contents TEXT NOT NULL, PRIMARY KEY (user_id, box_id))");
    _database->Run(
        "CREATE TABLE IF NOT EXISTS weekly_game_totals (user_id INTEGER NOT NULL, game_id TEXT NOT NULL, total INTEGER NOT "
        "NULL, PRIMARY KEY (user_id, game_id))");
    std::lock_guard<std::recursive_mutex> guard(_lock);
    _database->Each("SELECT user_id, challenge_id, score, goal_granted FROM weekly_scores", {},
                    [this](const DevServerDatabase::Row& row) {
                        // Opens a week for every stored row, past ones included, which is how old
                        // boxes stay in the list after a restart.
                        Week& week = Opened(static_cast<int>(row.Int(0)), static_cast<int32_t>(row.Int(1)));
                        week.Score = static_cast<int32_t>(row.Int(2));
                        week.GoalGranted = row.Int(3) != 0;
                    });
    // Sorted by milestone within a week, the order in which AddPoints adds them.
    _database->Each("SELECT user_id, challenge_id, box_id, type_id, milestone_score, contents FROM weekly_boxes ORDER BY "
                    "user_id, challenge_id, milestone_score",
                    {}, [this](const DevServerDatabase::Row& row) {
                        Box box;
                        box.Id = row.Text(2);
                        box.TypeId = row.Text(3);
                        box.MilestoneScore = static_cast<int32_t>(row.Int(4));
                        box.Contents = ContentsOf(row.Text(5));
                        // Opened again here, so a box still finds a place when its week has no
                        // score row.
                        Opened(static_cast<int>(row.Int(0)), static_cast<int32_t>(row.Int(1))).Boxes.push_back(box);
                    });
    _database->Each("SELECT user_id, game_id, total FROM weekly_game_totals", {}, [this](const DevServerDatabase::Row& row) {
        // Without these, the first turn after a restart would count the whole game again: with 120
        // stored and a new total of 150, the player gains 30, not 150.
        _totals[{static_cast<int>(row.Int(0)), row.Text(1)}] = static_cast<int>(row.Int(2));
    });
}

}  // namespace Dice::Testing
