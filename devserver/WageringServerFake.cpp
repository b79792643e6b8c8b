/*
 * Runs wagers from challenge to payout. Handle wraps each wagering request in one transaction and
 * Answer passes it to Config, Challenge or Accept, which take stakes from the economy and note
 * them per game in _wagers. The games fake's hooks later call Ended or Declined, which mark the
 * wager settled and hand the money to PayOut. Locks are taken in a fixed order, the database and
 * the games fake before _lock, so the request handlers release _lock before they call into _games.
 */
#include "devserver/WageringServerFake.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "devserver/EconomyServerFake.h"
#include "devserver/EventsServerFake.h"
#include "devserver/FakeCodec.h"
#include "devserver/GameServerFake.h"
#include "records/competition/WageringRecords.h"
#include "records/platform/RewardInboxItemType.h"
#include "records/game/GameDto.h"

namespace Dice::Testing {

namespace {

using RecordModel::Ptr;
using Duvevoze::Zidavo::Common::GameDto;
using Duvevoze::Zidavo::Common::PvPWageringBuddy;
using Duvevoze::Zidavo::Common::PvPWageringConfigDto;
using Duvevoze::Zidavo::Common::PvPWageringConfigResponse;
using Duvevoze::Zidavo::Common::PvPWageringTierDto;

// Answers both a wrong stake or commodity and a free entry that breaks its terms.
constexpr int WageringPriceMismatch = 25005;
constexpr int WageringUnreadable = -14;
constexpr int WageringNotFound = -3;
constexpr const char* WageringAcceptPrefix = "pvp-wagering/accept-challenge/";

// Stake is the one amount kept per tier; the wager, the rewards and the required level are worked
// out from it in WageringTierRecord.
struct WageringTierSpec {
    const char* Key;
    const char* Name;
    int32_t Stake;
};
// The order matters: the configuration lists the tiers this way, and the free entry is accepted
// for the first row only. Changing gold's stake from 20 would also drop its level requirement,
// here and in the buddies fake, as both look for that number.
constexpr WageringTierSpec WageringTiers[] = {{"bronze", "Bronze", 5}, {"silver", "Silver", 10}, {"gold", "Gold", 20}};

// Codes arrive from this file's checks, from the economy's Debit and from FailNext. One without a
// case of its own keeps its number but carries the not-found text.
ScriptedReply WageringRefused(int code) {
    switch (code) {
        case WageringPriceMismatch: return ErrorReply(code, "The expected entry does not match the tier's wager");
        case 15011: return ErrorReply(code, "Insufficient funds.");
        case WageringUnreadable: return ErrorReply(code, "The body could not be read.");
        case 54102: return ErrorReply(code, "The specified opponent was not found");
        case 54105: return ErrorReply(code, "The specified opponent is not accepting wagering invites");
        case 54108: return ErrorReply(code, "The most wagering games a day were started");
        case 54112: return ErrorReply(code, "Unusual activity was detected");
        default: return ErrorReply(code, "Requested entity not found");
    }
}

// An amount of 0 gives an adjustment with an empty list, not a null one; the loser's rewards use
// this.
Ptr<Duvevoze::Common::InventoryAdjustmentDto> WageringLines(int32_t bonusRolls) {
    auto adjustment = std::make_shared<Duvevoze::Common::InventoryAdjustmentDto>();
    adjustment->Adjustments = RecordModel::MakeList<Ptr<Duvevoze::Common::LineItemAdjustmentDto>>({});
    if (bonusRolls > 0) {
        auto line = std::make_shared<Duvevoze::Common::LineItemAdjustmentDto>();
        line->SetCommodityKey(std::string(WageringServerFake::StakeKey));
        line->SetQuantity(bonusRolls);
        adjustment->Adjustments->push_back(line);
    }
    return adjustment;
}

// For silver (stake 10) the wager is 10, the winner's reward 20, the loser's empty and the tie's
// 10. Gold needs level 5, so it is locked at level 4 and open at 5. Challenge refuses by this same
// record, which keeps it in step with what Config shows.
Ptr<PvPWageringTierDto> WageringTierRecord(const WageringTierSpec& spec, int level) {
    auto tier = std::make_shared<PvPWageringTierDto>();
    tier->TierKey = std::string(spec.Key);
    tier->TierName = std::string(spec.Name);
    tier->MinBonusRoll = spec.Stake;
    tier->Wager = WageringLines(spec.Stake);
    tier->WinnerRewards = WageringLines(spec.Stake * 2);
    tier->LoserRewards = WageringLines(0);
    tier->TieRewards = WageringLines(spec.Stake);
    tier->RequiredXpLevel = spec.Stake == 20 ? WageringServerFake::GoldLevel : 0;
    tier->TierUnlocked = level >= tier->RequiredXpLevel;
    return tier;
}

// The result points into the constant table, so it stays valid and its address identifies the
// tier; Challenge relies on that. Keys must match exactly, and an unknown one gives null.
const WageringTierSpec* WageringTierOf(const std::string& key) {
    for (const auto& spec : WageringTiers)
        if (key == spec.Key) return &spec;
    return nullptr;
}

// Config offers this record as the opponent of a free entry, and Challenge takes a free entry only
// when it names this id.
Ptr<PvPWageringBuddy> WageringHouseBot() {
    auto bot = std::make_shared<PvPWageringBuddy>();
    bot->Id = GameServerFake::HouseBotId;
    bot->Name = std::string(GameServerFake::HouseBotName);
    bot->DisplayName = std::string(GameServerFake::HouseBotName);
    bot->Level = 10;
    // The house's bot, as its games seat it.
    bot->PlayerType = Duvevoze::Common::PlayerType::Bot;
    bot->PvPWageringInvitesEnabled = true;
    return bot;
}

}  // namespace

// Stored wagers are loaded before the hooks are registered, so a game that ends after a restart
// finds its stakes. The hooks capture this object, so it must still exist whenever the games fake
// runs them.
WageringServerFake::WageringServerFake(AccountServerFake& accounts, GameServerFake& games, EconomyServerFake& economy,
                                       std::function<int(int)> level, DevServerDatabase* database)
    : _accounts(accounts), _games(games), _economy(economy), _level(std::move(level)), _database(database) {
    if (_database) DevServerDatabase::Atomically(_database, [this] { Load(); });
    games.AddTurnHook([this](const GameServerFake::TurnReport& report, GameServerFake::TurnOutcome&) {
        // The hook is run for turns that do not finish the game too; those settle nothing.
        if (!report.GameOver) return;
        std::vector<int> seats;
        for (const auto& seat : report.Seats) seats.push_back(seat.UserId);
        Ended(report.GameId, report.WinnerId, seats);
    });
    games.AddDeclineHook([this](const std::string& gameId, int) { Declined(gameId); });
}

bool WageringServerFake::TakesOption(const std::string& option) {
    return option == "--wagering-buddy-matching" || option == "--wagering-status";
}

// An empty result means the option was applied; a string is the reason it was not. The value is
// ignored for buddy matching.
std::optional<std::string> WageringServerFake::ApplyOption(const std::string& option, const std::string& value) {
    if (option == "--wagering-buddy-matching") {
        SetBuddyMatching(true);
        return std::nullopt;
    }
    if (option == "--wagering-status") {
        // Exactly one digit is accepted, so an empty value and "12" are both refused, and the
        // subtraction below gives 0 to 9.
        if (value.size() != 1 || value[0] < '0' || value[0] > '9') return "--wagering-status takes a status from 0 to 9";
        SetStatus(value[0] - '0');
        return std::nullopt;
    }
    return "unknown option " + option;
}

void WageringServerFake::SetBuddyMatching(bool on) {
    std::lock_guard<std::mutex> guard(_lock);
    _buddyMatching = on;
}

// Only the address is kept, so the inbox must outlive its use here. Payouts made before this call
// have already gone straight to the economy.
void WageringServerFake::UseRewardInbox(EventsServerFake& inbox) {
    std::lock_guard<std::mutex> guard(_lock);
    _inbox = &inbox;
}

void WageringServerFake::SetStatus(int status) {
    std::lock_guard<std::mutex> guard(_lock);
    _status = status;
}

// Codes queue up per route and are used in the order they were added, one per request.
void WageringServerFake::FailNext(const std::string& route, int errorCode) {
    std::lock_guard<std::mutex> guard(_lock);
    _failures[route].push_back(errorCode);
}

// 0 doubles as "no such tier", which works because every tier in the table has a stake above 0.
int32_t WageringServerFake::StakeOf(const std::string& tierKey) {
    const auto* spec = WageringTierOf(tierKey);
    return spec ? spec->Stake : 0;
}

std::optional<ScriptedReply> WageringServerFake::Handle(const RecordedRequest& request) {
    const std::string route = request.Route();
    const bool accept = route.rfind(WageringAcceptPrefix, 0) == 0;
    // Other routes are turned away before a transaction is opened for them.
    if (route != "pvp-wagering/config" && route != "games/pvp-wagering" && !accept) return std::nullopt;
    // One transaction per request, the database taken before this fake's lock (as the hooks take them).
    return DevServerDatabase::Atomically(_database, [&]() -> std::optional<ScriptedReply> { return Answer(request, route, accept); });
}

std::optional<ScriptedReply> WageringServerFake::Answer(const RecordedRequest& request, const std::string& route, bool accept) {
    const auto user = _accounts.SignedInAs(request);
    if (!user) return std::nullopt;
    {
        std::lock_guard<std::mutex> guard(_lock);
        // Acceptance routes end in a game id, so they share one fixed key for queued failures; the
        // other routes are their own key.
        const std::string failing = accept ? std::string("pvp-wagering/accept-challenge") : route;
        if (auto found = _failures.find(failing); found != _failures.end() && !found->second.empty()) {
            const int code = found->second.front();
            // Removed as it is used: with 15011 and then 54102 queued, the first request gets
            // 15011, the second 54102, and the third is handled normally.
            found->second.erase(found->second.begin());
            return WageringRefused(code);
        }
    }
    // _lock has been released by now. The handlers lock it themselves, and a std::mutex must not
    // be locked twice by one thread.
    ScriptedReply reply;
    if (route == "pvp-wagering/config" && request.Method == "GET") reply = Config(user->Id);
    else if (route == "games/pvp-wagering" && request.Method == "POST") reply = Challenge(request, user->Id);
    else if (accept && request.Method == "POST") reply = Accept(route.substr(std::string(WageringAcceptPrefix).size()), user->Id);
    else reply = WageringRefused(WageringNotFound);
    // Dated by the games fake's clock; a queued failure returned above does not pass through here.
    reply.Date = HttpDate(_games.CurrentTime());
    return reply;
}

ScriptedReply WageringServerFake::Config(int userId) {
    const int level = _level ? _level(userId) : 1;
    // The named challenges the account sent in the last day, from the games
    // fake before this fake's lock.
    const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(
                           (_games.CurrentTime() - std::chrono::hours(24)).time_since_epoch())
                           .count();
    const auto dayAgo = Duvevoze::Common::DateTime::FromUnixMilliseconds(since);
    // Counts tiered, non-random games with this account as Player1, created strictly less than 24
    // hours ago. Challenges against the house bot or a paired account are marked random and so do
    // not count.
    int32_t invites = 0;
    for (const auto& id : _games.GameIds())
        if (const auto game = _games.Game(id); game && game->PvPWageringTier && !game->IsRandom && game->Player1 &&
                                               game->Player1->UserId == userId && game->CreatedDate > dayAgo)
            ++invites;
    std::lock_guard<std::mutex> guard(_lock);
    auto data = std::make_shared<PvPWageringConfigResponse>();
    data->Configuration = std::make_shared<PvPWageringConfigDto>();
    auto& config = *data->Configuration;
    config.LobbyEnabled = true;
    config.LobbyTitle = std::string("Ziru Zurudud");
    config.LobbySubtitle = std::string("Stake your bonus rolls");
    config.UserStatus = static_cast<Duvevoze::Zidavo::Common::PvPWageringUserStatus>(_status);
    config.BuddyMatchingEnabled = _buddyMatching;
    config.FreeEntryAvailable = !_freeUsed.count(userId);
    config.FreeEntryBot = WageringHouseBot();
    config.MaxInvitesPerDay = MaxInvitesPerDay;
    // The twentieth invite reaches the cap; 19 do not.
    config.DailyInviteCapReached = invites >= MaxInvitesPerDay;
    config.CounterChallengeDeclinedCooldownDays = CounterChallengeCooldownDays;
    data->Tiers = RecordModel::MakeList<Ptr<PvPWageringTierDto>>({});
    for (const auto& spec : WageringTiers) data->Tiers->push_back(WageringTierRecord(spec, level));
    return DataReply(data);
}

ScriptedReply WageringServerFake::Challenge(const RecordedRequest& request, int userId) {
    const auto body = DecodeBody<Duvevoze::Zidavo::Common::DiceCreatePvPWageringGameRequest>(request);
    // Both a body that cannot be decoded and one without a tier key end here.
    if (!body || !body->WageringTierKey) return WageringRefused(WageringUnreadable);
    const auto* spec = WageringTierOf(*body->WageringTierKey);
    if (!spec) return WageringRefused(WageringNotFound);
    const int level = _level ? _level(userId) : 1;
    if (!WageringTierRecord(*spec, level)->IsUnlocked()) return WageringRefused(WageringNotFound);
    // Free means that neither the commodity nor the cost was sent. Sending just one makes it a
    // paid entry, which then fails the check below because the missing half falls back to -1 or an
    // empty key.
    const bool free = !body->ExpectedEntryCommodityKey && !body->ExpectedEntryCost;
    int opponentId = body->OpponentUserId.value_or(0);
    std::optional<AccountServerFake::Account> opponent;
    bool paired = false;
    {
        std::lock_guard<std::mutex> guard(_lock);
        if (free) {
            // Free entry: the first tier, once, against the house bot.
            if (_freeUsed.count(userId) || spec != &WageringTiers[0] || opponentId != GameServerFake::HouseBotId)
                return WageringRefused(WageringPriceMismatch);
        } else if (body->ExpectedEntryCost.value_or(-1) != spec->Stake || body->ExpectedEntryCommodityKey.value_or("") != StakeKey) {
            return WageringRefused(WageringPriceMismatch);
        }
        // Pairing applies only when the request names nobody, and an account is not paired with
        // itself. If the last wagerer can no longer be found, the house bot plays.
        if (!body->OpponentUserId && _lastWagered && *_lastWagered != userId) {
            opponent = _accounts.Find(*_lastWagered);
            paired = opponent.has_value();
        }
    }
    // The house bot is left out of the account lookup, so opponent stays empty for it; the seat
    // and name chosen below depend on that.
    if (body->OpponentUserId && opponentId != GameServerFake::HouseBotId) {
        opponent = _accounts.Find(opponentId);
        if (!opponent) return WageringRefused(54102);
        if (opponent->Id == userId) return WageringRefused(54105);
    }
    // The paired account stakes too; one that cannot meets the house bot instead.
    if (paired && _economy.Holding(opponent->Id, StakeKey) < spec->Stake) {
        paired = false;
        opponent.reset();
    }
    // The checks above move no money, so a refusal up to this point leaves all holdings as they
    // were. A free entry skips the debit.
    if (!free)
        if (const auto refused = _economy.Debit(userId, StakeKey, spec->Stake)) return WageringRefused(*refused);
    if (paired) _economy.Debit(opponent->Id, StakeKey, spec->Stake);
    // True only for a real account the request named. A paired account has no OpponentUserId and
    // the house bot leaves opponent empty, so both count as random and their game is opened as
    // already playing; a named player has to accept first.
    const bool named = body->OpponentUserId && opponent;
    const bool playing = !named;
    const int otherId = opponent ? opponent->Id : GameServerFake::HouseBotId;
    const std::string otherName = opponent ? opponent->Name : std::string(GameServerFake::HouseBotName);
    const auto tier = WageringTierRecord(*spec, level);
    // Called without _lock, because the games fake's hooks take _lock while holding the games
    // fake's own lock; the opposite order here could deadlock.
    auto opened = _games.OpenGameWith(userId, otherId, otherName, body->StartContext.value_or(0), playing, [&](GameDto& game) {
        game.PvPWageringTier = tier;
        game.IsRandom = !named;
    });
    std::lock_guard<std::mutex> guard(_lock);
    Wager& wager = _wagers[opened.GameId];
    wager.TierKey = spec->Key;
    // A free entry is entered with 0 instead of being left out: Ended pays only seats listed in
    // Paid, while Declined returns the amount itself. A free bronze win therefore pays 10, and a
    // decline returns nothing.
    wager.Paid[userId] = free ? 0 : spec->Stake;
    // A named opponent is not listed yet; Accept adds that stake once it has been taken.
    if (paired) wager.Paid[otherId] = spec->Stake;
    // KeepWager writes what _wagers holds at that moment, so it has to follow the stakes above.
    KeepWager(opened.GameId);
    if (free) {
        _freeUsed.insert(userId);
        KeepFreeEntryUsed(userId);
    } else {
        // The next challenge without an opponent meets this account (a free entry meets the bot).
        _lastWagered = userId;
        KeepLastWagered();
    }
    return opened.Reply;
}

// Looks up the wager, takes the stake, then asks the games fake to start the game. _lock is held
// only around the reads and writes of _wagers, not across the calls to the other fakes.
ScriptedReply WageringServerFake::Accept(const std::string& gameId, int userId) {
    int32_t stake = 0;
    {
        std::lock_guard<std::mutex> guard(_lock);
        const auto found = _wagers.find(gameId);
        // A declined or finished wager is settled, so it cannot be accepted afterwards.
        if (found == _wagers.end() || found->second.Settled) return WageringRefused(WageringNotFound);
        stake = StakeOf(found->second.TierKey);
    }
    const auto game = _games.Game(gameId);
    // Only the player in the second seat can accept, and only while the game is still Requested; a
    // second acceptance is refused here before it costs anything.
    if (!game || game->Status != Duvevoze::Common::GameStatus::Requested || !game->Player2 || game->Player2->UserId != userId)
        return WageringRefused(WageringNotFound);
    // The stake is taken before the game starts, so a player who cannot pay leaves the challenge
    // open.
    if (const auto refused = _economy.Debit(userId, StakeKey, stake)) return WageringRefused(*refused);
    auto reply = _games.AcceptRequestedGame(gameId, userId);
    if (!reply) {
        // The game could not be accepted after all, so the stake just taken goes back.
        _economy.Credit(userId, StakeKey, stake);
        return WageringRefused(WageringNotFound);
    }
    std::lock_guard<std::mutex> guard(_lock);
    // From here on Ended counts this player as part of the wager.
    _wagers[gameId].Paid[userId] = stake;
    KeepWager(gameId);
    return *reply;
}

// Under the games fake's lock (and inside its request's transaction): only
// this fake's state, the economy's and the inbox's.
void WageringServerFake::Declined(const std::string& gameId) {
    DevServerDatabase::Atomically(_database, [&] {
        std::lock_guard<std::mutex> guard(_lock);
        const auto found = _wagers.find(gameId);
        if (found == _wagers.end() || found->second.Settled) return;
        // Settled is set and stored before the money moves, so a repeated call returns early and
        // nothing is paid twice.
        found->second.Settled = true;
        KeepWager(gameId);
        // The screen after the game claims the bet back.
        for (const auto& [account, paid] : found->second.Paid)
            PayOut(account, gameId, paid, Duvevoze::Common::RewardInboxItemType::PvPWageringRefund, "Wager returned");
    });
}

// Pays by the stake of the tier, not by the amounts in Paid, which only decide who takes part. A
// game without a wager, or one already settled, is left alone.
void WageringServerFake::Ended(const std::string& gameId, int winnerId, const std::vector<int>& seats) {
    DevServerDatabase::Atomically(_database, [&] {
        std::lock_guard<std::mutex> guard(_lock);
        const auto found = _wagers.find(gameId);
        if (found == _wagers.end() || found->second.Settled) return;
        Wager& wager = found->second;
        wager.Settled = true;
        KeepWager(gameId);
        const int32_t stake = StakeOf(wager.TierKey);
        // The payout of every seat in the wager (a free entry's player as if staked).
        for (const int seat : seats) {
            // Skips the house bot and a named opponent who never accepted, as neither has an entry
            // in Paid.
            if (!wager.Paid.count(seat)) continue;
            const auto kind = Duvevoze::Common::RewardInboxItemType::PvPWageringGameEndPayout;
            // A winner of 0 is a tie: in silver each listed seat gets its 10 back. Otherwise the
            // winning seat gets 20 and the other nothing; when the house bot wins, nobody is paid.
            if (winnerId == 0) PayOut(seat, gameId, stake, kind, "Wager returned");
            else if (winnerId == seat) PayOut(seat, gameId, stake * 2, kind, "Wager won");
        }
    });
}

// Under _lock. With an inbox the money waits there as a payout of the game
// (credited once, when the client claims it); without one it is credited now.
void WageringServerFake::PayOut(int account, const std::string& gameId, int32_t bonusRolls,
                                Duvevoze::Common::RewardInboxItemType kind, const char* title) {
    // Drops the refund of a declined free entry, which would otherwise leave an empty payout in
    // the inbox.
    if (bonusRolls <= 0) return;
    if (!_inbox) {
        _economy.Credit(account, StakeKey, bonusRolls);
        return;
    }
    EventsServerFake::Entry payout;
    payout.ItemType = static_cast<int32_t>(kind);
    payout.Title = title;
    // Ties the payout to its game through the metadata, next to the kind that tells a refund from
    // an end-of-game payout.
    payout.Metadata = nlohmann::json{{"gameId", gameId}}.dump();
    payout.Rewards = {{StakeKey, bonusRolls}};
    _inbox->AddEntry(account, std::move(payout));
}

}  // namespace Dice::Testing
