/*
 * Runs the tournaments, their seasons and leaderboards, and the fast play rooms, with state per
 * account in memory and, when a database is given, in tables. An entry checks the price, debits
 * the economy, opens a solo game in the games fake and notes in _gamesOf what that game was for.
 * When the game ends, the turn hook passes its score to GameEnded, which updates the standing and
 * season, or the room. Tournaments are worked out from their ids and the clock, and rooms are
 * ranked when their entries are next read, so no timer runs. The order of locking is the database
 * first, then _lock, which is not held during calls to the games fake.
 */
#include "devserver/CompetitionServerFake.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "devserver/EconomyServerFake.h"
#include "devserver/EventsServerFake.h"
#include "devserver/FakeCodec.h"
#include "devserver/GameServerFake.h"
#include "records/competition/SitAndGoRecords.h"
#include "records/competition/TournamentEntryRecords.h"
#include "records/competition/TournamentRecords.h"
#include "records/game/GameCreateRequests.h"
#include "records/game/GameDto.h"
#include "records/game/GameSideRecords.h"
#include "records/competition/LeaderboardRecords.h"
#include "records/platform/RewardInboxItemType.h"
#include "records/rewards/RewardRecords.h"
#include "records/social/PresenceRecords.h"
#include "services/net/UriEscaping.h"

