/*
 * Keeps what each account wears per vanity domain, and lists the account's holdings. Handle picks
 * out its routes, finds the account and runs Route in a transaction; Route answers the inventory
 * through CategoryInventory and reads or changes the equipped items itself. The items live in
 * _equipped under _lock, and Save copies one changed slot to the database, from which Load fills
 * the map at construction. The lock is not recursive: Save expects it held, while Equipped and
 * SetEquipped take it themselves and must be called without it.
 */
#include "devserver/VanityServerFake.h"

#include <sstream>

#include "devserver/FakeCodec.h"
#include "records/economy/InventoryRecords.h"
#include "records/game/GameSideRecords.h"

namespace Dice::Testing {

using namespace Duvevoze::Common;

namespace {

constexpr const char* VanityRoute = "me/vanity-items";

// Command and Route ask this before they touch a slot; SetEquipped does not, so its callers answer
// for the domain they pass.
bool KnownDomain(const std::string& domain) {
    return domain == EquippedVanityItems::DiceDomain || domain == EquippedVanityItems::FramesDomain;
}

}  // namespace

VanityServerFake::VanityServerFake(AccountServerFake& accounts, EconomyServerFake& economy, DevServerDatabase* database)
    : _accounts(accounts), _economy(economy), _database(database) {
    if (_database) Load();
}

// Adds to _equipped without clearing it, which suits its one call, from the constructor, when the
// map is still empty.
void VanityServerFake::Load() {
    DevServerDatabase::Atomically(_database, [&] {
        _database->Run(
            "CREATE TABLE IF NOT EXISTS equipped_vanity_items (user_id INTEGER NOT NULL, domain TEXT NOT NULL, "
            "key TEXT NOT NULL, PRIMARY KEY (user_id, domain))");
        std::lock_guard<std::mutex> guard(_lock);
        _database->Each("SELECT user_id, domain, key FROM equipped_vanity_items", {},
                        [this](const DevServerDatabase::Row& row) {
                            _equipped[static_cast<int>(row.Int(0))][row.Text(1)] = row.Text(2);
                        });
    });
}

// Makes the table agree with one slot of the map: a filled slot replaces its row, a missing one
// deletes it. Change _equipped first, and hold the lock.
void VanityServerFake::Save(int userId, const std::string& domain) {
    if (!_database) return;
    const auto& slots = _equipped[userId];
    const auto found = slots.find(domain);
    if (found == slots.end())
        _database->Run("DELETE FROM equipped_vanity_items WHERE user_id = ? AND domain = ?",
                       {std::int64_t{userId}, domain});
    else
        _database->Run("INSERT OR REPLACE INTO equipped_vanity_items (user_id, domain, key) VALUES (?, ?, ?)",
                       {std::int64_t{userId}, domain, found->second});
}

void VanityServerFake::SetEquipped(int userId, const std::string& domain, const std::string& commodityKey) {
    // The transaction comes before the lock, in the same order as in Handle and Route, so the two
    // are not taken in opposite orders by different threads.
    DevServerDatabase::Atomically(_database, [&] {
        std::lock_guard<std::mutex> guard(_lock);
        _equipped[userId][domain] = commodityKey;
        Save(userId, domain);
    });
}

std::string VanityServerFake::Command(const std::string& arguments) {
    std::istringstream words(arguments);
    std::string user, domain, key, more;
    // Exactly three words are wanted; a fourth gets the usage line too.
    if (!(words >> user >> domain >> key) || (words >> more)) return std::string("equip: usage: ") + Usage;
    if (!KnownDomain(domain)) return "equip: unknown domain " + domain;
    std::optional<AccountServerFake::Account> account;
    // At most nine digits, so the number fits an int and stoi cannot throw.
    if (!user.empty() && user.find_first_not_of("0123456789") == std::string::npos && user.size() < 10)
        account = _accounts.Find(std::stoi(user));
    // The text is tried as a name when no id matched, so a name made of digits is still found
    // unless it equals another account's id.
    if (!account) account = _accounts.Find(user);
    if (!account) return "equip: no user " + user;
    SetEquipped(account->Id, domain, key);
    return "equip: " + std::to_string(account->Id) + " wears " + key + " as " + domain;
}

std::shared_ptr<EquippedVanityItems> VanityServerFake::Equipped(int userId) const {
    std::lock_guard<std::mutex> guard(_lock);
    const auto found = _equipped.find(userId);
    // A DELETE can leave an account with an empty map, which counts the same as no entry at all.
    if (found == _equipped.end() || found->second.empty()) return nullptr;
    auto record = std::make_shared<EquippedVanityItems>();
    record->UserId = userId;
    for (const auto& [domain, key] : found->second) (*record->Items)[domain] = key;
    return record;
}

std::optional<ScriptedReply> VanityServerFake::Handle(const RecordedRequest& request) {
    const std::string route = request.Route();
    // The slash is part of the second test, so a longer route that merely begins with the same
    // letters is not taken. Of "inventory" only GET is answered here.
    const bool mine = route == VanityRoute || route.rfind(std::string(VanityRoute) + "/", 0) == 0 ||
                      (route == "inventory" && request.Method == "GET");
    if (!mine) return std::nullopt;
    const auto user = _accounts.SignedInAs(request);
    if (!user) return std::nullopt;  // the next fake answers an unsigned request as it does any other
    return DevServerDatabase::Atomically(_database, [&] { return Route(request, user->Id); });
}

ScriptedReply VanityServerFake::Route(const RecordedRequest& request, int userId) {
    const std::string route = request.Route();
    if (route == "inventory") return CategoryInventory(request, userId);
    if (route == VanityRoute) {
        if (request.Method != "GET") return ErrorReply(-2, "Say which vanity domain.");
        // Called before Route takes the lock further down, because Equipped locks it itself. Its
        // null becomes an empty record with the user's id, so the reply has a record either way.
        auto data = Equipped(userId);
        if (!data) {
            data = std::make_shared<EquippedVanityItems>();
            data->UserId = userId;
        }
        return DataReply(data);
    }
    // The 1 skips the slash: "me/vanity-items/VanityDice" leaves "VanityDice".
    const std::string domain = route.substr(std::string(VanityRoute).size() + 1);
    if (!KnownDomain(domain)) return ErrorReply(-3, "No such vanity domain.");
    std::lock_guard<std::mutex> guard(_lock);
    if (request.Method == "DELETE") {
        // Taking off what is not worn succeeds too: erase finds nothing, and the delete in Save
        // matches no row.
        _equipped[userId].erase(domain);
        Save(userId, domain);
        return ScriptedReply::Envelope(SuccessEnvelope());
    }
    if (request.Method != "PUT") return ErrorReply(-2, "Vanity items are equipped with PUT.");
    const auto body = DecodeBody<Duvevoze::Zidavo::Common::DiceEquipVanityItemRequest>(request);
    if (!body || !body->CommodityKey || body->CommodityKey->empty()) return ErrorReply(-14, "The body could not be read.");
    // Checked at the moment of equipping only; an item worn already is not looked at again here.
    if (_economy.Holding(userId, *body->CommodityKey) <= 0) return ErrorReply(-3, "You do not own that vanity item.");
    _equipped[userId][domain] = *body->CommodityKey;
    Save(userId, domain);
    return ScriptedReply::Envelope(SuccessEnvelope());
}

// Reads only the economy fake and not _equipped, so it takes no lock of its own.
ScriptedReply VanityServerFake::CategoryInventory(const RecordedRequest& request, int userId) const {
    const auto category = request.QueryValue("commodityCategoryKey");
    std::map<std::string, EconomyServerFake::Commodity> manifest;
    // Indexed by key to find each held item's name and category; if a key is listed twice, emplace
    // keeps the first.
    for (auto& commodity : _economy.Manifest()) manifest.emplace(commodity.Key, commodity);
    auto data = std::make_shared<InventoryGetResponse>();
    for (const auto& [key, quantity] : _economy.HeldItems(userId)) {
        const auto known = manifest.find(key);
        // An item that has run out, or that the manifest does not list, is left out of the reply.
        if (quantity <= 0 || known == manifest.end()) continue;
        // A missing or empty category filters nothing, and the whole inventory is returned.
        if (category && !category->empty() && known->second.CategoryKey != *category) continue;
        auto info = std::make_shared<InventoryInfo>();
        info->CommodityKey = key;
        info->CommodityName = known->second.Name;
        info->CategoryKey = known->second.CategoryKey;
        info->Quantity = quantity;
        data->Items->push_back(info);
    }
    return DataReply(data);
}

}  // namespace Dice::Testing
