// Every record of the economy family (commodities, inventory, store, sales and
// subscriptions) starts with the empty value of each field unless its
// declaration names a default, and prints through the generic dump.

#include <gtest/gtest.h>

#include "records/AllRecordTypes.h"  // the dump needs every nested record complete
#include "tests/records/RecordDefaultsCheck.h"

namespace {

using namespace RecordModel;

TEST(EconomyRecords, EveryFieldIsEmptyUnlessItsRecordNamesADefault) {
    RecordDefaultsCheck check({
        {"InventoryResponse.OwnedItems", "[]"},
        {"InventoryGetResponse.Items", "[]"},
        {"StoreListingSkuDto.ExtraCredit", "[]"},
        {"Inventory.InventoryItems", "[]"},
        {"PurchaseState.StoreListingsPurchasedCounts", "[]"},
    });
    check.All(Duvevoze::Common::EconomyRecordTypes{});
    check.ExpectEveryNamedDefaultSeen();
}

TEST(EconomyRecords, EveryRecordDumps) { ExpectEveryRecordDumps(Duvevoze::Common::EconomyRecordTypes{}); }

TEST(EconomyRecords, EnumerationsNameEveryDeclaredMemberOnce) {
    ExpectEnumTablesConsistent(Duvevoze::Common::EconomyEnumTypes{});
}

}  // namespace
