// The root view stack: pushes, pops, refusals, the back key and its events.
#include <string>
#include <utility>
#include <vector>

#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/Input.h"
#include "tests/ui/framework/segue_Fixture.h"
#include "ui/framework/alerts/AlertEvent.h"
#include "ui/framework/events/FrameworkEvents.h"
#include "ui/framework/navigation/NavigationEvents.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"

namespace KivoGUI::Testing {
namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;

class TestMainMenu : public TrackedViewModel {
    ENGINE_CLASS(TestMainMenu, TrackedViewModel)
};

// Drives a real stack on top of the segue fixture and records what it announces. The stack changes
// its entries during the call to Push or Pop, while showing and hiding views takes frames. So the
// tests check Count right after a call, but step the world before they look at Active.
class RootViewStackTest : public SegueTest {
protected:
    // The menu is registered and named as the main menu type before the views and the stack exist,
    // so both find it when they start. The event handlers are in place before the two startup
    // frames, so an event raised during startup would be recorded too.
    RootViewStackTest() {
        Engine::GameObject& panel = Panel("Menu", Canvas());
        menu = &panel.AddComponent<TestMainMenu>();
        CommonServiceFactory::Register<TestMainMenu>(*menu);
        Views::SetMainMenuTypes<TestMainMenu, TestMainMenu>();
        world.CreateObject("Views").AddComponent<Views>();
        stack = &world.CreateObject("RootViewStack").AddComponent<RootViewStack>();
        changedHandler = DomainEvents::RegisterDomainEventHandler<RootViewChangedEvent>(
            [this](const RootViewChangedEvent& e) { changes.emplace_back(e.NewDepth, e.NewView); });
        backHandler = DomainEvents::RegisterDomainEventHandler<HardwareBackEvent>([this](const HardwareBackEvent&) {
            ++backs;
            if (onBack) onBack();
        });
        alertHandler = DomainEvents::RegisterDomainEventHandler<AlertEvent>([this](const AlertEvent& e) { alerts.push_back(e); });
        Step(2);
    }
    // These hooks are reached through static accessors and outlive the world of one test. Without
    // the clearing, a hook such as the overlay block of one test would still answer in the next.
    ~RootViewStackTest() override {
        CommonServiceFactory::Unregister<TestMainMenu>(*menu);
        RootViewStack::Environment() = {};
        ViewModel::UnloadWhenOutHandler = {};
        Views::MainMenuProbe() = {};
    }

    // Pushes and lets the segue finish.
    void PushSettled(ViewModel& vm, bool isolated = false, bool allowBack = true) {
        // Eight frames of 0.25 add up to 2.0 of frame time for the segue.
        stack->Push(&vm, isolated, allowBack);
        Step(8, 0.25f);
    }
    void PressBack() {
        world.GetInput().PressKey(Engine::KeyCode::Back);
        Step();  // down in this frame
        Step();  // released, so the next press is a new one
    }

