// Routines: each wait's resume frame, nesting, async operations, stop rules,
// owner deactivation/destruction, and the synchronous first step.
#include <gtest/gtest.h>

#include "TraceComponent.h"
#include "tests/support/QuietWorld.h"

using namespace EngineTests;
using Engine::Routine;
using Engine::World;

namespace {

// Adds no behaviour of its own. It gives the tests a component to start routines on, and its
// object's active state and lifetime then govern those routines.
class Host : public Engine::Component {
    ENGINE_CLASS(Host, Engine::Component)
};

// Records every frame it observes in a shared log.
struct Log {
    std::vector<std::string> lines;
    // Tags each entry with the frame count at the moment of the call, so "end" logged during the
    // fifth step becomes "end@5".
    void Add(World& w, const std::string& what) { lines.push_back(what + "@" + std::to_string(w.GetTime().FrameCount())); }
};

class RoutineTest : public ::testing::Test {
protected:
    // Declaration order matters here: the object is created in the world and the host on the
    // object, so each member's initialiser needs the one before it.
    World world{QuietWorld()};
    Engine::GameObject& object = world.CreateObject("host");
    Host& host = object.AddComponent<Host>();
    // Held through a shared pointer so that a routine taking it by value keeps the log alive for
    // as long as its coroutine frame exists.
    std::shared_ptr<Log> log = std::make_shared<Log>();

    void Steps(int n, float dt = 0.1f) {
        DiceTests::StepFrames(world, n, dt);
    }
};

// The log and the wait factory are taken by value because the coroutine frame must own them: the
// caller's temporaries are gone once the first wait suspends. The world is only a reference and
// has to outlive the routine. The factory is called inside the body, so the wait is built after
// "begin" is logged, not when the routine object is made.
Routine Waits(World& w, std::shared_ptr<Log> log, std::function<Engine::WaitAwaiter()> wait) {
    log->Add(w, "begin");
    co_await wait();
    log->Add(w, "end");
}

// One row of the wait table. The wait is stored as a factory rather than as an awaiter, so the
// routine builds its own when it reaches the co_await.
struct WaitCase {
    const char* name;
    std::function<Engine::WaitAwaiter()> wait;
    float timeScale;
    std::vector<std::string> expected;  // after 12 frames of 0.1 s
};

// The frame numbers follow from steps of 0.1 s. Half a second takes 5 frames at normal speed, and
// 10 at half speed, where each step adds only 0.05 s of game time. At scale zero game time stands
// still, so "end" is missing, while a real-time wait still ends on frame 5. Waits that are already
// satisfied end on frame 0, inside the start call, but zero seconds still costs one frame.
TEST_F(RoutineTest, WaitsResumeOnTheExpectedFrame) {
    const std::vector<WaitCase> cases = {
        {"frame", [] { return Engine::WaitFrame(); }, 1.0f, {"begin@0", "end@1"}},
        {"seconds", [] { return Engine::WaitSeconds(0.5); }, 1.0f, {"begin@0", "end@5"}},
        {"seconds at half speed", [] { return Engine::WaitSeconds(0.5); }, 0.5f, {"begin@0", "end@10"}},
        {"seconds when paused", [] { return Engine::WaitSeconds(0.5); }, 0.0f, {"begin@0"}},
        {"real seconds ignore scale", [] { return Engine::WaitRealSeconds(0.5); }, 0.0f, {"begin@0", "end@5"}},
        {"zero seconds wait a frame", [] { return Engine::WaitSeconds(0); }, 1.0f, {"begin@0", "end@1"}},
        {"end of frame", [] { return Engine::WaitEndOfFrame(); }, 1.0f, {"begin@0", "end@1"}},
        {"until true now", [] { return Engine::WaitUntil([] { return true; }); }, 1.0f, {"begin@0", "end@0"}},
        {"while false now", [] { return Engine::WaitWhile([] { return false; }); }, 1.0f, {"begin@0", "end@0"}},
        {"done operation", [] { return operator co_await(Engine::AsyncOperation::Done()); }, 1.0f, {"begin@0", "end@0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each row starts the frame count at 0 again and keeps one row's time
        // scale from reaching the next.
        World w(QuietWorld());
        auto& h = w.CreateObject("h").AddComponent<Host>();
        auto l = std::make_shared<Log>();
        w.GetTime().SetTimeScale(c.timeScale);
        h.StartRoutine(Waits(w, l, c.wait));
        // Twelve steps go two frames past the latest expected resume, on frame 10, so a wait that
        // ends too late still shows up as a wrong entry.
        for (int i = 0; i < 12; ++i) w.Step(0.1f);
        EXPECT_EQ(l->lines, c.expected);
    }
}

// The condition is tested at frame 0 with the counter at 0, then once a frame. It sees 1, 2 and 3
// on frames 1 to 3, which also shows that the check comes after the component's OnFrame of the
// same frame. A check made before it would end the wait one frame later.
TEST_F(RoutineTest, UntilAndWhileAreCheckedOncePerFrame) {
    int counter = 0;
    int checks = 0;
    host.StartRoutine(Waits(world, log, [&] {
        return Engine::WaitUntil([&] {
            ++checks;
            return counter >= 3;
        });
    }));
    // Only the onFrame callback is of use here. The trace given to this component is a throwaway
    // that the test doesn't read.
    auto& counting = object.AddComponent<TraceComponent>(std::make_shared<Trace>(), "count");
    counting.onFrame = [&](TraceComponent&) { ++counter; };
    Steps(5);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"begin@0", "end@3"}));
    EXPECT_EQ(checks, 4) << "once at the start, then frames 1, 2 and 3";
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateFrameOfTheSameFrame) {
    auto trace = std::make_shared<Trace>();
    auto& t = object.AddComponent<TraceComponent>(trace, "T");
    // Drops whatever the component recorded while it was being added, so the expected list can
    // start at its first frame.
    trace->clear();
    t.onFrame = [&](TraceComponent& self) {
        if (world.GetTime().FrameCount() != 2) return;
        // The trace is passed as a parameter and not captured. A lambda's captures live in the
        // lambda object, here a temporary that dies at the end of this statement, whereas
        // parameters are stored in the coroutine frame and stay valid after the wait.
        self.StartRoutine([](std::shared_ptr<Trace> tr) -> Routine {
            tr->push_back("routine.begin");
            co_await Engine::WaitEndOfFrame();
            tr->push_back("routine.endOfFrame");
        }(trace));
    };
    Steps(2);
    EXPECT_EQ(*trace, (Trace{"T.OnFirstFrame", "T.OnFrame", "T.OnLateFrame", "T.OnFrame", "routine.begin",
                             "T.OnLateFrame", "routine.endOfFrame"}));
}

