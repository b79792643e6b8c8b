// The game's request factory: the product list, store listings, purchases,
// the inventory, and scratchers in their first and second versions.
#include "services/api/DiceNetworkRequestFactory.h"
#include <cstdio>
#include <cstdlib>

#include "core/common/Exceptions.h"
#include "core/time/DateTimeExtensions.h"
#include "services/api/RequestBuilding.h"

namespace Zidavo::Client::Modules::Networking {

using namespace RequestBuilding;
namespace Scratchers = Game::ScratchersV2;
using PrizeBox = Common::PrizeBoxes::PrizeBoxDto;

namespace {

// The comma goes in front of each item but the first, so {"a", "b", "c"} gives "a,b,c", one item
// stands alone, and an empty list gives empty text.
std::string Joined(const std::vector<std::string>& items) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + items[i];
    return out;
}

}  // namespace

// Used here for the "before" value of GetMyScratchersV2. The text keeps the full precision of the
// ticks, so a time taken from one page can be sent back without being rounded.
std::string DiceNetworkRequestFactory::RoundTripText(const Common::DateTime& value) {
    // "yyyy-MM-ddTHH:mm:ss.fffffff", then "Z" for UTC, the device zone's
    // offset for a local time, nothing for a time of no stated zone.
    const int64_t fraction = value.Ticks() % Common::TimeSpan::TicksPerSecond;
    // The date and time take 27 characters plus the closing zero for a four-digit year, so 48
    // leaves room; the zone offset written later is shorter.
    char text[48];
    // The fraction is padded to seven digits because it counts ticks within the second: 42 ticks
    // must read ".0000042", and without the zeros would read ".42". Half a second is 5000000 ticks
    // and gives ".5000000".
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", value.Year(), value.Month(), value.Day(),
                  value.Hour(), value.Minute(), value.Second(), static_cast<long long>(fraction));
    // Copied out now, because the local branch below writes the offset into the same buffer.
    std::string out = text;
    if (value.Kind() == Common::DateTimeKind::Utc) {
        out += "Z";
    } else if (value.Kind() == Common::DateTimeKind::Local) {
        // The offset is the local time less the same moment in UTC. For 14:00 local and 12:00 UTC
        // that is 120 minutes, written "+02:00"; for -210 minutes it is "-03:30". It is worked out
        // for this very value, so it follows the conversion's rule for that date.
        const int64_t offsetMinutes = (value.Ticks() - Common::DateTimeExtensions::ToUniversalTime(value).Ticks()) /
                                      Common::TimeSpan::TicksPerMinute;
        // The sign is printed on its own and hours and minutes come from the absolute value.
        // Dividing the signed number would put a minus in both parts, and for -30 minutes the hour
        // would be 0 and lose the sign.
        std::snprintf(text, sizeof text, "%c%02lld:%02lld", offsetMinutes < 0 ? '-' : '+',
                      static_cast<long long>(std::llabs(offsetMinutes) / 60),
                      static_cast<long long>(std::llabs(offsetMinutes) % 60));
        out += text;
    }
    return out;
}

// A read sent as POST, because the storefront variables travel in the body. The request record is
// shared with the caller and const; it is passed on, not copied here.
RequestPtr Factory::GetProducts(std::shared_ptr<const Common::StorefrontVariablesRequest> request,
                                Reply<Common::CommodityListAllResponse> callback) {
    return CreateNetworkRequest<Common::CommodityListAllResponse>("iap/all", HttpMethod::Post, std::move(request),
                                                                  std::move(callback), Priority::High);
}