namespace Dice::Testing {

using namespace Duvevoze::Common;
using Duvevoze::Zidavo::Common::GameDto;
using RecordModel::Make;
using RecordModel::Ptr;

namespace {

constexpr int NotFound = 25001;
constexpr int PriceMismatch = 25005;
constexpr int PastCutoff = 25007;
constexpr int DidNotPayAnte = 25017;
constexpr int Unreadable = -14;
constexpr int NoSuchThing = -3;
// The two kinds are stored in the competition_games table, so changing their numbers would make
// saved games lead to the wrong handling when they end.
constexpr int KindTournament = 0;
constexpr int KindRoom = 1;
constexpr std::size_t RecentEntries = 20;

// One table serves three uses: the prizes shown on a tournament, the prize and place in the
// history, and the season's count of rewards.
struct PrizeTier {
    int32_t Threshold;  // the lowest place of the tier
    int64_t Score;      // the score that reaches it
    int32_t Quantity;   // of the tournament's prize commodity
};
// The best tier comes first, and code relies on it: History stops at the first tier the score
// reaches, RankOf reads the tiers by index, and GameEnded takes the last one as the lowest score
// that wins anything, 140. A score of 210 misses 260 and reaches 200, so it wins a quantity of 5.
constexpr PrizeTier PrizeTiers[] = {{1, 260, 10}, {3, 200, 5}, {10, 140, 2}};

struct TierSpec {
    int32_t Id;
    const char* Name;
    const char* Description;
    const char* Key;
    const char* CategoryKey;
    int32_t Quantity;
    int32_t FreeEntries;
    int64_t AverageScore;
    int32_t FirstPrize;
    int32_t SecondPrize;
};
// The fixed fast play tiers. Key and Quantity are the price once the day's free entries are used
// up, and the prizes are paid in the same commodity: the Quick Roll room has one free entry a day,
// then costs 1 and pays 3 or 1, while the Diamond Room has no free entry, costs 5 and pays 12 or
// 3.
constexpr TierSpec TierSpecs[] = {
    {CompetitionServerFake::QuickRollTier, "Quick Roll", "Three players, one game each: the best score wins.",
     "BonusRoll", "BonusRolls", 1, 1, 150, 3, 1},
    {CompetitionServerFake::DiamondRoomTier, "Diamond Room", "Three players play for diamonds.", "ZizizevEdud",
     "Currency", 5, 0, 180, 12, 3},
};

// Gives null for an id that is not in the table. The id may come from a request or from a saved
// room, so the callers test the result before using it. The pointer leads into a constant table
// and stays valid.
const TierSpec* TierOf(int32_t id) {
    for (const TierSpec& tier : TierSpecs)
        if (tier.Id == id) return &tier;
    return nullptr;
}

// All keys but the one named here count as bonus rolls, so a further commodity used as a
// tournament's cost or prize needs its own case.
const char* CategoryOf(const std::string& key) { return key == "ZizizevEdud" ? "Currency" : "BonusRolls"; }

int64_t Millis(std::chrono::system_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

DateTime At(std::chrono::system_clock::time_point t) { return DateTime::FromUnixMilliseconds(Millis(t)); }

// Gives the date part of tournament ids and season keys: 4 October 2024 becomes "20241004" with
// the day and "202410" without. The zero padding gives a fixed width, which DayOf depends on when
// it reads the digits back.
std::string Digits(const DateTime& day, bool withDay) {
    char text[16];
    if (withDay) std::snprintf(text, sizeof text, "%04d%02d%02d", day.Year(), day.Month(), day.Day());
    else std::snprintf(text, sizeof text, "%04d%02d", day.Year(), day.Month());
    return text;
}

// The Monday midnight that starts the week of `day`.
DateTime CompetitionWeekStart(const DateTime& day) {
    // The shift by 6 makes Monday the first day of the week, with Sunday numbered 0: Monday is 1,
    // (1 + 6) % 7 = 0 days back, and Sunday is 0, (0 + 6) % 7 = 6 days back.
    const int sinceMonday = (static_cast<int>(day.DayOfWeek()) + 6) % 7;
    return day.Date().AddDays(-sinceMonday);
}

// "YYYYMMDD" as a UTC midnight, or none.
std::optional<DateTime> DayOf(const std::string& digits) {
    // The length and the digits are checked first, since stoi alone would accept a sign, leading
    // spaces or trailing text. An exception thrown while the date is made, as for digits that name
    // no real day, also ends as none, so an odd id is treated as unknown and does not break the
    // request.
    if (digits.size() != 8 || digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    try {
        return DateTime(std::stoi(digits.substr(0, 4)), std::stoi(digits.substr(4, 2)), std::stoi(digits.substr(6, 2)),
                        0, 0, 0, 0, DateTimeKind::Utc);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A stable spread of a room's id, for its house players' scores.
uint32_t Spread(const std::string& text, uint32_t salt) {
    // The 32-bit FNV-1a hash, with the salt mixed into its starting value so that one room id
    // gives a different number for each house player. Unsigned arithmetic wraps by definition, and
    // the unsigned char keeps bytes above 127 from being sign-extended, so the result is the same
    // on each platform.
    uint32_t hash = 2166136261u ^ salt;
    for (const unsigned char c : text) hash = (hash ^ c) * 16777619u;
    return hash;
}

// Gives a sample place for a score, one that lies in the tier whose prize History hands out: place
// 2 is within the threshold of 3, place 4 within 10, and 12 is past the last tier. It is not the
// place on the board, which BoardOf works out from the actual scores.
int64_t RankOf(int64_t score) {
    if (score >= PrizeTiers[0].Score) return 1;
    if (score >= PrizeTiers[1].Score) return 2;
    if (score >= PrizeTiers[2].Score) return 4;
    return 12;
}

Ptr<TournamentCommodity> Commodity(const std::string& key, int32_t quantity) {
    auto commodity = Make<TournamentCommodity>();
    commodity->Key = key;
    commodity->CategoryKey = std::string(CategoryOf(key));
    commodity->Quantity = Decimal(quantity);
    return commodity;
}

Ptr<SitAndGoReward> RoomReward(const TierSpec& tier, int32_t quantity) {
    auto reward = Make<SitAndGoReward>();
    reward->CommodityKey = std::string(tier.Key);
    reward->Quantity = quantity;
    reward->CategoryKey = std::string(tier.CategoryKey);
    reward->CommodityCategoryKey = std::string(tier.CategoryKey);
    return reward;
}

Ptr<SitAndGoTierMetadataModel> TierMetadata(const TierSpec& tier) {
    auto meta = Make<SitAndGoTierMetadataModel>();
    meta->TierId = tier.Id;
    meta->TierName = std::string(tier.Name);
    meta->TierDescription = std::string(tier.Description);
    meta->EntryCommodityKey = std::string(tier.Key);
    meta->EntryCommodityQuantity = tier.Quantity;
    meta->NumFreeEntries = tier.FreeEntries;
    meta->MaxPlayers = CompetitionServerFake::RoomSize;
    meta->MaxDurationMinutes = 60;
    meta->TierIconUrl = "https://pictures.example/fastplay/" + std::to_string(tier.Id) + ".png";
    // One step for each paid place, in order: the first prize gets threshold 1 and the second gets
    // 2. The third player wins nothing, so no step is made for that place.
    meta->RankRewards = RecordModel::MakeList<Ptr<SitAndGoRankReward>>({});
    int32_t place = 1;
    for (const int32_t quantity : {tier.FirstPrize, tier.SecondPrize}) {
        auto step = Make<SitAndGoRankReward>();
        step->Rewards = RecordModel::MakeList<Ptr<SitAndGoReward>>({RoomReward(tier, quantity)});
        step->RankThreshold = place++;
        step->RankMethod = LeaderboardRankMethod::Fixed;
        meta->RankRewards->push_back(step);
    }
    return meta;
}

// Turns an error code into the reply's code and message. The codes come from the checks here and
// from the economy's Debit, which is how 15011 gets in; a code without a text, such as the -2 for
// a bad start rank, is answered with "Refused".
ScriptedReply Refused(int code) {
    static const std::map<int, std::string> messages = {
        {NotFound, "Tournament not found"},
        {PriceMismatch, "The expected price does not match the price to enter the tournament"},
        {PastCutoff, "Past the tournament cutoff time"},
        {DidNotPayAnte, "The user did not pay the ante for this premium tournament"},
        {15011, "Insufficient funds."},
        {Unreadable, "The body could not be read."},
        {NoSuchThing, "Requested entity not found"},
    };
    const auto found = messages.find(code);
    return ErrorReply(code, found == messages.end() ? "Refused" : found->second);
}

}  // namespace

// A tournament is never stored: Find makes it again from its id whenever one is needed. What a
// player did in it is the Standing, kept by the same id in the account.
struct CompetitionServerFake::Tournament {
    std::string Id;
    std::string Name;
    std::string Description;
    TournamentType Type{};
    DateTime Start;
    DateTime End;
    std::vector<std::pair<std::string, int32_t>> Costs;  // any one pays an entry
    bool FreeFirst = false;                               // the first entry costs nothing
    bool Video = false;                                   // a watched video pays a later entry
    std::string PrizeKey = "BonusRoll";
    // Multiplies the quantities of PrizeTiers: a factor of 2 turns 10, 5 and 2 into 20, 10 and 4.
    int32_t PrizeFactor = 1;
};

// All that is kept for one user. The first three numbers go to competition_accounts, and the
// standings, seasons and rooms have a table each, so a change has to be followed by the matching
// Save call or it is gone after a restart.
struct CompetitionServerFake::Account {
    int64_t FirstSeenMs = 0;
    int NextRoom = 1;
    // Part of the version text sent with the fast play entries. It has to grow with each change to
    // a room that the client should see, otherwise the client is told that the list it holds is
    // still current.
    int EntriesVersion = 1;
    std::map<std::string, Standing> Standings;
    // The totals of one month: finished games, how many of them reached a prize tier, and the sum
    // of their scores, from which the average is taken. A game counts when it ends, not when it is
    // entered.
    struct Season {
        int Entries = 0;
        int Rewards = 0;
        int64_t ScoreSum = 0;
    };
    std::map<std::string, Season> Seasons;
    // The oldest room first: EnterRoom appends and Load reads them by entry time. Entries depends
    // on this order to find the newest ones.
    std::vector<RoomEntry> Rooms;
};

// Loads the saved state in one transaction before adding the turn hook, so that a game opened
// before a restart is already in _gamesOf when its last turn arrives. The hook keeps a pointer to
// this object, which must outlive the turns the games fake runs. The events fake and the database
// may be null: rooms are then ranked without a prize in the inbox, and the state lives in memory
// alone.
CompetitionServerFake::CompetitionServerFake(AccountServerFake& accounts, GameServerFake& games,
                                             EconomyServerFake& economy, EventsServerFake* events,
                                             DevServerDatabase* database)
    : _accounts(accounts), _games(games), _economy(economy), _events(events), _database(database) {
    if (_database) DevServerDatabase::Atomically(_database, [this] { Load(); });
    games.AddTurnHook([this](const GameServerFake::TurnReport& report, GameServerFake::TurnOutcome&) {
        // The hook sees the turns of ordinary games too; GameEnded drops those that were not
        // opened here. The first seat's score is the player's, as the entries open solo games, and
        // a report without seats is skipped because front() needs one.
        if (!report.GameOver || report.Seats.empty()) return;
        GameEnded(report.GameId, report.UserId, report.Seats.front().Score, report.At);
    });
}

bool CompetitionServerFake::IsCompetitionRoute(const std::string& route) {
    return route == "tournaments" || route.rfind("tournaments/", 0) == 0 || route == "games/tournament" ||
           route == "leaderboard/global" || route == "leaderboard/buddies" ||
           route == "sit-and-go" || route.rfind("sit-and-go/", 0) == 0 || route == "games/sit-and-go";
}

void CompetitionServerFake::SetInviteSink(std::function<void(int userId, const std::string& tournamentId)> sink) {
    std::lock_guard<std::recursive_mutex> guard(_lock);
    _inviteSink = std::move(sink);
}

// Gives no reply for another fake's route or without a signed-in user. The work runs inside one
// transaction, so an entry's debit, its game and its records belong together, and the reply
// carries the games fake's time as its date, the same time used for all the checks.
std::optional<ScriptedReply> CompetitionServerFake::Handle(const RecordedRequest& request) {
    const std::string route = request.Route();
    if (!IsCompetitionRoute(route)) return std::nullopt;
    // The clock first: the games fake is never called with this fake's lock held.
    const Clock::time_point now = _games.CurrentTime();
    return DevServerDatabase::Atomically(_database, [&]() -> std::optional<ScriptedReply> {
        const auto user = _accounts.SignedInAs(request);
        if (!user) return std::nullopt;
        ScriptedReply reply;
        // The two entry requests are called without _lock, since they debit the economy and open a
        // game; they take the lock themselves around the parts that touch this fake's state.
        if (route == "games/tournament" && request.Method == "POST") reply = EnterTournament(request, user->Id, now);
        else if (route == "games/sit-and-go" && request.Method == "POST") reply = EnterRoom(request, user->Id, now);
        else if (route.rfind("tournaments/seasons/", 0) == 0 && route.size() > 20 &&
                 route.compare(route.size() - 20, 20, "/buddies/leaderboard") == 0 && request.Method == "GET") {
            // The buddies are asked for before the lock is taken, then left in _seasonBuddies for
            // SeasonBoard. Storing and reading them happen under one hold of the lock, so another
            // user's request cannot replace them in between.
            const std::vector<int> buddies = _games.BuddyIds(user->Id);
            std::lock_guard<std::recursive_mutex> guard(_lock);
            _seasonBuddies = buddies;
            reply = Route(request, user->Id, now);
        } else if (route == "leaderboard/buddies" && request.Method == "GET") {
            // The games fake first, without this fake's lock.
            const std::vector<int> buddies = _games.BuddyIds(user->Id);
            std::lock_guard<std::recursive_mutex> guard(_lock);
            // This branch does not go through Route, which opens the account for the others, so it
            // is done here. A first visitor is thus on record before the board is made.
            Opened(user->Id, now);
            reply = BuddiesBoard(request, user->Id, buddies);
        } else {
            std::lock_guard<std::recursive_mutex> guard(_lock);
            reply = Route(request, user->Id, now);
        }
        reply.Date = HttpDate(now);
        return reply;
    });
}

// Must be called with _lock held. It opens the account first, and Seasons, Entries, RoomBoard and
// Hide count on that when they use _state[userId] without a null check. The whole names are
// compared before the prefixes: with the order turned round, "tournaments/history" would be looked
// up as a tournament called "history". A known prefix with the wrong method or shape ends in the
// refusal at the bottom.
ScriptedReply CompetitionServerFake::Route(const RecordedRequest& request, int userId, Clock::time_point now) {
    const std::string route = request.Route();
    const std::string& method = request.Method;
    Opened(userId, now);
    if (route == "tournaments" && method == "GET") return List(request, userId, now);
    if (route == "tournaments/me/seasons" && method == "GET") return Seasons(userId, now);
    if (route == "tournaments/history" && method == "GET") return History(userId, now);
    if (route == "tournaments/invite" && method == "POST") return Invite(request, userId, now);
    if (route == "sit-and-go" && method == "GET") return Tiers(userId, now);
    if (route == "leaderboard/global" && method == "GET") return GlobalBoard(request);
    if (route == "sit-and-go/entries/recent" && method == "GET") return Entries(request, userId, now);
    const std::string roomsPrefix = "sit-and-go/rooms/";
    const std::string hideSuffix = "/hide";
    if (method == "POST" && route.rfind(roomsPrefix, 0) == 0 && route.size() > roomsPrefix.size() + hideSuffix.size() &&
        route.compare(route.size() - hideSuffix.size(), hideSuffix.size(), hideSuffix) == 0) {
        // The id is what lies between prefix and suffix, and the size test above makes sure that
        // it is not empty. The slash is looked for before unescaping, so an escaped slash inside
        // an id does not split the route.
        const std::string id = route.substr(roomsPrefix.size(), route.size() - roomsPrefix.size() - hideSuffix.size());
        if (id.find('/') == std::string::npos) return Hide(userId, Duvevoze::Client::Services::UnescapeDataString(id));
    }
    const std::string boardSuffix = "/leaderboard";
    if (method == "GET" && route.rfind(roomsPrefix, 0) == 0 && route.size() > roomsPrefix.size() + boardSuffix.size() &&
        route.compare(route.size() - boardSuffix.size(), boardSuffix.size(), boardSuffix) == 0) {
        const std::string id = route.substr(roomsPrefix.size(), route.size() - roomsPrefix.size() - boardSuffix.size());
        if (id.find('/') == std::string::npos)
            return RoomBoard(request, userId, Duvevoze::Client::Services::UnescapeDataString(id));
    }
    const std::string seasonsPrefix = "tournaments/seasons/";
    if (method == "GET" && route.rfind(seasonsPrefix, 0) == 0) {
        // The part after the prefix is a season key and a tail that starts with its slash. Without
        // a slash the tail is empty, neither board matches, and the route goes on to the single
        // tournament below, where the slash in the id has it refused.
        const std::string rest = route.substr(seasonsPrefix.size());
        const auto slash = rest.find('/');
        const std::string key = Duvevoze::Client::Services::UnescapeDataString(rest.substr(0, slash));
        const std::string tail = slash == std::string::npos ? std::string() : rest.substr(slash);
        if (tail == "/leaderboard") return SeasonBoard(request, key, std::nullopt);
        if (tail == "/buddies/leaderboard") return SeasonBoard(request, key, userId);
    }
    const std::string onePrefix = "tournaments/";
    if (method == "GET" && route.rfind(onePrefix, 0) == 0) {
        const std::string id = route.substr(onePrefix.size());
        if (!id.empty() && id.find('/') == std::string::npos)
            return One(userId, Duvevoze::Client::Services::UnescapeDataString(id), now);
    }
    return Refused(NoSuchThing);
}

// ---- the schedule ----

std::vector<std::string> CompetitionServerFake::RunningTournamentIds(Clock::time_point now) {
    // The schedule follows from the date alone. On Friday 4 October 2024 the ids are
    // "daily-20241004", "rolls-20240930" and "gems-20240930", the last two carrying the Monday of
    // the week. The order is also the order of the list sent to the client.
    const DateTime today = At(now).Date();
    const std::string week = Digits(CompetitionWeekStart(today), true);
    return {"daily-" + Digits(today, true), "rolls-" + week, "gems-" + week};
}

std::optional<CompetitionServerFake::Tournament> CompetitionServerFake::Find(const Account& account,
                                                                             const std::string& id) const {
    // Works out the tournament from the id, or none for an id that does not fit the schedule. A
    // day in the past or the future is accepted, since old tournaments are needed for the history,
    // so a caller that must not show or sell a future one has to compare the start with the clock.
    Tournament t;
    t.Id = id;
    if (id == EndedTournamentId) {
        // This one tournament depends on the account: it runs from two days before the first visit
        // to one day before it. A first visit on 4 October gives 2 October to 3 October, so it is
        // over from the start and the history is not empty.
        const DateTime seen = DateTime::FromUnixMilliseconds(account.FirstSeenMs).Date();
        t.Name = "Opening Cup";
        t.Description = "The tournament that opened the season.";
        t.Type = TournamentType::Daily;
        t.Start = seen.AddDays(-2);
        t.End = seen.AddDays(-1);
        t.Costs = {{"BonusRoll", 1}};
        return t;
    }
    const auto dash = id.find('-');
    if (dash == std::string::npos) return std::nullopt;
    const std::string kind = id.substr(0, dash);
    const auto day = DayOf(id.substr(dash + 1));
    if (!day) return std::nullopt;
    if (kind == "daily") {
        t.Name = "Daily Tournament";
        t.Description = "One free entry every day: beat the scores to win bonus rolls.";
        t.Type = TournamentType::Daily;
        t.Start = *day;
        t.End = day->AddDays(1);
        t.Costs = {{"BonusRoll", 1}};
        t.FreeFirst = true;
        t.Video = true;
        return t;
    }
    // A weekly id has to name a Monday at midnight: "rolls-20240930" passes, "rolls-20241004" is a
    // Friday and gives none. Without this test one week would have seven ids, each with its own
    // standing and board.
    if ((kind != "rolls" && kind != "gems") || CompetitionWeekStart(*day).Ticks() != day->Ticks()) return std::nullopt;
    t.Type = TournamentType::Premium;
    t.Start = *day;
    t.End = day->AddDays(7);
    if (kind == "rolls") {
        t.Name = "Bonus Roll Classic";
        t.Description = "A week of games for a pile of bonus rolls.";
        t.Costs = {{"BonusRoll", 2}};
        t.PrizeFactor = 2;
    } else {
        t.Name = "Diamond Cup";
        t.Description = "Enter with diamonds or bonus rolls, play for diamonds.";
        t.Costs = {{"ZizizevEdud", 10}, {"BonusRoll", 5}};
        t.PrizeKey = "ZizizevEdud";
    }
    return t;
}

// The calendar month in UTC, as in "season-202410". A new month is a new key, so the totals start
// again without anything being reset.
std::string CompetitionServerFake::SeasonKey(Clock::time_point at) const { return "season-" + Digits(At(at), false); }

// Gives the account, making and saving it on the first visit. _lock must be held, as _state may
// grow here. The reference stays good after the call, because the account sits behind a shared
// pointer that is not replaced while the fake runs.
CompetitionServerFake::Account& CompetitionServerFake::Opened(int userId, Clock::time_point now) {
    auto& slot = _state[userId];
    if (slot) return *slot;
    slot = std::make_shared<Account>();
    Account& account = *slot;
    // A first visit: the account has played the tournament that ended the day before.
    account.FirstSeenMs = Millis(now);
    // The seeded standing and the season's totals below must tell the same story: one finished
    // game of 210 points, which is above the lowest prize score of 140, so one entry, one reward
    // and a score sum of 210.
    Standing played;
    played.Entries = 1;
    played.HighScore = 210;
    played.FreeEntryUsed = true;
    account.Standings[EndedTournamentId] = played;
    const std::string season = SeasonKey(now);
    account.Seasons[season] = {1, 1, 210};
    SaveAccount(userId, account);
    SaveStanding(userId, EndedTournamentId, played);
    SaveSeason(userId, season, account);
    return account;
}

namespace {

// Builds what the client sees of one tournament: its description, its prize tiers and the player's
// own part. A null standing means that the player has never entered. The status comes from the
// caller's flag and not from the dates, because this function has no clock.
Ptr<TournamentModel> ModelOf(const CompetitionServerFake::Standing* standing, const std::string& id,
                             const std::string& name, const std::string& description, TournamentType type,
                             const DateTime& start, const DateTime& end, bool ended,
                             const std::vector<std::pair<std::string, int32_t>>& costs, bool freeFirst, bool video,
                             const std::string& prizeKey, int32_t prizeFactor) {
    auto meta = Make<TournamentMetadataModel>();
    meta->Id = id;
    meta->Name = name;
    meta->Description = description;
    meta->Start = start;
    meta->End = end;
    meta->LastEntry = end;
    meta->Type = type;
    meta->Status = ended ? TournamentStatus::Ended : TournamentStatus::Active;
    meta->IconUrl = "https://pictures.example/tournaments/" + id + ".png";
    meta->EntryCost = RecordModel::MakeList<Ptr<TournamentCommodity>>({});
    for (const auto& [key, quantity] : costs) meta->EntryCost->push_back(Commodity(key, quantity));
    auto model = Make<TournamentModel>();
    model->TournamentMetadata = meta;
    // GlobalBoard takes this name apart again by its "tournament-" prefix, so both places have to
    // change together.
    model->LeaderboardId = "tournament-" + id;
    model->BuddiesLeaderboardId = "tournament-" + id + "-buddies";
    model->Standings = RecordModel::MakeList<Ptr<TournamentRankStanding>>({});
    for (const PrizeTier& tier : PrizeTiers) {
        // Inside this loop the name standing means the prize tier's record and hides the
        // parameter; after the loop it is the player's standing again.
        auto standing = Make<TournamentRankStanding>();
        standing->Rewards = RecordModel::MakeList<Ptr<TournamentCommodity>>({Commodity(prizeKey, tier.Quantity * prizeFactor)});
        standing->RankMethod = LeaderboardRankMethod::Fixed;
        standing->RankThreshold = tier.Threshold;
        standing->RankScore = tier.Score;
        model->Standings->push_back(standing);
    }
    auto player = Make<ActiveTournamentV4PlayerModel>();
    // The free entry and the video follow each other. In the daily tournament a new player has the
    // free entry and no video; once the free entry is used, a video can pay instead. A tournament
    // without a free first entry never shows one, and after the end neither is offered.
    const bool freeUsed = standing && standing->FreeEntryUsed;
    player->NumEntries = standing ? standing->Entries : 0;
    player->HasFreeEntry = freeFirst && !freeUsed && !ended;
    player->HighScore = standing ? standing->HighScore : std::nullopt;
    player->CanUseIncentivizedVideo = video && freeUsed && !ended;
    model->PlayerData = player;
    return model;
}

}  // namespace

// ---- tournaments ----

ScriptedReply CompetitionServerFake::List(const RecordedRequest& request, int userId, Clock::time_point now) {
    Account& account = Opened(userId, now);
    std::vector<Tournament> running;
    for (const std::string& id : RunningTournamentIds(now))
        if (auto t = Find(account, id)) running.push_back(*t);
    // The filters the client sends: type, sub-type and how many of each; none sent: all.
    std::vector<Tournament> chosen;
    bool filtered = false;
    // The filters are numbered from 0 and the first missing number ends them, so a gap hides those
    // after it. Each has a type, an optional sub-type and a count that is 1 when left out; a type
    // or count that stoi cannot read refuses the whole request.
    for (int i = 0;; ++i) {
        const std::string prefix = "filters[" + std::to_string(i) + "].";
        const auto type = request.QueryValue(prefix + "type");
        if (!type) break;
        // Set before the sub-type is looked at, so a request whose filters match nothing gets an
        // empty list and not all the tournaments.
        filtered = true;
        const auto subtype = request.QueryValue(prefix + "subtype");
        const auto count = request.QueryValue(prefix + "count");
        int wanted = 0;
        int wantedType = -1;
        try {
            wantedType = std::stoi(*type);
            wanted = count ? std::stoi(*count) : 1;
        } catch (const std::exception&) {
            return Refused(Unreadable);
        }
        // Every tournament here is a standard one.
        if (subtype && *subtype != "0" && *subtype != std::to_string(static_cast<int32_t>(TournamentSubType::Standard)))
            continue;
        // The count goes down only for a tournament of the wanted type, as the type is tested
        // first. A premium filter with a count of 1 gives just "rolls", which stands before "gems"
        // in the running order.
        for (const Tournament& t : running)
            if (static_cast<int>(t.Type) == wantedType && wanted-- > 0) chosen.push_back(t);
    }
    if (!filtered) chosen = running;
    auto reply = Make<TournamentResponseModel>();
    reply->ActiveTournaments = RecordModel::MakeList<Ptr<TournamentModel>>({});
    for (const Tournament& t : chosen) {
        const auto found = account.Standings.find(t.Id);
        reply->ActiveTournaments->push_back(ModelOf(found == account.Standings.end() ? nullptr : &found->second, t.Id,
                                                    t.Name, t.Description, t.Type, t.Start, t.End, false, t.Costs,
                                                    t.FreeFirst, t.Video, t.PrizeKey, t.PrizeFactor));
    }
    return DataReply(reply);
}

// Shows a tournament by id, whether it is running or over. One that has not started is answered as
// not found, so the coming days cannot be looked up early. The end itself counts as over, as it
// does for an entry.
ScriptedReply CompetitionServerFake::One(int userId, const std::string& id, Clock::time_point now) {
    Account& account = Opened(userId, now);
    const auto t = Find(account, id);
    if (!t || t->Start > At(now)) return Refused(NotFound);
    const auto found = account.Standings.find(id);
    const bool ended = At(now) >= t->End;
    return DataReply(ModelOf(found == account.Standings.end() ? nullptr : &found->second, t->Id, t->Name,
                             t->Description, t->Type, t->Start, t->End, ended, t->Costs, t->FreeFirst, t->Video,
                             t->PrizeKey, t->PrizeFactor));
}

// Makes the reply for the current month's season. The rank and the count of games are worked out
// from all the accounts on each request, so nothing has to be kept in step when a game ends.
ScriptedReply CompetitionServerFake::Seasons(int userId, Clock::time_point now) {
    Opened(userId, now);
    const std::string key = SeasonKey(now);
    const DateTime start = DateTime(At(now).Year(), At(now).Month(), 1, 0, 0, 0, 0, DateTimeKind::Utc);
    auto info = Make<TournamentSeasons::TournamentSeasonInfoDto>();
    info->Name = std::string("Tournament Season");
    info->Subtitle = std::string("Every tournament you play counts");
    info->SeasonKey = key;
    info->StartDate = start;
    info->EndDate = start.AddMonths(1);
    info->TrackedCommodityKey = std::string("Stars");
    info->RankRewards = RecordModel::MakeList<Ptr<TournamentSeasons::RankRewardModel>>({});
    for (const auto& [threshold, rolls] : {std::pair<int32_t, int32_t>{1, 50}, {10, 20}, {100, 5}}) {
        auto tier = Make<TournamentSeasons::RankRewardModel>();
        auto reward = Make<RewardModel>();
        reward->SetCommodityKey("BonusRoll");
        reward->SetQuantity(rolls);
        tier->Rewards = RecordModel::MakeList<Ptr<RewardModel>>({reward});
        tier->RankThreshold = threshold;
        tier->RankMethod = LeaderboardRankMethod::Fixed;
        info->RankRewards->push_back(tier);
    }
    // The player's totals, and the rank among the accounts that played this season.
    const auto average = [&key](const Account& account) {
        const auto found = account.Seasons.find(key);
        return found == account.Seasons.end() || found->second.Entries == 0
                   ? -1.0
                   : static_cast<double>(found->second.ScoreSum) / found->second.Entries;
    };
    const Account& mine = *_state[userId];
    const auto held = mine.Seasons.find(key);
    // A player's first request in a new month finds no totals yet, so empty ones stand in and the
    // reply shows zeros.
    const Account::Season totals = held == mine.Seasons.end() ? Account::Season{} : held->second;
    int64_t rank = 1;
    int32_t matches = 1000;  // the house players' games
    for (const auto& [id, account] : _state) {
        const auto season = account->Seasons.find(key);
        if (season != account->Seasons.end()) matches += season->second.Entries;
        // Only a strictly higher average pushes the player down, so equal averages share a rank:
        // with 210, 210 and 180 the ranks are 1, 1 and 3.
        if (id != userId && average(*account) > average(mine)) ++rank;
    }
    auto player = Make<TournamentSeasons::TournamentSeasonPlayerDto>();
    player->TotalEntries = totals.Entries;
    player->TotalRewards = totals.Rewards;
    player->AverageScore = totals.Entries ? static_cast<double>(totals.ScoreSum) / totals.Entries : 0.0;
    player->Rank = rank;
    auto community = Make<TournamentSeasons::TournamentSeasonCommunityDto>();
    community->TotalMatchesPlayed = matches;
    auto season = Make<TournamentSeasons::TournamentSeasonDto>();
    season->Season = info;
    season->Player = player;
    season->Community = community;
    auto reply = Make<TournamentSeasons::TournamentSeasonsResponse>();
    reply->ActiveSeasons = RecordModel::MakeList<Ptr<TournamentSeasons::TournamentSeasonDto>>({season});
    return DataReply(reply);
}

// Lists the ended tournaments in which the player finished at least one game. A standing is
// already made at entry, with no finished game, so the test on Entries keeps out those whose game
// was never played to its end.
ScriptedReply CompetitionServerFake::History(int userId, Clock::time_point now) {
    Account& account = Opened(userId, now);
    std::vector<std::pair<Tournament, Standing>> ended;
    for (const auto& [id, standing] : account.Standings) {
        const auto t = Find(account, id);
        if (t && standing.Entries > 0 && At(now) >= t->End) ended.emplace_back(*t, standing);
    }
    std::stable_sort(ended.begin(), ended.end(), [](const auto& a, const auto& b) { return a.first.End > b.first.End; });
    auto reply = Make<TournamentHistoryResponse>();
    reply->TournamentHistory = RecordModel::MakeList<Ptr<TournamentHistoryModel>>({});
    for (const auto& [t, standing] : ended) {
        const auto model = ModelOf(&standing, t.Id, t.Name, t.Description, t.Type, t.Start, t.End, true, t.Costs,
                                   t.FreeFirst, t.Video, t.PrizeKey, t.PrizeFactor);
        auto result = Make<FinishedTournamentPlayerModel>();
        const int64_t score = standing.HighScore.value_or(0);
        result->Rank = RankOf(score);
        result->Score = score;
        result->PrizesWon = RecordModel::MakeList<Ptr<TournamentCommodity>>({});
        // The break gives the prize of the best tier reached and not the sum of those below it.
        // The seeded Opening Cup score of 210 gives place 2 and 5 bonus rolls.
        for (const PrizeTier& tier : PrizeTiers)
            if (score >= tier.Score) {
                result->PrizesWon->push_back(Commodity(t.PrizeKey, tier.Quantity * t.PrizeFactor));
                break;
            }
        auto entry = Make<TournamentHistoryModel>();
        entry->TournamentMetadata = model->TournamentMetadata;
        entry->TournamentPlayer = result;
        reply->TournamentHistory->push_back(entry);
    }
    return DataReply(reply);
}

// Invites others to a tournament that is not over. The sender's own id and ids without an account
// are passed over without an error, and a request without a list succeeds with nobody invited. The
// sink, when set, runs while this fake's lock is held, so it should be short.
ScriptedReply CompetitionServerFake::Invite(const RecordedRequest& request, int userId, Clock::time_point now) {
    const auto body = DecodeBody<TournamentInviteRequest>(request);
    if (!body || !body->TournamentId) return Refused(Unreadable);
    const auto t = Find(Opened(userId, now), *body->TournamentId);
    if (!t || At(now) >= t->End) return Refused(NotFound);
    if (body->UserIds)
        for (const int32_t invited : *body->UserIds) {
            if (invited == userId || !_accounts.Find(invited)) continue;
            ++_invitations;
            if (_inviteSink) _inviteSink(invited, t->Id);
        }
    return ScriptedReply::Envelope(SuccessEnvelope());
}

// Works in three steps: check the price under the lock, then debit and open the game without it,
// then record the entry under the lock again. The money comes before the game, so a player who
// cannot pay gets no game, and a refusal in the checks has cost nothing.
ScriptedReply CompetitionServerFake::EnterTournament(const RecordedRequest& request, int userId, Clock::time_point now) {
    const auto body = DecodeBody<Duvevoze::Zidavo::Common::DiceCreateTournamentGameRequest>(request);
    if (!body || !body->TournamentId) return Refused(Unreadable);
    const std::string id = *body->TournamentId;
    const int32_t expected = body->ExpectedEntryCost.value_or(0);
    const std::string expectedKey = body->ExpectedEntryCommodityKey.value_or("");
    std::optional<Tournament> t;
    std::optional<std::pair<std::string, int32_t>> charge;
    {
        std::lock_guard<std::recursive_mutex> guard(_lock);
        Account& account = Opened(userId, now);
        t = Find(account, id);
        if (!t || t->Start > At(now)) return Refused(NotFound);
        if (At(now) >= t->End) return Refused(PastCutoff);
        const auto held = account.Standings.find(id);
        // Having no standing counts as having the free entry. The client must then expect a price
        // of 0; any other figure is refused, so that it does not believe it paid.
        const bool freeEntry = t->FreeFirst && (held == account.Standings.end() || !held->second.FreeEntryUsed);
        if (freeEntry) {
            if (expected != 0) return Refused(PriceMismatch);
        } else {
            // Commodity and amount must match one listed cost together. For the "gems" tournament,
            // 10 of ZizizevEdud or 5 of BonusRoll is accepted, but 10 of BonusRoll is not.
            const bool listed = std::any_of(t->Costs.begin(), t->Costs.end(), [&](const auto& cost) {
                return cost.first == expectedKey && cost.second == expected;
            });
            if (!listed) return Refused(PriceMismatch);
            // A video replaces the payment, not the price check above: the client still names a
            // listed cost, and leaving charge empty is what makes the entry free. Tournaments
            // without the video option refuse it.
            if (body->IncentivizedVideoOverrideCost) {
                if (!t->Video) return Refused(DidNotPayAnte);
            } else {
                charge.emplace(expectedKey, expected);
            }
        }
    }
    if (charge)
        if (const auto refused = _economy.Debit(userId, charge->first, charge->second)) return Refused(*refused);
    const TournamentType type = t->Type;
    auto opened = _games.OpenSoloGame(userId, body->StartContext.value_or(0), [&](GameDto& game) {
        game.GameMode = GameMode::Tournament;
        game.TournamentId = id;
        game.TournamentType = type;
        // The game counts down to its tournament's close, as the lobby's cell shows it.
        game.Expiration = t->End;
        if (charge) {
            game.TournamentEntryCommodityKey = charge->first;
            game.TournamentPricePaid = Decimal(charge->second);
        }
    });
    std::lock_guard<std::recursive_mutex> guard(_lock);
    // Entering creates the standing but does not count a game: Entries and HighScore wait for
    // GameEnded. The free entry is marked as used at once, so a second entry has to be paid for
    // even while the first game is still open.
    Standing& standing = Opened(userId, now).Standings[id];
    standing.FreeEntryUsed = true;
    SaveStanding(userId, id, standing);
    // The link from the game to its tournament. GameEnded ignores a game without it, and it is
    // saved so that a game can end after a restart.
    _gamesOf[opened.GameId] = {userId, KindTournament, id};
    SaveGame(opened.GameId, userId, KindTournament, id);
    return opened.Reply;
}

// ---- fast play ----

ScriptedReply CompetitionServerFake::Tiers(int userId, Clock::time_point now) {
    const Account& account = Opened(userId, now);
    const int64_t dayStart = At(now).Date().ToUnixMilliseconds();
    auto reply = Make<SitAndGoListModel>();
    reply->ActiveTiers = RecordModel::MakeList<Ptr<SitAndGoTierModel>>({});
    for (const TierSpec& spec : TierSpecs) {
        int32_t today = 0;
        // Counts the rooms entered since midnight UTC, hidden ones included, so hiding a room does
        // not bring back the free entry. EnterRoom works out the price in the same way; the two
        // must agree, or the price shown here would be refused there.
        for (const RoomEntry& room : account.Rooms)
            if (room.TierId == spec.Id && room.EnteredMs >= dayStart) ++today;
        auto tier = Make<SitAndGoTierModel>();
        tier->TierMetadata = TierMetadata(spec);
        tier->AverageScore = spec.AverageScore;
        tier->NumUserEntriesToday = today;
        tier->NextEntryCommodityKey = std::string(spec.Key);
        tier->NextEntryCommodityQuantity = today < spec.FreeEntries ? 0 : spec.Quantity;
        reply->ActiveTiers->push_back(tier);
    }
    return DataReply(reply);
}

// Completes the rooms that have waited long enough since the player's game ended. It runs when the
// entries are read, so a room is ranked on the first look after the wait and not at the moment the
// wait is over. Once completed, a room no longer passes the status test, which is what keeps its
// prize from being added twice.
void CompetitionServerFake::RankRooms(int userId, Clock::time_point now) {
    Account& account = Opened(userId, now);
    const int64_t nowMs = Millis(now);
    const int64_t wait = std::chrono::duration_cast<std::chrono::milliseconds>(RoomRankedAfter).count();
    bool changed = false;
    for (RoomEntry& room : account.Rooms) {
        if (room.Status != static_cast<int>(SitAndGoStatus::WaitingForPlayers) || !room.EndedMs ||
            *room.EndedMs + wait > nowMs)
            continue;
        // One place down for each house player with a strictly higher score, so a tie goes to the
        // player, as on the room's board. In the Diamond Room, 180 points against 200 and 150 make
        // place 2 and a prize of 3.
        int rank = 1;
        for (const int64_t house : room.HouseScores)
            if (house > room.Score) ++rank;
        room.Rank = rank;
        room.Status = static_cast<int>(SitAndGoStatus::Completed);
        const TierSpec* tier = TierOf(room.TierId);
        const int32_t prize = !tier ? 0 : rank == 1 ? tier->FirstPrize : rank == 2 ? tier->SecondPrize : 0;
        if (prize > 0 && _events) {
            // The prize goes into the reward inbox and not straight to the economy. The entry's id
            // is kept with the room so that Entries can tell the client which inbox item belongs
            // to it.
            EventsServerFake::Entry entry;
            entry.ItemType = static_cast<int32_t>(RewardInboxItemType::SitAndGo);
            entry.Title = "Fast play prize";
            entry.Metadata = nlohmann::json{{"roomId", room.RoomId}}.dump();
            entry.Rewards = {{tier->Key, prize}};
            room.InboxId = _events->AddEntry(userId, std::move(entry));
        }
        SaveRoom(userId, room);
        changed = true;
    }
    if (changed) {
        // Raised once for the whole pass, however many rooms were ranked: the client only needs to
        // see that the version is different.
        ++account.EntriesVersion;
        SaveAccount(userId, account);
    }
}

// Ranks the due rooms before reading the version, since ranking may raise it; the other way round
// the client could be told that its old list is current. A matching version is answered without a
// list, and an absent one matches nothing, so the full list is sent.
ScriptedReply CompetitionServerFake::Entries(const RecordedRequest& request, int userId, Clock::time_point now) {
    RankRooms(userId, now);
    const Account& account = *_state[userId];
    auto reply = Make<SitAndGoPlayerEntriesModel>();
    reply->Version = "dev-sng-" + std::to_string(userId) + "-" + std::to_string(account.EntriesVersion);
    // The client holds this version: the version alone.
    if (request.QueryValue("version") == reply->Version) return DataReply(reply);
    std::vector<const RoomEntry*> shown;
    for (const RoomEntry& room : account.Rooms)
        if (room.Status != static_cast<int>(SitAndGoStatus::Hidden)) shown.push_back(&room);
    // The list runs from the oldest to the newest, so the surplus is cut from the front. Hidden
    // rooms were left out before this, so they do not use up any of the 20 places.
    if (shown.size() > RecentEntries) shown.erase(shown.begin(), shown.end() - RecentEntries);
    reply->Entries = RecordModel::MakeList<Ptr<SitAndGoPlayerModel>>({});
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {  // the newest first
        const RoomEntry& room = **it;
        const TierSpec* tier = TierOf(room.TierId);
        auto entry = Make<SitAndGoPlayerModel>();
        entry->UserId = userId;
        entry->RoomId = room.RoomId;
        entry->EntryDate = DateTime::FromUnixMilliseconds(room.EnteredMs);
        entry->Status = static_cast<SitAndGoStatus>(room.Status);
        // The players whose games are over: one house player's when the room
        // opens, the player's own next, the last one's when the room is ranked.
        entry->NumEntries = room.Status == static_cast<int>(SitAndGoStatus::Playing)             ? 1
                            : room.Status == static_cast<int>(SitAndGoStatus::WaitingForPlayers) ? RoomSize - 1
                                                                                                   : RoomSize;
        entry->Score = room.Score;
        if (tier) entry->SitAndGoTier = TierMetadata(*tier);
        // Place and prize appear once RankRooms has set the rank. The prize is worked out again
        // from the tier by the same rule, so the two must stay alike; the inbox id is left out
        // when no inbox entry was made.
        if (room.Rank) {
            entry->Rank = *room.Rank;
            entry->RewardsWon = RecordModel::MakeList<Ptr<SitAndGoReward>>({});
            const int32_t prize = !tier ? 0 : *room.Rank == 1 ? tier->FirstPrize : *room.Rank == 2 ? tier->SecondPrize : 0;
            if (prize > 0) entry->RewardsWon->push_back(RoomReward(*tier, prize));
            if (!room.InboxId.empty()) entry->RewardsWonRewardInboxId = room.InboxId;
        }
        reply->Entries->push_back(entry);
    }
    return DataReply(reply);
}


namespace {

// Reads a query value as a whole number, or none when it is missing, empty, out of range or
// followed by other text: "12x" uses two of its three characters and is dropped. Negative numbers
// do pass, so the boards clamp the page size and test the start themselves.
std::optional<int64_t> QueryNumber(const RecordedRequest& request, const std::string& key) {
    const auto text = request.QueryValue(key);
    if (!text || text->empty()) return std::nullopt;
    try {
        std::size_t used = 0;
        const int64_t value = std::stoll(*text, &used);
        if (used != text->size()) return std::nullopt;
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

// Every account's high score in the tournament and the house bots', the best first.
std::vector<CompetitionServerFake::BoardRow> CompetitionServerFake::BoardOf(const std::string& tournamentId) const {
    // The lock is recursive, so it can be taken again here under a caller that already holds it.
    // Accounts that entered but have not finished a game have no high score and are left out. An
    // id that nobody has played gives a board of bots alone.
    std::lock_guard<std::recursive_mutex> guard(_lock);
    std::vector<BoardRow> rows;
    for (const auto& [id, account] : _state) {
        const auto standing = account->Standings.find(tournamentId);
        if (standing == account->Standings.end() || !standing->second.HighScore) continue;
        const auto user = _accounts.Find(id);
        rows.push_back({id, user ? user->Name : "Player" + std::to_string(id), *standing->second.HighScore});
    }
    for (int i = 1; i <= HouseBots; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "House Bot %03d", i);
        // The bots score 298, 296 and so on, with ids from -1001 downward to keep them apart from
        // the accounts. They are added after the accounts and the sort is stable, so an account
        // with 210 points stands before House Bot 045, who has 300 - 2 * 45 = 210.
        rows.push_back({-1000 - i, name, 300 - 2 * i});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const BoardRow& a, const BoardRow& b) { return a.Score > b.Score; });
    return rows;
}

namespace {

Ptr<LeaderboardUserInfoEntry> BoardEntry(const CompetitionServerFake::BoardRow& row, int64_t rank) {
    auto entry = Make<LeaderboardUserInfoEntry>();
    entry->UserId = row.Id;
    entry->Rank = rank;
    entry->Score = row.Score;
    entry->Player = Make<UserInfo>();
    entry->Player->UserId = row.Id;
    entry->Player->Name = row.Name;
    entry->Player->StarLevel = 1;
    return entry;
}

}  // namespace

// "leaderboardId" is "tournament-" and the tournament's id: a page from
// "start", or the page around "aroundUser".
ScriptedReply CompetitionServerFake::GlobalBoard(const RecordedRequest& request) {
    const std::string board = request.QueryValue("leaderboardId").value_or("");
    const std::string prefix = "tournament-";
    if (board.rfind(prefix, 0) != 0) return Refused(NotFound);
    const std::vector<BoardRow> rows = BoardOf(board.substr(prefix.size()));
    const int64_t pageSize = std::clamp<int64_t>(QueryNumber(request, "pageSize").value_or(10), 1, 100);
    int64_t start = QueryNumber(request, "start").value_or(1);
    // A user to centre on overrides "start". With a page of 10 and the user at rank 45 the page
    // starts at 45 - 5 = 40 and ends at 49. The 0 marks a user who was not found, which gets an
    // empty page with the full count and not the error for a bad start.
    if (const auto around = QueryNumber(request, "aroundUser")) {
        start = 0;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].Id == *around) start = std::max<int64_t>(1, static_cast<int64_t>(i) + 1 - pageSize / 2);
        if (start == 0) {  // not on the board: no rows
            auto empty = Make<LeaderboardUserInfoResponse>();
            empty->Leaderboard = RecordModel::MakeList<Ptr<LeaderboardUserInfoEntry>>({});
            empty->TotalEntries = static_cast<int64_t>(rows.size());
            return DataReply(empty);
        }
    }
    if (start < 1) return Refused(-2);
    auto data = Make<LeaderboardUserInfoResponse>();
    data->TotalEntries = static_cast<int64_t>(rows.size());
    data->Leaderboard = RecordModel::MakeList<Ptr<LeaderboardUserInfoEntry>>({});
    for (int64_t rank = start; rank < start + pageSize && rank <= static_cast<int64_t>(rows.size()); ++rank)
        data->Leaderboard->push_back(BoardEntry(rows[static_cast<std::size_t>(rank - 1)], rank));
    return DataReply(data);
}

// The player and the players the account has played, ranked among
// themselves; those without a score in the tournament on the invite list.
ScriptedReply CompetitionServerFake::BuddiesBoard(const RecordedRequest& request, int userId, const std::vector<int>& buddies) {
    const std::string tournamentId = request.QueryValue("leaderboardId").value_or("");
    // The player comes first, and each buddy is added once. Ids of zero or less are left out, so
    // the bots, whose ids are negative, drop out when the board's rows are filtered by this list.
    std::vector<int> ids{userId};
    for (const int buddy : buddies)
        if (buddy > 0 && std::find(ids.begin(), ids.end(), buddy) == ids.end()) ids.push_back(buddy);
    auto data = Make<BuddiesLeaderboardUserInfoResponse>();
    data->Leaderboard = RecordModel::MakeList<Ptr<LeaderboardUserInfoEntry>>({});
    data->InviteList = RecordModel::MakeList<Ptr<PlayerEntry>>({});
    std::vector<BoardRow> ranked;
    for (const BoardRow& row : BoardOf(tournamentId))
        if (std::find(ids.begin(), ids.end(), row.Id) != ids.end()) ranked.push_back(row);
    // The rows keep the order of the full board, but the ranks are counted anew from 1 among the
    // player and the buddies.
    for (std::size_t i = 0; i < ranked.size(); ++i) data->Leaderboard->push_back(BoardEntry(ranked[i], static_cast<int64_t>(i) + 1));
    for (const int id : ids) {
        if (id == userId) continue;
        const bool onBoard = std::any_of(ranked.begin(), ranked.end(), [id](const BoardRow& row) { return row.Id == id; });
        const auto user = _accounts.Find(id);
        if (onBoard || !user) continue;
        auto invite = Make<PlayerEntry>();
        invite->UserId = id;
        invite->Player = Make<UserInfo>();
        invite->Player->UserId = id;
        invite->Player->Name = user->Name;
        data->InviteList->push_back(invite);
    }
    return DataReply(data);
}

// A season's trophies: every account's and the house bots' (129 down to 10);
// the buddies' board is the account and the players it has played. A page
// from "start", or the page around "aroundUser".
ScriptedReply CompetitionServerFake::SeasonBoard(const RecordedRequest& request, const std::string& key,
                                                 std::optional<int> buddiesOf) {
    std::vector<BoardRow> rows;
    // The score here is the number of games that reached a prize tier in the season, not points.
    // Accounts with no record for the season are left out.
    for (const auto& [id, account] : _state) {
        const auto season = account->Seasons.find(key);
        if (season == account->Seasons.end()) continue;
        const auto user = _accounts.Find(id);
        rows.push_back({id, user ? user->Name : "Player" + std::to_string(id), season->second.Rewards});
    }
    if (!buddiesOf)
        for (int i = 1; i <= HouseBots; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "House Bot %03d", i);
            rows.push_back({-1000 - i, name, 130 - i});
        }
    else
        std::erase_if(rows, [&](const BoardRow& row) {
            // Reads the list that Handle stored under the same hold of the lock, so this board is
            // right only when reached through Handle's branch for it.
            return row.Id != *buddiesOf && std::find(_seasonBuddies.begin(), _seasonBuddies.end(), row.Id) == _seasonBuddies.end();
        });
    std::stable_sort(rows.begin(), rows.end(), [](const BoardRow& a, const BoardRow& b) { return a.Score > b.Score; });
    const int64_t pageSize = std::clamp<int64_t>(QueryNumber(request, "pageSize").value_or(buddiesOf ? 100 : 20), 1, 100);
    int64_t start = QueryNumber(request, "start").value_or(1);
    // When the user is not on this board the start stays as the query gave it, or 1, so the
    // ordinary page is sent.
    if (const auto around = QueryNumber(request, "aroundUser"))
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].Id == *around) start = std::max<int64_t>(1, static_cast<int64_t>(i) + 1 - pageSize / 2);
    if (start < 1) return Refused(-2);
    auto data = Make<LeaderboardResponse<Duvevoze::Zidavo::Common::DiceUserInfo>>();
    data->TotalEntries = static_cast<int64_t>(rows.size());
    data->Leaderboard = RecordModel::MakeList<Ptr<LeaderboardEntry<Duvevoze::Zidavo::Common::DiceUserInfo>>>({});
    for (int64_t rank = start; rank < start + pageSize && rank <= static_cast<int64_t>(rows.size()); ++rank) {
        const BoardRow& row = rows[static_cast<std::size_t>(rank - 1)];
        auto entry = Make<LeaderboardEntry<Duvevoze::Zidavo::Common::DiceUserInfo>>();
        entry->UserId = row.Id;
        entry->Rank = rank;
        entry->Score = row.Score;
        entry->Player = Make<Duvevoze::Zidavo::Common::DiceUserInfo>();
        entry->Player->UserId = row.Id;
        entry->Player->Name = row.Name;
        entry->Player->StarLevel = 1;
        data->Leaderboard->push_back(entry);
    }
    return DataReply(data);
}

namespace {

// The house's players never leave: online.
Ptr<Duvevoze::Common::Presence::PresenceDto> RoomHousePresence() {
    auto presence = Make<Duvevoze::Common::Presence::PresenceDto>();
    presence->Status = Duvevoze::Common::Presence::PresenceStatus::Green;
    return presence;
}

}  // namespace

// The room's three players by score, the player before a house player of the
// same score (the house's online): a page from "start", or the page around "aroundUser".
ScriptedReply CompetitionServerFake::RoomBoard(const RecordedRequest& request, int userId, const std::string& roomId) {
    // Searches the asking player's own rooms, so another player's room id is refused as unknown.
    // The pointer into the vector is good because nothing adds a room while the lock is held.
    const Account& account = *_state[userId];
    const RoomEntry* room = nullptr;
    for (const RoomEntry& held : account.Rooms)
        if (held.RoomId == roomId) room = &held;
    if (!room) return Refused(NoSuchThing);
    struct Row {
        int Id;
        std::string Name;
        int64_t Score;
    };
    const auto self = _accounts.Find(userId);
    std::vector<Row> rows{{userId, self ? self->Name : std::string("Player"), room->Score}};
    // The house players get the ids -100 and -101, which only have meaning within this board. The
    // player's row was put in first, so the stable sort leaves it ahead on a tie, in line with the
    // rank from RankRooms.
    for (std::size_t i = 0; i < room->HouseScores.size(); ++i)
        rows.push_back({-100 - static_cast<int>(i), "House Player " + std::to_string(i + 1), room->HouseScores[i]});
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.Score > b.Score; });
    const int64_t pageSize = std::clamp<int64_t>(QueryNumber(request, "pageSize").value_or(10), 1, 100);
    int64_t start = QueryNumber(request, "start").value_or(1);
    if (const auto around = QueryNumber(request, "aroundUser"))
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].Id == *around) start = std::max<int64_t>(1, static_cast<int64_t>(i) + 1 - pageSize / 2);
    if (start < 1) return Refused(-2);
    auto data = Make<Duvevoze::Zidavo::Common::SimpleDiceUserInfoLeaderboardResponse>();
    data->Leaderboard = RecordModel::MakeList<Ptr<Duvevoze::Zidavo::Common::LeaderboardDiceUserInfoEntry>>({});
    for (int64_t rank = start; rank < start + pageSize && rank <= static_cast<int64_t>(rows.size()); ++rank) {
        const Row& row = rows[static_cast<std::size_t>(rank - 1)];
        auto entry = Make<Duvevoze::Zidavo::Common::LeaderboardDiceUserInfoEntry>();
        entry->UserId = row.Id;
        entry->Rank = rank;
        entry->Score = row.Score;
        entry->Player = Make<Duvevoze::Zidavo::Common::DiceUserInfo>();
        entry->Player->UserId = row.Id;
        entry->Player->Name = row.Name;
        entry->Player->StarLevel = 1;
        if (row.Id != userId) entry->Player->Presence = RoomHousePresence();
        data->Leaderboard->push_back(entry);
    }
    return DataReply(data);
}

