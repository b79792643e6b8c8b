/*
 * Measures the root canvas and shows or hides objects as the root view stack changes. The service
 * registers itself on creation and starts Compute there, on the first frame and after each layout
 * change; a new start replaces a run still in progress. Compute waits for the event system, stores
 * the ratio, raises the layout event and then sets the drag threshold. The two followers share no
 * state with the service: they react to RootViewChangedEvent, one by its depth and the other by
 * its top view.
 */
#include "ui/framework/navigation/RootCanvasInfo.h"

#include <cmath>
#include <string>

#include "core/registry/CommonServiceFactory.h"
#include "core/registry/ComponentExtensions.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/navigation/ScreenMetrics.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace KivoGUI {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;

void RootCanvasInfoService::OnCreated() {
    Component::OnCreated();
    CommonServiceFactory::Register<RootCanvasInfoService>(*this);
    _canvasTransform = GetComponent<Engine::UI::RectTransform>();
    _rootCanvas = GetComponent<Engine::UI::Canvas>();
    // The camera that draws the canvas; one on the canvas's own object otherwise.
    _rootCanvasCamera = _rootCanvas && _rootCanvas->worldCamera ? _rootCanvas->worldCamera.Get() : GetComponent<Engine::UI::Camera>();
    Recompute();
}

void RootCanvasInfoService::OnFirstFrame() {
    Component::OnFirstFrame();
    // Restarts the run begun in OnCreated, or makes the first one if the object was inactive then.
    Recompute();
    // The platform's screen manager sits above this layer: its layout
    // changes arrive through the port the assembled client installs.
    const Engine::Ref<RootCanvasInfoService> self(this);
    _screenLayoutChanged = ScreenMetrics::OnLayoutChanged([self](bool) {
        if (self) self->Recompute();
    });
}

void RootCanvasInfoService::OnTeardown() {
    Component::OnTeardown();
    _screenLayoutChanged.Cancel();
    CommonServiceFactory::Unregister<RootCanvasInfoService>(*this);
}

// Does nothing while the object is inactive: the last ratio stays in place until a later call.
void RootCanvasInfoService::Recompute() {
    // A computation still waiting for the event system is replaced, not joined.
    if (GetGameObject().ActiveInHierarchy()) Duvevoze::Common::ComponentExtensions::StartOrRestartRoutine(*this, _computation, Compute());
}

Engine::UI::Camera* RootCanvasInfoService::RootCanvasCamera() const {
    const Engine::UI::Canvas* canvas = _rootCanvas.Get();
    if (canvas && canvas->worldCamera) return canvas->worldCamera.Get();
    return _rootCanvasCamera.Get();
}

Engine::Vec2 RootCanvasInfoService::CoreCanvasSizeDelta() const {
    return _canvasTransform ? _canvasTransform->SizeDelta() : Engine::Vec2{};
}

// Runs in two stages with the event between them, so listeners already read the new ratio but may
// still find the old drag threshold.
Engine::Routine RootCanvasInfoService::Compute() {
    Engine::World& world = GetWorld();
    auto eventSystem = [&world] { return world.FindObjectOfType<Engine::UI::EventSystem>(); };
    auto waitForEvents = Engine::WaitUntil([eventSystem] { return eventSystem() != nullptr; });
    co_await waitForEvents;
    const float screenHeight = static_cast<float>(world.GetScreen().Height());
    const float canvasHeight = _canvasTransform ? _canvasTransform->Size().y : 0.0f;
    // Canvas units per screen pixel: a canvas 1920 high on a screen of 2400 pixels gives 0.8. A
    // screen height of zero gives 0 instead of a division by zero.
    _worldYPerPixel = screenHeight > 0.0f ? canvasHeight / screenHeight : 0.0f;
    DomainEvents::Raise(_layoutChangedEvent);
    // Handlers of the event have run since the first wait, and the event system is dereferenced
    // below, so its presence is established again.
    auto waitAgain = Engine::WaitUntil([eventSystem] { return eventSystem() != nullptr; });
    co_await waitAgain;
    // Rounded to whole pixels: 96 dpi gives 9.6, hence 10.
    const int threshold = static_cast<int>(std::lround(world.GetScreen().Dpi() * 0.1f));
    eventSystem()->SetDragThreshold(static_cast<float>(threshold));
    world.GetConsole().Log("pixelDragThreshold = " + std::to_string(threshold));
}

// Scales by reference size over screen size. With a reference of 1080x1920, a screen of 1440x2560
// and a match of 0 (width only), the scale is 0.75 and a delta of (100, 40) becomes (75, 30). A
// match of 1 uses the height only. Unsupported modes log an error and return the delta unscaled.
Engine::Vec2 RootCanvasInfoService::TransformScreenDeltaToCanvas(Engine::Vec2 delta) const {
    if (scaleMode != ScaleMode::ScaleWithScreenSize || screenMatchMode != ScreenMatchMode::MatchWidthOrHeight) {
        GetWorld().GetConsole().LogError("Trying to transform a screen delta for an unsupported canvas type.");
        return delta;
    }
    const auto& screen = GetWorld().GetScreen();
    const float width = static_cast<float>(screen.Width());
    const float height = static_cast<float>(screen.Height());
    if (width <= 0.0f || height <= 0.0f) return delta;
    const float scale = Engine::Mathf::LerpUnclamped(referenceResolution.x / width, referenceResolution.y / height,
                                                     matchWidthOrHeight);
    return delta * scale;
}

// --- Stack followers --------------------------------------------------------------------------

void DisabledWhenViewStackTop::OnFirstFrame() {
    Component::OnFirstFrame();
    const auto& forced = RootViewStack::Environment().IsForceLandscape;
    // The hook is asked only here. If it is unset or says no, nothing is subscribed and the object
    // keeps its state.
    if (!(forced && forced())) return;
    const Engine::Ref<DisabledWhenViewStackTop> self(this);
    _rootViewChangedHandler = DomainEvents::Subscribe<RootViewChangedEvent>([self](const RootViewChangedEvent& e) {
        if (self) self->GetGameObject().SetActive(e.NewDepth > 1);
    });
    // The event tells only of later changes, so the present depth is applied directly. A stack
    // that is not registered counts as depth 0, which hides the object.
    const int depth = CommonServiceFactory::ServiceExists<RootViewStack>() ? CommonServiceFactory::GetService<RootViewStack>().Depth() : 0;
    GetGameObject().SetActive(depth > 1);
}

void RootViewStackVisibility::OnFirstFrame() {
    Component::OnFirstFrame();
    // Collected once: graphics added below this object later are not switched.
    for (Engine::UI::Graphic* g : GetGameObject().GetComponentsInChildren<Engine::UI::Graphic>(true)) _renderers.emplace_back(g);
    const Engine::Ref<RootViewStackVisibility> self(this);
    _rootViewChangedHandler = DomainEvents::Subscribe<RootViewChangedEvent>([self](const RootViewChangedEvent& e) {
        if (self) self->HandleChanged(e);
    });
}

void RootViewStackVisibility::HandleChanged(const RootViewChangedEvent& e) {
    // The search for the owning view model waits for the first stack change and is made once, even
    // if it finds none. Without an owner, onTop is false and the graphics are disabled.
    if (!_attachedLookedUp) {
        _attachedLookedUp = true;
        _attachedViewModel = GetGameObject().GetComponentInParent<ViewModel>(true);
    }
    const bool onTop = _attachedViewModel && e.NewView == _attachedViewModel.Get();
    for (auto& renderer : _renderers)
        if (renderer) renderer->SetEnabled(onTop);
}

}  // namespace KivoGUI
