#include "devserver/EconomyServerFake.h"

#include "records/economy/CommodityRecords.h"
#include "records/economy/InventoryRecords.h"
#include "devserver/FakeCodec.h"
#include "devserver/GameServerFake.h"

namespace Dice::Testing {

using namespace Duvevoze::Common;
using Duvevoze::Zidavo::Common::DiceCommodityDto;

namespace {

ScriptedReply EconomyRefused(int code) {
    static const std::map<int, std::string> messages = {
        {-14, "The body could not be read."},
        {-4, "Unauthorized"},
        {6002, "You have no bonus roll."},
        {15001, "The purchase was credited before."},
        {15003, "The receipt is not valid."},
        {15004, "The receipt is for another product."},
        {15011, "Insufficient funds."},
        {15020, "Quantity must not be zero."},
        {15030, "The transaction was rejected by a policy."},
    };
    const auto found = messages.find(code);
    return ErrorReply(code, found == messages.end() ? "Scripted error" : found->second);
}

}  // namespace

EconomyServerFake::EconomyServerFake(LoopbackGameServer& server, AccountServerFake& accounts, GameServerFake* games,
                                     DevServerDatabase* database)
    : _accounts(accounts), _games(games) {
    if (database) UseDatabase(*database);
    server.SetHandler([this](const RecordedRequest& request) { return Handle(request); });
    if (_games) _games->SetTurnCost([this](int userId) { return ChargeBonusRoll(userId); });
}

void EconomyServerFake::SetHolding(int userId, const std::string& key, int32_t quantity) {
    DevServerDatabase::Atomically(_database, [&] {
        std::lock_guard<std::mutex> guard(_lock);
        Inventory(userId)[key] = quantity;
        Flush(userId);
    });
}

void EconomyServerFake::Credit(int userId, const std::string& key, int32_t quantity) {
    DevServerDatabase::Atomically(_database, [&] {
        std::lock_guard<std::mutex> guard(_lock);
        Inventory(userId)[key] += quantity;
        Flush(userId);
        InventoryChanged(userId);
    });
}

std::optional<int> EconomyServerFake::Debit(int userId, const std::string& key, int32_t quantity) {
    return DevServerDatabase::Atomically(_database, [&]() -> std::optional<int> {
        std::lock_guard<std::mutex> guard(_lock);
        int32_t& held = Inventory(userId)[key];
        if (quantity < 0 || held < quantity) return 15011;
        held -= quantity;
        Flush(userId);
        InventoryChanged(userId);
        return std::nullopt;
    });
}

int32_t EconomyServerFake::Holding(int userId, const std::string& key) const {
    std::lock_guard<std::mutex> guard(_lock);
    const auto user = _inventories.find(userId);
    if (user == _inventories.end()) return 0;
    const auto found = user->second.find(key);
    return found == user->second.end() ? 0 : found->second;
}

std::map<std::string, int32_t> EconomyServerFake::HeldItems(int userId) const {
    std::lock_guard<std::mutex> guard(_lock);
    const auto user = _inventories.find(userId);
    return user == _inventories.end() ? std::map<std::string, int32_t>{} : user->second;
}

std::vector<EconomyServerFake::Commodity> EconomyServerFake::Manifest() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _manifest;
}

void EconomyServerFake::SetStartingHoldings(std::map<std::string, int32_t> holdings) {
    std::lock_guard<std::mutex> guard(_lock);
    _starting = std::move(holdings);
}

std::map<std::string, int32_t> EconomyServerFake::StartingHoldings() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _starting;
}

void EconomyServerFake::Reward(int userId, const std::string& key, int32_t quantity) {
    DevServerDatabase::Atomically(_database, [&] {
        std::lock_guard<std::mutex> guard(_lock);
        _rewards[userId][key] += quantity;
        SaveReward(userId, key);
    });
}

void EconomyServerFake::AllowDeveloperCredits(bool allowed) {
    std::lock_guard<std::mutex> guard(_lock);
    _devCredits = allowed;
}

bool EconomyServerFake::DeveloperCreditsAllowed() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _devCredits;
}

void EconomyServerFake::SetManifest(std::vector<Commodity> commodities, std::string version) {
    std::lock_guard<std::mutex> guard(_lock);
    _manifest = std::move(commodities);
    _manifestVersion = std::move(version);
}

void EconomyServerFake::FailNext(const std::string& route, int errorCode) {
    std::lock_guard<std::mutex> guard(_lock);
    _failures[route].push_back(errorCode);
}

void EconomyServerFake::ApplyThenAnswerStatus(int httpStatus) {
    std::lock_guard<std::mutex> guard(_lock);
    _statusAfterApplying = httpStatus;
}

