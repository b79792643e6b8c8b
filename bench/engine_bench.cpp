// One engine frame with 1,000 components doing per-frame work and 1,000
// routines suspended on frame waits (each resumed once per frame).
#include <benchmark/benchmark.h>

#include "engine/Engine.h"

namespace {

class Ticker : public Engine::Component {
    ENGINE_CLASS(Ticker, Engine::Component)
public:
    long long ticks = 0;

protected:
    void OnFrame() override { ++ticks; }
};

Engine::Routine EveryFrame(long long* resumes) {
    for (;;) {
        co_await Engine::WaitFrame();
        ++*resumes;
    }
}

void BM_FrameWith1000ComponentsAnd1000Routines(benchmark::State& state) {
    Engine::WorldOptions options;
    options.echoConsole = false;
    Engine::World world(options);
    long long resumes = 0;
    Engine::GameObject* parent = nullptr;
    for (int i = 0; i < 1000; ++i) {
        // Ten objects per parent: a realistic, not flat, hierarchy.
        if (i % 10 == 0) parent = &world.CreateObject("group");
        auto& t = world.CreateObject("ticker", parent).AddComponent<Ticker>();
        t.StartRoutine(EveryFrame(&resumes));
    }
    world.Step(1.0f / 60);  // first frames out of the way
    for (auto _ : state) world.Step(1.0f / 60);
    benchmark::DoNotOptimize(resumes);
    state.counters["routine_resumes_per_frame"] =
        benchmark::Counter(static_cast<double>(resumes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameWith1000ComponentsAnd1000Routines)->Unit(benchmark::kMicrosecond);

// The same with the routines waiting on game seconds that never come due:
// the cost of checking idle waits.
void BM_FrameWith1000IdleTimedRoutines(benchmark::State& state) {
    Engine::WorldOptions options;
    options.echoConsole = false;
    Engine::World world(options);
    auto& host = world.CreateObject("host").AddComponent<Ticker>();
    for (int i = 0; i < 1000; ++i)
        host.StartRoutine([]() -> Engine::Routine { co_await Engine::WaitSeconds(1e9); }());
    for (auto _ : state) world.Step(1.0f / 60);
}
BENCHMARK(BM_FrameWith1000IdleTimedRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace
