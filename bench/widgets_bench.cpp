// The widgets that run every frame: the duration texts that countdown
// bindings re-read (per rule, with the allocations each call makes), a frame
// of 100 running tweens, a frame of a 10-doober reward flight, and frames of
// the scroll views (a sticky view with 50 elements at rest and while thrown,
// a page-snap view of 10 pages, a 20-item marquee during a focus run, a lobby
// climb over 100 cells), and the per-frame layout and effect work: a 50-row
// stack of nested heights, the forced layout height and the zero offsetter,
// the vertex glare over 400 vertices and a 40-character warped text rebuild.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>

#include "bench/AllocationCount.h"
#include "core/random/EngineRandomImpl.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "tests/ui/widgets/DooberTemplate.h"
#include "ui/widgets/animation/RewardFlights.h"
#include "ui/widgets/animation/TweenPosition.h"
#include "ui/widgets/animation/Tweens.h"
#include "engine/ui/controls/Layout.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/widgets/scrolling/HorizontalPageSnapScrollRect.h"
#include "ui/widgets/scrolling/LobbyScroller.h"
#include "ui/widgets/scrolling/Marquee.h"
#include "ui/widgets/scrolling/ScrollStickyElement.h"
#include "ui/widgets/scrolling/StickyScrollRect.h"
#include "ui/widgets/text/IntExtensions.h"
#include "ui/widgets/text/TimeSpanExtensions.h"
#include "ui/widgets/effects/SmoothGlare.h"
#include "ui/widgets/layout/LayoutGroups.h"
#include "ui/widgets/layout/PixelSizing.h"
#include "ui/widgets/text/WarpableText.h"
#include "engine/ui/mesh/VertexHelper.h"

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

// A 400 x 200 sticky view over a row of 50 elements, 200 apart, elastic.
StickyScrollRect& StickyRow(Engine::World& world) {
    world.GetScreen().SetSize(1000, 2000);
    Engine::GameObject& canvas = Engine::UI::Canvas::CreateRoot(world, "Canvas");
    Engine::World::BuildScope scope(world);
    Engine::GameObject& viewObject = world.CreateObject("View", &canvas);
    viewObject.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({400, 200});
    auto& view = viewObject.AddComponent<StickyScrollRect>();
    view.m_Stickiness = true;
    view.m_Vertical = false;
    Engine::GameObject& content = world.CreateObject("Content", &viewObject);
    auto& rect = content.AddComponent<Engine::UI::RectTransform>();
    rect.SetSizeDelta({50 * 200, 200});
    rect.SetAnchoredPosition({0, 0});
    view.content = &rect;
    for (int i = 0; i < 50; ++i) {
        Engine::GameObject& e = world.CreateObject("Element", &content);
        auto& r = e.AddComponent<Engine::UI::RectTransform>();
        r.SetSizeDelta({200, 200});
        r.SetAnchoredPosition({-4900.0f + 200.0f * i, 0});
        e.AddComponent<ScrollStickyElement>();
    }
    return view;
}

// At rest: every frame checks that the current element is still reachable
// and in place.
void BM_StickyViewFrameAtRest(benchmark::State& state) {
    Engine::World world(QuietWorld());
    StickyScrollRect& view = StickyRow(world);
    for (int i = 0; i < 120; ++i) world.Step(1.0f / 60);
    AllocationCounter allocations(state);
    for (auto _ : state) world.Step(1.0f / 60);
    state.counters["elements"] = static_cast<double>(view.StickyElements().size());
}
BENCHMARK(BM_StickyViewFrameAtRest)->Unit(benchmark::kMicrosecond);

// Thrown every frame: the release scans all 50 elements for the target, then
// the frame glides toward it with its pass check.
void BM_StickyViewFrameThrown(benchmark::State& state) {
    Engine::World world(QuietWorld());
    StickyScrollRect& view = StickyRow(world);
    for (int i = 0; i < 120; ++i) world.Step(1.0f / 60);
    Engine::UI::PointerEventData release;
    float direction = 1.0f;
    AllocationCounter allocations(state);
    for (auto _ : state) {
        if (view.StickyAnchoredPosition().x > 4000 || view.StickyAnchoredPosition().x < -4000) direction = -direction;
        view.SetVelocity({800.0f * direction, 0});
        view.OnEndDrag(release);
        world.Step(1.0f / 60);
    }
}
BENCHMARK(BM_StickyViewFrameThrown)->Unit(benchmark::kMicrosecond);

