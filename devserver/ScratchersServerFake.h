#pragma once
// The first version's scratchers on the game server: the manifest
// ("scratchers/manifest": what redeeming each scratcher key grants) and the
// redeem (POST "scratchers/redeem/{key}"), over the economy fake's holdings.
// Mounted in front of the economy fake:
//
//   ScratchersServerFake scratchers(accounts, economy, &games, database.get());
//   if (auto reply = scratchers.Handle(request)) return *reply;   // else the next fake
//
// "Scratcher.CommonScratcher" grants 5 "BonusRoll", "Scratcher.SuperScratcher"
// 2 "ZizizevEdud", "EmptyScratcher" nothing (listed without a grant). A redeem
// debits one card of the key and credits its grant once; a key the account
// does not hold, or a losing one, is refused (NotHeld, Losing) and changes
// nothing. AddToEconomy lists the three keys in the economy's manifest
// under "Scratchers", gives new accounts 2 common cards and 1 empty one, and
// opens the "ScratchersStore" storefront; each finished game credits one
// common card to each of its players, and the turn that ends it lists that
// card among the mover's end-of-game rewards.
//
// The second version's cards (ScratchersV2ServerFake) are answered first.
//
// Every redeem is counted in the database (when given), in the request's
// transaction. Thread-safe.
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "devserver/AccountServerFake.h"
#include "devserver/DevServerDatabase.h"
#include "devserver/LoopbackGameServer.h"
#include "devserver/ScratchersV2ServerFake.h"

namespace Dice::Testing {

class EconomyServerFake;
class GameServerFake;

class ScratchersServerFake {
public:
    static constexpr const char* CommonKey = "Scratcher.CommonScratcher";
    static constexpr const char* SuperKey = "Scratcher.SuperScratcher";
    static constexpr const char* EmptyKey = "EmptyScratcher";
    static constexpr const char* MysteryDieKey = "Redeem.VanityDice";
    static constexpr const char* ManifestRoute = "scratchers/manifest";
    static constexpr const char* RedeemPrefix = "scratchers/redeem/";
    // The second version's card pages (answered by SecondVersion()).
    static constexpr const char* CardsV2Route = ScratchersV2ServerFake::CardsRoute;
    static constexpr int NotHeld = 7101;
    static constexpr int Losing = 7102;

    ScratchersServerFake(AccountServerFake& accounts, EconomyServerFake& economy, GameServerFake* games = nullptr,
                         DevServerDatabase* database = nullptr);

    // The economy's side of the scratchers: the manifest's keys, the
    // starting cards and the storefront (after its developer defaults).
    void AddToEconomy();
    // The reply to a scratchers route, none for another route.
    std::optional<ScriptedReply> Handle(const RecordedRequest& request);
    // The next request to ManifestRoute or to a redeem (RedeemPrefix) answers
    // this error; a second-version route goes to SecondVersion().FailNext.
    void FailNext(const std::string& route, int errorCode);
    // Redeems the account made (kept across restarts with a database).
    int Redeems(int userId) const;
    // The second version's cards, asked first by Handle.
    ScratchersV2ServerFake& SecondVersion() { return _secondVersion; }

private:
    ScriptedReply Redeem(int userId, const std::string& key);
    void Load();

    AccountServerFake& _accounts;
    EconomyServerFake& _economy;
    DevServerDatabase* _database;
    mutable std::mutex _lock;
    std::map<std::string, std::vector<int>> _failures;
    std::map<int, int> _redeems;
    ScratchersV2ServerFake _secondVersion;
};

}  // namespace Dice::Testing
