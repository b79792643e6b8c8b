// The assembled client's new-game screens: their scene loads with the main
// scenes, the lobby's port opens them (the main menu's new-game command
// pushes the create-game screen), and the challenge link opens both, the
// rematch screen on top.
#include <gtest/gtest.h>

#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "games/create/CreateGameViewModel.h"
#include "games/create/RematchBuddyViewModel.h"
#include "games/lobby/MainMenuServices.h"
#include "games/lobby/MainMenuViewModel.h"
#include "platform/DeepLinkManager.h"
#include "tests/app/TutorialEntrySkip.h"
#include "tests/app/WokenClient.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace {

using Duvevoze::Common::CommonServiceFactory;
using Zidavo::Client::CreateGameViewModel;
using Zidavo::Client::RematchBuddyViewModel;

using NewGameWiring = DiceTests::WokenClient;

// Steps until the screens and the menu have loaded and started.
void StepUntilLoaded(Engine::World& world) {
    for (int i = 0; i < 60 && !(CommonServiceFactory::ServiceExists<CreateGameViewModel>() &&
                                CommonServiceFactory::ServiceExists<RematchBuddyViewModel>() &&
                                CommonServiceFactory::ServiceExists<Zidavo::Client::MainMenuViewModel>());
         ++i)
        world.Step(1.0f / 60);
    for (int i = 0; i < 5; ++i) world.Step(1.0f / 60);
}

TEST_F(NewGameWiring, TheMainMenusNewGameOpensTheCreateGameScreenThroughTheLobbysPort) {
    Engine::World& world = World();
    StepUntilLoaded(world);
    ASSERT_TRUE(DiceTests::SkipTutorialEntry(world));
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<CreateGameViewModel>());
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::IMenuScreens>());
    auto& screens = CommonServiceFactory::GetService<Zidavo::Client::IMenuScreens>();
    auto& create = CommonServiceFactory::GetService<CreateGameViewModel>();
    EXPECT_EQ(screens.CreateGameView(), &create);
    EXPECT_TRUE(create.CanNavigate);
    auto* rematch = screens.SocialFriendsRematchView();
    ASSERT_EQ(rematch, &CommonServiceFactory::GetService<RematchBuddyViewModel>());
    EXPECT_TRUE(static_cast<RematchBuddyViewModel*>(rematch)->FacebookOnly());

    CommonServiceFactory::GetService<Zidavo::Client::MainMenuViewModel>().CreateGame();
    EXPECT_EQ(CommonServiceFactory::GetService<KivoGUI::RootViewStack>().Current(), &create);
}

TEST_F(NewGameWiring, TheChallengeLinkOpensBothScreensWithTheRematchScreenOnTop) {
    Engine::World& world = World();
    StepUntilLoaded(world);
    ASSERT_TRUE(DiceTests::SkipTutorialEntry(world));
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<Talvion::DeepLinkManager>());
    auto& stack = CommonServiceFactory::GetService<KivoGUI::RootViewStack>();
    auto& rematch = CommonServiceFactory::GetService<RematchBuddyViewModel>();
    rematch.SetFacebookOnly(false);
    CommonServiceFactory::GetService<Talvion::DeepLinkManager>().RaiseDeepLink("game://game/CHALLENGE/open");
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
    const auto& entries = stack.Entries();
    ASSERT_GE(entries.size(), 2u);
    EXPECT_EQ(entries.back().View.Get(), &rematch);
    EXPECT_EQ(entries[entries.size() - 2].View.Get(), &CommonServiceFactory::GetService<CreateGameViewModel>());
    EXPECT_TRUE(rematch.FacebookOnly());
}

}  // namespace
