// The economy's and rewards' records against libprotobuf: one row per record
// of the generic cross-check (tests/wire/CrossCheckDriver.h).
#include "tests/wire/CrossCheckDriver.h"

#ifdef DICE_WIRE_PROTO

#include "records/economy/CommodityRecords.h"
#include "records/economy/InventoryRecords.h"
#include "records/economy/SaleRecords.h"
#include "records/economy/StoreRecords.h"
#include "records/platform/LedgerEntryType.h"
#include "records/platform/ReferenceType.h"
#include "records/rewards/RewardRecords.h"
#include "tests/wire/proto/platform_check.pb.h"

namespace WireCheck {

using namespace Duvevoze::Common;
using Row = CrossCheckRow;

// Each row pairs a C++ record type with a name given as text, and the generic cross-check works
// from that pair, so a new economy or reward record is covered here by adding one row. The text is
// a plain literal: renaming the C++ type does not change it, and the two have to be kept in step
// by hand. A template is listed per instantiation, so CommodityManifestResponse is checked with
// CommodityDto as its argument, under a name that leaves the argument out. Without DICE_WIRE_PROTO
// none of these rows are compiled.
DICE_CROSS_CHECK_ROWS(
    Economy,
    Row::Of<LineItemAdjustmentDto>("LineItemAdjustmentDto"),
    Row::Of<GrantedLineItemAdjustmentDto>("GrantedLineItemAdjustmentDto"),
    Row::Of<LedgerEntryTypeDto>("LedgerEntryTypeDto"), Row::Of<ReferenceType>("ReferenceType"),
    Row::Of<CommodityCreditRequest>("CommodityCreditRequest"), Row::Of<CommodityCredit>("CommodityCredit"),
    Row::Of<Commodity>("Commodity"), Row::Of<CommodityCategory>("CommodityCategory"),
    Row::Of<BasicCommodityInfo>("BasicCommodityInfo"), Row::Of<CommoditiesResponse>("CommoditiesResponse"),
    Row::Of<CommodityInfoDto>("CommodityInfoDto"), Row::Of<TimeLimitedSaleModel>("TimeLimitedSaleModel"),
    Row::Of<CommodityListAllResponse>("CommodityListAllResponse"),
    Row::Of<UserInventoryLineItemDto>("UserInventoryLineItemDto"), Row::Of<InventoryResponse>("InventoryResponse"),
    Row::Of<InventoryAdjustmentDto>("InventoryAdjustmentDto"),
    Row::Of<InventoryTransactionResponse>("InventoryTransactionResponse"), Row::Of<CommodityDto>("CommodityDto"),
    Row::Of<CommodityManifestResponse<CommodityDto>>("CommodityManifestResponse"),
    Row::Of<GrantedRewardDto>("GrantedRewardDto"), Row::Of<RedemptionTokenRequest>("RedemptionTokenRequest"));

}  // namespace WireCheck

#endif  // DICE_WIRE_PROTO