void EconomyServerFake::AnswerNextUnreadable(const std::string& route) {
    std::lock_guard<std::mutex> guard(_lock);
    _unreadable.insert(route);
}

int EconomyServerFake::AppliedAdjustments() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _applied;
}

void EconomyServerFake::UseDeveloperDefaults() {
    SetManifest({{"BonusRoll", "BonusRolls", "Bonus Roll", "Bonus Rolls"},
                 // Diamonds are a category of their own, as the store's cards read them.
                 {"ZizizevEdud", "ZizizevEdud", "Diamond", "Diamonds"},
                 {"Stars", "Stars", "Star", "Stars"},
                 // The store's die has an effect and a held-die outline, each an asset bundle.
                 // It is a rare one, grade 3, with a gold-to-orange held outline and a green check mark.
                 {"Paws.VanityDice", "VanityDice", "Paws", "Paws", std::nullopt, std::nullopt, "paws_vfx", "paws_outline", 3, 3,
                  "#FFD700", "#FF8C00", "#2E8B57", std::nullopt, 1},
                 {"NoAds", "NoAds", "No Ads", "No Ads"},
                 // The price of a listing sold through the platform store, in US cents.
                 {"USP", "RealMoney", "US cent", "US cents"},
                 // The vanity items: a leveled frame family the levels award, the social
                 // network's die and frame, and the die of a limited-time meta achievement.
                 {"Legendary.VF.1", "VanityFrames", "Legendary", "Legendary", "Legendary", 1},
                 {"Legendary.VF.2", "VanityFrames", "Legendary", "Legendary", "Legendary", 2},
                 {"Legendary.VF.3", "VanityFrames", "Legendary", "Legendary", "Legendary", 3},
                 {"Social.VanityFrame.1", "VanityFrames", "Social", "Social"},
                 {"Social.VanityDice", "VanityDice", "Social", "Social"},
                 // The dice carry their rank among the featured ones (a rank orders
                 // only dice of a frame family, which none of these is).
                 {.Key = "Stars.VanityDice", .CategoryKey = "VanityDice", .Name = "Stars", .PluralName = "Stars", .FeaturePriority = 2},
                 // A ticket of a kind the client has no picture for: the thanks
                 // after a purchase show it as a scratch ticket by its flag.
                 {.Key = "MysteryTicket",
                  .CategoryKey = "MysteryTickets",
                  .Name = "Mystery Ticket",
                  .PluralName = "Mystery Tickets",
                  .UnknownScratcher = true}},
                "dev-1");
    SetStartingHoldings({{"BonusRoll", 3}, {"ZizizevEdud", 10}});
    // The stand-in platform store's products (app/StoreWiring.cpp prices them).
    // A card's pile of rolls is named by its display settings.
    AddStoreListing({"BonusRolls50", "dice.bonusrolls.50", 499, {{"BonusRoll", 50}}, std::nullopt, {},
                     {{"Icon", "HandfulOfRolls"}}});
    AddStoreListing({"BonusRolls120", "dice.bonusrolls.120", 999, {{"BonusRoll", 120}}, std::nullopt});
    AddStoreListing({"Diamonds10", "dice.diamonds.10", 199, {{"ZizizevEdud", 10}}, 1});
    // The store's die, featured: the dice collection and the events hub show it first.
    AddStoreListing({"PawsDie", "", 0, {{"Paws.VanityDice", 1}}, 1, {{"ZizizevEdud", 5}}, {{"IsFeaturedItem", "True"}}});
    // What a storefront card shows beyond a price and a quantity: no adverts
    // with a vanity die on top, diamonds on top, and a sale of the 120 rolls.
    AddStoreListing({"BonusRolls500NoAds", "dice.bonusrolls.500.noads", 2999,
                     {{"BonusRoll", 500}, {"NoAds", 1}, {"Paws.VanityDice", 1}}, std::nullopt});
    AddStoreListing({"BonusRolls300Diamonds", "dice.bonusrolls.300.diamonds", 1999,
                     {{"BonusRoll", 300}, {"ZizizevEdud", 2500}}, std::nullopt, {},
                     {{"BannerText", "Most popular"}, {"Icon", "BasketOfDiamonds"}}});
    // Its banner gives way to the best-value mark.
    AddStoreListing({"BonusRolls150Sale", "dice.bonusrolls.150.sale", 749, {{"BonusRoll", 150}}, std::nullopt, {},
                     {{"BannerText", "Last chance"}}, "BonusRolls120"});
    // A first offer of rolls for diamonds, once per player; bought, the
    // storefront offers the regular one in its place.
    AddStoreListing({"BonusRolls5Welcome", "", 0, {{"BonusRoll", 5}}, 1, {{"ZizizevEdud", 1}}, {}, {}, "BonusRolls5"});
    AddStoreListing({"BonusRolls5", "", 0, {{"BonusRoll", 5}}, std::nullopt, {{"ZizizevEdud", 3}}});
    // The bonus-roll storefront's sale runs for a month from the server's start (set before
    // the storefronts, whose version then stays the one named).
    SetStorefrontEndDate("BonusRollStore", Duvevoze::Common::DateTime::UtcNow().AddDays(30));
    // "Gameboard": the store popup a board opens for more rolls.
    SetStorefronts({{"BonusRollStore",
                     {"BonusRolls50", "BonusRolls120", "BonusRolls500NoAds", "BonusRolls300Diamonds",
                      "BonusRolls150Sale", "BonusRolls5Welcome"}},
                    {"Gameboard", {"BonusRolls50", "BonusRolls120"}},
                    {"DiamondStore", {"Diamonds10"}},
                    {"VanityDiceStore", {"PawsDie"}},
                    {"DirectSaleOffers", {"BonusRolls120"}},
                    // The promotion carousel of the current storefront screens.
                    {"StoreBanner", {"BonusRolls120"}}},
                   "dev-store-1");
    // What the store's experiments can ask for ("StorefrontMapping",
    // "ScheduledStoreFronts"): a winter sale of bonus rolls, and a weekend's
    // promotion for the players it targets.
    AddStorefrontMapping("WinterSale", {{"BonusRollStore", {"BonusRolls150Sale", "BonusRolls500NoAds"}}});
    AddScheduledStorefront("WeekendRolls", "StoreBanner", {"BonusRolls150Sale"},
                           Duvevoze::Common::DateTime::UtcNow().AddHours(-1), Duvevoze::Common::DateTime::UtcNow().AddDays(2));
}

