/*
 * Answers the tree-climb requests of a signed-in account from that account's State, building the
 * reply records anew from it. Handle sorts out the route, reads the clock and opens the
 * transaction; Route then answers the tree itself or passes on to Enter, Claim or Complete. Points
 * arrive by another path: the games fake calls the Finalized hook, which raises the score and
 * sends the event. The states are shared under _lock, Keep writes an account's row after a change,
 * and Load reads the rows back at construction. Calls into the games and economy fakes are made
 * with _lock released.
 */
#include "devserver/TreeClimbServerFake.h"

#include <algorithm>

#include "devserver/ContentServerFake.h"
#include "devserver/EconomyServerFake.h"
#include "devserver/FakeCodec.h"
#include "devserver/GameServerFake.h"
#include "devserver/ZipFixtures.h"
#include "records/events/TreeClimbRecords.h"
#include "records/game/GameDto.h"
#include "records/game/GameEnums.h"
#include "services/net/UriEscaping.h"

namespace Dice::Testing {

namespace {

using Duvevoze::Common::DateTime;
using Duvevoze::Common::LineItemAdjustmentDto;
using Duvevoze::Zidavo::Common::GameDto;
using RecordModel::Ptr;
namespace TC = Duvevoze::Zidavo::Common::TreeClimb;

// The closing slash is part of the match: a bare "me/tree-climb" is left to the next fake.
constexpr const char* TreeClimbRoutePrefix = "me/tree-climb/";
constexpr int64_t TreeClimbHourMs = 3'600'000;
constexpr int64_t TreeClimbDayMs = 24 * TreeClimbHourMs;
// Where the start-context list names the tree-climb lobby.
constexpr int TreeClimbStartContext = 62;

// One row serves both the tree record and Claim. Timed decides which of the record's two lists the
// reward goes to and whether Claim checks its expiry.
struct TreeClimbRewardSpec {
    const char* Key;
    int32_t Score;
    const char* Commodity;
    int32_t Quantity;
    bool Timed;
};
// A row added here is both shown and claimable. Keys are stored comma-joined in the database, so a
// key must hold no comma, and a renamed key makes an already claimed reward claimable again.
constexpr TreeClimbRewardSpec TreeClimbRewards[] = {
    {"fixed-5", 5, "BonusRoll", 5, false},
    {"fixed-10", 10, "ZizizevEdud", 10, false},
    {"fixed-15", 15, "Legendary.VF.1", 1, false},
    {"timed-12", 12, "ZizizevEdud", 5, true},
};
// The timed reward runs for the tree's first two days.
constexpr int64_t TreeClimbTimedForMs = 2 * TreeClimbDayMs;

// Times are compared and stored as whole milliseconds since the epoch; the cast drops any finer
// part.
int64_t TreeClimbMillis(std::chrono::system_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

DateTime TreeClimbDate(int64_t ms) { return DateTime::FromUnixMilliseconds(ms); }

Ptr<LineItemAdjustmentDto> TreeClimbLine(const std::string& key, int32_t quantity) {
    auto line = std::make_shared<LineItemAdjustmentDto>();
    line->SetCommodityKey(key);
    line->SetQuantity(quantity);
    return line;
}

RecordModel::List<Ptr<LineItemAdjustmentDto>> TreeClimbLines(const std::string& key, int32_t quantity) {
    return RecordModel::MakeList<Ptr<LineItemAdjustmentDto>>({TreeClimbLine(key, quantity)});
}

// Gives the moment the next free game opens, or nothing when one may be entered now. After a free
// game at 1,000,000 ms the next opens at 1,600,000: at 1,599,999 that time is returned, at
// 1,600,000 nothing is, since the comparison is strict.
std::optional<int64_t> TreeClimbNextFreeMs(const TreeClimbServerFake::State& state, int64_t nowMs) {
    if (!state.LastFreeMs) return std::nullopt;
    const int64_t next = *state.LastFreeMs + std::chrono::milliseconds(TreeClimbServerFake::FreeAgainAfter).count();
    return next > nowMs ? std::optional(next) : std::nullopt;
}

// The tree runs a week from its start.
int64_t TreeClimbEndMs(const TreeClimbServerFake::State& state) { return state.StartMs + 7 * TreeClimbDayMs; }

// Only reads the state, which callers pass as a reference into _states, so they hold the lock for
// the length of the call.
Ptr<TC::TreeClimbDto> TreeClimbRecord(const TreeClimbServerFake::State& state, int64_t nowMs, const std::string& host) {
    auto tree = std::make_shared<TC::TreeClimbDto>();
    tree->Key = std::string(TreeClimbServerFake::TreeKey);
    tree->Name = std::string(TreeClimbServerFake::TreeName);
    tree->StartDate = TreeClimbDate(state.StartMs);
    const int64_t endMs = TreeClimbEndMs(state);
    tree->EndDate = TreeClimbDate(endMs);
    // Both dates hang on the end: with a start at day 0 the tree ends at day 7, warns from day 6
    // and has its grace until day 8.
    tree->WarningDate = TreeClimbDate(endMs - TreeClimbDayMs);
    tree->GracePeriodEndDate = TreeClimbDate(endMs + TreeClimbDayMs);
    // Left unset when a free game is open now, by the same test that Enter uses to refuse one.
    if (const auto next = TreeClimbNextFreeMs(state, nowMs)) tree->NextEntryDate = TreeClimbDate(*next);
    tree->EntryCost = TreeClimbLine(TreeClimbServerFake::EntryKey, TreeClimbServerFake::EntryCost);
    tree->CurrentScore = state.Score;
    tree->AcknowledgedScore = state.Acknowledged;
    tree->Goal = TreeClimbServerFake::Goal;
    tree->CompletionRewards = TreeClimbLines(TreeClimbServerFake::CompletionReward, 1);
    tree->Complete = state.Complete;
    // Both lists are made before the loop, which appends to them, so a list without entries is
    // still present in the record.
    tree->FixedRewards = RecordModel::MakeList<Ptr<TC::TreeClimbFixedRewardDto>>({});
    tree->TimedRewards = RecordModel::MakeList<Ptr<TC::TreeClimbTimedRewardDto>>({});
    for (const auto& spec : TreeClimbRewards) {
        const bool claimed = state.Claimed.count(spec.Key) > 0;
        if (spec.Timed) {
            auto reward = std::make_shared<TC::TreeClimbTimedRewardDto>();
            reward->Key = std::string(spec.Key);
            reward->Score = spec.Score;
            reward->Rewards = TreeClimbLines(spec.Commodity, spec.Quantity);
            reward->Claimed = claimed;
            // Counted from the tree's start, which Visit sets an hour before the first visit, so
            // an account has 47 hours from that visit to claim it.
            reward->Expiration = TreeClimbDate(state.StartMs + TreeClimbTimedForMs);
            tree->TimedRewards->push_back(reward);
        } else {
            auto reward = std::make_shared<TC::TreeClimbFixedRewardDto>();
            reward->Key = std::string(spec.Key);
            reward->Score = spec.Score;
            reward->Rewards = TreeClimbLines(spec.Commodity, spec.Quantity);
            reward->Claimed = claimed;
            tree->FixedRewards->push_back(reward);
        }
    }
    tree->WinScore = TreeClimbServerFake::WinScore;
    tree->LossScore = TreeClimbServerFake::LossScore;
    tree->TieScore = TreeClimbServerFake::TieScore;
    // Without a host the picture fields stay unset. The two paths must match the routes that
    // Handle answers with pictures.
    if (!host.empty()) {
        tree->LobbyHeaderImage = host + "/treeclimb/header.png";
        tree->GameCellImage = host + "/treeclimb/cell.png";
    }
    return tree;
}

// Turns a code into an error reply with its text. A code without a text of its own, as FailNext
// may queue, keeps its number and gets the default text.
ScriptedReply TreeClimbRefused(int code) {
    switch (code) {
        case TreeClimbServerFake::AlreadyCompleted: return ErrorReply(code, "The tree climb is already completed");
        case TreeClimbServerFake::NoSuchTree: return ErrorReply(code, "No such tree climb");
        case TreeClimbServerFake::NoSuchReward: return ErrorReply(code, "No such tree-climb reward");
        case TreeClimbServerFake::NotReached: return ErrorReply(code, "The score has not reached it");
        case TreeClimbServerFake::AlreadyClaimed: return ErrorReply(code, "The reward is already claimed");
        case TreeClimbServerFake::NoFreeGame: return ErrorReply(code, "No free tree-climb game yet");
        case 15011: return ErrorReply(code, "Insufficient funds.");
        default: return ErrorReply(code, "Tree climb failure (asked for)");
    }
}

// The set is ordered, so the same claims give the same text: "timed-12" and "fixed-5" become
// "fixed-5,timed-12". No claims give an empty text.
std::string TreeClimbJoined(const std::set<std::string>& keys) {
    std::string text;
    for (const auto& key : keys) text += (text.empty() ? "" : ",") + key;
    return text;
}

// The reverse of TreeClimbJoined. Empty pieces are dropped, so an empty text gives an empty set
// instead of a set with one empty key.
std::set<std::string> TreeClimbSplit(const std::string& text) {
    std::set<std::string> keys;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t comma = text.find(',', from);
        // The last piece has no comma after it and runs to the end of the text; from then lands
        // past the end and the loop stops.
        const std::size_t to = comma == std::string::npos ? text.size() : comma;
        if (to > from) keys.insert(text.substr(from, to - from));
        from = to + 1;
    }
    return keys;
}

}  // namespace

// The stored states are loaded before the hook is registered, since Finalized ignores an account
// without a state. The hook captures this object, which must therefore live as long as the games
// fake may call it.
TreeClimbServerFake::TreeClimbServerFake(AccountServerFake& accounts, GameServerFake& games, EconomyServerFake& economy,
                                         DevServerDatabase* database, ServerEvents events)
    : _accounts(accounts), _games(games), _economy(economy), _database(database), _events(events) {
    if (_database) DevServerDatabase::Atomically(_database, [this] { Load(); });
    games.AddFinalizedHook([this](const GameDto& record) { Finalized(record); });
}

// The current manifest is copied, extended and handed back whole, so entries already there are
// kept. Nothing looks for an earlier "Snowflake" entry: call this once.
void TreeClimbServerFake::AddToEconomy() {
    auto manifest = _economy.Manifest();
    manifest.push_back({PointsKey, "TreeClimb", "Snowflake", "Snowflakes"});
    _economy.SetManifest(std::move(manifest), "dev-1-treeclimb");
}

void TreeClimbServerFake::AddContent(ContentServerFake& content) {
    // The bundle of the second lobby's templates: each entry names a template.
    const auto bundle = BuildZip({{"TreeClimbV2LobbyContent.template", "TreeClimbV2LobbyContent"},
                                  {"TreeClimbV2LobbyCellContent.template", "TreeClimbV2LobbyCellContent"},
                                  {"TreeClimbV2MainMenuButton.template", "TreeClimbV2MainMenuButton"}});
    // The string is built from the iterator range, not from a character pointer, so zero bytes
    // inside the archive do not cut it short.
    content.AddItem({PackageName, {{"AssetBundle", std::string(bundle.begin(), bundle.end())}}});
}

// Give the address without a closing slash, as the picture paths are appended with their own.
void TreeClimbServerFake::SetPictureHost(std::string baseUrl) {
    std::lock_guard<std::recursive_mutex> guard(_lock);
    _pictureHost = std::move(baseUrl);
}

// Codes queue up per route: after calls with 72005 and then 72003, the next two signed-in requests
// to that route get them in that order. The text must equal the request's route exactly, as it is
// looked up before any unescaping.
void TreeClimbServerFake::FailNext(const std::string& route, int errorCode) {
    std::lock_guard<std::recursive_mutex> guard(_lock);
    _failures[route].push_back(errorCode);
}

// Returns a copy, so the caller may read it without the lock. Unlike Visit it creates nothing: an
// unknown account gets a State with StartMs 0, and none is stored.
TreeClimbServerFake::State TreeClimbServerFake::StateOf(int userId) const {
    std::lock_guard<std::recursive_mutex> guard(_lock);
    const auto found = _states.find(userId);
    return found == _states.end() ? State{} : found->second;
}

// The reference points into _states. Map entries stay in place when others are added, but the
// contents may change once the lock is released, so use it only while holding the lock.
TreeClimbServerFake::State& TreeClimbServerFake::Visit(int userId, Clock::time_point now) {
    auto found = _states.find(userId);
    if (found != _states.end()) return found->second;
    State& state = _states[userId];
    state.StartMs = TreeClimbMillis(now) - TreeClimbHourMs;
    // Written at once, even when the request was only a GET: otherwise a restart before the first
    // change would give the account a new week.
    Keep(userId);
    return state;
}

// An empty result means that the request is not for this fake and the next one should be asked; a
// refusal is a reply like any other.
std::optional<ScriptedReply> TreeClimbServerFake::Handle(const RecordedRequest& request) {
    const std::string route = request.Route();
    // The tree's pictures, anyone's to fetch.
    if (request.Method == "GET" && (route == "treeclimb/header.png" || route == "treeclimb/cell.png")) {
        // This branch returns before the session check and the transaction, so it needs no account
        // and touches no state.
        ScriptedReply reply = ScriptedReply::Envelope(ContentServerFake::ThumbnailPicture(route));
        reply.ContentType = "image/png";
        reply.ScrambleIfEncrypted = false;
        return reply;
    }
    if (route != "tree-climb" && route.rfind(TreeClimbRoutePrefix, 0) != 0) return std::nullopt;
    // The clock first: the games fake is never called with this fake's lock held.
    const Clock::time_point now = _games.CurrentTime();
    // All rows that one request writes fall in one transaction, and the single time read above
    // serves its checks, the stored times and the reply's date.
    return DevServerDatabase::Atomically(_database, [&]() -> std::optional<ScriptedReply> {
        const auto user = _accounts.SignedInAs(request);
        if (!user) return std::nullopt;  // the account fake answers a request without a session
        {
            std::lock_guard<std::recursive_mutex> guard(_lock);
            auto& failing = _failures[route];
            if (!failing.empty()) {
                const int code = failing.front();
                // Taken off the queue as it is used, so it fails one request only. This happens
                // before Route runs, so the refused request changes no tree, and an unsigned
                // request uses up no queued code.
                failing.erase(failing.begin());
                return TreeClimbRefused(code);
            }
        }
        ScriptedReply reply = Route(request, user->Id, route, now);
        // The date comes from the same clock as the tree's dates, so a countdown worked out from
        // the two agrees with the checks made here.
        reply.Date = HttpDate(now);
        return reply;
    });
}

ScriptedReply TreeClimbServerFake::Route(const RecordedRequest& request, int userId, const std::string& route,
                                         Clock::time_point now) {
    const int64_t nowMs = TreeClimbMillis(now);
    if (route == "tree-climb") {
        if (request.Method != "GET") return TreeClimbRefused(NoSuchTree);
        std::lock_guard<std::recursive_mutex> guard(_lock);
        auto reply = std::make_shared<TC::TreeClimbResponse>();
        reply->Trees = RecordModel::MakeList<Ptr<TC::TreeClimbDto>>({TreeClimbRecord(Visit(userId, now), nowMs, _pictureHost)});
        return DataReply(reply);
    }
    // "me/tree-climb/{key}" and what follows it.
    const std::string rest = route.substr(std::string(TreeClimbRoutePrefix).size());
    // From "winter-tree/claim/fixed-5" the key is "winter-tree" and the action "claim/fixed-5".
    // Without a slash, find gives npos, the first substr takes the whole rest and the action is
    // empty.
    const std::size_t slash = rest.find('/');
    // Unescaped after the split, so an escaped slash inside the key does not count as a separator.
    const std::string key = Duvevoze::Client::Services::UnescapeDataString(rest.substr(0, slash));
    const std::string action = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
    if (key != TreeKey) return TreeClimbRefused(NoSuchTree);
    // The tree itself: GET shows it and PUT acknowledges its score. Both go through Visit, so
    // either may be the visit that creates it.
    if (action.empty()) {
        std::lock_guard<std::recursive_mutex> guard(_lock);
        State& state = Visit(userId, now);
        if (request.Method == "GET") {
            auto reply = std::make_shared<TC::TreeClimbResponse>();
            reply->Trees = RecordModel::MakeList<Ptr<TC::TreeClimbDto>>({TreeClimbRecord(state, nowMs, _pictureHost)});
            return DataReply(reply);
        }
        if (request.Method != "PUT") return TreeClimbRefused(NoSuchTree);
        auto reply = std::make_shared<TC::TreeClimbAcknowledgeResponse>();
        // The old value is taken before it is overwritten, and the tree is built after. With a
        // score of 9 and 6 acknowledged, the reply says 6 for the last one while its tree already
        // says 9.
        reply->LastAcknowledgedScore = state.Acknowledged;
        state.Acknowledged = state.Score;
        Keep(userId);
        reply->Tree = TreeClimbRecord(state, nowMs, _pictureHost);
        return DataReply(reply);
    }
    if (request.Method != "POST") return TreeClimbRefused(NoSuchTree);
    if (action == "game") return Enter(userId, false, now);
    if (action == "pay-ahead") return Enter(userId, true, now);
    if (action == "complete") return Complete(userId);
    // The 6 is the length of "claim/". With nothing after it the reward key is empty, matches no
    // row and is refused as NoSuchReward.
    if (action.rfind("claim/", 0) == 0)
        return Claim(userId, Duvevoze::Client::Services::UnescapeDataString(action.substr(6)), now);
    if (action == "debug/score") {
        // Accepts one to six digits, so stoi can neither throw nor overflow, and caps the number
        // at the goal: "35" gives 20, while "-1" or "abc" gives nothing.
        auto number = [&](const char* name) -> std::optional<int32_t> {
            const auto text = request.QueryValue(name);
            if (!text || text->empty() || text->size() > 6 || text->find_first_not_of("0123456789") != std::string::npos)
                return std::nullopt;
            return std::min<int32_t>(std::stoi(*text), Goal);
        };
        std::lock_guard<std::recursive_mutex> guard(_lock);
        State& state = Visit(userId, now);
        // A missing or malformed number leaves its field as it was, and the request still
        // succeeds. No event is sent for a score set this way.
        if (const auto score = number("score")) state.Score = *score;
        if (const auto acknowledged = number("acknowledged")) state.Acknowledged = *acknowledged;
        Keep(userId);
        return ScriptedReply::Envelope(SuccessEnvelope());
    }
    return TreeClimbRefused(NoSuchTree);
}

// Works in steps so that the lock is free while the economy and the games fake are called: check
// and copy what is needed, pay, open the game, then note a free entry.
ScriptedReply TreeClimbServerFake::Enter(int userId, bool paid, Clock::time_point now) {
    DateTime treeEnd;
    {
        std::lock_guard<std::recursive_mutex> guard(_lock);
        const State& state = Visit(userId, now);
        if (!paid && TreeClimbNextFreeMs(state, TreeClimbMillis(now))) return TreeClimbRefused(NoFreeGame);
        // Copied out because the state must not be read once the lock is released.
        treeEnd = TreeClimbDate(TreeClimbEndMs(state));
    }
    // Paid before the game is opened, so an account that is short gets the economy's code and no
    // game.
    if (paid)
        if (const auto refused = _economy.Debit(userId, EntryKey, EntryCost)) return TreeClimbRefused(*refused);
    // The key set here is what Finalized later looks for; without it the finished game would add
    // no points.
    auto opened = _games.OpenHouseBotGame(userId, TreeClimbStartContext, [treeEnd](GameDto& game) {
        game.GameMode = Duvevoze::Common::GameMode::TreeClimb;
        game.TreeClimbKey = std::string(TreeKey);
        // The game lasts as long as its tree, as the lobby's cell counts down.
        game.Expiration = treeEnd;
    });
    std::lock_guard<std::recursive_mutex> guard(_lock);
    // Only a free game starts the ten-minute wait; a paid one leaves the time of the next free
    // game alone.
    if (!paid) {
        _states[userId].LastFreeMs = TreeClimbMillis(now);
        Keep(userId);
    }
    return opened.Reply;
}

ScriptedReply TreeClimbServerFake::Claim(int userId, const std::string& rewardKey, Clock::time_point now) {
    // Points into the constant table, so it stays valid after the lock below is released.
    const TreeClimbRewardSpec* spec = nullptr;
    for (const auto& candidate : TreeClimbRewards)
        if (rewardKey == candidate.Key) spec = &candidate;
    if (!spec) return TreeClimbRefused(NoSuchReward);
    {
        std::lock_guard<std::recursive_mutex> guard(_lock);
        State& state = Visit(userId, now);
        // Reaching the score exactly is enough: 5 points open "fixed-5".
        if (state.Score < spec->Score) return TreeClimbRefused(NotReached);
        // The last millisecond of the two days still counts. A late claim gets NotReached, even
        // for a reward claimed in time, because this test comes before the one for an earlier
        // claim.
        if (spec->Timed && TreeClimbMillis(now) > state.StartMs + TreeClimbTimedForMs) return TreeClimbRefused(NotReached);
        if (state.Claimed.count(rewardKey)) return TreeClimbRefused(AlreadyClaimed);
        // Marked under the same lock as the check and before the credit, so of two claims at the
        // same moment one finds the mark and is refused.
        state.Claimed.insert(rewardKey);
        Keep(userId);
    }
    _economy.Credit(userId, spec->Commodity, spec->Quantity);
    auto reply = std::make_shared<TC::TreeClimbRewardResponse>();
    reply->Rewards = TreeClimbLines(spec->Commodity, spec->Quantity);
    return DataReply(reply);
}

// Looks the state up without Visit: an account that has none has no points either and is refused
// as NotReached, with no tree made for it.
ScriptedReply TreeClimbServerFake::Complete(int userId) {
    {
        std::lock_guard<std::recursive_mutex> guard(_lock);
        auto found = _states.find(userId);
        if (found == _states.end() || found->second.Score < Goal) return TreeClimbRefused(NotReached);
        if (found->second.Complete) return TreeClimbRefused(AlreadyCompleted);
        // As in Claim, the mark is set before the credit, so the die is credited once.
        found->second.Complete = true;
        Keep(userId);
    }
    _economy.Credit(userId, CompletionReward, 1);
    auto reply = std::make_shared<TC::TreeClimbRewardResponse>();
    reply->Rewards = TreeClimbLines(CompletionReward, 1);
    return DataReply(reply);
}

// Called by the games fake for a finalized game of any kind; a game without a tree key, or with
// another key, is passed over.
void TreeClimbServerFake::Finalized(const GameDto& record) {
    if (record.TreeClimbKey.value_or("") != TreeKey) return;
    const Duvevoze::Zidavo::Common::PlayerDto* player = nullptr;
    const Duvevoze::Zidavo::Common::PlayerDto* opponent = nullptr;
    // Tries both seats and takes the first that is filled and not the house bot's, with the other
    // seat as opponent. If the bot sits in Player1, the second round finds Player2.
    for (const auto& [seat, other] : {std::pair{record.Player1.get(), record.Player2.get()}, std::pair{record.Player2.get(), record.Player1.get()}})
        if (!player && seat && seat->UserId != GameServerFake::HouseBotId) {
            player = seat;
            opponent = other;
        }
    if (!player) return;
    const int userId = player->UserId;
    // The tie is settled first, so a winner id in a tied record does not count as a win.
    const bool tied = record.Status == Duvevoze::Common::GameStatus::Tied;
    const bool won = !tied && record.WinningPlayerId == userId;
    TC::TreeClimbGameFinalizedEvent finalized;
    {
        std::lock_guard<std::recursive_mutex> guard(_lock);
        auto found = _states.find(userId);
        if (found == _states.end()) return;
        State& state = found->second;
        // Capped at the goal: 18 points and a win give 20, not 21. A game finished at 20 adds
        // nothing, but its event is still sent.
        state.Score = std::min(Goal, state.Score + (tied ? TieScore : won ? WinScore : LossScore));
        Keep(userId);
        // Copied while the lock is held; the event itself goes out after it is released.
        finalized.CurrentScore = state.Score;
    }
    finalized.TreeKey = std::string(TreeKey);
    // A tie is reported as not won, though it has added its 2 points.
    finalized.Won = won;
    finalized.GameId = record.GameId;
    finalized.OpponentScore = opponent ? opponent->Score : 0;
    _events.Send(userId, finalized);
}

// Writes the account's whole row from _states, so change the state first and hold the lock for the
// call. Without a database the state lives in memory only.
void TreeClimbServerFake::Keep(int userId) {
    if (!_database) return;
    const State& state = _states[userId];
    // user_id is the primary key, so the new row replaces the old one. The last column may not be
    // null: -1 stands for no free game yet, and Load turns it back.
    _database->Run(
        "INSERT OR REPLACE INTO tree_climbs (user_id, start_ms, score, acknowledged, claimed, complete, last_free_ms) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)",
        {std::int64_t{userId}, std::int64_t{state.StartMs}, std::int64_t{state.Score}, std::int64_t{state.Acknowledged},
         TreeClimbJoined(state.Claimed), std::int64_t{state.Complete ? 1 : 0}, std::int64_t{state.LastFreeMs.value_or(-1)}});
}

// Needs a database, which the constructor checks. The table is made first so that the SELECT also
// works on a new database.
void TreeClimbServerFake::Load() {
    _database->Run(
        "CREATE TABLE IF NOT EXISTS tree_climbs (user_id INTEGER PRIMARY KEY, start_ms INTEGER NOT NULL, "
        "score INTEGER NOT NULL, acknowledged INTEGER NOT NULL, claimed TEXT NOT NULL, complete INTEGER NOT NULL, "
        "last_free_ms INTEGER NOT NULL)");
    std::lock_guard<std::recursive_mutex> guard(_lock);
    _states.clear();
    // The row is read by position, so the order of these columns must match the numbers used
    // below.
    _database->Each("SELECT user_id, start_ms, score, acknowledged, claimed, complete, last_free_ms FROM tree_climbs", {},
                    [this](const DevServerDatabase::Row& row) {
                        State& state = _states[static_cast<int>(row.Int(0))];
                        state.StartMs = row.Int(1);
                        state.Score = static_cast<int32_t>(row.Int(2));
                        state.Acknowledged = static_cast<int32_t>(row.Int(3));
                        state.Claimed = TreeClimbSplit(row.Text(4));
                        state.Complete = row.Int(5) != 0;
                        // A negative value leaves LastFreeMs unset, so the account may enter a
                        // free game at once.
                        if (row.Int(6) >= 0) state.LastFreeMs = row.Int(6);
                    });
}

}  // namespace Dice::Testing
