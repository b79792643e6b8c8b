/*
 * Computes sizes and scales for UI elements from screen pixels, aspect ratios, layout groups or a
 * camera's viewport. Two of the components depend on the root canvas service, so they wait in a
 * routine before measuring and then measure again when a layout change is reported. The others
 * work from their own object or assigned references, on the first frame or on every frame. The
 * sizing methods return without writing when a reference they need is missing, which leaves the
 * previous size or scale in place.
 */
#include "ui/widgets/layout/PixelSizing.h"

#include <algorithm>
#include <cmath>

#include "core/registry/CommonServiceFactory.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Layout.h"
#include "ui/framework/navigation/RootCanvasInfo.h"
#include "ui/framework/navigation/ScreenMetrics.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;
using KivoGUI::RootCanvasInfoService;

// ---- AbsolutePixelHeight ----

void AbsolutePixelHeight::OnFirstFrame() {
    Component::OnFirstFrame();
    StartRoutine(Begin());
}

Engine::Routine AbsolutePixelHeight::Begin() {
    co_await Engine::WaitFrame();
    // The service is looked up only this once, after a one-frame wait. If it is not registered by
    // then, _rootCanvasInfo stays null and each later Layout call returns early.
    if (CommonServiceFactory::ServiceExists<RootCanvasInfoService>())
        _rootCanvasInfo = &CommonServiceFactory::GetService<RootCanvasInfoService>();
    _rectTransform = GetComponent<Engine::UI::RectTransform>();
    Layout();
    _layoutChangedHandler =
        DomainEvents::Subscribe<KivoGUI::RootCanvasLayoutChangedEvent>([this](const auto&) { Layout(); });
}

void AbsolutePixelHeight::Layout() {
    // Layout is public, so this flag makes a call after teardown do nothing.
    if (_isDestroyed) return;
    auto* rect = _rectTransform.Get();
    auto* info = _rootCanvasInfo.Get();
    if (rect == nullptr || info == nullptr) return;
    // An object without children still counts as one row. With 3 children, _numPixels 2 and 0.5
    // world units per pixel, the height is 3 * 0.5 * 2 = 3; the width is kept.
    const auto rows = static_cast<float>(std::max<std::size_t>(GetGameObject().ChildCount(), 1));
    rect->SetSizeDelta({rect->SizeDelta().x, rows * info->WorldYPerPixel() * static_cast<float>(_numPixels)});
}

void AbsolutePixelHeight::OnTeardown() {
    Component::OnTeardown();
    _isDestroyed = true;
    _layoutChangedHandler = {};
}

// ---- PixelRectSizer ----

void PixelRectSizer::OnActivated() {
    Component::OnActivated();
    // Computed afresh from the configured height on each activation, so the landscape enlargement
    // below does not build up when the object is switched off and on.
    _heightPixels = KivoGUI::ScreenMetrics::ToPixels(GetWorld(), _heightDevicePixelsAndroid);
    const auto& screen = GetWorld().GetScreen();
    // A screen wider than it is tall enlarges the height and rounds up: 50 pixels become ceil(50 /
    // 0.6) = 84.
    if (screen.Width() > screen.Height()) _heightPixels = static_cast<int>(std::ceil(_heightPixels / 0.6));
    _mainCamera = Engine::UI::Camera::Main(GetWorld());
    _layoutElement = GetComponent<Engine::UI::LayoutElement>();
    StartRoutine(WaitForRootCanvas());
}

Engine::Routine PixelRectSizer::WaitForRootCanvas() {
    auto serviceArrived = Engine::WaitUntil([] { return CommonServiceFactory::ServiceExists<RootCanvasInfoService>(); });
    co_await serviceArrived;
    co_await Engine::WaitFrame();
    // Checked again because a frame has passed since the wait ended, and the service may have been
    // unregistered in the meantime.
    if (CommonServiceFactory::ServiceExists<RootCanvasInfoService>())
        _rootCanvasTransform = CommonServiceFactory::GetService<RootCanvasInfoService>().CoreCanvasTransform();
    UpdateHeight();
}

void PixelRectSizer::OnFirstFrame() {
    Component::OnFirstFrame();
    // A report that arrives before the root canvas is known has no effect, as UpdateHeight returns
    // early; WaitForRootCanvas makes the first real call itself.
    _layoutChanged = KivoGUI::ScreenMetrics::OnLayoutChanged([this](bool) { UpdateHeight(); });
}

void PixelRectSizer::UpdateHeight() {
    auto* root = _rootCanvasTransform.Get();
    auto* element = _layoutElement.Get();
    if (root == nullptr || element == nullptr) return;
    auto* camera = _mainCamera.Get();
    // Without a main camera the root canvas is drawn over the whole screen,
    // which a full-screen camera's pixel height would be. [dc:pixel-sizer-screen-height]
    const float cameraPixels = camera ? camera->PixelHeight() : static_cast<float>(GetWorld().GetScreen().Height());
    if (cameraPixels <= 0.0f) return;  // nothing to measure against: keep the last height
    // Converts pixels to canvas units and rounds up to a whole unit. With a root 1000 units high,
    // a camera of 1600 pixels and 84 wanted pixels: 1000 / 1600 * 84 = 52.5, so 53.
    element->preferredHeight = std::ceil(root->Size().y / cameraPixels * static_cast<float>(_heightPixels));
}

// ---- AspectRatioMinHeight ----

