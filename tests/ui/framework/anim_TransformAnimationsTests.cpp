// The transform animations: timing of the timed step, poses and final states.
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/ui/UI.h"
#include "tests/ui/framework/anim_Fixture.h"
#include "engine/ui/controls/Animator.h"
#include "engine/ui/controls/Layout.h"
#include "ui/framework/animations/TransformAnimations.h"

namespace KivoGUI::Testing {
namespace {

using Engine::Vec2;

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own. Start
// already runs the first step of an animation, so a pose can be read right after it without a
// Step.
class TransformAnimationTest : public AnimationTest {};

// A view without a CanvasGroup gives -1, which is no valid opacity, so a group that was never
// created fails a comparison with 0 as well as one with 1.
float Alpha(Engine::UI::RectTransform& view) {
    auto* group = view.GetGameObject().GetComponent<Engine::UI::CanvasGroup>();
    return group ? group->Alpha() : -1.0f;
}

// Duration 0: every timed animation takes its final state and ends in the
// step that starts it.
TEST_F(TransformAnimationTest, ZeroDurationEndsInTheFirstStepWithTheFinalState) {
    // One row per animation type. The factory takes the fixture as an argument because the lambdas
    // capture nothing, and the name serves as both the view's name and the failure trace.
    struct Case {
        const char* name;
        std::function<KivoAnimation&(TransformAnimationTest&, Engine::UI::RectTransform&, AnimationDirection)> make;
    };
    // A template argument cannot be picked at run time, so each lambda fixes one type. The
    // explicit reference return is needed: a deduced return type would drop the reference and hand
    // back a copy, and the checks would then look at an object that was never started.
    const std::vector<Case> cases = {
        {"Empty", [](auto& t, auto& v, auto d) -> KivoAnimation& { return t.template Make<EmptyAnimation>(v, d, 0); }},
        {"Appear", [](auto& t, auto& v, auto d) -> KivoAnimation& { return t.template Make<AppearAnimation>(v, d, 0); }},
        {"Fade", [](auto& t, auto& v, auto d) -> KivoAnimation& { return t.template Make<FadeAnimation>(v, d, 0); }},
        {"Pop", [](auto& t, auto& v, auto d) -> KivoAnimation& { return t.template Make<PopAnimation>(v, d, 0); }},
        {"Shake", [](auto& t, auto& v, auto d) -> KivoAnimation& { return t.template Make<ShakeAnimation>(v, d, 0); }},
        {"Stretch", [](auto& t, auto& v, auto d) -> KivoAnimation& { return t.template Make<StretchAnimation>(v, d, 0); }},
        {"Swing", [](auto& t, auto& v, auto d) -> KivoAnimation& { return t.template Make<SwingAnimation>(v, d, 0); }},
        {"Bounce", [](auto& t, auto& v, auto d) -> KivoAnimation& { return t.template Make<BounceAnimation>(v, d, 0); }},
        {"Toast", [](auto& t, auto& v, auto d) -> KivoAnimation& { return t.template Make<ToastAnimation>(v, d, 0); }},
        {"LayoutHeight", [](auto& t, auto& v, auto d) -> KivoAnimation& { return t.template Make<LayoutHeightAnimation>(v, d, 0); }},
    };
    for (const Case& c : cases) {
        for (AnimationDirection direction : {AnimationDirection::In, AnimationDirection::Out}) {
            SCOPED_TRACE(c.name);
            Engine::UI::RectTransform& view = View(c.name);
            // The two axes differ from each other and from 1, so a reset to (1, 1) or a swap of
            // the axes would show up.
            view.GetTransform().SetLocalScale({2, 3});
            const Vec2 position = view.GetTransform().Position();
            KivoAnimation& animation = c.make(*this, view, direction);
            // No Step follows before the checks, so the animation has to finish inside Start
            // itself.
            Start(animation);
            EXPECT_TRUE(animation.IsFinished());
            // Scale-driven animations restore the start scale; the others leave the view in place.
            EXPECT_EQ(view.GetTransform().LocalScale(), Vec2(2, 3));
            // Compared exactly, and for Out as well: the animations that move the view, such as
            // Toast and Bounce, must also end where they began.
            EXPECT_EQ(view.GetTransform().Position(), position);
        }
    }
}

TEST_F(TransformAnimationTest, ZeroDurationFadeAndAppearSetTheirFinalOpacity) {
    auto& in = View("In");
    auto& out = View("Out");
    Start(Make<FadeAnimation>(in, AnimationDirection::In, 0));
    Start(Make<FadeAnimation>(out, AnimationDirection::Out, 0));
    EXPECT_EQ(Alpha(in), 1.0f);
    EXPECT_EQ(Alpha(out), 0.0f);
    auto& appearOut = View("AppearOut");
    // The duration of 5 does not delay the opacity: it is read straight after Start, before any of
    // that time has gone by.
    Start(Make<AppearAnimation>(appearOut, AnimationDirection::Out, 5));
    EXPECT_EQ(Alpha(appearOut), 0.0f);
}

// The first pose is applied in the step that starts the routine; the pose
// for x' = 1 is only reached through the final state.
TEST_F(TransformAnimationTest, FadePosesEachFrameFromElapsedTime) {
    auto& view = View();
    auto& fade = Make<FadeAnimation>(view, AnimationDirection::In, 1.0f);
    Step(1, 0.25f);  // the frame time of the starting frame is what the first step adds
    Start(fade);
    // The pose of the starting step, x' = 0, is sampled before the loop; each pass then adds one
    // frame of 0.25. Quarters are exact in binary, so the list can be compared with plain
    // equality.
    std::vector<float> alphas{Alpha(view)};
    while (!fade.IsFinished()) {
        Step(1, 0.25f);
        alphas.push_back(Alpha(view));
    }
    EXPECT_EQ(alphas, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));

