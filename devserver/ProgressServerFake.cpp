/*
 * Turns reported turns and games into XP, achievement progress and head-to-head records, and
 * answers the achievement, statistics, XP, ranking and rivals routes from them. Turns arrive
 * through the hook the constructor adds or through OnTowerTurn, requests through Handle, which
 * passes other routes to the next handler. Both ways open the database transaction first and take
 * _lock second, and the helpers they call rely on both being held. Progress is kept per account
 * and per ordered pair of players, each saved as a JSON row. One number, Stars, is the star
 * balance, the XP and the measure of the levels.
 */
#include "devserver/ProgressServerFake.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include <nlohmann/json.hpp>

#include "devserver/FakeCodec.h"
#include "records/competition/LeaderboardRecords.h"
#include "records/competition/RankedPlayRecords.h"
#include "records/progress/AchievementRecords.h"
#include "records/game/GameSideRecords.h"
#include "records/progress/StatisticsRecords.h"
#include "records/social/PresenceRecords.h"

namespace Dice::Testing {

using namespace Duvevoze::Common;
using Duvevoze::Zidavo::Common::DicePvPStatisticsDocument;
using Duvevoze::Zidavo::Common::GetRivalsResponse;
using ProgressJson = nlohmann::json;

namespace {

// One row of the catalogue, from which the manifest, the progress replies, the claims and the
// counting all work. Metric is compared as text with the names OnTurn and AdvanceTurnGoals pass to
// Advance, so a misspelt one would never move. Id is the key under which progress is saved, so a
// changed Id loses the progress made under the old one.
struct Definition {
    int Id;
    AchievementType Type;
    AchievementScope Scope;
    const char* Title;
    const char* Description;
    const char* Metric;
    int Quantity;
    int Order;
    int RewardStars;
    const char* Metadata;
    // A commodity reward besides the stars (none: "").
    const char* RewardKey = "";
    int RewardQuantity = 0;
};

// The levels first (their metric is the XP itself), then the goals and the
// achievements the turns move.
const std::vector<Definition>& Catalogue() {
    // Built once at the first call and not changed afterwards. Claim depends on this: it takes
    // begin() and end() from separate calls, which must mean the same vector.
    static const std::vector<Definition> all = [] {
        std::vector<Definition> list;
        static const char* levelMetadata[] = {
            R"({"Level":1,"AchievementGroup":16})", R"({"Level":2,"AchievementGroup":16})",
            R"({"Level":3,"AchievementGroup":16})", R"({"Level":4,"AchievementGroup":16})",
            R"({"Level":5,"AchievementGroup":16})", R"({"Level":6,"AchievementGroup":16})"};
        static const char* levelTitles[] = {"Level  1", "Level  2", "Level  3", "Level  4", "Level  5", "Level  6"};
        // Levels 2 and 3 unlock and then upgrade the Legendary frame.
        static const char* levelFrames[] = {"", "Legendary.VF.1", "Legendary.VF.2", "", "", ""};
        // Level i + 1 has id i + 1 and needs LevelXp[i]. It gives no stars, since stars are XP and
        // would push the player towards the next level. The frame quantity is 1 only where a frame
        // key is given.
        for (int i = 0; i < 6; ++i)
            list.push_back({i + 1, AchievementType::Level, AchievementScope::Default, levelTitles[i], "Earn the XP of this level",
                            "player.xp", ProgressServerFake::LevelXp[static_cast<std::size_t>(i)], i + 1, 0,
                            levelMetadata[i], levelFrames[i], *levelFrames[i] ? 1 : 0});
        list.push_back({101, AchievementType::Goal, AchievementScope::Default, "First Turn", "Play a turn", "goals.turns", 1,
                        1, 100, ""});
        list.push_back({102, AchievementType::Goal, AchievementScope::Default, "Point Maker", "Score 150 points",
                        "goals.points", 150, 2, 50, ""});
        // The daily scope is what makes Of clear this goal's progress when the day changes.
        list.push_back({201, AchievementType::Goal, AchievementScope::Daily, "Daily Player", "Play 3 turns today",
                        "daily.turns", 3, 1, 30, ""});
        // Three entries count "games.finished", and one finished game moves them together: the
        // first makes 301 and 1501 ready to claim and leaves 302 at 1 of 5.
        list.push_back({301, AchievementType::TalvionAchievement, AchievementScope::Default, "Finisher", "Finish a game",
                        "games.finished", 1, 1, 25, R"({"AchievementGroup":3,"GroupSortOrder":1})", "BonusRoll", 2});
        list.push_back({302, AchievementType::TalvionAchievement, AchievementScope::Default, "Seasoned", "Finish 5 games",
                        "games.finished", 5, 2, 50, R"({"AchievementGroup":3,"GroupSortOrder":1})"});
        list.push_back({901, AchievementType::TalvionAchievement, AchievementScope::Default, "Triple",
                        "Score a three of a kind", "score.threekind", 1, 1, 20,
                        R"({"AchievementGroup":9,"GroupSortOrder":2})"});
        // A vanity meta achievement: the client claims it by itself once ready.
        list.push_back({1501, AchievementType::MetaAchievement, AchievementScope::Default, "Star Dice",
                        "Finish a game to unlock the Stars dice", "games.finished", 1, 1, 0,
                        R"({"AchievementGroup":15,"GroupSortOrder":1})", "Stars.VanityDice", 1});
        return list;
    }();
    return all;
}

// The category number of a turn that AdvanceTurnGoals counts towards "score.threekind".
constexpr int ThreeOfAKind = 6;

DateTime ProgressToDateTime(std::chrono::system_clock::time_point t) {
    return DateTime::FromUnixMilliseconds(
        std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count());
}

// Copies the fixed part of a definition, for the manifest as well as for a player's progress.
// Status and MetricProgress are not set here; callers that send progress set them afterwards.
void Fill(Achievement& a, const Definition& d) {
    a.SetId(d.Id);
    a.SetTitle(std::string(d.Title));
    a.SetDescription(std::string(d.Description));
    a.SetType(d.Type);
    a.SetScope(d.Scope);
    a.SetTrackingMethod(AchievementTrackingMethod::ServerTracks);
    a.SetIncrementMode(AchievementIncrementMode::Increment);
    a.SetMetric(std::string(d.Metric));
    a.SetMetricQuantity(d.Quantity);
    a.SetShowProgress(true);
    a.SetOrder(d.Order);
    a.SetMetadata(std::string(d.Metadata));
    a.IsShowable = true;
    // The stars come first in the reward list and the commodity second: 301 lists 25 "Stars" and
    // then 2 "BonusRoll". An entry with neither keeps its reward list as it was constructed.
    if (d.RewardStars > 0) {
        auto reward = std::make_shared<AchievementReward>();
        reward->SetCommodityKey(std::string("Stars"));
        reward->SetQuantity(d.RewardStars);
        a.AchievementRewards = RecordModel::MakeList<RecordModel::Ptr<AchievementReward>>();
        a.AchievementRewards->push_back(reward);
    }
    if (*d.RewardKey && d.RewardQuantity > 0) {
        auto reward = std::make_shared<AchievementReward>();
        reward->SetCommodityKey(std::string(d.RewardKey));
        reward->SetQuantity(d.RewardQuantity);
        // An entry without stars, such as 1501, has no list yet at this point.
        if (!a.AchievementRewards) a.AchievementRewards = RecordModel::MakeList<RecordModel::Ptr<AchievementReward>>();
        a.AchievementRewards->push_back(reward);
    }
}

// The share as decimal text: 1 of 3 gives "0.333333", 2 of 2 gives "1". A player without games
// gets "0" instead of a division by zero.
std::string Fraction(int part, int whole) {
    if (whole <= 0) return "0";
    std::ostringstream text;
    // Keeps the decimal point a point, whatever global locale the process has set.
    text.imbue(std::locale::classic());
    text << static_cast<double>(part) / whole;
    return text.str();
}

ScriptedReply ProgressRefused(int code) {
    static const std::map<int, std::string> messages = {{-2, "The request's values do not read."},
                                                        {-3, "No such user."}};
    const auto found = messages.find(code);
    return ErrorReply(code, found == messages.end() ? "Scripted error" : found->second);
}

// The whole text must be one number that fits an int: "-5" reads, while "+5", " 5" and "5x" give
// none, the same as a missing value.
std::optional<int> ProgressNumber(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    int value = 0;
    const auto [end, fault] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (fault != std::errc() || end != text->data() + text->size()) return std::nullopt;
    return value;
}

// "12,34" or "12": the ids in order; none when one does not read.
std::optional<std::vector<int>> Numbers(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    std::vector<int> ids;
    std::size_t start = 0;
    // The bound is "<=" so that an empty last part is still looked at: "12," comes round once more
    // with start at the text's end, reads an empty part and gives none, as an empty text does.
    // After the last real part, start is one past the size and the loop ends.
    while (start <= text->size()) {
        std::size_t end = text->find(',', start);
        if (end == std::string::npos) end = text->size();
        const auto id = ProgressNumber(text->substr(start, end - start));
        if (!id) return std::nullopt;
        ids.push_back(*id);
        start = end + 1;
    }
    return ids;
}

}  // namespace

ProgressServerFake::ProgressServerFake(AccountServerFake& accounts, GameServerFake& games, Handler next,
                                       DevServerDatabase* database)
    : _accounts(accounts), _games(games), _next(std::move(next)) {
    // The saved progress is loaded before the hook is added, so the first reported turn already
    // builds on it.
    if (database) UseDatabase(*database);
    // The hook keeps a plain `this`, so this object must live as long as the games fake may report
    // turns.
    games.AddTurnHook([this](const GameServerFake::TurnReport& turn, GameServerFake::TurnOutcome& outcome) {
        OnTurn(turn, outcome);
    });
}

void ProgressServerFake::SetNow(std::optional<std::chrono::system_clock::time_point> now) {
    std::lock_guard<std::mutex> hold(_lock);
    _now = now;
}

void ProgressServerFake::SetRewardSink(RewardSink sink) {
    std::lock_guard<std::mutex> hold(_lock);
    _rewardSink = std::move(sink);
}

void ProgressServerFake::SetHeadToHeadDetails(HeadToHeadDetails details) {
    std::lock_guard<std::mutex> hold(_lock);
    _headToHeadDetails = std::move(details);
}

void ProgressServerFake::FailNext(const std::string& route, int errorCode) {
    std::lock_guard<std::mutex> hold(_lock);
    // Errors queue up per route and each request takes one, in the order added. The name must be
    // one of the routes Handle lists, in full; an error queued under another name is never taken.
    _failures[route].push_back(errorCode);
}

std::chrono::system_clock::time_point ProgressServerFake::Now() const {
    // With no time set the system clock is read afresh at each call, so two calls in one request
    // can differ.
    return _now.value_or(std::chrono::system_clock::now());
}

std::string ProgressServerFake::Today() const {
    // The ticks of the day's start serve as the day's key. Of only compares it for equality with
    // the saved text, so a clock set backwards also counts as a new day.
    const DateTime day = ProgressToDateTime(Now()).Date();
    return std::to_string(day.Ticks());
}

// Takes _lock itself, and std::mutex cannot be taken twice by one thread, so code already holding
// the lock reads _progress directly. An account without a record counts as 0 and gets no record
// from being asked about.
int ProgressServerFake::Stars(int userId) const {
    std::lock_guard<std::mutex> hold(_lock);
    const auto found = _progress.find(userId);
    return found == _progress.end() ? 0 : found->second.Stars;
}

void ProgressServerFake::SetStars(int userId, int stars) {
    // The transaction is opened before the lock, the order the request and turn paths also use.
    // Taking them the other way round here could leave two threads waiting for each other.
    DevServerDatabase::Atomically(_database, [&] {
        std::lock_guard<std::mutex> hold(_lock);
        Of(userId).Stars = stars;
        Save(userId);
    });
}

// Every account and the seeded players "Dev01".."Dev60", by XP (ties by
// id), a page from `start` (1-based) or the page around `aroundUser`.
ScriptedReply ProgressServerFake::XpLeaderboard(const RecordedRequest& request, int userId) {
    struct Row {
        int Id;
        std::string Name;
        int Xp;
    };
    std::vector<Row> rows;
    for (const auto& account : _accounts.Accounts()) {
        const auto found = _progress.find(account.Id);
        // An account that has not played yet still gets a row, with 0 XP.
        rows.push_back({account.Id, account.Name, found == _progress.end() ? 0 : found->second.Stars});
    }
    for (int i = 1; i <= SeededLeaderboardPlayers; ++i) {
        const std::string number = (i < 10 ? "0" : "") + std::to_string(i);
        // From 2960 for Dev01 down to 600 for Dev60. The negative id marks a seeded player, and
        // RankingEntry goes by that sign.
        rows.push_back({-i, "Dev" + number, 3000 - 40 * i});  // fixed XP, Dev01 first
    }
    // Stable, so players with equal XP stay in the order they were added: accounts first, as
    // Accounts() lists them, then the seeded players.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.Xp > b.Xp; });
    // A missing or unreadable size means 20, and a readable one is brought into 1 to 100, so a
    // page always has room for at least one row.
    const int pageSize = std::clamp(ProgressNumber(request.QueryValue("pageSize")).value_or(20), 1, 100);
    int start = ProgressNumber(request.QueryValue("start")).value_or(1);
    if (const auto around = ProgressNumber(request.QueryValue("aroundUser"))) {
        // An id of 0 stands for the signed-in player. The page is placed so that the player sits
        // near its middle: at rank 30 with 20 to a page, start is 30 - 10 = 20 and the page covers
        // ranks 20 to 39. This overrides "start"; an id not in the ranking leaves "start" as it
        // was.
        const int aroundId = *around == 0 ? userId : *around;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].Id == aroundId) start = std::max(1, static_cast<int>(i) + 1 - pageSize / 2);
    }
    // A start past the last rank is not refused: it gives an empty page, still with the full
    // TotalEntries.
    if (start < 1) return ProgressRefused(-2);
    auto data = std::make_shared<LeaderboardUserInfoResponse>();
    data->TotalEntries = static_cast<int64_t>(rows.size());
    data->Leaderboard = RecordModel::MakeList<RecordModel::Ptr<LeaderboardUserInfoEntry>>();
    for (int rank = start; rank < start + pageSize && rank <= static_cast<int>(rows.size()); ++rank) {
        const Row& row = rows[static_cast<std::size_t>(rank - 1)];
        data->Leaderboard->push_back(RankingEntry(row.Id, row.Name, row.Xp, rank));
    }
    return DataReply(data);
}