// A page-snap view of 10 pages: at rest on a page, and while a snap animates.
void BM_PageSnapViewFrame(benchmark::State& state, bool snapping) {
    Engine::World world(QuietWorld());
    world.GetScreen().SetSize(1000, 2000);
    Engine::GameObject& canvas = Engine::UI::Canvas::CreateRoot(world, "Canvas");
    HorizontalPageSnapScrollRect* view = nullptr;
    {
        Engine::World::BuildScope scope(world);
        Engine::GameObject& viewObject = world.CreateObject("Pages", &canvas);
        viewObject.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({500, 300});
        view = &viewObject.AddComponent<HorizontalPageSnapScrollRect>();
        view->vertical = false;
        view->pageWidth = 500;
        view->minSpeed = 50;
        view->snapTransitionDuration = 1e9f;  // a snap that never ends while measured
        Engine::GameObject& row = world.CreateObject("Row", &viewObject);
        auto& rect = row.AddComponent<Engine::UI::RectTransform>();
        rect.SetPivot({0, 0.5f});
        rect.SetSizeDelta({5000, 300});
        rect.SetAnchoredPosition({-250, 0});
        view->content = &rect;
        for (int i = 0; i < 10; ++i) world.CreateObject("Page", &row).AddComponent<Engine::UI::RectTransform>();
    }
    for (int i = 0; i < 10; ++i) world.Step(1.0f / 60);
    if (snapping) {
        view->snapTransitionDuration = 1e9f;
        view->SnapToPage(-9, false);
    } else {
        view->snapTransitionDuration = 0.1f;
        for (int i = 0; i < 30; ++i) world.Step(1.0f / 60);
    }
    AllocationCounter allocations(state);
    for (auto _ : state) world.Step(1.0f / 60);
}
BENCHMARK_CAPTURE(BM_PageSnapViewFrame, at_rest, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PageSnapViewFrame, snapping, true)->Unit(benchmark::kMicrosecond);

// A 20-item marquee while a focus run animates: each finished run starts the
// next (one frame in about fifteen starts a run; the rest are run frames).
void BM_MarqueeFrameDuringFocusRun(benchmark::State& state) {
    KivoGUI::KivoApplication::ResetForNewWorld();
    Engine::World world(QuietWorld());
    world.GetScreen().SetSize(1000, 2000);
    Engine::GameObject& canvas = Engine::UI::Canvas::CreateRoot(world, "Canvas");
    Marquee* marquee = nullptr;
    {
        Engine::World::BuildScope scope(world);
        Engine::GameObject& object = world.CreateObject("Marquee", &canvas);
        object.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({100, 100});
        auto& target = world.CreateObject("Target", &object).AddComponent<Engine::UI::RectTransform>();
        Engine::GameObject& content = world.CreateObject("Content", &object);
        auto& rect = content.AddComponent<Engine::UI::RectTransform>();
        rect.SetPivot({0, 0.5f});
        rect.SetSizeDelta({2000, 100});
        rect.SetAnchoredPosition({-50, 0});
        auto& grid = content.AddComponent<Engine::UI::GridLayoutGroup>();
        grid.cellSize = {100, 100};
        for (int i = 0; i < 20; ++i) {
            Engine::GameObject& item = world.CreateObject("Item", &content);
            item.AddComponent<Engine::UI::RectTransform>();
            item.AddComponent<MarqueeItem>();
        }
        marquee = &object.AddComponent<Marquee>();
        marquee->_contentRoot = &grid;
        marquee->_focusTarget = &target;
        marquee->_obeyGridSizing = true;
    }
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 60);
    int direction = 1;
    std::uint64_t inFrames = 0;
    {
        AllocationCounter allocations(state);
        for (auto _ : state) {
            if (marquee->FocusComplete()) {
                const int at = marquee->FocusedItemIndex().value_or(0);
                if (at == 0 || at == 19) direction = at == 0 ? 1 : -1;
                marquee->FocusNextItem(direction);  // starts a run: its routine is allocated here
            }
            const std::uint64_t before = DiceBench::HeapAllocations();
            world.Step(1.0f / 60);
            inFrames += DiceBench::HeapAllocations() - before;
        }
    }
    // The frames alone, without the run starts between them.
    state.counters["frame_allocs_per_iter"] =
        benchmark::Counter(static_cast<double>(inFrames), benchmark::Counter::kAvgIterations);
    KivoGUI::KivoApplication::ResetForNewWorld();
}
BENCHMARK(BM_MarqueeFrameDuringFocusRun)->Unit(benchmark::kMicrosecond);

