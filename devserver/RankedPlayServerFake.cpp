/*
 * Answers the ranked-play routes: the current month's season, entry into a duel against a house
 * bot, and two leaderboards. Enter checks the price, takes the ante, opens the game and notes it
 * as a duel; when the games fake reports that game over, the hook from the constructor leads to
 * GameEnded, which updates the player's standing and credits the rewards. Tier and level are not
 * stored but worked out from wins and streak by PlaceOf. Standings and open duels live in memory
 * under one lock and are copied to the database when there is one. Calls into the games and
 * economy fakes are made with that lock released.
 */
#include "devserver/RankedPlayServerFake.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "devserver/ContentServerFake.h"
#include "devserver/EconomyServerFake.h"
#include "devserver/FakeCodec.h"
#include "devserver/GameServerFake.h"
#include "records/competition/LeaderboardRecords.h"
#include "records/competition/RankedPlayRecords.h"
#include "records/game/GameCreateRequests.h"
#include "records/social/PresenceRecords.h"
#include "records/game/GameDto.h"

namespace Dice::Testing {

namespace {

using Duvevoze::Common::DateTime;
using RecordModel::Ptr;
using Duvevoze::Zidavo::Common::CommodityAndQuantityModel;
using Duvevoze::Zidavo::Common::GameDto;
using Duvevoze::Zidavo::Common::RankedPlayActiveSeasonsResponseModel;
using Duvevoze::Zidavo::Common::RankedPlayAnteRewardData;
using Duvevoze::Zidavo::Common::RankedPlayLevelModel;
using Duvevoze::Zidavo::Common::RankedPlayRankModel;
using Duvevoze::Zidavo::Common::RankedPlaySeasonCommunityStatsModel;
using Duvevoze::Zidavo::Common::RankedPlaySeasonMetadataModel;
using Duvevoze::Zidavo::Common::RankedPlaySeasonModel;
using Duvevoze::Zidavo::Common::RankedPlaySeasonPlayerModel;
using Duvevoze::Zidavo::Common::RankedPlayThresholdReward;
using Duvevoze::Zidavo::Common::RankedPlayTierModel;
using Duvevoze::Zidavo::Common::RankThresholdModel;

constexpr int RankedPriceMismatch = 25005;
constexpr int RankedUnreadable = -14;
constexpr int NoSuchSeason = -3;
// Indexed by tier number, so Tiers must not exceed the count of names here.
constexpr const char* TierNames[] = {"Bronze", "Silver", "Gold", "Platinum", "Master"};

// Codes without a case of their own, NoSuchSeason among them, get the "not found" text but keep
// their number.
ScriptedReply RankedRefused(int code) {
    switch (code) {
        case RankedPriceMismatch: return ErrorReply(code, "The expected ante does not match the ante of the duel");
        case 15011: return ErrorReply(code, "Insufficient funds.");
        case RankedUnreadable: return ErrorReply(code, "The body could not be read.");
        default: return ErrorReply(code, "Requested entity not found");
    }
}

int64_t RankedMillis(std::chrono::system_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

// A level's threshold: six levels two wins apart in a tier of twelve; the
// master tier's four apart, each asking for a streak of three.
std::pair<int32_t, int32_t> LevelThreshold(int tier, int level) {
    // Gives wins first, then streak. Tier 1, level 2 needs 12 + 4 = 16 wins and no streak. With
    // five tiers, master level 1 needs 48 + 4 = 52 wins and a streak of 3.
    if (tier == RankedPlayServerFake::Tiers - 1) return {tier * 12 + level * 4, 3};
    return {tier * 12 + level * 2, 0};
}

// The category of each commodity the season names, as the economy's manifest has it.
const char* RankedCategoryOf(std::string_view key) {
    // The last return takes every other key, so a new commodity that is not a frame needs a line
    // of its own.
    if (key == RankedPlayServerFake::AnteKey) return "BonusRolls";
    if (key == RankedPlayServerFake::RewardKey) return "ZizizevEdud";
    return "VanityFrames";
}

Ptr<CommodityAndQuantityModel> RankedCommodity(const char* key, int32_t quantity) {
    auto commodity = std::make_shared<CommodityAndQuantityModel>();
    commodity->CommodityKey = std::string(key);
    commodity->CategoryKey = std::string(RankedCategoryOf(key));
    commodity->Quantity = quantity;
    return commodity;
}

RecordModel::Array<Ptr<CommodityAndQuantityModel>> Commodities(std::initializer_list<Ptr<CommodityAndQuantityModel>> items) {
    return RecordModel::MakeArray<Ptr<CommodityAndQuantityModel>>(items);
}

Ptr<RankedPlayThresholdReward> Threshold(std::pair<int32_t, int32_t> at, int32_t reward) {
    auto threshold = std::make_shared<RankedPlayThresholdReward>();
    threshold->Threshold = std::make_shared<RankThresholdModel>();
    threshold->Threshold->Wins = at.first;
    threshold->Threshold->WinStreak = at.second;
    threshold->Rewards = Commodities({RankedCommodity(RankedPlayServerFake::RewardKey, reward)});
    return threshold;
}

// Both the rewards shown to the client and the credit in GameEnded come from here, so they agree:
// 2 in tier 0, 4 in tier 1.
int32_t WinReward(int tier) { return 2 * (tier + 1); }

Ptr<RankedPlayTierModel> RankedTierOf(int t) {
    auto tier = std::make_shared<RankedPlayTierModel>();
    tier->Name = std::string(TierNames[t]);
    tier->AnteCost = RankedCommodity(RankedPlayServerFake::AnteKey, RankedPlayServerFake::AnteOf(t));
    tier->WinRewards = Commodities({RankedCommodity(RankedPlayServerFake::RewardKey, WinReward(t))});
    // The same 1 appears in AnteRewards and in GameEnded's first credit; change all three
    // together.
    tier->CompleteGameIncentive = Commodities({RankedCommodity(RankedPlayServerFake::RewardKey, 1)});
    tier->TierThresholdReward = Threshold(LevelThreshold(t, 0), 5 * (t + 1));
    // Reaching the master tier awards its frame too.
    if (t == RankedPlayServerFake::Tiers - 1)
        tier->TierThresholdReward->Rewards->push_back(RankedCommodity(RankedPlayServerFake::MasterTierFrame, 1));
    tier->Levels = RecordModel::MakeArray<Ptr<RankedPlayLevelModel>>({});
    // Level 0 has the same threshold as the tier itself, listed again with the level's own reward
    // of 1.
    for (int l = 0; l < RankedPlayServerFake::LevelsPerTier; ++l) {
        auto level = std::make_shared<RankedPlayLevelModel>();
        level->ThresholdRewards = Threshold(LevelThreshold(t, l), 1);
        tier->Levels->push_back(level);
    }
    return tier;
}

// The month of `now` (UTC): its key and its two ends.
struct Month {
    std::string Key;
    DateTime Start, End;
};
// The end is the first instant of the next month, so it lies outside the season. In December the
// year goes up and the month returns to 1. The key pads the month to two digits, and Enter
// compares it with the one the client sends back.
Month MonthOf(std::chrono::system_clock::time_point now) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    const int year = utc.tm_year + 1900;
    const int month = utc.tm_mon + 1;
    char key[32];
    std::snprintf(key, sizeof key, "ranked-%04d%02d", year, month);
    const DateTime start(year, month, 1, 0, 0, 0, 0, Duvevoze::Common::DateTimeKind::Utc);
    const DateTime end = month == 12 ? DateTime(year + 1, 1, 1, 0, 0, 0, 0, Duvevoze::Common::DateTimeKind::Utc)
                                     : DateTime(year, month + 1, 1, 0, 0, 0, 0, Duvevoze::Common::DateTimeKind::Utc);
    return {key, start, end};
}

// `paid` may be 0 for a free ante; the win reward follows the tier alone, so a free duel pays as
// much as a paid one.
Ptr<RankedPlayAnteRewardData> AnteRewards(int tier, int32_t paid) {
    auto record = std::make_shared<RankedPlayAnteRewardData>();
    record->AnteCost = RankedCommodity(RankedPlayServerFake::AnteKey, paid);
    record->WinRewards = Commodities({RankedCommodity(RankedPlayServerFake::RewardKey, WinReward(tier))});
    record->CompleteGameIncentive = Commodities({RankedCommodity(RankedPlayServerFake::RewardKey, 1)});
    return record;
}

}  // namespace

RankedPlayServerFake::RankedPlayServerFake(AccountServerFake& accounts, GameServerFake& games, EconomyServerFake& economy,
                                           DevServerDatabase* database)
    : _accounts(accounts), _games(games), _economy(economy), _database(database) {
    // Load comes before the hook is added, so stored duels are known before a game can be reported
    // over. Without a database, standings last only as long as this object.
    if (_database) DevServerDatabase::Atomically(_database, [this] { Load(); });
    // The hook captures `this`, so this fake must stay alive as long as the games fake may report
    // turns. Finished games of every kind go to GameEnded, which drops those that are not duels.
    games.AddTurnHook([this](const GameServerFake::TurnReport& report, GameServerFake::TurnOutcome&) {
        if (!report.GameOver) return;
        std::map<int, int> scores;
        for (const auto& seat : report.Seats) scores[seat.UserId] = seat.Score;
        GameEnded(report.GameId, report.WinnerId, scores);
    });
}

// Matches the path alone; the method is looked at in Handle. The picture's route is left out
// because Handle answers it before asking here.
bool RankedPlayServerFake::IsRankedRoute(const std::string& route) {
    return route == "ranked-play/seasons" || route == "games/ranked" || route == "ranked-play/leaderboard" ||
           route == "ranked-play/buddies/leaderboard";
}

// Tiers 0 and 1 cost 1, tiers 2 and 3 cost 2, and the ones above cost 3.
int32_t RankedPlayServerFake::AnteOf(int tier) { return tier < 2 ? 1 : tier < 4 ? 2 : 3; }

// Keeps the highest tier reached, then the highest level within it. 17 wins give tier 1 (12
// reached, 24 not) and level 2 (16 reached, 18 not). The streak counts as well: with five tiers of
// six levels, 50 wins and no streak stay at tier 3, level 5, while a streak of 3 makes it tier 4,
// level 0.
std::pair<int, int> RankedPlayServerFake::PlaceOf(int32_t wins, int32_t streak) {
    auto reaches = [&](std::pair<int32_t, int32_t> at) { return wins >= at.first && streak >= at.second; };
    int tier = 0;
    for (int t = 0; t < Tiers; ++t)
        if (reaches(LevelThreshold(t, 0))) tier = t;
    int level = 0;
    for (int l = 0; l < LevelsPerTier; ++l)
        if (reaches(LevelThreshold(tier, l))) level = l;
    return {tier, level};
}

// Hands out a copy, and a zero standing for an unknown user without adding one. Adding it would
// put the user on the leaderboard, which lists all stored standings.
RankedPlayServerFake::Standing RankedPlayServerFake::StandingOf(int userId) const {
    std::lock_guard<std::recursive_mutex> guard(_lock);
    const auto found = _standings.find(userId);
    return found == _standings.end() ? Standing{} : found->second;
}

// Reads the manifest, appends the two frames and hands the whole list back, so the existing
// entries stay. The category must match what RankedCategoryOf gives for the frames.
void RankedPlayServerFake::AddToEconomy() {
    auto manifest = _economy.Manifest();
    manifest.push_back({MasterTierFrame, "VanityFrames", "Varo Duel Master", "Varo Duel Master"});
    manifest.push_back({TopRankFrame, "VanityFrames", "Varo Duel Champion", "Varo Duel Champion"});
    _economy.SetManifest(std::move(manifest), "dev-1-ranked");
}

// Give it without a trailing slash, since Seasons adds one. While it is empty, the season carries
// no picture address.
void RankedPlayServerFake::SetPictureHost(std::string baseUrl) {
    std::lock_guard<std::recursive_mutex> guard(_lock);
    _pictureHost = std::move(baseUrl);
}

// No value means the request was not answered here: another route, or a ranked one without a
// signed-in user.
std::optional<ScriptedReply> RankedPlayServerFake::Handle(const RecordedRequest& request) {
    const std::string route = request.Route();
    // The season's picture, anyone's to fetch.
    if (request.Method == "GET" && route == BackgroundRoute) {
        ScriptedReply reply = ScriptedReply::Envelope(ContentServerFake::ThumbnailPicture(route));
        reply.ContentType = "image/png";
        reply.ScrambleIfEncrypted = false;
        return reply;
    }
    if (!IsRankedRoute(route)) return std::nullopt;
    // The clock first: the games fake is never called with this fake's lock held.
    const Clock::time_point now = _games.CurrentTime();
    // `now` is read once and passed on, so the season key, the free ante and the reply's Date all
    // rest on the same moment.
    return DevServerDatabase::Atomically(_database, [&]() -> std::optional<ScriptedReply> {
        const auto user = _accounts.SignedInAs(request);
        if (!user) return std::nullopt;
        ScriptedReply reply;
        // A ranked route called with the wrong method matches no branch and ends in the
        // NoSuchSeason refusal.
        if (route == "games/ranked" && request.Method == "POST") reply = Enter(request, user->Id, now);
        else if (route == "ranked-play/seasons" && request.Method == "GET") reply = Seasons(user->Id, now);
        else if (route == "ranked-play/leaderboard" && request.Method == "GET") reply = Board(request, user->Id, nullptr);
        else if (route == "ranked-play/buddies/leaderboard" && request.Method == "GET") {
            // The games fake first, without this fake's lock.
            const std::vector<int> buddies = _games.BuddyIds(user->Id);
            reply = Board(request, user->Id, &buddies);
        }
        else reply = RankedRefused(NoSuchSeason);
        reply.Date = HttpDate(now);
        return reply;
    });
}

ScriptedReply RankedPlayServerFake::Seasons(int userId, Clock::time_point now) {
    std::lock_guard<std::recursive_mutex> guard(_lock);
    const Month month = MonthOf(now);
    auto meta = std::make_shared<RankedPlaySeasonMetadataModel>();
    meta->Name = std::string("Varo Duel Season");
    meta->SeasonKey = month.Key;
    meta->StartDate = month.Start;
    meta->EndDate = month.End;
    // Enter gives each duel this same limit as its turn time, so the season's promise and the game
    // agree.
    meta->ForfeitTimeMinutes = ForfeitTimeMinutes;
    meta->MaxOpenGames = 5;
    meta->TopRankFrameCommodityKey = std::string(TopRankFrame);
    meta->BannerSubtitle = std::string("Climb to Master");
    if (!_pictureHost.empty()) meta->BackgroundImageUrl = _pictureHost + "/" + BackgroundRoute;
    meta->Tiers = RecordModel::MakeArray<Ptr<RankedPlayTierModel>>({});
    for (int t = 0; t < Tiers; ++t) meta->Tiers->push_back(RankedTierOf(t));
    // Looked up with count and at, because operator[] would store a standing for someone who only
    // opened the page.
    const Standing standing = _standings.count(userId) ? _standings.at(userId) : Standing{};
    auto player = std::make_shared<RankedPlaySeasonPlayerModel>();
    player->Rank = std::make_shared<RankedPlayRankModel>();
    player->Rank->Wins = standing.Wins;
    player->Rank->MasterWinStreak = standing.Streak;
    player->Losses = standing.Losses;
    player->Ties = standing.Ties;
    player->NumGamesForTotalPoints = standing.Games;
    // Whole-number division drops the rest: 500 points in 3 games show as 166. The test keeps a
    // player without a finished game from dividing by zero.
    player->AverageScore = standing.Games > 0 ? static_cast<int32_t>(standing.TotalScore / standing.Games) : 0;
    // A player who has not used a free ante gets 0 here, which lies in the past, so one is
    // available at once.
    const int64_t nextFree = standing.LastFreeMs ? *standing.LastFreeMs + std::chrono::milliseconds(FreeAnteEvery).count() : 0;
    player->HasFreeAnte = RankedMillis(now) >= nextFree;
    // Adding 999 rounds up to whole seconds: 1500 ms left gives 2, and 1 ms gives 1. The countdown
    // therefore never shows 0 while the free ante is still refused.
    player->RemainingSecondsBeforeNextFreeAnte =
        player->HasFreeAnte ? 0 : static_cast<int32_t>((nextFree - RankedMillis(now) + 999) / 1000);
    auto community = std::make_shared<RankedPlaySeasonCommunityStatsModel>();
    int64_t matches = 0;
    // Masters are counted by their present place, so a player whose streak breaks may leave the
    // count.
    for (const auto& [id, other] : _standings) {
        matches += other.Games;
        if (PlaceOf(other.Wins, other.Streak).first == Tiers - 1) ++community->NumMasters;
    }
    // Each duel counts once, its house bot not being an account.
    community->TotalMatchesPlayed = static_cast<int32_t>(matches);
    auto season = std::make_shared<RankedPlaySeasonModel>();
    season->Season = meta;
    season->Player = player;
    season->Community = community;
    auto reply = std::make_shared<RankedPlayActiveSeasonsResponseModel>();
    reply->ActiveSeasons = RecordModel::MakeArray<Ptr<RankedPlaySeasonModel>>({season});
    return DataReply(reply);
}

// Refusals come before anything changes: first the body, then the season, then the price, and last
// the debit. The free ante is marked as used only after the game is open, so a refused entry
// doesn't spend it.
ScriptedReply RankedPlayServerFake::Enter(const RecordedRequest& request, int userId, Clock::time_point now) {
    const auto body = DecodeBody<Duvevoze::Zidavo::Common::DiceCreateRankedGameRequest>(request);
    if (!body) return RankedRefused(RankedUnreadable);
    // Only the current month's key is accepted; a client still holding last month's key after the
    // month turns is refused.
    if (body->SeasonKey != MonthOf(now).Key) return RankedRefused(NoSuchSeason);
    int tier = 0;
    int32_t price = 0;
    bool free = false;
    {
        // Tier and price are settled under the lock, which is then let go before the economy and
        // games fakes are called.
        std::lock_guard<std::recursive_mutex> guard(_lock);
        const Standing standing = _standings.count(userId) ? _standings.at(userId) : Standing{};
        tier = PlaceOf(standing.Wins, standing.Streak).first;
        // The same test as in Seasons, so a player told that the ante is free is not charged at
        // that moment.
        free = !standing.LastFreeMs || RankedMillis(now) >= *standing.LastFreeMs + std::chrono::milliseconds(FreeAnteEvery).count();
        price = free ? 0 : AnteOf(tier);
    }
    const int32_t expected = body->ExpectedEntryCost.value_or(0);
    const std::string key = body->ExpectedEntryCommodityKey.value_or("");
    // The client must name the exact price. At an ante of 2 it sends 2 and AnteKey; for a free
    // duel it sends cost 0 and no key, and leaving both fields out means the same.
    if (expected != price || (price > 0 && key != AnteKey) || (price == 0 && !key.empty())) return RankedRefused(RankedPriceMismatch);
    // Debit gives back an error code when it refuses, which goes to the client in the reply; no
    // game has been opened by then.
    if (price > 0)
        if (const auto refused = _economy.Debit(userId, AnteKey, price)) return RankedRefused(*refused);
    // The callback fills in the ranked parts of the new game and takes this fake's lock itself
    // through StandingOf. The tier and price it uses are those settled above.
    auto opened = _games.OpenHouseBotGame(userId, body->StartContext.value_or(0), [&](GameDto& game) {
        game.IsRanked = true;
        game.TurnTimeLimitMinutes = ForfeitTimeMinutes;
        game.PlayerCreatedRankedPlayAnteRewards = AnteRewards(tier, price);
        // The bot's side shows the tier's full ante even when the player's own was free.
        game.Player2RankedPlayAnteRewards = AnteRewards(tier, AnteOf(tier));
        if (game.Player1) {
            game.Player1->RankedPlayRank = std::make_shared<RankedPlayRankModel>();
            const Standing standing = StandingOf(userId);
            game.Player1->RankedPlayRank->Wins = standing.Wins;
            game.Player1->RankedPlayRank->MasterWinStreak = standing.Streak;
        }
        if (game.Player2) game.Player2->RankedPlayRank = std::make_shared<RankedPlayRankModel>();
    });
    std::lock_guard<std::recursive_mutex> guard(_lock);
    // operator[] creates the standing here, so a player joins the leaderboard on entering a first
    // duel, before finishing it.
    Standing& standing = _standings[userId];
    if (free) standing.LastFreeMs = RankedMillis(now);
    _duels[opened.GameId] = userId;
    // Stored as well, so a duel still open at a restart is recognised when it ends.
    if (_database) _database->Run("INSERT OR REPLACE INTO ranked_duels (game_id, user_id) VALUES (?, ?)", {opened.GameId, std::int64_t{userId}});
    Keep(userId);
    return opened.Reply;
}

// Without `buddies` the board holds all standings and the house bots; with it, only the user and
// the listed buddies. Rows are copied under the lock, then sorted and cut into a page without it.
ScriptedReply RankedPlayServerFake::Board(const RecordedRequest& request, int userId, const std::vector<int>* buddies) {
    using Entry = Duvevoze::Common::LeaderboardEntry<Duvevoze::Zidavo::Common::DiceUserInfo>;
    auto number = [&](const char* key) -> std::optional<int64_t> {
        const auto text = request.QueryValue(key);
        // An absent, empty or overlong value gives none, and the caller's default applies.
        // Eighteen characters always fit int64_t, whose largest value has 19 digits.
        if (!text || text->empty() || text->find_first_not_of("0123456789-") != std::string::npos || text->size() > 18)
            return std::nullopt;
        return std::stoll(*text);
    };
    struct Row {
        int Id;
        std::string Name;
        int32_t Wins;
        int32_t Streak;
    };
    std::vector<Row> rows;
    {
        std::lock_guard<std::recursive_mutex> guard(_lock);
        for (const auto& [id, standing] : _standings) {
            // The user is kept even though a buddy list need not name its owner.
            if (buddies && id != userId && std::find(buddies->begin(), buddies->end(), id) == buddies->end()) continue;
            const auto user = _accounts.Find(id);
            rows.push_back({id, user ? user->Name : "Player" + std::to_string(id), standing.Wins, standing.Streak});
        }
    }
    if (!buddies)
        for (int i = 1; i <= HouseBots; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "House Bot %03d", i);
            // Negative ids keep bots apart from accounts and mark them for the presence below.
            // Wins fall by one every second bot: 60 for the first, 59 for the second and third.
            rows.push_back({-1000 - i, name, static_cast<int32_t>(60 - i / 2), 0});
        }
    // A stable sort keeps players ahead of bots with equal wins, as the players were added first.
    // Equal wins still get different ranks, since the rank is the position.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.Wins > b.Wins; });
    const int64_t pageSize = std::clamp<int64_t>(number("pageSize").value_or(buddies ? 100 : 20), 1, 100);
    // A start below 1 gives an empty page, because the loop below asks for at least 1.
    int64_t start = number("start").value_or(1);
    if (const auto around = number("aroundUser")) {
        // Takes the place of a given start, and 0 stays if the user has no row. Otherwise the page
        // is centred: rank 31 with a page of 20 starts at 31 - 10 = 21, and rank 3 is held at 1.
        start = 0;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].Id == *around) start = std::max<int64_t>(1, static_cast<int64_t>(i) + 1 - pageSize / 2);
    }
    auto data = std::make_shared<Duvevoze::Common::SimpleLeaderboardResponse<Duvevoze::Zidavo::Common::DiceUserInfo>>();
    // Counts the whole board and not the page, so a client can tell how many rows remain.
    data->TotalCount = static_cast<int64_t>(rows.size());
    data->Leaderboard = RecordModel::MakeList<Ptr<Entry>>({});
    // Not on the board (an account without a duel): no rows around it.
    for (int64_t rank = std::max<int64_t>(start, 1); start >= 1 && rank < start + pageSize && rank <= static_cast<int64_t>(rows.size()); ++rank) {
        const Row& row = rows[static_cast<std::size_t>(rank - 1)];
        auto entry = std::make_shared<Entry>();
        entry->UserId = row.Id;
        entry->Rank = rank;
        entry->Score = row.Wins;
        entry->Player = std::make_shared<Duvevoze::Zidavo::Common::DiceUserInfo>();
        entry->Player->UserId = row.Id;
        entry->Player->Name = row.Name;
        entry->Player->StarLevel = 1;
        entry->Player->RankedPlayRank = std::make_shared<RankedPlayRankModel>();
        entry->Player->RankedPlayRank->Wins = row.Wins;
        entry->Player->RankedPlayRank->MasterWinStreak = row.Streak;
        // The house's bots never leave: online.
        if (row.Id < 0) {
            entry->Player->Presence = std::make_shared<Duvevoze::Common::Presence::PresenceDto>();
            entry->Player->Presence->Status = Duvevoze::Common::Presence::PresenceStatus::Green;
        }
        data->Leaderboard->push_back(entry);
    }
    return DataReply(data);
}