// Only a completed room can be hidden. A room still being played or waiting needs its status for
// GameEnded and RankRooms to find it; hidden too early, it would never be scored or paid. Hiding a
// second time is refused, since the status is no longer completed.
ScriptedReply CompetitionServerFake::Hide(int userId, const std::string& roomId) {
    Account& account = *_state[userId];
    for (RoomEntry& room : account.Rooms) {
        if (room.RoomId != roomId) continue;
        if (room.Status != static_cast<int>(SitAndGoStatus::Completed)) return Refused(NoSuchThing);
        room.Status = static_cast<int>(SitAndGoStatus::Hidden);
        ++account.EntriesVersion;
        SaveRoom(userId, room);
        SaveAccount(userId, account);
        return ScriptedReply::Envelope(SuccessEnvelope());
    }
    return Refused(NoSuchThing);
}

// Follows the same three steps as a tournament entry: check under the lock, pay and open the game
// without it, record under it again. A tier id that is not in the table is refused before anything
// else is looked at.
ScriptedReply CompetitionServerFake::EnterRoom(const RecordedRequest& request, int userId, Clock::time_point now) {
    const auto body = DecodeBody<Duvevoze::Zidavo::Common::DiceCreateSitAndGoGameRequest>(request);
    if (!body) return Refused(Unreadable);
    const TierSpec* tier = TierOf(body->SitAndGoTierId);
    if (!tier) return Refused(NoSuchThing);
    const int32_t expected = body->ExpectedEntryCost.value_or(0);
    int32_t price = 0;
    std::string roomId;
    {
        std::lock_guard<std::recursive_mutex> guard(_lock);
        Account& account = Opened(userId, now);
        const int64_t dayStart = At(now).Date().ToUnixMilliseconds();
        int32_t today = 0;
        for (const RoomEntry& room : account.Rooms)
            if (room.TierId == tier->Id && room.EnteredMs >= dayStart) ++today;
        price = today < tier->FreeEntries ? 0 : tier->Quantity;
        // A free entry needs an expected cost of 0 and the commodity is not looked at; a paid one
        // has to match in both. The second Quick Roll entry of a day must therefore name 1 of
        // BonusRoll.
        if (expected != price || (price > 0 && body->ExpectedEntryCommodityKey.value_or("") != tier->Key))
            return Refused(PriceMismatch);
        // The number is only read here and moves on after the game is open, so a refused payment
        // uses none up. User 7 gets "room-7-1", then "room-7-2"; the counter is saved, so ids do
        // not repeat after a restart.
        roomId = "room-" + std::to_string(userId) + "-" + std::to_string(account.NextRoom);
    }
    if (price > 0)
        if (const auto refused = _economy.Debit(userId, tier->Key, price)) return Refused(*refused);
    const int32_t tierId = tier->Id;
    auto opened = _games.OpenSoloGame(userId, body->StartContext.value_or(0), [&](GameDto& game) {
        game.GameMode = GameMode::SitAndGo;
        game.SitAndGoTierId = tierId;
        game.SitAndGoRoomId = roomId;
    });
    std::lock_guard<std::recursive_mutex> guard(_lock);
    Account& account = Opened(userId, now);
    ++account.NextRoom;
    RoomEntry room;
    room.RoomId = roomId;
    room.TierId = tierId;
    room.GameId = opened.GameId;
    room.Status = static_cast<int>(SitAndGoStatus::Playing);
    room.EnteredMs = Millis(now);
    // The house players' scores are fixed when the room opens.
    for (uint32_t salt : {1u, 2u}) room.HouseScores.push_back(100 + static_cast<int64_t>(Spread(roomId, salt) % 160));
    account.Rooms.push_back(room);
    ++account.EntriesVersion;
    SaveRoom(userId, room);
    SaveAccount(userId, account);
    _gamesOf[opened.GameId] = {userId, KindRoom, roomId};
    SaveGame(opened.GameId, userId, KindRoom, roomId);
    return opened.Reply;
}

