// A load of the main scene in place of all scenes, as the waiting screen's
// restart button makes it: the start-up's host and the process's services
// stay, the main scene's own objects are built again, and the start-up's
// scene loader loads the screens again; no second start-up runs.
#include <gtest/gtest.h>

#include "app/ConnectivityScreen.h"
#include "app/WakeUpClient.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "core/startup/Bootstrap.h"
#include "engine/World.h"
#include "engine/ui/PointerEvents.h"
#include "games/lobby/MainMenuViewModel.h"
#include "tests/app/WokenClient.h"
#include "ui/widgets/feedback/SmallBehaviours.h"

namespace {

using Duvevoze::Common::CommonServiceFactory;
using namespace Zidavo::Client;

using MainSceneReloadWiring = DiceTests::WokenClient;

// Presses the waiting screen's restart button twice and checks after each press that the menu is a
// new object while the Bootstrap host and its SceneLoader are the same ones as before.
// StepUntilMenu does the waiting: it steps the world until a registered menu differs from the one
// passed in, so null accepts whichever comes first. It looks before each step and gives null after
// 240 frames, 4 seconds of world time.
MainMenuViewModel* StepUntilMenu(Engine::World& world, MainMenuViewModel* other) {
    for (int i = 0; i < 240; ++i) {
        if (CommonServiceFactory::ServiceExists<MainMenuViewModel>()) {
            auto* menu = &CommonServiceFactory::GetService<MainMenuViewModel>();
            if (menu != other) return menu;
        }
        world.Step(1.0f / 60);
    }
    return nullptr;
}

TEST_F(MainSceneReloadWiring, TheRestartButtonReloadsTheScreensUnderTheSameStartUp) {
    Engine::World& world = World();
    MainMenuViewModel* menu = StepUntilMenu(world, nullptr);
    ASSERT_NE(menu, nullptr);
    Bootstrap* host = world.FindObjectOfType<Bootstrap>(true);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->GetGameObject().GetScene(), &world.PersistentScene()) << "the start-up's host outlives scene loads";
    SceneLoader* loader = host->GetComponent<SceneLoader>();
    ASSERT_NE(loader, nullptr);

    // The second press uses the button that the first reload built, so the waiting screen and its
    // button are looked up afresh in each round.
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        Engine::GameObject* waiting = nullptr;
        for (Engine::GameObject* root : world.FindScene(MainSceneName)->RootObjects())
            if (root->Name() == WaitingForServiceScreenName) waiting = root;
        Engine::GameObject* restart = waiting ? waiting->Find(WaitingForServiceRestartName) : nullptr;
        ASSERT_NE(restart, nullptr);
        auto* button = restart->GetComponent<LoadSceneButton>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->_sceneName, MainSceneName);
        Engine::UI::PointerEventData tap;
        button->OnPointerClick(tap);

        // The old menu is passed so that, if still registered, it does not end the wait at once.
        // Its pointer is only compared, not followed.
        MainMenuViewModel* again = StepUntilMenu(world, menu);
        ASSERT_NE(again, nullptr) << "the main menu's scene loaded again";
        menu = again;
        EXPECT_EQ(world.FindObjectsOfType<Bootstrap>(true).size(), 1u) << "no second start-up";
        EXPECT_EQ(world.FindObjectOfType<Bootstrap>(true), host);
        EXPECT_EQ(&CommonServiceFactory::GetService<SceneLoader>(), loader);
        EXPECT_NE(world.FindScene(MainSceneName), nullptr);
        // The menu can register before the loader reports its scenes as loaded, so another second
        // of frames passes first.
        for (int i = 0; i < 60; ++i) world.Step(1.0f / 60);
        EXPECT_TRUE(loader->MainScenesLoaded());
    }
}

}  // namespace
