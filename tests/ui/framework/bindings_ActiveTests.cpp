/*
 * Checks the bindings that turn a view model's value, state or trigger into something switched on
 * or off: an object, a component, a pair of anchors or a control. ConvertValue is first called
 * directly, without a view model, to pin down which values count as active. The other tests set
 * the value before the first Step, which delivers it, and then push changes through Raise,
 * RaisePropertyChanged, SetStateActive or RaiseTrigger. Such a change acts within the call, except
 * where a delay or a segue needs further steps.
 */
#include <gtest/gtest.h>

#include <utility>

#include "engine/ui/Selectable.h"
#include "tests/ui/framework/bindings_Support.h"
#include "ui/framework/bindings/active/ActiveBinding.h"
#include "ui/framework/bindings/active/EnableBinding.h"
#include "ui/framework/bindings/active/SwitchBindings.h"
#include "ui/framework/bindings/trigger/ActiveTriggerBinding.h"

namespace KivoGUI::Testing {
namespace {

// Hearts is 2 although it is the second entry, so a comparison by position instead of by
// underlying value would fail.
enum class Suit { Clubs = 0, Hearts = 2 };

using ActiveTest = BindingTest;

TEST_F(ActiveTest, ConvertValueTable) {
    auto& go = world.CreateObject("Tests");
    auto& base = go.AddComponent<ActiveBinding>();
    auto& inverse = go.AddComponent<ActiveBinding>();
    inverse._inverse = true;
    const Engine::Value emptyList = Engine::Value::Box(std::vector<Engine::Value>{});
    const Engine::Value oneList = Engine::Value::Box(std::vector<Engine::Value>{Engine::Value(1)});
    const Engine::Value record = Engine::Value::Box(Entry{1});
    struct Case {
        Engine::Value value;
        bool active;
    };
    // Being active is about having content, not about truth in the C++ sense: null, false and an
    // empty list are inactive, but the number 0 is active, and so is a boxed record. The inverse
    // binding must give the opposite for every row, null included.
    const Case cases[] = {{Engine::Value(), false},       {Engine::Value(true), true}, {Engine::Value(false), false},
                          {Engine::Value(""), false},     {Engine::Value("x"), true},  {emptyList, false},
                          {oneList, true},                {Engine::Value(0), true},    {record, true},
                          {Engine::Value::Box(std::vector<std::string>{"a"}), true}};
    for (const Case& c : cases) {
        EXPECT_EQ(base.ConvertValue(c.value), c.active) << c.value.ToString();
        EXPECT_EQ(inverse.ConvertValue(c.value), !c.active) << c.value.ToString();
    }

    auto& str = go.AddComponent<StringEqualActiveBinding>();
    str._targetString = "7";
    // The number 7 matches the target "7", so it is the value's text that is compared.
    EXPECT_TRUE(str.ConvertValue(7));
    EXPECT_FALSE(str.ConvertValue("8"));
    str._inverse = true;
    EXPECT_TRUE(str.ConvertValue("8"));
    EXPECT_FALSE(str.ConvertValue(Engine::Value()));  // null is inactive whatever _inverse says

    auto& eq = go.AddComponent<IntEqualActiveBinding>();
    eq._targetInt = 2;
    // A boxed enumerator counts as its underlying integer, here 2.
    EXPECT_TRUE(eq.ConvertValue(Engine::Value::From(Suit::Hearts)));
    EXPECT_FALSE(eq.ConvertValue(Engine::Value::From(Suit::Clubs)));
    EXPECT_FALSE(eq.ConvertValue("2"));  // not a number: inactive
    EXPECT_THROW(eq.ConvertValue(2.0), std::exception);  // a number of another kind is an error
    // As with the string binding, _inverse does not make null active.
    eq._inverse = true;
    EXPECT_FALSE(eq.ConvertValue(Engine::Value()));

    auto& less = go.AddComponent<IntLessActiveBinding>();
    // The limit itself, 3, is inactive for both the less and the greater binding, so the two leave
    // a gap at the target.
    less._targetInt = 3;
    EXPECT_TRUE(less.ConvertValue(2));
    EXPECT_FALSE(less.ConvertValue(3));
    auto& greater = go.AddComponent<InGreaterActiveBinding>();
    greater._targetInt = 3;
    EXPECT_TRUE(greater.ConvertValue(4));
    EXPECT_FALSE(greater.ConvertValue(3));

    using Cmp = IntComparisonActiveBinding::ComparisonType;
    auto& cmp = go.AddComponent<IntComparisonActiveBinding>();
    cmp._targetInt = 5;
    // Testing at exactly the target separates the strict comparisons from those that include
    // equality.
    const std::pair<Cmp, bool> at5[] = {{Cmp::Equal, true},           {Cmp::LessThan, false},
                                        {Cmp::GreaterThan, false},    {Cmp::LessThanOrEqual, true},
                                        {Cmp::GreaterThanOrEqual, true}};
    for (auto [c, expected] : at5) {
        cmp.comparison = c;
        EXPECT_EQ(cmp.ConvertValue(5), expected) << static_cast<int>(c);
    }
    cmp.comparison = Cmp::LessThan;
    // A double is accepted here, while the equality binding above throws for one.
    EXPECT_TRUE(cmp.ConvertValue(4.0));  // any number kind
    EXPECT_FALSE(cmp.ConvertValue("4"));
    cmp.comparison = static_cast<Cmp>(9);
    EXPECT_FALSE(cmp.ConvertValue(5));
    cmp._inverse = true;
    EXPECT_TRUE(cmp.ConvertValue(5));  // outside the enumeration gives _inverse

    auto& range = go.AddComponent<MinMaxIntActiveBinding>();
    // The roles are swapped here: the value supplies the bounds and the target is the number
    // tested. With bounds 5 and 7, the target 5 is inside only when the bounds are inclusive; with
    // 4 and 7 it is inside either way.
    range._targetInt = 5;
    range._isInclusive = true;
    EXPECT_TRUE(range.ConvertValue(Engine::Value::Box(std::pair<int, int>(5, 7))));
    range._isInclusive = false;
    EXPECT_FALSE(range.ConvertValue(Engine::Value::Box(std::pair<int, int>(5, 7))));
    EXPECT_TRUE(range.ConvertValue(Engine::Value::Box(std::pair<int, int>(4, 7))));
    EXPECT_FALSE(range.ConvertValue(Engine::Value::Box(std::pair<long, long>(4, 7))));  // exactly a pair of ints
}

TEST_F(ActiveTest, FollowsValuesAndIgnoresTheSameValueTwice) {
    auto& b = Bound<ActiveBinding>();
    // Set before the first Step, so this is the value the binding starts with.
    Vm().value = false;
    Step();
    EXPECT_FALSE(Target().ActiveSelf());
    Vm().Raise(true);
    EXPECT_TRUE(Target().ActiveSelf());
    Target().SetActive(false);  // someone else hides it
    Vm().Raise(true);            // same state as before: nothing
    EXPECT_FALSE(Target().ActiveSelf());
    // The empty list converts to inactive, which moves the remembered state from true to false.
    // Without it, "shown" would convert to the state already remembered and be ignored like the
    // repeated true above.
    Vm().Raise(Engine::Value::Box(std::vector<Engine::Value>{}));
    Vm().Raise(Engine::Value("shown"));
    EXPECT_TRUE(Target().ActiveSelf());
    (void)b;
}

TEST_F(ActiveTest, ANewerValueCancelsAWaitingDelayedChange) {
    auto& b = Bound<ActiveBinding>("Value", false);
    b._activateDelaySeconds = 1.0f;
    // Inactive target: its own first frame waits for activation, so bind by hand.
    Target().SetActive(true);
    Vm().value = false;
    Step();
    ASSERT_FALSE(Target().ActiveSelf());
    Target().SetActive(false);
    Vm().Raise(true);  // waits 1 s on the host
    // Half of the 1 s delay, so the activation is still pending when the newer value arrives.
    Step(5, 0.1f);
    EXPECT_FALSE(Target().ActiveSelf());
    Vm().Raise(false);  // newer value: the pending activation is dropped
    // Brings the time since the first true to 1.5 s, well past the moment at which the dropped
    // activation would have fired.
    Step(10, 0.1f);
    EXPECT_FALSE(Target().ActiveSelf()) << "a stale delayed activation must not override the latest value";

    Vm().Raise(true);
    // The delay starts afresh with this value: 0.9 s is too early and 1.1 s is late enough.
    // Staying one step clear of 1 s on both sides keeps the rounding of repeated 0.1 s steps out
    // of the result.
    Step(9, 0.1f);
    EXPECT_FALSE(Target().ActiveSelf());
    Step(2, 0.1f);
    EXPECT_TRUE(Target().ActiveSelf());
}

TEST_F(ActiveTest, SeguesOnlyAfterTheFirstValue) {
    auto& b = Bound<ActiveBinding>();
    b._useSegues = true;
    // This view model sits on the switched object itself and is not the one that supplies the
    // value; its transition events show whether a segue was used.
    auto& target = Target().AddComponent<ViewModel>();
    int ins = 0, outs = 0;
    target.WillTransitionIn.Subscribe([&] { ++ins; });
    target.WillTransitionOut.Subscribe([&] { ++outs; });
    Vm().value = false;
    Step();
    EXPECT_FALSE(Target().ActiveSelf());  // first value: switched directly
    EXPECT_EQ(ins + outs, 0);
    Vm().Raise(true);
    Step();
    EXPECT_EQ(ins, 1);
    EXPECT_TRUE(Target().ActiveSelf());
    Vm().Raise(false);
    Step();
    EXPECT_EQ(outs, 1);
}

TEST_F(ActiveTest, EnableBindingSwitchesTheComponent) {
    auto& b = Bound<LayoutGroupEnabledBinding>();
    // Added after the binding but before the first Step, so the binding cannot rely on finding the
    // group at the time it is created itself.
    auto& group = Target().AddComponent<Engine::UI::VerticalLayoutGroup>();
    Vm().value = "not a bool";  // only a bool counts
    Step();
    EXPECT_FALSE(group.IsEnabled());
    Vm().Raise(true);
    EXPECT_TRUE(group.IsEnabled());
    // _inverse is not fixed when the binding starts: changed now, it already applies to the next
    // value, so false enables the group.
    b._inverse = true;
    Vm().Raise(false);
    EXPECT_TRUE(group.IsEnabled());
}

TEST_F(ActiveTest, BoolAnchorAndInteractiveBindings) {
    auto& b = Bound<BoolActiveBinding>();
    auto& on = world.CreateObject("On");
    auto& off = world.CreateObject("Off");
    b.activeOnTrueObjects = {&on};
    b.activeOnFalseObjects = {&off};
    Vm().value = true;
    Step();
    EXPECT_TRUE(on.ActiveSelf());
    EXPECT_FALSE(off.ActiveSelf());
    // Unlike the enable binding, which treats text as false, this one keeps its last state.
    Vm().Raise("false");  // text is ignored
    EXPECT_TRUE(on.ActiveSelf());
    Vm().Raise(false);
    EXPECT_FALSE(on.ActiveSelf());
    EXPECT_TRUE(off.ActiveSelf());

    // Placed under the host so that both bindings find the host's view model above them.
    auto& holder = world.CreateObject("Holder", &Host());
    auto& rect = holder.AddComponent<Engine::UI::RectTransform>();
    // These anchors are what the binding goes back to when the flag is false, so they must be in
    // place before the first Step.
    rect.SetAnchors({0, 0}, {1, 1});
    auto& anchor = holder.AddComponent<AnchorBoolBinding>();
    anchor.propertyName = "Flag";
    anchor._anchorMinWhenTrue = {0.5f, 0.5f};
    anchor._anchorMaxWhenTrue = {0.5f, 0.5f};
    auto& interactive = holder.AddComponent<InteractiveBinding>();
    interactive.propertyName = "Flag";
    interactive.inverse = true;
    auto& button = holder.AddComponent<Engine::UI::Button>();
    Vm().flag = true;
    Step();
    EXPECT_EQ(rect.AnchorMin(), Engine::Vec2(0.5f, 0.5f));
    EXPECT_FALSE(button.Interactable());
    Vm().flag = false;
    // Assigning the field notifies nobody; the bindings react to this call.
    Vm().RaisePropertyChanged("Flag", false);
    EXPECT_EQ(rect.AnchorMax(), Engine::Vec2(1, 1));
    EXPECT_TRUE(button.Interactable());
}

TEST_F(ActiveTest, InteractiveBindingWithoutSelectableWarns) {
    Bound<InteractiveBinding>();
    Vm().value = true;
    Step();
    EXPECT_TRUE(Warned("InteractiveBinding is attached to an object that does not have a Selectable"));
}

TEST_F(ActiveTest, StatesActiveBindingFollowsTheNearestViewModelsStates) {
    auto& root = world.CreateObject("Root");
    auto& vm = root.AddComponent<ViewModel>();
    auto& badge = world.CreateObject("Badge", &root);
    auto& states = badge.AddComponent<StatesActiveBinding>();
    states.activeOnStates = {"Editing"};
    Step();
    EXPECT_FALSE(badge.ActiveSelf());
    vm.SetStateActive("Editing", true, false);
    // The badge was inactive when the state changed, so the binding keeps listening while its own
    // object is off.
    EXPECT_TRUE(badge.ActiveSelf());
    vm.SetStateActive("Editing", false, false);
    EXPECT_FALSE(badge.ActiveSelf());

    auto& lonely = world.CreateObject("Lonely");
    lonely.AddComponent<StatesActiveBinding>();
    Step();
    EXPECT_TRUE(Warned("StatesActiveBinding can't find a parent ViewModel"));
}

TEST_F(ActiveTest, ActiveTriggerBindingStartsHiddenShowsOnTriggerAndHidesAfterADelay) {
    auto& root = world.CreateObject("Root");
    auto& vm = root.AddComponent<ViewModel>();
    auto& popup = world.CreateObject("Popup", &root);
    auto& trigger = popup.AddComponent<ActiveTriggerBinding>();
    trigger.bindingTag = "Celebrate";
    trigger._deactivateAfterSeconds = 2.0f;
    Step();
    EXPECT_FALSE(popup.ActiveSelf());
    vm.RaiseTrigger("Celebrate");
    EXPECT_TRUE(popup.ActiveSelf());
    // 1.9 s of the 2 s delay; the two steps that follow bring it to 2.1 s, clear of the limit on
    // either side.
    Step(19, 0.1f);
    EXPECT_TRUE(popup.ActiveSelf());
    Step(2, 0.1f);
    EXPECT_FALSE(popup.ActiveSelf());
    // Hiding after the delay does not end the subscription: a later trigger shows the popup again.
    vm.RaiseTrigger("Celebrate");
    EXPECT_TRUE(popup.ActiveSelf());
}

TEST_F(ActiveTest, ActiveTriggerBindingNeverActiveBeforeHidesAgainOnItsFirstFrame) {
    auto& root = world.CreateObject("Root");
    auto& vm = root.AddComponent<ViewModel>();
    auto& popup = world.CreateObject("Popup", &root);
    // Inactive before the binding is added, so the Step below does not run the binding's first
    // frame.
    popup.SetActive(false);
    popup.AddComponent<ActiveTriggerBinding>().bindingTag = "Go";
    Step();
    // The trigger still gets through, so listening does not depend on that first frame. Being
    // shown lets the first frame run in the next Step, and its initial hiding undoes this
    // activation; the second trigger then shows the popup again.
    vm.RaiseTrigger("Go");
    EXPECT_TRUE(popup.ActiveSelf());
    Step();
    EXPECT_FALSE(popup.ActiveSelf());
    vm.RaiseTrigger("Go");
    EXPECT_TRUE(popup.ActiveSelf());
}

}  // namespace
}  // namespace KivoGUI::Testing
