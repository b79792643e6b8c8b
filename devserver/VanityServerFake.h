#pragma once
// The vanity side of the game server: per account, the equipped die and
// frame ("me/vanity-items": GET all, PUT "me/vanity-items/{domain}" with the
// key to equip, DELETE "me/vanity-items/{domain}" back to nothing) and the
// account's holdings of one commodity category (GET "inventory" with
// "commodityCategoryKey"). A PUT of a key the account does not hold (in the
// economy fake) is refused (-3), so nobody wears what they never got.
//
//   VanityServerFake vanity(accounts, economy, database.get());
//   games.SetEquippedVanityItems([&vanity](int userId) { return vanity.Equipped(userId); });
//   ... if (auto reply = vanity.Handle(request)) return *reply;
//
// With a database the equipped items are kept in it (the table
// "equipped_vanity_items", made when missing), written in the request's
// transaction. Thread-safe.
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "devserver/AccountServerFake.h"
#include "devserver/DevServerDatabase.h"
#include "devserver/EconomyServerFake.h"
#include "devserver/LoopbackGameServer.h"
#include "records/user/UserRecords.h"

namespace Dice::Testing {

class VanityServerFake {
public:
    VanityServerFake(AccountServerFake& accounts, EconomyServerFake& economy, DevServerDatabase* database = nullptr);

    // The reply to a vanity route of a signed-in account; none for any other request.
    std::optional<ScriptedReply> Handle(const RecordedRequest& request);

    // What the server holds as equipped (a developer's or a test's set-up; no holding is checked).
    void SetEquipped(int userId, const std::string& domain, const std::string& commodityKey);
    // The console's "equip USER DOMAIN KEY" (USER: an id or a name): SetEquipped; one line back.
    static constexpr const char* Usage = "equip USER VanityDice|VanityFrames KEY";
    std::string Command(const std::string& arguments);
    // The account's equipped items as the player records carry them; null when nothing is equipped.
    std::shared_ptr<Duvevoze::Common::EquippedVanityItems> Equipped(int userId) const;

private:
    ScriptedReply Route(const RecordedRequest& request, int userId);
    ScriptedReply CategoryInventory(const RecordedRequest& request, int userId) const;
    void Save(int userId, const std::string& domain);
    void Load();

    AccountServerFake& _accounts;
    EconomyServerFake& _economy;
    DevServerDatabase* _database;
    mutable std::mutex _lock;
    std::map<int, std::map<std::string, std::string>> _equipped;  // account -> domain -> key
};

}  // namespace Dice::Testing
