// The profile update PUT "me/profile", byte for byte: the user id always
// written, a flag set to false written as 0 and an unset flag not at all.

#include <gtest/gtest.h>

#include "records/user/UserRecords.h"
#include "tests/wire/GoldenRows.h"
#include "tests/wire/WireGolden.h"

namespace WireTest {
namespace {

using Duvevoze::Common::UserUpdateRequest;
using Duvevoze::Common::UserUpdateResponse;

TEST(UserProfileWire, UpdateRequestRows) {
    CheckGolden({
        Golden<UserUpdateRequest>("fresh: the user id alone", [](UserUpdateRequest&) {}, "08 00"),
        Golden<UserUpdateRequest>("presence off is written", [](UserUpdateRequest& r) { r.PresenceEnabled = false; },
                                  "08 00 48 00"),
        Golden<UserUpdateRequest>("a name and a password",
                                  [](UserUpdateRequest& r) {
                                      r.UserId = 5;
                                      r.Name = "ab";
                                      r.DisplayName = "ab";
                                      r.Password = "pw";
                                  },
                                  "08 05 12 02 61 62 1A 02 61 62 22 02 70 77"),
        Golden<UserUpdateRequest>("promoted buddies on, onboarding step 3",
                                  [](UserUpdateRequest& r) {
                                      r.PromotedBuddiesEnabled = true;
                                      r.OnboardingStep = 3;
                                  },
                                  "08 00 40 01 58 03"),
        Golden<UserUpdateResponse>("nothing granted", [](UserUpdateResponse&) {}, ""),
    });
    EXPECT_FALSE(Decode<UserUpdateRequest>(Hex("08 00"))->PresenceEnabled.has_value());
    EXPECT_EQ(Decode<UserUpdateRequest>(Hex("08 00 48 00"))->PresenceEnabled, std::optional<bool>(false));
}

}  // namespace
}  // namespace WireTest