    TestMainMenu* menu = nullptr;
    RootViewStack* stack = nullptr;
    // Depth after the change and the new top view, in the order raised. The depth includes the
    // main menu, so the first push is recorded as 2.
    std::vector<std::pair<int, ViewModel*>> changes;
    // Counts the announced back keys, whether or not a pop follows.
    int backs = 0;
    // Runs inside the back event, before the stack goes on to its own handling of the key. Left
    // empty, the press is just counted.
    std::function<void()> onBack;
    // Copies of the alerts, so a test can call their callbacks after the event has been raised.
    std::vector<AlertEvent> alerts;
    std::shared_ptr<Duvevoze::Common::IDomainEventHandler<RootViewChangedEvent>> changedHandler;
    std::shared_ptr<Duvevoze::Common::IDomainEventHandler<HardwareBackEvent>> backHandler;
    std::shared_ptr<Duvevoze::Common::IDomainEventHandler<AlertEvent>> alertHandler;
};

TEST_F(RootViewStackTest, TheMainMenuIsTheBottomEntryFromTheFirstFramesWithoutAnEvent) {
    EXPECT_EQ(stack->Count(), 1);
    EXPECT_EQ(stack->Current(), menu);
    // The handler was already listening during the startup frames, so an empty list means the menu
    // went in silently.
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(CommonServiceFactory::ServiceExists<RootViewStack>());
}

TEST_F(RootViewStackTest, PushAndPopTransitionAndAnnounceTheChange) {
    auto& store = Vm("Store");
    // Starts inactive, so that being active later is the work of the push.
    store.GetGameObject().SetActive(false);
    PushSettled(store);
    // The whole list is compared: a second event during the eight frames would fail here.
    EXPECT_EQ(changes, (std::vector<std::pair<int, ViewModel*>>{{2, &store}}));
    EXPECT_TRUE(Active(store));
    EXPECT_FALSE(Active(*menu));
    // Without a target just the top entry goes, here from depth 2 to 1.
    stack->Pop(nullptr);
    Step(8, 0.25f);
    EXPECT_EQ(changes.back(), (std::pair<int, ViewModel*>{1, menu}));
    EXPECT_TRUE(Active(*menu));
    EXPECT_FALSE(Active(store));
}

// Five refused pushes, each with its own reason. A reason is taken away before the next is set up,
// so that two never overlap and hide each other. The count and the events are then checked once
// for all five.
TEST_F(RootViewStackTest, RefusedPushesChangeNothing) {
    auto& store = Vm("Store");
    stack->Push(menu, false, true);  // already the top
    stack->Push(nullptr, false, true);
    store.HandleSegueBegin();  // in a segue
    stack->Push(&store, false, true);
    // Ends the segue, otherwise the following pushes would be refused for this reason and their
    // own would go untested.
    store.HandleSegueComplete();
    stack->PrepareToPush = [](ViewModel*) { return false; };
    stack->Push(&store, false, true);
    stack->PrepareToPush = {};
    // The gate looks at the pair of views. Menu to Store gives !(true), a refusal; Menu to Board
    // gives !(false), so the board goes through with the same gate still in place.
    RootViewStack::Environment().AllowsPushOver = [](ViewModel* top, ViewModel* destination) {
        return !(top && top->Name() == "Menu" && destination && destination->Name() == "Store");
    };
    stack->Push(&store, false, true);  // the lobby gate refuses the store
    EXPECT_EQ(stack->Count(), 1);
    EXPECT_TRUE(changes.empty());
    auto& board = Vm("Board");
    stack->Push(&board, false, true);  // but lets a board through
    EXPECT_EQ(stack->Count(), 2);
}

TEST_F(RootViewStackTest, AModalTopRefusesNonIsolatedPushesOnly) {
    auto& dialog = Vm("Dialog");
    dialog.modal = true;
    PushSettled(dialog);
    auto& store = Vm("Store");
    // Not isolated over a modal top, so the stack stays at the menu and the dialog.
    stack->Push(&store, false, true);
    EXPECT_EQ(stack->Count(), 2);
    // The same view over the same top; just the isolated flag differs, so that flag is what lets
    // it in.
    stack->Push(&store, true, true);
    EXPECT_EQ(stack->Count(), 3);
    EXPECT_TRUE(stack->IsIsolatedViewOnTop());
}

TEST_F(RootViewStackTest, PopToATargetTakesOutTheIsolatedEntriesFirst) {
    auto& a = Vm("A");
    auto& b = Vm("B");
    auto& c = Vm("C");
    PushSettled(a);
    PushSettled(b, true);
    PushSettled(c, true);
    // From the bottom the stack is menu, A, B and C, with B and C isolated. The call has to get
    // past both isolated entries and then A to leave one.
    stack->Pop(menu);
    Step(8, 0.25f);
    EXPECT_EQ(stack->Count(), 1);
    EXPECT_EQ(stack->Current(), menu);
    EXPECT_FALSE(Active(b));
    EXPECT_FALSE(Active(c));
    EXPECT_FALSE(Active(a));
    EXPECT_TRUE(Active(*menu));
}

// An isolated entry below the top that is still in a segue refuses the
// single pop; unwinding stops there instead of looping for ever.
TEST_F(RootViewStackTest, PopToATargetStopsWhenAPopMakesNoProgress) {
    auto& a = Vm("A");
    auto& b = Vm("B");
    auto& c = Vm("C");
    PushSettled(a);
    PushSettled(b, true);
    PushSettled(c, true);
    // Begun by hand with no segue behind it, so b stays in transition, whatever frames pass, until
    // the test completes it.
    b.HandleSegueBegin();  // b is in a segue of its own
    // The top must be free to go; otherwise c would refuse first and the case of a blocked entry
    // below it would not be reached.
    ASSERT_FALSE(c.IsTransitioning());
    ASSERT_EQ(stack->Count(), 4);
    ASSERT_EQ(stack->Current(), &c);
    stack->Pop(menu);      // returns
    EXPECT_EQ(stack->Count(), 3);  // c went, b refused
    EXPECT_EQ(stack->Current(), &b);
    // Removes the reason for b's refusal. The frames after it also let the segue begun by the
    // first pop finish before the second one starts.
    b.HandleSegueComplete();
    Step(8, 0.25f);
    stack->Pop(menu);  // now it can go on
    Step(8, 0.25f);
    EXPECT_EQ(stack->Count(), 1);
}

TEST_F(RootViewStackTest, PopToAViewNotInTheStackEndsAtTheBottom) {
    auto& a = Vm("A");
    auto& b = Vm("B");
    auto& stranger = Vm("Stranger");
    PushSettled(a);
    PushSettled(b);
    // No entry matches, so the unwinding runs from 3 down to 1 and keeps the main menu, which is
    // never popped.
    stack->Pop(&stranger);
    EXPECT_EQ(stack->Count(), 1);
    EXPECT_EQ(changes.back(), (std::pair<int, ViewModel*>{1, menu}));
}

TEST_F(RootViewStackTest, BackKeyWithAnAlertVisibleOnlyAnnouncesTheKey) {
    auto& a = Vm("A");
    PushSettled(a);
    RootViewStack::Environment().IsAlertVisible = [] { return true; };
    PressBack();
    // A visible alert stops the pop but not the event, unlike the overlay block in the exit test,
    // where no event is raised.
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(stack->Count(), 2);
}

TEST_F(RootViewStackTest, BackKeyPopsOnlyATopThatAllowsIt) {
    auto& locked = Vm("Locked");
    // The permission is given with the push and concerns the back key. The later Pop from code
    // takes the same view out without trouble.
    PushSettled(locked, false, /*allowBack=*/false);
    PressBack();
    EXPECT_EQ(stack->Count(), 2);
    stack->Pop(nullptr);
    Step(8, 0.25f);
    auto& open = Vm("Open");
    PushSettled(open, false, true);
    // A lock on the view itself, which can change while it is stacked, whereas this entry was
    // pushed with back allowed. Either one is enough to hold the view.
    open.SetIsNavigationLocked(true);
    PressBack();
    EXPECT_EQ(stack->Count(), 2);
    open.SetIsNavigationLocked(false);
    PressBack();
    EXPECT_EQ(stack->Count(), 1);
    // Three presses and three events: the two that popped nothing were announced as well.
    EXPECT_EQ(backs, 3);
}

TEST_F(RootViewStackTest, BackKeyHandlerThatNavigatedEndsTheHandling) {
    auto& a = Vm("A");
    auto& b = Vm("B");
    PushSettled(a);
    PushSettled(b);
    // The handler takes b off, from 3 to 2. If the stack then went on with its own pop, a would go
    // too and the count would be 1.
    onBack = [this] { stack->Pop(nullptr); };
    PressBack();
    EXPECT_EQ(stack->Count(), 2);  // one pop, the handler's
}

TEST_F(RootViewStackTest, BackKeyAtTheBottomAsksToExit) {
    // An overlay takes precedence over everything else: neither the back event nor the exit alert
    // is raised.
    RootViewStack::Environment().IsBackBlockedByOverlay = [] { return true; };
    PressBack();
    EXPECT_EQ(backs, 0);
    EXPECT_TRUE(alerts.empty());
    RootViewStack::Environment().IsBackBlockedByOverlay = {};
    PressBack();
    EXPECT_EQ(backs, 1);
    // Has to stop the test on failure, since the next line reads the first element.
    ASSERT_EQ(alerts.size(), 1u);
    const AlertEvent& exit = alerts[0];
    EXPECT_EQ(exit.Title, "Exit?");
    EXPECT_EQ(exit.Message, "Would you like to exit?");
    EXPECT_EQ(exit.ActionLabel, "Exit");
    EXPECT_EQ(exit.DeclineLabel, "Cancel");
    EXPECT_TRUE(exit.IsConfirm);
    ASSERT_TRUE(exit.OnDismiss);
    // Declining is tried first. Once accepting has requested the quit, a wrong request made by
    // declining could no longer be told apart.
    exit.OnDismiss();
    EXPECT_FALSE(world.QuitRequested());
    ASSERT_TRUE(exit.OnAccept);
    exit.OnAccept();
    EXPECT_TRUE(world.QuitRequested());
}

TEST_F(RootViewStackTest, ResetTakesViewsOutAtOnceWithoutAnEvent) {
    auto& a = Vm("A");
    auto& b = Vm("B");
    PushSettled(a);
    PushSettled(b, true);
    // Drops the events of the two pushes, so that an empty list afterwards speaks for Reset alone.
    changes.clear();
    // The argument names the view to leave untouched, not one to keep stacked: the count falls
    // from 3 to 0, with a among the entries removed. No frame is stepped before the checks, so b
    // has to be inactive when the call returns.
    stack->Reset(&a);
    EXPECT_EQ(stack->Count(), 0);
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(Active(b));
    EXPECT_TRUE(Active(a));  // kept as it was
}

TEST_F(RootViewStackTest, RemoveWithSegueBringsBackTheUncoveredHiddenView) {
    auto& a = Vm("A");
    auto& b = Vm("B");
    PushSettled(a);
    PushSettled(b);
    // A push that is not isolated hides the view below, which gives the removal something to bring
    // back.
    EXPECT_FALSE(Active(a));
    stack->Remove(&b, true);
    // Announced during the call, before the segue has had a frame: menu and a are left, so depth
    // 2.
    EXPECT_EQ(changes.back(), (std::pair<int, ViewModel*>{2, &a}));
    Step(8, 0.25f);
    EXPECT_TRUE(Active(a));
}

TEST_F(RootViewStackTest, AddBehindAndPushWithoutTransition) {
    auto& board = Vm("Board");
    auto& lobby = Vm("Lobby");
    lobby.GetGameObject().SetActive(false);
    stack->PushWithoutTransition(&board);
    EXPECT_EQ(changes.back(), (std::pair<int, ViewModel*>{2, &board}));
    // Goes in directly below the top, giving menu, lobby, board. The lobby is therefore at index
    // 1, and popping the board uncovers it instead of the menu.
    stack->AddViewBehindCurrentView(&lobby, false, true);
    EXPECT_EQ(stack->Count(), 3);
    EXPECT_EQ(stack->Current(), &board);
    EXPECT_EQ(stack->Entries()[1].View.Get(), &lobby);
    stack->Pop(nullptr);
    Step(8, 0.25f);
    EXPECT_EQ(stack->Current(), &lobby);
    EXPECT_TRUE(Active(lobby));
}

}  // namespace
}  // namespace KivoGUI::Testing

