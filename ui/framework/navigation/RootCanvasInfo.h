#pragma once
// RootCanvasInfoService: facts about the root canvas that other code needs
// (world units per screen pixel, the canvas and its camera), recomputed when
// it starts and after every screen layout change (heard through the
// ScreenMetrics port), each time followed by a RootCanvasLayoutChangedEvent.
// It also sets the event system's drag threshold to a tenth of an inch.
//
// DisabledWhenViewStackTop and RootViewStackVisibility follow the root view
// stack's changes: the first (only while landscape is forced) hides its
// object while only the bottom view is stacked; the second shows its
// graphics only while its own view model is the top view.
#include <memory>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"
#include "ui/framework/navigation/NavigationEvents.h"

namespace Engine::UI {
class Camera;
class Canvas;
class Graphic;
class RectTransform;
}  // namespace Engine::UI

namespace KivoGUI {

class ViewModel;

class RootCanvasInfoService : public Engine::Component {
    ENGINE_CLASS(RootCanvasInfoService, Engine::Component)
public:
    // The canvas scaler's settings of the root canvas, as set with the scene.
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    Engine::Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.0f;

    float WorldYPerPixel() const { return _worldYPerPixel; }
    Engine::UI::Canvas* RootCanvas() const { return _rootCanvas.Get(); }
    // The camera that draws the root canvas now (a screen loaded later may
    // give it one), else the one found when the service was made.
    Engine::UI::Camera* RootCanvasCamera() const;
    Engine::UI::RectTransform* CoreCanvasTransform() const { return _canvasTransform.Get(); }
    Engine::Vec2 CoreCanvasSizeDelta() const;

    Engine::Vec2 TransformScreenDeltaToCanvas(Engine::Vec2 delta) const;
    // Starts the computation again (as a screen layout change does).
    void Recompute();

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    Engine::Routine Compute();

    Engine::Ref<Engine::UI::RectTransform> _canvasTransform;
    Engine::Ref<Engine::UI::Canvas> _rootCanvas;
    Engine::Ref<Engine::UI::Camera> _rootCanvasCamera;
    float _worldYPerPixel = 0.0f;
    RootCanvasLayoutChangedEvent _layoutChangedEvent;
    Engine::Subscription _screenLayoutChanged;
    Engine::RoutineHandle _computation;
};

class DisabledWhenViewStackTop : public Engine::Component {
    ENGINE_CLASS(DisabledWhenViewStackTop, Engine::Component)
protected:
    void OnFirstFrame() override;

private:
    Duvevoze::Client::Services::DomainEventSubscription _rootViewChangedHandler;
};

class RootViewStackVisibility : public Engine::Component {
    ENGINE_CLASS(RootViewStackVisibility, Engine::Component)
protected:
    void OnFirstFrame() override;

private:
    void HandleChanged(const RootViewChangedEvent& e);

    Engine::Ref<ViewModel> _attachedViewModel;
    bool _attachedLookedUp = false;
    std::vector<Engine::Ref<Engine::UI::Graphic>> _renderers;
    Duvevoze::Client::Services::DomainEventSubscription _rootViewChangedHandler;
};

}  // namespace KivoGUI
