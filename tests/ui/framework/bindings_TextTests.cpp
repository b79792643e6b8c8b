#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/ui/CanvasGroup.h"
#include "tests/ui/framework/bindings_Support.h"
#include "ui/framework/bindings/text/TextBindings.h"
#include "ui/framework/bindings/text/TextCounterBinding.h"
#include "ui/framework/bindings/text/ValueFormat.h"

namespace KivoGUI::Testing {
namespace {

using TextTest = BindingTest;

TEST(TextFormatTable, FormatTerminatorAndTruncate) {
    struct Case {
        Engine::Value value;
        std::string format, terminator;
        int truncate;
        std::string suffix, expected;
    };
    const Case cases[] = {
        {1234567, "N0", "", 0, "", "1,234,567"},
        {-1234.5, "N1", "", 0, "", "-1,234.5"},
        {0.256, "P0", "", 0, "", "26 %"},
        {3.14159, "F2", "", 0, "", "3.14"},
        {7, "D3", "", 0, "", "007"},
        {42, "Score: {0}", "", 0, "", "Score: 42"},
        {1500, "{0:N0} pts", "", 0, "", "1,500 pts"},
        {5, "{0,3}|", "", 0, "", "  5|"},
        {Engine::Value(), "N0", "", 0, "", ""},
        {"first\nsecond", "", "\\n", 0, "", "first"},
        {"a\tb", "", "\\t", 0, "", "a"},
        {"no terminator", "", "\\n", 0, "", "no terminator"},
        {"abcdefghijklmno", "", "", 10, "...", "abcdefg..."},
        {"short", "", "", 10, "...", "short"},
        {"exactlyten", "", "", 10, "...", "exactlyten"},
        {true, "", "", 0, "", "True"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextFormat::Apply(c.value, c.format, c.terminator, c.truncate, c.suffix), c.expected)
            << c.format << " / " << c.value.ToString();
    EXPECT_THROW(TextFormat::FormatValue(1, "{1}{0}"), std::runtime_error);
}

TEST_F(TextTest, TextBindingShowsFormattedValuesAndKeepsTextOnAFormatError) {
    auto& b = Bound<TextBinding>();
    auto& text = Target().AddComponent<Engine::UI::Text>();
    b.format = "N0";
    Vm().value = 1234567;
    Step();
    EXPECT_EQ(text.GetText(), "1,234,567");
    Vm().Raise(Engine::Value());
    EXPECT_EQ(text.GetText(), "");
    b.format = "{0} of {1}";  // no argument 1
    Vm().Raise(3);
    EXPECT_EQ(text.GetText(), "");
    EXPECT_TRUE(Warned("Error processing property change in PropertyBinding"));
}

// A refresh raises every property again: a text binding leaves an unchanged
// text alone (no new mesh), shows a changed one, and puts its value back over
// a text that something else wrote meanwhile.
TEST_F(TextTest, TextBindingRewritesTheTextOnlyWhenItDiffersFromWhatIsShown) {
    struct Case {
        const char* format;
        Engine::Value first, again, changed;
        std::string shownFirst, shownChanged;
    };
    const Case cases[] = {
        {"", "Ada", "Ada", "Bob", "Ada", "Bob"},
        {"N0", 1500, 1500, 1600, "1,500", "1,600"},
        {"Score: {0}", "7", "7", "8", "Score: 7", "Score: 8"},
    };
    for (const Case& c : cases) {
        auto& b = Bound<TextBinding>();  // a fresh host and view model per case
        auto& text = Target().AddComponent<Engine::UI::Text>();
        b.format = c.format;
        Vm().value = c.first;
        Step();
        ASSERT_EQ(text.GetText(), c.shownFirst) << c.format;
        const int dirty = text.VerticesDirtyCount();
        Vm().Raise(c.again);
        EXPECT_EQ(text.GetText(), c.shownFirst) << c.format;
        EXPECT_EQ(text.VerticesDirtyCount(), dirty) << c.format;
        Vm().Raise(c.changed);
        EXPECT_EQ(text.GetText(), c.shownChanged) << c.format;
        EXPECT_EQ(text.VerticesDirtyCount(), dirty + 1) << c.format;
        text.SetText("written elsewhere");
        Vm().Raise(c.changed);
        EXPECT_EQ(text.GetText(), c.shownChanged) << c.format;
    }
}

TEST_F(TextTest, StyledTextBindingTakesATextBufferAsItStands) {
    auto& b = Bound<StyledTextBinding>();
    auto& text = Target().AddComponent<Engine::UI::StyledText>();
    b.truncateLength = 3;
    auto buffer = std::make_shared<std::string>("unformatted");
    Vm().value = Engine::Value::BoxShared(buffer);
    Step();
    EXPECT_EQ(text.GetText(), "unformatted");
    Vm().Raise("unformatted");
    EXPECT_EQ(text.GetText(), "unf");
}

TEST_F(TextTest, TextFadeBindingFadesTextsWhileActiveAndShowsAnythingAtOnceWhileInactive) {
    std::optional<Engine::World::BuildScope> scope(std::in_place, world);  // built as one piece, like a scene
    auto& b = Bound<TextFadeBinding>();
    auto& text = Target().AddComponent<Engine::UI::Text>();
    auto& group = Target().AddComponent<Engine::UI::CanvasGroup>();
    scope.reset();
    b._fadeAnimationTime = 0.5f;
    Vm().value = "old";
    Step();  // the first value arrives while active: it fades in over the empty text
    Step(12, 0.1f);
    ASSERT_EQ(text.GetText(), "old");
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);

    Vm().Raise(5);  // not text while active: nothing
    Step(12, 0.1f);
    EXPECT_EQ(text.GetText(), "old");

    Vm().Raise("new");
    Step(2, 0.1f);
    EXPECT_EQ(text.GetText(), "old");
    EXPECT_LT(group.Alpha(), 1.0f);
    Step(5, 0.1f);
    EXPECT_EQ(text.GetText(), "new");
    Step(6, 0.1f);
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);