#include "engine/ui/EventSystem.h"
#include "engine/ui/Signal.h"
#include "ui/framework/navigation/RootCanvasInfo.h"
#include "ui/framework/navigation/ScreenMetrics.h"

namespace KivoGUI::Testing {
namespace {

TEST_F(SegueTest, RootCanvasInfoWaitsForTheEventSystemThenPublishesItsFacts) {
    int layoutEvents = 0;
    auto handler = DomainEvents::RegisterDomainEventHandler<RootCanvasLayoutChangedEvent>(
        [&layoutEvents](const RootCanvasLayoutChangedEvent&) { ++layoutEvents; });
    world.GetScreen().SetDpi(326);
    auto& info = Canvas().AddComponent<RootCanvasInfoService>();
    Step();
    EXPECT_EQ(layoutEvents, 0);  // no event system yet
    auto& events = world.CreateObject("EventSystem").AddComponent<Engine::UI::EventSystem>();
    Step();
    EXPECT_GE(layoutEvents, 1);
    EXPECT_FLOAT_EQ(info.WorldYPerPixel(), 1.0f);  // the canvas is the screen's size
    // Follows the density set above: a tenth of 326 is 32.6, here 33 as a whole number. The next
    // test gets 20 from 200.
    EXPECT_EQ(events.DragThreshold(), 33.0f);
    EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Plain, "pixelDragThreshold = 33"));
    info.referenceResolution = {500, 1000};
    info.matchWidthOrHeight = 1.0f;
    // Both components are scaled by one factor, 0.5 here: 10 becomes 5 and 20 becomes 10.
    EXPECT_EQ(info.TransformScreenDeltaToCanvas({10, 20}), Engine::Vec2(5, 10));
    info.scaleMode = RootCanvasInfoService::ScaleMode::ConstantPixelSize;
    // In this mode the delta comes back unchanged and the error is logged.
    EXPECT_EQ(info.TransformScreenDeltaToCanvas({10, 20}), Engine::Vec2(10, 20));
    EXPECT_TRUE(Errored("Trying to transform a screen delta for an unsupported canvas type."));
    // The handler refers to a local counter, so it must not outlive this function.
    DomainEvents::UnregisterDomainEventHandler<RootCanvasLayoutChangedEvent>(handler);
}

