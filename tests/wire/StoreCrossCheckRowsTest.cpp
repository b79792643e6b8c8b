// The store's records against libprotobuf: one row per record of the generic
// cross-check (tests/wire/CrossCheckDriver.h). The achievement replies are in
// AchievementCrossCheckRowsTest.cpp.
#include "tests/wire/CrossCheckDriver.h"

#ifdef DICE_WIRE_PROTO

#include "records/economy/StoreRecords.h"
#include "records/economy/SubscriptionRecords.h"
#include "records/envelope/Response.h"
#include "tests/wire/proto/store_check.pb.h"

namespace WireCheck {

using namespace Duvevoze::Common;
using Row = CrossCheckRow;

// Lists the store, purchase, restore and subscription records whose encoding is compared with
// libprotobuf's, all in one group. The schema line names one message of the included
// store_check.pb.h, and each row ties a record type to a message name. Nothing past the driver
// include is compiled unless DICE_WIRE_PROTO is defined.
DICE_CROSS_CHECK_SCHEMA(dice::wirecheck::StoreDto);

// The envelope names do not follow from the type names: Response of StoreResponseDto is
// StoreResponseEnvelope and that of ProductIdsResponseDto is ProductIdsResponseEnvelope, both
// without the Dto, while the other two append Envelope to the full name.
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
