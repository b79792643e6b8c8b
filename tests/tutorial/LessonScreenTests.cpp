// The lesson screen: paging, closing and finishing (the one event, the
// completion, the link raised as an outside link), the finish button's text
// and the slide cell's picture.
#include "core/events/DomainEvents.h"
#include "platform/DeepLinkManager.h"
#include "platform/DeepLinkRequestedEvent.h"
#include "records/events/LessonEvents.h"
#include "tests/tutorial/TutorialFixture.h"
#include "tutorial/lessons/FtueManager.h"
#include "tutorial/lessons/FtueMenuViewModel.h"

namespace {

using namespace TutorialTests;
using Duvevoze::Common::FtueLessonPresentedEvent;
using Duvevoze::Client::Services::DomainEvents;
using Zidavo::Client::FtueManager;
using Zidavo::Client::FtueMenuViewModel;
using Zidavo::Client::FtueSlideViewModel;

// Keeps the raised events in two vectors, so a test can count them and read their contents after
// the screen has acted. The vectors are declared before the subscriptions that write to them, and
// members are destroyed in reverse order, so the subscriptions go first.
class LessonScreenTest : public TutorialTests::TutorialTest {
protected:
    FtueManager* lessons = nullptr;
    FtueMenuViewModel* screen = nullptr;
    std::vector<FtueLessonPresentedEvent> presented;
    std::vector<Zidavo::Client::DeepLinkRequestedEvent> links;
    Engine::Subscription onPresented = DomainEvents::Subscribe<FtueLessonPresentedEvent>(
        [this](const FtueLessonPresentedEvent& e) { presented.push_back(e); });
    Engine::Subscription onLink = DomainEvents::Subscribe<Zidavo::Client::DeepLinkRequestedEvent>(
        [this](const Zidavo::Client::DeepLinkRequestedEvent& e) { links.push_back(e); });

    void SetUp() override {
        TutorialTest::SetUp();
        lessons = &world.CreateObject("Lessons").AddComponent<FtueManager>();
        world.CreateObject("Links").AddComponent<Talvion::DeepLinkManager>();
        auto& object = world.CreateObject("FtueMenu");
        object.AddComponent<Engine::UI::RectTransform>();
        screen = &object.AddComponent<FtueMenuViewModel>();
        screen->OnLoaded();
    }
    // Gives the lesson one slide per entry, named s1, s2 and so on, where nullopt makes a slide
    // without a link. The screen is pushed on the stack before it gets its lesson, and the steps
    // that follow let it settle before a test acts on it.
    std::shared_ptr<FtueLessonModel> Shown(std::vector<std::optional<std::string>> slideLinks) {
        auto lesson = Lesson("l", ScreenTrigger::MainMenu, 1, 0, 30, 0);
        for (std::size_t i = 0; i < slideLinks.size(); ++i) lesson->Slides->push_back(Slide("s" + std::to_string(i + 1), slideLinks[i]));
        stack->Push(screen, true, true);
        screen->SetLesson(lesson);
        Step(120);
        return lesson;
    }
};

TEST_F(LessonScreenTest, OneSlideIsFirstAndFinalAndDoesNotPage) {
    Shown({std::nullopt});
    EXPECT_TRUE(screen->IsFirstSlide());
    EXPECT_TRUE(screen->IsFinalSlide());
    // CurrentSlide counts from 1, and with a single slide neither direction has anywhere to go, so
    // both calls must leave it at 1.
    screen->NextSlide();
    screen->PreviousSlide();
    EXPECT_EQ(screen->CurrentSlide(), 1);
    EXPECT_EQ(screen->FinishButtonText(), "Done");
    EXPECT_EQ(views->Get<FtueMenuViewModel>(), screen);
    const auto* lesson = FtueMenuViewModel::StaticType().FindProperty("Lesson");
    ASSERT_NE(lesson, nullptr) << "the lesson is bound by name";
    // Reads the lesson through the reflected property, as a binding would. A value of another type
    // becomes null here and fails against the lesson the getter returns.
    EXPECT_EQ(lesson->Get(*screen).TryAs<FtueMenuViewModel::Lesson>().value_or(nullptr), screen->GetLesson());
}

TEST_F(LessonScreenTest, ClosingOnTheSecondOfFourSlidesRaisesOneSkippedEventAndCompletesTheLesson) {
    auto lesson = Shown({std::nullopt, std::nullopt, std::nullopt, std::nullopt});
    screen->NextSlide();
    screen->CloseFtue();
    Step(120);
    ASSERT_EQ(presented.size(), 1u);
    // One page forward from slide 1 is step 2 of 4, so the close counts as a skip. The lesson is
    // completed all the same and will not come back.
    EXPECT_TRUE(presented[0].WasSkipped);
    EXPECT_EQ(presented[0].CurrentStep, 2);
    // Compares pointers: the event carries the very lesson the screen was given.
    EXPECT_EQ(presented[0].Lesson, lesson);
    EXPECT_TRUE(lessons->IsLessonComplete(*lesson));
}

TEST_F(LessonScreenTest, FinishingFollowsTheFirstLinkAsAnOutsideLink) {
    // The first slide has no link, so finishing must pass over it and take the second slide's. The
    // third slide's link loses although that slide is the one showing when the button is pressed.
    Shown({std::nullopt, std::string("game://game/second"), std::string("game://game/third")});
    EXPECT_EQ(screen->FinishButtonText(), "Let's Go!");
    screen->NextSlide();
    screen->NextSlide();
    EXPECT_TRUE(screen->IsFinalSlide());
    screen->FinishFtue();
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].AbsolutePath, "/second");
    EXPECT_EQ(links[0].Origin, Talvion::DeepLinkOrigin::External);  // [dc:lesson-link-external]
    ASSERT_EQ(presented.size(), 1u);
    // Step 3 of 3 was reached, so this is a finish and not a skip.
    EXPECT_FALSE(presented[0].WasSkipped);
    EXPECT_EQ(presented[0].CurrentStep, 3);
}

