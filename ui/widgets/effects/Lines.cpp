/*
 * Draws straight lines between pairs of scene objects once a camera has rendered. A SimpleLine
 * puts itself on the SimpleLineRenderer's list, and the renderer calls Render on the lines it
 * holds each time its camera's PostRender fires, passing the world height of one screen pixel. The
 * two find each other through the service registry, and a line that wakes before the renderer is
 * registered waits for it. A line that belongs to a screen also leaves and rejoins the list with
 * that screen's transitions.
 */
#include "ui/widgets/effects/Lines.h"

#include <algorithm>
#include <cmath>

#include "core/registry/CommonServiceFactory.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LineDrawing.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/navigation/RootCanvasInfo.h"
#include "ui/framework/navigation/ScreenMetrics.h"
#include "ui/framework/segues/Segue.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;

namespace {
// Null until StartUp has registered the renderer and again after its teardown, so callers check
// the result each time.
SimpleLineRenderer* Renderer() {
    return CommonServiceFactory::FindService<SimpleLineRenderer>();
}
}  // namespace

// ---- SimpleLineRenderer ----

void SimpleLineRenderer::OnActivated() {
    Component::OnActivated();
    // The camera must sit on the same object; without one, lines are still listed but nothing
    // draws them.
    if (auto* camera = GetComponent<Engine::UI::Camera>())
        _afterRender = camera->PostRender().Connect([this] { Draw(); });
}

void SimpleLineRenderer::OnDeactivated() {
    Component::OnDeactivated();
    _afterRender = {};
}

void SimpleLineRenderer::OnFirstFrame() {
    Component::OnFirstFrame();
    StartRoutine(StartUp());
}

Engine::Routine SimpleLineRenderer::StartUp() {
    co_await Engine::WaitFrame();
    // Computed before registering: lines take the service's presence as the sign that the renderer
    // is ready, so the pixel size should be known by then.
    ComputeWorldYPerPixel();
    _layoutChanged = KivoGUI::ScreenMetrics::OnLayoutChanged([this](bool) { ComputeWorldYPerPixel(); });
    CommonServiceFactory::Register<SimpleLineRenderer>(*this);
    _registered = true;
}

void SimpleLineRenderer::OnTeardown() {
    Component::OnTeardown();
    _layoutChanged = {};
    // Teardown can come before StartUp has got as far as registering, in which case there is
    // nothing to take back.
    if (_registered) CommonServiceFactory::Unregister<SimpleLineRenderer>(*this);
    _registered = false;
}

void SimpleLineRenderer::ComputeWorldYPerPixel() {
    if (!CommonServiceFactory::ServiceExists<KivoGUI::RootCanvasInfoService>()) return;
    Engine::UI::Canvas* root = CommonServiceFactory::GetService<KivoGUI::RootCanvasInfoService>().RootCanvas();
    const int pixels = GetWorld().GetScreen().Height();
    if (root == nullptr || pixels <= 0) return;  // no height to divide by: keep the last value
    const auto corners = Engine::UI::RectTransform::Ensure(root->GetGameObject()).GetWorldCorners();
    // Corners 0 and 2 are opposite each other, so their y distance is the canvas height: 10 world
    // units over 1000 pixels give 0.01 per pixel.
    _worldYPerPixel = std::fabs(corners[2].y - corners[0].y) / static_cast<float>(pixels);
}

bool SimpleLineRenderer::Holds(const SimpleLine& line) const {
    return std::any_of(_lines.begin(), _lines.end(), [&](const auto& held) { return held.Get() == &line; });
}

void SimpleLineRenderer::AddLine(SimpleLine& line) {
    // Lines are held by reference and can die while listed, so dead entries are swept out here and
    // in RemoveLine.
    std::erase_if(_lines, [](const auto& held) { return !held; });
    // Activation and the screen's transition can both add the same line; a second entry would draw
    // it twice.
    if (!Holds(line)) _lines.emplace_back(&line);
}

void SimpleLineRenderer::RemoveLine(SimpleLine& line) {
    std::erase_if(_lines, [&](const auto& held) { return !held || held.Get() == &line; });
}

void SimpleLineRenderer::Draw() {
    // Goes by index and reads the size anew each time, so a list that changes during a Render does
    // not leave a dangling iterator.
    for (std::size_t i = 0; i < _lines.size(); ++i)
        if (SimpleLine* line = _lines[i].Get()) line->Render(_worldYPerPixel);
}