RecordModel::Ptr<LeaderboardUserInfoEntry> ProgressServerFake::RankingEntry(int id, const std::string& name, int xp,
                                                                          int64_t rank) const {
    auto entry = std::make_shared<LeaderboardUserInfoEntry>();
    entry->UserId = id;
    entry->Rank = rank;
    entry->Score = xp;
    entry->Player = std::make_shared<UserInfo>();
    entry->Player->UserId = id;
    entry->Player->Name = name;
    int level = 1;
    // The last threshold reached wins, so LevelXp has to stay in ascending order. XP below every
    // threshold still means level 1. The same loop stands in Rivals, Level and the "xp" route, and
    // a change of rule has to be made in all of them.
    for (std::size_t i = 0; i < LevelXp.size(); ++i)
        if (xp >= LevelXp[i]) level = static_cast<int>(i) + 1;
    entry->Player->Level = level;
    // The level on the player's badge in the ranking's rows.
    entry->Player->StarLevel = level;
    // The seeded players never leave: online, like the house's players on the other boards.
    if (id < 0) {
        entry->Player->Presence = std::make_shared<Duvevoze::Common::Presence::PresenceDto>();
        entry->Player->Presence->Status = Duvevoze::Common::Presence::PresenceStatus::Green;
    }
    return entry;
}

