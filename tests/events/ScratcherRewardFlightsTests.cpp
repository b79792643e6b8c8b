/*
 * Checks how the rewards controller turns a collect-start event into flights, one for each entry
 * whose slot is active, and raises the complete event after the last of them lands. The fixture
 * builds a rewards screen with three slots whose flights wait for a flag, so each test decides
 * when a flight ends. Entries are keyed by slot: 0 is the top, 1 the left and 2 the right. Tests
 * raise the start event, set the flags, step frames and count the completions.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "core/events/DomainEvents.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "events/scratchers/ScratcherRewardFlights.h"
#include "tests/support/QuietWorld.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Client::Services::DomainEvents;

// A flight that lands when the test says so.
class HeldDoober final : public DooberSequenceable {
    ENGINE_CLASS(HeldDoober, DooberSequenceable)
public:
    int started = 0;
    // Stays -1 until the flight starts, and also if it starts with no current world.
    int startedAtFrame = -1;
    bool land = false;
    Engine::Routine Animate() override {
        ++started;
        startedAtFrame = Engine::World::Current() ? static_cast<int>(Engine::World::Current()->GetTime().FrameCount()) : -1;
        // The flag is looked at again as frames pass, so a test must step after setting it before
        // the completion is dispatched.
        co_await Engine::WaitUntil([this] { return land; });
        DispatchCompletion();
    }
};

class ScratcherRewardFlightsTest : public ::testing::Test {
protected:
    ScratcherRewardFlightsTest() : world(DiceTests::QuietWorld()) {
        // Loops over the addresses of the members, so each pass stores its new flight in the
        // fixture's own pointer.
        for (HeldDoober** slot : {&top, &left, &right}) {
            auto& object = world.CreateObject("Slot", &screen);
            object.AddComponent<Engine::UI::RectTransform>();
            object.AddComponent<Engine::UI::Image>().SetSprite(Engine::Value(std::string("icon")));
            *slot = &object.AddComponent<HeldDoober>();
            (*slot)->SetMaxDoobers(4);
        }
        controller = &screen.AddComponent<ScratcherFixedLengthRewardsDoobersController>();
        controller->_topRewardDoober = top;
        controller->_leftRewardDoober = left;
        controller->_rightRewardDoober = right;
        // Activated again so that it reads its slots.
        screen.SetActive(false);
        screen.SetActive(true);
        onComplete = DomainEvents::Subscribe<ScratcherCollectRewardsCompleteEvent>([this](const auto&) { ++completes; });
    }
    // Dropped before the world is destroyed, so no event raised during that can reach the counter.
    ~ScratcherRewardFlightsTest() override { onComplete = {}; }
    void Step(int frames = 1) { DiceTests::StepFrames(world, frames, 0.1f); }
    static TweenTargetAnimationData Data(int quantity) {
        return {TweenTargetContext::EndOfGame, TweenTargetType::BonusRoll, quantity, "BonusRoll", {}};
    }

    // Must be declared before screen, whose initializer already creates an object in it; members
    // are initialized in the order of declaration.
    Engine::World world;
    Engine::GameObject& screen = world.CreateObject("RewardsScreen");
    HeldDoober* top = nullptr;
    HeldDoober* left = nullptr;
    HeldDoober* right = nullptr;
    ScratcherFixedLengthRewardsDoobersController* controller = nullptr;
    Engine::Subscription onComplete;
    int completes = 0;
};

TEST_F(ScratcherRewardFlightsTest, OneActiveSlotFliesItsCappedQuantityThenCompletes) {
    left->GetGameObject().SetActive(false);
    right->GetGameObject().SetActive(false);
    DomainEvents::Raise(ScratcherCollectRewardsStartEvent({{0, Data(9)}}));
    // No frame has been stepped yet: the first flight starts within the raise itself. Its quantity
    // of 9 is cut to the slot's 4.
    EXPECT_EQ(top->started, 1);
    EXPECT_EQ(top->NbrOfDoobers(), 4) << "never above the slot's most";
    EXPECT_EQ(top->DooberSprite(), Engine::Value(std::string("icon"))) << "the slot's own picture flies";
    Step();
    EXPECT_EQ(completes, 0);
    top->land = true;
    Step();
    EXPECT_EQ(completes, 1);
}

TEST_F(ScratcherRewardFlightsTest, SlotsStartOneAfterTheOtherOrTogetherWithoutAPause) {
    // A pause of 0.25 s outlasts two frames of 0.1 s, so the starts fall in different frames. The
    // eight frames below make 0.8 s, enough for both pauses, which come to 0.5 s.
    controller->_delayBetweenRewards = 0.25f;
    DomainEvents::Raise(ScratcherCollectRewardsStartEvent({{0, Data(1)}, {1, Data(2)}, {2, Data(3)}}));
    EXPECT_EQ(top->started + left->started + right->started, 1);
    Step(8);
    EXPECT_EQ(left->started, 1);
    EXPECT_EQ(right->started, 1);
    EXPECT_LT(top->startedAtFrame, left->startedAtFrame);
    EXPECT_LT(left->startedAtFrame, right->startedAtFrame);
    top->land = left->land = true;
    Step();
    // Two of the three have landed; the collect still waits for the last.
    EXPECT_EQ(completes, 0);
    right->land = true;
    Step();
    EXPECT_EQ(completes, 1);

    controller->_delayBetweenRewards = 0;
    // The flags are cleared so that the second round's flights are held again. The start counters
    // are not, so three earlier starts and three new ones make 6.
    top->land = left->land = right->land = false;
    DomainEvents::Raise(ScratcherCollectRewardsStartEvent({{0, Data(1)}, {1, Data(2)}, {2, Data(3)}}));
    EXPECT_EQ(top->started + left->started + right->started, 6) << "all three in the same frame";
}

TEST_F(ScratcherRewardFlightsTest, AnEntryWhoseSlotIsInactiveDoesNotKeepTheCollectWaiting) {
    right->GetGameObject().SetActive(false);
    // Key 2 names the inactive slot and key 7 names no slot at all. Both are passed over and not
    // counted as flights to wait for, so the landing of the top one alone completes the collect.
    DomainEvents::Raise(ScratcherCollectRewardsStartEvent({{0, Data(1)}, {2, Data(1)}, {7, Data(1)}}));
    EXPECT_EQ(controller->StartedFlights(), 1);
    top->land = true;
    Step();
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(right->started, 0);

    // Nothing to fly at all completes at once.
    DomainEvents::Raise(ScratcherCollectRewardsStartEvent({{2, Data(1)}}));
    // The second completion comes within the raise, with no step: with no flight started, none
    // would ever land to trigger it.
    EXPECT_EQ(completes, 2);
}

}  // namespace
}  // namespace Zidavo::Client
