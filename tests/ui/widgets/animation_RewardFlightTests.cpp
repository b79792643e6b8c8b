/*
 * Flies a pool of reward objects through a burst and on to a counter, checking their timing and
 * how they are put away, then checks a text counter that counts up on arrivals. Tests start the
 * Animate routines by hand and step the world; a flight reports its end through OnComplete.
 * Arrivals travel as process-wide domain events, so the dispatcher that raises one and the target
 * that adds it up hold no reference to each other.
 */
#include <memory>
#include <string>
#include <vector>

#include "core/random/EngineRandomImpl.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "tests/ui/widgets/DooberTemplate.h"
#include "tests/ui/widgets/WidgetsFixture.h"
#include "ui/widgets/animation/RewardFlights.h"
#include "ui/widgets/animation/TweenPosition.h"
#include "ui/widgets/animation/Tweens.h"
#include "ui/widgets/animation/TweeningIntOverText.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Client::Services::DomainEvents;
using Engine::Vec2;

class RewardFlightTest : public WidgetsTest {
protected:
    RewardFlightTest() {
        Duvevoze::Common::CommonServiceFactory::Register<Duvevoze::Common::IRandom>(std::make_shared<EngineRandomImpl>(2024u));
        RegisterDooberTemplate(world);
        // The pool is already filled when a test body begins, so the template name and the maximum
        // must be set before this scope closes and the component is enabled. The random source and
        // the template are registered ahead of it for the same reason.
        Engine::World::BuildScope scope(world);
        Engine::GameObject& object = world.CreateObject("Flight");
        Engine::UI::RectTransform::Ensure(object);
        flight = &object.AddComponent<DooberSequenceable>();
        flight->_dooberTemplate = "Doober";
        flight->_maxDoobers = 5;
    }
    // The service registry is process-wide and the base fixture leaves it alone, so the source is
    // taken out here.
    ~RewardFlightTest() override { Duvevoze::Common::CommonServiceFactory::Unregister<Duvevoze::Common::IRandom>(); }

    DooberSequenceable* flight = nullptr;
};

TEST_F(RewardFlightTest, BurstsOfTheirOwnLengthThenFlightsOneSecondApartAfterTheLongest) {
    ASSERT_EQ(flight->Doobers().size(), 5u);
    flight->SetNbrOfDoobers(3);
    flight->SetDooberSprite(Engine::Value(std::string("coin")));
    const Vec2 counter{500, 300};
    flight->SetDestination(counter);
    flight->Reset();
    double completedAt = -1;
    Engine::Subscription done = flight->OnComplete.Connect([&](Sequenceable&) { completedAt = Now(); });
    // The routine runs up to its first wait inside this call, which is why the loop below can read
    // active flags and burst durations before any frame is stepped.
    flight->StartRoutine(flight->Animate());

    float longest = 0;
    std::vector<float> bursts;
    for (std::size_t i = 0; i < 5; ++i) {
        DooberTween& doober = *flight->Doobers()[i];
        EXPECT_EQ(doober.GetGameObject().ActiveSelf(), i < 3) << i;
        if (i >= 3) continue;
        const float burst = doober.Position()->Duration();
        EXPECT_GE(burst, 0.5f);
        EXPECT_LE(burst, 0.8f);
        bursts.push_back(burst);
        longest = std::max(longest, burst);
    }
    EXPECT_NE(bursts[0], bursts[1]);  // each its own random time
    // -1 marks a flight that has not begun; completedAt uses the same mark.
    std::vector<double> flightStarts(3, -1);
    // The cap on game time ends the loop if completion never comes, and the checks on the times
    // then fail.
    while (completedAt < 0 && Now() < 10) {
        Step(0.01f);
        // A doober's tween is aimed at the counter only when its flight begins, so the first frame
        // that shows this destination gives the start time.
        for (std::size_t i = 0; i < 3; ++i)
            if (flightStarts[i] < 0 && flight->Doobers()[i]->Position()->Destination() == counter) flightStarts[i] = Now();
    }
    // With a longest burst of 0.7 s the flights begin at 1.2, 2.2 and 3.2 s. The last one takes
    // 0.5 s, so completion is due at 3.7 s. The tolerance is three frames of 0.01 s.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(flightStarts[i], 0.5 + longest + 1.0 * i, 0.03) << i;
    EXPECT_NEAR(completedAt, 0.5 + longest + 2.0 + 0.5, 0.05);
    for (const auto& doober : flight->Doobers()) EXPECT_FALSE(doober->GetGameObject().ActiveSelf());
    // Finishing hides a doober but leaves it where it landed; it is not moved home.
    EXPECT_EQ(flight->Doobers()[2]->GetComponent<Engine::UI::RectTransform>()->AnchoredPosition(), counter);
    flight->Skip();  // nothing
}