// Turns the request record into query values, then overrides some of them, so the order matters: a
// value set before ToQueryParams would have no map to go into. The record is read during the call
// and not kept by this method.
RequestPtr Factory::GetStore(const std::optional<std::string>& version, const Common::StoreListRequest* request,
                             Reply<Common::StoreResponseDto> callback) {
    // Checked before the record is dereferenced below, so a null request throws here and no
    // network request is made.
    if (!request) throw Common::ArgumentNullException("request");
    auto query = ToQueryParams(*request);
    // Sent even without a version, as empty text.
    query->Set("version", TextOf(version));
    // Only the first item of a list that has items; its key keeps its place.
    if (request->StoreFrontMappingOverrides && !request->StoreFrontMappingOverrides->empty())
        query->Set("StoreFrontMappingOverrides", request->StoreFrontMappingOverrides->front());
    // The same rule as for the mapping overrides, applied separately: {"a", "b"} sends "a" alone.
    // With a null or empty list nothing is set, and whatever ToQueryParams made of the field
    // stays.
    if (request->TargetedScheduledStoreFronts && !request->TargetedScheduledStoreFronts->empty())
        query->Set("TargetedScheduledStoreFronts", request->TargetedScheduledStoreFronts->front());
    return CreateNetworkRequest<Common::StoreResponseDto>("store", HttpMethod::Get, nullptr, std::move(callback),
                                                          Priority::Alone, nullptr, std::move(query));
}

// Posts the caller's record as it is, receipt included; PurchaseInternal fills in its own.
RequestPtr Factory::Purchase(std::shared_ptr<const Common::PurchaseRequest> request,
                             Reply<Common::PurchaseResponse> callback) {
    return CreateNetworkRequest<Common::PurchaseResponse>("store/purchase", HttpMethod::Post, std::move(request),
                                                          std::move(callback), Priority::High);
}

// For a purchase that has no store receipt: the body is the same record type that Purchase sends,
// but it goes to a route of its own and is built here from the listing name.
RequestPtr Factory::PurchaseInternal(const std::optional<std::string>& storeListingName,
                                     Reply<Common::PurchaseResponse> callback) {
    auto body = Body<Common::PurchaseRequest>();
    body->StoreListingName = storeListingName;
    // Both receipt fields get the same marker constant in place of real receipt data, so the two
    // assignments belong together.
    body->StoreReceiptData = Common::PurchaseRequest::InternalPurchaseMarker;
    body->StoreReceiptSignature = Common::PurchaseRequest::InternalPurchaseMarker;
    return CreateNetworkRequest<Common::PurchaseResponse>("store/internal/purchase", HttpMethod::Post, std::move(body),
                                                          std::move(callback), Priority::High);
}

RequestPtr Factory::GetMyInventory(Reply<Common::InventoryResponse> callback) {
    return CreateNetworkRequest<Common::InventoryResponse>("/inventory/me/inventory", HttpMethod::Get, nullptr,
                                                           std::move(callback), Priority::High);
}

RequestPtr Factory::GetScratchersManifest(Reply<Common::ScratcherManifestResponse> callback) {
    return CreateNetworkRequest<Common::ScratcherManifestResponse>("scratchers/manifest", HttpMethod::Get, nullptr,
                                                                   std::move(callback), Priority::High);
}

// The commodity key goes in the route and there is no body, although this is a POST.
RequestPtr Factory::RedeemScratcher(const std::optional<std::string>& commodityKey,
                                    Reply<Common::RedeemScratcherResponse> callback) {
    return Routed<Common::RedeemScratcherResponse>("scratchers/redeem/{0}", {TextOf(commodityKey)}, HttpMethod::Post,
                                                   nullptr, std::move(callback), Priority::High);
}

RequestPtr Factory::GetScratchersV2Types(Reply<Scratchers::ScratcherTypesResponse> callback) {
    return CreateNetworkRequest<Scratchers::ScratcherTypesResponse>("/scratchers/v2/types", HttpMethod::Get, nullptr,
                                                                    std::move(callback), Priority::High);
}

