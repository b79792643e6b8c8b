/*
 * Exercises view models in a small engine world: how property changes, states, triggers and
 * messages travel, and how a view culls, clamps, sorts and shows itself. A test builds objects on
 * `world`, lets frames pass with Step where the behaviour needs them, then reads a recording
 * binding, a log filled by lambdas, or the component's own state. The property tests that use
 * ScoreAndTitle start with two bindings already attached and holding one value, so their counts
 * begin from there. Listeners are called in the order they subscribed, bindings included, and the
 * expected logs rest on that order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/ui/framework/FrameworkFixture.h"
#include "tests/ui/framework/TestViewModels.h"
#include "ui/framework/bindings/TriggerBinding.h"
#include "ui/framework/events/FrameworkEvents.h"
#include "ui/framework/paging/ViewModelVisibilityGroup.h"

namespace KivoGUI::Testing {
namespace {

using Duvevoze::Client::Services::DomainEvents;

class ViewModelTest : public FrameworkTest {
protected:
    // A score view model with bindings of "Score" and "Title" on its object, bound.
    struct Bound {
        // References into components owned by the world: they end with the object, so nothing may
        // read them once the root is destroyed.
        ScoreViewModel& vm;
        RecordingBinding& score;
        RecordingBinding& title;
    };
    // The property names are set before the Step, because that frame is when the bindings attach
    // and take their first value. The view model and both bindings share one object, so the tests
    // need no parent lookup.
    Bound ScoreAndTitle() {
        auto& root = world.CreateObject("Root");
        auto& vm = root.AddComponent<ScoreViewModel>();
        auto& score = root.AddComponent<RecordingBinding>();
        score.propertyName = "Score";
        auto& title = root.AddComponent<RecordingBinding>();
        title.propertyName = "Title";
        Step();
        return {vm, score, title};
    }
};

// Keeps the data of each firing, so the vector's size counts the firings and its elements show
// what was carried.
class CountingTrigger : public TriggerBinding {
    ENGINE_CLASS(CountingTrigger, TriggerBinding)
public:
    std::vector<Engine::Value> fired;

protected:
    void OnTriggerRaised(const Engine::Value& data) override { fired.push_back(data); }
};

TEST_F(ViewModelTest, NullNameMakesEveryBindingRereadAndLanguageUpdatesDoTheSame) {
    auto [vm, score, title] = ScoreAndTitle();
    auto& root = vm.GetGameObject();
    // The field is written directly and tells nobody; the bindings learn of 11 by rereading it
    // when the raise without a name arrives.
    vm.score = 11;
    vm.RaiseAllPropertiesChanged();
    EXPECT_EQ(score.received.back().As<int>(), 11);
    // One value from binding in ScoreAndTitle's Step and one from the raise make 2; the language
    // event below brings the third.
    EXPECT_EQ(title.received.size(), 2u);
    DomainEvents::Raise(LocalizationsUpdatedEvent{});
    EXPECT_EQ(title.received.size(), 3u);
    // A destroyed view model's language handler is gone.
    root.Destroy();
    // Lets the destruction take effect before the event is raised again. From here on `vm`,
    // `score` and `title` refer to components that are gone, so the check goes through the handler
    // count.
    Step();
    DomainEvents::Raise(LocalizationsUpdatedEvent{});
    EXPECT_EQ(DomainEvents::HandlerCount<LocalizationsUpdatedEvent>(), 0u);
}

// A binding hears only its property and "all properties"; a listener by name likewise.
TEST_F(ViewModelTest, AViewModelHandsEachBindingOnlyItsOwnPropertysChanges) {
    auto [vm, score, title] = ScoreAndTitle();
    int named = 0;
    int general = 0;
    // The subscriptions are held in locals so that both listeners stay reachable for the whole
    // test.
    auto onScore = vm.ListenOnPropertyChanged("Score", [&](PropertyName, const Engine::Value&) { ++named; });
    auto onEvery = vm.ListenOnPropertyChanged([&](PropertyName, const Engine::Value&) { ++general; });
    // Two bindings plus the two listeners above: a binding counts as an ordinary listener of the
    // view model.
    EXPECT_EQ(vm.PropertyChangedListenerCount(), 4u);
    const std::size_t titleBefore = title.received.size();
    // Raises the values 0, 1 and 2, which is why the score binding ends on 2 and the named
    // listener has counted 3. The "Level" raise then reaches the general listener alone and takes
    // it to 4.
    for (int i = 0; i < 3; ++i) vm.RaisePropertyChanged("Score", i);
    vm.RaisePropertyChanged("Level", 1);
    EXPECT_EQ(named, 3);
    EXPECT_EQ(general, 4);
    EXPECT_EQ(title.received.size(), titleBefore);
    EXPECT_EQ(score.received.back().As<int>(), 2);
    vm.RaiseAllPropertiesChanged();
    // A raise for all properties also reaches listeners that asked for one name, so 3 becomes 4.
    EXPECT_EQ(named, 4);
    EXPECT_EQ(title.received.size(), titleBefore + 1);
}

// A change told without its value carries the property's current one; a
// given value goes as given, and a name bound through a tag's Get<Name> goes bare.
TEST_F(ViewModelTest, AChangeToldWithoutItsValueCarriesThePropertysCurrentValue) {
    auto [vm, score, title] = ScoreAndTitle();
    std::vector<Engine::Value> heard;
    auto onAny = vm.ListenOnPropertyChanged([&](PropertyName, const Engine::Value& value) { heard.push_back(value); });
    vm.score = 7;
    vm.RaisePropertyChanged("Score");
    ASSERT_FALSE(score.received.back().IsNull());
    EXPECT_EQ(score.received.back().As<int>(), 7);
    vm.title = "Results";
    vm.RaisePropertyChanged("Title");
    EXPECT_EQ(title.received.back().As<std::string>(), "Results");
    // The field still holds 7 here. The binding receives 9, which shows that a given value is not
    // replaced by a fresh read.
    vm.RaisePropertyChanged("Score", 9);
    EXPECT_EQ(score.received.back().As<int>(), 9);
    // No value is found for "Level", yet the raise still goes out, with a null value. It is the
    // fourth heard, after 7, "Results" and 9, hence index 3.
    vm.RaisePropertyChanged("Level");
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[0].As<int>(), 7);
    EXPECT_TRUE(heard[3].IsNull());
}

// A run of raises is one raise after another: each value is read just before
// its raise, and listeners added, ended or throwing during the run keep the
// rules of single raises.
TEST_F(ViewModelTest, ARunOfRaisesActsAsOneRaiseAfterAnother) {
    // Named references, not a structured binding: the listeners below capture them.
    const Bound bound = ScoreAndTitle();
    auto& vm = bound.vm;
    auto& score = bound.score;
    auto& title = bound.title;
    std::vector<std::string> log;
    // Makes a listener that logs as "who:name=value", with "*" for a raise without a name. `who`
    // is copied into the inner lambda because that lambda lives on after this call returns; `log`
    // is shared by reference.
    const auto heard = [&log](std::string who) {
        return [&log, who](PropertyName name, const Engine::Value& v) {
            log.push_back(who + ":" + std::string(name.value_or("*")) + "=" + v.ToString());
        };
    };
    // The bindings subscribed in ScoreAndTitle, before the listeners below, so their entries come
    // first within a raise.
    score.onReceive = [&](const Engine::Value& v) { log.push_back("scoreBinding=" + v.ToString()); };
    title.onReceive = [&](const Engine::Value& v) { log.push_back("titleBinding=" + v.ToString()); };
    // Holds the subscriptions made during the run. Being non-empty also tells the "Level" listener
    // that it has done its work, so later runs add nothing more.
    std::vector<Engine::Subscription> added;
    Engine::Subscription onTitle = vm.ListenOnPropertyChanged("Title", heard("title"));
    Engine::Subscription onSkipped = vm.ListenOnPropertyChanged("Skipped", heard("skipped"));
    // The first "Level" ends the "Title" listener, adds one of "Score" and many of new names,
    // and changes the score the next "Score" reads.
    Engine::Subscription onLevel = vm.ListenOnPropertyChanged("Level", [&](PropertyName, const Engine::Value&) {
        log.push_back("level");
        if (!added.empty()) return;
        onTitle.Cancel();
        added.push_back(vm.ListenOnPropertyChanged("Score", heard("lateScore")));
        // "N7" is one of these 200 names and stands last in the list below, so the run ends on a
        // name whose listener did not exist when the run began.
        for (int i = 0; i < 200; ++i) added.push_back(vm.ListenOnPropertyChanged("N" + std::to_string(i), heard("n")));
        vm.score = 5;
    });
    // Subscribed before "lateScore" and the "N" listeners are added, so it is logged ahead of
    // them, though it listens to every name and they to one.
    Engine::Subscription every = vm.ListenOnPropertyChanged(heard("every"));
    const PropertyNameList names{"Score", "Level", "Title", "Skipped", "Score", "N7"};
    // Called with an index into `names`. It logs before returning, so the log shows that a value
    // is fetched right before its own raise and not collected up front: the first "Score" reads 1,
    // the second reads 5.
    const auto valueOf = [&](std::size_t i) -> std::optional<Engine::Value> {
        const std::string_view name = names[i].text;
        log.push_back("read:" + std::string(name));
        // No value at all means no raise: neither the "Skipped" listener nor the general one
        // appears in the log. This differs from returning an empty Value, which is raised as null.
        if (name == "Skipped") return std::nullopt;
        if (name == "Score") return Engine::Value(vm.score);
        if (name == "Title") return Engine::Value(std::string("T"));
        return Engine::Value(name == "N7" ? 7 : 0);
    };
    vm.score = 1;
    log.clear();
    vm.RaisePropertiesChanged(names, valueOf);
    EXPECT_EQ(log, (std::vector<std::string>{"read:Score", "scoreBinding=1", "every:Score=1",
                                             "read:Level", "level", "every:Level=0",
                                             "read:Title", "titleBinding=T", "every:Title=T",
                                             "read:Skipped",
                                             "read:Score", "scoreBinding=5", "every:Score=5", "lateScore:Score=5",
                                             "read:N7", "every:N7=7", "n:N7=7"}));

    // A throwing listener ends the run where a loop of raises would end.
    Engine::Subscription thrower = vm.ListenOnPropertyChanged(
        "Title", [](PropertyName, const Engine::Value&) { throw std::runtime_error("boom"); });
    log.clear();
    // The thrower subscribed last, so the title binding and the general listener have been called
    // before the exception leaves the run. "Skipped", the second "Score" and "N7" are then not
    // even read.
    EXPECT_THROW(vm.RaisePropertiesChanged(names, valueOf), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"read:Score", "scoreBinding=5", "every:Score=5", "lateScore:Score=5",
                                             "read:Level", "level", "every:Level=0",
                                             "read:Title", "titleBinding=T", "every:Title=T"}));
    thrower.Cancel();
    log.clear();
    // After the exception the view model must still accept a full run: reaching "N7", the last
    // name, shows that the broken-off run left nothing behind that stops a new one.
    vm.RaisePropertiesChanged(names, valueOf);
    EXPECT_EQ(log.back(), "n:N7=7");
}

// A listener may start another run on the same view model (with its own names): it
// runs whole inside the raise that started it, and the outer run goes on after it.
TEST_F(ViewModelTest, ARunStartedByAListenerRunsInsideTheRaiseThatStartedIt) {
    const Bound bound = ScoreAndTitle();
    auto& vm = bound.vm;
    auto& score = bound.score;
    auto& title = bound.title;
    std::vector<std::string> log;
    score.onReceive = [&](const Engine::Value& v) { log.push_back("score=" + v.ToString()); };
    title.onReceive = [&](const Engine::Value& v) { log.push_back("title=" + v.ToString()); };
    const PropertyNameList outer{"Title", "Level", "Score", "Title"};
    const PropertyNameList inner{"Score", "Title"};
    // Builds a value source that puts a tag before the name, so "in:Score" and "out:Score" tell
    // which run a value came from. `names` is captured by reference to `outer` or `inner`, which
    // outlive the runs; `tag` is copied.
    const auto valueOf = [&](const PropertyNameList& names, std::string tag) {
        return [&names, tag](std::size_t i) -> std::optional<Engine::Value> {
            return Engine::Value(tag + std::string(names[i].text));
        };
    };
    bool nested = false;
    auto onLevel = vm.ListenOnPropertyChanged("Level", [&](PropertyName, const Engine::Value&) {
        // Sets the flag and tests its former value in one go, so the inner run starts once per
        // round.
        if (std::exchange(nested, true)) return;
        vm.RaisePropertiesChanged(inner, valueOf(inner, "in:"));
    });
    for (int round = 0; round < 2; ++round) {  // the second round finds the plans made by the first
        log.clear();
        // Cleared so that the second round nests again; the expected log is the same for both
        // rounds.
        nested = false;
        vm.RaisePropertiesChanged(outer, valueOf(outer, "out:"));
        // "Title" is raised, "Level" starts the inner run of "Score" and "Title", and after that
        // the outer run goes on with its own "Score" and "Title" values.
        EXPECT_EQ(log, (std::vector<std::string>{"title=out:Title", "score=in:Score", "title=in:Title",
                                                 "score=out:Score", "title=out:Title"}))
            << "round " << round;
    }
}

// A name's listeners are called from the run's plan of who listens; a listener
// whose own run (of another list as long) plans anew, or which ends the next
// listener of the same name, changes none of what the outer raise calls.
TEST_F(ViewModelTest, ANameWithManyListenersIsCalledWholeWhenAListenerReplansOrEndsOne) {
    // No bindings are added here, so the log holds nothing but the listeners' entries.
    auto& root = world.CreateObject("Root");
    auto& vm = root.AddComponent<ScoreViewModel>();
    std::vector<std::string> log;
    // Reads the name without testing that there is one, so this test must raise by name and not
    // for all properties.
    const auto heard = [&log](std::string tag) {
        return [&log, tag](PropertyName name, const Engine::Value&) { log.push_back(tag + ":" + std::string(*name)); };
    };
    const PropertyNameList outer{"Score", "Title"};
    const PropertyNameList inner{"Title", "Level"};
    // Returns an optional that holds an empty Value, so each name is raised, with null data. A
    // bare nullopt would skip the name.
    const auto none = [](std::size_t) -> std::optional<Engine::Value> { return Engine::Value(); };
    // Declared ahead of the listeners because the second one captures it by reference; it is
    // filled in later, before the run starts.
    Engine::Subscription third;
    bool nested = false;
    auto first = vm.ListenOnPropertyChanged("Score", [&](PropertyName, const Engine::Value&) {
        log.push_back("first:Score");
        if (std::exchange(nested, true)) return;
        vm.RaisePropertiesChanged(inner, none);  // a plan for the inner names replaces the outer's
    });
    auto second = vm.ListenOnPropertyChanged("Score", [&](PropertyName, const Engine::Value&) {
        log.push_back("second:Score");
        third.Cancel();  // ended before its turn: not called
    });
    third = vm.ListenOnPropertyChanged("Score", heard("third"));
    auto fourth = vm.ListenOnPropertyChanged("Score", heard("fourth"));
    auto title = vm.ListenOnPropertyChanged("Title", heard("title"));
    auto every = vm.ListenOnPropertyChanged(heard("every"));
    vm.RaisePropertiesChanged(outer, none);
    // "first" runs the whole inner list, then the outer "Score" raise resumes with "second". That
    // one ends "third", so "fourth" and the general listener follow directly. "every:Level" stands
    // alone because "Level" has no listener by name yet.
    EXPECT_EQ(log, (std::vector<std::string>{"first:Score", "title:Title", "every:Title", "every:Level",
                                             "second:Score", "fourth:Score", "every:Score",
                                             "title:Title", "every:Title"}));
    // Nine listeners of one name: more than a plan hands over at once, called as one raise calls them.
    std::vector<Engine::Subscription> many;
    for (int i = 0; i < 9; ++i) many.push_back(vm.ListenOnPropertyChanged("Level", heard("l" + std::to_string(i))));
    log.clear();
    // Run twice so that the second run can work from what the first prepared; both must give the
    // same calls in the same order. The nine come after "every" since they subscribed later.
    vm.RaisePropertiesChanged(inner, none);
    vm.RaisePropertiesChanged(inner, none);
    std::vector<std::string> once{"title:Title", "every:Title", "every:Level"};
    for (int i = 0; i < 9; ++i) once.push_back("l" + std::to_string(i) + ":Level");
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(log, twice);
}

TEST_F(ViewModelTest, ARunOfRaisesStopsWhenAListenerDestroysItsViewModel) {
    auto& root = world.CreateObject("Root");
    auto& vm = root.AddComponent<ScoreViewModel>();
    std::vector<std::string> read;
    const PropertyNameList names{"Score", "Title", "Score"};
    // Destroys the view model from inside its own raise, so the run may not touch it again once
    // this listener returns.
    auto destroyer = vm.ListenOnPropertyChanged("Title", [&](PropertyName, const Engine::Value&) { world.DestroyImmediate(vm); });
    vm.RaisePropertiesChanged(names, [&](std::size_t i) -> std::optional<Engine::Value> {
        read.emplace_back(names[i].text);
        return Engine::Value();
    });
    // The third name is not asked for: the run ends after "Title" without reading another value.
    EXPECT_EQ(read, (std::vector<std::string>{"Score", "Title"}));
    // Just the component is gone; the root object lives on and can still be queried.
    EXPECT_EQ(root.GetComponent<ScoreViewModel>(), nullptr);
}

TEST_F(ViewModelTest, StateChangesSeeTheOldSetAndRepeatsRaiseNothing) {
    auto& parent = world.CreateObject("Parent");
    auto& parentVm = parent.AddComponent<ViewModel>();
    auto& child = world.CreateObject("Child", &parent);
    auto& vm = child.AddComponent<ViewModel>();
    int events = 0;
    bool sawOld = false;
    // Asks for the state from inside the event. Finding it inactive there shows that the event
    // comes before the set is changed.
    vm.OnStateActivationChanged.Subscribe([&](ViewModel& v, const std::string& name, bool) {
        ++events;
        sawOld = !v.IsStateActive(name, false);
    });
    // The last argument passes the state on to the parent view model, which the check on
    // `parentVm` relies on.
    vm.SetStateActive("Busy", true, true);
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(sawOld);
    // "Busy" is already active, so nothing changes and the count stays at 1.
    vm.SetStateActive("Busy", true, true);
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(parentVm.IsStateActive("Busy", false));  // notified parent
    EXPECT_TRUE(vm.IsAnyStateActive(std::vector<std::string>{"Other", "Busy"}, false));
    // A null list counts as holding no active state, even when the parents are asked too.
    EXPECT_FALSE(vm.IsAnyStateActive(nullptr, true));

    auto& grandChild = world.CreateObject("GrandChild", &child);
    auto& leaf = grandChild.AddComponent<ViewModel>();
    // The leaf was created after "Busy" was set and has no state of its own. With the second
    // argument true the question goes up the parents and finds it on the child's view model.
    EXPECT_FALSE(leaf.IsStateActive("Busy", false));
    EXPECT_TRUE(leaf.IsStateActive("Busy", true));
}

TEST_F(ViewModelTest, TransitionWaitsForActivateOnlyAfterObjectsThenRunsOnce) {
    auto& blocker = world.CreateObject("Blocker");
    auto& viewObject = world.CreateObject("View");
    auto& vm = viewObject.AddComponent<ViewModel>();
    viewObject.SetActive(false);
    // The transition waits for as long as this object is active; the view itself starts inactive,
    // so its ActiveSelf shows when the wait is over.
    vm.activateOnlyAfter.push_back(&blocker);
    int willIn = 0;
    vm.WillTransitionIn.Subscribe([&] { ++willIn; });
    Step();
    vm.Transition(nullptr, false);
    // Three frames with the blocker still active: neither the activation nor the event may happen
    // yet.
    Step(3);
    EXPECT_FALSE(viewObject.ActiveSelf());
    EXPECT_EQ(willIn, 0);
    blocker.SetActive(false);
    // The wait ends once the blocker is inactive. The further frames show that the event is not
    // raised again.
    Step(3);
    EXPECT_TRUE(viewObject.ActiveSelf());
    EXPECT_EQ(willIn, 1);
}

TEST_F(ViewModelTest, TriggersReachTaggedBindingsBelowIncludingInactiveOnes) {
    auto& root = world.CreateObject("Root");
    auto& vm = root.AddComponent<ViewModel>();
    auto& hidden = world.CreateObject("Hidden", &root);
    // t1 sits below the view model on an object that is switched off, t2 on the view model's own
    // object; the tag decides which of them a raise reaches.
    auto& t1 = hidden.AddComponent<CountingTrigger>();
    t1.bindingTag = "Win";
    auto& t2 = root.AddComponent<CountingTrigger>();
    t2.bindingTag = "Lose";
    hidden.SetActive(false);
    vm.RaiseTrigger("Win", Engine::Value(3));
    ASSERT_EQ(t1.fired.size(), 1u);
    EXPECT_EQ(t1.fired[0].As<int>(), 3);
    EXPECT_TRUE(t2.fired.empty());

    t2.delaySeconds = 1.0f;
    vm.RaiseTrigger("Lose");
    EXPECT_TRUE(t2.fired.empty());
    // One frame of 1.1 s passes the delay of 1 s; the following Step gives the waiting trigger a
    // frame to fire in.
    Step(1, 1.1f);
    Step();
    EXPECT_EQ(t2.fired.size(), 1u);
}

TEST_F(ViewModelTest, MessagesToChildViewModelsMatchTheArgumentCount) {
    auto& root = world.CreateObject("Root");
    auto& vm = root.AddComponent<ScoreViewModel>();
    auto& child = world.CreateObject("Child", &root);
    auto& cell = child.AddComponent<CellViewModel>();
    child.SetActive(false);
    // The sender itself counts among the receivers, and so does the cell on the inactive child.
    vm.RaiseMessageToChildViewModels("Refresh", {});  // null data: the parameterless method
    EXPECT_EQ(vm.refreshes, 1);
    EXPECT_EQ(cell.refreshes, 1);
    vm.RaiseMessageToChildViewModels("Show", Engine::Value(5));
    ASSERT_EQ(vm.shown.size(), 1u);
    EXPECT_EQ(vm.shown[0].As<int>(), 5);
    vm.RaiseMessageToChildViewModels("NoSuchMethod", {});  // skipped silently
}

TEST_F(ViewModelTest, ParentValueTypeIsExactAndTheCacheIsByName) {
    auto& root = world.CreateObject("Root");
    root.AddComponent<ScoreViewModel>();  // Flag is bool here
    auto& child = world.CreateObject("Child", &root);
    auto& vm = child.AddComponent<ViewModel>();
    EXPECT_TRUE(vm.GetParentViewModelValue<bool>("Flag", false));
    // Same name, other type: the bool is not converted to an int, so the fallback -1 comes back
    // and an error is logged.
    EXPECT_EQ(vm.GetParentViewModelValue<int>("Flag", -1), -1);
    EXPECT_TRUE(Errored("Failed to get parent ViewModel property: "));
    // An unknown name gives the caller's fallback.
    EXPECT_EQ(vm.GetParentViewModelValue<int>("Missing", 4), 4);
    EXPECT_EQ(vm.GetParentViewModelValue<std::string>("Title", ""), "Board");
}

TEST_F(ViewModelTest, CullingTreatsTouchingEdgesAsApartAndMaskCullingStartsCulled) {
    auto& canvas = Canvas();
    auto& maskObject = Panel("Mask", canvas, {100, 100});
    auto& mask = maskObject.AddComponent<Engine::UI::RectMask2D>();
    (void)mask;
    auto& cellObject = Panel("Cell", maskObject, {100, 100});
    auto& cell = cellObject.AddComponent<ViewModel>();
    cell.findCullAgainstMask = true;
    auto* rect = cellObject.GetComponent<Engine::UI::RectTransform>();
    // The mask covers x from -50 to 50. A cell 100 wide centred at 100 covers 50 to 150, so the
    // two share an edge and no area; at 99 it starts at 49 and overlaps by 1.
    rect->SetAnchoredPosition({100, 0});  // touches the mask's right edge
    Step();
    EXPECT_TRUE(cell.IsCulled());
    // A view culled against a mask starts out culled, so the first frame alone proves little. The
    // second shows that the touching edge keeps it so.
    Step();
    EXPECT_TRUE(cell.IsCulled());
    rect->SetAnchoredPosition({99, 0});
    Step();
    EXPECT_FALSE(cell.IsCulled());
    rect->SetAnchoredPosition({0, -100});  // touches the bottom edge
    Step();
    EXPECT_TRUE(cell.IsCulled());
}

TEST_F(ViewModelTest, FollowedObjectBehindTheCameraHidesTheViewUnlessClamped) {
    auto& cameraObject = world.CreateObject("Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<Engine::UI::Camera>();
    auto& target = world.CreateObject("Target");
    auto& canvas = Canvas();
    auto& view = Panel("Marker", canvas, {50, 50});
    auto& vm = view.AddComponent<ViewModel>();
    vm.positionOverObject = &target;
    Step();
    EXPECT_FALSE(vm.IsBehind3d());
    // The camera at depth -10 looks at the target at 0: the view sits at the centre.
    EXPECT_EQ(view.GetComponent<Engine::UI::RectTransform>()->AnchoredPosition(), (Engine::Vec2{0, 0}));

    camera.SetDepth(10);  // now the target is behind
    Step();
    EXPECT_TRUE(vm.IsBehind3d());
    auto* group = view.GetComponent<Engine::UI::CanvasGroup>();
    // The view is hidden through its CanvasGroup, with alpha 0 and raycasts off, while the object
    // itself stays active.
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Alpha(), 0.0f);
    EXPECT_FALSE(group->BlocksRaycasts());
    EXPECT_TRUE(view.ActiveSelf());

    // With clamping on, the view is shown at an edge instead of hidden. Half the canvas height of
    // 2000 puts the bottom at -1000, and half the marker's 50 lifts the centre to -975.
    vm.clampToScreenEdges = true;
    Step();
    EXPECT_FALSE(vm.IsBehind3d());
    EXPECT_EQ(group->Alpha(), 1.0f);
    // Pinned to the bottom edge: y = 0 * h - h/2, then clamped inside the canvas.
    EXPECT_FLOAT_EQ(view.GetComponent<Engine::UI::RectTransform>()->AnchoredPosition().y, -1000 + 25);
}

TEST_F(ViewModelTest, ClampingKeepsTheViewInsideTheCanvas) {
    auto& canvas = Canvas();
    auto& view = Panel("Popup", canvas, {200, 100});
    auto& vm = view.AddComponent<ViewModel>();
    vm.clampToScreenEdges = true;
    auto* rect = view.GetComponent<Engine::UI::RectTransform>();
    // On the 1000x2000 canvas a 200x100 view may have its centre at most 500 - 100 = 400 to the
    // right and 1000 - 50 = 950 down, so (480, -990) becomes (400, -950).
    rect->SetAnchoredPosition({480, -990});
    Step();
    EXPECT_EQ(rect->AnchoredPosition(), (Engine::Vec2{400, -950}));
}

TEST_F(ViewModelTest, TemporarySortingIsRefusedOverAnOwnCanvasAndDroppedWhenHidden) {
    auto& canvas = Canvas();
    auto& view = Panel("View", canvas);
    auto& vm = view.AddComponent<ViewModel>();
    Step();
    // Puts a Canvas on the view to carry the order. That canvas is what makes the next request
    // refused.
    vm.SetTemporarySortingLayer(5);
    auto* own = view.GetComponent<Engine::UI::Canvas>();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->SortingOrder(), 5);
    vm.SetTemporarySortingLayer(6);
    EXPECT_TRUE(Warned("ViewModel already has custom sorting set - ignoring request for temporary override"));
    vm.TransitionOut(false);  // its pop leaves it inactive, which drops the canvas
    Step();
    EXPECT_EQ(view.GetComponent<Engine::UI::Canvas>(), own);  // kept while the segue runs
    StepUntilSeguesEnd();
    EXPECT_FALSE(view.ActiveSelf());
    // The canvas goes once the view is inactive. `own` may no longer be dereferenced from here on.
    EXPECT_EQ(view.GetComponent<Engine::UI::Canvas>(), nullptr);
}

TEST_F(ViewModelTest, ShowingAChildOfAVisibilityGroupHidesItsSiblings) {
    auto& grouped = world.CreateObject("Grouped");
    grouped.AddComponent<ViewModelVisibilityGroup>();
    auto& plain = world.CreateObject("Plain");
    std::vector<ViewModel*> members, loose;
    for (int i = 0; i < 3; ++i) {
        members.push_back(&world.CreateObject("Member", &grouped).AddComponent<ViewModel>());
        loose.push_back(&world.CreateObject("Loose", &plain).AddComponent<ViewModel>());
    }
    Step();
    std::vector<bool> seen;
    members[0]->OnVisibilityChanged.Subscribe([&](bool v) { seen.push_back(v); });
    // Hidden first so that the next call is a real change from hidden to shown. No Step follows
    // before the checks: the siblings are hidden within the call itself.
    members[1]->SetIsVisible(false);
    members[1]->SetIsVisible(true);  // tells the group, which hides the other two
    EXPECT_FALSE(members[0]->IsVisible());
    EXPECT_TRUE(members[1]->IsVisible());
    EXPECT_FALSE(members[2]->IsVisible());
    // A single false: the member was hidden once and not told twice.
    EXPECT_EQ(seen, (std::vector<bool>{false}));
    // Hiding the one shown child: the group shows it again a frame later.
    members[1]->SetIsVisible(false);
    Step(2);
    EXPECT_TRUE(members[1]->IsVisible());
    EXPECT_FALSE(members[0]->IsVisible());
    EXPECT_FALSE(members[2]->IsVisible());
    // Without a group on the parent, siblings are left alone.
    loose[1]->SetIsVisible(false);
    loose[1]->SetIsVisible(true);
    Step(2);
    // Hiding and showing one loose view changes none of the others, even after two frames.
    for (ViewModel* vm : loose) EXPECT_TRUE(vm->IsVisible());
}

}  // namespace
}  // namespace KivoGUI::Testing