// [dc:close-without-lesson]
TEST_F(LessonScreenTest, DoneWithoutALinkRaisesNoLinkAndClosingWithoutALessonNoEvent) {
    Shown({std::nullopt});
    screen->FinishFtue();
    EXPECT_TRUE(links.empty());
    EXPECT_EQ(presented.size(), 1u);
    screen->SetLesson(nullptr);
    screen->CloseFtue();
    // Still the one event from FinishFtue: closing with a null lesson adds none.
    EXPECT_EQ(presented.size(), 1u);
}

// [dc:slide-colours-unit-scale]
TEST_F(LessonScreenTest, ASlideWithoutAPictureStaysClearAndAsksForNone) {
    auto& object = world.CreateObject("Slide");
    auto& cell = object.AddComponent<FtueSlideViewModel>();
    cell.SetData(Engine::Value::BoxShared(Slide("title")));
    Step(3);
    EXPECT_EQ(cell.Title(), "title");
    EXPECT_EQ(cell.Description(), "title text");
    // Colour channels run from 0 to 1. Without a picture the tint is white with alpha 0, which
    // differs from ShowColor in the alpha alone.
    EXPECT_EQ(cell.ImageColor(), (Engine::Color{1, 1, 1, 0}));
    EXPECT_FALSE(cell.SlideImage());
    for (const char* name : {"Title", "Description", "SlideImage", "ImageColor"})
        EXPECT_NE(FtueSlideViewModel::StaticType().FindProperty(name), nullptr) << name << " is bound by name";
    EXPECT_EQ(FtueSlideViewModel::ShowColor, (Engine::Color{1, 1, 1, 1}));
    // Data of another type must clear the slide set above, not leave the old one in the cell.
    cell.SetData(Engine::Value(std::string("not a slide")));
    EXPECT_EQ(cell.GetSlide(), nullptr);
}

}  // namespace
