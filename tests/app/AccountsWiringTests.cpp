// The assembled client hands the account service's user to the boards.
#include <gtest/gtest.h>

#include "services/net/NetworkService.h"
#include "app/WakeUpClient.h"
#include "engine/World.h"
#include "gameplay/ports/ISignedInUser.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "tests/app/WokenClient.h"

namespace {

using AccountsWiring = DiceTests::WokenClient;

// Signs a user in and out through the shared UserService and reads the id back through
// SignedInUserId: no value, then 42, then no value.
TEST_F(AccountsWiring, BoardsSeeTheSignedInUserOfTheAccountService) {
    auto& users = Duvevoze::Client::Services::UserService::Instance();
    // The service is one shared instance, so the test signs out before its first check.
    users.Logout();
    EXPECT_EQ(Zidavo::Client::SignedInUserId(), std::nullopt);
    auto user = std::make_shared<Duvevoze::Common::DeviceUserDto>();
    user->Id = 42;
    users.SetUser(user);
    EXPECT_EQ(Zidavo::Client::SignedInUserId(), 42);
    users.Logout();
    EXPECT_EQ(Zidavo::Client::SignedInUserId(), std::nullopt);
}

}  // namespace
