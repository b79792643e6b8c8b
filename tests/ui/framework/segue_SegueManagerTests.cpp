// The segue base and the segue manager's queue.
#include <string>
#include <vector>

#include "engine/ui/UI.h"
#include "tests/ui/framework/segue_Fixture.h"
#include "ui/framework/animations/TransformAnimations.h"

namespace KivoGUI::Testing {
namespace {

using Engine::Vec2;

TEST_F(SegueTest, ASegueWithoutAnimationsCompletesInItsFirstStep) {
    auto& a = Vm("A");
    auto& b = Vm("B");
    b.GetGameObject().SetActive(false);
    auto& segue = a.GetGameObject().AddComponent<Segue>();
    // With nothing to wait for, the whole run, from the begin triggers to the deactivation of a,
    // happens inside this call, so no frame is stepped before the checks.
    Manager().Segue(&segue, &a, &b, false);
    EXPECT_FALSE(Active(a));
    EXPECT_TRUE(Active(b));
    EXPECT_FALSE(a.IsTransitioning());
    EXPECT_FALSE(b.IsTransitioning());
    // The leaving end raises no end trigger, as the list below shows, yet its completion hook has
    // run. Code that waits for a view to leave can't count on a trigger here.
    EXPECT_EQ(a.completes, 1);
    EXPECT_EQ(Triggers(a), (std::vector<std::string>{"SegueOutBegin"}));
    EXPECT_EQ(Triggers(b), (std::vector<std::string>{"SegueInBegin", "SegueInEnd"}));
}

TEST_F(SegueTest, ATransitionFromAViewModelToItselfHasNoFromEnd) {
    auto& a = Vm("A");
    auto& segue = a.GetGameObject().AddComponent<EmptySegue>();
    segue.segueTime = 0.5f;
    Manager().Segue(&segue, &a, &a, false);
    // When both ends are the same view model, the leaving end is dropped. Otherwise the run would
    // finish by deactivating the view it had just brought in.
    EXPECT_FALSE(segue.From);
    EXPECT_EQ(segue.To.Get(), &a);
    Settle(a);
    EXPECT_TRUE(Active(a));  // brought in again, never taken out
    EXPECT_EQ(Triggers(a), (std::vector<std::string>{"SegueInBegin", "SegueInEnd"}));
}

TEST_F(SegueTest, NonPositiveSegueTimeMeansOneSecond) {
    for (float time : {0.0f, -2.0f}) {
        auto& a = Vm("A");
        auto& segue = a.GetGameObject().AddComponent<EmptySegue>();
        segue.segueTime = time;
        Step(1, 0.25f);
        // A null leaving end is allowed: the view simply comes in.
        Manager().Segue(&segue, nullptr, &a, false);
        // The corrected time is written back to the segue's own field, and its animations take
        // their duration from it. At 0.25 s a frame, 1 s is four frames, and the frame that
        // notices the end makes five.
        EXPECT_EQ(segue.segueTime, 1.0f);
        ASSERT_EQ(segue.ToAnimations().size(), 1u);
        EXPECT_EQ(segue.ToAnimations()[0]->Duration, 1.0f);
        // The animation ends after 1 s; the segue sees that in the frame after.
        EXPECT_EQ(Settle(a), 5);
    }
}

TEST_F(SegueTest, TwoRequestsOnOneViewModelRunOneAfterTheOther) {
    // The second request shares B with the first, so it has to wait although C itself is idle.
    auto [a, b, c] = QueueTwoFades();
    EXPECT_EQ(Pending(), 1u);
    EXPECT_FALSE(c.IsTransitioning());
    // Settle stops as soon as a is free, which is before the queued request has started.
    Settle(a);
    EXPECT_FALSE(Active(a));
    Step(1, 0.25f);  // the queue is tried again in the next frame
    EXPECT_TRUE(c.IsTransitioning());
    EXPECT_EQ(Pending(), 0u);
    Settle(c);
    EXPECT_FALSE(Active(b));
    EXPECT_TRUE(Active(c));
}

TEST_F(SegueTest, TheScreensAreMovingWhileASegueWaitsOrPlaysAndStillOnceTheLastEnds) {
    EXPECT_FALSE(Manager().IsMoving());
    auto [a, b, c] = QueueTwoFades();
    EXPECT_TRUE(Manager().IsMoving());
    Settle(a);
    // In this gap no segue is playing, so the waiting request alone must keep IsMoving true.
    // Otherwise a caller would take the screens for still between two linked segues.
    EXPECT_TRUE(Manager().IsMoving()) << "the second waits to start";
    Step(1, 0.25f);
    ASSERT_TRUE(c.IsTransitioning());
    EXPECT_TRUE(Manager().IsMoving());
    Settle(c);
    EXPECT_FALSE(Manager().IsMoving());

    // A segue without animations ends where it starts.
    auto& segue = c.GetGameObject().AddComponent<Segue>();
    Manager().Segue(&segue, &c, &a, false);
    EXPECT_FALSE(Manager().IsMoving());
}

TEST_F(SegueTest, AWaitingRequestWhoseLeavingEndIsDestroyedStillBringsItsEnteringEndIn) {
    // The waiting request's segue either sits on the leaving end (and goes with
    // it) or on an object of its own.
    for (const bool segueOnLeavingEnd : {true, false}) {
        auto [a, b, c] = QueueTwoFades(segueOnLeavingEnd ? nullptr : &Panel("Holder", Canvas()));
        ASSERT_EQ(Pending(), 1u);
        b.GetGameObject().Destroy();  // gone at the end of the next frame
        // The destruction takes effect at the end of the first frame; the second lets the manager
        // deal with the request that lost its leaving end.
        Step(2, 0.25f);
        Settle(c);
        EXPECT_EQ(Pending(), 0u) << segueOnLeavingEnd;
        EXPECT_TRUE(Active(c)) << segueOnLeavingEnd;
        // The exact list also rules out a request that is started twice.
        EXPECT_EQ(Triggers(c), (std::vector<std::string>{"SegueInBegin", "SegueInEnd"})) << segueOnLeavingEnd;
        // Ends the first fade of this round before the next one builds a new chain.
        Settle(a);
    }
}

TEST_F(SegueTest, AWaitingRequestWhoseEnteringEndIsDestroyedIsDropped) {
    auto [a, b, c] = QueueTwoFades();
    // Here the lost end is the one coming in, so the request has no purpose left. Running it
    // anyway would take b out and leave the screen without a view.
    c.GetGameObject().Destroy();
    Step(2, 0.25f);
    EXPECT_EQ(Pending(), 0u);
    Settle(b);
    EXPECT_TRUE(Active(b)) << "b stays: nothing comes in to replace it";
    // No SegueOutBegin appears, so the dropped request never touched b.
    EXPECT_EQ(Triggers(b), (std::vector<std::string>{"SegueInBegin", "SegueInEnd"}));
    (void)a;
}

TEST_F(SegueTest, ActivationHappensOneFrameAfterTheAnimationsBegan) {
    auto& a = Vm("A");
    auto& b = Vm("B");
    b.GetGameObject().SetActive(false);
    auto& segue = a.GetGameObject().AddComponent<FadeSegue>();
    Manager().Segue(&segue, &a, &b, false);
    // The call starts the animations but leaves the entering view inactive, so its first pose is
    // in place before the view can be seen.
    EXPECT_FALSE(Active(b));
    Step(1, 0.25f);
    EXPECT_TRUE(Active(b));
}

TEST_F(SegueTest, ACanceledSegueStillRestoresTheLayoutAndCompletes) {
    auto& a = Vm("A");
    auto& b = Vm("B");
    b.GetGameObject().SetActive(false);
    auto& segue = a.GetGameObject().AddComponent<SlideSegue>();
    Step(1, 0.25f);
    Manager().Segue(&segue, &a, &b, false);
    auto* bRect = b.GetComponent<Engine::UI::RectTransform>();
    EXPECT_EQ(bRect->AnchoredPosition(), Vec2(-550, 0));  // the incoming slide has posed
    // Canceled after the first pose but before the frame that would activate b, so the run has a
    // moved layout to put back and an activation to leave out.
    segue.Cancel();
    Step(1, 0.25f);
    EXPECT_FALSE(Active(b));  // activation skipped
    // Canceling doesn't undo the transition: the leaving view still goes.
    EXPECT_FALSE(Active(a));
    EXPECT_EQ(bRect->AnchoredPosition(), Vec2(0, 0));
    EXPECT_EQ(Triggers(b).back(), "SegueInEnd");
    // The flag is cleared by the end of the run and doesn't carry over into a later one.
    EXPECT_FALSE(segue.IsCanceled());
    EXPECT_FALSE(a.IsTransitioning());
}

TEST_F(SegueTest, StayActiveWhenOutHidesInsteadOfDeactivating) {
    auto& a = Vm("A");
    auto& b = Vm("B");
    a.stayActiveWhenOut = true;
    b.stayActiveWhenOut = true;
    // A view that stays active when out is put out of sight through its visibility, so b is
    // prepared that way instead of with SetActive.
    b.SetIsVisible(false);
    auto& segue = a.GetGameObject().AddComponent<EmptySegue>();
    segue.segueTime = 0.25f;
    Manager().Segue(&segue, &a, &b, false);
    Settle(a);
    EXPECT_TRUE(Active(a));
    EXPECT_FALSE(a.IsVisible());
    EXPECT_TRUE(b.IsVisible());
}

TEST_F(SegueTest, UnknownExtraAnimationsAreLoggedAndSkipped) {
    auto& a = Vm("A");
    auto& segue = a.GetGameObject().AddComponent<Segue>();
    segue.extraInAnimations = {static_cast<Animations>(42), Animations::Fade};
    segue.To = &a;
    // Begin is called directly, with only the entering end set and no manager, because just the
    // creation of the animations matters here.
    segue.Begin();
    const auto animations = segue.ToAnimations();
    // The unknown entry leaves no empty slot: the fade after it is still created and comes first
    // in the list.
    ASSERT_EQ(animations.size(), 1u);
    EXPECT_NE(dynamic_cast<FadeAnimation*>(animations[0]), nullptr);
    EXPECT_TRUE(Errored("Unrecognized animation type: 42"));
}

TEST_F(SegueTest, AViewModelWithoutASegueUsesATemporaryPop) {
    auto& a = Vm("A");
    a.GetGameObject().SetActive(false);
    Step();
    // A null segue asks the view model to find one; as there is none, a PopSegue is added to the
    // application's own object for this run.
    a.Transition(nullptr, false);
    auto* host = dynamic_cast<KivoApplication*>(&KivoApplication::Instance());
    ASSERT_NE(host, nullptr);
    auto* pop = host->GetGameObject().GetComponent<PopSegue>();
    ASSERT_NE(pop, nullptr);
    EXPECT_TRUE(pop->isTemporary);
    Settle(a);
    // The run is over, but a destroyed component is only gone after a further frame.
    Step();
    EXPECT_EQ(host->GetGameObject().GetComponent<PopSegue>(), nullptr);  // destroyed after its run
    EXPECT_TRUE(Active(a));
}

TEST_F(SegueTest, EachRunCreatesFreshAnimationsAndDestroysThemAtTheEnd) {
    auto& a = Vm("A");
    auto& segue = a.GetGameObject().AddComponent<FadeSegue>();
    segue.segueTime = 0.5f;
    Manager().Segue(&segue, nullptr, &a, false);
    // The animations are components on the view's object, so any left behind would pile up with
    // each run.
    EXPECT_EQ(a.GetGameObject().GetComponents<FadeAnimation>().size(), 1u);
    Settle(a);
    Step();
    EXPECT_TRUE(a.GetGameObject().GetComponents<FadeAnimation>().empty());
}

}  // namespace
}  // namespace KivoGUI::Testing