void AspectRatioMinHeight::OnFirstFrame() {
    Component::OnFirstFrame();
    _rectTransform = GetComponent<Engine::UI::RectTransform>();
    auto* element = GetComponent<Engine::UI::LayoutElement>();
    // Adds a layout element when the object has none, so UpdateHeight has somewhere to write its
    // minimum.
    _layoutElement = element ? element : &GetGameObject().AddComponent<Engine::UI::LayoutElement>();
    // _runOnce chooses between this single measurement and one in every OnFrame; a width that
    // changes later is followed only in the second case.
    if (_runOnce) UpdateHeight();
}

void AspectRatioMinHeight::OnFrame() {
    Component::OnFrame();
    if (!_runOnce) UpdateHeight();
}

void AspectRatioMinHeight::UpdateHeight() {
    auto* rect = _rectTransform.Get();
    auto* element = _layoutElement.Get();
    // Written as a negated comparison so that a NaN ratio is rejected along with zero and negative
    // ones.
    if (rect == nullptr || element == nullptr || !(_aspectRatio > 0.0f)) return;
    // Width 320 with ratio 1.6 and _addHeight 10 gives 10 + 200 = 210.
    element->minHeight = _addHeight + rect->Size().x / _aspectRatio;
}

// ---- ForceLayoutHeight ----

void ForceLayoutHeight::OnLateFrame() {
    Component::OnLateFrame();
    Apply();
}

// Takes the height from the layout group and keeps the rectangle's width. Both references are
// public fields to be set from outside; with either one null nothing happens.
void ForceLayoutHeight::Apply() {
    auto* group = layout.Get();
    auto* rect = rectTransform.Get();
    if (group == nullptr || rect == nullptr) return;
    const float preferred = group->PreferredSize().y;
    const Engine::Vec2 size = rect->SizeDelta();
    if (size.y != preferred) rect->SetSizeDelta({size.x, preferred + additionalHeight});
}

// ---- ZeroOffsetter ----

void ZeroOffsetter::OnFrame() {
    Component::OnFrame();
    Apply();
}

void ZeroOffsetter::Apply() {
    if (!_rectXform) _rectXform = GetComponent<Engine::UI::RectTransform>();
    auto* rect = _rectXform.Get();
    if (rect == nullptr) return;
    // Lower offset y = Inset, upper offset y = -Inset; x is left alone.
    const float height = -2.0f * Inset;
    const Engine::Vec2 size = rect->SizeDelta();
    const Engine::Vec2 position = rect->AnchoredPosition();
    // The size delta is -180, so the position depends on the pivot: y is 90 for pivot 0, 0 for
    // pivot 0.5 and -90 for pivot 1.
    const float y = Inset + height * rect->Pivot().y;
    // Apply runs every frame, so a rectangle already in place is not written again.
    if (size.y == height && position.y == y) return;
    rect->SetSizeDelta({size.x, height});
    rect->SetAnchoredPosition({position.x, y});
}

// ---- ViewportCanvasScaler ----

void ViewportCanvasScaler::OnFrame() {
    Component::OnFrame();
    HandleScaleWithScreenSize();
}

void ViewportCanvasScaler::HandleScaleWithScreenSize() {
    if (!_canvas) _canvas = GetComponent<Engine::UI::Canvas>();
    auto* canvas = _canvas.Get();
    if (canvas == nullptr) return;
    const auto& screen = GetWorld().GetScreen();
    Engine::Vec2 size{static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
    if (auto* camera = canvas->worldCamera.Get()) {
        const Engine::Rect viewport = camera->ViewportRect();
        // The viewport is a fraction of the screen: a width of 0.5 on a 1920-pixel screen leaves
        // 960 pixels to scale for.
        size = {size.x * viewport.width, size.y * viewport.height};
    }
    const Engine::Vec2 reference = referenceResolution;
    // Zero or negative sizes would break the divisions and logarithms below; NaN fails these
    // comparisons too.
    if (!(size.x > 0 && size.y > 0 && reference.x > 0 && reference.y > 0)) return;  // keep the previous scale
    float scale = 1.0f;
    switch (screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            const float logWidth = std::log2(size.x / reference.x);
            const float logHeight = std::log2(size.y / reference.y);
            // Blends the two ratios on a log scale. For 1600x600 against 800x600 the logs are 1
            // and 0, so a match of 0 gives scale 2, a match of 1 gives 1, and 0.5 gives about
            // 1.41.
            scale = std::pow(2.0f, logWidth + (logHeight - logWidth) * matchWidthOrHeight);
            break;
        }
        case ScreenMatchMode::Expand:
            // The smaller ratio keeps the canvas at least as large as the reference on both axes:
            // 1600x600 against 800x600 gives 1.
            scale = std::min(size.x / reference.x, size.y / reference.y);
            break;
        case ScreenMatchMode::Shrink:
            // The larger ratio keeps the canvas no larger than the reference on either axis: the
            // same sizes give 2, a canvas of 800x300.
            scale = std::max(size.x / reference.x, size.y / reference.y);
            break;
    }
    canvas->SetScaleFactor(scale);
    // This engine's canvas has no pixels-per-unit setting: the scaler keeps
    // the value it would apply. [dc:viewport-scaler-ppu]
    _appliedPixelsPerUnit = referencePixelsPerUnit;
}

}  // namespace Zidavo::Client