TEST_F(RewardFlightTest, TheCountIsCappedAndZeroDoobersCompleteAfterOneFrame) {
    flight->SetNbrOfDoobers(12);
    // The request for 12 is cut to the _maxDoobers of 5 given in the fixture.
    EXPECT_EQ(flight->NbrOfDoobers(), 5);
    flight->SetNbrOfDoobers(0);
    int completions = 0;
    Engine::Subscription done = flight->OnComplete.Connect([&](Sequenceable&) { ++completions; });
    flight->StartRoutine(flight->Animate());
    // Even with nothing to fly, completion waits for a frame and does not fire inside
    // StartRoutine.
    EXPECT_EQ(completions, 0);
    Step();
    EXPECT_EQ(completions, 1);
    for (const auto& doober : flight->Doobers()) EXPECT_FALSE(doober->GetGameObject().ActiveSelf());
}

TEST_F(RewardFlightTest, AMissingSpriteWarnsOncePerDooberAndTheBurstRuns) {
    flight->SetNbrOfDoobers(2);
    // Emptied so that the count below holds only what Animate logs: one warning for each of the 2
    // doobers in use, none for the 3 idle ones.
    world.GetConsole().Clear();
    flight->StartRoutine(flight->Animate());
    EXPECT_EQ(world.GetConsole().Count(Engine::LogChannel::Warning), 2u);
    EXPECT_TRUE(flight->Doobers()[1]->GetGameObject().ActiveSelf());
    // Reset cuts a flight short once its routine is stopped: every doober hidden, back home.
    flight->StopAllRoutines();
    // These 0.3 s are less than the shortest burst of 0.5 s, so Reset meets doobers whose burst
    // cannot have finished.
    Step(0.1f, 3);
    flight->Reset();
    for (const auto& doober : flight->Doobers()) {
        EXPECT_FALSE(doober->GetGameObject().ActiveSelf());
        EXPECT_EQ(doober->GetGameObject().Parent(), &flight->GetGameObject());
        EXPECT_EQ(doober->GetComponent<Engine::UI::RectTransform>()->AnchoredPosition(), (Vec2{0, 0}));
    }
}

// A bonus-roll counter that counts up on arrivals.
class ArrivalsTest : public WidgetsTest {
protected:
    ArrivalsTest() {
        // The target's type and its counter are set inside the scope, so both are in place when it
        // is enabled and starts to listen.
        Engine::World::BuildScope scope(world);
        Engine::GameObject& object = world.CreateObject("BonusRolls");
        Engine::UI::RectTransform::Ensure(object);
        label = &object.AddComponent<Engine::UI::Text>();
        counter = &object.AddComponent<TweeningIntOverText>();
        counter->SetDuration(1.0f);
        target = &object.AddComponent<InventoryTweenTarget>();
        target->_type = TweenTargetType::BonusRoll;
        target->_textSequenceable = counter;
    }
    // Raises the event directly, standing in for a dispatcher, so that the type and quantity are
    // the test's to choose.
    static void Arrive(TweenTargetType type, int quantity) {
        DomainEvents::Raise(TweenTargetReachedEvent(std::make_shared<TweenTargetAnimationData>(
            TweenTargetContext::EndOfGame, type, quantity, "BonusRoll", Engine::Value())));
    }

    Engine::UI::Text* label = nullptr;
    TweeningIntOverText* counter = nullptr;
    InventoryTweenTarget* target = nullptr;
};