// Settles a finished duel. Taking the game out of _duels makes this happen once: a second report
// of the same game finds nothing and returns, as does a game that was never ranked.
void RankedPlayServerFake::GameEnded(const std::string& gameId, int winnerId, const std::map<int, int>& scores) {
    int userId = 0;
    int tier = 0;
    bool won = false;
    {
        std::lock_guard<std::recursive_mutex> guard(_lock);
        const auto found = _duels.find(gameId);
        if (found == _duels.end()) return;
        userId = found->second;
        _duels.erase(found);
        Standing& standing = _standings[userId];
        // Read before the win is counted, so the win that lifts a player from 11 to 12 still pays
        // as tier 0: 2 for winning and 1 for finishing.
        tier = PlaceOf(standing.Wins, standing.Streak).first;
        won = winnerId == userId;
        // The streak restarts at a threshold, as the loop below does. With five tiers, the 48th
        // win sets it to 0, and wins 49 to 51 build the 3 that the master tier asks for.
        if (won) {
            ++standing.Wins;
            ++standing.Streak;
        } else {
            // A tie breaks the streak just as a loss does; winner id 0 stands for a tie.
            standing.Streak = 0;
            if (winnerId == 0) ++standing.Ties;
            else ++standing.Losses;
        }
        // Reaching a level's wins starts the streak again, as the client counts it.
        for (int t = 0; t < Tiers; ++t)
            for (int l = 0; l < LevelsPerTier; ++l)
                if (LevelThreshold(t, l).first == standing.Wins) standing.Streak = 0;
        // A missing score adds 0, yet the game still counts and lowers the average.
        const auto score = scores.find(userId);
        standing.TotalScore += score == scores.end() ? 0 : score->second;
        ++standing.Games;
        if (_database) _database->Run("DELETE FROM ranked_duels WHERE game_id = ?", {gameId});
        Keep(userId);
    }
    // The rewards of the tier the duel was played in.
    _economy.Credit(userId, RewardKey, 1);
    if (won) _economy.Credit(userId, RewardKey, WinReward(tier));
}

