// The profile update PUT "me/profile", byte for byte: the user id always
// written, a flag set to false written as 0 and an unset flag not at all.
// The profile GET "me/profile" answers: every plain value written, also 0
// and false, and the optional ones only when they hold a value.

#include <gtest/gtest.h>

#include "records/progress/StatisticsRecords.h"
#include "records/user/UserRecords.h"
#include "tests/wire/GoldenRows.h"
#include "tests/wire/WireGolden.h"

namespace WireTest {
namespace {

using Duvevoze::Common::UserGetResponse;
using Duvevoze::Common::UserUpdateRequest;
using Duvevoze::Common::UserUpdateResponse;

// The receiver must be able to tell "switch this off" from "leave this alone", so these rows pin
// the difference between a flag that holds false (48 00) and one that holds nothing (no bytes).
TEST(UserProfileWire, UpdateRequestRows) {
    CheckGolden({
        Golden<UserUpdateRequest>("fresh: the user id alone", [](UserUpdateRequest&) {}, "08 00"),
        Golden<UserUpdateRequest>("presence off is written", [](UserUpdateRequest& r) { r.PresenceEnabled = false; },
                                  "08 00 48 00"),
        Golden<UserUpdateRequest>("a name and a password",
                                  [](UserUpdateRequest& r) {
                                      r.UserId = 5;
                                      // The display name is written in full as field 3 even though
                                      // it equals the name in field 2; equal texts are not folded
                                      // into one.
                                      r.Name = "ab";
                                      r.DisplayName = "ab";
                                      r.Password = "pw";
                                  },
                                  "08 05 12 02 61 62 1A 02 61 62 22 02 70 77"),
        Golden<UserUpdateRequest>("promoted buddies on, onboarding step 3",
                                  [](UserUpdateRequest& r) {
                                      // Fields 8 and 11 are written (40 01 58 03), and the unset
                                      // presence flag, field 9, leaves no trace between them.
                                      r.PromotedBuddiesEnabled = true;
                                      r.OnboardingStep = 3;
                                  },
                                  "08 00 40 01 58 03"),
        Golden<UserUpdateResponse>("nothing granted", [](UserUpdateResponse&) {}, ""),
    });
    // The reading side of the same rule: a missing field 9 stays without a value, while 48 00
    // yields a value that is false. A plain bool would merge the two.
    EXPECT_FALSE(Decode<UserUpdateRequest>(Hex("08 00"))->PresenceEnabled.has_value());
    EXPECT_EQ(Decode<UserUpdateRequest>(Hex("08 00 48 00"))->PresenceEnabled, std::optional<bool>(false));
}

// Fields 9 to 13, 15 and 17 are flags, 10 and 18 numbers: written at 0 too.
#define FRESH_PROFILE_TAIL "48 00 50 00 58 00 60 00 68 00 78 00 88 01 00 90 01 00"

// The shared tail covers the plain fields from 9 on, so a row can use it only while those stay at
// 0 and field 16, the first login, is absent.
TEST(UserProfileWire, ProfileRows) {
    CheckGolden({
        Golden<UserGetResponse>("fresh: no Facebook id, no first login, no behaviours", [](UserGetResponse&) {},
                                "08 00 " FRESH_PROFILE_TAIL),
        Golden<UserGetResponse>("a guest first seen at the epoch, onboarding step 2",
                                [](UserGetResponse& r) {
                                    r.UserId = 7;
                                    r.Name = "ab";
                                    r.IsGuest = true;
                                    // The epoch is a date like any other here: its message is
                                    // empty, but the field is still written as 82 01 00. It sits
                                    // between fields 15 and 17, which is why this row spells out
                                    // its bytes.
                                    r.FirstLoginDate = Duvevoze::Common::DateTime::UnixEpoch();
                                    r.OnboardingStep = 2;
                                },
                                "08 07 12 02 61 62 48 00 50 00 58 01 60 00 68 00 78 00 82 01 00 88 01 00 90 01 02"),
        Golden<UserGetResponse>("Facebook id 0 is written", [](UserGetResponse& r) { r.FacebookUid = 0; },
                                "08 00 40 00 " FRESH_PROFILE_TAIL),
    });
    // Zeros in the plain fields must not bring the optional ones to life. Facebook id 0 has bytes
    // of its own (40 00), so a missing field has to read as no value, not as 0.
    const auto back = Decode<UserGetResponse>(Hex("08 00 " FRESH_PROFILE_TAIL));
    EXPECT_FALSE(back->FacebookUid.has_value());
    EXPECT_FALSE(back->FirstLoginDate.has_value());
    EXPECT_FALSE(back->Behaviors);
    EXPECT_FALSE(back->Demographics());
}

}  // namespace
}  // namespace WireTest
