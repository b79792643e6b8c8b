// The account screens in the assembled client: the settings screen's scene
// is on the scene loader's list and loads only when asked for; the lobby
// header's settings command presents it over the main menu for a signed-in
// player; the store port of the header and the settings screen is there.
#include <gtest/gtest.h>

#include "accounts/screens/SettingsPorts.h"
#include "accounts/screens/SettingsViewModel.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "games/lobby/HeaderPorts.h"
#include "games/lobby/HeaderViewModel.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "tests/app/TutorialEntrySkip.h"
#include "tests/app/WokenClient.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace {

using Duvevoze::Common::CommonServiceFactory;
using Zidavo::Client::HeaderViewModel;
using Zidavo::Client::SettingsViewModel;

using AccountScreensWiring = DiceTests::WokenClient;

TEST_F(AccountScreensWiring, TheHeaderPresentsTheSettingsScreenLoadedOnlyWhenAskedFor) {
    Engine::World& world = World();
    EXPECT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::IHeaderStore>());
    EXPECT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::ISettingsStore>());
    EXPECT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::IHeaderSales>());
    for (int i = 0; i < 30 && !CommonServiceFactory::ServiceExists<HeaderViewModel>(); ++i) world.Step(1.0f / 60);
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<HeaderViewModel>());
    auto& stack = CommonServiceFactory::GetService<KivoGUI::RootViewStack>();
    for (int i = 0; i < 120 && (stack.Count() == 0 || stack.Current()->IsTransitioningInHierarchy()); ++i)
        world.Step(1.0f / 60);
    ASSERT_TRUE(DiceTests::SkipTutorialEntry(world));
    const int depth = stack.Count();

    auto& header = CommonServiceFactory::GetService<HeaderViewModel>();
    header.ShowSettings();  // nobody signed in: nothing loads
    for (int i = 0; i < 5; ++i) world.Step(1.0f / 60);
    EXPECT_FALSE(CommonServiceFactory::ServiceExists<SettingsViewModel>());

    auto user = std::make_shared<Duvevoze::Common::DeviceUserDto>();
    user->Id = 42;
    user->Name = "ada";
    Duvevoze::Client::Services::UserService::Instance().SetUser(user);
    header.SetIsOverflowMenuVisible(true);
    header.ShowSettings();
    EXPECT_FALSE(header.IsOverflowMenuVisible());
    for (int i = 0; i < 10 && !CommonServiceFactory::ServiceExists<SettingsViewModel>(); ++i) world.Step(1.0f / 60);
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<SettingsViewModel>());
    auto& settings = CommonServiceFactory::GetService<SettingsViewModel>();
    for (int i = 0; i < 5; ++i) world.Step(1.0f / 60);
    EXPECT_EQ(stack.Count(), depth + 1);
    EXPECT_EQ(stack.Current(), &settings);
    EXPECT_TRUE(settings.GetGameObject().ActiveInHierarchy());
}

}  // namespace
