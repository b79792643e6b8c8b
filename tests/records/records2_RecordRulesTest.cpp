// The small rules that the social, achievement, store, content, event and
// presence records carry beside their fields.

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
using Duvevoze::Zidavo::Common::SuggestedUser;
using RecordModel::Make;

// Builds a suggestion with just the two fields that the comparer test varies.
Ptr<SuggestedUser> Suggestion(int32_t id, const char* name) {
    auto u = Make<SuggestedUser>();
    u->Id = id;
    u->Name = name;
    return u;
}

// The comparer looks at Id alone: a and b share id 7 under different names, while a and c share a
// name under different ids.
TEST(SuggestedUserComparer, SamePlayerByIdAndNeverWithAnAbsentSide) {
    const auto a = Suggestion(7, "Ann");
    const auto b = Suggestion(7, "Someone else");
    const auto c = Suggestion(8, "Ann");
    EXPECT_TRUE(SuggestedUser::Equals(a, b));
    // Equal suggestions must hash alike, or a hash set could file them in different buckets and
    // keep both.
    EXPECT_EQ(SuggestedUser::GetHashCode(a), SuggestedUser::GetHashCode(b));
    EXPECT_FALSE(SuggestedUser::Equals(a, c));
    EXPECT_FALSE(SuggestedUser::Equals(a, nullptr));
    EXPECT_FALSE(SuggestedUser::Equals(nullptr, a));
    // Two absent sides are unequal as well, unlike a plain pointer comparison, so a null is not
    // the same player as another null.
    EXPECT_FALSE(SuggestedUser::Equals(nullptr, nullptr));
    // As objects, suggestions keep their identity.
    EXPECT_NE(a, b);
    // The comparer de-duplicates a set of suggestions by player.
    std::unordered_set<Ptr<SuggestedUser>, SuggestedUser::IdHash, SuggestedUser::IdEqual> players{a, b, c};
    // The three entries shrink to two because a and b both have id 7. The default pointer hash and
    // equality would keep all three.
    EXPECT_EQ(players.size(), 2u);
}

// The cache reads the clock once, while it is being constructed, so the source is needed just
// around that line.
TEST(SuggestedUsersCacheTest, ANewCacheIsEmptyAndStampedWithTheServerClock) {
    using Zidavo::Client::LocalDtos::SuggestedUsersCache;
    using Zidavo::Client::LocalDtos::SuggestedUsersCacheClock;
    const DateTime serverNow(2026, 7, 1, 12, 0, 0, 0, DateTimeKind::Utc);
    // The lambda refers to the local serverNow, so the source must be removed before this test
    // returns.
    SuggestedUsersCacheClock::SetSource([&] { return serverNow; });
    const SuggestedUsersCache cache;
    // Clearing the source before the assertions matters: a failing ASSERT_TRUE returns at once and
    // would leave a source pointing at a dead local.
    SuggestedUsersCacheClock::SetSource(nullptr);
    EXPECT_EQ(cache.LastRefreshed, serverNow);
    ASSERT_TRUE(cache.SuggestedUsers);
    EXPECT_TRUE(cache.SuggestedUsers->empty());
    EXPECT_EQ(cache.MatchOfTheDay, nullptr);
}

// Which way the user is named is told by which field is present, not by its value, so code must
// test has_value rather than compare the id with 0.
TEST(BlockListRequests, NameTheUserOneWayOnly) {
    BlockListRequest byName;
    byName.BuddyName = "ann";
    EXPECT_FALSE(byName.BuddyId.has_value());
    BlockListRequest byId;
    byId.BuddyId = 0;  // an id of 0 is still an id
    EXPECT_TRUE(byId.BuddyId.has_value());
    EXPECT_FALSE(byId.BuddyName.has_value());
}

