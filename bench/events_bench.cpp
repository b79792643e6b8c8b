// The scratch pad's stroke: one frame of a swipe of 10 units across a card of
// six cells with three targets each (the segment sampled every 0.1 units
// against every cell not yet reported), with the allocations it makes.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/AllocationCount.h"
#include "engine/Engine.h"
#include "engine/ui/Camera.h"
#include "engine/ui/MeshRendering.h"
#include "engine/ui/RectTransform.h"
#include "events/scratchers/ScratchPads.h"

namespace {

using DiceBench::AllocationCounter;
using namespace Zidavo::Client;

void BM_SketchPadStrokeFrame(benchmark::State& state) {
    Engine::World world;
    // Screen pixels are world units; the pad's 1000 by 400 pixels map onto a 10 by 4 surface.
    auto& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetPosition({540, 960});
    cameraObject.AddComponent<Engine::UI::Camera>().SetOrthographicSize(960);
    auto& padObject = world.CreateObject("Pad");
    padObject.GetTransform().SetPosition({540, 960});
    padObject.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1000, 400});
    auto& pad = padObject.AddComponent<SketchPad>();
    auto& background = world.CreateObject("Background");
    background.GetTransform().SetPosition({5, 2});
    background.AddComponent<Engine::UI::BoxCollider>().size = {10, 4, 0};
    pad._background = &background;
    pad._renderCamera = &world.CreateObject("PadCamera").AddComponent<Engine::UI::Camera>();
    pad._strokeStartObject = &world.CreateObject("Start");
    pad._strokeEndObject = &world.CreateObject("End");
    pad._strokeLineObject = &world.CreateObject("Line");
    // Targets off the swipe's line: no cell is ever reported, so every frame tests all six.
    for (int cell = 0; cell < 6; ++cell) {
        CellTargets targets;
        for (int t = 0; t < 3; ++t) {
            auto& target = world.CreateObject("Target");
            target.GetTransform().SetPosition({1.0f + 1.5f * static_cast<float>(cell) + 0.3f * static_cast<float>(t), 3.5f});
            targets.Targets.emplace_back(&target);
        }
        pad._cellTargets.push_back(std::move(targets));
    }
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);  // the pad's start and reset
    auto& input = world.GetInput();
    input.SetMousePresent(true);
    input.SetMousePosition({40, 960});
    input.SetMouseButton(0, true);
    input.BeginFrame();
    pad.StrokeStep();  // the press
    bool right = true;
    AllocationCounter allocations(state);
    for (auto _ : state) {
        input.SetMousePosition({right ? 1040.0f : 40.0f, 960});  // 10 surface units each way
        input.BeginFrame();
        pad.StrokeStep();
        right = !right;
    }
    benchmark::DoNotOptimize(pad.IsCellReported(0));
}
BENCHMARK(BM_SketchPadStrokeFrame);

}  // namespace