// Both routines finish without a single world step. The flags are passed by reference, which holds
// because the test's locals outlive the routines.
TEST_F(RoutineTest, FirstStepRunsInsideStart) {
    bool ran = false;
    auto h = host.StartRoutine([](bool& flag) -> Routine {
        flag = true;
        co_return;
    }(ran));
    EXPECT_TRUE(ran);
    EXPECT_FALSE(h.IsRunning()) << "a routine with nothing to wait for is over when Start returns";

    bool ready = true;
    bool handled = false;
    host.StartRoutine([](bool& r, bool& done) -> Routine {
        co_await Engine::WaitUntil([&] { return r; });
        done = true;
    }(ready, handled));
    EXPECT_TRUE(handled) << "a wait whose condition holds completes before Start returns";
}

Routine Inner(World& w, std::shared_ptr<Log> log) {
    log->Add(w, "inner.begin");
    co_await Engine::WaitFrame();
    log->Add(w, "inner.end");
}

// Awaiting a nested routine runs its first part at once, in the caller's frame, and the caller
// goes on in the same frame in which the nested one ends.
Routine Outer(World& w, std::shared_ptr<Log> log) {
    log->Add(w, "outer.begin");
    co_await Inner(w, log);
    log->Add(w, "outer.middle");
    co_await Inner(w, log);
    log->Add(w, "outer.end");
}

// Each inner routine costs one frame and the hand-over costs none: the first ends on frame 1, the
// second begins on that same frame and ends on frame 2, so two nested calls need two steps.
TEST_F(RoutineTest, NestedRoutinesRunToTheirEndBeforeTheCaller) {
    auto h = host.StartRoutine(Outer(world, log));
    Steps(3);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"outer.begin@0", "inner.begin@0", "inner.end@1", "outer.middle@1",
                                                    "inner.begin@1", "inner.end@2", "outer.end@2"}));
    EXPECT_FALSE(h.IsRunning());
}

