// The inventory service's holdings, the older inventory reply and the
// store's purchase counts against libprotobuf: one row per record of the
// generic cross-check (tests/wire/CrossCheckDriver.h).
#include "tests/wire/CrossCheckDriver.h"

#ifdef DICE_WIRE_PROTO

#include "records/economy/InventoryHoldings.h"
#include "records/economy/InventoryRecords.h"
#include "records/economy/PurchaseState.h"
#include "tests/wire/proto/holdings_check.pb.h"

namespace WireCheck {

using Row = CrossCheckRow;

DICE_CROSS_CHECK_SCHEMA(dice::wirecheck::InventoryGetResponse);

DICE_CROSS_CHECK_ROWS(Holdings, Row::Of<Duvevoze::Client::Services::Inventory>("Inventory"),
                      Row::Of<Duvevoze::Client::Services::InventoryItem>("InventoryItem"),
                      Row::Of<Duvevoze::Common::InventoryInfo>("InventoryInfo"),
                      Row::Of<Duvevoze::Common::InventoryGetResponse>("InventoryGetResponse"),
                      Row::Of<Zidavo::Client::PurchaseState>("PurchaseState"));

}  // namespace WireCheck

#endif  // DICE_WIRE_PROTO
