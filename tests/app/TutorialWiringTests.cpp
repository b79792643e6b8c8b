// The assembled client's tutorial layer: its three managers are registered
// singletons, its screens load in their own scene (the lesson screen in the
// view registry, the overlay and the highlighter registered), and every
// tutorial seam is installed and answers through the managers. The lesson
// screen's carousel holds a cell per slide and follows the slide on show.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "accounts/screens/LoginPorts.h"
#include "app/ClientSeams.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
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
#include "ui/framework/bindings/BoundParts.h"
#include "ui/widgets/layout/SortingLayerManager.h"
#include "ui/widgets/scrolling/Marquee.h"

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

// The new-game prompt's overlay lifts the main menu's new-game button above
// its shade while it is up: the button has a canvas of its own that keeps to
// the menu's layer at rest, and gets its order back a frame after the overlay goes.
TEST_F(TutorialWiring, TheNewGamePromptsOverlayLiftsTheNewGameButtonWhileItIsUp) {
    Engine::World& world = World();
    Engine::GameObject* button = nullptr;
    for (int i = 0; i < 120 && !(button && button->GetComponent<Engine::UI::Canvas>()); ++i) {
        world.Step(1.0f / 60);
        button = world.FindObject("NewGame");
    }
    ASSERT_NE(button, nullptr);
    auto* canvas = button->GetComponent<Engine::UI::Canvas>();
    ASSERT_NE(canvas, nullptr) << "the highlight target has a canvas to lift";
    ASSERT_NE(button->GetComponent<CanvasSortingOrder>(), nullptr);
    // At rest it draws and takes taps where the menu around it does (a menu
    // under no canvas: layer 0, order 0).
    const Engine::UI::Canvas* menuCanvas = button->Parent()->GetComponentInParent<Engine::UI::Canvas>(true);
    EXPECT_EQ(canvas->EffectiveSortingLayerId(), menuCanvas ? menuCanvas->EffectiveSortingLayerId() : 0);
    EXPECT_EQ(canvas->EffectiveSortingOrder(), menuCanvas ? menuCanvas->EffectiveSortingOrder() : 0);
    const int atRest = canvas->SortingOrder();

    auto* overlay = world.FindObjectOfType<NewUserExperienceOverlayViewModel>(true);
    ASSERT_NE(overlay, nullptr);
    BringObjectToFront* lift = nullptr;
    for (auto* b : overlay->GetGameObject().GetComponentsInChildren<BringObjectToFront>(true))
        if (b->highlightTag == "NewGame") lift = b;
    ASSERT_NE(lift, nullptr);
    ASSERT_NE(atRest, lift->topLayer);
    // The button is a highlight target while the main menu shows.
    auto* manager = NewUserExperienceManager::Instance();
    ASSERT_NE(manager, nullptr);
    for (int i = 0; i < 300 && !manager->GetHighlightTargetTransform("NewGame"); ++i) world.Step(1.0f / 60);
    ASSERT_EQ(manager->GetHighlightTargetTransform("NewGame"), button->GetComponent<Engine::UI::RectTransform>());
    struct Row {
        bool overlayUp;
        int frames;
        int order;
        const char* what;
    };
    const Row rows[] = {
        {true, 1, lift->topLayer, "the overlay shows: the button is lifted"},
        {false, 0, lift->topLayer, "the overlay goes: the order stays to the end of the frame"},
        {false, 3, atRest, "then it is back where it was"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        overlay->GetGameObject().SetActive(row.overlayUp);
        for (int i = 0; i < row.frames; ++i) world.Step(1.0f / 60);
        EXPECT_EQ(canvas->SortingOrder(), row.order);
    }
}

// A lesson's slides become the cells of the screen's carousel, each showing
// its slide's title and text; the carousel's focus follows next and previous.
TEST_F(TutorialWiring, TheLessonScreensCarouselHoldsACellPerSlideAndFollowsTheSlideOnShow) {
    Engine::World& world = World();
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<FtueMenuViewModel>());
    auto& screen = CommonServiceFactory::GetService<FtueMenuViewModel>();
    Marquee* carousel = screen._marqueeScrollRect.Get();
    ASSERT_NE(carousel, nullptr) << "the lesson screen has its carousel";
    auto lesson = std::make_shared<Duvevoze::Common::FtueLessonModel>();
    lesson->Name = "Welcome";
    lesson->Slides = std::make_shared<RecordModel::ListOf<std::shared_ptr<Duvevoze::Common::FtueLessonSlideModel>>>();
    const char* const titles[] = {"Your games", "Tournaments", "Buddies"};
    for (const char* title : titles) {
        auto slide = std::make_shared<Duvevoze::Common::FtueLessonSlideModel>();
        slide->Title = title;
        slide->Body = std::string(title) + " text";
        lesson->Slides->push_back(slide);
    }
    // As the lessons manager shows it: the lesson given, the screen brought
    // in (which announces the slides) and its segue completed.
    screen.SetLesson(lesson);
    screen.GetGameObject().SetActive(true);
    screen.OnWillTransitionIn();
    world.Step(1.0f / 60);
    screen.HandleSegueComplete();
    for (int i = 0; i < 30 && carousel->NumberOfItems() < 3; ++i) world.Step(1.0f / 60);
    ASSERT_EQ(carousel->NumberOfItems(), 3) << "a carousel item per slide";
    for (int i = 0; i < 3; ++i) {
        auto* cell = carousel->MarqueeItems()[static_cast<std::size_t>(i)]->GetComponent<FtueSlideViewModel>();
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->GetSlide(), (*lesson->Slides)[static_cast<std::size_t>(i)]);
        EXPECT_EQ(KivoGUI::BoundPartText(cell->GetGameObject(), "Title"), titles[i]);
        EXPECT_EQ(KivoGUI::BoundPartText(cell->GetGameObject(), "Description"), std::string(titles[i]) + " text");
    }
    for (int i = 0; i < 60 && !carousel->FocusComplete(); ++i) world.Step(1.0f / 60);
    struct Row {
        void (FtueMenuViewModel::*command)();
        int slide;  // the slide on show, from 1
        const char* what;
    };
    const Row rows[] = {
        {nullptr, 1, "the lesson opens on its first slide"},
        {&FtueMenuViewModel::NextSlide, 2, "next"},
        {&FtueMenuViewModel::NextSlide, 3, "next to the last"},
        {&FtueMenuViewModel::NextSlide, 3, "the last stays"},
        {&FtueMenuViewModel::PreviousSlide, 2, "previous"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        if (row.command) (screen.*row.command)();
        for (int i = 0; i < 60 && !carousel->FocusComplete(); ++i) world.Step(1.0f / 60);
        EXPECT_TRUE(carousel->FocusComplete());
        EXPECT_EQ(screen.CurrentSlide(), row.slide);
        ASSERT_NE(carousel->FocusedItem(), nullptr);
        EXPECT_EQ(carousel->FocusedItem()->GetComponent<FtueSlideViewModel>()->GetSlide(),
                  (*lesson->Slides)[static_cast<std::size_t>(row.slide - 1)]);
    }
}

}  // namespace
