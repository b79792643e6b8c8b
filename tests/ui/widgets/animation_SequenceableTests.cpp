#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "tests/ui/widgets/WidgetsFixture.h"
#include "ui/widgets/animation/Sequenceable.h"
#include "ui/widgets/animation/Tweens.h"

namespace Zidavo::Client {
namespace {

// A timer step of a given length that notes when it ran.
class NotingTimer : public SequenceableTimer {
    ENGINE_CLASS(NotingTimer, SequenceableTimer)
public:
    std::vector<std::string>* log = nullptr;

protected:
    void PreProcess() override {
        _preProcessComplete = true;
        if (log) log->push_back(GetGameObject().Name() + " pre");
    }
    void PostProcess() override {
        if (log) log->push_back(GetGameObject().Name() + " post");
    }
};

class StepsTest : public WidgetsTest {
protected:
    StepsTest() { host = &world.CreateObject("Host").AddComponent<Host>(); }
    class Host : public Engine::Component {
        ENGINE_CLASS(Host, Engine::Component)
    };
    // Runs `step` on the host and returns the game time its OnComplete came (or -1).
    double RunAndTimeCompletion(Sequenceable& step, double limit = 20, float dt = 0.05f) {
        double completedAt = -1;
        const double start = Now();
        Engine::Subscription done = step.OnComplete.Connect([&](Sequenceable&) { completedAt = Now() - start; });
        host->StartRoutine(step.Animate());
        while (completedAt < 0 && Now() - start < limit) Step(dt);
        return completedAt;
    }
    NotingTimer& Timer(const std::string& name, float seconds) {
        auto& timer = world.CreateObject(name).AddComponent<NotingTimer>();
        timer.duration = seconds;
        timer.log = &log;
        return timer;
    }
    TweenScale& Scale(Engine::GameObject& object) {
        auto& tween = object.AddComponent<TweenScale>();
        tween.SetDuration(1.0f);
        return tween;
    }

