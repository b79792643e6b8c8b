/*
 * Exercises the components that change how a button looks while it is pressed: delayed tinting,
 * broadcasts between neighbours, state bindings, colour and sprite swaps, and also toggles that
 * join a group. The tests call the pointer handlers directly with one shared event object, while
 * the pointer's position goes through the world's input. Most components need a Step() after
 * creation, because they pick up the normal colours and sprites when they start. Later changes are
 * often read without a step, which shows that they happen inside the call.
 */
#include <gtest/gtest.h>

#include "WidgetsFixture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/controls/Toggle.h"
#include "ui/widgets/feedback/PressFeedback.h"

namespace Zidavo::Client {
namespace {

using Engine::Color;
using Engine::UI::PointerEventData;

// The two colours differ in red, green and blue. Some tests also use them as plain "before" and
// "after" values, so Pressed does not always mean a lit label.
constexpr Color Idle{0.2f, 0.3f, 0.4f, 1.0f};
constexpr Color Pressed{0.9f, 0.1f, 0.1f, 1.0f};

// Counts the pointer downs and ups that reach it from a child.
class ParentButton : public Engine::Component,
                     public Engine::UI::IPointerDownHandler,
                     public Engine::UI::IPointerUpHandler {
    ENGINE_CLASS(ParentButton, Engine::Component)
public:
    int downs = 0;
    int ups = 0;
    void OnPointerDown(PointerEventData&) override { ++downs; }
    void OnPointerUp(PointerEventData&) override { ++ups; }
};

class PressMessageCounter : public Engine::Component {
    ENGINE_CLASS(PressMessageCounter, Engine::Component)
public:
    // The broadcast reaches its receivers by method name, so both methods are registered under the
    // names that the colourer sends.
    static void Describe(Engine::ClassBuilder<PressMessageCounter>& c) {
        c.Method("SetColorPressed", &PressMessageCounter::SetColorPressed)
            .Method("SetColorUnpressed", &PressMessageCounter::SetColorUnpressed);
    }
    int pressed = 0;
    int unpressed = 0;
    void SetColorPressed() { ++pressed; }
    void SetColorUnpressed() { ++unpressed; }
};

class PressFeedbackTest : public WidgetsTest {
protected:
    // The returned colourer has not started yet. Its image already has the idle colour, which is
    // picked up at the start, so a caller has to step before pressing.
    PressedGraphicColorer& Colorer(Engine::GameObject* parent = nullptr, bool toParent = false) {
        Engine::GameObject& o = world.CreateObject("Button", parent);
        o.AddComponent<Engine::UI::RectTransform>();
        o.AddComponent<Engine::UI::Image>().SetColor(Idle);
        auto& c = o.AddComponent<PressedGraphicColorer>();
        c.UpdatePressedColor(Pressed);
        c._broadcastToParent = toParent;
        return c;
    }
    static Color ColorOf(const Engine::Component& c) { return c.GetComponent<Engine::UI::Graphic>()->GetColor(); }
    // The step makes the new position visible to the components, and also starts those added since
    // the last frame.
    void MovePointer(Engine::Vec2 p) {
        world.GetInput().SetMousePresent(true);
        world.GetInput().SetMousePosition(p);
        Step();
    }
    PointerEventData e;
};

TEST_F(PressFeedbackTest, ThresholdFollowsTheScreenWidth) {
    // The threshold is 4% of the width, held between 10 and 60. 1080 gives 43.2, 200 gives 8 and
    // is raised to 10, and 2000 gives 80 and is cut to 60. Widths 250 and 1500 land exactly on the
    // two limits.
    struct Row {
        int width;
        float threshold;
    } rows[] = {{1080, 43.2f}, {200, 10.0f}, {2000, 60.0f}, {250, 10.0f}, {1500, 60.0f}};
    for (const Row& row : rows) EXPECT_FLOAT_EQ(PressedGraphicColorer::MoveThreshold(row.width), row.threshold) << row.width;
}

TEST_F(PressFeedbackTest, PressedColourOnlyAfterAStillPressOfATenthOfASecond) {
    world.GetScreen().SetSize(1080, 1920);  // threshold 43.2 px
    // Presses start at (100, 100). The move to (130, 130) covers 30 times the square root of 2,
    // just under the threshold, while (100, 150) is 50 px away and beyond it.
    struct Row {
        const char* name;
        Engine::Vec2 moveTo;
        bool releaseEarly;
        bool pressed;
    } rows[] = {
        {"held still", {100, 100}, false, true},
        {"moved within", {130, 130}, false, true},  // 42.4 px
        {"moved beyond", {100, 150}, false, false},
        {"released early", {100, 100}, true, false},
    };
    for (const Row& row : rows) {
        PressedGraphicColorer& c = Colorer();
        // This places the pointer at the press point, and its step starts the colourer so that the
        // idle colour is known before the press.
        MovePointer({100, 100});
        EXPECT_EQ(ColorOf(c), Idle);
        c.OnPointerDown(e);
        MovePointer(row.moveTo);
        if (row.releaseEarly) c.OnPointerUp(e);
        // 0.15 s in steps of 0.02 s goes past the tenth of a second that a press must last, with
        // several frames in which the pointer's movement can be checked.
        StepSeconds(0.15, 0.02f);
        EXPECT_EQ(ColorOf(c), row.pressed ? Pressed : Idle) << row.name;
        // In the "released early" row this is a second release with no press between, and it must
        // leave the colour idle.
        c.OnPointerUp(e);
        EXPECT_EQ(ColorOf(c), Idle) << row.name;
        c.GetGameObject().Destroy();
        // The step lets the destruction finish before the next row makes its own button.
        Step();
    }
}

TEST_F(PressFeedbackTest, NeighboursUnderOneParentColourEachOtherOnce) {
    Engine::GameObject& parent = world.CreateObject("Row");
    PressedGraphicColorer& a = Colorer(&parent, true);
    PressedGraphicColorer& b = Colorer(&parent, true);
    Step();
    auto& heard = world.CreateObject("Listener", &parent).AddComponent<PressMessageCounter>();
    // The first colourer broadcasts, the second hears it, takes the colour and broadcasts in turn.
    // The first is already pressed and stays silent, so the listener hears 1 + 1 = 2 calls.
    // Without that stop the two would keep answering each other.
    a.SetColorPressed();
    EXPECT_EQ(heard.pressed, 2);  // one broadcast from each colourer, no echo
    EXPECT_EQ(ColorOf(a), Pressed);
    EXPECT_EQ(ColorOf(b), Pressed);
    a.SetColorUnpressed();
    EXPECT_EQ(ColorOf(b), Idle);
}

// Enabling sets the unpressed colour once the colourer has started, with or
// without a graphic of its own: its neighbours hear it. Its first enabling,
// before its start, has no idle colour to set yet.
TEST_F(PressFeedbackTest, EnablingAStartedColourerSetsTheUnpressedColourAndTellsItsNeighbours) {
    Engine::GameObject& parent = world.CreateObject("Row");
    Engine::GameObject& plain = world.CreateObject("NoGraphic", &parent);
    auto& heard = world.CreateObject("Listener", &parent).AddComponent<PressMessageCounter>();
    plain.AddComponent<PressedGraphicColorer>()._broadcastToParent = true;
    PressedGraphicColorer& drawn = Colorer(nullptr);
    Step();
    EXPECT_EQ(heard.unpressed, 0);
    // Switching off and on again enables a colourer that has already started. The listener must
    // hear exactly one message, although this object has no graphic to colour.
    plain.SetActive(false);
    plain.SetActive(true);
    EXPECT_EQ(heard.unpressed, 1);
    drawn.GetGameObject().SetActive(false);
    // The colour is set while the object is inactive, as if the button had been hidden during a
    // press. Activating it again must bring back the idle colour.
    drawn.SetColorPressed();
    drawn.GetGameObject().SetActive(true);
    EXPECT_EQ(ColorOf(drawn), Idle);
}

TEST_F(PressFeedbackTest, EventsPassToTheParentButton) {
    Engine::GameObject& parent = world.CreateObject("Cell");
    auto& button = parent.AddComponent<ParentButton>();
    PressedGraphicColorer& c = Colorer(&parent);
    Step();
    // Passing events on is off by default, so the parent hears nothing of this press.
    c.OnPointerDown(e);
    EXPECT_EQ(button.downs, 0);
    // The first press is ended before the flag changes, so the next down begins a new press.
    c.OnPointerUp(e);
    c._sendPointerEventsToParent = true;
    c.OnPointerDown(e);
    EXPECT_EQ(button.downs, 1);
}

TEST_F(PressFeedbackTest, ButtonStateSetInCodeReachesItsBindings) {
    Engine::GameObject& o = world.CreateObject("Button");
    auto& state = o.AddComponent<ButtonStateUpdate>();
    Engine::GameObject& label = world.CreateObject("Label", &o);
    auto& text = label.AddComponent<Engine::UI::Text>();
    text.SetColor(Idle);
    auto& binding = label.AddComponent<ButtonTextColorBinding>();
    // Just the highlighted look is given. The normal colour and sprite come from the label and the
    // icon themselves, so both are set before the step that starts the bindings.
    binding._mainTextColorHighlight = Pressed;
    Engine::GameObject& icon = world.CreateObject("Icon", &o);
    auto& image = icon.AddComponent<Engine::UI::Image>();
    image.SetSprite(Engine::Value("normal"));
    icon.AddComponent<ButtonSpriteBinding>().Highlighted = Engine::Value("lit");
    Step();

    // No step follows: the setter itself has to bring the bindings up to date. The pressed state
    // uses their highlighted values.
    state.SetCurrentState(ButtonState::PRESSED);
    EXPECT_EQ(text.GetColor(), Pressed);
    EXPECT_STREQ(image.Sprite().AsStringExact()->c_str(), "lit");
    state.OnPointerExit(e);
    EXPECT_EQ(state.CurrentState(), ButtonState::NORMAL);
    EXPECT_EQ(text.GetColor(), Idle);
    EXPECT_STREQ(image.Sprite().AsStringExact()->c_str(), "normal");
}

TEST_F(PressFeedbackTest, TheColourSwapLightsItsLabelsWhilePressedAndPassesDownAndUpOn) {
    // The test never assigns lit colours, so these are the values the component starts out with.
    constexpr Color MainLit{230, 245, 255, 255};
    constexpr Color SecondaryLit{230, 245, 255, 255};
    Engine::GameObject& button = world.CreateObject("Button");
    auto& parent = button.AddComponent<ParentButton>();
    Engine::GameObject& face = world.CreateObject("Face", &button);
    auto& main = world.CreateObject("Main", &face).AddComponent<Engine::UI::Text>();
    auto& secondary = world.CreateObject("Secondary", &face).AddComponent<Engine::UI::Text>();
    main.SetColor(Idle);
    secondary.SetColor(Pressed);
    ButtonColorSwap* swap = nullptr;
    {
        // The scope holds back the component's start until it closes. By then both labels are
        // linked, so their own colours can be read as the normal ones.
        Engine::World::BuildScope scope(world);
        swap = &face.AddComponent<ButtonColorSwap>();
        swap->_mainText = &main;
        swap->_secondaryText = &secondary;
    }
    EXPECT_EQ(swap->_mainTextColor, Idle) << "the labels' own colours are the normal ones";
    EXPECT_EQ(swap->_secondaryColor, Pressed);

    swap->OnPointerDown(e);
    EXPECT_EQ(main.GetColor(), MainLit);
    EXPECT_EQ(secondary.GetColor(), SecondaryLit);
    EXPECT_EQ(parent.downs, 1);
    swap->OnPointerUp(e);
    EXPECT_EQ(main.GetColor(), Idle);
    EXPECT_EQ(secondary.GetColor(), Pressed);
    EXPECT_EQ(parent.ups, 1);

    // Leaving the button ends the highlight without a release. The parent has therefore counted
    // two downs but one up.
    swap->OnPointerDown(e);
    swap->OnPointerExit(e);
    EXPECT_EQ(main.GetColor(), Idle);
    EXPECT_EQ(secondary.GetColor(), Pressed);
    EXPECT_EQ(parent.downs, 2);
    EXPECT_EQ(parent.ups, 1) << "an exit passes nothing on";

    // One label is enough.
    swap->_secondaryText = {};
    swap->OnPointerDown(e);
    EXPECT_EQ(main.GetColor(), MainLit);
    // Pressed is this label's own colour, so the check means that the label was left alone once
    // its link was cleared.
    EXPECT_EQ(secondary.GetColor(), Pressed);
}

TEST_F(PressFeedbackTest, InstantSwapsAndToggleEnrolment) {
    // This instance belongs to no object or world. It is made just to read the starting values of
    // its fields.
    ButtonColorSwap defaults;
    EXPECT_EQ(defaults._mainTextColor, (Color{56, 112, 139, 255}));  // float channels as written
    EXPECT_EQ(defaults._secondaryColor, (Color{56, 112, 139, 160}));

    Engine::GameObject& o = world.CreateObject("Button");
    // ButtonDrivenColor is given no colour of its own. It takes the pressed colour from the Button
    // on the same object.
    o.AddComponent<Engine::UI::Button>().colors.pressedColor = Pressed;
    auto& g = world.CreateObject("Glyph", &o).AddComponent<Engine::UI::Image>();
    g.SetColor(Idle);
    auto& driven = o.AddComponent<ButtonDrivenColor>();
    // Both components work on the same image, one on its colour and the other on its sprite, so
    // neither may undo the other's change.
    driven._targetGraphics = {&g};
    auto& swap = o.AddComponent<ButtonImageSwap>();
    swap._image = &g;
    swap.SetTextures(Engine::Value("main"), Engine::Value("lit"));
    Step();
    driven.OnPointerDown(e);
    swap.OnPointerDown(e);
    EXPECT_EQ(g.GetColor(), Pressed);
    EXPECT_STREQ(g.Sprite().AsStringExact()->c_str(), "lit");
    // The two are ended in different ways, the colour by an exit and the sprite by a release, and
    // each must restore the normal look.
    driven.OnPointerExit(e);
    swap.OnPointerUp(e);
    EXPECT_EQ(g.GetColor(), Idle);
    EXPECT_STREQ(g.Sprite().AsStringExact()->c_str(), "main");

    Engine::GameObject& tabs = world.CreateObject("Tabs");
    auto& group = tabs.AddComponent<Engine::UI::ToggleGroup>();
    Engine::UI::Toggle* toggles[2];
    // The loop variable is a reference to the array slot, so the assignment below fills the array.
    // The toggles are given no group here; the enrolment component finds the one on their parent.
    for (auto*& t : toggles) {
        Engine::GameObject& tab = world.CreateObject("Tab", &tabs);
        t = &tab.AddComponent<Engine::UI::Toggle>();
        tab.AddComponent<EnrollInToggleGroup>();
    }
    Step();
    EXPECT_EQ(group.Toggles().size(), 2u);
    toggles[0]->SetIsOn(true);
    // Turning the second toggle on has to turn the first one off, which shows that the group
    // really governs them and does not merely list them.
    toggles[1]->SetIsOn(true);
    EXPECT_FALSE(toggles[0]->IsOn());
}

}  // namespace
}  // namespace Zidavo::Client
