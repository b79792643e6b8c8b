// User records: the display-name rule, the text form, and equality by id.

#include <gtest/gtest.h>

#include <unordered_set>

#include "records/user/UserRecords.h"

namespace {

using namespace RecordModel;
using Duvevoze::Common::UserDto;

// A record derived from UserDto, as the device user and the presence-channel
// members are.
struct DerivedUser : RecordOf<DerivedUser, UserDto> {
    Text Extra;
    // Names only this level's own field; the base's fields come from UserDto's own list.
    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(Extra, 0)}; }
};

TEST(UserDto, DisplayNameFallsBackToNameOnlyWhenAbsent) {
    UserDto user;
    user.Id = 42;
    user.Name = "a";
    EXPECT_EQ(user.GetDisplayName(), "a");
    EXPECT_EQ(user.ToString(), "id=42, name=a");
    // A present but empty display name wins over Name, so the text ends right after "name="
    // instead of showing "a".
    user.DisplayName = "";
    EXPECT_EQ(user.GetDisplayName(), "");
    EXPECT_EQ(user.ToString(), "id=42, name=");
    user.DisplayName = "Ay";
    EXPECT_EQ(user.ToString(), "id=42, name=Ay");
}

TEST(UserDto, EqualityIsByIdAndSymmetricAcrossDerivedRecords) {
    UserDto plain;
    plain.Id = 7;
    plain.Name = "x";
    UserDto sameId;
    sameId.Id = 7;
    sameId.Name = "y";
    DerivedUser derived;
    derived.Id = 7;
    UserDto other;
    other.Id = 8;

    // Each row is tried in both directions, so a rule that holds only from base to derived would
    // fail in one of them.
    struct Case {
        const UserDto* a;
        const UserDto* b;
        bool equal;
        const char* what;
    } cases[] = {
        {&plain, &plain, true, "itself"},
        {&plain, &sameId, true, "same id, other names"},
        {&plain, &derived, true, "plain with derived"},
        {&derived, &plain, true, "derived with plain"},
        {&plain, &other, false, "other id"},
        {&plain, nullptr, false, "absent argument"},
        {nullptr, &plain, false, "absent receiver"},
        {nullptr, nullptr, true, "both absent"},
    };
    for (const auto& c : cases) {
        // The static form takes two pointers and so also covers an absent receiver: two nulls are
        // equal, one null is not.
        EXPECT_EQ(UserDto::AreEqual(c.a, c.b), c.equal) << c.what;
        EXPECT_EQ(UserDto::AreEqual(c.b, c.a), c.equal) << c.what << " (swapped)";
        // The member form needs a real receiver but accepts a null argument, which compares as
        // unequal.
        if (c.a) {
            EXPECT_EQ(c.a->Equals(c.b), c.equal) << c.what;
        }
        // operator== works on references, so both pointers must be non-null before they are
        // dereferenced.
        if (c.a && c.b) {
            EXPECT_EQ(*c.a == *c.b, c.equal) << c.what;
        }
    }
    EXPECT_EQ(plain.GetHashCode(), sameId.GetHashCode());
    // Records that compare equal must hash alike, or a hash set would hold both; this includes a
    // derived record equal to a plain one.
    EXPECT_EQ(plain.GetHashCode(), derived.GetHashCode());
    EXPECT_EQ(plain.GetHashCode(), 7);
}

TEST(UserInfo, StartsWithItsOwnEmptyBehaviours) {
    Duvevoze::Common::UserInfo a, b;
    ASSERT_TRUE(a.Behaviors);
    EXPECT_TRUE(a.Behaviors->empty());
    // Different pointers: adding a behaviour to one user leaves the other's list alone.
    EXPECT_NE(a.Behaviors, b.Behaviors);
    Duvevoze::Common::EquippedVanityItems items;
    ASSERT_TRUE(items.Items);
    EXPECT_TRUE(items.Items->empty());
}

TEST(UserUpdateRequest, AChangeOfOneToggleCarriesNothingElse) {
    Duvevoze::Common::UserUpdateRequest update;
    update.PresenceEnabled = false;
    // An explicit false is a present value, distinct from an unset toggle.
    EXPECT_EQ(update.PresenceEnabled, false);
    // These tests ask whether a value is present, not whether it is true, so a toggle set to false
    // would fail here as well.
    EXPECT_FALSE(update.FacebookTimelineEnabled || update.PromotedBuddiesEnabled ||
                 update.PvPWageringInvitesEnabled || update.OnboardingStep);
    EXPECT_FALSE(update.Name || update.DisplayName || update.Password || update.Email || update.FacebookAccessToken);
}

TEST(UserGetResponse, DemographicsAreNeverCarried) {
    Duvevoze::Common::UserGetResponse profile;
    EXPECT_EQ(profile.Demographics(), nullptr);
}

}  // namespace