// ---- a game's end ----

void CompetitionServerFake::GameEnded(const std::string& gameId, int userId, int64_t score, Clock::time_point at) {
    // Called from the turn hook without the lock. A game that was not opened here, or whose mover
    // is not the one who entered, changes nothing.
    std::lock_guard<std::recursive_mutex> guard(_lock);
    const auto found = _gamesOf.find(gameId);
    if (found == _gamesOf.end() || found->second.UserId != userId) return;
    const GameOf game = found->second;
    Account& account = Opened(userId, at);
    if (game.Kind == KindTournament) {
        // Each finished game counts as an entry, but the standing keeps the best score alone,
        // while the season below adds up all of them. After games of 150 and 120 the standing
        // holds 150, and the season has gained 2 entries, 270 points and 1 reward, since only 150
        // reaches 140.
        Standing& standing = account.Standings[game.Target];
        ++standing.Entries;
        if (!standing.HighScore || score > *standing.HighScore) standing.HighScore = score;
        SaveStanding(userId, game.Target, standing);
        // The season is the one in which the game ends: a game entered on the last day of a month
        // and finished the next day counts for the new month.
        const std::string key = SeasonKey(at);
        Account::Season& season = account.Seasons[key];
        ++season.Entries;
        season.ScoreSum += score;
        if (score >= PrizeTiers[std::size(PrizeTiers) - 1].Score) ++season.Rewards;
        SaveSeason(userId, key, account);
        return;
    }
    for (RoomEntry& room : account.Rooms) {
        // Only a room still being played takes a score, so a repeated report cannot change it or
        // start its wait again. The end time set here is what RankRooms measures the wait from.
        if (room.RoomId != game.Target || room.Status != static_cast<int>(SitAndGoStatus::Playing)) continue;
        room.Score = score;
        room.Status = static_cast<int>(SitAndGoStatus::WaitingForPlayers);
        room.EndedMs = Millis(at);
        ++account.EntriesVersion;
        SaveRoom(userId, room);
        SaveAccount(userId, account);
    }
}

