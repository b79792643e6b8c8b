// The achievement replies and the store's records against libprotobuf: one
// row per record of the generic cross-check (tests/wire/CrossCheckDriver.h).
#include "tests/wire/CrossCheckDriver.h"

#ifdef DICE_WIRE_PROTO

#include "records/economy/StoreRecords.h"
#include "records/economy/SubscriptionRecords.h"
#include "records/envelope/Response.h"
#include "records/game/MessageRecords.h"
#include "records/progress/AchievementRecords.h"
#include "tests/wire/proto/achievement_replies_check.pb.h"
#include "tests/wire/proto/store_check.pb.h"

namespace WireCheck {

using namespace Duvevoze::Common;
using Row = CrossCheckRow;

// The schema is named through one generated message from achievement_replies_check.pb.h. That
// message also has its own row in the group below, so the two names have to stay in step when
// either is renamed.
DICE_CROSS_CHECK_SCHEMA(dice::wirecheck::AchievementGetResponse);
namespace {
// This file checks records from two generated headers, and the line above names only the first.
// Calling descriptor() refers to the generated code behind store_check.pb.h. Without such a
// reference a linker may drop that object from a static library, and its messages would then be
// absent from libprotobuf's generated pool. Nothing reads the pointer, hence maybe_unused.
[[maybe_unused]] const ::google::protobuf::Descriptor* const StoreSchemaAnchor = dice::wirecheck::StoreDto::descriptor();
}

// A row ties a C++ type to a message name given as text. The compiler checks the type but not the
// text, so a new row needs both spelled with care. An envelope is a template instance, and its
// name here is the payload's name plus "Envelope".
DICE_CROSS_CHECK_ROWS(
    AchievementReplies, Row::Of<DailyAchievementReward>("DailyAchievementReward"),
    Row::Of<UserAchievementsV4Dto>("UserAchievementsV4Dto"), Row::Of<AchievementProgressDto>("AchievementProgressDto"),
    Row::Of<AchievementCompleteRequest>("AchievementCompleteRequest"),
    Row::Of<AchievementGetResponse>("AchievementGetResponse"),
    Row::Of<Response<AchievementGetResponse>>("AchievementGetResponseEnvelope"),
    Row::Of<AchievementManifestResponse>("AchievementManifestResponse"),
    Row::Of<AchievementManifestResponseV2>("AchievementManifestResponseV2"),
    Row::Of<Response<AchievementManifestResponseV2>>("AchievementManifestResponseV2Envelope"),
    Row::Of<AchievementProgressResponse>("AchievementProgressResponse"),
    Row::Of<Response<AchievementManifestResponse>>("AchievementManifestResponseEnvelope"),
    Row::Of<Response<AchievementProgressResponse>>("AchievementProgressResponseEnvelope"),
    Row::Of<Duvevoze::Zidavo::Common::Messaging::UnreadMessageSummaryDto>("UnreadMessageSummaryDto"));

// Envelope names drop the "Dto" of their payload here: Response<StoreResponseDto> goes with
// "StoreResponseEnvelope", not "StoreResponseDtoEnvelope". Payloads of the envelopes have rows of
// their own as well.
DICE_CROSS_CHECK_ROWS(
    Store, Row::Of<StoreListingSkuDto>("StoreListingSkuDto"), Row::Of<StoreFrontStoreListingDto>("StoreFrontStoreListingDto"),
    Row::Of<StoreFrontDto>("StoreFrontDto"), Row::Of<StoreFrontMappingDto>("StoreFrontMappingDto"),
    Row::Of<StoreDto>("StoreDto"), Row::Of<PurchaseCountsDto>("PurchaseCountsDto"),
    Row::Of<StoreResponseDto>("StoreResponseDto"), Row::Of<Response<StoreResponseDto>>("StoreResponseEnvelope"),
    Row::Of<PurchaseRequest>("PurchaseRequest"), Row::Of<PurchaseResponse>("PurchaseResponse"),
    Row::Of<Response<PurchaseResponse>>("PurchaseResponseEnvelope"),
    Row::Of<BasePurchaseCreateRequest>("BasePurchaseCreateRequest"), Row::Of<RestoreRequest>("RestoreRequest"),
    Row::Of<RestoreResponse>("RestoreResponse"), Row::Of<ProductIdsResponseDto>("ProductIdsResponseDto"),
    Row::Of<SubscriptionPurchaseDetails>("SubscriptionPurchaseDetails"),
    Row::Of<SubscriptionPurchaseRequest>("SubscriptionPurchaseRequest"),
    Row::Of<SubscriptionPurchaseResponse>("SubscriptionPurchaseResponse"),
    Row::Of<Response<ProductIdsResponseDto>>("ProductIdsResponseEnvelope"),
    Row::Of<Response<SubscriptionPurchaseResponse>>("SubscriptionPurchaseResponseEnvelope"));

}  // namespace WireCheck

#endif  // DICE_WIRE_PROTO
