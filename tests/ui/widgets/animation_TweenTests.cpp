#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "tests/ui/widgets/WidgetsFixture.h"
#include "ui/widgets/animation/TweenPosition.h"
#include "ui/widgets/animation/TweenTargets.h"
#include "ui/widgets/animation/Tweens.h"
#include "ui/widgets/animation/TweeningIntOverText.h"

namespace Zidavo::Client {
namespace {

using Engine::Vec2;
using Engine::UI::RectTransform;

class TweenTest : public WidgetsTest {
protected:
    Engine::GameObject& Ui(const std::string& name, Engine::GameObject* parent = nullptr) {
        Engine::GameObject& object = world.CreateObject(name, parent);
        RectTransform::Ensure(object);
        return object;
    }
    TweenTarget& Target(const std::string& name, TweenTargetType type, Vec2 at) {
        Engine::World::BuildScope scope(world);
        Engine::GameObject& object = Ui(name);
        object.GetTransform().SetPosition(at);
        auto& target = object.AddComponent<TweenTarget>();
        target._context = TweenTargetContext::Maze;
        target._type = type;
        return target;
    }
    // Steps frames of `dt` until the tween completes (or `limit` seconds pass); the time taken.
    double RunToEnd(TweenAnimatable& tween, float dt = 0.1f, double limit = 30) {
        const double start = Now();
        while (!tween.IsComplete() && Now() - start < limit) Step(dt);
        return Now() - start;
    }
};

TEST_F(TweenTest, TheFirstOfTwoSameSlotTargetsStaysWhenTheSecondLeaves) {
    TweenTarget& first = Target("first", TweenTargetType::Diamond, {10, 20});
    TweenTarget& second = Target("second", TweenTargetType::Diamond, {30, 40});
    const auto destination = [] {
        return TweenTargetsProvider::GetDestinationByContextAndType(TweenTargetContext::Maze, TweenTargetType::Diamond, true);
    };
    EXPECT_EQ(destination(), (Vec2{10, 20}));
    second.GetGameObject().SetActive(false);
    EXPECT_EQ(destination(), (Vec2{10, 20}));  // the first one's entry survives
    first.GetGameObject().SetActive(false);
    EXPECT_EQ(destination(), (Vec2{0, 0}));
    first.GetGameObject().SetActive(true);  // enabled again: registered again
    EXPECT_EQ(destination(), (Vec2{10, 20}));
    // Other slots and contexts have nothing.
    EXPECT_EQ(TweenTargetsProvider::GetDestinationByContextAndType(TweenTargetContext::Maze, TweenTargetType::Xp, true),
              (Vec2{0, 0}));
    EXPECT_EQ(TweenTargetsProvider::GetDestinationByContextAndType(TweenTargetContext::EndOfGame,
                                                                   TweenTargetType::Diamond, false),
              (Vec2{0, 0}));
}

TEST_F(TweenTest, RootPositionIsInTheHierarchyRootsSpace) {
    Engine::GameObject& root = Ui("Root");
    root.GetTransform().SetPosition({100, 100});
    TweenTarget* target = nullptr;
    {
        Engine::World::BuildScope scope(world);
        Engine::GameObject& holder = Ui("Holder", &root);
        holder.GetTransform().SetLocalPosition({5, 5});
        target = &holder.AddComponent<TweenTarget>();
        target->_type = TweenTargetType::Stats;
    }
    EXPECT_EQ(target->WorldPosition(), (Vec2{105, 105}));
    EXPECT_EQ(target->RootPosition(), (Vec2{5, 5}));
    EXPECT_EQ(TweenTargetsProvider::GetDestinationByContextAndType(TweenTargetContext::EndOfGame, TweenTargetType::Stats,
                                                                   false),
              (Vec2{5, 5}));
}

// One row per member: what StartTween, Interrupt and ResetTween write.
struct MemberCase {
    const char* name;
    std::function<TweenAnimatable&(Engine::GameObject&)> make;  // from 0-ish to its end value
    std::function<float(Engine::GameObject&)> read;
    float runEnd;
    float interruptWrites;  // NaN: interrupt writes nothing
    bool interruptCompletes;
    std::optional<float> resetWrites;  // none: reset leaves the value
};

TEST_F(TweenTest, EachMemberStartsInterruptsAndResetsAsItsTableRowSays) {
    const float none = std::numeric_limits<float>::quiet_NaN();
    const MemberCase cases[] = {
        {"TweenAlpha",
         [](Engine::GameObject& o) -> TweenAnimatable& {
             o.AddComponent<Engine::UI::CanvasGroup>();
             auto& t = o.AddComponent<TweenAlpha>();
             t._initialValue = 0.2f;
             t._finalValue = 0.9f;
             return t;
         },
         [](Engine::GameObject& o) { return o.GetComponent<Engine::UI::CanvasGroup>()->Alpha(); }, 0.9f, 0.9f, false,
         std::nullopt},
        {"TweenImageFillAmount",
         [](Engine::GameObject& o) -> TweenAnimatable& {
             o.AddComponent<Engine::UI::Image>();
             auto& t = o.AddComponent<TweenImageFillAmount>();
             t.InitialValue = 0.2f;
             t.DestinationValue = 0.8f;
             return t;
         },
         [](Engine::GameObject& o) { return o.GetComponent<Engine::UI::Image>()->FillAmount(); }, 0.8f, 0.8f, true,
         0.2f},
        {"TweenRectTransformWidth",
         [](Engine::GameObject& o) -> TweenAnimatable& {
             auto& t = o.AddComponent<TweenRectTransformWidth>();
             t.InitialValue = 50;
             t.DestinationValue = 150;
             return t;
         },
         [](Engine::GameObject& o) { return o.GetComponent<RectTransform>()->SizeDelta().x; }, 150, 150, true, 50.0f},
        {"TweenScale",
         [](Engine::GameObject& o) -> TweenAnimatable& {
             auto& t = o.AddComponent<TweenScale>();
             t._initialValue = {0.5f, 0.5f, 0.5f};
             t._finalValue = {2, 2, 2};
             return t;
         },
         [](Engine::GameObject& o) { return o.GetTransform().LocalScale().x; }, 2, 2, false, std::nullopt},
        {"TweenRandomRotation",
         [this](Engine::GameObject& o) -> TweenAnimatable& {
             Engine::World::BuildScope scope(world);
             auto& t = o.AddComponent<TweenRandomRotation>();
             t._minimumRotation = 90;  // a range of one angle: the draw is 90
             t._maximumRotation = 90;
             return t;
         },
         [](Engine::GameObject& o) { return o.GetTransform().LocalRotation(); }, 90, 90, false, std::nullopt},
        {"TweenPosition",
         [](Engine::GameObject& o) -> TweenAnimatable& {
             auto& t = o.AddComponent<TweenPosition>();
             t._destination = {80, 40};
             return t;
         },
         [](Engine::GameObject& o) { return o.GetComponent<RectTransform>()->AnchoredPosition().x; }, 80, 80, true,
         std::nullopt},
        {"TweenWorldPosition",
         [](Engine::GameObject& o) -> TweenAnimatable& {
             auto& t = o.AddComponent<TweenWorldPosition>();
             t._destination = {300, 40};
             return t;
         },
         [](Engine::GameObject& o) { return o.GetTransform().Position().x; }, 300, 300, true, std::nullopt},
        {"TweenPositionImageCopy (stays in place; interrupt jumps it)",
         [](Engine::GameObject& o) -> TweenAnimatable& {
             o.AddComponent<Engine::UI::Image>();
             auto& t = o.AddComponent<TweenPositionImageCopy>();
             t._destination = {70, 0};
             return t;
         },
         [](Engine::GameObject& o) { return o.GetComponent<RectTransform>()->AnchoredPosition().x; }, 70, 70, true,
         std::nullopt},
        {"TweenPositionInWorldSpace",
         [](Engine::GameObject& o) -> TweenAnimatable& {
             auto& t = o.AddComponent<TweenPositionInWorldSpace>();
             t.destination = {60, 0, 5};
             t._xPositionAnimationCurve = KivoGUI::AnimationCurve::Linear(0, 0, 1, 1);
             return t;
         },
         [](Engine::GameObject& o) { return o.GetTransform().Position().x; }, 60, none, false, std::nullopt},
        {"TweeningIntOverText",
         [](Engine::GameObject& o) -> TweenAnimatable& {
             o.AddComponent<Engine::UI::Text>();
             auto& t = o.AddComponent<TweeningIntOverText>();
             t.SetCurrentValue(10);
             t.SetTargetValue(40);
             return t;
         },
         [](Engine::GameObject& o) { return std::stof(o.GetComponent<Engine::UI::Text>()->GetText()); }, 40, 40, true,
         40.0f},  // reset shows CurrentValue, which the interrupt made 40
    };
    for (const MemberCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::GameObject& object = Ui(c.name);
        TweenAnimatable& tween = c.make(object);
        tween.SetDuration(1.0f);
        tween.ResetTween();
        const float start = c.read(object);
        tween.StartTween();
        Step(0.25f);
        EXPECT_FALSE(tween.IsComplete());
        if (std::string(c.name).rfind("TweenPositionImageCopy", 0) != 0) {
            EXPECT_NE(c.read(object), start);
        }
        const float beforeInterrupt = c.read(object);
        tween.Interrupt();
        if (std::isnan(c.interruptWrites)) EXPECT_EQ(c.read(object), beforeInterrupt);
        else EXPECT_FLOAT_EQ(c.read(object), c.interruptWrites);
        EXPECT_EQ(tween.IsComplete(), c.interruptCompletes);
        const float beforeReset = c.read(object);
        tween.ResetTween();
        EXPECT_FALSE(tween.IsComplete());
        EXPECT_FLOAT_EQ(c.read(object), c.resetWrites.value_or(beforeReset));
        if (std::string(c.name) == "TweeningIntOverText") static_cast<TweeningIntOverText&>(tween).SetTargetValue(40);
        if (std::string(c.name).rfind("TweenPositionImageCopy", 0) == 0) {
            tween.StartTween();
            RunToEnd(tween);
            EXPECT_FLOAT_EQ(c.read(object), beforeReset);  // the copies flew, not the object
            continue;
        }
        Step(0.1f);  // the start's first step uses this frame's delta time
        tween.StartTween();
        // Ten steps of 0.1 s reach the duration; the final value lands on the frame after.
        EXPECT_NEAR(RunToEnd(tween), 1.0, 0.11);
        EXPECT_FLOAT_EQ(c.read(object), c.runEnd);
    }
}

TEST_F(TweenTest, CurvesAboveOneOrBelowZeroOvershootTheRun) {
    // A curve that holds 1.5 (or -0.5) the whole run: every animated frame
    // lies past the end (or before the start); the last frame lands on it.
    struct Case {
        const char* name;
        std::function<TweenAnimatable&(Engine::GameObject&, const KivoGUI::AnimationCurve&)> make;
        std::function<float(Engine::GameObject&)> read;
        float from, to;
        // Where the run starts when the tween itself says so at its start.
        std::function<float(TweenAnimatable&)> startOf;
    };
    const Case cases[] = {
        {"TweenRectTransformWidth",
         [](Engine::GameObject& o, const KivoGUI::AnimationCurve& curve) -> TweenAnimatable& {
             auto& t = o.AddComponent<TweenRectTransformWidth>();
             t._animationCurve = curve;
             t.InitialValue = 100;
             t.DestinationValue = 200;
             return t;
         },
         [](Engine::GameObject& o) { return o.GetComponent<RectTransform>()->SizeDelta().x; }, 100, 200, nullptr},
        {"TweenPosition",
         [](Engine::GameObject& o, const KivoGUI::AnimationCurve& curve) -> TweenAnimatable& {
             auto& t = o.AddComponent<TweenPosition>();
             t._xPositionAnimationCurve = curve;
             t._destination = {200, 0};
             o.GetComponent<RectTransform>()->SetAnchoredPosition({100, 0});
             return t;
         },
         [](Engine::GameObject& o) { return o.GetComponent<RectTransform>()->AnchoredPosition().x; }, 100, 200,
         [](TweenAnimatable& t) { return static_cast<TweenPosition&>(t).StartPosition().x; }},
        {"TweenPositionInWorldSpace",
         [](Engine::GameObject& o, const KivoGUI::AnimationCurve& curve) -> TweenAnimatable& {
             auto& t = o.AddComponent<TweenPositionInWorldSpace>();
             t._xPositionAnimationCurve = curve;
             t.destination = {200, 0, 0};
             o.GetTransform().SetPosition({100, 0});
             return t;
         },
         [](Engine::GameObject& o) { return o.GetTransform().Position().x; }, 100, 200, nullptr},
        {"TweeningIntOverText",
         [](Engine::GameObject& o, const KivoGUI::AnimationCurve& curve) -> TweenAnimatable& {
             o.AddComponent<Engine::UI::Text>();
             auto& t = o.AddComponent<TweeningIntOverText>();
             t._animationCurve = curve;
             t.SetCurrentValue(100);
             t.SetTargetValue(200);
             return t;
         },
         [](Engine::GameObject& o) { return std::stof(o.GetComponent<Engine::UI::Text>()->GetText()); }, 100, 200, nullptr},
    };
    for (const Case& c : cases) {
        for (const float held : {1.5f, -0.5f}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(held));
            Engine::GameObject& object = Ui(c.name);
            TweenAnimatable& tween = c.make(object, KivoGUI::AnimationCurve::Constant(0, 1, held));
            tween.SetDuration(1.0f);
            Step(0.25f);  // the first step's delta time
            tween.StartTween();
            const float from = c.startOf ? c.startOf(tween) : c.from;
            EXPECT_FLOAT_EQ(c.read(object), from + (c.to - from) * held);
            Step(0.25f);
            EXPECT_FLOAT_EQ(c.read(object), from + (c.to - from) * held);
            RunToEnd(tween);
            EXPECT_FLOAT_EQ(c.read(object), c.to);
            object.Destroy();
        }
    }
}

TEST_F(TweenTest, ZeroDurationAndInactiveStarts) {
    Engine::GameObject& object = Ui("o");
    auto& group = object.AddComponent<Engine::UI::CanvasGroup>();
    auto& alpha = object.AddComponent<TweenAlpha>();
    alpha._initialValue = 0;
    alpha._finalValue = 0.5f;
    alpha.SetDuration(0);
    alpha.StartTween();
    EXPECT_TRUE(alpha.IsComplete());
    EXPECT_FLOAT_EQ(group.Alpha(), 0.5f);

    alpha.ResetTween();
    alpha.SetDuration(1);
    group.SetAlpha(0.25f);
    alpha.SetEnabled(false);
    alpha.StartTween();  // disabled: complete at once, nothing written
    EXPECT_TRUE(alpha.IsComplete());
    alpha.SetEnabled(true);
    alpha.ResetTween();
    object.SetActive(false);
    alpha.StartTween();
    EXPECT_TRUE(alpha.IsComplete());
    Step(0.5f, 4);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.25f);
}

