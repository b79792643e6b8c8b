// The assembled client's tutorial layer: its three managers are registered
// singletons, its screens load in their own scene (the lesson screen in the
// view registry, the overlay and the highlighter registered), and every
// tutorial seam is installed and answers through the managers.
#include <gtest/gtest.h>

#include <algorithm>

#include "accounts/screens/LoginPorts.h"
#include "app/ClientSeams.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "games/lobby/MainMenuServices.h"
#include "gameplay/game/GamePorts.h"
#include "tests/app/WokenClient.h"
#include "tutorial/highlight/HighlighterViewModel.h"
#include "tutorial/lessons/FtueManager.h"
#include "tutorial/lessons/FtueMenuViewModel.h"
#include "tutorial/nux/NewUserExperienceManager.h"
#include "tutorial/nux/NewUserExperienceOverlayViewModel.h"
#include "tutorial/onboarding/OnboardingManager.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"

namespace {

using Duvevoze::Common::CommonServiceFactory;
using namespace Zidavo::Client;

using TutorialWiring = DiceTests::WokenClient;

TEST_F(TutorialWiring, TheManagersAndScreensAreThereAndEveryTutorialSeamIsInstalled) {
    Engine::World& world = World();
    for (int i = 0; i < 120 && !CommonServiceFactory::ServiceExists<HighlighterViewModel>(); ++i) world.Step(1.0f / 60);
    EXPECT_TRUE(CommonServiceFactory::ServiceExists<FtueManager>());
    EXPECT_TRUE(CommonServiceFactory::ServiceExists<NewUserExperienceManager>());
    EXPECT_TRUE(CommonServiceFactory::ServiceExists<OnboardingManager>());
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<FtueMenuViewModel>());
    EXPECT_TRUE(CommonServiceFactory::ServiceExists<NewUserExperienceOverlayViewModel>());
    EXPECT_TRUE(CommonServiceFactory::ServiceExists<HighlighterViewModel>());
    EXPECT_EQ(CommonServiceFactory::GetService<KivoGUI::Views>().Get<FtueMenuViewModel>(),
              &CommonServiceFactory::GetService<FtueMenuViewModel>());

    for (const char* name : {"IMenuLessons", "IMenuNewUserExperience", "INewGameNewUserExperience", "ILoginNewUserPrompts",
                             "ITutorialState", "IPvpBoardFtue", "IBonusRollPrompts",
                             "RootViewStack::Environment().IsBackBlockedByOverlay",
                             "INewUserHighlights (BringObjectToFront's highlight targets)",
                             "Talvion::IMigratedTutorialProgress (wake-up steps 9 and 26)"}) {
        const auto& seams = ClientSeams();
        const auto row = std::find_if(seams.begin(), seams.end(), [&](const ClientSeam& s) { return s.Name == name; });
        ASSERT_NE(row, seams.end()) << name;
        EXPECT_EQ(row->Measure(), SeamState::Installed) << name;
    }

    // The ports answer through the managers.
    auto& tutorial = CommonServiceFactory::GetService<ITutorialState>();
    tutorial.SetIsTutorial(true);
    EXPECT_TRUE(NewUserExperienceManager::IsTutorial());
    EXPECT_TRUE(CommonServiceFactory::GetService<ILoginNewUserPrompts>().IsTutorial());
    tutorial.SetIsTutorial(false);
    world.GetPrefs().SetInt(NewUserExperienceManager::NewGameNUXCompleteKey, 1);
    EXPECT_TRUE(CommonServiceFactory::GetService<IMenuNewUserExperience>().HasFinishedNewGameNUX());
    EXPECT_TRUE(CommonServiceFactory::GetService<IMenuLessons>().IsLessonComplete(Duvevoze::Common::ScreenTrigger::Stats, false));
    EXPECT_FALSE(KivoGUI::RootViewStack::Environment().IsBackBlockedByOverlay()) << "no overlay on show";
}

}  // namespace