TEST_F(ArrivalsTest, QuickArrivalsAddUpAndOtherTypesAreIgnored) {
    EXPECT_EQ(label->GetText(), "0");  // enabled: the counter was reset to show its value
    Arrive(TweenTargetType::BonusRoll, 100);
    StepSeconds(0.3);
    // Only 0.3 s of the 1 s count have run. The total has to become 100 + 50 = 150, so the second
    // arrival must add to the first one's goal and not to the number on show.
    Arrive(TweenTargetType::BonusRoll, 50);  // mid-count
    Arrive(TweenTargetType::Xp, 1000);
    DomainEvents::Raise(TweenTargetReachedEvent(nullptr));  // no data: no meaning
    StepSeconds(3.0);
    EXPECT_EQ(counter->CurrentValue(), 150);
    EXPECT_EQ(label->GetText(), "150");
    Arrive(TweenTargetType::BonusRoll, 25);
    StepSeconds(2.0);
    EXPECT_EQ(label->GetText(), "175");
    // Disabled: it hears nothing and leaves the registry.
    target->SetEnabled(false);
    Arrive(TweenTargetType::BonusRoll, 25);
    StepSeconds(2.0);
    EXPECT_EQ(label->GetText(), "175");
    EXPECT_EQ(TweenTargetsProvider::Find(TweenTargetContext::EndOfGame, TweenTargetType::BonusRoll), nullptr);
}

TEST_F(ArrivalsTest, TheDispatcherRaisesItsDataWhenItsStepCompletes) {
    Engine::GameObject& object = world.CreateObject("Reward");
    TweenScale* grow = nullptr;
    TweenTargetEventDispatcher* dispatcher = nullptr;
    {
        // The tween is linked before the scope closes, so the step is enabled with something to
        // play.
        Engine::World::BuildScope scope(world);
        grow = &object.AddComponent<TweenScale>();
        grow->SetDuration(0.5f);
        object.AddComponent<SequenceableTween>()._tween = grow;
        dispatcher = &object.AddComponent<TweenTargetEventDispatcher>();
    }
    // The data may be set after the dispatcher is enabled, as long as it is there before the step
    // completes.
    dispatcher->AnimationData = std::make_shared<TweenTargetAnimationData>(
        TweenTargetContext::EndOfGame, TweenTargetType::BonusRoll, 40, "BonusRoll", Engine::Value());
    auto& step = *object.GetComponent<SequenceableTween>();
    step.StartRoutine(step.Animate());
    // Leaves room for the 0.5 s tween, the event it ends with and the 1 s count after it.
    StepSeconds(3.0);
    EXPECT_EQ(label->GetText(), "40");
}

// What a screen's bindings write: the counter's start value, shown at once,
// and the dispatcher's data, carried by the arrival.
TEST_F(ArrivalsTest, TheCountersValueAndTheDispatchersDataAreWritableProperties) {
    const Engine::PropertyInfo* current = counter->GetType().FindProperty("CurrentValue");
    // Stops the test before a null property would be used below.
    ASSERT_TRUE(current && current->CanWrite());
    current->Set(*counter, Engine::Value::From(12));
    EXPECT_EQ(counter->CurrentValue(), 12);
    EXPECT_EQ(label->GetText(), "12") << "the written value shows before any count";

    Engine::GameObject& object = world.CreateObject("Reward");
    TweenTargetEventDispatcher* dispatcher = nullptr;
    {
        Engine::World::BuildScope scope(world);
        auto& grow = object.AddComponent<TweenScale>();
        grow.SetDuration(0.5f);
        object.AddComponent<SequenceableTween>()._tween = &grow;
        dispatcher = &object.AddComponent<TweenTargetEventDispatcher>();
    }
    const Engine::PropertyInfo* data = dispatcher->GetType().FindProperty("AnimationData");
    ASSERT_TRUE(data && data->CanWrite());
    // The value written is the data itself while the member is a pointer, so the next check makes
    // sure the write filled it before it is followed.
    data->Set(*dispatcher, Engine::Value::From(TweenTargetAnimationData(TweenTargetContext::EndOfGame,
                                                                         TweenTargetType::BonusRoll, 5, "BonusRoll",
                                                                         Engine::Value())));
    ASSERT_TRUE(dispatcher->AnimationData);
    EXPECT_EQ(dispatcher->AnimationData->Quantity, 5);
    auto& step = *object.GetComponent<SequenceableTween>();
    step.StartRoutine(step.Animate());
    StepSeconds(3.0);
    EXPECT_EQ(label->GetText(), "17") << "12 shown, 5 landed";
}

}  // namespace
}  // namespace Zidavo::Client
