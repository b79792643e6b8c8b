// The mystery-dice reveal: when a release bursts the die, the swipe factor
// by screen density (never below the 480-dpi value), the fade's smooth step
// and its zero-length case, touches ignored while bursting, the reset at the
// machine's exit whether or not the die burst, and the behaviour's states.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/AngularRigidBody.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui/CanvasRendering.h"
#include "engine/ui/controls/Animator.h"
#include "events/gifting/GiftCompleteScreens.h"
#include "events/gifting/MysteryDiceReveal.h"

namespace MysteryDiceRevealTests {

using Zidavo::Client::MysteryDiceSequenceBehaviour;
using Zidavo::Client::MysteryDiceSpinner;

// One die carries the body, the animator and the spinner, wired by hand in SetUp. Tests drive it
// through touches or events and read the result from the three counters, which count the events
// the reveal raises.
class RevealTest : public ::testing::Test {
protected:
    std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
    Engine::AngularRigidBody* body = nullptr;
    Engine::UI::Animator* animator = nullptr;
    MysteryDiceSpinner* spinner = nullptr;
    int ready = 0, shows = 0, explosions = 0;
    std::vector<Duvevoze::Client::Services::DomainEventSubscription> events;

    void SetUp() override {
        // Set before the spinner is added. At 320 dpi the swipe factor is 0.4, as the table
        // further down shows.
        world->GetScreen().SetDpi(320.0f);
        auto& die = world->CreateObject("Die");
        body = &die.AddComponent<Engine::AngularRigidBody>();
        animator = &die.AddComponent<Engine::UI::Animator>();
        // The trigger leads straight to the explosion state, whose clip lasts one second. That
        // length decides how many frames a test must step before the machine is left.
        animator->AddTriggerTransition("ShowFlippingDice", MysteryDiceSequenceBehaviour::ExplosionState);
        animator->SetClip(MysteryDiceSequenceBehaviour::ExplosionState, {1.0f, "", ""});
        animator->AddStateMachineBehaviour(std::make_shared<MysteryDiceSequenceBehaviour>());
        spinner = &die.AddComponent<MysteryDiceSpinner>();
        spinner->rigidBody = Engine::Ref<Engine::AngularRigidBody>(body);
        spinner->animator = Engine::Ref<Engine::UI::Animator>(animator);
        auto material = std::make_shared<Engine::UI::Material>("Rim");
        // A known starting value that differs from the fade's end, so a test can tell that the
        // fade has written to the material.
        material->SetFloat(Id("_RimPower"), 3.0f);
        spinner->material = material;
        using Duvevoze::Client::Services::DomainEvents;
        events.push_back(DomainEvents::Subscribe<Zidavo::Client::MisteryDiceRevealAnimationReadyForRemovalEvent>(
            [this](const auto&) { ++ready; }));
        events.push_back(DomainEvents::Subscribe<Zidavo::Client::MysteryDiceRevealAnimationDiceShowEvent>(
            [this](const auto&) { ++shows; }));
        events.push_back(DomainEvents::Subscribe<Zidavo::Client::MisteryDiceRevealAnimationExplosionEvent>(
            [this](const auto&) { ++explosions; }));
        // One frame lets the components start before a test touches them.
        Step();
    }
    void TearDown() override {
        // Unsubscribed before the world is destroyed, so that an event raised on the way out
        // cannot reach the counters.
        events.clear();
        world.reset();
    }
    static int Id(const char* name) { return Engine::UI::ShaderProperty::PropertyToID(name); }
    void Step(int frames = 1, float dt = 1.0f / 60) {
        for (int i = 0; i < frames; ++i) world->Step(dt);
    }
    // The touch lasts exactly one frame: it is set, the world steps once, and it is cleared. A
    // gesture is therefore a series of calls, one for each phase, with the same finger id 0.
    void Touch(Engine::TouchPhase phase, float x) {
        world->GetInput().SetTouches({{0, {x, 500.0f}, phase}});
        Step();
        world->GetInput().ClearTouches();
    }
    // A release with the die turning at `fraction` of its maximum speed.
    void ReleaseAt(float fraction) {
        // Without drag the speed set here is still the same when the release is read within the
        // step. Otherwise a die set to 0.75 could be slowed below the limit before it is tested.
        body->angularDrag = 0.0f;
        body->SetAngularVelocity(fraction * body->maxAngularVelocity);
        Touch(Engine::TouchPhase::Ended, 0.0f);
    }
};

// Pins the limit from both sides: 0.74 coasts and 0.75 bursts, so the limit itself counts as fast
// enough.
TEST_F(RevealTest, AReleaseBurstsFromThreeQuartersOfTheMaximumSpeed) {
    ReleaseAt(0.74f);
    EXPECT_TRUE(spinner->InteractionAllowed()) << "74 %: the die coasts and may be swiped again";
    EXPECT_TRUE(animator->Triggers().empty());
    ReleaseAt(0.75f);
    EXPECT_FALSE(spinner->InteractionAllowed()) << "75 %: the burst";
    EXPECT_EQ(animator->Triggers(), (std::vector<std::string>{"ShowFlippingDice"}));
    EXPECT_EQ(explosions, 1);

    // Touches during the burst are ignored until the reset.
    const float velocity = body->angularVelocity;
    // Drag is taken away again so that only the touches could change the speed during the next two
    // frames.
    body->angularDrag = 0.0f;
    Touch(Engine::TouchPhase::Began, 100.0f);
    Touch(Engine::TouchPhase::Moved, 600.0f);
    EXPECT_FLOAT_EQ(body->angularVelocity, velocity);

    // The explosion plays, the machine is left: reset, and the reveal may go.
    Step(70);
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(spinner->InteractionAllowed());
    EXPECT_FLOAT_EQ(body->angularVelocity, 0.0f);
}

// The finger moves ten pixels to the right and then rests in the same place. The move applies the
// move drag; the rest replaces it with the stronger idle drag.
TEST_F(RevealTest, ASwipeSpinsTheDieAndAStillFingerBrakesIt) {
    Touch(Engine::TouchPhase::Began, 100.0f);
    Touch(Engine::TouchPhase::Moved, 110.0f);
    EXPECT_LT(body->angularVelocity, 0.0f) << "to the right: about down";
    EXPECT_FLOAT_EQ(body->angularDrag, spinner->moveDrag);
    Touch(Engine::TouchPhase::Stationary, 110.0f);
    EXPECT_FLOAT_EQ(body->angularDrag, 8.0f) << "the idle drag under a resting finger";
}

// The factor falls by 0.25 for each 160 dpi up to 480 and is flat from there. On the same slope
// 576 dpi would give 0 and 640 dpi would give -0.1, which would turn the swipe round, hence the
// floor of 0.15.
TEST(MysteryDiceSwipeFactor, FollowsTheDensityAndNeverFallsBelowThe480DpiValue) {
    const std::pair<float, float> rows[] = {{160, 0.65f}, {320, 0.4f}, {480, 0.15f}, {576, 0.15f}, {640, 0.15f}};
    for (const auto& [dpi, factor] : rows) EXPECT_NEAR(MysteryDiceSpinner::SwipeFactorFor(dpi), factor, 1e-5f) << dpi;
}

// The cubic is t * t * (3 - 2t): for 0.25 it gives 0.0625 * 2.5 = 0.15625. The row for 2 shows the
// clamp, since the bare cubic would give -4 there.
TEST(MysteryDiceSmoothStep, IsTheCubicOfTheClampedTime) {
    const std::pair<float, float> rows[] = {{0.0f, 0.0f}, {0.25f, 0.15625f}, {0.5f, 0.5f}, {1.0f, 1.0f}, {2.0f, 1.0f}};
    for (const auto& [t, s] : rows) EXPECT_FLOAT_EQ(MysteryDiceSpinner::SmoothStep(t), s) << t;
}

// With no duration there is no elapsed fraction to compute, so the end values must be written
// directly. Full speed is past the burst limit, and two more frames are enough to see both
// material values at their end.
TEST_F(RevealTest, AFadeOfNoDurationJumpsToTheFinalLook) {
    spinner->blastDuration = 0.0f;
    ReleaseAt(1.0f);
    Step(2);
    EXPECT_NEAR(spinner->material->GetFloat(Id("_RimPower")), MysteryDiceSpinner::RimPowerEnd, 1e-6f);
    EXPECT_FLOAT_EQ(spinner->material->GetFloat(Id("_AffectBlack")), 1.0f);
}

TEST_F(RevealTest, LeavingTheMachineBeforeABurstStillResets) {
    // The completion event is raised by hand with no release before it, so the ready event cannot
    // depend on the die having burst.
    Duvevoze::Client::Services::DomainEvents::Raise(Zidavo::Client::MysteryDiceRevealAnimationCompleteEvent{});
    EXPECT_EQ(ready, 1);
}

TEST_F(RevealTest, OnlyTheFirstLayersIdleAndExplosionStatesAreReported) {
    // A separate behaviour called directly, without the animator changing state. The same idle
    // hash is passed for layer 1 and layer 0, so the layer alone explains the different outcome.
    MysteryDiceSequenceBehaviour behaviour;
    const int idle = Engine::UI::Animator::StringToHash(Engine::UI::Animator::FullPath(0, MysteryDiceSequenceBehaviour::IdleState));
    behaviour.OnStateEnter(*animator, 1, idle);
    EXPECT_EQ(shows, 0) << "layer 1 is silent";
    behaviour.OnStateEnter(*animator, 0, idle);
    EXPECT_EQ(shows, 1);
    // The right layer with another state's hash: neither counter moves.
    behaviour.OnStateEnter(*animator, 0, Engine::UI::Animator::StringToHash("Base Layer.Other"));
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(explosions, 0);
}

}  // namespace MysteryDiceRevealTests