std::map<std::string, int32_t>& EconomyServerFake::Inventory(int userId) {
    auto found = _inventories.find(userId);
    if (found == _inventories.end()) found = _inventories.emplace(userId, _starting).first;
    return found->second;
}

std::optional<int> EconomyServerFake::ChargeBonusRoll(int userId) {
    return DevServerDatabase::Atomically(_database, [&]() -> std::optional<int> {
        std::lock_guard<std::mutex> guard(_lock);
        int32_t& held = Inventory(userId)["BonusRoll"];
        if (held < 1) return 6002;
        held -= 1;
        InventoryChanged(userId);
        Flush(userId);
        return std::nullopt;
    });
}

ScriptedReply EconomyServerFake::Handle(const RecordedRequest& request) {
    const std::string route = request.Route();
    // The road's reconnect poll reads JSON: answer it as the real server
    // does, so that a connection lost mid-purchase is resumed.
    if (route == "heartbeat") return LoopbackGameServer::DefaultReply(request);
    const bool mine = route == "inventory/me/inventory" || route == "inventory/adjust" ||
                      route == "commodities/manifest" || route == "inventory/all-possible-inventory" ||
                      route == "store/purchase" || route == "store" || route == "store/internal/purchase";
    return DevServerDatabase::Atomically(_database, [&] {
        const auto user = mine ? _accounts.SignedInAs(request) : std::nullopt;
        if (!user) return _games ? _games->Handle(request) : _accounts.Handle(request);
        std::lock_guard<std::mutex> guard(_lock);
        if (auto failing = _failures.find(route); failing != _failures.end() && !failing->second.empty()) {
            const int code = failing->second.front();
            failing->second.erase(failing->second.begin());
            return EconomyRefused(code);
        }
        if (_unreadable.erase(route)) return ScriptedReply::Envelope(Bytes{0xff, 0xff, 0xff});
        ScriptedReply reply = Route(request, user->Id);
        Flush(user->Id);
        return reply;
    });
}

namespace {

std::shared_ptr<InventoryResponse> Holdings(const std::map<int, std::map<std::string, int32_t>>& inventories, int userId) {
    auto data = std::make_shared<InventoryResponse>();
    if (const auto found = inventories.find(userId); found != inventories.end())
        for (const auto& [key, count] : found->second) {
            auto line = std::make_shared<UserInventoryLineItemDto>();
            line->SetCount(count);
            (*data->OwnedItems)[key] = line;
        }
    return data;
}

}  // namespace

ScriptedReply EconomyServerFake::InventoryReply(int userId) const { return DataReply(Holdings(_inventories, userId)); }

void EconomyServerFake::UseServerEvents(ServerEvents events) {
    std::lock_guard<std::mutex> guard(_lock);
    _events = events;
}

