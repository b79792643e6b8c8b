// The profile picture and its event, the remote settings, the older profile
// reply, demographics, vanity equipping, the price lists, products, sales,
// the older purchase reply and the social-network friends against
// libprotobuf: one row per record of the generic cross-check
// (tests/wire/CrossCheckDriver.h).
#include "tests/wire/CrossCheckDriver.h"

#ifdef DICE_WIRE_PROTO

#include "records/economy/CommodityRecords.h"
#include "records/economy/InventoryRecords.h"
#include "records/economy/SaleRecords.h"
#include "records/economy/StoreRecords.h"
#include "records/envelope/Response.h"
#include "records/settings/SettingsRecords.h"
#include "records/social/FriendRecords.h"
#include "records/user/UserRecords.h"
#include "tests/wire/proto/profile_check.pb.h"

namespace WireCheck {

using namespace Duvevoze::Common;
using Row = CrossCheckRow;

DICE_CROSS_CHECK_SCHEMA(dice::wirecheck::SettingGetResponse);

DICE_CROSS_CHECK_ROWS(
    Profile, Row::Of<ImageUpload>("ImageUpload"), Row::Of<Response<UserPicture>>("UserPictureEnvelope"),
    Row::Of<UserPictureUpdatedEvent>("UserPictureUpdatedEvent"),
    Row::Of<GameCenterUpdateRequest>("GameCenterUpdateRequest"),
    Row::Of<HelpShiftUserMetadata>("HelpShiftUserMetadata"), Row::Of<SettingGetResponse>("SettingGetResponse"),
    Row::Of<Response<SettingGetResponse>>("SettingGetResponseEnvelope"),
    Row::Of<Response<EquippedVanityItems>>("EquippedVanityItemsEnvelope"),
    Row::Of<DemographicInfo>("DemographicInfo"), Row::Of<V3UserGetResponse>("V3UserGetResponse"),
    Row::Of<EquipVanityItemRequest>("EquipVanityItemRequest"),
    Row::Of<Response<EquipVanityItemRequest>>("EquipVanityItemRequestEnvelope"));

DICE_CROSS_CHECK_ROWS(
    PriceLists, Row::Of<CommodityListResponse>("CommodityListResponse"),
    Row::Of<CommodityMetadata>("CommodityMetadata"), Row::Of<IAPGetResponse>("IAPGetResponse"),
    Row::Of<StorefrontVariablesRequest>("StorefrontVariablesRequest"), Row::Of<ProductInfo>("ProductInfo"),
    Row::Of<UserSaleAssignment>("UserSaleAssignment"),
    Row::Of<V3PurchaseCreateResponse>("V3PurchaseCreateResponse"));

DICE_CROSS_CHECK_ROWS(
    Friends, Row::Of<FriendDto>("FriendDto"), Row::Of<FriendListRequest>("FriendListRequest"),
    Row::Of<FriendListResponse>("FriendListResponse"),
    Row::Of<Response<FriendListResponse>>("FriendListResponseEnvelope"));

}  // namespace WireCheck

#endif  // DICE_WIRE_PROTO
