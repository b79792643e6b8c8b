/*
 * Keeps panels, cameras and layout values in step with the screen's portrait or landscape state.
 * The base listener calls Begin on its first frame; subclasses record what they need there and
 * call Listen, after which layout reports reach ScreenChanged. Several of them remember the last
 * orientation they handled and ignore a repeat. Those that restore a portrait value read it from
 * the scene in Begin, before anything overwrites it. The docker goes further and moves its whole
 * panel under a port found by name and orientation.
 */
#include "ui/widgets/layout/Orientation.h"

#include "core/registry/CommonServiceFactory.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RenderLayer.h"
#include "engine/ui/controls/Layout.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/navigation/ScreenMetrics.h"
#include "ui/framework/paging/ViewModelVisibilityGroup.h"
#include "ui/framework/viewmodel/ViewModel.h"
#include "ui/widgets/layout/TransformExtensions.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;
using KivoGUI::ScreenMetrics;
using Engine::UI::RectTransform;

// ---- OrientationListener ----

void OrientationListener::OnFirstFrame() {
    Component::OnFirstFrame();
    Begin();
}

void OrientationListener::Listen() {
    // The lambda captures this, so the subscription must not outlive the component; OnTeardown
    // ends it by assigning an empty one.
    _layoutChanged = ScreenMetrics::OnLayoutChanged([this](bool isLandscape) { ScreenChanged(isLandscape); });
}

void OrientationListener::OnTeardown() {
    Component::OnTeardown();
    _layoutChanged = {};
}

// ---- OrientationDocker ----

void OrientationDocker::Begin() {
    if (ScreenMetrics::ForceLandscape()) return;  // forced landscape: the scene's place is final
    _rectTransform = GetComponent<RectTransform>();
    DockInto();
    Listen();
}

// Caches one RectTransform per orientation. Only active, enabled ports whose name and orientation
// both match count, and the first match wins. A miss is not cached, so the next call searches the
// world again.
RectTransform* OrientationDocker::FindPort(bool landscape) {
    auto& cached = landscape ? _landscapeDockingPort : _portraitDockingPort;
    if (!cached) {
        for (auto* port : GetWorld().FindObjectsOfType<OrientationDockingPort>()) {
            if (port->IsActiveAndEnabled() && port->DockingPortName() == _dockingPortName &&
                port->IsLandscape() == landscape) {
                cached = port->GetComponent<RectTransform>();
                break;
            }
        }
    }
    return cached.Get();
}

namespace {
void SetLayerRecursively(Engine::GameObject& object, int layer) {
    Engine::UI::RenderLayer::Set(object, layer);
    for (Engine::GameObject* child : TransformExtensions::Children(object.GetTransform())) SetLayerRecursively(*child, layer);
}
}  // namespace

void OrientationDocker::DockInto() {
    const bool landscape = ScreenMetrics::IsLandscape();
    // _isLandscape starts false, so a panel that starts in portrait stays where the scene put it
    // until landscape is reported.
    if (landscape == _isLandscape) return;
    // Recorded before the port lookup, so a missing port is warned about once per orientation
    // change and not on repeated reports.
    _isLandscape = landscape;
    RectTransform* port = FindPort(landscape);
    if (port == nullptr) {
        GetWorld().GetConsole().LogWarning("OrientationDocker can't find a port named [" + _dockingPortName + "] to dock into",
                                           this);
        return;
    }
    auto* viewModel = GetComponent<KivoGUI::ViewModel>();
    if (viewModel != nullptr && CommonServiceFactory::ServiceExists<KivoGUI::RootViewStack>())
        CommonServiceFactory::GetService<KivoGUI::RootViewStack>().Remove(viewModel, true);
    Engine::GameObject& panel = GetGameObject();
    panel.SetParent(&port->GetGameObject(), true);
    panel.SetAsFirstSibling();
    if (auto* rect = _rectTransform.Get()) {
        // Corner-to-corner anchors with a zero size delta give the panel the port's own size,
        // whatever size it had before.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
    }
    GetTransform().SetLocalScale({1, 1});
    SetLayerRecursively(panel, Engine::UI::RenderLayer::Of(port->GetGameObject()));
    if (auto* group = port->GetComponent<KivoGUI::ViewModelVisibilityGroup>()) group->HandleChildAdded(Engine::Value(&panel));
    // In portrait the docked panel is hidden through its view model unless _stayActiveInPortrait
    // is set.
    if (!landscape && viewModel != nullptr && !_stayActiveInPortrait) viewModel->SetIsVisible(false);
}

// ---- the simple switches ----

namespace {
// Lower offset (left, bottom) and upper offset (right, top) from the anchors.
void SetOffsets(RectTransform& rect, Engine::Vec2 offsetMin, Engine::Vec2 offsetMax) {
    // Size delta and anchored position are derived from the two offsets and the pivot. Offsets
    // (10, 20) and (-30, -40) give size (-40, -60); with pivot (0.5, 0.5) the position becomes (10
    // - 20, 20 - 30) = (-10, -10).
    const Engine::Vec2 size{offsetMax.x - offsetMin.x, offsetMax.y - offsetMin.y};
    const Engine::Vec2 pivot = rect.Pivot();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition({offsetMin.x + size.x * pivot.x, offsetMin.y + size.y * pivot.y});
}
}  // namespace

