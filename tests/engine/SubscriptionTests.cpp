// Subscriptions that end themselves, on signals.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Subscription.h"
#include "engine/ui/Signal.h"

namespace {

using Engine::Subscription;
using Engine::UI::Signal;

// The counter tells which callback ran and how often. It stands at 1 after the block, stays there
// through the move and the assignment to the emptied object, becomes 2 when the held callback is
// replaced, and 12 after the first cancel. The second cancel adds nothing.
TEST(Subscription, EndsOnceWhenDestroyedReassignedOrCancelled) {
    int ended = 0;
    {
        Subscription s([&] { ++ended; });
        EXPECT_TRUE(s);
    }
    EXPECT_EQ(ended, 1) << "destroyed";

    Subscription a([&] { ++ended; });
    Subscription b(std::move(a));
    EXPECT_FALSE(a) << "a moved-from subscription ends nothing";
    a = Subscription();
    EXPECT_EQ(ended, 1);
    b = Subscription([&] { ended += 10; });
    EXPECT_EQ(ended, 2) << "reassigning ends the earlier one";
    b.Cancel();
    b.Cancel();
    EXPECT_EQ(ended, 12);
    EXPECT_FALSE(b);
    static_assert(!std::is_copy_constructible_v<Subscription> && !std::is_copy_assignable_v<Subscription>);
}

// Covers the ways a connection can end: by cancelling, by leaving scope, by another handler during
// a run, and after the signal itself has gone.
TEST(Subscription, ASignalConnectionEndsWithItsMemberEvenAfterTheSignal) {
    std::vector<std::string> seen;
    Signal<const std::string&> changed;
    {
        Subscription first = changed.Connect([&](const std::string& name) { seen.push_back("first " + name); });
        Subscription second = changed.Connect([&](const std::string& name) { seen.push_back("second " + name); });
        EXPECT_EQ(changed.Count(), 2u);
        changed.Invoke("Score");
        first.Cancel();
        EXPECT_EQ(changed.Count(), 1u);
        changed.Invoke("Turn");
    }
    EXPECT_TRUE(changed.Empty());
    changed.Invoke("Gone");
    EXPECT_EQ(seen, (std::vector<std::string>{"first Score", "second Score", "second Turn"}));

    // A connection ended while the signal runs is not called later in that run.
    Subscription late;
    int lateCalls = 0;
    // Connected before the handler it cancels, so it runs first. In the other order the late
    // handler would already have been called when its connection ended, and the count would be 1.
    Subscription ender = changed.Connect([&](const std::string&) { late.Cancel(); });
    late = changed.Connect([&](const std::string&) { ++lateCalls; });
    changed.Invoke("Once");
    EXPECT_EQ(lateCalls, 0);

    // The subscriber outlives the signal.
    std::optional<Subscription> outliving;
    {
        auto shortLived = std::make_unique<Signal<int>>();
        outliving = shortLived->Connect([](int) {});
    }
    outliving.reset();  // nothing to reach: no use after free (the sanitizers watch)
}

}  // namespace