    Target().SetActive(false);
    Vm().Raise(9);
    EXPECT_EQ(text.GetText(), "9");
}

TEST_F(TextTest, StyledTextFadeOptionalWithoutFadeReplacesAtOnce) {
    auto& b = Bound<StyledTextFadeBinding>();
    auto& text = Target().AddComponent<Engine::UI::StyledText>();
    Target().AddComponent<Engine::UI::CanvasGroup>();
    b._fadeAnimationTime = 1.0f;
    Vm().value = Engine::Value::Box(StyledTextFadeBinding::FadeTextOptional("now", false));
    Step();
    EXPECT_EQ(text.GetText(), "now");
}

TEST_F(TextTest, CounterCountsUpAndEndsExactlyOnItsValue) {
    auto& b = Bound<TextCounterBinding>();
    auto& text = Target().AddComponent<Engine::UI::StyledText>();
    b._tickSeconds = 1.0f;
    Vm().value = 0;
    Step();
    ASSERT_EQ(text.GetText(), "0");
    Vm().Raise(100);
    std::vector<int> shown;
    for (int i = 0; i < 70; ++i) {
        Step(1, 1.0f / 60);
        shown.push_back(std::stoi(text.GetText()));
    }
    EXPECT_EQ(shown.back(), 100);
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]);
    EXPECT_LT(shown[30], 100);  // still counting half-way through the second
    // The count takes about one second: 100 first appears near the end.
    const auto firstHundred = std::find(shown.begin(), shown.end(), 100) - shown.begin();
    EXPECT_GE(firstHundred, 55);
    EXPECT_LE(firstHundred, 62);

    b._countFromZero = true;
    Vm().Raise(50);  // from 100 down
    Step(70, 1.0f / 60);
    EXPECT_EQ(text.GetText(), "50");
    Vm().Raise(10);  // now from 0
    Step(1, 1.0f / 60);
    EXPECT_LE(std::stoi(text.GetText()), 10);

    Target().SetActive(false);
    Vm().Raise(77);
    Target().SetActive(true);  // counts to the value that arrived while inactive
    Step(70, 1.0f / 60);
    EXPECT_EQ(text.GetText(), "77");
}

TEST_F(TextTest, StyledTextLookBindings) {
    auto& root = world.CreateObject("Root");
    auto& vm = root.AddComponent<ValueViewModel>();
    auto& label = world.CreateObject("Label", &root);
    auto& text = label.AddComponent<Engine::UI::StyledText>();
    auto& alpha = label.AddComponent<StyledTextAlphaBinding>();
    alpha.propertyName = "Ratio";
    auto& colour = label.AddComponent<StyledTextColorBinding>();
    colour.propertyName = "Value";
    auto& states = label.AddComponent<StyledTextFontSizeStateBinding>();
    states.propertyName = "Text";
    states._fontSizeStates = {{"Small", 20, false, 10, 30}, {"Large", 60, true, 40, 80}};
    auto& underlay = label.AddComponent<StyledTextShaderUnderlayColorBinding>();
    underlay.propertyName = "Value";
    vm.ratio = 0.25f;
    vm.value = Engine::Value::Box(Color32{255, 0, 0, 255});
    vm.text = "Large";
    Step();
    EXPECT_FLOAT_EQ(text.GetColor().r, 1.0f);
    EXPECT_FLOAT_EQ(text.GetColor().g, 0.0f);
    EXPECT_EQ(text.FontMaterialInstance().underlayColor, (Engine::Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(text.FontSize(), 60);
    EXPECT_TRUE(text.EnableAutoSizing());
    vm.RaisePropertyChanged("Ratio", 0.5f);
    EXPECT_FLOAT_EQ(text.GetColor().a, 0.5f);
    vm.RaisePropertyChanged("Ratio", 1);  // not a float: ignored
    EXPECT_FLOAT_EQ(text.GetColor().a, 0.5f);
    vm.RaisePropertyChanged("Text", 0);
    EXPECT_FLOAT_EQ(text.FontSize(), 20);
    vm.RaisePropertyChanged("Text", "Huge");
    EXPECT_TRUE(Warned("FontSizeState not found"));
    states._fontSizeStates.resize(1);
    vm.RaisePropertyChanged("Text", "Small");  // fewer than two states: ignored
    EXPECT_FLOAT_EQ(text.FontSize(), 20);
}

}  // namespace
}  // namespace KivoGUI::Testing