    Host* host = nullptr;
    std::vector<std::string> log;
};

TEST_F(StepsTest, SequenceTimingWithAndWithoutTheDelayAndWaitFlags) {
    const struct {
        const char* name;
        bool useDelay;
        bool waitForLast;
        double completesAfter;
    } cases[] = {
        {"one after another: the three children's 2 s", false, false, 6.0},
        {"staggered by 1 s: three delays whatever the children", true, false, 3.0},
        {"staggered, waiting for the last child", true, true, 2.0 + 2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& sequence = world.CreateObject(c.name).AddComponent<SequenceableSequence>();
        for (const char* child : {"a", "b", "c"}) sequence._sequenceables.emplace_back(&Timer(child, 2.0f));
        sequence.SetUseDelayBetweenAnimate(c.useDelay);
        sequence._waitForLastSequenceBeforeComplete = c.waitForLast;
        EXPECT_NEAR(RunAndTimeCompletion(sequence), c.completesAfter, 0.11);
        sequence.Skip();  // nothing
        StepSeconds(3.0);
    }
}

TEST_F(StepsTest, AMultiTweenSkippedWhileRunningNeverCompletes) {
    Engine::GameObject& object = world.CreateObject("cell");
    auto& step = object.AddComponent<SequenceableMultiTween>();
    TweenScale& scale = Scale(object);
    auto& fill = object.AddComponent<TweenRectTransformWidth>();
    fill.SetDuration(1.0f);
    step._tweens = {&scale, &fill};
    int completions = 0;
    Engine::Subscription done = step.OnComplete.Connect([&](Sequenceable&) { ++completions; });
    host->StartRoutine(step.Animate());
    StepSeconds(0.5);
    step.Skip();
    EXPECT_EQ(object.GetTransform().LocalScale(), (Engine::Vec2{1, 1}));  // the scale jumped to its end
    EXPECT_FALSE(scale.IsComplete());  // ...but a scale interrupt does not complete it
    EXPECT_TRUE(fill.IsComplete());
    StepSeconds(3.0);
    EXPECT_EQ(completions, 0);
    step.Reset();
    EXPECT_FALSE(fill.IsComplete());
    // An empty list completes at once.
    auto& empty = world.CreateObject("empty").AddComponent<SequenceableMultiTween>();
    EXPECT_EQ(RunAndTimeCompletion(empty), 0.0);
}

TEST_F(StepsTest, ATweenStepOfAnAlreadyCompleteTweenCompletesInTheSameCall) {
    Engine::GameObject& object = world.CreateObject("o");
    auto& step = object.AddComponent<SequenceableTween>();
    TweenScale& scale = Scale(object);
    step._tween = &scale;
    EXPECT_NEAR(RunAndTimeCompletion(step), 1.0, 0.11);
    int completions = 0;
    Engine::Subscription done = step.OnComplete.Connect([&](Sequenceable&) { ++completions; });
    host->StartRoutine(step.Animate());  // not reset: complete at once
    EXPECT_EQ(completions, 1);
    step.Reset();
    EXPECT_FALSE(scale.IsComplete());
}

TEST_F(StepsTest, TheCardRevealGrowsTheActiveLayoutsCellsAndNeedsAnActiveLayout) {
    Engine::GameObject& cards = world.CreateObject("Cards");
    auto& reveal = cards.AddComponent<SequenceCardAnim>();
    Engine::GameObject& one = world.CreateObject("One", &cards);
    Engine::GameObject& two = world.CreateObject("Two", &cards);
    for (const char* name : {"first", "second"}) Scale(world.CreateObject(name, &two));
    Scale(world.CreateObject("lonely", &one));
    one.SetActive(false);
    reveal._oneRewardLayout = &one;
    reveal._twoRewardLayout = &two;

    reveal.Reset();
    ASSERT_EQ(reveal.CellCount(), 2u);
    EXPECT_EQ(two.ChildCount(), 2u);
    for (Engine::GameObject* cell : two.Children()) EXPECT_FALSE(cell->ActiveSelf());
    EXPECT_NEAR(RunAndTimeCompletion(reveal), 2.0, 0.2);  // one after another (a frame or two between)
    reveal.Reset();
    reveal.Reset();  // the first reset hid the cells: nothing left to collect
    EXPECT_EQ(reveal.CellCount(), 0u);
    EXPECT_EQ(RunAndTimeCompletion(reveal), 0.0);

    two.SetActive(false);
    world.GetConsole().Clear();
    reveal.Reset();  // no layout active: a warning, no cells
    EXPECT_EQ(world.GetConsole().Count(Engine::LogChannel::Warning), 1);
    EXPECT_EQ(reveal.CellCount(), 0u);
    EXPECT_EQ(RunAndTimeCompletion(reveal), 0.0);
}

TEST_F(StepsTest, TheActivateTimerSkippedBeforeAndDuringItsRun) {
    auto& timer = world.CreateObject("Banner").AddComponent<SequenceableActivateTimer>();
    timer._deactivateOnComplete = true;
    timer.duration = 1.0f;
    Engine::GameObject& banner = timer.GetGameObject();
    timer.Reset();
    EXPECT_FALSE(banner.ActiveSelf());
    timer.Skip();  // before its run: shown, then hidden by the post step
    EXPECT_FALSE(banner.ActiveSelf());

    timer._deactivateOnComplete = false;
    timer.Reset();
    timer.Skip();
    EXPECT_TRUE(banner.ActiveSelf());  // shown by the skip's pre step

    timer.Reset();
    host->StartRoutine(timer.Animate());
    EXPECT_TRUE(banner.ActiveSelf());
    timer._deactivateOnComplete = true;
    timer.Skip();  // during its run: only the post step
    EXPECT_FALSE(banner.ActiveSelf());
}

TEST_F(StepsTest, AnimationStepsPlayTheirClipAndSkipToItsEnd) {
    Engine::GameObject& object = world.CreateObject("Clip");
    auto& player = object.AddComponent<Engine::UI::LegacyAnimation>();
    SequenceableAnimation* step = nullptr;
    {
        Engine::World::BuildScope scope(world);
        step = &object.AddComponent<SequenceableAnimation>();
        step->_clip = {"Reveal", 0.75f};
    }
    EXPECT_EQ(step->_animationName, "Reveal");
    EXPECT_TRUE(player.HasClip("Reveal"));
    EXPECT_NEAR(RunAndTimeCompletion(*step), 0.8, 0.11);
    step->Skip();  // plays it and shows the end pose
    EXPECT_TRUE(player.IsPlaying("Reveal"));
    EXPECT_FLOAT_EQ(player.Time("Reveal"), 0.75f);
    step->Reset();  // the start pose, then the player stops a frame later
    EXPECT_FLOAT_EQ(player.Time("Reveal"), 0.0f);
    Step();
    EXPECT_FALSE(player.IsPlaying());
    // Without a player: the run ends at once and completes nothing.
    auto& bare = world.CreateObject("Bare").AddComponent<SequenceableAnimation>();
    EXPECT_LT(RunAndTimeCompletion(bare, 1.0), 0);
}

}  // namespace
}  // namespace Zidavo::Client