void EconomyServerFake::InventoryChanged(int userId) const {
    const auto bytes = FakeCodec().Serialize(Holdings(_inventories, userId));
    _events.Send(userId, ServerEvents::InventoryChanged, Bytes(bytes.begin(), bytes.end()));
}

ScriptedReply EconomyServerFake::Route(const RecordedRequest& request, int userId) {
    const std::string route = request.Route();
    Inventory(userId);  // a first visit opens the account's inventory
    if (route == "inventory/me/inventory") return InventoryReply(userId);
    if (route == "inventory/adjust") return Adjust(request, userId);
    if (route == "store/purchase") return StorePurchase(request, userId);
    if (route == "store") return StoreCatalogue(request);
    if (route == "store/internal/purchase") return InternalPurchase(request, userId);
    if (route == "inventory/all-possible-inventory") {
        // Its reply has no layout on the wire yet: a plain success.
        return ScriptedReply::Envelope(SuccessEnvelope());
    }
    // "commodities/manifest": the map only for a version the client lacks.
    auto data = std::make_shared<CommodityManifestResponse<DiceCommodityDto>>();
    data->Version = _manifestVersion;
    if (request.QueryValue("version").value_or("") != _manifestVersion) {
        data->AllCommodities = RecordModel::MakeMap<std::string, RecordModel::Ptr<DiceCommodityDto>>();
        for (const Commodity& c : _manifest) {
            auto record = std::make_shared<DiceCommodityDto>();
            record->Key = c.Key;
            record->CategoryKey = c.CategoryKey;
            record->Name = c.Name;
            record->PluralName = c.PluralName;
            if (c.FrameName) record->FrameName = *c.FrameName;
            record->FrameLevel = c.FrameLevel;
            if (c.VfxBundleName) {
                record->HasVFX = true;
                record->VfxBundleName = *c.VfxBundleName;
            }
            if (c.OutlineImageBundleName) {
                record->HasOutlineImage = true;
                record->OutlineImageBundleName = *c.OutlineImageBundleName;
            }
            record->Rarity = c.Rarity;
            record->StoreRarity = c.StoreRarity;
            if (c.TopOutlineColor || c.BottomOutlineColor) {
                record->HasOutlineColor = true;
                record->TopOutlineColor = c.TopOutlineColor;
                record->BottomOutlineColor = c.BottomOutlineColor;
            }
            if (c.CheckmarkColor) record->CheckmarkColor = *c.CheckmarkColor;
            record->UnknownScratcher = c.UnknownScratcher;
            record->FeaturePriority = c.FeaturePriority;
            (*data->AllCommodities)[c.Key] = record;
        }
    }
    return DataReply(data);
}

ScriptedReply EconomyServerFake::Adjust(const RecordedRequest& request, int userId) {
    const auto body = DecodeBody<CommodityCreditRequest>(request);
    if (!body || !body->CommodityKey) return EconomyRefused(-14);
    // The session decides whose inventory changes; a body naming someone else is refused.
    if (body->UserId != userId) return EconomyRefused(-4);
    const auto transaction = std::make_pair(userId, body->TransactionId.value_or(""));
    if (body->TransactionId) {
        if (const auto seen = _transactions.find(transaction); seen != _transactions.end()) return seen->second;
    }
    auto& inventory = Inventory(userId);
    const std::string& key = *body->CommodityKey;
    const auto holding = inventory.find(key);
    const int32_t held = holding == inventory.end() ? 0 : holding->second;
    ScriptedReply reply;
    if (body->Quantity == 0) {
        reply = EconomyRefused(15020);
    } else if (body->Quantity < 0 && held < -static_cast<int64_t>(body->Quantity)) {
        reply = EconomyRefused(15011);
    } else if (body->Quantity > 0 && !_devCredits && _rewards[userId][key] < body->Quantity) {
        reply = EconomyRefused(15030);
    } else {
        if (body->Quantity > 0 && !_devCredits) {
            _rewards[userId][key] -= body->Quantity;
            SaveReward(userId, key);
        }
        inventory[key] = held + body->Quantity;
        ++_applied;
        InventoryChanged(userId);
        auto data = std::make_shared<InventoryGetResponse>();
        for (const auto& [itemKey, count] : inventory) {
            auto info = std::make_shared<InventoryInfo>();
            info->CommodityKey = itemKey;
            info->Quantity = count;
            data->Items->push_back(info);
        }
        reply = DataReply(data);
    }
    if (body->TransactionId) {
        _transactions[transaction] = reply;
        SaveAdjustment(userId, *body->TransactionId, reply);
    }
    if (_statusAfterApplying) {
        ScriptedReply lost = ScriptedReply::Empty(*_statusAfterApplying);
        _statusAfterApplying.reset();
        return lost;
    }
    return reply;
}

}  // namespace Dice::Testing
