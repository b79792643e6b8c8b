// The game's request factory: remote settings, the wagering configuration, the
// content manifest, awards, commodities, the inventory, vanity items and the
// rewards of a watched video.
#include "services/api/DiceNetworkRequestFactory.h"
#include "core/common/Exceptions.h"
#include "services/api/RequestBuilding.h"

namespace Zidavo::Client::Modules::Networking {

using namespace RequestBuilding;

RequestPtr Factory::GetSettings(Reply<Common::SettingGetResponse> callback) {
    return CreateNetworkRequest<Common::SettingGetResponse>("config", HttpMethod::Get, nullptr, std::move(callback),
                                                            Priority::High);
}

RequestPtr Factory::GetWageringConfig(Reply<Game::PvPWageringConfigResponse> callback) {
    return CreateNetworkRequest<Game::PvPWageringConfigResponse>("pvp-wagering/config", HttpMethod::Get, nullptr,
                                                                 std::move(callback), Priority::High);
}

// The form factor and the fidelity pick the route, and the version only adds a query entry. Both
// route values are sent by enumeration name, so renaming a member in the text that EnumToString
// returns changes the address that is requested.
RequestPtr Factory::GetContent(Common::FormFactor formFactor, Common::FidelityType fidelity,
                               const std::optional<std::string>& version, Reply<Common::GetContentResponse> callback) {
    HeaderMapPtr query;  // none at all without a version
    if (version) query = Query({{"version", *version}});
    // The order of the two values matters: the form factor fills {0} and the fidelity fills {1}.
    // Swapped, they would still compile, as both are strings by then.
    return Routed<Common::GetContentResponse>(
        "content/{0}/{1}", {std::string(RecordModel::EnumToString(formFactor)), std::string(RecordModel::EnumToString(fidelity))},
        HttpMethod::Get, nullptr, std::move(callback), Priority::Alone, std::move(query));
}

RequestPtr Factory::GetAwards(Reply<Common::AchievementGetResponse> callback) {
    return CreateNetworkRequest<Common::AchievementGetResponse>("me/achievements", HttpMethod::Get, nullptr,
                                                                std::move(callback), Priority::High);
}

// The "version" key is part of this query whether or not a version was passed, because TextOf
// supplies its value in either case. GetContent behaves differently and sends no query at all
// without a version.
RequestPtr Factory::GetAwardsManifest(const std::optional<std::string>& version,
                                      Reply<Common::AchievementManifestResponseV2> callback) {
    return CreateNetworkRequest<Common::AchievementManifestResponseV2>(
        "achievements/manifest", HttpMethod::Get, nullptr, std::move(callback), Priority::Alone, nullptr,
        Query({{"version", TextOf(version)}}));
}

// Convenience form for callers that hold achievement records. It reduces them to their ids and
// leaves the request itself to the overload below, so both forms send the same body to the same
// route. An empty list is accepted and yields an empty id list.
RequestPtr Factory::CompleteAward(
    const RecordModel::List<RecordModel::Ptr<Common::AchievementWithProgress>>& achievements,
    Reply<Common::AchievementGetResponse> callback) {
    if (!achievements) throw Common::ArgumentNullException("achievements");
    auto ids = RecordModel::MakeList<int32_t>();
    for (const auto& achievement : *achievements) {
        // One missing entry refuses the whole list. The exception leaves before any request
        // exists, so no part of the list is reported as complete.
        if (!achievement) throw Common::ArgumentException("The list holds no achievement", "achievements");
        ids->push_back(achievement->Id());  // twice when it is listed twice
    }
    return CompleteAward(std::move(ids), std::move(callback));
}

// Takes the ids as they are: order and duplicates are kept, and ids 3, 3, 5 go out as three
// entries. Only a missing list is refused, not an empty one.
RequestPtr Factory::CompleteAward(RecordModel::List<int32_t> ids, Reply<Common::AchievementGetResponse> callback) {
    if (!ids) throw Common::ArgumentNullException("ids");
    auto body = Body<Common::AchievementCompleteRequest>();
    body->Ids = std::move(ids);
    return CreateNetworkRequest<Common::AchievementGetResponse>("me/achievements/complete", HttpMethod::Post,
                                                                std::move(body), std::move(callback), Priority::High);
}

// Without a domain the list is asked for unfiltered.
RequestPtr Factory::GetCommodityList(const std::optional<std::string>& domain,
                                     Reply<Common::CommoditiesResponse> callback) {
    HeaderMapPtr query;
    // An empty domain is treated like a missing one, so the query holds the key only together with
    // a real value. The key here is the plural "commodityCategoryKeys"; GetVanityItemInventory
    // uses the singular on its own route, and the two are not interchangeable.
    if (!IsNoneOrEmpty(domain)) query = Query({{"commodityCategoryKeys", *domain}});
    return CreateNetworkRequest<Common::CommoditiesResponse>("commodities", HttpMethod::Get, nullptr,
                                                             std::move(callback), Priority::High, nullptr,
                                                             std::move(query));
}

RequestPtr Factory::GetInventoryInfo(Reply<Common::InventoryGetResponse> callback) {
    return CreateNetworkRequest<Common::InventoryGetResponse>("inventory", HttpMethod::Get, nullptr,
                                                              std::move(callback), Priority::High);
}

RequestPtr Factory::GetEquippedItems(Reply<Common::EquippedVanityItems> callback) {
    return CreateNetworkRequest<Common::EquippedVanityItems>("me/vanity-items", HttpMethod::Get, nullptr,
                                                             std::move(callback), Priority::High);
}

namespace {

// Shared check of EquipItem and UnEquipItem. The returned reference points into the caller's
// optional, so it may be used only while that optional lives and is left unchanged.
const std::string& CategoryOf(const std::optional<std::string>& domain) {
    // The category is the route's last segment: without one the request
    // would address the list of slots instead of a slot.
    if (RequestBuilding::IsNoneOrEmpty(domain))
        throw Common::ArgumentException("A vanity category is needed", "domain");
    return *domain;
}

}  // namespace

// Puts an item into the slot of its category: the category travels in the route and the commodity
// key in the body. The item is read during the call only, and its pointer is not kept.
RequestPtr Factory::EquipItem(const std::optional<std::string>& domain, const IVanityItem* item,
                              PlainResponseCallback callback) {
    // The category is checked before the item, so a call that lacks both reports the "domain"
    // argument.
    const std::string& category = CategoryOf(domain);
    if (!item) throw Common::ArgumentNullException("item");
    auto body = Body<Game::DiceEquipVanityItemRequest>();
    body->CommodityKey = item->CommodityKey();
    return RoutedPlain("me/vanity-items/{0}", {category}, HttpMethod::Put, std::move(body), std::move(callback),
                       Priority::High);
}

// Empties a slot with DELETE on the route that EquipItem writes with PUT. CategoryOf runs while
// the arguments are being built, so a missing category throws before there is a request.
RequestPtr Factory::UnEquipItem(const std::optional<std::string>& domain, PlainResponseCallback callback) {
    return RoutedPlain("me/vanity-items/{0}", {CategoryOf(domain)}, HttpMethod::Delete, nullptr, std::move(callback),
                       Priority::High);
}

// The unnamed first argument is accepted but has no effect on the request. Reply model and route
// are those of GetInventoryInfo; the category entry is the only difference, and without a domain
// both ask for the same thing.
RequestPtr Factory::GetVanityItemInventory(int64_t, const std::optional<std::string>& domain,
                                           Reply<Common::InventoryGetResponse> callback) {
    // The category is a query entry: written into the route after a "?" of
    // its own, it left two "?" in the URL and broke the query and signature.
    // [dc:inventory-category-query]
    HeaderMapPtr query;
    if (!IsNoneOrEmpty(domain)) query = Query({{"commodityCategoryKey", *domain}});
    return CreateNetworkRequest<Common::InventoryGetResponse>("inventory", HttpMethod::Get, nullptr,
                                                              std::move(callback), Priority::High, nullptr,
                                                              std::move(query));
}

// The reward is chosen by the route alone, as in the two methods below: the POST carries neither a
// body nor a query. The reply is an inventory transaction, not the full inventory.
RequestPtr Factory::RedeemIncentivizedVideoBonusRolls(Reply<Common::InventoryTransactionResponse> callback) {
    return CreateNetworkRequest<Common::InventoryTransactionResponse>(
        "offerwall/redeem/video-incentives/bonus-rolls", HttpMethod::Post, nullptr, std::move(callback),
        Priority::High);
}

RequestPtr Factory::RedeemIncentivizedVideoScratchers(Reply<Common::InventoryTransactionResponse> callback) {
    return CreateNetworkRequest<Common::InventoryTransactionResponse>(
        "offerwall/redeem/video-incentives/scratchers", HttpMethod::Post, nullptr, std::move(callback),
        Priority::High);
}

// Differs from RedeemIncentivizedVideoScratchers only in the "/v2" at the end of the route.
// Callback and reply type are the same, so a caller can change from one to the other without
// touching its handler.
RequestPtr Factory::RedeemIncentivizedVideoScratchersV2(Reply<Common::InventoryTransactionResponse> callback) {
    return CreateNetworkRequest<Common::InventoryTransactionResponse>(
        "offerwall/redeem/video-incentives/scratchers/v2", HttpMethod::Post, nullptr, std::move(callback),
        Priority::High);
}

}  // namespace Zidavo::Client::Modules::Networking
