// The assembled client hands the account service's user to the boards.
#include <gtest/gtest.h>

#include "services/net/NetworkService.h"
// (keep the line above first: the request road before the records)
#include "app/WakeUpClient.h"
#include "core/scenes/SceneLoader.h"
#include "core/startup/Bootstrap.h"
#include "engine/World.h"
#include "gameplay/ports/ISignedInUser.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "ui/framework/app/KivoApplication.h"

namespace {

TEST(AccountsWiring, BoardsSeeTheSignedInUserOfTheAccountService) {
    Zidavo::Client::ResetServicesForTests();
    KivoGUI::KivoApplication::ResetForNewWorld();
    Zidavo::Client::SceneLoader::ResetForTests();
    Zidavo::Client::Bootstrap::ResetForTests();
    {
        Engine::World world;
        Zidavo::Client::StartClient(world);
        ASSERT_TRUE(Zidavo::Client::StepUntilAwake(world));
        auto& users = Duvevoze::Client::Services::UserService::Instance();
        users.Logout();
        EXPECT_EQ(Zidavo::Client::SignedInUserId(), std::nullopt);
        auto user = std::make_shared<Duvevoze::Common::DeviceUserDto>();
        user->Id = 42;
        users.SetUser(user);
        EXPECT_EQ(Zidavo::Client::SignedInUserId(), 42);
        users.Logout();
        EXPECT_EQ(Zidavo::Client::SignedInUserId(), std::nullopt);
        Zidavo::Client::ResetServicesForTests();
        world.Shutdown();
    }
    Zidavo::Client::SceneLoader::ResetForTests();
    Zidavo::Client::Bootstrap::ResetForTests();
}

}  // namespace
