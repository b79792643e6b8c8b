// What each concrete segue adds to the two ends, and the two that run differently.
#include <string>
#include <vector>

#include "engine/ui/UI.h"
#include "tests/ui/framework/segue_Fixture.h"
#include "engine/ui/controls/Animator.h"
#include "ui/framework/animations/MeshAnimations.h"
#include "ui/framework/animations/TransformAnimations.h"

namespace KivoGUI::Testing {
namespace {

using Engine::Vec2;

// Both ends get an Image and b starts switched off, so finding b active after a run shows that the
// segue switched it on.
class ConcreteSegueTest : public SegueTest {
protected:
    ConcreteSegueTest() : a(Vm("A")), b(Vm("B")) {
        a.GetGameObject().AddComponent<Engine::UI::Image>();
        b.GetGameObject().AddComponent<Engine::UI::Image>();
        b.GetGameObject().SetActive(false);
    }
    TrackedViewModel& a;
    TrackedViewModel& b;
};

TEST_F(ConcreteSegueTest, WipeAnimatesOnlyTheIncomingView) {
    auto& wipe = a.GetGameObject().AddComponent<WipeSegue>();
    wipe.edge = TransitionEdge::Left;
    // The arguments are the segue, the leaving end, the entering end and whether to play it
    // reversed. The animations can be inspected as soon as the call returns.
    Manager().Segue(&wipe, &a, &b, false);
    EXPECT_TRUE(wipe.FromAnimations().empty());
    ASSERT_EQ(wipe.ToAnimations().size(), 1u);
    EXPECT_EQ(dynamic_cast<WipeAnimation*>(wipe.ToAnimations()[0])->edge, TransitionEdge::Left);
    // The effect component marks which view is being animated: the leaving view stays as it is
    // while the other is wiped over it, and is only switched off once the run has ended.
    EXPECT_EQ(a.GetComponent<RotateVertexEffect>(), nullptr);
    EXPECT_NE(b.GetComponent<RotateVertexEffect>(), nullptr);
    Settle(a);
    EXPECT_FALSE(Active(a));
    EXPECT_TRUE(Active(b));
}

TEST_F(ConcreteSegueTest, ToastWithoutSettingsUsesTheBottomEdge) {
    auto& toast = a.GetGameObject().AddComponent<ToastSegue>();
    // No edge is set, so the default is what gets tested. No frame is stepped before the position
    // is read, because the call itself applies the first pose.
    Manager().Segue(&toast, &a, &b, false);
    for (KivoAnimation* animation : toast.Animations())
        EXPECT_EQ(dynamic_cast<ToastAnimation*>(animation)->edge, TransitionEdge::Bottom);
    // The incoming view starts below its place.
    EXPECT_LT(b.GetTransform().Position().y, a.GetTransform().Position().y);
}

TEST_F(ConcreteSegueTest, ReversedSlideBringsTheViewInFromTheRightAndSendsTheOtherLeft) {
    auto& slide = a.GetGameObject().AddComponent<SlideSegue>();
    slide.segueTime = 1;
    Step(1, 0.25f);
    Manager().Segue(&slide, &a, &b, true);
    auto* aRect = a.GetComponent<Engine::UI::RectTransform>();
    auto* bRect = b.GetComponent<Engine::UI::RectTransform>();
    // The sign gives the side: an unreversed slide with the default edge starts its incoming view
    // at -550, so reversing moves the start to +550, on the right.
    EXPECT_EQ(bRect->AnchoredPosition().x, 550.0f);
    // The call has already posed t = 0 once, so the five frames give t = 0, 0.25, 0.5, 0.75 and 1.
    Step(5, 0.25f);  // a slide poses t = 0 twice, then each quarter, then t = 1
    EXPECT_EQ(aRect->AnchoredPosition().x, -550.0f);  // the outgoing view's last pose
    Settle(a);
    EXPECT_EQ(aRect->AnchoredPosition(), Vec2(0, 0));  // the segue's end restores the layout
}

TEST_F(ConcreteSegueTest, SlideCopiesItsSettingsIntoExtraSlidesToo) {
    auto& slide = a.GetGameObject().AddComponent<SlideSegue>();
    slide.edge = TransitionEdge::Top;
    slide.parallax = true;
    slide.extraInAnimations = {Animations::Slide, Animations::Fade};
    Manager().Segue(&slide, &a, &b, false);
    int slides = 0;
    for (SlideAnimation* s : slide.AnimationsOf<SlideAnimation>()) {
        ++slides;
        EXPECT_EQ(s->edge, TransitionEdge::Top);
        EXPECT_TRUE(s->parallax);
        // The test never sets this one, unlike the edge and the parallax.
        EXPECT_TRUE(s->outOppositeDirection);
    }
    // One slide for each end plus the extra one on the incoming view: 2 + 1 = 3.
    EXPECT_EQ(slides, 3);
    EXPECT_EQ(slide.AnimationsOf<FadeAnimation>().size(), 1u);
}

TEST_F(ConcreteSegueTest, FoldRunsItsHalvesInTurnAndExtrasOverTheWholeTime) {
    auto& fold = a.GetGameObject().AddComponent<FoldSegue>();
    fold.segueTime = 1;
    fold.extraInAnimations = {Animations::Fade};
    Step(1, 0.25f);
    Manager().Segue(&fold, &a, &b, false);
    ASSERT_EQ(fold.FromAnimations().size(), 1u);
    // The two folds share the segue time, 1 s / 2 = 0.5 s each, while the extra fade below keeps
    // the full second.
    EXPECT_EQ(fold.FromAnimations()[0]->Duration, 0.5f);
    auto* fade = fold.AnimationsOf<FadeAnimation>().at(0);
    EXPECT_EQ(fade->Duration, 1.0f);
    auto* incoming = dynamic_cast<FoldAnimation*>(fold.ToAnimations().at(0));
    ASSERT_NE(incoming, nullptr);
    // Until the outgoing half is done, the incoming fold has not begun.
    Step(1, 0.25f);
    EXPECT_FALSE(fold.FromAnimations()[0]->IsFinished());
    // The fold adds its vertex effect when it begins, so a missing effect means it is still
    // waiting.
    EXPECT_EQ(b.GetComponent<FoldVertexEffect>(), nullptr);
    const int frames = Settle(a);
    // One frame of 0.25 s is already spent, and the 0.75 s left needs at least three more.
    EXPECT_GE(frames, 3);
    EXPECT_FALSE(Active(a));
    EXPECT_TRUE(Active(b));
}

TEST_F(ConcreteSegueTest, AnimationSegueEndsWhenTheClipsReportOrWhenDeactivated) {
    a.GetGameObject().AddComponent<Engine::UI::Animator>();
    b.GetGameObject().AddComponent<Engine::UI::Animator>();
    // The segue sits on an object of its own, so it can be deactivated later without touching
    // either view.
    Engine::GameObject& holder = world.CreateObject("SegueHolder");
    auto& segue = holder.AddComponent<AnimationSegue>();
    segue.segueTime = 0.5f;
    Manager().Segue(&segue, &a, &b, false);
    // Ten frames make 2.5 s, five times segueTime: time alone does not end this segue, only the
    // report does.
    Step(10, 0.25f);
    EXPECT_TRUE(a.IsTransitioning());  // no clip reported completion
    segue.OnSegueComplete();
    Settle(a);
    EXPECT_FALSE(Active(a));

    Manager().Segue(&segue, &b, &a, true);
    Step(3, 0.25f);
    EXPECT_TRUE(b.IsTransitioning());
    holder.SetActive(false);  // the clips can no longer play
    // Switching the holder back on at once shows that the deactivation itself ends the run, even
    // if the holder is active again by the next frame.
    holder.SetActive(true);
    Settle(b);
    EXPECT_FALSE(b.IsTransitioning());
}

TEST_F(ConcreteSegueTest, FadeSegueLeavesVisibilityOpacityToTheFade) {
    // Attaching the segue is enough to set the flag; no run is needed.
    a.GetGameObject().AddComponent<FadeSegue>();
    EXPECT_TRUE(a.IsVisibilityAnimated);
}

TEST_F(ConcreteSegueTest, AnimationActiveSegueShowsThenHides) {
    Engine::GameObject& badge = Panel("Badge", Canvas());
    // Inactive while the fields are filled in, because the enter state is played as soon as the
    // object is activated, before any frame is stepped.
    badge.SetActive(false);
    auto& machine = badge.AddComponent<Engine::UI::Animator>();
    auto& active = badge.AddComponent<AnimationActiveSegue>();
    active._animationController = &machine;
    active._onEnableAnimationState = "Enter";
    active._onDisableAnimationState = "Exit";
    badge.SetActive(true);
    EXPECT_EQ(machine.CurrentState(), "Enter");
    // Three frames are 0.75 s, too early for the exit state.
    Step(3, 0.25f);
    EXPECT_EQ(machine.CurrentState(), "Enter");
    Step(2, 0.25f);  // 1 s
    EXPECT_EQ(machine.CurrentState(), "Exit");
    // Entering the exit state does not hide the badge yet; it stays active while that state plays.
    EXPECT_TRUE(badge.ActiveSelf());
    Step(2, 0.25f);  // 0.5 s more
    EXPECT_FALSE(badge.ActiveSelf());
}

}  // namespace
}  // namespace KivoGUI::Testing
