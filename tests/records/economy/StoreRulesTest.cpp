// Store record rules: listings, secret fields, subscription grants.

#include <gtest/gtest.h>

#include <unordered_set>

#include "records/economy/StoreRecords.h"
#include "records/economy/SubscriptionRecords.h"
#include "records/events/ContentRecords.h"
#include "records/events/EventRecords.h"
#include "records/progress/AchievementRecords.h"
#include "records/social/FriendRecords.h"
#include "records/social/PresenceRecords.h"
#include "records/social/SuggestedUserRecords.h"
#include "records/social/SuggestedUsersCacheClock.h"

namespace {

using namespace Duvevoze::Common;
using RecordModel::Make;

// Sets fields on store, friend and subscription records and checks what a reader gets back: absent
// against zero, what a text dump leaves out, and how grant flags and inherited fields are laid
// out.
TEST(StoreListings, APurchaseLimitOfNoneDiffersFromZero) {
    StoreListingSkuDto listing;
    EXPECT_FALSE(listing.PurchaseLimitPerCustomer.has_value());
    // A limit of 0 is a limit that has been set, so has_value must be asked before the number is
    // used.
    listing.PurchaseLimitPerCustomer = 0;
    EXPECT_TRUE(listing.PurchaseLimitPerCustomer.has_value());
    // ExtraCredit starts as an empty list and can be iterated at once, while Debit starts as null
    // and needs a check.
    ASSERT_TRUE(listing.ExtraCredit);
    EXPECT_TRUE(listing.ExtraCredit->empty());
    EXPECT_EQ(listing.Debit, nullptr);
    EXPECT_STREQ(PurchaseRequest::InternalPurchaseMarker, "_");
}

TEST(SecretFields, ReceiptsAndTokensNeverReachADump) {
    PurchaseRequest purchase;
    purchase.StoreListingName = "Coins100";
    purchase.StoreReceiptData = "receipt-secret";
    purchase.StoreReceiptSignature = "signature-secret";
    const std::string text = RecordModel::Dump(purchase);
    // Finding an ordinary field first proves that the dump has content; an empty text would pass
    // the next check too.
    EXPECT_NE(text.find("Coins100"), std::string::npos);
    // Both hidden values contain the word "secret", so one search covers the two fields.
    EXPECT_EQ(text.find("secret"), std::string::npos) << text;

    FriendListRequest friends;
    friends.FacebookAccessToken = "token-secret";
    EXPECT_EQ(RecordModel::Dump(friends).find("secret"), std::string::npos);

    Subscriptions::SubscriptionReceiptInfoDto receipt;
    receipt.Receipt = "receipt-secret";
    receipt.ReceiptSignature = "signature-secret";
    receipt.StoreListingName = "Monthly";
    EXPECT_EQ(RecordModel::Dump(receipt).find("secret"), std::string::npos);
}

TEST(SubscriptionGrants, FlagsCombineBitwise) {
    using namespace Enums;
    // 5 is binary 101, the bits of OneTime and Removeable together. Comparing the whole value with
    // a single flag would miss both, hence the bitwise test.
    const auto flags = static_cast<SubscriptionGrantFlags>(5);
    EXPECT_TRUE(HasGrantFlag(flags, SubscriptionGrantFlags::OneTime));
    EXPECT_TRUE(HasGrantFlag(flags, SubscriptionGrantFlags::Removeable));
    EXPECT_FALSE(HasGrantFlag(flags, SubscriptionGrantFlags::AllowOnReactivate));
    EXPECT_EQ(SubscriptionGrantFlags::OneTime | SubscriptionGrantFlags::Removeable, flags);
    // The purchase request's own properties come after those of its base.
    std::vector<std::string_view> names;
    RecordModel::ForEachFieldDescriptor<SubscriptionPurchaseRequest>([&](const auto& f) { names.push_back(f.Name); });
    // Stops here on a wrong count, because indices 5 and 6 are read below. The inherited
    // StoreListingName comes first and the request's own AutoRenewal and IsTrial come last.
    ASSERT_EQ(names.size(), 7u);
    EXPECT_EQ(names.front(), "StoreListingName");
    EXPECT_EQ(names[5], "AutoRenewal");
    EXPECT_EQ(names[6], "IsTrial");
}

}  // namespace