// ---- what tests look at ----

std::optional<CompetitionServerFake::Standing> CompetitionServerFake::StandingIn(int userId,
                                                                                 const std::string& tournamentId) const {
    // Gives a copy, or none for an unknown account or a tournament never entered. Unlike Opened it
    // creates nothing, so looking does not seed a first visit.
    std::lock_guard<std::recursive_mutex> guard(_lock);
    const auto account = _state.find(userId);
    if (account == _state.end()) return std::nullopt;
    const auto found = account->second->Standings.find(tournamentId);
    if (found == account->second->Standings.end()) return std::nullopt;
    return found->second;
}

// Copies of the rooms as they stand. It does not rank them: a room whose wait is over still shows
// as waiting until its entries have been requested.
std::vector<CompetitionServerFake::RoomEntry> CompetitionServerFake::Rooms(int userId) const {
    std::lock_guard<std::recursive_mutex> guard(_lock);
    const auto account = _state.find(userId);
    return account == _state.end() ? std::vector<RoomEntry>{} : account->second->Rooms;
}

// Counts the invitations since this object was made; the number is not saved in the database.
int CompetitionServerFake::Invitations() const {
    std::lock_guard<std::recursive_mutex> guard(_lock);
    return _invitations;
}

// ---- the database side ----

void CompetitionServerFake::Load() {
    // The fake's own tables, made at its first start on a database.
    _database->Run(
        "CREATE TABLE IF NOT EXISTS competition_accounts (user_id INTEGER PRIMARY KEY, first_seen INTEGER NOT NULL, "
        "next_room INTEGER NOT NULL, entries_version INTEGER NOT NULL)");
    // high_score may be null, for a tournament that was entered but has no finished game yet,
    // which is not the same as a score of 0.
    _database->Run(
        "CREATE TABLE IF NOT EXISTS competition_standings (user_id INTEGER NOT NULL, tournament_id TEXT NOT NULL, "
        "entries INTEGER NOT NULL, high_score INTEGER, free_used INTEGER NOT NULL, PRIMARY KEY (user_id, tournament_id))");
    _database->Run(
        "CREATE TABLE IF NOT EXISTS competition_seasons (user_id INTEGER NOT NULL, season_key TEXT NOT NULL, entries "
        "INTEGER NOT NULL, rewards INTEGER NOT NULL, score_sum INTEGER NOT NULL, PRIMARY KEY (user_id, season_key))");
    _database->Run(
        "CREATE TABLE IF NOT EXISTS competition_games (game_id TEXT PRIMARY KEY, user_id INTEGER NOT NULL, kind INTEGER "
        "NOT NULL, target TEXT NOT NULL)");
    // A room has two columns for its house players' scores, so a larger room would need a change
    // here as well as in SaveRoom and the query below. rank and ended are null until the room is
    // ranked and the game is over.
    _database->Run(
        "CREATE TABLE IF NOT EXISTS competition_rooms (room_id TEXT PRIMARY KEY, user_id INTEGER NOT NULL, tier_id "
        "INTEGER NOT NULL, game_id TEXT NOT NULL, status INTEGER NOT NULL, score INTEGER NOT NULL, house_1 INTEGER NOT "
        "NULL, house_2 INTEGER NOT NULL, rank INTEGER, inbox_id TEXT NOT NULL, entered INTEGER NOT NULL, ended INTEGER)");
    std::lock_guard<std::recursive_mutex> guard(_lock);
    _state.clear();
    _gamesOf.clear();
    // Finds or makes a bare account without the first visit's seeding, which would add a game that
    // was never saved. Each query can use it, so the order in which the tables are read does not
    // matter.
    const auto slot = [this](int64_t userId) -> Account& {
        auto& account = _state[static_cast<int>(userId)];
        if (!account) account = std::make_shared<Account>();
        return *account;
    };
    _database->Each("SELECT user_id, first_seen, next_room, entries_version FROM competition_accounts", {},
                    [&](const DevServerDatabase::Row& row) {
                        Account& account = slot(row.Int(0));
                        account.FirstSeenMs = row.Int(1);
                        account.NextRoom = static_cast<int>(row.Int(2));
                        account.EntriesVersion = static_cast<int>(row.Int(3));
                    });
    // The extra IS NULL column tells a missing high score from a real 0; rooms use the same means
    // for rank and ended.
    _database->Each("SELECT user_id, tournament_id, entries, high_score, free_used, high_score IS NULL FROM "
                    "competition_standings",
                    {}, [&](const DevServerDatabase::Row& row) {
                        Standing standing;
                        standing.Entries = static_cast<int>(row.Int(2));
                        if (row.Int(5) == 0) standing.HighScore = row.Int(3);
                        standing.FreeEntryUsed = row.Int(4) != 0;
                        slot(row.Int(0)).Standings[row.Text(1)] = standing;
                    });
    _database->Each("SELECT user_id, season_key, entries, rewards, score_sum FROM competition_seasons", {},
                    [&](const DevServerDatabase::Row& row) {
                        slot(row.Int(0)).Seasons[row.Text(1)] = {static_cast<int>(row.Int(2)),
                                                                 static_cast<int>(row.Int(3)), row.Int(4)};
                    });
    _database->Each("SELECT game_id, user_id, kind, target FROM competition_games", {},
                    [&](const DevServerDatabase::Row& row) {
                        _gamesOf[row.Text(0)] = {static_cast<int>(row.Int(1)), static_cast<int>(row.Int(2)), row.Text(3)};
                    });
    // Sorted by entry time, since the rooms must stand from the oldest to the newest in the
    // vector; the room id settles entries made in the same millisecond.
    _database->Each(
        "SELECT room_id, user_id, tier_id, game_id, status, score, house_1, house_2, rank, rank IS NULL, inbox_id, "
        "entered, ended, ended IS NULL FROM competition_rooms ORDER BY entered, room_id",
        {}, [&](const DevServerDatabase::Row& row) {
            RoomEntry room;
            room.RoomId = row.Text(0);
            room.TierId = static_cast<int>(row.Int(2));
            room.GameId = row.Text(3);
            room.Status = static_cast<int>(row.Int(4));
            room.Score = row.Int(5);
            room.HouseScores = {row.Int(6), row.Int(7)};
            if (row.Int(9) == 0) room.Rank = static_cast<int>(row.Int(8));
            room.InboxId = row.Text(10);
            room.EnteredMs = row.Int(11);
            if (row.Int(13) == 0) room.EndedMs = row.Int(12);
            slot(row.Int(1)).Rooms.push_back(std::move(room));
        });
}

