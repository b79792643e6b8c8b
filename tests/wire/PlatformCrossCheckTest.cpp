// The platform area's records against libprotobuf: one row per record of the
// generic cross-check (tests/wire/CrossCheckDriver.h). The economy's records
// are in EconomyCrossCheckTest.cpp: each row instantiates the driver for its
// record, so one unit for all of them grew too heavy to compile.
#include "tests/wire/CrossCheckDriver.h"

#ifdef DICE_WIRE_PROTO

#include "records/clubs/ClubRecords.h"
#include "records/economy/CommodityRecords.h"
#include "records/economy/InventoryRecords.h"
#include "records/economy/SaleRecords.h"
#include "records/economy/StoreRecords.h"
#include "records/envelope/ServiceRecords.h"
#include "records/events/ContentRecords.h"
#include "records/platform/LedgerEntryType.h"
#include "records/platform/ReferenceType.h"
#include "records/progress/StatisticsRecords.h"
#include "records/rewards/RewardRecords.h"
#include "records/social/PresenceRecords.h"
#include "records/user/AccountRecords.h"
#include "records/user/UserRecords.h"
#include "tests/wire/proto/platform_check.pb.h"

namespace WireCheck {

using namespace Duvevoze::Common;
namespace Services = Duvevoze::Client::Services;
using Row = CrossCheckRow;

// Links the schema's generated code in, so that its messages are in the pool.
DICE_CROSS_CHECK_SCHEMA(dice::wirecheck::BatchedRequest);

DICE_CROSS_CHECK_ROWS(
    Platform, Row::Of<BatchedRequest>("BatchedRequest"), Row::Of<BatchedResponse>("BatchedResponse"),
    Row::Of<FeatureManifestResponse>("FeatureManifestResponse"), Row::Of<HeartbeatResponse>("HeartbeatResponse"),
    Row::Of<PusherAuthRequest>("PusherAuthRequest"), Row::Of<PusherAuthResponse>("PusherAuthResponse"),
    Row::Of<ClientUpdate>("ClientUpdate"), Row::Of<Services::ResponseVersion>("ResponseVersion"),
    Row::Of<Services::RawServerEvent>("RawServerEvent"), Row::Of<Services::ServerEvent>("ServerEvent"),
    Row::Of<ClubEvent>("ClubEvent"), Row::Of<ServerTestEvent>("ServerTestEvent"),
    Row::Of<UserPicture>("UserPicture"), Row::Of<UserDto>("UserDto"),
    Row::Of<GameCenterAuthRequest>("GameCenterAuthRequest"), Row::Of<UserLoginRequest>("UserLoginRequest"),
    Row::Of<UserCreateRequest>("UserCreateRequest"), Row::Of<DeviceUserDto>("DeviceUserDto"),
    Row::Of<UserLoginResponse>("UserLoginResponse"),
    Row::Of<Response<UserLoginResponse>>("UserLoginResponseEnvelope"),
    Row::Of<EquippedVanityItems>("EquippedVanityItems"), Row::Of<Presence::PresenceDto>("PresenceDto"),
    Row::Of<UserBehaviorDto>("UserBehaviorDto"), Row::Of<UserInfo>("UserInfo"),
    Row::Of<UserGetResponse>("UserGetResponse"), Row::Of<Response<UserGetResponse>>("UserGetResponseEnvelope"),
    Row::Of<AutoLoginMatchedUserDto>("AutoLoginMatchedUserDto"), Row::Of<AutoLoginResponse>("AutoLoginResponse"),
    Row::Of<GooglePlayGamesRequest>("GooglePlayGamesRequest"), Row::Of<ContentItem>("ContentItem"),
    Row::Of<GetContentResponse>("GetContentResponse"), Row::Of<GeoLocation>("GeoLocation"),
    Row::Of<OpenRequest>("OpenRequest"), Row::Of<OpenResponse>("OpenResponse"),
    Row::Of<Response<OpenResponse>>("OpenResponseEnvelope"));

}  // namespace WireCheck

#endif  // DICE_WIRE_PROTO
