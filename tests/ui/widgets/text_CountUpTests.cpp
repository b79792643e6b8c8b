/*
 * Drives a label that counts up to a number and checks the text it shows at chosen frames. A view
 * model on the parent object announces Score; a binding beside the label takes the change, waits
 * out a delay, then moves the text from a start number to the new one. Time passes through
 * explicit steps, so each expected text follows from the seconds stepped since the last change.
 * The last test builds its own world to try a count without delay or duration on a styled label.
 */
#include <cstdint>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/controls/StyledText.h"
#include "tests/support/QuietWorld.h"
#include "tests/ui/widgets/WidgetsFixture.h"
#include "ui/framework/viewmodel/ViewModel.h"
#include "ui/widgets/text/IntLerpAnimation.h"

namespace Zidavo::Client {
namespace {

class ScoreViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(ScoreViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<ScoreViewModel>& c) { c.Property("Score", &ScoreViewModel::Score); }
    Engine::Value Score() const { return score; }
    // Stores the value before announcing it, so a listener that calls Score() during the
    // announcement already reads the new one. Engine::Value lets the tests pass an int, a 64-bit
    // int, a string or no value at all.
    void SetScore(Engine::Value value) {
        score = std::move(value);
        RaisePropertyChanged("Score", score);
    }
    Engine::Value score;
};

class CountUpTest : public WidgetsTest {
protected:
    CountUpTest() {
        Engine::GameObject& screen = world.CreateObject("Screen");
        vm = &screen.AddComponent<ScoreViewModel>();
        Engine::GameObject& object = world.CreateObject("Label", &screen);
        label = &object.AddComponent<Engine::UI::Text>();
        binding = &object.AddComponent<IntLerpAnimation>();
        // The name has to be in place before the step below, because that is the frame in which
        // the binding looks for it.
        binding->propertyName = "Score";
        Step(0.1f);  // the binding binds on its first frame
    }
    // The label's texts at each frame of `seconds`, stepped by 0.25 s.
    std::string Shown() const { return label->GetText(); }

    // Borrowed pointers: the components belong to objects of the fixture's world and are not
    // deleted here.
    ScoreViewModel* vm = nullptr;
    Engine::UI::Text* label = nullptr;
    IntLerpAnimation* binding = nullptr;
};

TEST_F(CountUpTest, WithTheDefaultsAPlaceholderThenAOneSecondCount) {
    EXPECT_EQ(Shown(), "???");  // no value yet
    vm->SetScore(250);
    EXPECT_EQ(Shown(), "???");
    StepSeconds(1.5, 0.25f);
    EXPECT_EQ(Shown(), "0");  // the count starts at the curve's 0
    // A quarter of the one-second count gives 250 * 0.25 = 62.5, and half of it gives 125.
    Step(0.25f);
    EXPECT_EQ(Shown(), "62");  // 62.5, half to even
    Step(0.25f);
    EXPECT_EQ(Shown(), "125");
    StepSeconds(1.0, 0.25f);
    EXPECT_EQ(Shown(), "250");
    EXPECT_EQ(binding->CurrentNumber(), 250);
}

TEST_F(CountUpTest, WithoutTheStartingNumberACountGoesOnFromTheLastReached) {
    binding->alwaysStartFromStartingNumber = false;
    binding->initialTransitionDelay = 0.5f;
    vm->SetScore(250);
    StepSeconds(3.0, 0.25f);
    EXPECT_EQ(Shown(), "250");
    // This count covers only 50, so 0.25 s after the 0.5 s delay it stands at 250 + 50 * 0.25 =
    // 262.5.
    vm->SetScore(300);
    StepSeconds(0.5, 0.25f);
    EXPECT_EQ(Shown(), "250");  // from 250
    Step(0.25f);
    EXPECT_EQ(Shown(), "262");  // 262.5
    // A change before the count ends starts again from where that count started.
    vm->SetScore(350);
    StepSeconds(0.5, 0.25f);
    EXPECT_EQ(Shown(), "250");
    StepSeconds(2.0, 0.25f);
    EXPECT_EQ(Shown(), "350");
}

TEST_F(CountUpTest, NoneKeepsThePlaceholderAndOtherNumberTypesAreRefused) {
    vm->SetScore(Engine::Value());
    StepSeconds(3.0, 0.25f);
    EXPECT_EQ(Shown(), "???");
    vm->SetScore(std::string("12"));  // not a number at all: the placeholder
    StepSeconds(3.0, 0.25f);
    EXPECT_EQ(Shown(), "???");

    vm->SetScore(40);
    StepSeconds(3.0, 0.25f);
    ASSERT_EQ(Shown(), "40");
    // Emptied so that a warning found below must come from the next change.
    world.GetConsole().Clear();
    // A 64-bit value that does not fit 32 bits either. The warning is there as soon as SetScore
    // returns, before another frame runs.
    vm->SetScore(static_cast<int64_t>(5'000'000'000));
    EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Warning, "Error processing property change in PropertyBinding"));
    StepSeconds(3.0, 0.25f);
    EXPECT_EQ(Shown(), "40");  // kept
}

TEST_F(CountUpTest, AnInactiveLabelOnlyResetsAndCountsWhenEnabled) {
    binding->GetGameObject().SetActive(false);
    vm->SetScore(80);
    StepSeconds(3.0, 0.25f);
    EXPECT_EQ(Shown(), "???");
    binding->GetGameObject().SetActive(true);
    StepSeconds(1.5, 0.25f);
    EXPECT_EQ(Shown(), "0");
    // Disabled mid-count: stops where it stands; enabled again: starts over.
    Step(0.5f);
    binding->GetGameObject().SetActive(false);
    // Compared with itself later instead of with a fixed number: what matters is that the text
    // stands still while the label is inactive.
    const std::string stopped = Shown();
    StepSeconds(3.0, 0.25f);
    EXPECT_EQ(Shown(), stopped);
    binding->GetGameObject().SetActive(true);
    EXPECT_EQ(Shown(), "???");
    StepSeconds(3.0, 0.25f);
    EXPECT_EQ(Shown(), "80");
}

TEST(CountUpStyled, TheTextMemberWritesAStyledLabel) {
    Engine::World world(DiceTests::QuietWorld());
    KivoGUI::KivoApplication::ResetForNewWorld();
    Engine::GameObject& screen = world.CreateObject("Screen");
    auto& vm = screen.AddComponent<ScoreViewModel>();
    Engine::GameObject& object = world.CreateObject("Label", &screen);
    auto& label = object.AddComponent<Engine::UI::StyledText>();
    auto& binding = object.AddComponent<IntLerpAnimationText>();
    binding.propertyName = "Score";
    binding.initialTransitionDelay = 0;
    binding.transitionTime = 0;
    world.Step(0.1f);
    vm.SetScore(7);
    // A count of no length goes from the placeholder straight to the value.
    for (int i = 0; i < 5; ++i) {
        // Either text is accepted during these frames, so the exact frame of the switch is left
        // open, but any number between, such as 0, would fail.
        world.Step(0.1f);
        EXPECT_TRUE(label.GetText() == "???" || label.GetText() == "7") << label.GetText();
    }
    EXPECT_EQ(label.GetText(), "7");
    world.Shutdown();
    KivoGUI::KivoApplication::ResetForNewWorld();
}

}  // namespace
}  // namespace Zidavo::Client