// Does nothing without a database, like the other Save methods, so callers need no test of their
// own. It has to follow each change to NextRoom or EntriesVersion.
void CompetitionServerFake::SaveAccount(int userId, const Account& account) {
    if (!_database) return;
    _database->Run(
        "INSERT OR REPLACE INTO competition_accounts (user_id, first_seen, next_room, entries_version) VALUES (?, ?, ?, ?)",
        {std::int64_t{userId}, account.FirstSeenMs, std::int64_t{account.NextRoom}, std::int64_t{account.EntriesVersion}});
}

// Writes the whole row, replacing the one with the same user and tournament. The value starts as
// null and is filled only when there is a high score, which is what Load's null test reads back.
void CompetitionServerFake::SaveStanding(int userId, const std::string& id, const Standing& standing) {
    if (!_database) return;
    DevServerDatabase::Value high = nullptr;
    if (standing.HighScore) high = *standing.HighScore;
    _database->Run(
        "INSERT OR REPLACE INTO competition_standings (user_id, tournament_id, entries, high_score, free_used) VALUES "
        "(?, ?, ?, ?, ?)",
        {std::int64_t{userId}, id, std::int64_t{standing.Entries}, high, std::int64_t{standing.FreeEntryUsed ? 1 : 0}});
}

// Looks the season up in the account itself, so the totals must be put there before the call; a
// key that the account does not hold writes nothing.
void CompetitionServerFake::SaveSeason(int userId, const std::string& key, const Account& account) {
    if (!_database) return;
    const auto found = account.Seasons.find(key);
    if (found == account.Seasons.end()) return;
    _database->Run(
        "INSERT OR REPLACE INTO competition_seasons (user_id, season_key, entries, rewards, score_sum) VALUES (?, ?, ?, "
        "?, ?)",
        {std::int64_t{userId}, key, std::int64_t{found->second.Entries}, std::int64_t{found->second.Rewards},
         found->second.ScoreSum});
}