// ---- SimpleLine ----

void SimpleLine::OnActivated() {
    Component::OnActivated();
    if (auto* renderer = Renderer()) {
        renderer->AddLine(*this);
    } else {
        _waitForRenderer = StartRoutine(AddWhenRendererExists());
    }
    // Searched only while no owner is known, so enabling the line again does not repeat the search
    // once a screen has been found.
    if (!_owningViewModel) FindOwningViewModel();
}

Engine::Routine SimpleLine::AddWhenRendererExists() {
    while (Renderer() == nullptr) co_await Engine::WaitFrame();
    Renderer()->AddLine(*this);
}

void SimpleLine::FindOwningViewModel() {
    Engine::GameObject* root = nullptr;
    if (CommonServiceFactory::ServiceExists<KivoGUI::RootCanvasInfoService>())
        if (auto* canvas = CommonServiceFactory::GetService<KivoGUI::RootCanvasInfoService>().RootCanvas())
            root = &canvas->GetGameObject();
    // Climbs from the parent and takes the nearest object that has both a ViewModel and a Segue;
    // one with a ViewModel alone is passed over. The climb ends at the root canvas, and a line
    // with no such ancestor stays without an owner.
    for (Engine::GameObject* o = GetGameObject().Parent(); o != nullptr && o != root; o = o->Parent()) {
        if (const auto* canvas = o->GetComponent<Engine::UI::Canvas>(); canvas && canvas->IsRootCanvas()) break;
        auto* viewModel = o->GetComponent<KivoGUI::ViewModel>();
        if (viewModel == nullptr || o->GetComponent<KivoGUI::Segue>() == nullptr) continue;
        _owningViewModel = viewModel;
        // The line goes as soon as its screen starts to leave, and comes back as it starts to return.
        _onTransitionIn = viewModel->WillTransitionIn.Connect([this] {
            if (auto* renderer = Renderer()) renderer->AddLine(*this);
        });
        _onTransitionOut = viewModel->WillTransitionOut.Connect([this] {
            if (auto* renderer = Renderer()) renderer->RemoveLine(*this);
        });
        return;
    }
}

void SimpleLine::OnDeactivated() {
    Component::OnDeactivated();
    StopRoutine(_waitForRenderer);  // disabling alone would not stop it
    _waitForRenderer = {};
    // Does no harm when the line was never added or its screen's transition has already removed
    // it.
    if (auto* renderer = Renderer()) renderer->RemoveLine(*this);
}

void SimpleLine::OnTeardown() {
    Component::OnTeardown();
    _onTransitionIn = {};
    _onTransitionOut = {};
}

void SimpleLine::Render(float worldYPerPixel) {
    // A line without an owning screen skips this test and is drawn whenever both its ends exist.
    if (const auto* screen = _owningViewModel.Get(); screen && (!screen->IsVisible() || !screen->IsActiveAndEnabled())) return;
    const Engine::GameObject* start = _start.Get();
    const Engine::GameObject* end = _end.Get();
    if (start == nullptr || end == nullptr) return;
    const Engine::UI::Vec3 from = Engine::UI::WorldDepth::PositionOf(*start);
    const Engine::UI::Vec3 to = Engine::UI::WorldDepth::PositionOf(*end);
    Engine::UI::LineBatches& lines = Engine::UI::LineBatches::Of(GetWorld());
    // Three copies of the line, one pixel apart, make up its thickness. With 0.01 world units per
    // pixel and both ends at y = 2, the rows lie at 1.99, 2 and 2.01, each with its own material.
    const std::pair<Engine::UI::Material*, float> rows[] = {
        {_lineMaterialBottom.get(), -worldYPerPixel}, {_lineMaterialMiddle.get(), 0.0f}, {_lineMaterialTop.get(), worldYPerPixel}};
    for (const auto& [material, dy] : rows) {
        // A row without a material, or whose Begin fails, is left out, and the other rows are
        // still drawn. End is reached only after a Begin that succeeded.
        if (material == nullptr || !lines.Begin(*material)) continue;
        lines.Vertex({from.x, from.y + dy, from.z});
        lines.Vertex({to.x, to.y + dy, to.z});
        lines.End();
    }
}

}  // namespace Zidavo::Client
