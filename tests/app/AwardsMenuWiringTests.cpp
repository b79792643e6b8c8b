// The awards screen in the assembled client: a tapped achievement toast opens
// the awards list on top of the root view stack, but not over a first-time
// lesson that is showing.
#include <gtest/gtest.h>

#include "app/WakeUpClient.h"
#include "core/config/AppConfig.h"
#include "core/scenes/SceneLoader.h"
#include "core/startup/Bootstrap.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "events/scratchers/ScratcherViewModel.h"
#include "gameplay/ports/Registry.h"
#include "progress/menu/AwardsMenuViewModel.h"
#include "tests/support/QuietWorld.h"
#include "tutorial/lessons/FtueMenuViewModel.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/widgets/feedback/AchievementToastCommands.h"

namespace {

using namespace Zidavo::Client;

// A screen of the player's, under the awards screen.
class PlainScreen final : public KivoGUI::ViewModel {
    ENGINE_CLASS(PlainScreen, KivoGUI::ViewModel)
};

class AwardsMenuWiring : public ::testing::Test {
protected:
    AwardsMenuWiring() {
        KivoGUI::KivoApplication::ResetForNewWorld();
        SceneLoader::ResetForTests();
        Bootstrap::ResetForTests();
        StartClient(world);
        EXPECT_TRUE(StepUntilAwake(world));
        Step(5);
    }
    ~AwardsMenuWiring() override {
        world.Shutdown();
        SceneLoader::ResetForTests();
        Bootstrap::ResetForTests();
        AppConfig::ResetForTests();
    }
    void Step(int frames) { DiceTests::StepFrames(world, frames); }
    Engine::World world;
};

TEST_F(AwardsMenuWiring, ATappedToastOpensTheAwardsListButNotOverALesson) {
    auto* commands = FindService<IAchievementToastCommands>();
    auto* menu = FindService<AwardsMenuViewModel>();
    auto* stack = FindService<KivoGUI::RootViewStack>();
    ASSERT_TRUE(commands && menu && stack);
    // The fresh client shows its tutorial's entry; the player is on a screen of their own.
    auto& lobby = world.CreateObject("Lobby").AddComponent<PlainScreen>();
    stack->PushWithoutTransition(&lobby);
    FtueMenuViewModel* lesson = FindService<FtueMenuViewModel>();
    if (!lesson) {
        lesson = &world.CreateObject("Lesson").AddComponent<FtueMenuViewModel>();
        lesson->OnLoaded();
    }
    ASSERT_EQ(FindService<FtueMenuViewModel>(), lesson);
    lesson->GetGameObject().SetActive(true);
    lesson->SetEnabled(true);
    KivoGUI::ViewModel* before = stack->Current();
    commands->OpenAwards();
    Step(30);
    EXPECT_EQ(stack->Current(), before) << "nothing opens over the lesson";
    EXPECT_NE(stack->Current(), menu);

    lesson->GetGameObject().SetActive(false);
    commands->OpenAwards();
    Step(60);
    EXPECT_EQ(stack->Current(), menu) << (stack->Current() ? stack->Current()->GetType().Name() : std::string("none"))
                                      << " visible " << menu->IsVisible();
    EXPECT_EQ(menu->MenuState(), AwardsMenuViewModel::AwardMenuState::Awards);
}

TEST_F(AwardsMenuWiring, ATappedScratcherToastOpensTheFirstVersionsCard) {
    auto* commands = FindService<IAchievementToastCommands>();
    auto* stack = FindService<KivoGUI::RootViewStack>();
    ASSERT_TRUE(commands && stack);
    commands->Scratch();
    for (int i = 0; i < 600 && !dynamic_cast<ScratcherViewModel*>(stack->Current()); ++i) Step(1);
    EXPECT_NE(dynamic_cast<ScratcherViewModel*>(stack->Current()), nullptr);
}

}  // namespace
