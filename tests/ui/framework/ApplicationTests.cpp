/*
 * Runs the application host inside a small engine world and checks what can be seen after each
 * stepped frame. KivoApplication::Instance() creates the host on demand; the activator, input,
 * service waits and segue requests are then reached through it or through view models. Most
 * expectations depend on the frame: a flag is set, Step lets the engine act on it, and only then
 * is the object's state read. Where a passage between screens is involved, StepUntilSeguesEnd runs
 * the world until nothing is queued or moving. Service registrations are made through static
 * calls, so the tests that make them also take them back.
 */
#include <gtest/gtest.h>

#include "core/registry/ServiceUtility.h"
#include "tests/ui/framework/FrameworkFixture.h"
#include "tests/ui/framework/TestViewModels.h"
#include "ui/framework/app/Activator.h"
#include "ui/framework/app/KivoInput.h"
#include "ui/framework/app/WaitingForServiceViewModel.h"
#include "ui/framework/segues/Segue.h"

namespace KivoGUI::Testing {
namespace {

class ApplicationTest : public FrameworkTest {
protected:
    // The reference cast throws std::bad_cast if the host no longer serves a real Activator, so
    // call this only while the host is alive.
    Activator& TheActivator() { return dynamic_cast<Activator&>(KivoApplication::Instance().Activator()); }
};

// Shown while `show` is set.
class ConditionalViewModel : public ViewModel {
    ENGINE_CLASS(ConditionalViewModel, ViewModel)
public:
    bool show = false;
    // Makes the check itself fail, so a test can see how the activator treats a view model that
    // throws.
    bool throwOnCheck = false;
    bool ShouldBeActive() const override {
        if (throwOnCheck) throw std::runtime_error("bad state");
        return show;
    }
};

TEST_F(ApplicationTest, InstanceCreatesOneHostWithItsServicesAndSurvivesSceneChanges) {
    IKivoApplication& app = KivoApplication::Instance();
    EXPECT_TRUE(KivoApplication::IsActive());
    EXPECT_EQ(&KivoApplication::Instance(), &app);
    // The search includes inactive objects, so the host would be found even if its object were
    // switched off.
    auto* host = world.FindObjectOfType<KivoApplication>(true);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->GetGameObject().Name(), "KivoApplication");
    EXPECT_NE(host->GetComponent<Activator>(), nullptr);
    EXPECT_NE(host->GetComponent<KivoInput>(), nullptr);
    EXPECT_TRUE(host->GetGameObject().GetScene()->IsPersistent());
}

TEST_F(ApplicationTest, AfterTheHostIsDestroyedOnlyStubsAreServed) {
    KivoApplication::Instance();
    auto* host = world.FindObjectOfType<KivoApplication>(true);
    // Destroying the host is final for this world. Later calls to Instance() hand out a stub whose
    // members can still be called but do nothing, and whose pointer rests at 0,0.
    world.DestroyImmediate(host->GetGameObject());
    Step();
    EXPECT_FALSE(KivoApplication::IsActive());
    IKivoApplication& stub = KivoApplication::Instance();
    stub.Toaster().ShowToast("ignored");
    EXPECT_FALSE(stub.Input().IsPointerDown());
    EXPECT_EQ(stub.Input().PointerPos(), (Engine::Vec2{0, 0}));
    // The stub accepts a routine without running it, so callers get a handle that reports not
    // running.
    EXPECT_FALSE(KivoApplication::StartApplicationRoutine(Engine::Routine()).IsRunning());
    Step();
    EXPECT_EQ(world.FindObjectOfType<KivoApplication>(true), nullptr);  // never made again
}

// Counts once before its first wait and once per frame after that. It never ends by itself, so the
// int behind the pointer must live for as long as the world is stepped.
Engine::Routine CountFrames(int* frames) {
    while (true) {
        ++*frames;
        co_await Engine::WaitFrame();
    }
}

TEST_F(ApplicationTest, ApplicationRoutinesOutliveTheComponentThatStartedThem) {
    auto& view = world.CreateObject("View");
    view.AddComponent<ViewModel>();
    int frames = 0;
    KivoApplication::StartApplicationRoutine(CountFrames(&frames));
    // Switching the view off would stop a routine that belonged to it; this one belongs to the
    // host and keeps counting.
    view.SetActive(false);
    Step(3);
    // One count when the routine starts plus one for each of the three frames: 1 + 3 = 4.
    EXPECT_EQ(frames, 4);
}

struct LateService {
    int value = 5;
};

TEST_F(ApplicationTest, ServiceWaitsRunOnTheHost) {
    KivoApplication::Instance();
    int got = 0;
    // The callback writes to a local through a reference, so the wait has to finish before the
    // test returns.
    Duvevoze::Common::ServiceUtility::WaitForService<LateService>([&](LateService& s) { got = s.value; });
    // With no service registered the wait stays open over both frames, and got keeps its 0.
    Step(2);
    EXPECT_EQ(got, 0);
    Duvevoze::Common::CommonServiceFactory::Register<LateService>(std::make_shared<LateService>());
    Step();
    EXPECT_EQ(got, 5);
    Duvevoze::Common::CommonServiceFactory::Unregister<LateService>();
}

TEST_F(ApplicationTest, ActivatorRegistersOnlyManagedViewModelsAndOnce) {
    auto& plainObject = world.CreateObject("Plain");
    auto& plain = plainObject.AddComponent<ConditionalViewModel>();
    auto& managedObject = world.CreateObject("Managed");
    auto& managed = managedObject.AddComponent<ConditionalViewModel>();
    // Has to be set before the first Step, since registration looks at it then.
    managed.managedActivation = true;
    Step();  // first frame registers the managed one
    Activator& activator = TheActivator();
    EXPECT_FALSE(activator.IsRegistered(plain));
    EXPECT_TRUE(activator.IsRegistered(managed));
    activator.RegisterViewModel(managed);
    activator.RegisterViewModel(plain);
    // Neither call adds an entry: managed is already registered, and plain does not ask for
    // managed activation.
    EXPECT_EQ(activator.Count(), 1u);
    EXPECT_FALSE(managedObject.ActiveSelf());  // ShouldBeActive false, no segue: deactivated
    managed.show = true;
    Step();
    EXPECT_TRUE(managedObject.ActiveSelf());
}

TEST_F(ApplicationTest, ActivatorFollowsStatesOnActiveAncestors) {
    auto& parent = world.CreateObject("Parent");
    auto& parentVm = parent.AddComponent<ViewModel>();
    auto& child = world.CreateObject("Child", &parent);
    auto& vm = child.AddComponent<ViewModel>();
    // Naming a state is enough to have the child managed; managedActivation is not set here.
    vm.activateStates = {"Open"};
    Step();
    EXPECT_FALSE(child.ActiveSelf());
    // The child is inactive at this point and still comes back, so the activator goes on checking
    // view models whose objects are switched off.
    parentVm.SetStateActive("Open", true, false);
    Step();
    EXPECT_TRUE(child.ActiveSelf());
    parentVm.SetStateActive("Open", false, false);
    Step();
    EXPECT_FALSE(child.ActiveSelf());
}

TEST_F(ApplicationTest, ActivatorDoesNotTransitionAViewModelThatIsInASegue) {
    auto& object = world.CreateObject("Dialog");
    object.AddComponent<Segue>();
    auto& vm = object.AddComponent<ConditionalViewModel>();
    vm.managedActivation = true;
    vm.show = true;
    // Switched off before any frame has run, so the view model does not register itself and the
    // test does it by hand below.
    object.SetActive(false);
    int willIn = 0;
    // Subscribed before registration, because registration evaluates the view model inside the
    // call and a later subscriber would miss the event.
    vm.WillTransitionIn.Subscribe([&] { ++willIn; });
    KivoApplication::Instance().Activator().RegisterViewModel(vm);  // registered while inactive
    EXPECT_EQ(willIn, 1);  // evaluated at once: brought in through its segue
    EXPECT_TRUE(object.ActiveSelf());

    vm.show = false;
    vm.HandleSegueBegin();  // a segue is running
    // ShouldBeActive is already false, but the activator leaves the object alone for both frames
    // because the view model counts as transitioning.
    Step(2);
    EXPECT_TRUE(object.ActiveSelf());
    vm.HandleSegueComplete();
    Step();
    EXPECT_FALSE(object.ActiveSelf());
}

TEST_F(ApplicationTest, AFailingViewModelIsLoggedAndDropsOutOfTheActivator) {
    auto& a = world.CreateObject("A");
    auto& bad = a.AddComponent<ConditionalViewModel>();
    bad.managedActivation = true;
    auto& b = world.CreateObject("B");
    auto& good = b.AddComponent<ConditionalViewModel>();
    good.managedActivation = true;
    // Registers both view models while their checks still succeed, so the failure below hits an
    // entry that is already in the list.
    Step();
    bad.throwOnCheck = true;
    good.show = true;
    Step();
    EXPECT_TRUE(Warned("Exception activating view model: bad state"));
    EXPECT_FALSE(TheActivator().IsRegistered(bad));
    // The exception is caught for each view model on its own: good is still brought in during the
    // same frame in which bad throws.
    EXPECT_TRUE(b.ActiveSelf());
    // Destroying a registered view model unregisters it.
    b.Destroy();
    Step();
    // Zero needs both removals, bad through its exception and good through its destruction.
    EXPECT_EQ(TheActivator().Count(), 0u);
}

TEST_F(ApplicationTest, TwoTouchesAreNotAPointerAndKeepTheLastSingleTouch) {
    IKivoInput& input = KivoApplication::Instance().Input();
    auto& engineInput = world.GetInput();
    engineInput.SetTouches({Engine::Touch{0, {10, 20}, Engine::TouchPhase::Began}});
    Step();
    EXPECT_TRUE(input.IsPointerDown());
    EXPECT_EQ(input.PointerPos(), (Engine::Vec2{10, 20}));
    // The first finger also moves, to 11,21. The position must stay at 10,20, so nothing is taken
    // from a frame with two touches.
    engineInput.SetTouches({Engine::Touch{0, {11, 21}, Engine::TouchPhase::Moved}, Engine::Touch{1, {300, 300}, Engine::TouchPhase::Began}});
    Step();
    EXPECT_FALSE(input.IsPointerDown());
    EXPECT_EQ(input.PointerPos(), (Engine::Vec2{10, 20}));
    // Clears the touches so that the mouse is the only pointer left.
    engineInput.ClearTouches();
    engineInput.SetMousePresent(true);
    engineInput.SetMousePosition({5, 6});
    engineInput.SetMouseButton(0, true);
    Step();
    EXPECT_TRUE(input.IsPointerDown());
    EXPECT_EQ(input.PointerPos(), (Engine::Vec2{5, 6}));
}

TEST_F(ApplicationTest, SegueRequestsWaitWhileAnEndIsInASegue) {
    auto& aObject = world.CreateObject("A");
    auto& a = aObject.AddComponent<ViewModel>();
    auto& bObject = world.CreateObject("B");
    auto& b = bObject.AddComponent<ViewModel>();
    bObject.SetActive(false);
    Step();
    // Until HandleSegueComplete, A reports that it is transitioning. StepUntilSeguesEnd would
    // therefore run to its frame limit, which is why plain Step calls are used here.
    a.HandleSegueBegin();  // some other passage holds A
    a.TransitionTo(&b, false);
    Step();
    EXPECT_TRUE(aObject.ActiveSelf());
    EXPECT_FALSE(bObject.ActiveSelf());
    a.HandleSegueComplete();
    Step();
    EXPECT_TRUE(a.IsTransitioning());  // started as soon as A was free
    StepUntilSeguesEnd();
    EXPECT_FALSE(aObject.ActiveSelf());
    EXPECT_TRUE(bObject.ActiveSelf());
    // From and to the same view model: it is brought in again, not taken out.
    b.TransitionTo(&b, false);
    // Nothing holds B, so the request starts inside the call, without a frame in between.
    EXPECT_TRUE(b.IsTransitioning());
    StepUntilSeguesEnd();
    EXPECT_TRUE(bObject.ActiveSelf());
    EXPECT_TRUE(b.IsVisible());
    // stayActiveWhenOut hides instead of deactivating.
    b.stayActiveWhenOut = true;
    b.TransitionOut(false);
    StepUntilSeguesEnd();
    EXPECT_TRUE(bObject.ActiveSelf());
    EXPECT_FALSE(b.IsVisible());
}

// An empty type of its own, so no other test's registration can end this wait.
struct ComesLater {};

TEST_F(ApplicationTest, WaitingScreenShowsWhileASingleServiceWaitIsOpen) {
    auto& object = world.CreateObject("Waiting");
    auto& waiting = object.AddComponent<WaitingForServiceViewModel>();
    Step();
    EXPECT_FALSE(object.ActiveSelf());  // hidden until a wait starts
    Duvevoze::Common::ServiceUtility::WaitForService<ComesLater>([](ComesLater&) {});
    EXPECT_TRUE(waiting.IsTransitioning());  // comes in through its pop
    StepUntilSeguesEnd();
    EXPECT_TRUE(object.ActiveSelf());
    Step(30);
    EXPECT_TRUE(object.ActiveSelf());  // stays while the wait is open
    Duvevoze::Common::CommonServiceFactory::Register<ComesLater>(std::make_shared<ComesLater>());
    // The first frame lets the wait notice the service and start taking the screen out; the frames
    // after it play that passage to its end.
    StepUntilSeguesEnd();
    EXPECT_FALSE(object.ActiveSelf());
    Duvevoze::Common::CommonServiceFactory::Unregister<ComesLater>();
}

struct ComesAtOnce {};

TEST_F(ApplicationTest, AWaitThatEndsWhileTheWaitingScreenComesInStillTakesItOut) {
    auto& object = world.CreateObject("Waiting");
    object.AddComponent<WaitingForServiceViewModel>();
    Step();
    Duvevoze::Common::ServiceUtility::WaitForService<ComesAtOnce>([](ComesAtOnce&) {});
    // Registered before any frame has passed, so the wait can end while the screen is still on its
    // way in.
    Duvevoze::Common::CommonServiceFactory::Register<ComesAtOnce>(std::make_shared<ComesAtOnce>());
    StepUntilSeguesEnd();
    // The first call may return between the way in and the way out. This one steps at least one
    // more frame and follows whatever starts then.
    StepUntilSeguesEnd();
    EXPECT_FALSE(object.ActiveSelf());
    Duvevoze::Common::CommonServiceFactory::Unregister<ComesAtOnce>();
}

}  // namespace
}  // namespace KivoGUI::Testing