    auto& out = View("Out");
    auto& fadeOut = Make<FadeAnimation>(out, AnimationDirection::Out, 1.0f);
    Start(fadeOut);
    // Out runs x' from 1 down to 0, so its first pose is full opacity and its final state is 0.
    EXPECT_EQ(Alpha(out), 1.0f);
    RunToEnd(fadeOut);
    EXPECT_EQ(Alpha(out), 0.0f);
}

TEST_F(TransformAnimationTest, PopNeverScalesBelowFivePercentAndRestoresItsScale) {
    // A constant of -0.5 would give a negative scale if it were used as it is, so the lower limit
    // has to act: 5 % of the start scale 2 is the 0.1 expected below.
    SetCurve(NamedCurves::Pulse, AnimationCurve::Constant(0, 1, -0.5f));
    auto& view = View();
    view.GetTransform().SetLocalScale({2, 2});
    auto& pop = Make<PopAnimation>(view, AnimationDirection::In, 1.0f);
    Start(pop);
    EXPECT_FLOAT_EQ(view.GetTransform().LocalScale().x, 0.1f);
    RunToEnd(pop);
    // The final state is the scale the view had before Start, here (2, 2), and neither (1, 1) nor
    // the last value of the curve.
    EXPECT_EQ(view.GetTransform().LocalScale(), Vec2(2, 2));
}

// Destroyed mid-run: a pop keeps its last pose, a fade still sets its final opacity.
TEST_F(TransformAnimationTest, DestroyedAnimationsEndWithoutTheirFinalStateExceptTheFade) {
    auto& popped = View("Popped");
    auto& pop = Make<PopAnimation>(popped, AnimationDirection::In, 1.0f);
    auto& faded = View("Faded");
    auto& fade = Make<FadeAnimation>(faded, AnimationDirection::In, 1.0f);
    // Sets the frame time to 0.25 before the routines start, so that the first step after the
    // start adds a quarter of the duration.
    Step(1, 0.25f);
    // Started without recording the handle, so the routines outlive their components.
    pop.Begin();
    fade.Begin();
    auto popRun = KivoApplication::StartApplicationRoutine(pop.Run());
    auto fadeRun = KivoApplication::StartApplicationRoutine(fade.Run());
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(popped.GetTransform().LocalScale().x, 0.25f);
    pop.Destroy();
    fade.Destroy();
    Step(1, 0.25f);  // torn down at the end of this frame
    Step(1, 0.25f);
    EXPECT_FALSE(popRun.IsRunning());
    EXPECT_FALSE(fadeRun.IsRunning());
    // The pose moved on from 0.25 to 0.5: the frame that carries out Destroy still steps the
    // routine once. The frame after it changes nothing, and the start scale of 1 does not come
    // back.
    EXPECT_FLOAT_EQ(popped.GetTransform().LocalScale().x, 0.5f);
    // Only three steps of 0.25 have passed since the start, 0.75 of a duration of 1, so an opacity
    // of 1 cannot come from elapsed time; it is the final state set when the routine ends.
    EXPECT_EQ(Alpha(faded), 1.0f);
}

TEST_F(TransformAnimationTest, TeardownStopsARecordedRoutine) {
    auto& view = View();
    auto& stretch = Make<StretchAnimation>(view, AnimationDirection::In, 1.0f);
    Step(1, 0.25f);
    Start(stretch);
    Step(1, 0.25f);
    EXPECT_TRUE(stretch.RunAnimationRoutine.IsRunning());
    // The handle is copied before Destroy because the component that holds it is torn down during
    // the next step.
    const Engine::RoutineHandle run = stretch.RunAnimationRoutine;
    stretch.Destroy();
    Step(1, 0.25f);  // steps once more, then is torn down at the end of the frame
    EXPECT_FALSE(run.IsRunning());
    const Vec2 pose = view.GetTransform().LocalScale();
    EXPECT_EQ(pose, Vec2(1.5f, 0.875f));  // x' = 0.5; the start scale is not restored
    // Three more steps would bring the elapsed time to 1.25, past the duration of 1. A routine
    // that was still running would have reached its final state by then and changed the scale.
    Step(3, 0.25f);
    EXPECT_EQ(view.GetTransform().LocalScale(), pose);
}

// The animations here run Out because that starts at x' = 1, so the full pose can be read right
// after Start without stepping.
TEST_F(TransformAnimationTest, StretchShakeAndSwingPoses) {
    auto& stretched = View("Stretched");
    auto& stretch = Make<StretchAnimation>(stretched, AnimationDirection::Out, 1.0f);
    Start(stretch);  // Out starts at x' = 1
    // The width grows by x' and the height shrinks by a quarter of it: x' = 1 gives (1 + 1, 1 -
    // 0.25), and x' = 0.5 gives the (1.5, 0.875) of the teardown test.
    EXPECT_EQ(stretched.GetTransform().LocalScale(), Vec2(2.0f, 0.75f));

    auto& shaken = View("Shaken");
    // Has to be read before Start, which already moves the view.
    const Vec2 start = shaken.GetTransform().Position();
    auto& shake = Make<ShakeAnimation>(shaken, AnimationDirection::Out, 1.0f);
    Start(shake);
    EXPECT_FLOAT_EQ(shaken.GetTransform().Position().x, start.x + 10.0f);  // 10 % of 100 wide
    EXPECT_FLOAT_EQ(shaken.GetTransform().Position().y, start.y);

    auto& swung = View("Swung");
    auto& swing = Make<SwingAnimation>(swung, AnimationDirection::Out, 1.0f);
    Start(swing);
    EXPECT_FLOAT_EQ(swung.GetTransform().LocalRotation(), 20.0f);
    // It turns about the top edge's midpoint, which therefore stays put.
    const Vec2 topMiddle = swung.GetTransform().TransformPoint({0, 50});
    // The view is centred at (500, 1000), so the local point (0, 50) lies at (500, 1050) before
    // the turn. A turn about the centre would carry it sideways and down. The tolerance absorbs
    // the rounding of the rotation.
    EXPECT_NEAR(topMiddle.x, 500.0f, 1e-3);
    EXPECT_NEAR(topMiddle.y, 1050.0f, 1e-3);
}

TEST_F(TransformAnimationTest, BounceAndToastMeasureAgainstTheCanvas) {
    auto& bounced = View("Bounced");
    auto& bounce = Make<BounceAnimation>(bounced, AnimationDirection::Out, 1.0f);
    Start(bounce);  // Top: d = canvas top (2000) - view bottom (950)
    // The centred view starts with an anchored y of 0, so at x' = 1 the anchored y is the whole
    // distance, 2000 - 950.
    EXPECT_FLOAT_EQ(bounced.AnchoredPosition().y, 1050.0f);

    auto& toasted = View("Toasted");
    auto& toast = Make<ToastAnimation>(toasted, AnimationDirection::In, 1.0f);
    // Set before Start, because the first pose is applied there and already depends on the edge.
    toast.edge = TransitionEdge::Bottom;  // d = canvas bottom (0) - view top (1050)
    Start(toast);                         // x' = 0: world y = start + (1 - 0) * d
    // The centre ends up at -50, which puts the view's top edge exactly on the canvas bottom: the
    // view is just out of sight.
    EXPECT_FLOAT_EQ(toasted.GetTransform().Position().y, 1000.0f - 1050.0f);

    // ReverseEdge turns the bounce's Top into Bottom: downwards.
    auto& reversed = View("Reversed");
    auto& down = Make<BounceAnimation>(reversed, AnimationDirection::Out, 1.0f);
    down.ReverseEdge = true;
    Start(down);
    // Measured like the toast above: canvas bottom 0 minus view top 1050.
    EXPECT_FLOAT_EQ(reversed.AnchoredPosition().y, -1050.0f);
}

TEST_F(TransformAnimationTest, ToastAgainstADegenerateReferenceLeavesTheViewInPlace) {
    auto& reference = View("Reference");
    // A scale of 0 has no inverse, so converting a position into the reference's local space would
    // divide by zero and could spread NaN into the view's position.
    reference.GetTransform().SetLocalScale({0, 0});
    auto& view = View();
    const Vec2 start = view.GetTransform().Position();
    auto& toast = Make<ToastAnimation>(view, AnimationDirection::In, 1.0f);
    toast.segueRelativeTo = &reference;
    Start(toast);
    // Two steps reach x' = 0.5, so the check covers poses in mid-run. A usable reference would
    // have displaced the view by now; here the offset is dropped altogether.
    Step(2, 0.25f);
    EXPECT_FALSE(std::isnan(view.GetTransform().Position().y));
    EXPECT_EQ(view.GetTransform().Position(), start);
}

// --- Slide ---------------------------------------------------------------------------

class SlideTest : public AnimationTest {
protected:
    // The anchored x of each frame's pose until the slide ends.
    std::vector<float> Run(SlideAnimation& slide, Engine::UI::RectTransform& view) {
        std::vector<float> xs;
        Start(slide);
        // Sampled before any Step, so front() is the pose of the starting step and back() the pose
        // of the frame in which the slide finishes.
        xs.push_back(view.AnchoredPosition().x);
        while (!slide.IsFinished()) {
            Step(1, 0.5f);
            xs.push_back(view.AnchoredPosition().x);
        }
        return xs;
    }
};

// The view (100 wide, centred on a 1000 wide canvas) is 550 from either side's off-screen place.
TEST_F(SlideTest, LeftSlideInComesFromTheLeft) {
    auto& view = View();
    auto& slide = Make<SlideAnimation>(view, AnimationDirection::In, 1.0f);
    // The off-screen place is half the canvas plus half the view away, 500 + 50. It shows for two
    // frames, once from Start and once as x' = 0 of the timed part. Then come x' = 0.5 and the end
    // place, and the slide finishes one frame after reaching it.
    EXPECT_EQ(Run(slide, view), (std::vector<float>{-550.0f, -550.0f, -275.0f, 0.0f, 0.0f}));
}

TEST_F(SlideTest, ReversedLeftSlideInComesFromTheRight) {
    auto& view = View();
    auto& slide = Make<SlideAnimation>(view, AnimationDirection::In, 1.0f);
    slide.ReverseEdge = true;
    EXPECT_EQ(Run(slide, view).front(), 550.0f);
}

TEST_F(SlideTest, OppositeOutgoingSlideOfAReversedSegueLeavesToTheLeft) {
    auto& view = View();
    auto& slide = Make<SlideAnimation>(view, AnimationDirection::Out, 1.0f);
    slide.ReverseEdge = true;
    slide.outOppositeDirection = true;
    const auto xs = Run(slide, view);
    // An outgoing slide starts from the view's own place. The two flags cancel each other, so it
    // leaves to the left, the side that the parallax slide below heads for without either flag.
    EXPECT_EQ(xs.front(), 0.0f);
    EXPECT_EQ(xs.back(), -550.0f);
}

TEST_F(SlideTest, ParallaxOutgoingSlideTravelsHalfWay) {
    auto& view = View();
    auto& slide = Make<SlideAnimation>(view, AnimationDirection::Out, 1.0f);
    slide.parallax = true;
    // Half of 550. The view's centre stops at x = 225, so the view is still on the canvas when the
    // slide ends.
    EXPECT_EQ(Run(slide, view).back(), -275.0f);
}

// Unlike the timed animations above, a slide of duration 0 does not finish inside Start: it holds
// the start place for one frame and the end place for another.
TEST_F(SlideTest, ZeroDurationStillPosesBothEndsAFrameApart) {
    auto& view = View();
    auto& slide = Make<SlideAnimation>(view, AnimationDirection::In, 0.0f);
    Start(slide);
    EXPECT_FALSE(slide.IsFinished());
    EXPECT_EQ(view.AnchoredPosition().x, -550.0f);
    Step(1, 0.5f);
    EXPECT_EQ(view.AnchoredPosition().x, 0.0f);
    EXPECT_FALSE(slide.IsFinished());
    Step(1, 0.5f);
    EXPECT_TRUE(slide.IsFinished());
}

// --- Layout height and the animation-state machine ---------------------------------------

TEST_F(TransformAnimationTest, LayoutHeightWorksOnItsOwnObject) {
    auto& view = View();
    auto& grow = Make<LayoutHeightAnimation>(view, AnimationDirection::In, 1.0f);
    auto& element = grow.GetGameObject().AddComponent<Engine::UI::LayoutElement>();
    // The height to grow to is taken from the element, so it must be set before Start, which
    // already overwrites it with 0.
    element.preferredHeight = 80;
    Step(1, 0.5f);
    Start(grow);
    EXPECT_EQ(element.preferredHeight, 0.0f);
    Step(1, 0.5f);
    // Half of the duration gives half of the height, 0.5 * 80, and the same factor scales the
    // animation's own object on both axes.
    EXPECT_EQ(element.preferredHeight, 40.0f);
    EXPECT_EQ(grow.GetTransform().LocalScale(), Vec2(0.5f, 0.5f));
    RunToEnd(grow);
    EXPECT_EQ(element.preferredHeight, 80.0f);
    EXPECT_EQ(grow.GetTransform().LocalScale(), Vec2(1, 1));
    EXPECT_EQ(view.GetTransform().LocalScale(), Vec2(1, 1));  // the target is not touched
}

TEST_F(TransformAnimationTest, AnimatorAnimationFiresTheTriggerAndWaitsForCompletion) {
    auto& view = View();
    auto& machine = view.GetGameObject().AddComponent<Engine::UI::Animator>();
    auto& graphic = view.GetGameObject().AddComponent<Engine::UI::Image>();
    auto& in = Make<AnimatorAnimation>(view, AnimationDirection::In, 1.0f);
    in.SegueTime = 0.5f;
    Start(in);
    EXPECT_FALSE(graphic.IsEnabled());  // hidden until the clip starts
    EXPECT_EQ(machine.Triggers(), std::vector<std::string>{"In"});
    Step();
    EXPECT_TRUE(graphic.IsEnabled());
    EXPECT_FLOAT_EQ(machine.Speed(), 2.0f);
    // Passing frames do not finish it; the animation waits for IsAnimationComplete, which the test
    // sets by hand in place of the clip.
    Step(5);
    EXPECT_FALSE(in.IsFinished());
    in.IsAnimationComplete = true;
    // The flag is only looked at when the routine is stepped, so one more frame is needed.
    Step();
    EXPECT_TRUE(in.IsFinished());
}

TEST_F(TransformAnimationTest, AnimatorAnimationWithoutAnAnimatorWarnsOnceAndFinishes) {
    auto& view = View("NoMachine");
    auto& graphic = view.GetGameObject().AddComponent<Engine::UI::Image>();
    auto& in = Make<AnimatorAnimation>(view, AnimationDirection::In, 1.0f);
    Start(in);
    EXPECT_TRUE(in.IsFinished());
    EXPECT_TRUE(Warned("Animator is null for Target: NoMachine"));
    EXPECT_EQ(world.GetConsole().Count(Engine::LogChannel::Warning), 1u);
    // The graphic must not stay hidden, since there is no clip whose start would show it again.
    EXPECT_TRUE(graphic.IsEnabled());
}

}  // namespace
}  // namespace KivoGUI::Testing
