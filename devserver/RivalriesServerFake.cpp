/*
 * Turns the games fake's turn reports into tallies per pair of players, and builds the rivalry and
 * head-to-head answers from them. OnTurn gathers a game under way in _running and, at its last
 * turn, folds it into two entries of _records, one from each player's side. AddRivalryRewards,
 * AddHeadToHead and Handle read _records under the same lock. RivalOf and RivalryOf take no lock,
 * because it is not recursive and their callers already hold it. The turn hook must run OnTurn
 * before AddRivalryRewards, or the card would lack the game just finished.
 */
#include "devserver/RivalriesServerFake.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <vector>

#include "devserver/FakeCodec.h"
#include "devserver/ProgressServerFake.h"
#include "records/competition/RankedPlayRecords.h"
#include "services/config/RivalryConfig.h"

namespace Dice::Testing {

namespace {

using Duvevoze::Common::DateTime;
using Duvevoze::Zidavo::Common::DicePvPStatisticsDocument;
using namespace Duvevoze::Zidavo::Common::Rivalry;

constexpr const char* RivalriesRoute = "me/rivalries";
constexpr int RivalriesUpperBonusThreshold = 63;
constexpr int RivalriesNotFound = -3;

// The names the head-to-head document keys the lower combinations by (the
// roll categories 6 to 11), and the upper-section bonus.
const char* RivalriesCategoryKey(int category) {
    switch (category) {
        case 6: return "ThreeOfAKind";
        case 7: return "FourOfAKind";
        case 8: return "FullHouse";
        case 9: return "SmallStraight";
        case 10: return "LargeStraight";
        case 11: return "Vuzezuv";
        default: return nullptr;
    }
}
constexpr const char* RivalriesUpperBonusKey = "UpperBonuses";

DateTime RivalriesDate(std::chrono::system_clock::time_point at) {
    return DateTime::FromUnixMilliseconds(
        std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count());
}

// Accepts the text only when the whole of it is one int: "42" gives 42, while "42a", an empty text
// or a number beyond the range of int gives none.
std::optional<int> RivalriesNumber(std::string_view text) {
    int value = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || fault != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Parsed once, on the first call, and kept from then on, so the returned reference stays valid.
// Both JSON constants have to parse, because the result is dereferenced straight away.
const Duvevoze::Client::Services::RivalryConfig::Rewards& RivalriesTrackRewards() {
    static const auto rewards = Duvevoze::Client::Services::RivalryConfig::Parse(
        RivalriesServerFake::RivalryConfigJson, RivalriesServerFake::RivalryTrackConfigJson)->TrackConfig;
    return rewards;
}

// What completing the pair's first track brings, as the remote settings name it.
const Duvevoze::Client::Services::RivalryConfig::Rewards& RivalriesFirstTimeBonus() {
    static const auto rewards = Duvevoze::Client::Services::RivalryConfig::Parse(
        RivalriesServerFake::RivalryConfigJson, RivalriesServerFake::RivalryTrackConfigJson)->FirstTimeBonus;
    return rewards;
}

}  // namespace

// Both callbacks capture this object, so it must stay alive and in place for as long as either
// fake can call them.
RivalriesServerFake::RivalriesServerFake(AccountServerFake& accounts, GameServerFake& games, ProgressServerFake& progress)
    : _accounts(accounts), _games(games) {
    games.AddTurnHook([this](const GameServerFake::TurnReport& turn, GameServerFake::TurnOutcome& outcome) {
        OnTurn(turn);
        AddRivalryRewards(turn, outcome);
    });
    progress.SetHeadToHeadDetails([this](int userId, int opponentId, DicePvPStatisticsDocument& document) {
        AddHeadToHead(userId, opponentId, document);
    });
}

// Adds one turn to its game and, when the turn ends the game, moves the totals into _records. With
// an upper section at 60, a turn of 12 makes 72: it was below 63 and now is not, so the bonus and
// its 35 points are recorded. Later upper turns start from 72 and cannot record it again.
void RivalriesServerFake::OnTurn(const GameServerFake::TurnReport& turn) {
    std::lock_guard<std::mutex> hold(_lock);
    Game& game = _running[turn.GameId];
    // A resignation or a turn worth nothing leaves no mark, so a category counts as scored only
    // when it brought points.
    if (!turn.Resigned && turn.Points > 0 && turn.Category >= 0) {
        if (turn.Category <= 5) {
            int& upper = game.Upper[turn.UserId];
            const bool below = upper < RivalriesUpperBonusThreshold;
            upper += turn.Points;
            if (below && upper >= RivalriesUpperBonusThreshold) {
                game.Scored[turn.UserId].insert(RivalriesUpperBonusKey);
                game.Points[turn.UserId][RivalriesUpperBonusKey] += 35;  // the upper section's bonus
            }
        } else if (const char* key = RivalriesCategoryKey(turn.Category)) {
            game.Scored[turn.UserId].insert(key);
            game.Points[turn.UserId][key] += turn.Points;
        }
    }
    if (!turn.GameOver) return;
    // Copied before the erase, because game refers into _running and would dangle once its entry
    // is gone.
    const Game finished = game;
    _running.erase(turn.GameId);
    if (turn.Seats.size() < 2) return;
    // The first pass records the game as seat 0 sees it, the second as seat 1 does, so a lookup
    // works with either account first.
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& me = turn.Seats[i];
        const auto& them = turn.Seats[1 - i];
        Record& record = _records[{me.UserId, them.UserId}];
        record.Games += 1;
        if (!record.FirstGame) record.FirstGame = turn.At;
        // Anything but a win ends the run, including a tie in which the report names neither
        // player as the winner.
        if (turn.WinnerId == me.UserId) record.WinStreak += 1;
        else record.WinStreak = 0;
        const int margin = std::abs(me.Score - them.Score);
        if (margin <= CloseGameMargin) record.CloseGames += 1;
        // The strict comparison keeps the earlier game when margins are equal. A pair's first game
        // fills both the closest game and the blowout.
        if (!record.Closest || margin < std::abs(record.Closest->first - record.Closest->second)) {
            record.Closest = std::make_pair(me.Score, them.Score);
            record.ClosestAt = turn.At;
        }
        if (!record.Blowout || margin > std::abs(record.Blowout->first - record.Blowout->second)) {
            record.Blowout = std::make_pair(me.Score, them.Score);
            record.BlowoutAt = turn.At;
        }
        // Adds one player's game to a side of the record. The scored keys are a set, so a category
        // grows by at most one per game, while its points grow by all that was earned.
        const auto count = [&](int userId, Side& side) {
            if (const auto scored = finished.Scored.find(userId); scored != finished.Scored.end())
                for (const auto& key : scored->second) side.Categories[key] += 1;
            if (const auto points = finished.Points.find(userId); points != finished.Points.end())
                for (const auto& [key, scoredPoints] : points->second) side.Points[key] += scoredPoints;
        };
        count(me.UserId, record.Player);
        count(them.UserId, record.Opponent);
    }
}

// Relies on OnTurn having counted this game already. After the pair's first game RivalryOf returns
// null and the outcome is left as it was; after the second the rivalry shows two completed nodes.
void RivalriesServerFake::AddRivalryRewards(const GameServerFake::TurnReport& turn,
                                            GameServerFake::TurnOutcome& outcome) const {
    if (!turn.GameOver || turn.Seats.size() < 2) return;
    std::lock_guard<std::mutex> hold(_lock);
    const int rivalId = turn.Seats[0].UserId == turn.UserId ? turn.Seats[1].UserId : turn.Seats[0].UserId;
    auto rivalry = RivalryOf(turn.UserId, rivalId);
    if (!rivalry) return;
    // The rivalry after the game, for the end-of-game card to animate the
    // node this game completed. No reward lines: this server grants nothing
    // for a node, and a card must not promise what the inventory never gets.
    outcome.RivalryRewards = std::make_shared<RivalryEndGameRewardDto>();
    outcome.RivalryRewards->Rewards = RecordModel::MakeList<RecordModel::Ptr<Duvevoze::Common::GrantedLineItemAdjustmentDto>>();
    outcome.RivalryRewards->Rivalry = rivalry;
}

// One finished game is enough here, while a rivalry needs two. Without a record the document keeps
// what it already had.
void RivalriesServerFake::AddHeadToHead(int userId, int opponentId, DicePvPStatisticsDocument& document) const {
    std::lock_guard<std::mutex> hold(_lock);
    const auto found = _records.find({userId, opponentId});
    if (found == _records.end()) return;
    const Record& record = found->second;
    if (record.FirstGame) document.RivalsSince = RivalriesDate(*record.FirstGame);
    document.CloseGames = std::make_shared<Duvevoze::Common::CloseGamesStatDto>();
    document.CloseGames->Count = record.CloseGames;
    document.CloseGames->TotalPlayed = record.Games;
    const auto game = [](const std::pair<int, int>& scores, std::chrono::system_clock::time_point at, auto& out) {
        out->Score = scores.first;
        out->OpponentScore = scores.second;
        out->CreationDate = RivalriesDate(at);
        out->Month = RivalriesDate(at).Month();
    };
    if (record.Closest) {
        document.ClosestGame = std::make_shared<Duvevoze::Common::ClosestGameStatDto>();
        game(*record.Closest, *record.ClosestAt, document.ClosestGame);
    }
    if (record.Blowout) {
        document.BiggestBlowout = std::make_shared<Duvevoze::Common::BiggestBlowoutStatDto>();
        game(*record.Blowout, *record.BlowoutAt, document.BiggestBlowout);
    }
    // TotalPlayed is the pair's game count, not a sum over categories, so each TimesPlayed reads
    // against it: a full house in 3 of 8 games gives 3 and 8.
    const auto categories = [&](const Side& side) {
        auto out = std::make_shared<Duvevoze::Zidavo::Common::RollCategoriesDocument>();
        out->TotalPlayed = record.Games;
        if (record.FirstGame) out->CreationDate = RivalriesDate(*record.FirstGame);
        out->Statistics = RecordModel::MakeMap<std::string, RecordModel::Ptr<Duvevoze::Zidavo::Common::RollCategoryStat>>();
        for (const auto& [key, times] : side.Categories) {
            auto stat = std::make_shared<Duvevoze::Zidavo::Common::RollCategoryStat>();
            stat->TimesPlayed = times;
            if (const auto points = side.Points.find(key); points != side.Points.end()) stat->TotalPoints = points->second;
            (*out->Statistics)[key] = stat;
        }
        return out;
    };
    document.RollCategories = categories(record.Player);
    document.OpponentRollCategories = categories(record.Opponent);
}

// The name falls back in steps: the account's, then the house bot's, then one made from the id,
// such as Player42. A pair short of two games still gets an entry, with a null rivalry.
std::shared_ptr<RivalUserDto> RivalriesServerFake::RivalOf(int userId, int rivalId) const {
    auto rival = std::make_shared<RivalUserDto>();
    rival->User = std::make_shared<Duvevoze::Common::UserInfo>();
    rival->User->UserId = rivalId;
    const auto account = _accounts.Find(rivalId);
    rival->User->Name = account ? account->Name
                                : (rivalId == GameServerFake::HouseBotId ? std::string(GameServerFake::HouseBotName)
                                                                        : "Player" + std::to_string(rivalId));
    rival->User->DisplayName = rival->User->Name;
    rival->Rivalry = RivalryOf(userId, rivalId);
    return rival;
}

// Derives the level and the track from the game count alone. Seven games give level 1 (7 / 5) with
// two nodes completed (7 % 5); five give level 1 with none completed, because the next track has
// begun.
std::shared_ptr<RivalryDto> RivalriesServerFake::RivalryOf(int userId, int rivalId) const {
    const auto found = _records.find({userId, rivalId});
    // A rivalry from the pair's second game.
    if (found == _records.end() || found->second.Games < 2) return nullptr;
    const Record& record = found->second;
    auto rivalry = std::make_shared<RivalryDto>();
    rivalry->RivalUserId = rivalId;
    rivalry->Level = record.Games / TrackNodes;
    rivalry->WinStreak = record.WinStreak;
    if (record.FirstGame) rivalry->RivalsSince = RivalriesDate(*record.FirstGame);
    rivalry->Track = RecordModel::MakeList<RecordModel::Ptr<RivalryTrackDto>>();
    const int completed = record.Games % TrackNodes;
    const auto& rewards = RivalriesTrackRewards();
    for (int i = 0; i < TrackNodes; ++i) {
        auto node = std::make_shared<RivalryTrackDto>();
        node->Completed = i < completed;
        // A node past the end of the configured rewards is still listed, but without a reward.
        if (static_cast<std::size_t>(i) < rewards.size() && rewards[static_cast<std::size_t>(i)]) {
            node->Reward = std::make_shared<Duvevoze::Common::LineItemAdjustmentDto>();
            node->Reward->SetCommodityKey(rewards[static_cast<std::size_t>(i)]->CommodityKey());
            node->Reward->SetQuantity(rewards[static_cast<std::size_t>(i)]->Quantity());
        }
        rivalry->Track->push_back(node);
    }
    // Created even when nothing is added, so from the fifth game on the reply holds an empty list,
    // not a null one.
    rivalry->CompletionBonus = RecordModel::MakeList<RecordModel::Ptr<Duvevoze::Common::LineItemAdjustmentDto>>();
    // The first track's completion pays the first-time bonus; later tracks none.
    if (rivalry->Level == 0)
        for (const auto& bonus : RivalriesFirstTimeBonus()) {
            if (!bonus) continue;
            auto item = std::make_shared<Duvevoze::Common::LineItemAdjustmentDto>();
            item->SetCommodityKey(bonus->CommodityKey());
            item->SetQuantity(bonus->Quantity());
            rivalry->CompletionBonus->push_back(item);
        }
    return rivalry;
}

// Another route, another method or a request without a signed-in account returns none. The slash
// at the end of the prefix keeps a longer word that merely starts like the route from matching.
std::optional<ScriptedReply> RivalriesServerFake::Handle(const RecordedRequest& request) {
    const std::string route = request.Route();
    const std::string prefix = std::string(RivalriesRoute) + "/";
    const bool one = route.rfind(prefix, 0) == 0;
    if ((route != RivalriesRoute && !one) || request.Method != "GET") return std::nullopt;
    const auto user = _accounts.SignedInAs(request);
    if (!user) return std::nullopt;
    // Asked of the games fake before this fake's lock: its turn hooks take
    // the locks the other way round.
    const auto now = _games.CurrentTime();
    std::lock_guard<std::mutex> hold(_lock);
    ScriptedReply reply;
    if (one) {
        const auto rivalId = RivalriesNumber(std::string_view(route).substr(prefix.size()));
        // Only text that is not a number is refused. A number without a record, or even without an
        // account, gets an entry with a null rivalry.
        reply = rivalId ? DataReply(RivalOf(user->Id, *rivalId)) : ErrorReply(RivalriesNotFound, "No such rival.");
    } else {
        // The threshold of two games has to match the one in RivalryOf, or the list could hold
        // entries with a null rivalry.
        std::vector<std::pair<int, int>> rivals;  // rival, games
        for (const auto& [pair, record] : _records)
            if (pair.first == user->Id && record.Games >= 2) rivals.emplace_back(pair.second, record.Games);
        // The map yields rivals by rising id, and the stable sort keeps that order among equals:
        // rivals 7, 9 and 12 with 3, 5 and 3 games come out as 9, 7, 12.
        std::stable_sort(rivals.begin(), rivals.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        auto data = std::make_shared<RivalsResponse>();
        data->Rivals = RecordModel::MakeList<RecordModel::Ptr<RivalUserDto>>();
        for (const auto& [rivalId, games] : rivals) data->Rivals->push_back(RivalOf(user->Id, rivalId));
        reply = DataReply(data);
    }
    reply.Date = HttpDate(now);
    return reply;
}

}  // namespace Dice::Testing