struct BenchCell : ScrollableLobbyCellModel {};
class BenchLobby : public ScrollableLobbyViewModel<BenchCell> {
    ENGINE_CLASS(BenchLobby, ScrollableLobbyViewModelBase)
};
class BenchCellViewModel : public ScrollableLobbyCellViewModel {
    ENGINE_CLASS(BenchCellViewModel, ScrollableLobbyCellViewModel)
public:
    int index = 0;
    int Index() const override { return index; }
    bool IsMe() const override { return index == 0; }
};
using BenchScrollerBase = LobbyScroller<BenchLobby, BenchCellViewModel, BenchCell>;
class BenchScroller : public BenchScrollerBase {
    ENGINE_CLASS(BenchScroller, BenchScrollerBase)
public:
    void Use(BenchLobby& lobby) {
        _lobby = &lobby;
        Setup();
    }
};

// A lobby climb from cell 99 to cell 0 of 100 (9900 units: the climb lasts
// thousands of frames; a finished one is started again outside the timing).
void BM_LobbyClimbFrame(benchmark::State& state) {
    Engine::World world(QuietWorld());
    world.GetScreen().SetSize(1000, 2000);
    Engine::GameObject& canvas = Engine::UI::Canvas::CreateRoot(world, "Canvas");
    Engine::GameObject& listObject = world.CreateObject("List", &canvas);
    listObject.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({400, 400});
    auto& list = listObject.AddComponent<Engine::UI::ScrollRect>();
    list.horizontal = false;
    list.inertia = false;
    Engine::GameObject& content = world.CreateObject("Content", &listObject);
    list.content = &content.AddComponent<Engine::UI::RectTransform>();
    list.content->SetSizeDelta({400, 10000});
    for (int i = 0; i < 100; ++i) {
        Engine::GameObject& cell = world.CreateObject("Cell", &content);
        cell.SetTag("LobbyCell");
        cell.GetTransform().SetPosition({0, -100.0f * static_cast<float>(i)});
        cell.AddComponent<BenchCellViewModel>().index = i;
    }
    auto& lobby = canvas.AddComponent<BenchLobby>();
    lobby._scrollrect = &list;
    auto& scroller = world.CreateObject("Marker", &canvas).AddComponent<BenchScroller>();
    scroller.Use(lobby);
    auto restart = [&] {
        lobby.OnListUpdatedCallback.Invoke(99, 0, 100);
        for (int i = 0; i < 70; ++i) world.Step(1.0f / 60);  // positioned and past the delay
    };
    restart();
    std::uint64_t inFrames = 0;
    {
        AllocationCounter allocations(state);
        for (auto _ : state) {
            if (!scroller.IsClimbing()) {
                state.PauseTiming();
                restart();
                state.ResumeTiming();
            }
            const std::uint64_t before = DiceBench::HeapAllocations();
            world.Step(1.0f / 60);
            inFrames += DiceBench::HeapAllocations() - before;
        }
    }
    // The climb's frames alone, without the restarts between climbs.
    state.counters["frame_allocs_per_iter"] =
        benchmark::Counter(static_cast<double>(inFrames), benchmark::Counter::kAvgIterations);
    Duvevoze::Client::Services::DomainEvents::RemoveAllHandlers();
}
BENCHMARK(BM_LobbyClimbFrame)->Unit(benchmark::kMicrosecond);

