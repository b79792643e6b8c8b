#include "accounts/PlayerReadiness.h"

#include <gtest/gtest.h>

namespace Zidavo::Client {
namespace {

TEST(PlayerReadiness, WithoutTheAuthenticationManagerThePlayerIsNotReady) {
    EXPECT_FALSE(PlayerReadyToPlay());
    EXPECT_FALSE(ServicesUpAndPlayerReady());
}

TEST(PlayerReadiness, ATestsStandInAnswersUntilItIsEmptiedAgain) {
    bool condition = false;
    // The condition is captured by reference, so the last check sees the true assigned further
    // down.
    ReadyCheck check([&] { return condition; });
    EXPECT_FALSE(check());
    check.SetTest([] { return true; });
    EXPECT_TRUE(check()) << "the stand-in answers instead of the condition";
    condition = true;
    check.SetTest([] { return false; });
    EXPECT_FALSE(check()) << "whatever the condition says";
    check.SetTest(nullptr);
    EXPECT_TRUE(check()) << "an empty stand-in gives the condition back";
}

}  // namespace
}  // namespace Zidavo::Client
