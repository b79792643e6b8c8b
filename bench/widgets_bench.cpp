// The widgets that run every frame: the duration texts that countdown
// bindings re-read (per rule, with the allocations each call makes), a frame
// of 100 running tweens, and a frame of a 10-doober reward flight.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/AllocationCount.h"
#include "core/random/EngineRandomImpl.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "tests/ui/widgets/DooberTemplate.h"
#include "ui/widgets/animation/RewardFlights.h"
#include "ui/widgets/animation/TweenPosition.h"
#include "ui/widgets/animation/Tweens.h"
#include "ui/widgets/text/IntExtensions.h"
#include "ui/widgets/text/TimeSpanExtensions.h"

namespace {

using Duvevoze::Common::TimeSpan;
using namespace Zidavo::Client;

using DiceBench::AllocationCounter;

TimeSpan Span(int64_t d, int64_t h, int64_t m, int64_t s) {
    return TimeSpan::FromTicks(d * TimeSpan::TicksPerDay + h * TimeSpan::TicksPerHour + m * TimeSpan::TicksPerMinute +
                               s * TimeSpan::TicksPerSecond);
}

void BM_FriendlyText(benchmark::State& state, TimeSpan span) {
    TimeSpanExtensions::FriendlyText(span);  // the tables are built once, before timing
    AllocationCounter allocations(state);
    for (auto _ : state) benchmark::DoNotOptimize(TimeSpanExtensions::FriendlyText(span));
}
BENCHMARK_CAPTURE(BM_FriendlyText, rule1_days_over_60, Span(1234, 5, 6, 7));
BENCHMARK_CAPTURE(BM_FriendlyText, rule2_days, Span(3, 4, 5, 6));
BENCHMARK_CAPTURE(BM_FriendlyText, rule3_hours, Span(0, 2, 0, 9));
BENCHMARK_CAPTURE(BM_FriendlyText, rule4_minutes, Span(0, 0, 4, 7));
BENCHMARK_CAPTURE(BM_FriendlyText, rule5_seconds, Span(0, 0, 0, 59));

void BM_ThousandsFormattedString(benchmark::State& state) {
    AllocationCounter allocations(state);
    for (auto _ : state) benchmark::DoNotOptimize(IntExtensions::ThousandsFormattedString(1234567));
}
BENCHMARK(BM_ThousandsFormattedString);

Engine::WorldOptions QuietWorld() {
    Engine::WorldOptions options;
    options.echoConsole = false;
    return options;
}

// 100 objects, each with a scale and a position tween that never end during
// the measurement (a very long duration).
void BM_FrameOf100RunningTweens(benchmark::State& state) {
    Engine::World world(QuietWorld());
    std::vector<TweenAnimatable*> tweens;
    for (int i = 0; i < 50; ++i) {
        Engine::GameObject& object = world.CreateObject("tweened");
        Engine::UI::RectTransform::Ensure(object);
        auto& scale = object.AddComponent<TweenScale>();
        auto& position = object.AddComponent<TweenPosition>();
        position._destination = {100, 200};
        for (TweenAnimatable* t : {static_cast<TweenAnimatable*>(&scale), static_cast<TweenAnimatable*>(&position)}) {
            t->SetDuration(1e9f);
            t->StartTween();
            tweens.push_back(t);
        }
    }
    world.Step(1.0f / 60);
    AllocationCounter allocations(state);
    for (auto _ : state) world.Step(1.0f / 60);
    state.counters["tweens"] = static_cast<double>(tweens.size());
}
BENCHMARK(BM_FrameOf100RunningTweens)->Unit(benchmark::kMicrosecond);

// A flight of 10 doobers, measured while all ten are in the air: their
// bursts run long, so each frame steps 10 doobers x 4 tweens and the
// doobers' completion checks.
void BM_FrameOf10DooberFlight(benchmark::State& state) {
    Engine::World world(QuietWorld());
    Duvevoze::Common::CommonServiceFactory::Register<Duvevoze::Common::IRandom>(std::make_shared<EngineRandomImpl>(1u));
    RegisterDooberTemplate(world);
    DooberSequenceable* flight = nullptr;
    {
        Engine::World::BuildScope scope(world);
        Engine::GameObject& object = world.CreateObject("Flight");
        Engine::UI::RectTransform::Ensure(object);
        flight = &object.AddComponent<DooberSequenceable>();
        flight->_dooberTemplate = "Doober";
        flight->_maxDoobers = 10;
        flight->_blastTime = 1e9f;  // the burst never ends while measured
    }
    flight->SetNbrOfDoobers(10);
    flight->SetDooberSprite(Engine::Value(std::string("coin")));
    flight->Reset();
    flight->StartRoutine(flight->Animate());
    world.Step(1.0f / 60);
    AllocationCounter allocations(state);
    for (auto _ : state) world.Step(1.0f / 60);
    Duvevoze::Common::CommonServiceFactory::Unregister<Duvevoze::Common::IRandom>();
}
BENCHMARK(BM_FrameOf10DooberFlight)->Unit(benchmark::kMicrosecond);

}  // namespace
