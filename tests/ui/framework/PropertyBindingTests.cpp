/*
 * Checks how a binding finds a view model by property name, reads its first value, follows later
 * changes and writes values back. Each test adds view models and bindings to objects and takes a
 * Step, in which a binding looks up its source, reads once and only then registers for changes.
 * After that, values travel from RaisePropertyChanged into the binding's received list, and the
 * other way through SendValue into the view model's fields. Listener counts and console warnings
 * show what cannot be read from the values, such as a binding that never registered. The last
 * tests cover copying a property to another component and waiting until all bindings are complete.
 */
#include <gtest/gtest.h>

#include "tests/ui/framework/FrameworkFixture.h"
#include "tests/ui/framework/TestViewModels.h"
#include "ui/framework/bindings/BindingsHelpers.h"
#include "ui/framework/bindings/PropertyToPropertyBinding.h"

namespace KivoGUI::Testing {
namespace {

using Duvevoze::Common::DateTime;
using Duvevoze::Common::TimeSpan;

class PropertyBindingTest : public FrameworkTest {
protected:
    // An empty tag means a plain property binding. Name and tag must be in place before the first
    // Step, because the lookup uses them then.
    RecordingBinding& AddBinding(Engine::GameObject& on, const std::string& property, Engine::Value tag = {}) {
        auto& b = on.AddComponent<RecordingBinding>();
        b.propertyName = property;
        b.bindingTag = std::move(tag);
        return b;
    }
};

TEST_F(PropertyBindingTest, NearestViewModelWithThePropertyWinsAndFirstInComponentOrderOnOneObject) {
    auto& root = world.CreateObject("Root");
    auto& parentVm = root.AddComponent<ScoreViewModel>();
    auto& child = world.CreateObject("Child", &root);
    child.AddComponent<ViewModel>();  // no "Score": skipped
    auto& cell = child.AddComponent<CellViewModel>();
    auto& childScore = child.AddComponent<ScoreViewModel>();  // has "Score" too, but later in component order
    auto& near = AddBinding(child, "Score");
    // The cell comes first in component order but is passed over, since the lookup wants a view
    // model that has the property.
    auto& nearTitle = AddBinding(child, "Title");  // the own object's wins over the parent's
    auto& sibling = world.CreateObject("Sibling", &root);
    auto& title = AddBinding(sibling, "Title");  // only the parent has it above
    Step();
    EXPECT_EQ(nearTitle.GetViewModel(), &childScore);
    EXPECT_EQ(near.GetViewModel(), &cell);
    ASSERT_EQ(near.received.size(), 1u);
    EXPECT_EQ(near.received[0].As<int>(), 7);
    EXPECT_EQ(title.GetViewModel(), &parentVm);
    EXPECT_TRUE(near.IsBindingComplete());
}

TEST_F(PropertyBindingTest, EmptyNameAndMissingPropertyWarnAndNeverReceive) {
    auto& root = world.CreateObject("Root");
    auto& vm = root.AddComponent<ScoreViewModel>();
    auto& unnamed = AddBinding(root, "");
    auto& missing = AddBinding(root, "Nope");
    Step();
    // Raised for all properties, so a binding that had registered in spite of the warning would
    // show up in received.
    vm.RaiseAllPropertiesChanged();
    EXPECT_TRUE(Warned("Binding has no property name set, so will be ignored"));
    EXPECT_TRUE(Warned("No suitable ViewModel was found for binding; a ViewModel with a public property called <i>Nope</i> "
                       "should be on this binding's object or on one of its parents"));
    EXPECT_TRUE(unnamed.received.empty());
    EXPECT_TRUE(missing.received.empty());
    EXPECT_EQ(missing.GetViewModel(), nullptr);
    EXPECT_FALSE(missing.IsBindingComplete());
}

TEST_F(PropertyBindingTest, FirstValueArrivesBeforeRegistrationSoAChangeDuringItIsNotSeen) {
    auto& root = world.CreateObject("Root");
    auto& vm = root.AddComponent<ScoreViewModel>();
    vm.score = 3;
    auto& b = AddBinding(root, "Score");
    b.onReceive = [&](const Engine::Value&) {
        // The value is recorded before this callback runs, so the size is 1 during the first
        // receive. The condition keeps later receives from raising the event again from inside its
        // own handling.
        if (b.received.size() == 1) vm.RaisePropertyChanged("Score", 99);
    };
    Step();
    // A binding that registered before its first read would hold 99 as a second entry here.
    ASSERT_EQ(b.received.size(), 1u);
    EXPECT_EQ(b.received[0].As<int>(), 3);
    // The field is still 3. The binding gets 4 because it takes the value carried by the event and
    // does not read the property again.
    vm.RaisePropertyChanged("Score", 4);
    // Same listener, other name: changes to properties the binding is not bound to are filtered
    // out.
    vm.RaisePropertyChanged("Title", "ignored");
    ASSERT_EQ(b.received.size(), 2u);
    EXPECT_EQ(b.received[1].As<int>(), 4);
}

TEST_F(PropertyBindingTest, TagBindingsReadThroughMethodsAndFallBackOnlyWithNeitherMethod) {
    auto& root = world.CreateObject("Root");
    auto& cell = root.AddComponent<CellViewModel>();
    auto& tagged = AddBinding(root, "Label", Engine::Value(5));
    // Having one of the two methods rules out the fallback to a plain property, so this binding
    // ends up with no view model at all.
    auto& onlySet = AddBinding(root, "OnlySet", Engine::Value(1));
    auto& fallback = AddBinding(root, "Score", Engine::Value(2));  // neither GetScore nor SetScore
    Step();
    ASSERT_EQ(tagged.received.size(), 1u);
    EXPECT_EQ(tagged.received[0].As<std::string>(), "label-5");
    EXPECT_EQ(onlySet.GetViewModel(), nullptr);
    EXPECT_TRUE(Warned("Binding tag is set, but no method <i>"));
    EXPECT_TRUE(Warned("No suitable ViewModel was found for binding; a ViewModel with public methods <i>GetOnlySet(...)</i> "
                       "and <i>SetOnlySet</i> should be on this binding's object or on one of its parents"));
    EXPECT_EQ(fallback.GetViewModel(), &cell);
    ASSERT_EQ(fallback.received.size(), 1u);
    EXPECT_EQ(fallback.received[0].As<int>(), 7);

    // A null name re-reads through the getter or Get<Name>(tag).
    cell.RaiseAllPropertiesChanged();
    EXPECT_EQ(tagged.received.back().As<std::string>(), "label-5");
    EXPECT_EQ(fallback.received.size(), 2u);

    tagged.SendValue(Engine::Value("x"));
    ASSERT_EQ(cell.labels.size(), 1u);
    // The write goes through the set method, which receives the tag along with the value: x and 5
    // are recorded as x@5.
    EXPECT_EQ(cell.labels[0], "x@5");
}

TEST_F(PropertyBindingTest, DelayedValuesApplyLaterOnlyWhileActive) {
    auto& root = world.CreateObject("Root");
    auto& vm = root.AddComponent<ScoreViewModel>();
    auto& b = AddBinding(root, "Score");
    b.receiveDelaySeconds = 0.5f;
    Step();  // first value is delayed as well
    b.received.clear();
    // 30 more frames of 1/60 s complete the 0.5 s delay of the first value. Clearing afterwards
    // leaves only the change raised below to be counted.
    Step(30);
    b.received.clear();
    vm.RaisePropertyChanged("Score", 8);
    // 29 frames are about 0.483 s, just short of 0.5 s. The two frames after the check bring it to
    // about 0.517 s, so rounding in the summed time cannot tip the result.
    Step(29, 1.0f / 60);
    EXPECT_TRUE(b.received.empty());
    Step(2, 1.0f / 60);
    ASSERT_EQ(b.received.size(), 1u);
    EXPECT_EQ(b.received[0].As<int>(), 8);

    // Inactive object: applied at once.
    root.SetActive(false);
    vm.RaisePropertyChanged("Score", 9);
    // No frame was stepped since the change, so the value did not go through the delay.
    ASSERT_EQ(b.received.size(), 2u);
    EXPECT_EQ(b.received[1].As<int>(), 9);
}

TEST_F(PropertyBindingTest, SendValueConvertsByTheBoundType) {
    auto& root = world.CreateObject("Root");
    auto& vm = root.AddComponent<ScoreViewModel>();
    auto& score = AddBinding(root, "Score");
    auto& ratio = AddBinding(root, "Ratio");
    auto& enabled = AddBinding(root, "Enabled");
    auto& when = AddBinding(root, "When");
    auto& span = AddBinding(root, "Span");
    auto& name = AddBinding(root, "Name");
    Step();

    score.SendValue(Engine::Value("12"));
    EXPECT_EQ(vm.score, 12);
    score.SendValue(Engine::Value("abc"));
    // Text that is not a number writes 0 over the 12; it does not leave the old value in place.
    EXPECT_EQ(vm.score, 0);
    score.SendValue(Engine::Value(7.0));
    EXPECT_EQ(vm.score, 7);
    score.SendValue(Engine::Value());
    // An empty value also becomes 0, where a moment ago the field held 7.
    EXPECT_EQ(vm.score, 0);

    ratio.SendValue(Engine::Value("2.5"));
    EXPECT_DOUBLE_EQ(vm.ratio, 2.5);
    ratio.SendValue(Engine::Value("x"));
    EXPECT_DOUBLE_EQ(vm.ratio, 0);

    enabled.SendValue(Engine::Value("TRUE"));
    EXPECT_TRUE(vm.enabled);
    enabled.SendValue(Engine::Value("yes"));
    // Only the word true counts, in upper or lower case; other text such as yes becomes false.
    EXPECT_FALSE(vm.enabled);

    // A full day of margin, because the value written is local time and this one is UTC; no time
    // zone is a whole day behind.
    const DateTime before = DateTime::UtcNow().AddDays(-1);
    when.SendValue(Engine::Value());
    EXPECT_GT(vm.when, before);  // the current local time
    when.SendValue(Engine::Value("not a date"));
    EXPECT_EQ(vm.when, DateTime::MinValue());

    span.SendValue(Engine::Value("01:02:03"));
    // 1 * 3600 + 2 * 60 + 3 = 3723 seconds.
    EXPECT_EQ(vm.span, TimeSpan::FromSeconds(3723));
    span.SendValue(Engine::Value("nope"));
    EXPECT_EQ(vm.span, TimeSpan::Zero());

    name.SendValue(Engine::Value(42));
    EXPECT_EQ(vm.name, "42");

    // A read-only property refuses the write, and the error reaches the caller.
    auto& title = AddBinding(root, "Title");
    // This binding was added after the first Step and needs a frame of its own to find its view
    // model.
    Step();
    EXPECT_THROW(title.SendValue(Engine::Value("t")), Engine::ReflectionError);
}

TEST_F(PropertyBindingTest, FailuresInReceiveAreLoggedAndTheBindingStaysRegistered) {
    auto& root = world.CreateObject("Root");
    auto& vm = root.AddComponent<ScoreViewModel>();
    auto& b = AddBinding(root, "Score");
    Step();
    // Set after the Step, so the first value has arrived and the binding is registered before
    // anything throws.
    b.onReceive = [](const Engine::Value&) { throw std::runtime_error("boom"); };
    vm.RaisePropertyChanged("Score", 1);
    EXPECT_TRUE(Warned("Error processing property change in PropertyBinding: boom"));
    b.onReceive = nullptr;
    vm.RaisePropertyChanged("Score", 2);
    // The exception stopped at the binding, so the next change is delivered as usual.
    EXPECT_EQ(b.received.back().As<int>(), 2);
}

TEST_F(PropertyBindingTest, FailingFirstReadLeavesTheBindingUnregistered) {
    auto& root = world.CreateObject("Root");
    auto& vm = root.AddComponent<CellViewModel>();
    auto& b = AddBinding(root, "Broken");
    Step();
    EXPECT_TRUE(Warned("Error firing first notify from PropertyBinding: broken getter"));
    EXPECT_TRUE(b.received.empty());
    // Registration comes after the first read, and the getter's exception ends the setup before it
    // gets there. Later changes will therefore not reach this binding either.
    EXPECT_EQ(vm.PropertyChangedListenerCount(), 0u);
}

TEST_F(PropertyBindingTest, DestroyedBindingsAndViewModelsLeaveNoStaleCallbacks) {
    auto& root = world.CreateObject("Root");
    auto& vm = root.AddComponent<ScoreViewModel>();
    auto& child = world.CreateObject("Child", &root);
    AddBinding(child, "Score");
    Step();
    EXPECT_EQ(vm.PropertyChangedListenerCount(), 1u);
    child.Destroy();
    // Destroy takes effect with the frame, so the listener count is read only after this Step.
    Step();
    EXPECT_EQ(vm.PropertyChangedListenerCount(), 0u);
    vm.RaisePropertyChanged("Score", 1);  // ASan: nothing is called on the dead binding

    // The other order: the view model goes first, the binding tears down later.
    auto& other = world.CreateObject("Other");
    auto& vm2 = other.AddComponent<ScoreViewModel>();
    // The binding is on a child object, so removing the view model component leaves it alive with
    // a source that is gone.
    auto& holder = world.CreateObject("Holder", &other);
    auto& b2 = AddBinding(holder, "Score");
    Step();
    world.DestroyImmediate(vm2);
    Step();
    // Tearing down the binding must not touch the view model it was registered with, which no
    // longer exists.
    world.DestroyImmediate(b2);
    Step();
}

TEST_F(PropertyBindingTest, ViewModelSetterMovesTheRegistrationWithoutReading) {
    auto& a = world.CreateObject("A");
    auto& vmA = a.AddComponent<ScoreViewModel>();
    auto& b = world.CreateObject("B");
    auto& vmB = b.AddComponent<ScoreViewModel>();
    auto& binding = AddBinding(a, "Score");
    Step();
    // Drops the value read at the start, so anything that turns up below comes from the switch or
    // from the two raises.
    binding.received.clear();
    binding.SetViewModel(&vmB);
    // Unlike the first lookup, setting the view model reads nothing. The binding stays without a
    // value from the new source until that one raises a change.
    EXPECT_TRUE(binding.received.empty());
    vmA.RaisePropertyChanged("Score", 1);
    EXPECT_TRUE(binding.received.empty());
    vmB.RaisePropertyChanged("Score", 2);
    ASSERT_EQ(binding.received.size(), 1u);
    // The old registration is given up during the switch, so one binding never listens to both
    // view models.
    EXPECT_EQ(vmA.PropertyChangedListenerCount(), 0u);
}

// Two scripts with a settable "Value" property of the bound type.
class ValueSinkA : public Engine::Component {
    ENGINE_CLASS(ValueSinkA, Engine::Component)
public:
    // Puts the member into reflection under the name Value, with a capital, which is the name a
    // target property is searched by.
    static void Describe(Engine::ClassBuilder<ValueSinkA>& c) { c.Field("Value", &ValueSinkA::value); }
    int value = 0;
};
class ValueSinkB : public Engine::Component {
    ENGINE_CLASS(ValueSinkB, Engine::Component)
public:
    static void Describe(Engine::ClassBuilder<ValueSinkB>& c) { c.Field("Value", &ValueSinkB::value); }
    int value = 0;
};
// Has the right name but holds text, so it cannot take an int Score.
class WrongTypeSink : public Engine::Component {
    ENGINE_CLASS(WrongTypeSink, Engine::Component)
public:
    static void Describe(Engine::ClassBuilder<WrongTypeSink>& c) { c.Field("Value", &WrongTypeSink::value); }
    std::string value;
};

TEST_F(PropertyBindingTest, PropertyToPropertyBindsTheFirstMatchAndReportsTheRest) {
    auto& root = world.CreateObject("Root");
    auto& vm = root.AddComponent<ScoreViewModel>();
    vm.score = 5;
    // Added first on purpose for the order of the search: a match by name with the wrong type is
    // reported, and the search goes on to the next component.
    root.AddComponent<WrongTypeSink>();
    auto& a = root.AddComponent<ValueSinkA>();
    auto& b = root.AddComponent<ValueSinkB>();
    auto& p2p = root.AddComponent<PropertyToPropertyBinding>();
    p2p.propertyName = "Score";
    p2p.targetProperty = "Value";
    Step();
    // The first component with both the name and the type is bound and gets the score. ValueSinkB
    // would fit too but comes later, so it keeps its 0 and is reported as a duplicate.
    EXPECT_EQ(a.value, 5);
    EXPECT_EQ(b.value, 0);
    EXPECT_EQ(p2p.BoundTargetType(), &ValueSinkA::StaticType());
    EXPECT_TRUE(Errored("Property with matching name 'Value' on 'WrongTypeSink' found but types do not match."));
    EXPECT_TRUE(Errored("Duplicate property with matching name 'Value' found on 'ValueSinkB', we already bound to property "
                        "of the same name on 'ValueSinkA'."));
}

TEST_F(PropertyBindingTest, CompleteCheckerIsReadyAtOnceWithoutBindingsAndGivesUpAfterTwentyFrames) {
    auto& empty = world.CreateObject("Empty");
    auto& checker = empty.AddComponent<BindingsCompleteChecker>();
    checker.StartChecking();
    // Ready inside the call, without a frame, as there is nothing to wait for.
    EXPECT_TRUE(checker.IsReady);

    auto& root = world.CreateObject("Root");
    auto& stuck = AddBinding(root, "Nothing");  // never completes
    (void)stuck;
    auto& checker2 = root.AddComponent<BindingsCompleteChecker>();
    // Lets the binding look for its property and fail before the checking starts.
    Step();
    checker2.StartChecking();
    // One frame short of the 20 that the checker allows, so it must still be quiet.
    Step(19);
    EXPECT_FALSE(Warned("after 20 frames"));
    // Brings the total to 22 frames, past the limit whichever frame the count begins with.
    Step(3);
    // Giving up does not count as ready: the flag stays false, so code that waits for it has to
    // expect that it may never be set.
    EXPECT_FALSE(checker2.IsReady);
    EXPECT_TRUE(Warned("There must be a problem with one of the binding since after 20 frames it's still not complete"));
}

}  // namespace
}  // namespace KivoGUI::Testing
