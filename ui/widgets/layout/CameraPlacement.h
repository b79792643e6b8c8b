#pragma once
// Placing objects by a camera or by another element:
//   Position3dOnScreen    a fixed distance along the main camera's ray through a viewport point
//   Overlay3dObject       on the line of sight to a target, a fixed distance from the camera
//   FillCameraFrustum     scales a unit quad to the nearest camera's whole view
//   CanvasCameraWrangler  gives its canvas the root canvas's camera
//   PositionDriver / PositionPassenger  a passenger follows its driver one
//                         passenger height behind (a header pushed by its list)
// 3D positions are the object's 2D position with its WorldDepth.
#include "core/events/DomainEvents.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"
#include "engine/ui/Vec3.h"

namespace Zidavo::Client {

class Position3dOnScreen : public Engine::Component {
    ENGINE_CLASS(Position3dOnScreen, Engine::Component)
public:
    float _distance = 500.0f;
    Engine::UI::Vec3 _viewportPoint{0.5f, 0.5f, 0.0f};
    void Place();

protected:
    void OnFirstFrame() override { Place(); }
    void OnFrame() override { Place(); }
};

class Overlay3dObject : public Engine::Component {
    ENGINE_CLASS(Overlay3dObject, Engine::Component)
public:
    float _distanceFromCamera = 0.0f;
    Engine::Ref<Engine::GameObject> _targetObject;
    void Place();

protected:
    void OnLateFrame() override { Place(); }
};

class FillCameraFrustum : public Engine::Component {
    ENGINE_CLASS(FillCameraFrustum, Engine::Component)
public:
    void Fill();

protected:
    void OnFirstFrame() override { Fill(); }
};

class CanvasCameraWrangler : public Engine::Component {
    ENGINE_CLASS(CanvasCameraWrangler, Engine::Component)
protected:
    void OnFirstFrame() override;
};

class PositionDriver : public Engine::Component {
    ENGINE_CLASS(PositionDriver, Engine::Component)
};

class PositionPassenger : public Engine::Component {
    ENGINE_CLASS(PositionPassenger, Engine::Component)
public:
    static constexpr double SearchIntervalSeconds = 0.2;
    float _forceDriverLayoutHeight = 0.0f;
    bool _waitForChildren = false;
    bool IsInitialised() const { return !(_origPos == Engine::UI::Vec3{}); }
    void Follow();

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnLateFrame() override { Follow(); }
    void OnTeardown() override;

private:
    Engine::Routine Initialise();
    void Restart();
    Engine::Ref<PositionDriver> _currentDriver;
    float _worldHeight = 0.0f;
    Engine::UI::Vec3 _origPos;
    Engine::UI::Vec3 _origDriverPos;
    Engine::RoutineHandle _initialising;
    Engine::Subscription _layoutChanged;
};

}  // namespace Zidavo::Client