ScriptedReply ProgressServerFake::BuddiesLeaderboard(int userId, const std::vector<int>& buddies) {
    struct Row {
        int Id;
        std::string Name;
        int Xp;
    };
    std::vector<Row> rows;
    // The player goes in first, and with the stable sort below stays ahead of buddies who have the
    // same XP.
    std::vector<int> ids{userId};
    // Drops repeated ids and the player's own, so nobody is ranked twice.
    for (const int buddy : buddies)
        if (buddy != userId && std::find(ids.begin(), ids.end(), buddy) == ids.end()) ids.push_back(buddy);
    for (const int id : ids) {
        const auto account = _accounts.Find(id);
        if (!account) continue;  // the house bot and players gone from the server
        const auto found = _progress.find(id);
        rows.push_back({id, account->Name, found == _progress.end() ? 0 : found->second.Stars});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.Xp > b.Xp; });
    auto data = std::make_shared<BuddiesLeaderboardUserInfoResponse>();
    data->Leaderboard = RecordModel::MakeList<RecordModel::Ptr<LeaderboardUserInfoEntry>>();
    // Ranks are plain positions from 1, so players with equal XP still get different ranks.
    for (std::size_t i = 0; i < rows.size(); ++i)
        data->Leaderboard->push_back(RankingEntry(rows[i].Id, rows[i].Name, rows[i].Xp, static_cast<int64_t>(i) + 1));
    return DataReply(data);
}