// A stack of 50 rows, each declaring its height and holding a nested
// declaration of its own: one layout, as a dirty frame runs it.
void BM_StackLayoutOf50NestedRows(benchmark::State& state) {
    Engine::World world(QuietWorld());
    Engine::GameObject& stack = world.CreateObject("Stack");
    Engine::UI::RectTransform::Ensure(stack).SetSizeDelta({400, 0});
    auto& layout = stack.AddComponent<SimpleStackLayout>();
    for (int i = 0; i < 50; ++i) {
        Engine::GameObject& row = world.CreateObject("Row", &stack);
        Engine::UI::RectTransform::Ensure(row).SetSizeDelta({400, 40});
        row.AddComponent<SimpleStackLayoutHeight>()._height = 40.0f + static_cast<float>(i % 3);
        Engine::GameObject& badge = world.CreateObject("Badge", &row);
        Engine::UI::RectTransform::Ensure(badge);
        badge.AddComponent<SimpleStackLayoutHeight>()._height = 8.0f;
    }
    world.Step(1.0f / 60);
    AllocationCounter allocations(state);
    for (auto _ : state) {
        layout.Layout();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StackLayoutOf50NestedRows)->Unit(benchmark::kMicrosecond);

// The forced layout height over a 20-row vertical group, and the zero
// offsetter of an inset, applied once each.
void BM_ForceLayoutHeightAndZeroOffsetter(benchmark::State& state) {
    Engine::World world(QuietWorld());
    Engine::GameObject& list = world.CreateObject("List");
    Engine::UI::RectTransform::Ensure(list).SetSizeDelta({100, 0});
    auto& group = list.AddComponent<Engine::UI::VerticalLayoutGroup>();
    for (int i = 0; i < 20; ++i) {
        Engine::GameObject& row = world.CreateObject("Row", &list);
        Engine::UI::RectTransform::Ensure(row).SetSizeDelta({100, 30});
        row.AddComponent<Engine::UI::LayoutElement>().preferredHeight = 30;
    }
    Engine::GameObject& frame = world.CreateObject("Frame");
    auto& rect = Engine::UI::RectTransform::Ensure(frame);
    auto& force = frame.AddComponent<ForceLayoutHeight>();
    force.layout = &group;
    force.rectTransform = &rect;
    Engine::GameObject& area = world.CreateObject("Area");
    Engine::UI::RectTransform::Ensure(area).SetSizeDelta({300, 1000});
    Engine::GameObject& inset = world.CreateObject("Inset", &area);
    Engine::UI::RectTransform::Ensure(inset).SetAnchors({0, 0}, {1, 1});
    auto& offsetter = inset.AddComponent<ZeroOffsetter>();
    world.Step(1.0f / 60);
    AllocationCounter allocations(state);
    for (auto _ : state) {
        force.Apply();
        offsetter.Apply();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ForceLayoutHeightAndZeroOffsetter)->Unit(benchmark::kMicrosecond);

// The vertex glare rewriting a mesh of 100 quads (400 vertices).
void BM_SmoothUIGlareOver400Vertices(benchmark::State& state) {
    Engine::World world(QuietWorld());
    Engine::GameObject& o = world.CreateObject("Card");
    o.AddComponent<Engine::UI::Image>();
    auto& glare = o.AddComponent<SmoothUIGlare>();
    Engine::UI::VertexHelper vh;
    for (int q = 0; q < 100; ++q) {
        const float x = static_cast<float>(q % 10) * 12, y = static_cast<float>(q / 10) * 12;
        std::array<Engine::UI::UIVertex, 4> c;
        c[0].position = {x, y, 0};
        c[1].position = {x, y + 10, 0};
        c[2].position = {x + 10, y + 10, 0};
        c[3].position = {x + 10, y, 0};
        vh.AddQuad(c);
    }
    glare.ModifyMesh(vh);  // its reused vertex list grows once, before timing
    AllocationCounter allocations(state);
    for (auto _ : state) {
        glare.ModifyMesh(vh);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SmoothUIGlareOver400Vertices)->Unit(benchmark::kMicrosecond);

// One pre-render rebuild of a 40-character warped label: fresh quads, the
// warp of each character, the upload.
void BM_WarpRebuildOf40Characters(benchmark::State& state) {
    Engine::World world(QuietWorld());
    Engine::GameObject& o = world.CreateObject("Banner");
    auto& label = o.AddComponent<WarpableText>();
    label.GetRectTransform().SetSizeDelta({800, 60});
    label.SetFontSize(20);
    label.SetText("THE QUICK BROWN FOX JUMPS OVER LAZY DOGS");  // 40 characters
    world.Step(1.0f / 60);
    world.Step(1.0f / 60);
    AllocationCounter allocations(state);
    for (auto _ : state) {
        label.Rebuild(Engine::UI::CanvasUpdate::PreRender);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WarpRebuildOf40Characters)->Unit(benchmark::kMicrosecond);


}  // namespace
