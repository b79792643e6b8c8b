/*
 * Checks how StartOrRestartRoutine swaps a component's running routine for a new one. Each test
 * starts a routine through the handle stored on the component, copies that handle and calls the
 * helper again. The copy, the stored handle and the component's routine count then show what is
 * still running.
 */
#include <gtest/gtest.h>

#include "core/registry/ComponentExtensions.h"
#include "engine/World.h"

using Duvevoze::Common::ComponentExtensions;

namespace {

class Ticker : public Engine::Component {
public:
    Engine::RoutineHandle Handle;
    int Ticks = 0;

    // Never finishes by itself, so a routine found not running must have been stopped from
    // outside.
    Engine::Routine Count() {
        for (;;) {
            ++Ticks;
            co_await Engine::WaitFrame();
        }
    }
};

TEST(ComponentExtensions, StartOrRestartReplacesTheRunningRoutine) {
    Engine::World world;
    auto& ticker = world.CreateObject("Ticker").AddComponent<Ticker>();
    ComponentExtensions::StartOrRestartRoutine(ticker, ticker.Handle, ticker.Count());
    // Copied before the restart, because the next call replaces ticker.Handle and the old routine
    // could no longer be asked about.
    const Engine::RoutineHandle first = ticker.Handle;
    ASSERT_TRUE(first.IsRunning());

    ComponentExtensions::StartOrRestartRoutine(ticker, ticker.Handle, ticker.Count());
    EXPECT_FALSE(first.IsRunning());
    EXPECT_TRUE(ticker.Handle.IsRunning());
    EXPECT_EQ(ticker.RunningRoutineCount(), 1u);

    ComponentExtensions::StartOrRestartRoutine(ticker, ticker.Handle, ticker.Count(), [] { return false; });
    EXPECT_FALSE(ticker.Handle.IsRunning()) << "a false predicate only stops";
    EXPECT_EQ(ticker.RunningRoutineCount(), 0u);
}

TEST(ComponentExtensions, OnAnInactiveObjectTheOldRoutineStopsAndTheHandleIsCleared) {
    Engine::World world;
    auto& parent = world.CreateObject("Parent");
    auto& ticker = world.CreateObject("Ticker", &parent).AddComponent<Ticker>();
    ComponentExtensions::StartOrRestartRoutine(ticker, ticker.Handle, ticker.Count());
    const Engine::RoutineHandle first = ticker.Handle;
    parent.SetActive(false);  // the object is now inactive in the hierarchy
    ComponentExtensions::StartOrRestartRoutine(ticker, ticker.Handle, ticker.Count());
    EXPECT_FALSE(first.IsRunning());
    EXPECT_FALSE(ticker.Handle.IsRunning());
    // Stricter than the check above: a handle to a stopped routine is not running either, but it
    // would differ from a default one.
    EXPECT_EQ(ticker.Handle, Engine::RoutineHandle()) << "the handle is cleared";
    EXPECT_EQ(ticker.RunningRoutineCount(), 0u);
}

}  // namespace