// The target is a tournament id or a room id, depending on the kind. Load reads both back into
// _gamesOf, so a game that is still open keeps its purpose.
void CompetitionServerFake::SaveGame(const std::string& gameId, int userId, int kind, const std::string& target) {
    if (!_database) return;
    _database->Run("INSERT OR REPLACE INTO competition_games (game_id, user_id, kind, target) VALUES (?, ?, ?, ?)",
                   {gameId, std::int64_t{userId}, std::int64_t{kind}, target});
}

// Writes all of a room's columns at each step of its life, from entry to hiding, keyed by the room
// id alone; that works because the id contains the user's. A missing house score is written as 0
// so that the row stays complete.
void CompetitionServerFake::SaveRoom(int userId, const RoomEntry& room) {
    if (!_database) return;
    DevServerDatabase::Value rank = nullptr;
    if (room.Rank) rank = std::int64_t{*room.Rank};
    DevServerDatabase::Value ended = nullptr;
    if (room.EndedMs) ended = *room.EndedMs;
    _database->Run(
        "INSERT OR REPLACE INTO competition_rooms (room_id, user_id, tier_id, game_id, status, score, house_1, house_2, "
        "rank, inbox_id, entered, ended) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {room.RoomId, std::int64_t{userId}, std::int64_t{room.TierId}, room.GameId, std::int64_t{room.Status}, room.Score,
         room.HouseScores.size() > 0 ? room.HouseScores[0] : 0, room.HouseScores.size() > 1 ? room.HouseScores[1] : 0,
         rank, room.InboxId, room.EnteredMs, ended});
}

}  // namespace Dice::Testing