// The screen layout port as the platform's screen manager answers it: every
// change calls the subscribers with the new orientation.
class LayoutChangesPort : public IScreenMetrics {
public:
    bool IsLandscape() const override { return false; }
    bool ForceLandscape() const override { return false; }
    int ToPixels(int deviceUnits) const override { return deviceUnits; }
    Engine::Subscription OnLayoutChanged(std::function<void(bool)> changed) override {
        return changes.Connect(std::move(changed));
    }
    // Public so that the test can play the screen manager and raise a change itself.
    Engine::UI::Signal<bool> changes;
};

TEST_F(SegueTest, RootCanvasInfoComputesAgainAfterEachScreenLayoutChangeUntilItGoes) {
    auto port = std::make_shared<LayoutChangesPort>();
    // Installed before the service is added, so that the service subscribes to this port.
    ScreenMetrics::Install(port);
    int layoutEvents = 0;
    auto handler = DomainEvents::RegisterDomainEventHandler<RootCanvasLayoutChangedEvent>(
        [&layoutEvents](const RootCanvasLayoutChangedEvent&) { ++layoutEvents; });
    auto& events = world.CreateObject("EventSystem").AddComponent<Engine::UI::EventSystem>();
    world.GetScreen().SetDpi(326);
    auto& info = Canvas().AddComponent<RootCanvasInfoService>();
    Step(2);
    // Startup may compute more than once, so the later checks count from this value.
    const int atStart = layoutEvents;
    EXPECT_GE(atStart, 1);
    EXPECT_EQ(events.DragThreshold(), 33.0f);

    // The device turns: a new density and size reach the service through the port.
    world.GetScreen().SetDpi(200);
    world.GetScreen().SetSize(1920, 1080);
    Step();  // the screen manager notices on a later frame
    port->changes.Invoke(true);
    Step(2);
    EXPECT_EQ(layoutEvents, atStart + 1);
    EXPECT_EQ(events.DragThreshold(), 20.0f);
    EXPECT_FLOAT_EQ(info.WorldYPerPixel(), info.CoreCanvasTransform()->Size().y / 1080.0f);  // of the new screen height

    // Gone, it hears no more changes.
    world.DestroyImmediate(info);
    // The signal still fires, so an unchanged count shows that the destroyed service is no longer
    // subscribed.
    port->changes.Invoke(false);
    Step(2);
    EXPECT_EQ(layoutEvents, atStart + 1);
    DomainEvents::UnregisterDomainEventHandler<RootCanvasLayoutChangedEvent>(handler);
    // The port was installed through a static call and would otherwise stay for later tests.
    ScreenMetrics::Reset();
}

