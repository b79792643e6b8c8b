/*
 * Computes a rectangle from its parent's each time it is asked, recursing up through the
 * RectTransform parents and caching nothing. AnchoredPosition subtracts the reference point from
 * the Transform's local position, and SetAnchoredPosition adds it back. That point moves with the
 * anchors, the pivot and the parent's size, so the setters change their fields inside
 * KeepingLayout.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Engine::UI {

namespace {
Vec2 LerpUnclamped(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

// Lists a parent before its children, and goes on through objects without a RectTransform so that
// rectangles further down are kept too.
void CollectBelow(GameObject& object, std::vector<std::pair<RectTransform*, Vec2>>& out) {
    for (GameObject* child : object.Children()) {
        if (auto* rect = child->GetComponent<RectTransform>()) out.emplace_back(rect, rect->AnchoredPosition());
        CollectBelow(*child, out);
    }
}
}  // namespace

Rect RectTransform::RectOf(const GameObject* object) {
    if (object == nullptr) return {};
    if (auto* rect = object->GetComponent<RectTransform>()) return rect->GetRect();
    return {};
}

RectTransform& RectTransform::Ensure(GameObject& object) {
    if (auto* rect = object.GetComponent<RectTransform>()) return *rect;
    return object.AddComponent<RectTransform>();
}

Vec2 RectTransform::Size() const {
    const Rect parent = RectOf(GetGameObject().Parent());
    // A parent width of 400, anchors 0.25 to 0.75 and a delta of -20 give 400 * 0.5 - 20 = 180.
    // With equal anchors the parent's size drops out and the delta is the size.
    return {parent.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
            parent.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

Rect RectTransform::GetRect() const {
    const Vec2 size = Size();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec2 RectTransform::ReferencePoint() const {
    const Rect parent = RectOf(GetGameObject().Parent());
    // With parent x -200 and width 400, anchors 0 and 1 and pivot 0.25, the point lies at -200 +
    // 400 * 0.25 = -100.
    const Vec2 anchor = LerpUnclamped(anchorMin_, anchorMax_, pivot_);
    return {parent.x + parent.width * anchor.x, parent.y + parent.height * anchor.y};
}

Vec2 RectTransform::AnchoredPosition() const {
    return GetGameObject().GetTransform().LocalPosition() - ReferencePoint();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    GetGameObject().GetTransform().SetLocalPosition(ReferencePoint() + position);
}

void RectTransform::KeepingLayout(const std::function<void()>& change) {
    std::vector<std::pair<RectTransform*, Vec2>> kept;
    // Must be read before `change` runs, because AnchoredPosition is derived from the very fields
    // it alters.
    kept.emplace_back(this, AnchoredPosition());
    CollectBelow(GetGameObject(), kept);
    change();
    // Top-down: a child's reference point depends on its parent's final rectangle.
    for (auto& [rect, position] : kept) rect->SetAnchoredPosition(position);
}

void RectTransform::SetAnchorMin(Vec2 v) {
    if (v == anchorMin_) return;  // unchanged: nothing below moves (a canvas refits every frame)
    KeepingLayout([&] { anchorMin_ = v; });
}
void RectTransform::SetAnchorMax(Vec2 v) {
    if (v == anchorMax_) return;
    KeepingLayout([&] { anchorMax_ = v; });
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    // Setting both anchors in one call walks the objects below once instead of twice.
    KeepingLayout([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}
void RectTransform::SetPivot(Vec2 v) {
    if (v == pivot_) return;
    KeepingLayout([&] { pivot_ = v; });
}
void RectTransform::SetSizeDelta(Vec2 v) {
    if (v == sizeDelta_) return;
    KeepingLayout([&] { sizeDelta_ = v; });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Rect parent = RectOf(GetGameObject().Parent());
    Vec2 delta = sizeDelta_;
    // Solves the formula in Size for the delta: parent width 400, anchors 0 to 0.5 and a wanted
    // size of 150 give 150 - 200 = -50.
    if (axis == Axis::Horizontal) delta.x = size - parent.width * (anchorMax_.x - anchorMin_.x);
    else delta.y = size - parent.height * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(delta);
}

RectTransform::Corners RectTransform::GetLocalCorners() const {
    const Rect r = GetRect();
    return {Vec2{r.XMin(), r.YMin()}, Vec2{r.XMin(), r.YMax()}, Vec2{r.XMax(), r.YMax()}, Vec2{r.XMax(), r.YMin()}};
}

RectTransform::Corners RectTransform::GetWorldCorners() const {
    Corners corners = GetLocalCorners();
    const Transform& transform = GetGameObject().GetTransform();
    for (Vec2& c : corners) c = transform.TransformPoint(c);
    return corners;
}

Rect RectTransform::BoundsIn(const Transform& space) const {
    const Corners corners = GetWorldCorners();
    // Starts from a real corner, since starting from zero would stretch the box to the origin.
    Vec2 mn = space.InverseTransformPoint(corners[0]);
    Vec2 mx = mn;
    for (const Vec2& w : corners) {
        const Vec2 p = space.InverseTransformPoint(w);
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    return Rect::FromMinMax(mn, mx);
}

}  // namespace Engine::UI