// Writes the whole row from memory, so call it after the standing has changed and with the lock
// held, since it takes none itself. A free ante never used is stored as -1.
void RankedPlayServerFake::Keep(int userId) {
    if (!_database) return;
    const Standing& standing = _standings[userId];
    _database->Run(
        "INSERT OR REPLACE INTO ranked_standings (user_id, wins, streak, losses, ties, total_score, games, last_free_ms) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {std::int64_t{userId}, std::int64_t{standing.Wins}, std::int64_t{standing.Streak}, std::int64_t{standing.Losses},
         std::int64_t{standing.Ties}, standing.TotalScore, std::int64_t{standing.Games},
         standing.LastFreeMs ? *standing.LastFreeMs : std::int64_t{-1}});
}

// Needs a database, which the constructor checks. The tables are created if absent, so a new
// database works too.
void RankedPlayServerFake::Load() {
    _database->Run(
        "CREATE TABLE IF NOT EXISTS ranked_standings (user_id INTEGER PRIMARY KEY, wins INTEGER NOT NULL, streak INTEGER NOT "
        "NULL, losses INTEGER NOT NULL, ties INTEGER NOT NULL, total_score INTEGER NOT NULL, games INTEGER NOT NULL, "
        "last_free_ms INTEGER NOT NULL)");
    _database->Run("CREATE TABLE IF NOT EXISTS ranked_duels (game_id TEXT PRIMARY KEY, user_id INTEGER NOT NULL)");
    std::lock_guard<std::recursive_mutex> guard(_lock);
    _database->Each("SELECT user_id, wins, streak, losses, ties, total_score, games, last_free_ms FROM ranked_standings", {},
                    [this](const DevServerDatabase::Row& row) {
                        // The column numbers follow the order in the SELECT above; change both
                        // together.
                        Standing& standing = _standings[static_cast<int>(row.Int(0))];
                        standing.Wins = static_cast<int32_t>(row.Int(1));
                        standing.Streak = static_cast<int32_t>(row.Int(2));
                        standing.Losses = static_cast<int32_t>(row.Int(3));
                        standing.Ties = static_cast<int32_t>(row.Int(4));
                        standing.TotalScore = row.Int(5);
                        standing.Games = static_cast<int32_t>(row.Int(6));
                        // The stored -1 leaves LastFreeMs unset, so the player still has a free
                        // ante after a restart.
                        if (row.Int(7) >= 0) standing.LastFreeMs = row.Int(7);
                    });
    // Duels left open are taken up again, so their end still changes the standing and pays out.
    _database->Each("SELECT game_id, user_id FROM ranked_duels", {}, [this](const DevServerDatabase::Row& row) {
        _duels[row.Text(0)] = static_cast<int>(row.Int(1));
    });
}

}  // namespace Dice::Testing