TEST_F(TweenTest, ASecondStartTakesOverAndACompletedTweenReRunsStillComplete) {
    Engine::GameObject& object = Ui("o");
    auto& width = object.AddComponent<TweenRectTransformWidth>();
    width.InitialValue = 0;
    width.DestinationValue = 100;
    width.SetDuration(1);
    width.StartTween();
    Step(0.1f, 5);
    width.StartTween();  // the first run stops: it can no longer complete the tween at 1 s
    Step(0.1f, 6);
    EXPECT_FALSE(width.IsComplete());
    EXPECT_NEAR(RunToEnd(width), 0.4, 1e-3);  // 1 s from the second start

    // Not reset: the re-run animates again while IsComplete stays true.
    width.StartTween();
    EXPECT_TRUE(width.IsComplete());
    EXPECT_TRUE(width.IsRunning());
    EXPECT_LT(object.GetComponent<RectTransform>()->SizeDelta().x, 100);
    Step(0.1f, 12);
    EXPECT_FLOAT_EQ(object.GetComponent<RectTransform>()->SizeDelta().x, 100);
    EXPECT_FALSE(width.IsRunning());
}

TEST_F(TweenTest, APositionTweenToAMissingTargetFliesToTheOrigin) {
    Engine::GameObject& object = Ui("o");
    object.GetTransform().SetPosition({40, 40});
    auto& tween = object.AddComponent<TweenPosition>();
    tween._useTarget = true;
    tween._targetContext = TweenTargetContext::Scratchers;
    tween.SetDuration(0.5f);
    tween.StartTween();
    RunToEnd(tween);
    EXPECT_EQ(object.GetComponent<RectTransform>()->AnchoredPosition(), (Vec2{0, 0}));
}

