#pragma once
// The events side of the game server, with state per account: the event
// lobby ("event-lobby"), the reward inbox ("reward-inbox") and its claims
// ("reward-inbox/{id}/claim"). Mounted in front of the economy fake, which
// it credits on the server side when a reward is claimed:
//
//   EventsServerFake events(accounts, economy, &games, database.get());
//   if (auto reply = events.Handle(request)) return *reply;   // else the next fake
//
// The lobby is one fixed record, version "dev-events-1": two events (one
// linking "game://game/weeklychallenge") and a marquee, sent whole only to a
// client holding another version (the same version gets the version alone).
// Each account's inbox starts with a RegularTournament entry of 250
// "BonusRoll"; each finished game of two seats adds an EndGameReward entry per player
// (metadata {"gameId":"<id>"}), 10 "ZizizevEdud" to the winner. With
// SetEndGameRewards (dice-dev-server --end-game-rewards ROLLS,DIAMONDS) such
// a game also earns each player that many "BonusRoll" and "ZizizevEdud" in an
// entry of their own (same metadata), which the mover's turn reply lists as
// the game's end-of-game rewards, naming the entry. A mover who won finds
// the winner's 10 "ZizizevEdud" among them too (added to the earned
// diamonds; the payout entry named when nothing else was earned). Every
// reply that carries a finished game names these terms (EndGameRewardTerms). A claim
// credits the entry's rewards once: a repeat gets the first reply, an id the
// account does not hold an error (-3).
//
// Every change is kept in the database (when given), in the request's
// transaction. Each later event feature adds its routes in a file of its own
// (EventsServerFake<Feature>.cpp), named in IsEventsRoute and reached from Route.
//
// Thread-safe: the server thread calls Handle while tests look at the state.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "devserver/AccountServerFake.h"
#include "devserver/DevServerDatabase.h"
#include "devserver/LoopbackGameServer.h"

namespace Duvevoze::Common {
struct EndGameRewardContext;
}
namespace Duvevoze::Zidavo::Common {
struct GameDto;
}

namespace Dice::Testing {

class EconomyServerFake;
class GameServerFake;

class EventsServerFake {
public:
    static constexpr const char* LobbyVersion = "dev-events-1";
    static constexpr int UnknownReward = -3;
    // The diamonds ("ZizizevEdud") that the winner of a game of two seats is
    // paid, which the game's replies name as its end-of-game reward terms.
    static constexpr int32_t WinnerDiamonds = 10;
    // The end-of-game reward terms of a finished game for one of its players
    // (the games fake sends them with the game): the winner's diamonds alone,
    // nothing for the score; none for a game of one seat.
    static std::shared_ptr<Duvevoze::Common::EndGameRewardContext> EndGameRewardTerms(
        const Duvevoze::Zidavo::Common::GameDto& record, int userId);

    // With a database, its state is loaded first. `games` reports the games
    // that end (none: no payouts).
    EventsServerFake(AccountServerFake& accounts, EconomyServerFake& economy, GameServerFake* games = nullptr,
                     DevServerDatabase* database = nullptr);

    // The reply to an events route, none for another route.
    std::optional<ScriptedReply> Handle(const RecordedRequest& request);
    static bool IsEventsRoute(const std::string& route);

    struct Entry {
        std::string RewardId;
        int32_t ItemType = 0;
        std::string Title;
        std::string Metadata;
        std::map<std::string, int32_t> Rewards;
        bool Claimed = false;
    };
    // The account's inbox (claimed entries included), in the order made.
    std::vector<Entry> Inbox(int userId) const;
    // Adds an entry to the account's inbox (its id made here), returning the id.
    std::string AddEntry(int userId, Entry entry);
    int Claims() const;
    // What every finished game of two seats earns each of its players (see
    // above); both 0, the default, earn nothing.
    struct EndGameRewards {
        int32_t BonusRolls = 0;
        int32_t Diamonds = 0;
    };
    void SetEndGameRewards(EndGameRewards rewards);
    // "ROLLS,DIAMONDS", each from 0 to 1000; none for anything else.
    static std::optional<EndGameRewards> ParseEndGameRewards(const std::string& text);
    static constexpr const char* EndGameRewardsUsage = "--end-game-rewards takes two numbers from 0 to 1000, ROLLS,DIAMONDS";
    // The base address of the marquee's background picture (served here);
    // without one the marquee has no background.
    void SetPictureHost(std::string baseUrl);
    static constexpr const char* MarqueeBackgroundRoute = "events/marquees/1/background.png";

private:
    struct Account;
    ScriptedReply Route(const RecordedRequest& request, int userId);
    ScriptedReply Lobby(const RecordedRequest& request) const;
    ScriptedReply InboxReply(int userId);
    ScriptedReply Claim(int userId, const std::string& rewardId);
    Account& Opened(int userId);
    // The mover's end-of-game rewards (commodity key, quantity) and the id of
    // their entry; none without end-of-game rewards.
    struct Earned {
        std::vector<std::pair<std::string, int32_t>> Rewards;
        std::string RewardInboxId;
    };
    Earned GameEnded(const std::string& gameId, const std::vector<int>& players, int winnerId);
    std::string AddLocked(int userId, Entry entry);
    // The database side (in the caller's transaction).
    void Load();
    void Save(int userId, const Entry& entry, const ScriptedReply* claimReply);

    AccountServerFake& _accounts;
    EconomyServerFake& _economy;
    DevServerDatabase* _database;
    mutable std::recursive_mutex _lock;
    std::map<int, std::shared_ptr<Account>> _accountsState;
    int _claims = 0;
    std::string _pictureHost;
    EndGameRewards _endGameRewards;
};

}  // namespace Dice::Testing
