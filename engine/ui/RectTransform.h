#pragma once
// RectTransform: the rectangle of a UI object, laid out in its parent's
// rectangle by anchors, pivot, anchored position and size delta.
//
//   auto& rect = panel.AddComponent<Engine::UI::RectTransform>();
//   rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
//   rect.SetSizeDelta({200, 100});
//   rect.SetAnchoredPosition({0, -40});
//   auto corners = rect.GetWorldCorners();   // bottom-left, top-left, top-right, bottom-right
//
// Layout rules (the usual ones of a UI toolkit):
//   size            = parent size * (anchorMax - anchorMin) + sizeDelta
//   reference point = parent rect min + parent size * lerp(anchorMin, anchorMax, pivot)
//   local position  = reference point + anchoredPosition (the pivot's place in
//                     the parent's local space, whose origin is the parent's pivot)
// An object without a RectTransform parent lays out in a zero-sized rectangle
// at its parent's origin.
//
// The object's Transform stays the one source of its placement: the anchored
// position is read back from the Transform's local position, so moving the
// Transform (world position, re-parenting) moves the rectangle. Changing a
// rectangle's size, anchors or pivot keeps the anchored positions of itself and
// of every rectangle below it, as a layout pass would.
#include <array>
#include <functional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace Engine::UI {

enum class Axis { Horizontal = 0, Vertical = 1 };

class RectTransform : public Component {
    ENGINE_CLASS(RectTransform, Component)
public:
    using Corners = std::array<Vec2, 4>;

    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    // Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);

    // The rectangle in local space (relative to the pivot).
    Rect GetRect() const;
    Vec2 Size() const;
    Corners GetLocalCorners() const;
    // World corners in the order bottom-left, top-left, top-right, bottom-right.
    Corners GetWorldCorners() const;
    // The axis-aligned box around the four world corners, in `space`'s local
    // coordinates (a scroll view's content measured in its viewport).
    Rect BoundsIn(const Transform& space) const;

    // The rectangle of `object`'s RectTransform, a zero rectangle without one.
    static Rect RectOf(const GameObject* object);
    // The RectTransform of an object, added when missing.
    static RectTransform& Ensure(GameObject& object);

private:
    Vec2 ReferencePoint() const;
    // Runs `change`, keeping the anchored positions of this rectangle and all below it.
    void KeepingLayout(const std::function<void()>& change);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace Engine::UI