TEST_F(TweenTest, CountingIntegersRoundsHalfToEvenAndFollowsTheTarget) {
    Engine::GameObject& object = Ui("o");
    auto& label = object.AddComponent<Engine::UI::Text>();
    auto& count = object.AddComponent<TweeningIntOverText>();
    count.SetDuration(1.0f);
    const auto shownAtHalfway = [&](int target) {
        count.ResetTween();
        count.SetCurrentValue(0);
        count.SetTargetValue(target);
        count.StartTween();  // first step: 0.5 s of a 1 s count
        return label.GetText();
    };
    Step(0.5f);  // the frame's delta time the first step uses
    EXPECT_EQ(shownAtHalfway(5), "2");  // 2.5
    EXPECT_EQ(shownAtHalfway(7), "4");  // 3.5
    EXPECT_EQ(shownAtHalfway(-5), "-2");

    // Variable duration: 50 units at 20 per second take 2.5 s.
    count.ResetTween();
    count.SetCurrentValue(0);
    count.SetTargetValue(50);
    count._hasVariableDuration = true;
    count.UnitsPerSecond = 20;
    count.StartTween();
    EXPECT_NEAR(RunToEnd(count, 0.5f) + 0.5, 3.0, 1e-3);
    EXPECT_EQ(label.GetText(), "50");
    // Equal values: done at once.
    count.ResetTween();
    count.StartTween();
    EXPECT_TRUE(count.IsComplete());
    EXPECT_EQ(label.GetText(), "50");

    // A target raised mid-count bends the count; the end time stays.
    count._hasVariableDuration = false;
    count.ResetTween();
    count.SetCurrentValue(0);
    count.SetTargetValue(100);
    Step(0.25f);
    count.StartTween();  // 0.25 of 1 s: 25
    EXPECT_EQ(label.GetText(), "25");
    count.SetTargetValue(200);
    Step(0.25f);  // 0.5: half of 200
    EXPECT_EQ(label.GetText(), "100");
    EXPECT_NEAR(RunToEnd(count, 0.25f), 0.75, 1e-3);
    EXPECT_EQ(label.GetText(), "200");
}

