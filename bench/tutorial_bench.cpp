// The tutorial layer's per-frame work: the new-user overlay's shade step with
// a highlighted element inside a 200-element tree (aim: under 2 µs a frame),
// and the tutorial highlighter over a target that does not move (aim: no
// panel laid out after the first frame; reported as a counter).
#include <benchmark/benchmark.h>

#include <array>

#include "engine/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/QuietWorld.h"
#include "tutorial/highlight/HighlighterViewModel.h"
#include "tutorial/nux/NewUserExperienceOverlayViewModel.h"

namespace {

using namespace Zidavo::Client;

// A null parent makes the object a root of the world. The returned reference is to a component of
// an object in that world, so it must not be used after the world is gone.
Engine::UI::RectTransform& Rect(Engine::World& world, const char* name, Engine::GameObject* parent, Engine::Vec2 size) {
    auto& rect = world.CreateObject(name, parent).AddComponent<Engine::UI::RectTransform>();
    rect.SetSizeDelta(size);
    return rect;
}

void BM_OverlayShadeStepIn200ElementTree(benchmark::State& state) {
    Engine::World world(DiceTests::QuietWorld());
    auto& root = Rect(world, "Lobby", nullptr, {1080, 1920});
    Engine::GameObject* parent = &root.GetGameObject();
    Engine::UI::RectTransform* deepest = nullptr;
    for (int i = 0; i < 200; ++i) {
        // Every tenth cell hangs on the root and the others on the cell before, which makes 20
        // chains of ten. The last cell, i = 199, ends its chain ten levels under the root, and its
        // offsets of (1, 2) add up to (10, 20).
        auto& rect = Rect(world, "Cell", i % 10 == 0 ? &root.GetGameObject() : parent, {100, 40});
        rect.GetGameObject().GetTransform().SetLocalPosition({1.0f, 2.0f});
        parent = &rect.GetGameObject();
        deepest = &rect;
    }
    auto& object = world.CreateObject("Overlay");
    auto& area = object.AddComponent<Engine::UI::RectTransform>();
    area.SetSizeDelta({1080, 1920});
    auto& overlay = object.AddComponent<NewUserExperienceOverlayViewModel>();
    // The overlay's parts are assigned by hand before the first use. The two shades start with no
    // height, so any height they have later comes from UpdateShades.
    overlay._totalShadeArea = Engine::Ref<Engine::UI::RectTransform>(&area);
    overlay._upperShade = Engine::Ref<Engine::UI::RectTransform>(&Rect(world, "Upper", &object, {1080, 0}));
    overlay._lowerShade = Engine::Ref<Engine::UI::RectTransform>(&Rect(world, "Lower", &object, {1080, 0}));
    overlay.HighlightRectTransform(deepest);
    // One step runs before the loop, so the first placing of the shades is not timed and the loop
    // measures the repeated step over an element that stays where it is.
    overlay.UpdateShades();
    for (auto _ : state) {
        overlay.UpdateShades();
        benchmark::DoNotOptimize(overlay._upperShade->GetRect());
    }
}
BENCHMARK(BM_OverlayShadeStepIn200ElementTree);

void BM_HighlighterFrameWithAStillTarget(benchmark::State& state) {
    Engine::World world(DiceTests::QuietWorld());
    auto& object = world.CreateObject("Highlighter");
    object.AddComponent<Engine::UI::RectTransform>();
    std::array<Engine::Ref<Engine::UI::RectTransform>, HighlighterViewModel::PanelCount> panels;
    for (auto& panel : panels) {
        auto& rect = Rect(world, "Panel", &object, {10, 10});
        rect.GetGameObject().AddComponent<Engine::UI::Image>();
        panel = Engine::Ref<Engine::UI::RectTransform>(&rect);
    }
    auto& highlighter = object.AddComponent<HighlighterViewModel>();
    // The panels have to be in place before Highlight is called, as they are what gets laid out
    // around the target.
    highlighter._panels = panels;
    // The target has no parent and nothing moves it afterwards, so no later frame has a reason to
    // lay the panels out again.
    auto& target = Rect(world, "Score", nullptr, {100, 40});
    highlighter.Highlight(&target, HighlighterViewModel::DefaultShadeColor, 8);
    world.Step(1.0f / 60);
    // The count is read after the first frame, which does the one expected layout. The counter
    // reports only what was added since: if the count is the same after the loop, it shows 0, the
    // aim.
    const int laidOut = highlighter.LayoutCount();
    for (auto _ : state) world.Step(1.0f / 60);
    state.counters["panels_laid_out"] = highlighter.LayoutCount() - laidOut;
}
BENCHMARK(BM_HighlighterFrameWithAStillTarget);

}  // namespace
