#pragma once
// The Vuzo Vadevi towers of the game server, with state per account:
// "towers" (the open tower "1" of tiers of 3, 4 and 5 masters with a skin of
// colours and image paths, and the expired tower "2"), "me/towers/{id}" (the
// tower's game at the player's master, a new one when none is open), and the
// changes of that game "me/towers/{id}/rewind", "/resurrect" and "/reset".
// Each change is charged on the server, in the economy fake: the rewind
// costs RewindCost, the resurrection ResurrectionCost (waived for a rewarded
// video only with developer credits allowed), keeping the position of an
// expired tower ExpirationCost, all in "BonusRoll"; a shortage is refused
// with 15011 and changes nothing.
//
//   TowersServerFake towers(accounts, economy, database.get());
//   if (auto reply = towers.Handle(request)) return *reply;   // else the next fake
//
// Every change is kept in the database (when given). Thread-safe.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "devserver/AccountServerFake.h"
#include "devserver/DevServerDatabase.h"
#include "devserver/LoopbackGameServer.h"

namespace Dice::Testing {

class EconomyServerFake;

class TowersServerFake {
public:
    static constexpr const char* CostKey = "BonusRoll";
    static constexpr int32_t RewindCost = 1;
    static constexpr int32_t ResurrectionCost = 2;
    static constexpr int32_t ExpirationCost = 2;
    static constexpr const char* OpenTower = "1";
    static constexpr const char* ExpiredTower = "2";

    TowersServerFake(AccountServerFake& accounts, EconomyServerFake& economy, DevServerDatabase* database = nullptr);

    std::optional<ScriptedReply> Handle(const RecordedRequest& request);
    static bool IsTowersRoute(const std::string& route);

    struct Standing {
        int32_t TierIndex = 0;
        int32_t MasterIndex = 0;
        // The number of the tower game open; 0 before the first.
        int32_t GameNumber = 0;
    };
    Standing StandingOf(int userId, const std::string& towerId) const;

private:
    ScriptedReply Route(const RecordedRequest& request, int userId);
    void Keep(int userId, const std::string& towerId);
    void Load();

    AccountServerFake& _accounts;
    EconomyServerFake& _economy;
    DevServerDatabase* _database;
    mutable std::recursive_mutex _lock;
    std::map<std::pair<int, std::string>, Standing> _standings;
};

}  // namespace Dice::Testing