void OrientationSizer::Begin() {
    ScreenChanged(ScreenMetrics::IsLandscape());
    Listen();
}

// Reads the orientation from ScreenMetrics instead of the argument, and keeps no last state, so
// each report writes the offsets again.
void OrientationSizer::ScreenChanged(bool) {
    auto* rect = GetComponent<RectTransform>();
    if (rect == nullptr) return;
    if (ScreenMetrics::IsLandscape()) SetOffsets(*rect, _offsetMinLandscape, _offsetMaxLandscape);
    else SetOffsets(*rect, _offsetMinPortrait, _offsetMaxPortrait);
}

void OrientationCameraLayersMask::Begin() {
    _camera = GetComponent<Engine::UI::Camera>();
    ScreenChanged(ScreenMetrics::IsLandscape());
    Listen();
}

void OrientationCameraLayersMask::ScreenChanged(bool) {
    if (auto* camera = _camera.Get()) camera->SetCullingMask(ScreenMetrics::IsLandscape() ? _landscapeMask : _portraitMask);
}

void Dock::Begin() {
    _rectTransform = GetComponent<RectTransform>();
    if (auto* rect = _rectTransform.Get()) {
        // The anchors set in the scene serve as the portrait pair, so they must be read before the
        // first change to landscape.
        _anchorMinPortrait = rect->AnchorMin();
        _anchorMaxPortrait = rect->AnchorMax();
    }
    Listen();
}

void Dock::ScreenChanged(bool isLandscape) {
    if (isLandscape == _isLandscape) return;
    _isLandscape = isLandscape;
    auto* rect = _rectTransform.Get();
    if (rect == nullptr) return;
    if (isLandscape) rect->SetAnchors(_anchorMinLandscape, _anchorMaxLandscape);
    else rect->SetAnchors(_anchorMinPortrait, _anchorMaxPortrait);
    // A zero size delta makes the rectangle fill exactly the area between its new anchors.
    rect->SetSizeDelta({0, 0});
}

void LandscapeActive::Apply() {
    // An empty _isLandscape marks the first call, so Listen runs once, before the value is filled
    // in below.
    if (!_isLandscape.has_value()) Listen();  // first call, from Begin
    bool flag = ScreenMetrics::IsLandscape();
    // With _activeOnPortraitTablet off, forced landscape is treated as portrait: the object is
    // then active only if _isActiveInLandscape is false.
    if (!_activeOnPortraitTablet && ScreenMetrics::ForceLandscape()) flag = false;
    // An empty optional never equals a bool, so the first call always gets past this check and
    // sets the active state.
    if (_isLandscape == flag) return;
    _isLandscape = flag;
    GetGameObject().SetActive(flag == _isActiveInLandscape);
}

void LandscapeLayoutHeight::Begin() {
    _layoutElement = GetComponent<Engine::UI::LayoutElement>();
    // Must come before ScreenChanged, which may replace preferredHeight with the landscape value
    // at once.
    if (auto* element = _layoutElement.Get()) _origHeight = element->preferredHeight;
    ScreenChanged(ScreenMetrics::IsLandscape());
    Listen();
}

void LandscapeLayoutHeight::ScreenChanged(bool isLandscape) {
    if (isLandscape == _isLandscape) return;
    _isLandscape = isLandscape;
    if (auto* element = _layoutElement.Get()) element->preferredHeight = isLandscape ? _landscapeHeight : _origHeight;
}

void LandscapeScale::Begin() {
    // Taken before ScreenChanged for the same reason: in landscape that call overwrites the local
    // scale, and the way back to portrait needs this copy.
    _origScale = GetTransform().LocalScale();
    ScreenChanged(ScreenMetrics::IsLandscape());
    Listen();
}

void LandscapeScale::ScreenChanged(bool isLandscape) {
    if (isLandscape == _isLandscape) return;
    _isLandscape = isLandscape;
    GetTransform().SetLocalScale(isLandscape ? Engine::Vec2{_landscapeScale, _landscapeScale} : _origScale);
}

void LandscapeViewport::Begin() {
    _camera = GetComponent<Engine::UI::Camera>();
    // Without a camera _origRect keeps its default, which is never applied because ScreenChanged
    // needs the camera too.
    if (auto* camera = _camera.Get()) _origRect = camera->ViewportRect();
    ScreenChanged(ScreenMetrics::IsLandscape());
    Listen();
}

void LandscapeViewport::ScreenChanged(bool isLandscape) {
    if (isLandscape == _isLandscape) return;
    _isLandscape = isLandscape;
    if (auto* camera = _camera.Get()) camera->SetViewportRect(isLandscape ? _landscapeRect : _origRect);
}

}  // namespace Zidavo::Client
