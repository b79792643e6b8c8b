/*
 * Positions objects in 3D from the main camera or from another element, and fits a quad or a
 * canvas to a camera. The camera-based placers recompute from the present camera and write through
 * SetPosition3d. The passenger works in two stages: a routine finds the driver and records the
 * starting positions, then Follow uses them in every late frame. A layout change starts that
 * routine again, because the recorded positions belong to the old layout.
 */
#include "ui/widgets/layout/CameraPlacement.h"

#include <algorithm>
#include <cmath>

#include "core/registry/CommonServiceFactory.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Layout.h"
#include "engine/ui/controls/ScrollRect.h"
#include "ui/framework/navigation/RootCanvasInfo.h"
#include "ui/framework/navigation/ScreenMetrics.h"

namespace Zidavo::Client {

using Engine::UI::Vec3;

namespace {
// Splits the point over two places: x and y go to the 2D transform, z to a WorldDepth that is
// added the first time it is needed.
void SetPosition3d(Engine::GameObject& object, Vec3 p) {
    object.GetTransform().SetPosition({p.x, p.y});
    auto* depth = object.GetComponent<Engine::UI::WorldDepth>();
    if (depth == nullptr) depth = &object.AddComponent<Engine::UI::WorldDepth>();
    depth->z = p.z;
}
}  // namespace

void Position3dOnScreen::Place() {
    Engine::UI::Camera* camera = Engine::UI::Camera::Main(GetWorld());
    if (camera == nullptr) return;
    // Along the ray from its own origin: this engine's cameras are
    // orthographic, every ray runs straight ahead, and from the camera's
    // position each viewport point would land on the view's centre.
    // [dc:ortho-ray-origin]
    const auto ray = camera->ViewportPointToRay(_viewportPoint);
    const Vec3 o = ray.origin;
    // An origin of (3, 2, -10) with direction (0, 0, 1) and distance 500 gives (3, 2, 490).
    SetPosition3d(GetGameObject(), {o.x + ray.direction.x * _distance, o.y + ray.direction.y * _distance,
                                    o.z + ray.direction.z * _distance});
}

void Overlay3dObject::Place() {
    Engine::GameObject* target = _targetObject.Get();
    Engine::UI::Camera* camera = Engine::UI::Camera::Main(GetWorld());
    if (target == nullptr || camera == nullptr) return;
    const Vec3 c = camera->Position3d();
    const Vec3 d = Engine::UI::WorldDepth::PositionOf(*target) - c;
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (length == 0.0f) return;  // the target is at the camera: no line of sight
    // Rescales the offset to the wanted distance: a target offset of (3, 4, 0) has length 5, so a
    // distance of 10 gives k = 2 and an offset of (6, 8, 0).
    const float k = _distanceFromCamera / length;
    SetPosition3d(GetGameObject(), {c.x + d.x * k, c.y + d.y * k, c.z + d.z * k});
}

void FillCameraFrustum::Fill() {
    auto* camera = GetComponentInParent<Engine::UI::Camera>(true);
    if (camera == nullptr) {
        GetWorld().GetConsole().LogWarning("No camera found to fill", this);
        return;
    }
    const Engine::Vec2 target = camera->TargetSize();
    const auto& screen = GetWorld().GetScreen();
    // Width and height both switch on target.y, so the aspect ratio never mixes the camera's
    // target with the screen.
    const float width = target.y > 0 ? target.x : static_cast<float>(screen.Width());
    const float height = target.y > 0 ? target.y : static_cast<float>(screen.Height());
    if (height <= 0.0f) return;  // no view to fill: keep the scale
    // The orthographic size is half the view's height: size 5 on a 1920 by 1080 view gives a scale
    // of about 17.78 by 10.
    const float h = 2.0f * camera->OrthographicSize();
    // The depth scale (0.1) has no axis in this engine's 2D transform scale.
    GetTransform().SetLocalScale({h * width / height, h});
}

void CanvasCameraWrangler::OnFirstFrame() {
    Component::OnFirstFrame();
    auto* canvas = GetComponent<Engine::UI::Canvas>();
    using Duvevoze::Common::CommonServiceFactory;
    if (canvas == nullptr || !CommonServiceFactory::ServiceExists<KivoGUI::RootCanvasInfoService>()) return;
    canvas->worldCamera = CommonServiceFactory::GetService<KivoGUI::RootCanvasInfoService>().RootCanvasCamera();
}

void PositionPassenger::OnCreated() {
    Component::OnCreated();
    _layoutChanged = KivoGUI::ScreenMetrics::OnLayoutChanged([this](bool) { Restart(); });
}

void PositionPassenger::OnTeardown() {
    Component::OnTeardown();
    // The callback captures this component, so the subscription is let go with it.
    _layoutChanged = {};
}

void PositionPassenger::OnFirstFrame() {
    Component::OnFirstFrame();
    Restart();
}

void PositionPassenger::Restart() {
    if (!GetGameObject().ActiveInHierarchy()) return;
    // Stopping the earlier run first keeps two Initialise routines from writing the same fields.
    StopRoutine(_initialising);
    _initialising = StartRoutine(Initialise());
}

Engine::Routine PositionPassenger::Initialise() {
    if (_waitForChildren) {
        auto hasChild = Engine::WaitUntil([this] { return GetGameObject().ChildCount() > 0; });
        co_await hasChild;
    } else {
        co_await Engine::WaitFrame();
    }
    // A driver found by an earlier run is kept and skips this loop. The wait also follows a
    // successful search, so the driver is looked up again below in case it went away meanwhile.
    while (!_currentDriver) {
        if (Engine::GameObject* parent = GetGameObject().Parent()) _currentDriver = parent->GetComponentInChildren<PositionDriver>();
        co_await Engine::WaitSeconds(SearchIntervalSeconds);
    }
    PositionDriver* driver = _currentDriver.Get();
    if (driver == nullptr) co_return;
    if (_forceDriverLayoutHeight > 0)
        if (auto* element = driver->GetComponent<Engine::UI::LayoutElement>()) element->preferredHeight = _forceDriverLayoutHeight;
    if (auto* scroll = GetComponentInParent<Engine::UI::ScrollRect>()) {
        // The scroll position is fixed and the layout forced before measuring, so the recorded
        // positions don't depend on how far the list was scrolled.
        scroll->SetVerticalNormalizedPosition(1.0f);
        Engine::UI::LayoutRebuilder::ForceUpdateCanvases(GetWorld());
    }
    if (auto* rect = GetComponent<Engine::UI::RectTransform>()) {
        const auto corners = rect->GetWorldCorners();
        _worldHeight = std::abs(corners[2].y - corners[0].y);
    }
    // A non-zero _origPos is what lets Follow start. No co_await separates these writes from the
    // height above, so Follow sees them together.
    _origPos = Engine::UI::WorldDepth::PositionOf(GetGameObject());
    _origDriverPos = Engine::UI::WorldDepth::PositionOf(driver->GetGameObject());
}

void PositionPassenger::Follow() {
    PositionDriver* driver = _currentDriver.Get();
    if (!IsInitialised() || driver == nullptr) return;
    const Vec3 p = Engine::UI::WorldDepth::PositionOf(driver->GetGameObject());
    // With both starting heights at 100 and a passenger 50 tall: a driver at 80 takes the
    // passenger to 80, at 130 the passenger is held at 100, and at 160 (moved 60, more than 50) it
    // is pushed to 110.
    const float y = p.y - _origDriverPos.y > _worldHeight ? p.y - _worldHeight : std::min(p.y, _origPos.y);
    SetPosition3d(GetGameObject(), {p.x, y, p.z});
}

}  // namespace Zidavo::Client