ScriptedReply ProgressServerFake::Rivals(int userId) {
    std::vector<std::pair<int, int>> played;  // opponent, games
    // Records are kept from each player's own side, so only those with this player first count.
    // Those without a finished game are left out.
    for (const auto& [pair, record] : _pairs)
        if (pair.first == userId && record.TotalPlayed > 0) played.emplace_back(pair.second, record.TotalPlayed);
    std::stable_sort(played.begin(), played.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    auto data = std::make_shared<GetRivalsResponse>();
    data->Rivals = RecordModel::MakeList<RecordModel::Ptr<UserInfo>>();
    for (const auto& [opponent, games] : played) {
        auto rival = std::make_shared<UserInfo>();
        rival->UserId = opponent;
        const auto account = _accounts.Find(opponent);
        // An opponent without an account is still listed: the house bot under its own name, others
        // as "Player" and the id, such as "Player12".
        rival->Name = account ? account->Name
                              : (opponent == GameServerFake::HouseBotId ? std::string(GameServerFake::HouseBotName)
                                                                       : "Player" + std::to_string(opponent));
        rival->DisplayName = rival->Name;
        const auto progress = _progress.find(opponent);
        const int stars = progress == _progress.end() ? 0 : progress->second.Stars;
        int level = 1;
        for (std::size_t i = 0; i < LevelXp.size(); ++i)
            if (stars >= LevelXp[i]) level = static_cast<int>(i) + 1;
        rival->Level = level;
        data->Rivals->push_back(rival);
    }
    return DataReply(data);
}

// Goes through Stars, which takes _lock, so it must not be called with the lock held. That is the
// reason the replies built under the lock work the level out in place.
int ProgressServerFake::Level(int userId) const {
    const int stars = Stars(userId);
    int level = 1;
    for (std::size_t i = 0; i < LevelXp.size(); ++i)
        if (stars >= LevelXp[i]) level = static_cast<int>(i) + 1;
    return level;
}

// The locked entry for callers outside. The "stats" route already holds the lock and calls
// StatisticsOf directly.
std::map<std::string, std::string> ProgressServerFake::Statistics(int userId) const {
    std::lock_guard<std::mutex> hold(_lock);
    const auto found = _progress.find(userId);
    return StatisticsOf(found == _progress.end() ? Progress{} : found->second);
}

std::optional<int32_t> ProgressServerFake::AverageScore(int userId) const {
    std::lock_guard<std::mutex> hold(_lock);
    const auto found = _progress.find(userId);
    if (found == _progress.end() || found->second.TotalGames <= 0) return std::nullopt;
    // The fraction is cut off: 301 points in 2 games give 150. The check above keeps the divisor
    // above zero, so a player with no finished game has no average rather than an average of 0.
    return static_cast<int32_t>(found->second.TotalScore / found->second.TotalGames);
}

std::map<std::string, std::string> ProgressServerFake::StatisticsOf(const Progress& p) {
    std::string lastTen;
    // Each score is followed by a comma, the last one too: scores 120 and 95 give "120,95,", and
    // no games give an empty text. The oldest score comes first.
    for (const int score : p.LastScores) lastTen += std::to_string(score) + ",";
    return {{"TotalGames", std::to_string(p.TotalGames)}, {"Wins", std::to_string(p.Wins)},
            {"HighestScore", std::to_string(p.HighestScore)}, {"TotalScore", std::to_string(p.TotalScore)},
            {"LastTenGames", lastTen},
            {"WinPct", Fraction(p.Wins, p.TotalGames)}, {"TiePct", Fraction(p.Ties, p.TotalGames)}};
}

// Finds or creates the record and brings it up to the current day; code that changes progress gets
// its record here. The caller holds _lock. The change of day happens only in memory, so a caller
// that wants it kept must call Save.
ProgressServerFake::Progress& ProgressServerFake::Of(int userId) {
    Progress& progress = _progress[userId];
    const std::string today = Today();
    // There is no timer: the day turns over at the first access after it has changed. Both marks
    // have to go, because Advance skips a completed goal and also one whose count is already full.
    // A record whose saved day is empty passes through here too.
    if (progress.DailyDay != today) {
        // A new day starts the daily goal anew.
        for (const auto& d : Catalogue())
            if (d.Scope == AchievementScope::Daily) {
                progress.Reached.erase(d.Id);
                progress.Completed.erase(d.Id);
            }
        progress.DailyDay = today;
    }
    return progress;
}

ScriptedReply ProgressServerFake::Handle(const RecordedRequest& request) {
    const std::string route = request.Route();
    // Only these routes ask who is signed in. A route added to Route has to be listed here as
    // well, or it goes to the next handler and never gets there.
    const bool mine = route == "me/achievements" || route == "me/achievements/complete" || route == "achievements/manifest" || route == "stats" ||
                      route == "xp" || route == "stats/pvp" || route == "xp/leaderboard" ||
                      route == "xp/buddies/leaderboard" || route == "rivals/me";
    const auto user = mine ? _accounts.SignedInAs(request) : std::nullopt;
    // A request without a signed-in account is passed on even when the route is one of these. With
    // no next handler the answer is a default reply.
    if (!user) return _next ? _next(request) : ScriptedReply{};
    // Asked of the games fake before this fake's lock: its turn hooks take
    // the locks the other way round.
    const std::vector<int> buddies = route == "xp/buddies/leaderboard" ? _games.BuddyIds(user->Id) : std::vector<int>{};
    return DevServerDatabase::Atomically(_database, [&] {
        std::lock_guard<std::mutex> hold(_lock);
        // The scripted error is taken before the route does any work, so a request that fails this
        // way changes no progress.
        if (auto failing = _failures.find(route); failing != _failures.end() && !failing->second.empty()) {
            const int code = failing->second.front();
            failing->second.erase(failing->second.begin());
            return ErrorReply(code, "Scripted error");
        }
        // Answered here because Route has no parameter for the buddy list, which was fetched
        // before the lock was taken.
        if (route == "xp/buddies/leaderboard") return BuddiesLeaderboard(user->Id, buddies);
        return Route(request, user->Id);
    });
}

ScriptedReply ProgressServerFake::AchievementsReply(int userId) {
    const DateTime now = ProgressToDateTime(Now());
    Progress& p = Of(userId);
    // Of may just have cleared the daily goal, so even this read-only request writes the record
    // back.
    Save(userId);
    auto data = std::make_shared<AchievementGetResponse>();
    for (const auto& d : Catalogue()) {
        auto a = std::make_shared<AchievementWithProgress>();
        Fill(*a, d);
        // Levels have no counter of their own: Stars is their progress, so each star gained moves
        // all of them at once.
        if (d.Type == AchievementType::Level) {
            a->MetricProgress = p.Stars;
            const bool reached = p.Stars >= d.Quantity;
            // A level that needs 0 XP is complete from the start and can never be claimed; Claim
            // leaves it out by the same test.
            a->Status = d.Quantity <= 0 || p.Completed.count(d.Id) ? AchievementStatus::Complete
                        : reached                                ? AchievementStatus::ReadyForCompletion
                                                                 : AchievementStatus::Incomplete;
        } else {
            const auto reached = p.Reached.find(d.Id);
            a->MetricProgress = reached == p.Reached.end() ? 0 : reached->second;
            // The count is sent as it stands and can be above the quantity, since Advance adds the
            // whole step that crosses the mark. Completed is tested first, because a claimed
            // achievement keeps its full count.
            a->Status = p.Completed.count(d.Id)           ? AchievementStatus::Complete
                        : a->MetricProgress >= d.Quantity ? AchievementStatus::ReadyForCompletion
                                                          : AchievementStatus::Incomplete;
        }
        if (d.Scope == AchievementScope::Daily) {
            a->SetDailyAchievementDate(now.Date());
            // Valid until the start of the next day, the moment from which Of clears the goal.
            a->SetValidTo(now.Date().AddDays(1));
        }
        // Grouped by scope and then by type. The inner map and the list are made when the first
        // entry of their kind comes up, so a group without entries is not sent, and entries keep
        // the catalogue's order within their list.
        auto& byType = (*data->Achievements)[d.Scope];
        if (!byType) byType = RecordModel::MakeMap<AchievementType, RecordModel::List<RecordModel::Ptr<AchievementWithProgress>>>();
        auto& list = (*byType)[d.Type];
        if (!list) list = RecordModel::MakeList<RecordModel::Ptr<AchievementWithProgress>>();
        list->push_back(a);
    }
    data->UserAchievements = std::make_shared<UserAchievementsV4Dto>();
    data->UserAchievements->UserId = userId;
    data->UserAchievements->Stars = p.Stars;
    data->UserAchievements->StarsInInventory = p.Stars;
    return DataReply(data);
}

// Claims what is ready and quietly passes over the rest; only a body that does not decode is
// refused. The answer is the full achievement list, so the client sees from the statuses which
// claims went through.
ScriptedReply ProgressServerFake::Claim(const RecordedRequest& request, int userId) {
    const auto body = DecodeBody<AchievementCompleteRequest>(request);
    if (!body) return ProgressRefused(-2);
    Progress& p = Of(userId);
    if (body->Ids)
        for (const int32_t id : *body->Ids) {
            const auto d = std::find_if(Catalogue().begin(), Catalogue().end(), [id](const Definition& x) { return x.Id == id; });
            // Completed is set as soon as an id is paid, so an id sent twice in one request is
            // paid once.
            if (d == Catalogue().end() || p.Completed.count(id)) continue;
            // Checked anew for each id against the current Stars, so the order matters: stars from
            // an achievement claimed earlier in the list can make a level later in the same list
            // ready.
            const bool ready = d->Type == AchievementType::Level
                                   ? d->Quantity > 0 && p.Stars >= d->Quantity
                                   : p.Reached.count(id) && p.Reached[id] >= d->Quantity;
            if (!ready) continue;
            p.Completed[id] = true;
            p.Stars += d->RewardStars;
            // The sink runs inside the transaction and with _lock held, so it must not call Stars,
            // Level or another method of this fake that takes the lock. Stars are credited here
            // directly and do not go through the sink.
            if (*d->RewardKey && d->RewardQuantity > 0 && _rewardSink) _rewardSink(userId, d->RewardKey, d->RewardQuantity);
        }
    Save(userId);
    return AchievementsReply(userId);
}

// Called from Handle with the lock held, so the branches read _progress and _pairs directly and
// must not use the public, locking getters.
ScriptedReply ProgressServerFake::Route(const RecordedRequest& request, int userId) {
    const std::string route = request.Route();
    if (route == "achievements/manifest") {
        auto data = std::make_shared<AchievementManifestResponseV2>();
        data->Version = std::string(ManifestVersion);
        // A client that already has this version gets only the version back, without the list.
        // ManifestVersion therefore has to change along with the catalogue, or such a client keeps
        // its old entries.
        if (request.QueryValue("version") != std::optional<std::string>(ManifestVersion)) {
            data->Achievements = RecordModel::MakeList<RecordModel::Ptr<Achievement>>();
            for (const auto& d : Catalogue()) {
                auto a = std::make_shared<Achievement>();
                Fill(*a, d);
                data->Achievements->push_back(a);
            }
        }
        return DataReply(data);
    }
    if (route == "me/achievements") return AchievementsReply(userId);
    if (route == "me/achievements/complete") return Claim(request, userId);
    if (route == "stats") {
        const auto ids = Numbers(request.QueryValue("userIds"));
        if (!ids) return ProgressRefused(-2);
        auto data = std::make_shared<UsersStatsResponse>();
        data->StatsResponsesPerUser = RecordModel::MakeMap<int32_t, RecordModel::Ptr<StatsResponse>>();
        for (const int id : *ids) {
            // An unknown id is left out of the answer, but one that does not read as a number
            // refuses the whole request. A known account without progress is answered with zeros.
            if (!_accounts.Find(id)) continue;
            auto stats = std::make_shared<StatsResponse>();
            stats->StatsStrings = RecordModel::MakeMap<std::string, std::string>();
            const auto found = _progress.find(id);
            const auto values = StatisticsOf(found == _progress.end() ? Progress{} : found->second);
            for (const auto& [key, value] : values) (*stats->StatsStrings)[key] = value;
            (*data->StatsResponsesPerUser)[id] = stats;
        }
        return DataReply(data);
    }
    if (route == "xp/leaderboard") return XpLeaderboard(request, userId);
    if (route == "rivals/me") return Rivals(userId);
    if (route == "xp") {
        const auto ids = Numbers(request.QueryValue("ids"));
        if (!ids) return ProgressRefused(-2);
        // Only the exact text "True" asks for the levels; "true" or "1" does not, and LevelByUser
        // is then not created.
        const bool levels = request.QueryValue("includeLevels") == std::optional<std::string>("True");
        auto data = std::make_shared<XpResponse>();
        data->XpByUser = RecordModel::MakeMap<int32_t, int32_t>();
        if (levels) data->LevelByUser = RecordModel::MakeMap<int32_t, int32_t>();
        for (const int id : *ids) {
            if (!_accounts.Find(id)) continue;
            const auto found = _progress.find(id);
            const int stars = found == _progress.end() ? 0 : found->second.Stars;
            (*data->XpByUser)[id] = stars;
            if (levels) {
                int level = 1;
                for (std::size_t i = 0; i < LevelXp.size(); ++i)
                    if (stars >= LevelXp[i]) level = static_cast<int>(i) + 1;
                (*data->LevelByUser)[id] = level;
            }
        }
        return DataReply(data);
    }
    // "stats/pvp"
    const auto player = ProgressNumber(request.QueryValue("userId"));
    // Both ids come from the query, and neither has to be the signed-in player. The order matters:
    // the record is the one seen from `userId`, so swapping the ids swaps wins and losses.
    const auto opponent = ProgressNumber(request.QueryValue("opponentId"));
    if (!player || !opponent) return ProgressRefused(-2);
    const auto found = _pairs.find({*player, *opponent});
    // Two players who never finished a game together get an empty record, not an error.
    const Pair pair = found == _pairs.end() ? Pair{} : found->second;
    auto data = std::make_shared<DicePvPStatisticsDocument>();
    data->Wins = pair.Wins;
    data->Losses = pair.Losses;
    data->Ties = pair.Ties;
    data->Forfeits = pair.Forfeits;
    data->OpponentForfeits = pair.OpponentForfeits;
    data->TotalPlayed = pair.TotalPlayed;
    data->HighScore = pair.HighScore;
    data->LowScore = pair.LowScore;
    data->TotalScore = pair.TotalScore;
    data->OpponentHighScore = pair.OpponentHighScore;
    data->OpponentLowScore = pair.OpponentLowScore;
    data->OpponentTotalScore = pair.OpponentTotalScore;
    data->HighCombinedScore = pair.HighCombinedScore;
    data->WinLossStreak = pair.WinLossStreak;
    // Called last, so it sees the finished counters and may add to them or replace them. It runs
    // under _lock and must not call back into this fake's locking methods.
    if (_headToHeadDetails) _headToHeadDetails(*player, *opponent, *data);
    return DataReply(data);
}

void ProgressServerFake::OnTurn(const GameServerFake::TurnReport& turn, GameServerFake::TurnOutcome& outcome) {
    if (turn.UserId == GameServerFake::HouseBotId) return;
    DevServerDatabase::Atomically(_database, [&] {
        std::lock_guard<std::mutex> hold(_lock);
        // Giving up earns no XP and moves no turn goals. If the report says the game is over, it
        // still counts as a finished game below.
        if (!turn.Resigned) {
            // Each point is one XP, and a negative score takes nothing away. Goals completed in
            // the next call add their stars on top.
            Of(turn.UserId).Stars += std::max(turn.Points, 0);
            AdvanceTurnGoals(turn.UserId, turn.Points, turn.Category, outcome);
        }
        if (turn.GameOver) FinishGame(turn);
        if (turn.GameOver) Advance(turn.UserId, "games.finished", 1, outcome);
        // FinishGame has already saved the seats, but the "games.finished" step comes after it, so
        // the player of this turn is saved once more at the end.
        Save(turn.UserId);
    });
}

// Moves the same turn goals as a normal turn, but adds no XP for the points and finishes no game.
// Stars can still rise when a standing goal completes on the way. The caller gets the achievements
// that became ready or complete with this turn.
std::vector<std::shared_ptr<AchievementWithProgress>> ProgressServerFake::OnTowerTurn(int userId, int points, int category) {
    GameServerFake::TurnOutcome outcome;
    DevServerDatabase::Atomically(_database, [&] {
        std::lock_guard<std::mutex> hold(_lock);
        AdvanceTurnGoals(userId, points, category, outcome);
        Save(userId);
    });
    // A member of a local object is not moved on return by itself, hence the explicit move.
    return std::move(outcome.CompletedAchievements);
}

void ProgressServerFake::AdvanceTurnGoals(int userId, int points, int category, GameServerFake::TurnOutcome& outcome) {
    Advance(userId, "goals.turns", 1, outcome);
    Advance(userId, "daily.turns", 1, outcome);
    Advance(userId, "goals.points", std::max(points, 0), outcome);
    // Filling the category with 0 points is not a three of a kind and does not count.
    if (category == ThreeOfAKind && points > 0) Advance(userId, "score.threekind", 1, outcome);
}

// Adds `by` to each open achievement that counts this metric and reports those that reach their
// quantity with this step. Example: with "goals.points" at 140, a turn of 30 points makes it 170,
// past the 150 needed, so goal 102 completes, pays 50 stars and goes into the outcome. Because a
// full count is skipped, an achievement is reported once, not at each later turn.
void ProgressServerFake::Advance(int userId, const std::string& metric, int64_t by,
                                 GameServerFake::TurnOutcome& outcome) {
    Progress& p = Of(userId);
    for (const auto& d : Catalogue()) {
        if (d.Type == AchievementType::Level || metric != d.Metric || p.Completed.count(d.Id)) continue;
        // A reference into the saved counts, so the addition below changes the record itself. It
        // also creates the entry at 0 on first use.
        int64_t& reached = p.Reached[d.Id];
        if (reached >= d.Quantity) continue;  // ready already, waiting for its claim
        reached += by;
        if (reached < d.Quantity) continue;
        auto done = std::make_shared<AchievementWithProgress>();
        Fill(*done, d);
        done->MetricProgress = reached;
        done->Status = AchievementStatus::ReadyForCompletion;
        // The standing goals are not claimed by the player (the menu shows
        // only goals in progress): they are completed and credited at once.
        if (d.Type == AchievementType::Goal && d.Scope == AchievementScope::Default) {
            // Marked and paid together, so Claim later finds the goal completed and does not pay
            // it again. The daily goal and the achievements stay ready until a claim comes.
            p.Completed[d.Id] = true;
            p.Stars += d.RewardStars;
            if (*d.RewardKey && d.RewardQuantity > 0 && _rewardSink) _rewardSink(userId, d.RewardKey, d.RewardQuantity);
            done->Status = AchievementStatus::Complete;
        }
        // Reported whether only ready or already completed; the status tells the two apart.
        outcome.CompletedAchievements.push_back(done);
    }
}

void ProgressServerFake::FinishGame(const GameServerFake::TurnReport& turn) {
    // The loop takes the opponent as seat 1 - i, which needs two seats. Only the first two are
    // counted.
    if (turn.Seats.size() < 2) return;
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& me = turn.Seats[i];
        const auto& them = turn.Seats[1 - i];
        // The bot gets no record of its own, but the other seat's record against it is kept under
        // the bot's id, and Rivals lists it from there.
        if (me.UserId == GameServerFake::HouseBotId) continue;
        Progress& p = Of(me.UserId);
        // A winner id of 0 means a tie.
        const bool tie = turn.WinnerId == 0;
        const bool won = turn.WinnerId == me.UserId;
        p.TotalGames += 1;
        if (won) p.Wins += 1;
        if (tie) p.Ties += 1;
        p.HighestScore = std::max(p.HighestScore, me.Score);
        p.TotalScore += me.Score;
        p.LastScores.push_back(me.Score);
        // Keeps the latest ten, dropping from the front, which holds the oldest.
        if (p.LastScores.size() > 10) p.LastScores.erase(p.LastScores.begin());
        // Each side has its own record: a game between 7 and 9 updates {7, 9} on one pass and {9,
        // 7} on the other, with scores and results mirrored.
        Pair& pair = _pairs[{me.UserId, them.UserId}];
        // Must be read before the count goes up. On the first game the low scores are taken as
        // they are; the minimum with the starting 0 would otherwise stay 0 for good. First 180 and
        // then 150 gives a low of 180 and then 150.
        const bool first = pair.TotalPlayed == 0;
        pair.TotalPlayed += 1;
        if (won) pair.Wins += 1;
        else if (tie) pair.Ties += 1;
        else pair.Losses += 1;
        // Forfeits are counted besides the result, not instead of it: the same game also goes into
        // wins, losses or ties above.
        if (turn.Resigned && turn.UserId == me.UserId) pair.Forfeits += 1;
        if (turn.Resigned && turn.UserId == them.UserId) pair.OpponentForfeits += 1;
        pair.HighScore = std::max(pair.HighScore, me.Score);
        pair.LowScore = first ? me.Score : std::min(pair.LowScore, me.Score);
        pair.TotalScore += me.Score;
        pair.OpponentHighScore = std::max(pair.OpponentHighScore, them.Score);
        pair.OpponentLowScore = first ? them.Score : std::min(pair.OpponentLowScore, them.Score);
        pair.OpponentTotalScore += them.Score;
        pair.HighCombinedScore = std::max(pair.HighCombinedScore, me.Score + them.Score);
        // Above zero it counts wins in a row, below zero losses in a row. Win, win, loss, loss,
        // tie gives 1, 2, -1, -2, 0. A change of side starts again at 1 or -1 instead of counting
        // back through zero.
        if (tie) pair.WinLossStreak = 0;
        else if (won) pair.WinLossStreak = pair.WinLossStreak > 0 ? pair.WinLossStreak + 1 : 1;
        else pair.WinLossStreak = pair.WinLossStreak < 0 ? pair.WinLossStreak - 1 : -1;
        // OnTurn saves only the player who made the turn, so the other seat's record would be lost
        // without this.
        Save(me.UserId);
        SavePair(me.UserId, them.UserId);
    }
}