namespace KivoGUI::Testing {
namespace {

TEST_F(SegueTest, ASegueDestroyedMidRunStillCompletesItsEnds) {
    auto& a = Vm("A");
    auto& b = Vm("B");
    b.GetGameObject().SetActive(false);
    // The segue lives on a button apart from both views, much as a dialog's button could own the
    // segue that closes it.
    Engine::GameObject& button = Panel("Button", Canvas());
    auto& segue = button.AddComponent<FadeSegue>();
    Manager().Segue(&segue, &a, &b, false);
    Step(1, 0.25f);
    EXPECT_TRUE(a.IsTransitioning());
    // b is active and the fade still playing at this point. Losing the segue must finish the run
    // for both ends, or they would count as transitioning forever.
    button.Destroy();
    Step(1, 0.25f);
    EXPECT_FALSE(a.IsTransitioning());
    EXPECT_FALSE(b.IsTransitioning());
    EXPECT_TRUE(Active(b));
    EXPECT_FALSE(Active(a));
    // A later request is not blocked.
    auto& again = b.GetGameObject().AddComponent<EmptySegue>();
    again.segueTime = 0.25f;
    // If either end were still held by the lost run, this request would stay queued and a would
    // never become active again.
    Manager().Segue(&again, &b, &a, true);
    Settle(b);
    EXPECT_TRUE(Active(a));
}

}  // namespace
}  // namespace KivoGUI::Testing
