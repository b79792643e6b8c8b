#pragma once
// ScrollRect: the drag-and-inertia scroll view. A viewport rectangle (its own
// when none is set) shows a part of a movable content rectangle.
//
//   auto& scroll = view.AddComponent<Engine::UI::ScrollRect>();
//   scroll.content = &contentRect;
//   scroll.SetVerticalNormalizedPosition(1);   // top
//   scroll.Drag({0, 30});                      // the player drags (tests)
//
// Normalized position per axis: 0 = content's left / bottom edge at the
// viewport's, 1 = right / top edge at the viewport's; a content no larger than
// the viewport reads 0 or 1 by which side sticks out. Every change of the
// position raises OnValueChanged (at once when set from code, otherwise when
// the frame's movement is applied in the late frame).
// Movement after a drag: with inertia the velocity decays by
// decelerationRate per second, stepped by the world's frame time; a Clamped
// or Elastic view keeps its content inside the viewport when not dragged
// (Elastic eases back, Clamped stops at the edge); Unrestricted never pulls.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Signal.h"

namespace Engine::UI {

class RectTransform;

enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
    ENGINE_CLASS(ScrollRect, Component)
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    // Units moved per unit of wheel movement.
    float scrollSensitivity = 1.0f;

    RectTransform* Viewport() const;
    Vec2 Velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }

    Vec2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
    float HorizontalNormalizedPosition() const { return Normalized(false); }
    float VerticalNormalizedPosition() const { return Normalized(true); }
    void SetNormalizedPosition(Vec2 p);
    void SetHorizontalNormalizedPosition(float v) { SetNormalized(false, v); }
    void SetVerticalNormalizedPosition(float v) { SetNormalized(true, v); }
    Signal<Vec2>& OnValueChanged() { return onValueChanged_; }

    // The player's drag, for tests and the pointer handlers: moves the content
    // by `delta` (screen units) on the enabled axes and records the velocity.
    void BeginDrag();
    void Drag(Vec2 delta);
    void EndDrag();
    // The wheel: moves the content by the delta (y reversed, so turning the
    // wheel up shows what is above) times scrollSensitivity, kept inside for
    // a Clamped view.
    void Scroll(Vec2 wheelDelta);
    // The content movement for a wheel delta: y reversed; on a view that
    // scrolls one axis only, the larger component drives that axis.
    static Vec2 WheelMovement(Vec2 wheelDelta, bool horizontal, bool vertical);

    // Pointer handlers; views built on this one override them and call these.
    void OnInitializePotentialDrag(PointerEventData&) override { velocity_ = {}; }
    void OnBeginDrag(PointerEventData&) override { BeginDrag(); }
    void OnDrag(PointerEventData& e) override { Drag(e.delta); }
    void OnEndDrag(PointerEventData&) override { EndDrag(); }
    void OnScroll(PointerEventData& e) override { Scroll(e.scrollDelta); }

protected:
    void OnActivated() override;
    // The frame's movement (inertia, elasticity); views built on this one
    // run it first in their own late step.
    void OnLateFrame() override;

private:
    struct Bounds {
        Rect view;
        Rect content;
    };
    bool GetBounds(Bounds& out) const;
    float Normalized(bool verticalAxis) const;
    void SetNormalized(bool verticalAxis, float value);
    // Moves the content by `delta` in the viewport's local space.
    void MoveContent(Vec2 delta);
    // How far the content must move to sit inside the viewport.
    Vec2 OutOfBounds() const;
    void NotifyIfMoved();

    Vec2 velocity_;
    bool dragging_ = false;
    Vec2 dragDelta_;
    Vec2 elasticSpeed_;
    Vec2 lastNotified_;
    bool primed_ = false;  // lastNotified_ holds a real position
    Signal<Vec2> onValueChanged_;
};

}  // namespace Engine::UI