TEST(ContentItems, OnlyASinglePathComponentIsASafeFolderName) {
    // Separators of both styles, a colon and control characters are refused, as are the empty name
    // and the two special names "." and "..". Other dots are fine, so "..." passes. The "ünïcode"
    // row covers bytes above 127, which are negative where char is signed and must not be mistaken
    // for control characters.
    const struct {
        const char* name;
        bool safe;
    } cases[] = {
        {"SpringEvent2026", true}, {"dice skins v2", true}, {"ünïcode", true}, {"a.b", true}, {"...", true},
        {"", false},  {".", false},  {"..", false},  {"../x", false}, {"a/b", false}, {"a\\b", false},
        {"/abs", false}, {"C:", false}, {"x\ny", false}, {"tab\t", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ContentItem::IsSafeFolderName(c.name), c.safe) << c.name;
    // The length is given because building the string from the literal alone would stop at the
    // zero byte and test just "a".
    EXPECT_FALSE(ContentItem::IsSafeFolderName(std::string("a\0b", 3)));

    ContentItem item;
    EXPECT_FALSE(item.HasSafeFolderName());  // absent
    // Assigning the field checks nothing, so a caller has to ask HasSafeFolderName before using
    // the text as a folder.
    item.Item = "../../Library/Preferences";  // the record holds any text the server sent
    EXPECT_FALSE(item.HasSafeFolderName());
    item.Item = "Halloween";
    EXPECT_TRUE(item.HasSafeFolderName());
}

// The end is exclusive: with an end of 11:00 the time shows at 10:00 and is gone at 11:00 exactly.
// HideDuration wins even while the marquee is running, and MarqueeDto is held to the same rule for
// an end already past.
TEST(Marquees, ShowTimeLeftOnlyWhileRunningAndNotHidden) {
    const DateTime now(2026, 5, 5, 10, 0, 0);
    MarqueeModel marquee;
    marquee.EndTime = DateTime(2026, 5, 5, 11, 0, 0);
    EXPECT_TRUE(marquee.ShowsTimeLeft(now));
    EXPECT_FALSE(marquee.ShowsTimeLeft(marquee.EndTime));
    marquee.HideDuration = true;
    EXPECT_FALSE(marquee.ShowsTimeLeft(now));
    MarqueeDto dto;
    dto.EndTime = DateTime(2026, 5, 5, 9, 0, 0);
    EXPECT_FALSE(dto.ShowsTimeLeft(now));
}

TEST(Achievements, ComputedStarsOptionalQuantitiesAndStatusGaps) {
    UserAchievementsV4Dto standing;
    standing.Stars = 12;
    EXPECT_EQ(standing.TotalStarsEarned(), 12);

    // The quantity is unset at first, and setting 0 makes it present, so a reward of zero can be
    // told from one that names no quantity.
    AchievementReward reward;
    EXPECT_FALSE(reward.Quantity().has_value());
    reward.SetQuantity(0);
    EXPECT_EQ(reward.Quantity(), 0);

    // Status numbers have gaps: 15 is declared and 3 is not, so a number cast to the enumeration
    // needs EnumIsDeclared before it is relied on.
    EXPECT_EQ(RecordModel::EnumParse<AchievementStatus>("15"), AchievementStatus::ClientMarkedReadyForCompletion);
    EXPECT_FALSE(RecordModel::EnumIsDeclared(static_cast<AchievementStatus>(3)));

    // The overridable accessors of Achievement hold what is written.
    Achievement achievement;
    achievement.SetTitle("First win");
    achievement.SetMetricQuantity(3);
    EXPECT_EQ(achievement.Title(), "First win");
    EXPECT_EQ(achievement.MetricQuantity(), 3);
}

// An absent limit and a limit of 0 are different states, so reading the field with a fallback of 0
// would merge them.
TEST(StoreListings, APurchaseLimitOfNoneDiffersFromZero) {
    StoreListingSkuDto listing;
    EXPECT_FALSE(listing.PurchaseLimitPerCustomer.has_value());
    listing.PurchaseLimitPerCustomer = 0;
    EXPECT_TRUE(listing.PurchaseLimitPerCustomer.has_value());
    // ExtraCredit starts as an empty list that can be walked at once, while Debit starts null and
    // has to be tested first.
    ASSERT_TRUE(listing.ExtraCredit);
    EXPECT_TRUE(listing.ExtraCredit->empty());
    EXPECT_EQ(listing.Debit, nullptr);
    EXPECT_STREQ(PurchaseRequest::InternalPurchaseMarker, "_");
}

// Every secret value here contains the word "secret", so one search covers all the hidden fields
// of a record.
TEST(SecretFields, ReceiptsAndTokensNeverReachADump) {
    PurchaseRequest purchase;
    purchase.StoreListingName = "Coins100";
    purchase.StoreReceiptData = "receipt-secret";
    purchase.StoreReceiptSignature = "signature-secret";
    const std::string text = RecordModel::Dump(purchase);
    // Finding the listing name proves that the dump prints ordinary fields. Without this, an empty
    // dump would pass the next check.
    EXPECT_NE(text.find("Coins100"), std::string::npos);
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
    // 5 has bits 4 and 1 set and equals OneTime | Removeable, so a value may combine members
    // instead of matching a single one.
    const auto flags = static_cast<SubscriptionGrantFlags>(5);
    EXPECT_TRUE(HasGrantFlag(flags, SubscriptionGrantFlags::OneTime));
    EXPECT_TRUE(HasGrantFlag(flags, SubscriptionGrantFlags::Removeable));
    EXPECT_FALSE(HasGrantFlag(flags, SubscriptionGrantFlags::AllowOnReactivate));
    EXPECT_EQ(SubscriptionGrantFlags::OneTime | SubscriptionGrantFlags::Removeable, flags);
    // The purchase request's own properties come after those of its base.
    std::vector<std::string_view> names;
    // The walk visits base fields first, which puts AutoRenewal and IsTrial at the last two of
    // seven positions. The views are read after the walk, so the names must outlive each visit.
    RecordModel::ForEachFieldDescriptor<SubscriptionPurchaseRequest>([&](const auto& f) { names.push_back(f.Name); });
    ASSERT_EQ(names.size(), 7u);
    EXPECT_EQ(names.front(), "StoreListingName");
    EXPECT_EQ(names[5], "AutoRenewal");
    EXPECT_EQ(names[6], "IsTrial");
}

TEST(PresenceMarkers, OnlyYellowAndGreenShowAMarker) {
    using namespace Presence;
    // A player without a presence record has no marker, so callers need no null test of their own.
    EXPECT_FALSE(PresenceMarker(nullptr).has_value());
    auto presence = Make<PresenceDto>();
    // The cast value 9 shows that the rule admits the two colours rather than excluding Unknown
    // and None, so an unexpected number shows nothing.
    for (auto status : {PresenceStatus::Unknown, PresenceStatus::None, static_cast<PresenceStatus>(9)}) {
        presence->Status = status;
        EXPECT_FALSE(PresenceMarker(presence).has_value());
    }
    presence->Status = PresenceStatus::Yellow;
    EXPECT_EQ(PresenceMarker(presence), PresenceStatus::Yellow);
    presence->Status = PresenceStatus::Green;
    EXPECT_EQ(PresenceMarker(presence), PresenceStatus::Green);
}

}  // namespace

#include "records/settings/RecordMarkers.h"

namespace {

// The trait checks run while compiling, so moving an enumeration in or out of the numeric group
// stops the build. The size check runs as a test and has to change together with the type list.
TEST(RecordMarkers, JsonNumericSkipsTheListedEnumerations) {
    using namespace Duvevoze::Common;
    static_assert(IsJsonNumeric<AchievementStatus>);
    static_assert(IsJsonNumeric<PlatformStore>);
    static_assert(!IsJsonNumeric<FidelityType>);
    static_assert(!IsJsonNumeric<HttpMethod>);
    static_assert(!IsJsonNumeric<EventCategory>);
    static_assert(!IsJsonNumeric<Enums::SubscriptionGrantFlags>);
    EXPECT_EQ(GenericEnvelopeDataTypes::Size, 53u);
}

}  // namespace
