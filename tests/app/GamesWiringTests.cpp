// The assembled client's games manager: woken as a registered singleton, it
// serves the boards' port, starts once a user is ready to play (without the
// wagering, experiment or tree-climb services this build lacks) and offers
// its developer commands.
#include <gtest/gtest.h>

#include "services/net/NetworkService.h"
#include "accounts/AuthenticationManager.h"
#include "app/WakeUpClient.h"
#include "core/config/AppConfig.h"
#include "core/commands/CommandRegistry.h"
#include "engine/World.h"
#include "games/store/GamesManager.h"
#include "gameplay/ports/IGamesManager.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "tests/app/WokenClient.h"

namespace {

using Duvevoze::Common::CommonServiceFactory;

using GamesWiring = DiceTests::WokenClient;

TEST_F(GamesWiring, TheGamesManagerStartsWhenAUserIsReadyAndOffersItsCommands) {
    Engine::World& world = World();
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::GamesManager>());
    auto& games = CommonServiceFactory::GetService<Zidavo::Client::GamesManager>();
    EXPECT_EQ(Zidavo::Client::FindGamesManager(), &games);
    EXPECT_TRUE(Duvevoze::Common::CommandRegistry::Instance().Find("logallgames"));
    EXPECT_TRUE(Duvevoze::Common::CommandRegistry::Instance().Find("setgameboardversion"));
    EXPECT_FALSE(games.IsStarted()) << "nobody is ready to play yet";

    auto user = std::make_shared<Duvevoze::Common::DeviceUserDto>();
    user->Id = 42;
    Duvevoze::Client::Services::UserService::Instance().SetUser(user);
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::AuthenticationManager>());
    CommonServiceFactory::GetService<Zidavo::Client::AuthenticationManager>().SetHasCompletedLogin(true);
    // The services library's ready flag is process-wide: an earlier test may have reset it.
    const bool servicesReady = Zidavo::Client::AppConfig::IsDuvevozeServicesInitialized();
    Zidavo::Client::AppConfig::SetIsDuvevozeServicesInitialized(true);
    for (int i = 0; i < 120 && !games.IsStarted(); ++i) world.Step(1.0f / 60);
    EXPECT_TRUE(games.IsStarted())
        << "services ready: " << Zidavo::Client::AppConfig::IsDuvevozeServicesInitialized() << ", ready to play: "
        << CommonServiceFactory::GetService<Zidavo::Client::AuthenticationManager>().IsReadyToPlay();
    Zidavo::Client::AppConfig::SetIsDuvevozeServicesInitialized(servicesReady);
    Duvevoze::Client::Services::UserService::Instance().Logout();
}

}  // namespace
