#pragma once
// The community events of the game server: "community-events" lists one
// event of the week ("Spring", currency "CommunityCoin"; personal goal of
// six thresholds, base 100 growing by 50, each with a reward; community tiers
// at 1000, 5000 and 20000; a "VanityDice" reward for completing it). The
// player's currency is the account's holding in the economy fake; once
// CreditGames is on, every finished game credits 40 to each of its players
// there and adds it to the community's total, kept in the database, and the
// mover's turn reply names the coins won. AddContent puts the event's
// package (its colours and twelve pictures) and the currency's five inline
// icons in the content fake's table. "community-events/Spring/leaderboard"
// ranks the accounts holding the currency by their holding (query "start"
// and "pageSize", or "aroundUser" and "pageSize" for the page around that
// user), ".../buddies/leaderboard" the asking player and their buddies.
//
//   CommunityServerFake community(accounts, economy, games, database.get());
//   if (auto reply = community.Handle(request)) return *reply;
//
// Thread-safe.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "devserver/AccountServerFake.h"
#include "devserver/DevServerDatabase.h"
#include "devserver/LoopbackGameServer.h"

namespace Dice::Testing {

class ContentServerFake;
class EconomyServerFake;
class GameServerFake;

class CommunityServerFake {
public:
    static constexpr const char* EventKey = "Spring";
    static constexpr const char* Currency = "CommunityCoin";
    static constexpr int32_t PerGame = 40;

    CommunityServerFake(AccountServerFake& accounts, EconomyServerFake& economy, GameServerFake& games,
                        DevServerDatabase* database = nullptr);

    std::optional<ScriptedReply> Handle(const RecordedRequest& request);
    // The currency's name in the economy's manifest.
    void AddToEconomy();
    void AddContent(ContentServerFake& content);
    // Whether a finished game credits its coins (off by default, so that the
    // holdings of a run without the event stay as they were).
    void CreditGames(bool on);
    int64_t CommunityTotal() const;

private:
    // Credits a finished game's coins; false when games credit none.
    bool Finished(int userId);
    ScriptedReply Leaderboard(const RecordedRequest& request, int userId, bool buddiesOnly) const;

    AccountServerFake& _accounts;
    EconomyServerFake& _economy;
    GameServerFake& _games;
    DevServerDatabase* _database;
    mutable std::mutex _lock;
    int64_t _total = 0;
    bool _creditGames = false;
};

}  // namespace Dice::Testing
