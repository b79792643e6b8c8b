// The purchase events' values from a listing.
#include <gtest/gtest.h>

#include "records/economy/PurchaseEvents.h"

namespace {

using namespace Duvevoze::Common;
using Zidavo::Client::PurchaseAttemptedEvent;

// Builds small listings by hand and checks which values a purchase event and FirstDebitQuantity
// take from them. A listing made without cents has no debit at all, which is how the price of 0 is
// reached.
std::shared_ptr<StoreListingSkuDto> Listing(std::optional<int32_t> cents) {
    auto listing = std::make_shared<StoreListingSkuDto>();
    listing->Name = "Gold";
    listing->IapSku = "com.dice.gold";
    if (cents) {
        listing->Debit = std::make_shared<InventoryAdjustmentDto>();
        auto line = std::make_shared<LineItemAdjustmentDto>();
        line->SetCommodityKey("USP");
        line->SetQuantity(*cents);
        listing->Debit->Adjustments = RecordModel::MakeList<std::shared_ptr<LineItemAdjustmentDto>>({line});
    }
    return listing;
}

TEST(PurchaseEventsTest, AttemptedTakesTheListingsValues) {
    auto listing = Listing(499);
    // A blank listing is enough here: its presence goes with the IsOnSale=True expected below.
    listing->OriginalListing = std::make_shared<StoreListingSkuDto>();
    PurchaseAttemptedEvent attempted(listing, std::string("StoreBanner"));
    // Set after construction, since a listing carries no error; Success stays false unless someone
    // sets it.
    attempted.Error = "paymentdeclined";
    EXPECT_EQ(attempted.ToString(),
              "[PurchaseAttemptedEvent: Success=False, Error=paymentdeclined, AmountLocal=499, AmountUs=499, "
              "LocalCurrencyType=, IsOnSale=True, StoreSku=com.dice.gold, GameSku=Gold]");
    EXPECT_EQ(attempted.Context, "StoreBanner");

    const PurchaseAttemptedEvent none(nullptr, std::string("link"));
    // The context "link" was passed in and is still dropped, so a null listing wins over the other
    // argument.
    EXPECT_FALSE(none.Context) << "a null listing leaves every value empty";
    EXPECT_EQ(none.AmountLocal, 0);
    EXPECT_EQ(Zidavo::Client::FirstDebitQuantity(*Listing(std::nullopt)), 0) << "no debit line: price 0";
    EXPECT_EQ(Zidavo::Client::FirstDebitQuantity(*Listing(99)), 99);
}

}  // namespace
