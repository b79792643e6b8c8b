#pragma once
// Components that follow the screen between portrait and landscape (facts
// and changes through KivoGUI::ScreenMetrics). Each subscribes when it
// starts and keeps the subscription until it is destroyed, so a handler keeps
// acting while its object is inactive (LandscapeActive switches its object
// back on that way) and never after the component is gone.
//   OrientationDocker / OrientationDockingPort  move a panel into a named port
//   OrientationSizer, OrientationCameraLayersMask, Dock, LandscapeActive,
//   LandscapeLayoutHeight, LandscapeScale, LandscapeViewport
//                                                switch one property
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Subscription.h"

namespace Engine::UI {
class Camera;
class LayoutElement;
class RectTransform;
}  // namespace Engine::UI

namespace Zidavo::Client {

// A component that learns of every screen layout change after it starts.
class OrientationListener : public Engine::Component {
    ENGINE_CLASS(OrientationListener, Engine::Component)
protected:
    void OnFirstFrame() override;
    void OnTeardown() override;
    virtual void Begin() {}
    virtual void ScreenChanged(bool isLandscape) { (void)isLandscape; }
    void Listen();

private:
    Engine::Subscription _layoutChanged;
};

class OrientationDockingPort : public Engine::Component {
    ENGINE_CLASS(OrientationDockingPort, Engine::Component)
public:
    std::string _dockingPortName;
    bool _isLandscape = false;
    const std::string& DockingPortName() const { return _dockingPortName; }
    bool IsLandscape() const { return _isLandscape; }
};

class OrientationDocker : public OrientationListener {
    ENGINE_CLASS(OrientationDocker, OrientationListener)
public:
    std::string _dockingPortName;
    bool _stayActiveInPortrait = false;
    void DockInto();

protected:
    void Begin() override;
    void ScreenChanged(bool) override { DockInto(); }

private:
    Engine::UI::RectTransform* FindPort(bool landscape);
    Engine::Ref<Engine::UI::RectTransform> _landscapeDockingPort;
    Engine::Ref<Engine::UI::RectTransform> _portraitDockingPort;
    Engine::Ref<Engine::UI::RectTransform> _rectTransform;
    bool _isLandscape = false;
};

class OrientationSizer : public OrientationListener {
    ENGINE_CLASS(OrientationSizer, OrientationListener)
public:
    Engine::Vec2 _offsetMinPortrait, _offsetMaxPortrait, _offsetMinLandscape, _offsetMaxLandscape;

protected:
    void Begin() override;
    void ScreenChanged(bool) override;
};

class OrientationCameraLayersMask : public OrientationListener {
    ENGINE_CLASS(OrientationCameraLayersMask, OrientationListener)
public:
    unsigned _portraitMask = ~0u;
    unsigned _landscapeMask = ~0u;

protected:
    void Begin() override;
    void ScreenChanged(bool) override;

private:
    Engine::Ref<Engine::UI::Camera> _camera;
};

class Dock : public OrientationListener {
    ENGINE_CLASS(Dock, OrientationListener)
public:
    Engine::Vec2 _anchorMinLandscape, _anchorMaxLandscape;

protected:
    void Begin() override;
    void ScreenChanged(bool isLandscape) override;

private:
    Engine::Vec2 _anchorMinPortrait, _anchorMaxPortrait;
    Engine::Ref<Engine::UI::RectTransform> _rectTransform;
    bool _isLandscape = false;
};

class LandscapeActive : public OrientationListener {
    ENGINE_CLASS(LandscapeActive, OrientationListener)
public:
    bool _isActiveInLandscape = false;
    bool _activeOnPortraitTablet = true;

protected:
    void Begin() override { Apply(); }
    void ScreenChanged(bool) override { Apply(); }

private:
    void Apply();
    std::optional<bool> _isLandscape;
};

class LandscapeLayoutHeight : public OrientationListener {
    ENGINE_CLASS(LandscapeLayoutHeight, OrientationListener)
public:
    float _landscapeHeight = 0.0f;

protected:
    void Begin() override;
    void ScreenChanged(bool isLandscape) override;

private:
    float _origHeight = 0.0f;
    Engine::Ref<Engine::UI::LayoutElement> _layoutElement;
    bool _isLandscape = false;
};

class LandscapeScale : public OrientationListener {
    ENGINE_CLASS(LandscapeScale, OrientationListener)
public:
    float _landscapeScale = 1.0f;

protected:
    void Begin() override;
    void ScreenChanged(bool isLandscape) override;

private:
    Engine::Vec2 _origScale{1, 1};
    bool _isLandscape = false;
};

class LandscapeViewport : public OrientationListener {
    ENGINE_CLASS(LandscapeViewport, OrientationListener)
public:
    Engine::Rect _landscapeRect{0, 0, 1, 1};

protected:
    void Begin() override;
    void ScreenChanged(bool isLandscape) override;

private:
    Engine::Rect _origRect{0, 0, 1, 1};
    Engine::Ref<Engine::UI::Camera> _camera;
    bool _isLandscape = false;
};

}  // namespace Zidavo::Client