// --- the database ---

void ProgressServerFake::UseDatabase(DevServerDatabase& database) {
    // The database first, then the fake, as a request takes them.
    DevServerDatabase::Atomically(&database, [&] {
        std::lock_guard<std::mutex> hold(_lock);
        _database = &database;
        // The database replaces what is in memory: progress made before this call is dropped, not
        // merged or written out. Load adds to the two maps, so they have to be empty first.
        _progress.clear();
        _pairs.clear();
        // The progress tables join a database of an earlier server on its first use.
        _database->Run("CREATE TABLE IF NOT EXISTS progress_accounts (user_id INTEGER PRIMARY KEY, state TEXT NOT NULL)");
        _database->Run(
            "CREATE TABLE IF NOT EXISTS progress_pairs (user_id INTEGER NOT NULL, opponent_id INTEGER NOT NULL, "
            "state TEXT NOT NULL, PRIMARY KEY (user_id, opponent_id))");
        // Comes after both CREATE statements, because on a new database its SELECTs would
        // otherwise find no tables.
        Load();
    });
}

void ProgressServerFake::Load() {
    _database->Each("SELECT user_id, state FROM progress_accounts", {}, [&](const DevServerDatabase::Row& row) {
        // Parsed without exceptions: broken text gives a value that is not an object, and the row
        // is skipped. That player starts from nothing and the others still load.
        const ProgressJson state = ProgressJson::parse(row.Text(1), nullptr, false);
        if (!state.is_object()) return;
        Progress& p = _progress[static_cast<int>(row.Int(0))];
        // A key the row lacks takes its default, so a field added later reads as 0 from rows saved
        // before it. The key names have to match those in Save, because a mismatch would also read
        // as 0 without any error.
        p.Stars = state.value("stars", 0);
        p.DailyDay = state.value("dailyDay", std::string());
        // JSON object keys are text, so the achievement ids are turned back into numbers here.
        // Counts that are not whole numbers are passed over.
        if (const auto reached = state.find("reached"); reached != state.end() && reached->is_object())
            for (const auto& [id, value] : reached->items())
                if (value.is_number_integer()) p.Reached[std::stoi(id)] = value.get<int64_t>();
        // Saved as a plain list of ids; being in the list is what marks an achievement as
        // completed.
        if (const auto done = state.find("completed"); done != state.end() && done->is_array())
            for (const auto& id : *done)
                if (id.is_number_integer()) p.Completed[id.get<int>()] = true;
        p.TotalGames = state.value("totalGames", 0);
        p.Wins = state.value("wins", 0);
        p.Ties = state.value("ties", 0);
        p.HighestScore = state.value("highestScore", 0);
        p.TotalScore = state.value("totalScore", 0);
        if (const auto last = state.find("lastScores"); last != state.end() && last->is_array())
            for (const auto& score : *last)
                if (score.is_number_integer()) p.LastScores.push_back(score.get<int>());
    });
    _database->Each("SELECT user_id, opponent_id, state FROM progress_pairs", {}, [&](const DevServerDatabase::Row& row) {
        const ProgressJson state = ProgressJson::parse(row.Text(2), nullptr, false);
        if (!state.is_object()) return;
        // Player first, opponent second, as in FinishGame. The reversed pair has a row of its own.
        Pair& pair = _pairs[{static_cast<int>(row.Int(0)), static_cast<int>(row.Int(1))}];
        pair.Wins = state.value("wins", 0);
        pair.Losses = state.value("losses", 0);
        pair.Ties = state.value("ties", 0);
        pair.Forfeits = state.value("forfeits", 0);
        pair.OpponentForfeits = state.value("opponentForfeits", 0);
        pair.TotalPlayed = state.value("totalPlayed", 0);
        pair.HighScore = state.value("highScore", 0);
        pair.LowScore = state.value("lowScore", 0);
        pair.TotalScore = state.value("totalScore", 0);
        pair.OpponentHighScore = state.value("opponentHighScore", 0);
        pair.OpponentLowScore = state.value("opponentLowScore", 0);
        pair.OpponentTotalScore = state.value("opponentTotalScore", 0);
        pair.HighCombinedScore = state.value("highCombinedScore", 0);
        pair.WinLossStreak = state.value("winLossStreak", 0);
    });
}

