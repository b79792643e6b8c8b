#pragma once
// The wagering opponent picker's list on the game server:
// "pvp-wagering/buddies/{tier}" answers the signed-in account's buddies (the
// players it has games with, as "me/buddies" lists them) with what the
// picker sorts and shows: their level and whether it opens the tier, the
// BonusRoll they hold, the wagering games the two played and when, when the
// two last played and when the buddy last played at all, the addresses of
// the buddy's latest picture and (with SetEquippedVanityItems) the dice and
// frame it wears, and whether the two are friends on the social network (both
// connected to it, as "me/facebook-friends" lists them). Everyone accepts
// wagers.
//
//   WageringBuddiesServerFake buddies(accounts, games, economy, [&](int id) { return progress.Level(id); });
//   if (auto reply = buddies.Handle(request)) return *reply;   // else the next fake
//
// An unknown tier answers -3. Thread-safe.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "devserver/AccountServerFake.h"
#include "devserver/LoopbackGameServer.h"

namespace Duvevoze::Common {
struct EquippedVanityItems;
}

namespace Dice::Testing {

class EconomyServerFake;
class GameServerFake;

class WageringBuddiesServerFake {
public:
    static constexpr const char* RoutePrefix = "pvp-wagering/buddies/";

    WageringBuddiesServerFake(AccountServerFake& accounts, GameServerFake& games, EconomyServerFake& economy,
                              std::function<int(int userId)> level);

    std::optional<ScriptedReply> Handle(const RecordedRequest& request);
    // What each buddy wears (the vanity fake's), as the games fake's players carry it.
    void SetEquippedVanityItems(std::function<std::shared_ptr<Duvevoze::Common::EquippedVanityItems>(int userId)> equipped);

private:
    AccountServerFake& _accounts;
    GameServerFake& _games;
    EconomyServerFake& _economy;
    std::function<int(int)> _level;
    std::mutex _lock;
    std::function<std::shared_ptr<Duvevoze::Common::EquippedVanityItems>(int)> _equipped;
};

}  // namespace Dice::Testing
