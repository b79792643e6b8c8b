/*
 * Exercises a wait that ends when its condition turns false or its deadline passes, whichever
 * comes first. A small component runs a routine that builds the wait, can sleep before awaiting
 * it, and records the world time at which it goes on; the tests step the world in fixed frames and
 * compare that time. Because the wait is built before the sleep, a test can tell a deadline fixed
 * at construction from one counted from the await.
 */
#include "tests/ui/widgets/WidgetsFixture.h"
#include "ui/widgets/animation/WaitWhileWithTimeout.h"

namespace Zidavo::Client {
namespace {

class Waiter : public Engine::Component {
    ENGINE_CLASS(Waiter, Engine::Component)
public:
    bool holds = true;
    int checks = 0;
    // Below 0 until the routine gets past its wait, so a negative value means it is still waiting.
    double resumedAt = -1;

    Engine::Routine Wait(float maxSeconds, double yieldAfter = 0) {
        auto wait = WaitWhileWithTimeout(
            [this] {
                ++checks;
                return holds;
            },
            maxSeconds);
        if (yieldAfter > 0) co_await Engine::WaitSeconds(yieldAfter);
        co_await wait;
        resumedAt = GetWorld().GetTime().Time();
    }
};

using WaitWhileWithTimeoutTest = WidgetsTest;

TEST_F(WaitWhileWithTimeoutTest, EndsOnTheConditionOrTheDeadlineWhicheverComesFirst) {
    struct Case {
        const char* name;
        bool holds;
        float maxSeconds;
        double expectResume;  // < 0: still waiting after 10 s
    } cases[] = {
        {"false from the start ends at the first check", false, 5.0f, 0.0},
        {"zero seconds ends at once while the condition holds", true, 0.0f, 0.0},
        {"negative seconds too", true, -1.0f, 0.0},
        {"the deadline ends a condition that keeps holding", true, 2.0f, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& waiter = world.CreateObject(c.name).AddComponent<Waiter>();
        waiter.holds = c.holds;
        const double start = Now();
        waiter.StartRoutine(waiter.Wait(c.maxSeconds));
        StepSeconds(10.0, 0.25f);
        // Resumption can only fall on a frame, so one frame of 0.25 s is allowed on either side.
        EXPECT_NEAR(waiter.resumedAt - start, c.expectResume, 0.26);
    }
}

TEST_F(WaitWhileWithTimeoutTest, TheConditionIsAskedFirstAndEndsTheWaitEarly) {
    auto& waiter = world.CreateObject("w").AddComponent<Waiter>();
    waiter.StartRoutine(waiter.Wait(5.0f));
    EXPECT_GE(waiter.checks, 1);
    StepSeconds(1.0, 0.25f);
    waiter.holds = false;
    Step(0.25f);
    // Four frames reach 1.0 with the condition holding; the fifth, at 1.25, asks again and resumes
    // long before 5 s.
    EXPECT_NEAR(waiter.resumedAt, 1.25, 1e-6);
    // A condition false at once never reads the clock: the deadline does not matter.
    auto wait = WaitWhileWithTimeout([] { return false; }, -100.0f);
    EXPECT_FALSE(wait.KeepWaiting());
}

TEST_F(WaitWhileWithTimeoutTest, AtTimeScaleZeroOnlyTheConditionEndsTheWait) {
    auto& waiter = world.CreateObject("w").AddComponent<Waiter>();
    world.GetTime().SetTimeScale(0.0f);
    waiter.StartRoutine(waiter.Wait(1.0f));
    Step(0.5f, 20);
    // Twenty frames of 0.5 s go by, but world time stays at 0 and never reaches the 1 s deadline.
    EXPECT_LT(waiter.resumedAt, 0);
    waiter.holds = false;
    Step();
    EXPECT_EQ(waiter.resumedAt, 0.0);
}

TEST_F(WaitWhileWithTimeoutTest, TheDeadlineIsFixedWhenTheWaitIsBuilt) {
    auto& waiter = world.CreateObject("w").AddComponent<Waiter>();
    // Built at 0 with 3 s, awaited after 2 s: it ends at 3 s, one second later.
    waiter.StartRoutine(waiter.Wait(3.0f, 2.0));
    StepSeconds(10.0, 0.25f);
    EXPECT_NEAR(waiter.resumedAt, 3.0, 1e-6);
}

}  // namespace
}  // namespace Zidavo::Client
