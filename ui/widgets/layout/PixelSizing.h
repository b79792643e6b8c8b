#pragma once
// Elements sized in screen pixels or physical units, or after something else:
//   AbsolutePixelHeight          max(children, 1) x _numPixels screen pixels tall
//   PixelRectSizer               a layout element of a fixed physical height
//   AspectRatioMinHeight         minimum height from the width and a ratio
//   ForceLayoutHeight            a rectangle as tall as a layout group wants
//   ZeroOffsetter                inset 90 units at the bottom and the top
//   MinimumPhysicalPixelHeight   a marker with a height setting, no behaviour
//   ViewportCanvasScaler         scales its canvas for its camera's viewport
// Every event subscription ends with its component.
#include "core/events/DomainEvents.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"

namespace Engine::UI {
class Camera;
class Canvas;
class LayoutElement;
class LayoutGroup;
class RectTransform;
}  // namespace Engine::UI

namespace KivoGUI {
class RootCanvasInfoService;
}

namespace Zidavo::Client {

class AbsolutePixelHeight : public Engine::Component {
    ENGINE_CLASS(AbsolutePixelHeight, Engine::Component)
public:
    int _numPixels = 1;
    void Layout();

protected:
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    Engine::Routine Begin();
    Engine::Ref<KivoGUI::RootCanvasInfoService> _rootCanvasInfo;
    Engine::Ref<Engine::UI::RectTransform> _rectTransform;
    Duvevoze::Client::Services::DomainEventSubscription _layoutChangedHandler;
    bool _isDestroyed = false;
};

class PixelRectSizer : public Engine::Component {
    ENGINE_CLASS(PixelRectSizer, Engine::Component)
public:
    int _heightDevicePixelsAndroid = 0;
    int HeightPixels() const { return _heightPixels; }
    void UpdateHeight();

protected:
    void OnActivated() override;
    void OnFirstFrame() override;

private:
    Engine::Routine WaitForRootCanvas();
    int _heightPixels = 0;
    Engine::Ref<Engine::UI::LayoutElement> _layoutElement;
    Engine::Ref<Engine::UI::RectTransform> _rootCanvasTransform;
    Engine::Ref<Engine::UI::Camera> _mainCamera;
    Engine::Subscription _layoutChanged;
};

class AspectRatioMinHeight : public Engine::Component {
    ENGINE_CLASS(AspectRatioMinHeight, Engine::Component)
public:
    float _aspectRatio = 1.0f;
    float _addHeight = 0.0f;
    bool _runOnce = true;
    void UpdateHeight();

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    Engine::Ref<Engine::UI::RectTransform> _rectTransform;
    Engine::Ref<Engine::UI::LayoutElement> _layoutElement;
};

class ForceLayoutHeight : public Engine::Component {
    ENGINE_CLASS(ForceLayoutHeight, Engine::Component)
public:
    Engine::Ref<Engine::UI::LayoutGroup> layout;
    Engine::Ref<Engine::UI::RectTransform> rectTransform;
    float additionalHeight = 0.0f;
    void Apply();

protected:
    void OnLateFrame() override;
};

class ZeroOffsetter : public Engine::Component {
    ENGINE_CLASS(ZeroOffsetter, Engine::Component)
public:
    static constexpr float Inset = 90.0f;
    void Apply();

protected:
    void OnFrame() override;

private:
    Engine::Ref<Engine::UI::RectTransform> _rectXform;
};

class MinimumPhysicalPixelHeight : public Engine::Component {
    ENGINE_CLASS(MinimumPhysicalPixelHeight, Engine::Component)
public:
    float _height = 1.0f;
};

class ViewportCanvasScaler : public Engine::Component {
    ENGINE_CLASS(ViewportCanvasScaler, Engine::Component)
public:
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
    Engine::Vec2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;
    float referencePixelsPerUnit = 100.0f;

    // Scales the canvas now; a zero reference size or drawing area keeps the
    // previous scale.
    void HandleScaleWithScreenSize();
    float AppliedReferencePixelsPerUnit() const { return _appliedPixelsPerUnit; }

protected:
    void OnFrame() override;

private:
    Engine::Ref<Engine::UI::Canvas> _canvas;
    float _appliedPixelsPerUnit = 100.0f;
};

}  // namespace Zidavo::Client
