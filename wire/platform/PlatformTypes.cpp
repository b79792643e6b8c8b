// The platform area of the wire mapping: the reply envelopes of its
// payloads, the service messages (batches, feature manifest, realtime
// authorisation, heartbeat), server events, commodities and inventory,
// sign-in and accounts, content and the app-open exchange.
#include "records/clubs/ClubRecords.h"
#include "records/economy/CommodityEnums.h"
#include "records/economy/CommodityRecords.h"
#include "records/economy/InventoryHoldings.h"
#include "records/economy/InventoryRecords.h"
#include "records/economy/PurchaseState.h"
#include "records/economy/SaleRecords.h"
#include "records/economy/StoreRecords.h"
#include "records/envelope/ServiceRecords.h"
#include "records/events/ContentRecords.h"
#include "records/platform/AppDataId.h"
#include "records/platform/DeviceEnums.h"
#include "records/platform/LedgerEntryType.h"
#include "records/platform/ReferenceType.h"
#include "records/progress/StatisticsRecords.h"
#include "records/rewards/RewardRecords.h"
#include "records/social/PresenceRecords.h"
#include "records/user/AccountRecords.h"
#include "records/user/UserRecords.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KnownTypes.h"

namespace Zidavo::Client::Wire {

using namespace Duvevoze::Common;
using namespace RecordModel::Aliases;
using RecordModel::MapOf;
namespace Services = Duvevoze::Client::Services;

// Binds each type of the area to a fixed number in the caller's registry, with a separate helper
// for records, enumerations, map entries and whole containers. The number is an explicit argument
// and not the position: the list opens with 407, 47, 48, 6, so a line added in the middle
// renumbers nothing. The sibling functions draw on the same run of numbers and fill its gaps, 120
// and 160 by the value objects for instance, so a new key has to be checked against them too.
// Nothing is returned; the filled registry is the whole result.
void RegisterPlatformTypes(KeyRegistry& registry) {
    AddRecord<Services::AppDataId>(registry, 407);  // the services library's own stored record
    AddRecord<BatchedRequest>(registry, 47);
    AddRecord<BatchedResponse>(registry, 48);
    AddRecord<FeatureManifestResponse>(registry, 6);
    // An envelope is a type of its own to C++, so registering the body under 6 does not cover
    // Response around it; the envelope needs its own line and key, here 7. A new reply that
    // travels both ways therefore takes two entries.
    AddRecord<Response<FeatureManifestResponse>>(registry, 7);
    AddRecord<PusherAuthRequest>(registry, 35);
    AddRecord<PusherAuthResponse>(registry, 36);
    AddRecord<Response<PusherAuthResponse>>(registry, 37);
    AddRecord<HeartbeatResponse>(registry, 49);
    AddRecord<Response<HeartbeatResponse>>(registry, 50);
    AddEnum<HttpMethod>(registry, 51);  // HttpMethod
    // The store area also relies on this string-to-string entry and does not register it again, so
    // dropping or renumbering it here reaches beyond the platform records.
    AddPair<std::string, Text>(registry, 726);  // KeyValuePair<string,string>
    AddRecord<ClientUpdate>(registry, 60);
    AddRecord<Services::ResponseVersion>(registry, 404);  // ResponseVersion
    // The inventory service's stored holdings (a layout without fields), one
    // holding, and the store's purchase counts.
    AddRecord<Services::Inventory>(registry, 405);
    AddRecord<Services::InventoryItem>(registry, 406);
    // The all-possible-inventory reply, under the client's own keys.
    AddRecord<Services::GetAllPossibleInventoryResponse>(registry, 760);
    AddRecord<Response<Services::GetAllPossibleInventoryResponse>>(registry, 761);
    // The leading colons start the lookup at the global namespace, which keeps this Zidavo apart
    // from the Duvevoze::Zidavo namespace that other areas use.
    AddRecord<::Zidavo::Client::PurchaseState>(registry, 418);
    AddRecord<Services::RawServerEvent>(registry, 3);  // RawServerEvent
    AddRecord<Services::ServerEvent>(registry, 4);  // ServerEvent
    AddRecord<ServerTestEvent>(registry, 58);
    AddRecord<ClubEvent>(registry, 2);
    AddRecord<LineItemAdjustmentDto>(registry, 79);
    AddRecord<GrantedLineItemAdjustmentDto>(registry, 71);
    AddEnum<CommodityItemType>(registry, 109);  // CommodityItemType
    AddEnum<InventoryItemType>(registry, 119);  // InventoryItemType
    AddEnum<ReferenceAction>(registry, 124);  // ReferenceAction
    // This is the transfer record only. The ledger entry type itself is a separate type,
    // registered under 120 with the value objects.
    AddRecord<LedgerEntryTypeDto>(registry, 121);
    AddRecord<ReferenceType>(registry, 125);
    AddRecord<CommodityCreditRequest>(registry, 107);
    AddRecord<CommodityCredit>(registry, 106);
    AddRecord<Commodity>(registry, 104);
    AddRecord<CommodityCategory>(registry, 105);
    AddRecord<BasicCommodityInfo>(registry, 101);
    AddRecord<CommoditiesResponse>(registry, 102);
    AddRecord<Response<CommoditiesResponse>>(registry, 103);
    AddRecord<CommodityInfoDto>(registry, 108);
    AddRecord<TimeLimitedSaleModel>(registry, 128);
    // The value half is a whole list, so one integer key leads to several commodity records within
    // a single entry.
    AddPair<int32_t, List<Ptr<CommodityInfoDto>>>(registry, 734);  // KeyValuePair<int,List<CommodityInfoDto>>
    AddPair<int32_t, int32_t>(registry, 721);  // KeyValuePair<int,int>
    AddRecord<CommodityListAllResponse>(registry, 110);
    AddRecord<Response<CommodityListAllResponse>>(registry, 111);
    AddRecord<UserInventoryLineItemDto>(registry, 77);
    AddRecord<InventoryResponse>(registry, 73);
    AddRecord<InventoryInfo>(registry, 118);
    AddRecord<InventoryGetResponse>(registry, 116);
    AddRecord<Response<InventoryGetResponse>>(registry, 117);
    // The body was registered a few lines up as 73, and its envelope takes 74. The two need not
    // stand side by side, since each line names its own key.
    AddRecord<Response<InventoryResponse>>(registry, 74);
    AddPair<std::string, Ptr<UserInventoryLineItemDto>>(registry, 729);  // KeyValuePair<string,UserInventoryLineItemDto>
    // The whole dictionary has a key besides that of its single entry: 78 stands for the map, 729
    // for one pair in it. Both lines spell out the same key and value types, so a change to either
    // type has to be made in both.
    AddContainer<MapOf<std::string, Ptr<UserInventoryLineItemDto>>>(registry, 78);  // Dictionary<string,UserInventoryLineItemDto>
    // The store area uses this record as the value of its own string-keyed entry, 732, while the
    // record's key stays here.
    AddRecord<InventoryAdjustmentDto>(registry, 72);
    AddPair<std::string, List<std::string>>(registry, 728);  // KeyValuePair<string,List<string>>
    AddRecord<InventoryTransactionResponse>(registry, 75);
    AddRecord<Response<InventoryTransactionResponse>>(registry, 76);
    AddRecord<CommodityDto>(registry, 67);
    AddPair<std::string, Ptr<CommodityDto>>(registry, 727);  // KeyValuePair<string,CommodityDto>
    AddRecord<CommodityManifestResponse<CommodityDto>>(registry, 68);
    // Two templates are nested here: the manifest is instantiated for CommodityDto, and the
    // envelope for that instantiation. A manifest of another commodity type would be a different
    // type and would need its own pair of keys.
    AddRecord<Response<CommodityManifestResponse<CommodityDto>>>(registry, 69);
    AddRecord<GrantedRewardDto>(registry, 70);
    AddRecord<RedemptionTokenRequest>(registry, 80);
    AddEnum<SsoType>(registry, 42);  // SsoType
    AddEnum<PlayerType>(registry, 286);  // PlayerType
    // Only the picture itself is bound here; its envelope, 295, is registered by the profile area.
    AddRecord<UserPicture>(registry, 294);
    AddRecord<GameCenterAuthRequest>(registry, 41);
    AddRecord<UserLoginRequest>(registry, 44);
    AddRecord<UserCreateRequest>(registry, 43);
    AddPair<SsoType, DateTime>(registry, 724);  // KeyValuePair<SsoType,DateTime>
    // The entry shares its key type with 724 but not its value type, and the two together make up
    // the pair's type, so each combination has its own number.
    AddPair<SsoType, Text>(registry, 725);  // KeyValuePair<SsoType,string>
    AddRecord<DeviceUserDto>(registry, 277);
    AddRecord<UserLoginResponse>(registry, 45);
    AddRecord<Response<UserLoginResponse>>(registry, 46);
    AddRecord<UserInfo>(registry, 179);
    AddRecord<AutoLoginMatchedUserDto>(registry, 38);
    AddRecord<AutoLoginResponse>(registry, 39);
    AddRecord<Response<AutoLoginResponse>>(registry, 40);
    // As with the picture, the envelope of this record, 301, is in the profile area.
    AddRecord<EquippedVanityItems>(registry, 300);
    AddRecord<Presence::PresenceDto>(registry, 348);  // PresenceDto
    AddEnum<Presence::PresenceStatus>(registry, 349);  // PresenceStatus
    AddRecord<UserBehaviorDto>(registry, 255);
    AddRecord<GooglePlayGamesRequest>(registry, 180);
    AddRecord<ContentItem>(registry, 53);
    AddRecord<GetContentResponse>(registry, 56);
    AddRecord<Response<GetContentResponse>>(registry, 57);
    AddRecord<GeoLocation>(registry, 61);
    AddRecord<OpenRequest>(registry, 62);
    AddRecord<OpenResponse>(registry, 63);
    AddRecord<Response<OpenResponse>>(registry, 64);
    AddRecord<UserDto>(registry, 289);
    AddRecord<UserGetResponse>(registry, 291);
    AddRecord<Response<UserGetResponse>>(registry, 292);
    AddRecord<UserUpdateRequest>(registry, 297);
    AddRecord<UserUpdateResponse>(registry, 298);
    AddRecord<Response<UserUpdateResponse>>(registry, 299);
    // The numbers 54 and 55 fall between the content item, 53, and the content reply, 56, though
    // these lines stand far below them.
    AddEnum<FidelityType>(registry, 54);  // FidelityType
    AddEnum<FormFactor>(registry, 55);  // FormFactor
    AddEnum<BuildType>(registry, 59);  // BuildType
    AddEnum<Platform>(registry, 65);  // Platform
    AddEnum<PlatformStore>(registry, 66);  // PlatformStore
}

}  // namespace Zidavo::Client::Wire