// Writes the whole record, not just what changed, and does nothing without a database. The callers
// hold _lock and have a transaction open, so the row is kept or dropped together with the rest of
// the request.
void ProgressServerFake::Save(int userId) {
    if (!_database) return;
    const Progress& p = _progress[userId];
    ProgressJson reached = ProgressJson::object();
    // After a first turn of 140 points the record holds 240 stars (140 XP and 100 from goal 101),
    // reached {"101":1,"102":140,"201":1} and completed [101].
    for (const auto& [id, value] : p.Reached) reached[std::to_string(id)] = value;
    ProgressJson completed = ProgressJson::array();
    for (const auto& [id, done] : p.Completed)
        if (done) completed.push_back(id);
    const ProgressJson state{{"stars", p.Stars},           {"dailyDay", p.DailyDay},   {"reached", reached},
                     {"completed", completed},     {"totalGames", p.TotalGames}, {"wins", p.Wins},
                     {"ties", p.Ties},             {"highestScore", p.HighestScore}, {"lastScores", p.LastScores},
                     {"totalScore", p.TotalScore}};
    // The account id is the primary key, so the new row takes the place of the old one.
    _database->Run("INSERT OR REPLACE INTO progress_accounts (user_id, state) VALUES (?, ?)",
                   {static_cast<std::int64_t>(userId), state.dump()});
}