// Reads one type by its id, on ".../type/" in the singular; GetScratchersV2Types reads the whole
// list on ".../types".
RequestPtr Factory::GetScratcherV2Type(const std::string& id, Reply<Scratchers::ScratcherTypeDto> callback) {
    return Routed<Scratchers::ScratcherTypeDto>("scratchers/v2/type/{0}", {id}, HttpMethod::Get, nullptr,
                                                std::move(callback), Priority::High);
}

// Both limits are optional and separate. With 20 results and no time the query is just limit "20";
// with neither it is empty.
RequestPtr Factory::GetMyScratchersV2(std::optional<int32_t> numResults, std::optional<Common::DateTime> before,
                                      Reply<Scratchers::ScratchersResponse> callback) {
    auto query = Query();  // sent even when it stays empty
    // Tests that a value is present, not that it is above zero, so 0 is sent as limit "0".
    if (numResults) query->Set("limit", std::to_string(*numResults));
    if (before) query->Set("before", RoundTripText(*before));
    return CreateNetworkRequest<Scratchers::ScratchersResponse>("me/scratchers/v2/", HttpMethod::Get, nullptr,
                                                                std::move(callback), Priority::High, nullptr,
                                                                std::move(query));
}

// Redeems several at once: the ids go in the body, the context in the query, where a missing one
// is sent as empty text.
RequestPtr Factory::RedeemMyScratchersV2(RecordModel::List<std::string> ids, const std::optional<std::string>& context,
                                         Reply<Scratchers::ScratchersResponse> callback) {
    auto body = Body<Scratchers::RedeemScratchersRequest>();
    body->Ids = std::move(ids);
    return CreateNetworkRequest<Scratchers::ScratchersResponse>("me/scratchers/v2/redeem", HttpMethod::Post,
                                                                std::move(body), std::move(callback), Priority::High,
                                                                nullptr, Query({{"context", TextOf(context)}}));
}

// The single form: the id moves from the body into the route, nothing is posted as body, and the
// reply is one prize box, not the list response of RedeemMyScratchersV2.
RequestPtr Factory::RedeemMyScratcherV2(const std::string& id, const std::optional<std::string>& context,
                                        Reply<PrizeBox> callback) {
    return Routed<PrizeBox>("me/scratchers/v2/redeem/{0}", {id}, HttpMethod::Post, nullptr, std::move(callback),
                            Priority::High, Query({{"context", TextOf(context)}}));
}

RequestPtr Factory::GetMyScratchersV2Legacy(Reply<Scratchers::LegacyScratcherCountResponse> callback) {
    return CreateNetworkRequest<Scratchers::LegacyScratcherCountResponse>("me/scratchers/v2/legacy", HttpMethod::Get,
                                                                          nullptr, std::move(callback),
                                                                          Priority::High);
}

// Legacy scratchers are redeemed by number and not by id; the count goes in the query of a POST
// without body, so 3 is sent as count "3".
RequestPtr Factory::RedeemMyScratchersV2Legacy(int32_t numScratchers, Reply<PrizeBox> callback) {
    return CreateNetworkRequest<PrizeBox>("me/scratchers/v2/legacy/redeem", HttpMethod::Post, nullptr,
                                          std::move(callback), Priority::High, nullptr,
                                          Query({{"count", std::to_string(numScratchers)}}));
}

// The ids are joined into one query value, since a GET here carries no body: {"a", "b"} becomes
// ids "a,b".
RequestPtr Factory::GetMyScratchersV2ByIds(const RecordModel::List<std::string>& ids,
                                           Reply<Scratchers::ScratchersResponse> callback) {
    // The list type can be null, and it is dereferenced when the query is built. An empty list is
    // not refused: it sends the key with empty text.
    if (!ids) throw Common::ArgumentNullException("ids");
    return CreateNetworkRequest<Scratchers::ScratchersResponse>("me/scratchers/v2/get", HttpMethod::Get, nullptr,
                                                                std::move(callback), Priority::High, nullptr,
                                                                Query({{"ids", Joined(*ids)}}));
}

}  // namespace Zidavo::Client::Modules::Networking