// The routine receives a copy of the operation while the test completes its own, so this works
// only because copies share one state.
TEST_F(RoutineTest, AsyncOperationAndOtherRoutinesCanBeAwaited) {
    Engine::AsyncOperation op;
    host.StartRoutine([](World& w, std::shared_ptr<Log> l, Engine::AsyncOperation o) -> Routine {
        co_await o;
        l->Add(w, "op done");
    }(world, log, op));
    auto waiter = host.StartRoutine(Waits(world, log, [] { return Engine::WaitSeconds(0.3); }));
    host.StartRoutine([](World& w, std::shared_ptr<Log> l, Engine::RoutineHandle h) -> Routine {
        co_await h;
        l->Add(w, "other routine done");
    }(world, log, waiter));
    Steps(2);
    // Completing happens between steps, while the frame count is still 2. The waiter logs frame 3,
    // so completion only marks the operation and the next step's routine phase resumes whoever
    // waits for it.
    op.Complete();
    Steps(3);
    // Routines resume in start order, so a waiter sees a routine that ended
    // earlier in the same phase.
    EXPECT_EQ(log->lines, (std::vector<std::string>{"begin@0", "op done@3", "end@3", "other routine done@3"}));
}

// Lives outside the routine and is reached by pointer, so it can still be read after the coroutine
// frame is gone.
struct Probe {
    int resumes = 0;
    bool destroyed = false;
};
// Placed as a local in a coroutine, its destructor runs when the body is left or when the
// suspended frame is destroyed, which makes the freeing of the frame visible to the test.
struct DestroyFlag {
    Probe* p;
    ~DestroyFlag() { p->destroyed = true; }
};

// Has no end of its own, so its flag can be set only by destroying the frame from outside. It
// counts one resume for each frame it is allowed to live.
Routine Forever(Probe* p) {
    DestroyFlag flag{p};
    for (;;) {
        co_await Engine::WaitFrame();
        ++p->resumes;
    }
}

// Each row lets the routine resume once, applies one action and steps twice more. A routine that
// goes on reaches 3 resumes. A stopped one stays at 1, or at 2 where destruction is deferred to
// the end of the frame. Disabling the component is the one row that doesn't stop it.
TEST_F(RoutineTest, StopRules) {
    struct StopCase {
        const char* name;
        std::function<void(World&, Engine::GameObject&, Host&, const Engine::RoutineHandle&)> stop;
        bool stops;
    };
    const std::vector<StopCase> cases = {
        {"stop one", [](World&, Engine::GameObject&, Host& h, const Engine::RoutineHandle& r) { h.StopRoutine(r); }, true},
        {"stop all", [](World&, Engine::GameObject&, Host& h, const Engine::RoutineHandle&) { h.StopAllRoutines(); }, true},
        {"object deactivated", [](World&, Engine::GameObject& g, Host&, const Engine::RoutineHandle&) { g.SetActive(false); }, true},
        {"parent deactivated",
         [](World& w, Engine::GameObject& g, Host&, const Engine::RoutineHandle&) {
             auto& parent = w.CreateObject("parent");
             g.SetParent(&parent);
             parent.SetActive(false);
         },
         true},
        {"component destroyed", [](World&, Engine::GameObject&, Host& h, const Engine::RoutineHandle&) { h.Destroy(); }, true},
        {"object destroyed now", [](World& w, Engine::GameObject& g, Host&, const Engine::RoutineHandle&) { w.DestroyImmediate(g); }, true},
        {"component disabled", [](World&, Engine::GameObject&, Host& h, const Engine::RoutineHandle&) { h.SetEnabled(false); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared outside the inner block, as the last check reads it after the world and its
        // routines have been destroyed.
        Probe probe;
        {
            World w(QuietWorld());
            auto& g = w.CreateObject("g");
            auto& h = g.AddComponent<Host>();
            auto handle = h.StartRoutine(Forever(&probe));
            w.Step(0.1f);
            EXPECT_EQ(probe.resumes, 1);
            c.stop(w, g, h, handle);
            w.Step(0.1f);
            w.Step(0.1f);
            if (c.stops) {
                EXPECT_LE(probe.resumes, 2);  // a deferred destroy still lets this frame run
                EXPECT_TRUE(probe.destroyed) << "the coroutine frame (and its locals) is destroyed";
                EXPECT_FALSE(handle.IsRunning());
            } else {
                EXPECT_EQ(probe.resumes, 3);
                EXPECT_TRUE(handle.IsRunning());
            }
        }
        EXPECT_TRUE(probe.destroyed) << "the world frees every routine";
    }
}

// The first step has already run inside the start call and is suspended when the object goes
// inactive. A count of 0 after two more steps shows that deactivation dropped it for good.
TEST_F(RoutineTest, ReactivatingDoesNotRestartStoppedRoutines) {
    Probe probe;
    host.StartRoutine(Forever(&probe));
    object.SetActive(false);
    object.SetActive(true);
    Steps(2);
    EXPECT_EQ(probe.resumes, 0);
    EXPECT_EQ(host.RunningRoutineCount(), 0u);
}

// The body must not run when the coroutine is called, only when the host starts it. This test
// relies on that: the routine object already exists when the start is refused, and the flag is
// still false.
TEST_F(RoutineTest, StartOnInactiveObjectLogsAndRunsNothing) {
    object.SetActive(false);
    bool ran = false;
    auto h = host.StartRoutine([](bool& r) -> Routine {
        r = true;
        co_return;
    }(ran));
    EXPECT_FALSE(ran);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Error, "inactive"));
}