TEST_F(SegueTest, RootViewStackVisibilityShowsGraphicsOnlyForTheTopView) {
    auto& vm = Vm("Board");
    Engine::GameObject& art = Panel("Art", vm.GetGameObject());
    auto& image = art.AddComponent<Engine::UI::Image>();
    // Sits on a child of the view, so it has to find the board above it to compare with the
    // event's view.
    art.AddComponent<RootViewStackVisibility>();
    Step();
    // Raised by hand, so no stack is needed. A null top matches no view and turns the image off;
    // the board turns it on again.
    RootViewChangedEvent changed;
    changed.NewDepth = 2;
    changed.NewView = nullptr;
    DomainEvents::Raise(changed);
    EXPECT_FALSE(image.IsEnabled());
    changed.NewView = &vm;
    DomainEvents::Raise(changed);
    EXPECT_TRUE(image.IsEnabled());
}

}  // namespace
}  // namespace KivoGUI::Testing

#include "core/startup/Bootstrap.h"
#include "core/startup/RegisteredSingleton.h"
#include "ui/framework/navigation/NavigationTypes.h"

namespace KivoGUI::Testing {
namespace {

TEST(NavigationTypesTest, TheStackIsARegisteredSingletonFoundByName) {
    // The lookup by name depends on this registration having run.
    RegisterNavigationTypes();
    const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Find(Zidavo::Client::Bootstrap::SingletonLibrary, "RootViewStack");
    ASSERT_NE(type, nullptr);
    EXPECT_NE(type->GetMark<Zidavo::Client::RegisteredSingleton>(), nullptr);
}

}  // namespace
}  // namespace KivoGUI::Testing

namespace KivoGUI::Testing {
namespace {

TEST_F(RootViewStackTest, DisabledWhenViewStackTopHidesWhileOnlyTheBottomIsStacked) {
    RootViewStack::Environment().IsForceLandscape = [] { return true; };
    Engine::GameObject& back = Panel("BackButton", Canvas());
    back.AddComponent<DisabledWhenViewStackTop>();
    Step();
    EXPECT_FALSE(back.ActiveSelf());
    auto& store = Vm("Store");
    stack->Push(&store, true, true);
    // Checked without a step and while the button was inactive, so the reaction comes from the
    // push itself and not from a frame update.
    EXPECT_TRUE(back.ActiveSelf());
}

}  // namespace
}  // namespace KivoGUI::Testing
