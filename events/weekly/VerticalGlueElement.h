#pragma once
// VerticalGlueElement: on a marker inside a row of the weekly challenge
// lobby, keeps another node (the glued element) at the marker's height while
// the list scrolls, between an optional top and bottom limit: past a limit
// the glued element stays there and lets go, and takes hold again when the
// marker comes back to its height. Once the week's goal is met an element can
// stop being sticky and carry its glued element along. After a screen layout
// change it re-pins the glued element the first time its box is seen again.
//
// The visible area is the main camera's view in world units (the screen's by
// default); a test or the app sets it with SetViewArea.
#include <optional>

#include "core/events/DomainEvents.h"
#include "engine/Math.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "ui/widgets/layout/GrabTransform.h"
#include "ui/widgets/scrolling/LobbyScroller.h"

namespace Zidavo::Client {

class VerticalGlueElement : public LobbyGlueElement {
    ENGINE_CLASS(VerticalGlueElement, LobbyGlueElement)
public:
    static void Describe(Engine::ClassBuilder<VerticalGlueElement>& c);
    static void SetViewArea(std::optional<Engine::Rect> area);

    Engine::Ref<GrabTransform> _grabGluedElement;
    Engine::Ref<GrabTransform> _grabTopLimit;
    Engine::Ref<GrabTransform> _grabBottomLimit;
    bool _glueAtStart = false;
    bool _dontGlueAtTopLimitWhenScrollingDown = false;
    bool _mobileAfterGoalIsCompleted = false;
    bool _recenterAfterOrientationChange = false;
    // The box of the visibility test, in world units around the marker (none: no test).
    std::optional<Engine::Rect> _collider;
    bool _ignoreGoalCompleted = false;

    void GlueAt(float y);
    void CenterGrabbedObject();
    bool CheckVisibility() const;
    bool IsVisible() const { return _visible; }
    void SetIsVisible(bool visible) {
        _wasPreviouslyVisible = _visible;
        _visible = visible;
    }
    bool WasPreviouslyVisible() const { return _wasPreviouslyVisible; }
    void SetWasPreviouslyVisible(bool value) { _wasPreviouslyVisible = value; }
    bool BecameVisible() const { return _visible && !_wasPreviouslyVisible; }
    bool Holding() const { return _holding; }
    bool GoalCompleted() const { return _goalCompleted; }
    void SetGoalCompleted(bool completed) { _goalCompleted = completed; }
    // The glued element, none before the start or without an anchor.
    Engine::GameObject* GluedElement() const { return _glued.Get(); }

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnTeardown() override;

private:
    Engine::Routine Start();
    Engine::Routine GlueNextFrame();
    float MarkerY() const;

    Engine::Ref<Engine::GameObject> _glued;
    Engine::Ref<Engine::GameObject> _topLimit;
    Engine::Ref<Engine::GameObject> _bottomLimit;
    bool _holding = false;
    float _lastDelta = 0.0f;
    bool _goalCompleted = false;
    bool _layoutChanged = false;
    bool _visible = false;
    bool _wasPreviouslyVisible = false;
    bool _started = false;
    Duvevoze::Client::Services::DomainEventSubscription _onLayoutChanged;
    Engine::Subscription _onManager;
};

}  // namespace Zidavo::Client
