/*
 * Checks how commands bound by method name find their view model and when user input makes them
 * call it. A test builds objects, adds bindings with AddCommand, and takes one Step so that each
 * binding can look up its target. Most tests then hand a pointer event straight to the binding's
 * handler, which leaves raycasts and event routing out; one goes through mouse input and the event
 * system instead. The view models count or record their calls, and those records are what is
 * compared. Failed lookups show up as console warnings, while bad arguments throw at the moment of
 * the call.
 */
#include <gtest/gtest.h>

#include "tests/ui/framework/FrameworkFixture.h"
#include "tests/ui/framework/TestViewModels.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/controls/InputField.h"
#include "ui/framework/app/Breadcrumbs.h"
#include "ui/framework/commands/Drag.h"
#include "ui/framework/commands/EndEditBinding.h"

namespace KivoGUI::Testing {
namespace {

using Engine::UI::PointerEventData;

class CommandBindingTest : public FrameworkTest {
protected:
    // Fills in name and tag before the caller's first Step, because the target is looked up then.
    // The returned reference lets a test set further options in time as well. The tag is always
    // given as text; turning it into the parameter's type is left to the binding.
    template <class B>
    B& AddCommand(Engine::GameObject& on, const std::string& method, const std::string& tag = "") {
        auto& b = on.AddComponent<B>();
        b.methodName = method;
        b.bindingTag = tag;
        return b;
    }
    // With no arguments press and release share one point, so the event shows no pointer movement.
    static PointerEventData Click(Engine::Vec2 press = {}, Engine::Vec2 release = {}) {
        PointerEventData e;
        e.pressPosition = press;
        e.position = release;
        return e;
    }
};

// The end of editing hands the whole text to the command, once per end;
// the keystrokes before it call nothing.
TEST_F(CommandBindingTest, AnEndOfEditingCallsTheCommandWithTheTextAsTyped) {
    auto& root = world.CreateObject("Root");
    auto& vm = root.AddComponent<ScoreViewModel>();
    auto& field = root.AddComponent<Engine::UI::InputField>();
    AddCommand<EndEditBinding>(root, "Say");
    Step();
    field.TypeText(" a b ");
    EXPECT_TRUE(vm.said.empty()) << "keystrokes call nothing";
    field.EndEdit();
    ASSERT_EQ(vm.said.size(), 1u);
    // TryAs is compared with a filled optional, so a value that is not text fails the check just
    // as a wrong text does.
    EXPECT_EQ(vm.said[0].TryAs<std::string>(), std::optional<std::string>(" a b ")) << "blanks kept";
    field.EndEdit();
    EXPECT_EQ(vm.said.size(), 2u) << "each end of editing calls again";
}

TEST_F(CommandBindingTest, ClickThrottleAndSwallowedFirstClick) {
    auto& root = world.CreateObject("Root");
    auto& vm = root.AddComponent<ScoreViewModel>();
    auto& throttled = AddCommand<ClickBinding>(root, "Play");
    throttled.minSecondsBetweenClicks = 0.5f;
    Step(1, 1.0f);  // the interval also runs from the initial click time, just below 0
    auto e = Click();
    throttled.OnPointerClick(e);
    // Only 0.2 s of the 0.5 s interval have passed, so the second click is dropped.
    Step(1, 0.2f);
    throttled.OnPointerClick(e);
    EXPECT_EQ(vm.plays, 1);  // two clicks 0.2 s apart: one call

    // A separate object with its own view model keeps this count apart from the one above.
    auto& other = world.CreateObject("Other");
    auto& vm2 = other.AddComponent<ScoreViewModel>();
    auto& delayed = AddCommand<ClickBinding>(other, "Play");
    delayed.minSecondsBetweenClicks = 0.5f;
    delayed.delayFirstClick = true;
    Step();
    delayed.OnPointerClick(e);
    EXPECT_EQ(vm2.plays, 0);  // swallowed, starts the interval
    // 0.6 s is longer than the 0.5 s interval that the swallowed click started, so the next click
    // gets through.
    Step(1, 0.6f);
    delayed.OnPointerClick(e);
    EXPECT_EQ(vm2.plays, 1);
}

TEST_F(CommandBindingTest, PointerMovementLimitIsThreePercentOfScreenWidthAndStillRestartsTheInterval) {
    auto& root = world.CreateObject("Root");
    auto& vm = root.AddComponent<ScoreViewModel>();
    auto& b = AddCommand<ClickBinding>(root, "Play");
    b.ignoreIfPointerMoved = true;
    b.minSecondsBetweenClicks = 0.5f;
    Step();
    // Screen width 1000: the limit is 30 px.
    auto far = Click({0, 0}, {30.5f, 0});
    // 30.5 px is over the limit, so no call is made, yet the click still counts for the interval.
    b.OnPointerClick(far);
    EXPECT_EQ(vm.plays, 0);
    Step(1, 0.3f);
    auto near = Click({0, 0}, {30, 0});
    b.OnPointerClick(near);
    EXPECT_EQ(vm.plays, 0);  // within the interval the rejected click restarted
    // Long enough for the interval to be over, which leaves the movement rule alone to decide
    // about the next click.
    Step(1, 0.6f);
    b.OnPointerClick(near);
    EXPECT_EQ(vm.plays, 1);  // exactly at the limit is accepted
}

TEST_F(CommandBindingTest, NotInteractableSelectableIgnoresTheClick) {
    auto& root = world.CreateObject("Root");
    auto& vm = root.AddComponent<ScoreViewModel>();
    auto& button = root.AddComponent<Engine::UI::Button>();
    auto& b = AddCommand<ClickBinding>(root, "Play");
    Step();
    // The Button is on the same object as the binding. The same event is sent before and after it
    // is enabled again, with no frame between, so this state is the only difference.
    button.SetInteractable(false);
    auto e = Click();
    b.OnPointerClick(e);
    EXPECT_EQ(vm.plays, 0);
    button.SetInteractable(true);
    b.OnPointerClick(e);
    EXPECT_EQ(vm.plays, 1);
}

TEST_F(CommandBindingTest, TapsOnDifferentBindingsThrottleOneAnother) {
    auto& root = world.CreateObject("Root");
    auto& vm = root.AddComponent<ScoreViewModel>();
    auto& a = AddCommand<TapBinding>(root, "Play");
    auto& b = AddCommand<TapBinding>(root, "Refresh");
    a.minSecondsBetweenTaps = 0.5f;
    b.minSecondsBetweenTaps = 0.5f;
    Step();
    auto e = Click();
    a.OnPointerClick(e);
    // The last tap is shared by all TapBindings: b has not been tapped yet, but a was 0.2 s ago,
    // which is inside b's 0.5 s. The fixture resets this shared time for each test, so an earlier
    // test cannot swallow a tap here.
    Step(1, 0.2f);
    b.OnPointerClick(e);
    EXPECT_EQ(vm.plays, 1);
    EXPECT_EQ(vm.refreshes, 0);
    Step(1, 0.6f);
    b.OnPointerClick(e);
    EXPECT_EQ(vm.refreshes, 1);
}

TEST_F(CommandBindingTest, ArgumentRules) {
    auto& root = world.CreateObject("Root");
    auto& vm = root.AddComponent<ScoreViewModel>();
    auto& button = root.AddComponent<Engine::UI::Button>();
    auto& component = AddCommand<ClickBinding>(root, "Press");       // no tag, one parameter: the component
    auto& intTag = AddCommand<ClickBinding>(root, "Pick", "3");      // tag converted to int
    auto& anyTag = AddCommand<ClickBinding>(root, "Say", "hello");   // object parameter gets the text
    auto& noArgs = AddCommand<ClickBinding>(root, "Play");
    auto& twoParams = AddCommand<ClickBinding>(root, "Two", "x");    // the tag as the one argument: a count error
    auto& badTag = AddCommand<ClickBinding>(root, "Pick", "three");
    Step();
    auto e = Click();
    component.OnPointerClick(e);
    intTag.OnPointerClick(e);
    anyTag.OnPointerClick(e);
    noArgs.OnPointerClick(e);
    ASSERT_EQ(vm.pressed.size(), 1u);
    // The argument is the Button next to the binding, not the binding itself.
    EXPECT_EQ(vm.pressed[0], &button);
    ASSERT_EQ(vm.picks.size(), 1u);
    EXPECT_EQ(vm.picks[0], 3);
    ASSERT_EQ(vm.said.size(), 1u);
    EXPECT_EQ(vm.said[0].As<std::string>(), "hello");
    EXPECT_EQ(vm.plays, 1);
    // The Step above passed without an exception: a wrong argument count or a tag that cannot be
    // converted shows only when the click makes the call, and the error then reaches the code that
    // sent the click.
    EXPECT_THROW(twoParams.OnPointerClick(e), Engine::ReflectionError);
    EXPECT_THROW(badTag.OnPointerClick(e), Engine::BadValueCast);
}

TEST_F(CommandBindingTest, UpwardSearchTakesTheNearestWithTheMethodAndWarnsOtherwise) {
    auto& root = world.CreateObject("Root");
    auto& score = root.AddComponent<ScoreViewModel>();
    auto& child = world.CreateObject("Child", &root);
    auto& cell = child.AddComponent<CellViewModel>();
    auto& refresh = AddCommand<ClickBinding>(child, "Refresh");  // cell has it: nearest wins
    auto& play = AddCommand<ClickBinding>(child, "Play");        // only the root has it
    auto& missing = AddCommand<ClickBinding>(child, "Nope");
    auto& unnamed = AddCommand<ClickBinding>(child, "");
    auto& orphanObject = world.CreateObject("Orphan");
    AddCommand<ClickBinding>(orphanObject, "Play");
    // The lookups and their warnings happen in this frame.
    Step();
    EXPECT_EQ(refresh.GetViewModel(), &cell);
    EXPECT_EQ(play.GetViewModel(), &score);
    // No view model has the method, so the search ends at the root and keeps it. That is why the
    // warning names ScoreViewModel and not the nearer CellViewModel.
    EXPECT_EQ(missing.GetViewModel(), &score);  // the farthest one tried
    EXPECT_TRUE(Warned("Binding did not find a method <i>Nope</i> to bind to on <i>ScoreViewModel</i>"));
    EXPECT_TRUE(Warned("CommandBinding has no method name set, so will be ignored"));
    EXPECT_TRUE(Warned("Binding is not under a ViewModel, so won't have any effect"));
    (void)unnamed;
}

TEST_F(CommandBindingTest, DownwardRoutingSkipsTheNearestViewModelItself) {
    auto& root = world.CreateObject("Root");
    root.AddComponent<ScoreViewModel>();  // has Refresh but is the nearest: never found
    auto& child = world.CreateObject("Child", &root);
    auto& cell = child.AddComponent<CellViewModel>();
    auto& down = AddCommand<ClickBinding>(root, "Refresh");
    // Set before the Step, because the direction matters when the target is looked up.
    down.routeCommandDown = true;
    // Only the root's view model has Play, and a downward search leaves that one out, so this
    // binding finds nothing and warns.
    auto& none = AddCommand<ClickBinding>(root, "Play");
    none.routeCommandDown = true;
    Step();
    EXPECT_EQ(down.GetViewModel(), &cell);
    auto e = Click();
    down.OnPointerClick(e);
    EXPECT_EQ(cell.refreshes, 1);
    EXPECT_TRUE(Warned("Binding couldn't find a ViewModel with a method <i>Play</i> while searching downward"));
}

TEST_F(CommandBindingTest, DragAndDropBindings) {
    auto& root = world.CreateObject("Root");
    auto& vm = root.AddComponent<ScoreViewModel>();
    auto& drag = AddCommand<DragBinding>(root, "Moved");
    auto& drop = AddCommand<DropBinding>(root, "Press");
    Step();
    PointerEventData e;
    e.pressPosition = {10, 10};
    e.position = {25, 5};
    drag.OnDrag(e);
    ASSERT_EQ(vm.moves.size(), 1u);
    // The argument is release minus press: 25 - 10 = 15 and 5 - 10 = -5.
    EXPECT_EQ(vm.moves[0], (Engine::Vec2{15, -5}));

    auto& dragged = world.CreateObject("Dragged");
    auto& draggedButton = dragged.AddComponent<Engine::UI::Button>();
    // The same event is reused; only the dragged object is added to it.
    e.pointerDrag = &dragged;
    drop.OnDrop(e);
    ASSERT_EQ(vm.pressed.size(), 1u);
    // The Button comes from the object being dragged, not from the object that receives the drop.
    EXPECT_EQ(vm.pressed[0], &draggedButton);
}

TEST_F(CommandBindingTest, HoverCallsOnlyWhilePointerIsDown) {
    auto& root = world.CreateObject("Root");
    auto& vm = root.AddComponent<ScoreViewModel>();
    auto& hover = AddCommand<HoverBinding>(root, "Play");
    Step();
    PointerEventData e;
    // The event says nothing about a pressed pointer. The binding asks the application's input,
    // which sees no touch yet.
    hover.OnPointerEnter(e);
    EXPECT_EQ(vm.plays, 0);
    world.GetInput().SetTouches({Engine::Touch{0, {5, 5}, Engine::TouchPhase::Began}});
    // The touch reaches the application's input only with a frame, so entering again before this
    // Step would not be a fair check.
    Step();
    hover.OnPointerEnter(e);
    EXPECT_EQ(vm.plays, 1);
}

TEST_F(CommandBindingTest, ClickThroughTheEventSystem) {
    auto& canvas = Canvas();
    auto& systemObject = world.CreateObject("EventSystem");
    systemObject.AddComponent<Engine::UI::EventSystem>();
    // The panel is 200 by 200 around the centre of a 1000 by 2000 screen, so it covers x from 400
    // to 600 and y from 900 to 1100.
    auto& panel = Panel("Panel", canvas, {200, 200});
    auto& vm = panel.AddComponent<ScoreViewModel>();
    panel.AddComponent<Engine::UI::Image>();
    AddCommand<ClickBinding>(panel, "Play");
    Step();
    auto& input = world.GetInput();
    input.SetMousePresent(true);
    input.SetMousePosition({500, 1000});  // the canvas centre
    input.SetMouseButton(0, true);
    // Press and release need a frame each; setting and clearing the button within one frame would
    // leave no press to see.
    Step();
    input.SetMouseButton(0, false);
    Step();
    EXPECT_EQ(vm.plays, 1);
    input.SetMousePosition({10, 10});  // outside the panel
    input.SetMouseButton(0, true);
    Step();
    input.SetMouseButton(0, false);
    Step();
    EXPECT_EQ(vm.plays, 1);
}

TEST_F(CommandBindingTest, DragMovesItsRectangleAndReturnsAtTheEnd) {
    auto& canvas = Canvas();
    auto& container = Panel("Container", canvas, {1000, 2000});
    auto& item = Panel("Item", container, {100, 100});
    auto& dragComponent = item.AddComponent<Drag>();
    // Panel gives both objects a RectTransform, so this picks the container's.
    dragComponent._dragContainer = item.GetComponent<Engine::UI::RectTransform>() ? container.GetComponent<Engine::UI::RectTransform>() : nullptr;
    Step();
    PointerEventData e;
    e.position = {100, 300};
    // One OnDrag is enough to start the drag; no separate begin event is sent.
    dragComponent.OnDrag(e);
    EXPECT_TRUE(dragComponent.IsDragging());
    EXPECT_EQ(item.GetTransform().Position(), (Engine::Vec2{100, 300}));
    // The test adds no CanvasGroup itself, yet the item has one by now. Raycasts are let through
    // during the drag so that the pointer can reach what lies under the item.
    EXPECT_FALSE(item.GetComponent<Engine::UI::CanvasGroup>()->BlocksRaycasts());
    dragComponent.OnEndDrag(e);
    EXPECT_FALSE(dragComponent.IsDragging());
    EXPECT_TRUE(item.GetComponent<Engine::UI::CanvasGroup>()->BlocksRaycasts());
    // Back at the anchored position that Panel gave it, although the drag had moved it to 100,300.
    EXPECT_EQ(item.GetComponent<Engine::UI::RectTransform>()->AnchoredPosition(), (Engine::Vec2{0, 0}));
}

TEST_F(CommandBindingTest, DropdownChoiceCallsWithTheOptionIndex) {
    auto& root = world.CreateObject("Root");
    auto& vm = root.AddComponent<ScoreViewModel>();
    auto& dropdown = root.AddComponent<Engine::UI::Dropdown>();
    dropdown.Options() = {"a", "b", "c"};
    AddCommand<DropdownCommandBinding>(root, "Pick");
    std::vector<std::string> crumbs;
    // The sink is shared by the whole program and refers to the local vector, so it must be
    // removed before that vector goes away.
    Breadcrumbs::SetSink([&](const std::string& c) { crumbs.push_back(c); });
    Step();
    dropdown.SetValue(2);
    // Removed before the first ASSERT, since a failing one leaves the test at once and would skip
    // the removal.
    Breadcrumbs::SetSink(nullptr);
    ASSERT_EQ(vm.picks, (std::vector<int>{2}));
    ASSERT_EQ(crumbs.size(), 1u);
    // rfind with start 0 can match only at the beginning, so this checks the prefix without
    // searching the rest.
    EXPECT_EQ(crumbs[0].rfind("Clicked on Root to call ", 0), 0u);
    EXPECT_NE(crumbs[0].find(".Pick"), std::string::npos);
}

}  // namespace
}  // namespace KivoGUI::Testing