TEST_F(RoutineTest, StoppingItselfTakesEffectAtTheNextAwait) {
    std::vector<std::string> seen;
    Engine::RoutineHandle self;
    // The handle is passed by reference because it is assigned only after the start call returns,
    // and the first step runs before that. The leading one-frame wait gives the assignment time to
    // happen; stopping before it would use an empty handle.
    self = host.StartRoutine([](Host& h, Engine::RoutineHandle& me, std::vector<std::string>& s) -> Routine {
        co_await Engine::WaitFrame();
        h.StopRoutine(me);
        s.push_back("after stop");  // still runs: the stop lands at the next co_await
        co_await Engine::WaitFrame();
        s.push_back("never");
    }(host, self, seen));
    Steps(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"after stop"}));
    EXPECT_FALSE(self.IsRunning());
}

// From the destroying step on, the fixture's object and host references point at destroyed things,
// so the routine and the checks touch only the probe.
TEST_F(RoutineTest, RoutineThatDestroysItsOwnObjectAtOnceIsSafe) {
    Probe probe;
    host.StartRoutine([](World& w, Engine::GameObject& g, Probe* p) -> Routine {
        DestroyFlag flag{p};
        co_await Engine::WaitFrame();
        w.DestroyImmediate(g);  // tears down the owner while this frame runs
        ++p->resumes;
        co_await Engine::WaitFrame();
        ++p->resumes;
    }(world, object, &probe));
    Steps(3);
    EXPECT_EQ(probe.resumes, 1);
    EXPECT_TRUE(probe.destroyed);
}

// The throw happens during the first step, yet the steps return normally: the exception ends at
// the routine and becomes an error in the console. The second half runs on the same host, which
// still accepts routines after one has failed.
TEST_F(RoutineTest, ExceptionEndsTheRoutineAndIsLogged) {
    auto h = host.StartRoutine([]() -> Routine {
        co_await Engine::WaitFrame();
        throw std::runtime_error("routine failed");
    }());
    Steps(2);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Error, "routine failed"));

    auto nested = host.StartRoutine([]() -> Routine {
        co_await []() -> Routine {
            co_await Engine::WaitFrame();
            throw std::runtime_error("nested failed");
        }();
        ADD_FAILURE() << "the caller does not continue after a failing nested routine";
    }());
    Steps(2);
    EXPECT_FALSE(nested.IsRunning());
    EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Error, "nested failed"));
}

// All rounds share one world, so frames are counted from each round's start. With five steps a
// round the starts are 0, 5, 10 and 15, and the low priority load is due on frame 19.
TEST_F(RoutineTest, BackgroundSceneLoadCompletesAfterPriorityFrames) {
    world.RegisterScene("Lobby", [](Engine::Scene& s) { s.CreateObject("LobbyRoot"); });
    struct Case {
        Engine::ThreadPriority priority;
        int frames;
    };
    for (Case c : {Case{Engine::ThreadPriority::High, 1}, Case{Engine::ThreadPriority::Normal, 2},
                   Case{Engine::ThreadPriority::BelowNormal, 3}, Case{Engine::ThreadPriority::Low, 4}}) {
        SCOPED_TRACE(c.frames);
        world.GetApplication().SetBackgroundLoadingPriority(c.priority);
        log->lines.clear();
        const auto start = world.GetTime().FrameCount();
        host.StartRoutine([](World& w, std::shared_ptr<Log> l) -> Routine {
            co_await w.LoadSceneAsync("Lobby");
            l->Add(w, w.FindObject("LobbyRoot") ? "loaded" : "missing");
        }(world, log));
        Steps(5);
        ASSERT_EQ(log->lines.size(), 1u);
        EXPECT_EQ(log->lines[0], "loaded@" + std::to_string(start + c.frames));
        // Removes this round's root object, so that the next round's lookup depends on its own
        // load and not on what an earlier one left behind.
        world.UnloadScene("Lobby");
    }
}

}  // namespace
