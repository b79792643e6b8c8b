#pragma once
// Wagering ("Ziru Zurudud") on the game server, with state per account:
// "pvp-wagering/config" (three tiers: "Bronze" staking 5 BonusRoll, "Silver"
// 10 and "Gold" 20, locked below level 5; the winner gets twice the stake,
// the loser nothing, a tie the stake back; free entry in the first tier until
// the account has used it, against the house bot as FreeEntryBot; buddy
// matching off unless turned on), "games/pvp-wagering" (a challenge: with an
// opponent, a Requested game for that player; without, a game already
// accepted against the signed-in account that last wagered, else the house
// bot, marked random) and "pvp-wagering/accept-challenge/{id}".
//
//   WageringServerFake wagering(accounts, games, economy, [&](int id) { return progress.Level(id); }, database.get());
//   if (auto reply = wagering.Handle(request)) return *reply;   // else the next fake
//
// Money goes through the economy fake: the stake is taken when a challenge
// is created (the challenger's; also the paired account's, or the house bot
// plays instead) and when it is accepted, given back when it is declined, and
// the tier's rewards are paid once, when the game ends (nobody's for a game
// that was never accepted). With a reward inbox (UseRewardInbox), the
// declined stake and the tier's rewards are instead put there once, as a
// payout of the game for each account due one, and credited once, when the
// client claims it (its end of the game refreshes the inbox and claims the
// game's payouts; the screen after a wagering game claims them too).
// A challenge checks the stake the client expects (25005 when it differs:
// none for a free entry) and the holdings (15011).
//
// Options: "--wagering-buddy-matching" turns buddy matching on;
// "--wagering-status N" gives every account that wagering status.
// FailNext answers the next challenge or acceptance with an error code.
// Which accounts used their free entry, the account that wagered last and
// every wager's stakes are kept in the database (when given), so a restarted
// server neither offers a used free entry again nor loses a stake it holds.
// Thread-safe.
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <functional>
#include <vector>

#include "devserver/AccountServerFake.h"
#include "devserver/DevServerDatabase.h"
#include "devserver/LoopbackGameServer.h"
#include "records/platform/RewardInboxItemType.h"

namespace Dice::Testing {

class EconomyServerFake;
class EventsServerFake;
class GameServerFake;

class WageringServerFake {
public:
    static constexpr const char* StakeKey = "BonusRoll";
    static constexpr int GoldLevel = 5;
    static constexpr const char* Usage = "[--wagering-buddy-matching] [--wagering-status N]";

    WageringServerFake(AccountServerFake& accounts, GameServerFake& games, EconomyServerFake& economy,
                       std::function<int(int userId)> level, DevServerDatabase* database = nullptr);

    std::optional<ScriptedReply> Handle(const RecordedRequest& request);
    // The options above (the status takes the next word); a refusal's text, or none.
    static bool TakesOption(const std::string& option);
    std::optional<std::string> ApplyOption(const std::string& option, const std::string& value);
    void SetBuddyMatching(bool on);
    // Declined stakes and the tiers' rewards are paid through this inbox from now on.
    void UseRewardInbox(EventsServerFake& inbox);
    void SetStatus(int status);
    // The next challenge ("games/pvp-wagering") or acceptance
    // ("pvp-wagering/accept-challenge") answers with this error code.
    void FailNext(const std::string& route, int errorCode);

    // The named challenges an account may send in a day (the configuration
    // reports the cap reached once it has sent as many in the last 24 hours),
    // and the cool-down it reports after a declined counter-challenge.
    static constexpr int32_t MaxInvitesPerDay = 20;
    static constexpr int32_t CounterChallengeCooldownDays = 3;
    // A tier's stake (by key "bronze", "silver", "gold"); 0 for no tier.
    static int32_t StakeOf(const std::string& tierKey);

private:
    struct Wager {
        std::string TierKey;
        std::map<int, int32_t> Paid;  // by account: the stake taken
        bool Settled = false;
    };
    std::optional<ScriptedReply> Answer(const RecordedRequest& request, const std::string& route, bool accept);
    ScriptedReply Config(int userId);
    ScriptedReply Challenge(const RecordedRequest& request, int userId);
    ScriptedReply Accept(const std::string& gameId, int userId);
    void Declined(const std::string& gameId);
    void Ended(const std::string& gameId, int winnerId, const std::vector<int>& seats);
    void PayOut(int account, const std::string& gameId, int32_t bonusRolls, Duvevoze::Common::RewardInboxItemType kind,
                const char* title);
    // The database side (WageringServerFakeDatabase.cpp): read once at the
    // start, then each change written in the request's transaction, under _lock.
    void Load();
    void KeepFreeEntryUsed(int userId);
    void KeepLastWagered();
    void KeepWager(const std::string& gameId);

    AccountServerFake& _accounts;
    GameServerFake& _games;
    EconomyServerFake& _economy;
    std::function<int(int)> _level;
    DevServerDatabase* _database;
    EventsServerFake* _inbox = nullptr;
    mutable std::mutex _lock;
    bool _buddyMatching = false;
    int _status = 0;
    std::set<int> _freeUsed;
    std::optional<int> _lastWagered;
    std::map<std::string, Wager> _wagers;  // by game id
    std::map<std::string, std::vector<int>> _failures;
};

}  // namespace Dice::Testing