TEST_F(TweenTest, TheCopyTweenLastsCountTimesDelayPlusDurationAndLeavesNoCopies) {
    Engine::GameObject& root = Ui("Root");
    Engine::GameObject& object = Ui("Coin", &root);
    auto& image = object.AddComponent<Engine::UI::Image>();
    image.SetSprite(Engine::Value(std::string("coin")));
    auto& tween = object.AddComponent<TweenPositionImageCopy>();
    tween._numberOfCopy = 3;
    tween._delayBetweenCopy = 0.5f;
    tween._destination = {100, 0};
    tween.SetDuration(1.0f);
    tween.ResetTween();
    ASSERT_EQ(tween.Instances().size(), 3u);
    for (const auto& copy : tween.Instances()) {
        EXPECT_EQ(copy->GetGameObject().Name(), "Coin_copy");
        EXPECT_EQ(copy->GetGameObject().Parent(), &root);
        EXPECT_FALSE(copy->GetGameObject().ActiveSelf());
    }
    tween.ResetTween();  // the unflown copies of the first reset are destroyed, not stranded
    Step();
    EXPECT_EQ(root.ChildCount(), 4u);
    tween.StartTween();
    EXPECT_NEAR(RunToEnd(tween, 0.05f), 3 * 0.5 + 1.0, 0.06);
    Step();
    EXPECT_EQ(root.ChildCount(), 1u);  // each copy destroyed itself on landing
    // With no copies it waits Duration and completes.
    tween._numberOfCopy = 0;
    tween.ResetTween();
    tween.StartTween();
    EXPECT_NEAR(RunToEnd(tween, 0.05f), 1.0, 0.06);
    // A reset while a copy flies destroys only the hidden ones; the flying one lands and goes.
    tween._numberOfCopy = 2;
    tween.ResetTween();
    tween.StartTween();
    Step(0.1f);
    tween.ResetTween();
    Step();
    EXPECT_EQ(root.ChildCount(), 4u);  // the coin, the copy in flight, two new hidden copies
    for (int frame = 0; frame < 25; ++frame) Step(0.05f);
    EXPECT_EQ(root.ChildCount(), 3u);
}

}  // namespace
}  // namespace Zidavo::Client