// The counterpart of Save for one direction of a pair; FinishGame calls it once for each seat that
// is not the bot. Its key names are the ones Load reads back.
void ProgressServerFake::SavePair(int userId, int opponentId) {
    if (!_database) return;
    const Pair& pair = _pairs[{userId, opponentId}];
    const ProgressJson state{{"wins", pair.Wins},
                     {"losses", pair.Losses},
                     {"ties", pair.Ties},
                     {"forfeits", pair.Forfeits},
                     {"opponentForfeits", pair.OpponentForfeits},
                     {"totalPlayed", pair.TotalPlayed},
                     {"highScore", pair.HighScore},
                     {"lowScore", pair.LowScore},
                     {"totalScore", pair.TotalScore},
                     {"opponentHighScore", pair.OpponentHighScore},
                     {"opponentLowScore", pair.OpponentLowScore},
                     {"opponentTotalScore", pair.OpponentTotalScore},
                     {"highCombinedScore", pair.HighCombinedScore},
                     {"winLossStreak", pair.WinLossStreak}};
    // Both ids form the key, so only this direction's row is replaced and the opponent's view
    // stays untouched.
    _database->Run("INSERT OR REPLACE INTO progress_pairs (user_id, opponent_id, state) VALUES (?, ?, ?)",
                   {static_cast<std::int64_t>(userId), static_cast<std::int64_t>(opponentId), state.dump()});
}

}  // namespace Dice::Testing
