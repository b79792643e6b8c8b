/*
 * Writes view-model values into the transform, rect or layout component of the binding's own
 * object. Where a class overrides OnFirstFrame, it stores its component reference before the base
 * does its first-frame work; the other classes look their target up on each value. ReceiveValue
 * then converts the value and writes the part it owns, reading the other axis back where a setter
 * takes both. A missing component is treated per class: LayoutRequired throws,
 * LayoutElementBinding ignores the value, and the height animation simply writes nothing.
 */
#include "ui/framework/bindings/layout/LayoutBindings.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/ui/Vec3.h"
#include "ui/framework/bindings/layout/NumberValue.h"

namespace KivoGUI {

using Engine::UI::RectTransform;

namespace {
// Turns an empty reference into an exception, so callers can write through the result without a
// null test of their own.
RectTransform& LayoutRequired(const Engine::Ref<RectTransform>& r) {
    if (RectTransform* p = r.Get()) return *p;
    throw std::runtime_error("the binding has no RectTransform");
}
}  // namespace

void HeightBinding::OnFirstFrame() {
    xform = GetComponent<RectTransform>();
    PropertyBinding::OnFirstFrame();
}
void HeightBinding::ReceiveValue(const Engine::Value& val) {
    RectTransform& r = LayoutRequired(xform);
    // With scaleFactor 20 and fixedPadding 10, a value of 3 gives a height of 70; null counts as 0
    // and leaves the padding alone.
    r.SetSizeDelta({r.SizeDelta().x, ToFloat(val) * scaleFactor + fixedPadding});
}

void RectWidthBinding::ReceiveValue(const Engine::Value& val) {
    RectTransform& r = LayoutRequired(GetComponent<RectTransform>());
    r.SetSizeDelta({ToFloat(val), r.SizeDelta().y});
}

void RectSizePercentageBinding::OnFirstFrame() {
    rect = GetComponent<RectTransform>();
    PropertyBinding::OnFirstFrame();
}
void RectSizePercentageBinding::ReceiveValue(const Engine::Value& val) {
    // With minSize 100 and maxSize 300, 0.25 gives 150. The value is not clamped, so 1.5
    // extrapolates to 400.
    LayoutRequired(rect).SetSizeWithCurrentAnchors(axis, minSize + ToFloat(val) * (maxSize - minSize));
}

void RectAnchoredPositionBinding::OnFirstFrame() {
    _rect = GetComponent<RectTransform>();
    PropertyBinding::OnFirstFrame();
}
void RectAnchoredPositionBinding::ReceiveValue(const Engine::Value& val) {
    LayoutRequired(_rect).SetAnchoredPosition(val.IsNull() ? Engine::Vec2{} : val.As<Engine::Vec2>());
}

void HorizontalPositionBinding::ReceiveValue(const Engine::Value& val) {
    Engine::Transform& t = GetTransform();
    t.SetLocalPosition({ToFloat(val), t.LocalPosition().y});
}

void HorizontalTransformFillBinding::OnFirstFrame() {
    rect = GetComponent<RectTransform>();
    PropertyBinding::OnFirstFrame();
}
void HorizontalTransformFillBinding::ReceiveValue(const Engine::Value& val) {
    RectTransform& r = LayoutRequired(rect);
    // minValue is only a floor; nothing here limits the value from above.
    const float v = std::max(ToFloat(val), minValue);
    // A value of 0.25 puts the right anchor at 0.25, or, filling from the right, the left anchor
    // at 0.75. The opposite anchor is not touched and has to be placed by the layout.
    if (fillLeftToRight) r.SetAnchorMax({v, r.AnchorMax().y});
    else r.SetAnchorMin({1.0f - v, r.AnchorMin().y});
}

void TransformPositionBinding::ReceiveValue(const Engine::Value& val) {
    const Engine::UI::Vec3 p = val.IsNull() ? Engine::UI::Vec3{} : val.As<Engine::UI::Vec3>();
    GetTransform().SetPosition(p.XY());
}

void TransformOffsetBinding::ReceiveValue(const Engine::Value& val) {
    Engine::Transform& t = GetTransform();
    // Moves in the object's own local space (rotation and scale included).
    auto move = [&t](Engine::Vec2 by) {
        // Position is in world space, so the local offset is turned into a world vector before it
        // is added.
        t.SetPosition(t.Position() + t.TransformVector(by));
    };
    // The direction also decides which type is read from the value. It is read with As directly,
    // so the null and number handling of ToFloat does not apply here.
    switch (_direction) {
        case OffsetDirection::Both: {
            const Engine::Vec2 d = val.As<Engine::Vec2>();
            if (d.x != 0 || d.y != 0) move(d);
            break;
        }
        case OffsetDirection::Vertical: {
            const float a = val.As<float>();
            if (a != 0) move({0, a});
            break;
        }
        case OffsetDirection::Horizontal: {
            const float a = val.As<float>();
            if (a != 0) move({a, 0});
            break;
        }
    }
}

void ScaleBinding::ReceiveValue(const Engine::Value& val) {
    // A value that is neither a Vec2 nor a number falls back to unit scale.
    Engine::Vec2 s{1, 1};
    if (auto v = val.TryAs<Engine::Vec2>()) s = *v;
    else if (auto n = val.AsNumber()) s = {static_cast<float>(*n), static_cast<float>(*n)};
    // An axis that is switched off is written as 1, not left as it was: a value of 2 with
    // scaleVertical off gives (2, 1).
    GetTransform().SetLocalScale({scaleHorizontal ? s.x : 1.0f, scaleVertical ? s.y : 1.0f});
}

void LayoutElementBinding::OnFirstFrame() {
    _layoutElement = GetComponent<Engine::UI::LayoutElement>();
    if (!_layoutElement) {
        GetWorld().GetConsole().LogWarning("Binding has no layout element component to operate on - will be ignored", this);
        // Leaves before the base call, so the base's first-frame work does not run for this
        // binding.
        return;
    }
    PropertyBinding::OnFirstFrame();
}
void LayoutElementBinding::ReceiveValue(const Engine::Value& val) {
    Engine::UI::LayoutElement* e = _layoutElement.Get();
    auto m = val.TryAs<LayoutElementModel>();
    // A value of another type is dropped without a message and the element keeps its present
    // sizes.
    if (!e || !m) return;
    e->minWidth = m->MinWidth;
    e->minHeight = m->MinHeight;
    e->preferredWidth = m->PreferredWidth;
    e->preferredHeight = m->PreferredHeight;
    e->flexibleWidth = m->FlexibleWidth;
    e->flexibleHeight = m->FlexibleHeight;
}

void HorizontalOrVerticalLayoutGroupSpacingBinding::OnFirstFrame() {
    _group = GetComponent<Engine::UI::HorizontalOrVerticalLayoutGroup>();
    if (!_group) {
        GetWorld().GetConsole().LogWarning(
            "Could not find a Vertical or Horizontal layout group attached to this gameobject.  Disabling this component.");
        SetEnabled(false);
    }
    PropertyBinding::OnFirstFrame();
}
void HorizontalOrVerticalLayoutGroupSpacingBinding::ReceiveValue(const Engine::Value& val) {
    Engine::UI::HorizontalOrVerticalLayoutGroup* g = _group.Get();
    if (!g) throw std::runtime_error("no layout group");
    // The kind is checked strictly: an int is rejected here, where ToFloat would try to convert
    // it.
    if (val.Kind() != Engine::ValueKind::Float) throw std::invalid_argument("the spacing must be a float");
    g->spacing = val.As<float>();
}

// Does nothing without a rect, so a running animation survives the rect going away between two
// frames.
void LerpRectHeightExpansionBinding::SetHeight(float h) {
    if (RectTransform* r = _rect.Get()) r->SetSizeDelta({r->SizeDelta().x, h});
}

void LerpRectHeightExpansionBinding::OnFirstFrame() {
    _rect = GetComponent<RectTransform>();
    // The starting height is set at once, without animation; until a value arrives, _isExpanded is
    // false and the contracted height applies.
    SetHeight(_isExpanded ? expandedHeight : contractedHeight);
    PropertyBinding::OnFirstFrame();
}

void LerpRectHeightExpansionBinding::OnDeactivated() {
    PropertyBinding::OnDeactivated();
    // A routine that is cut off does not reach its own last line, so the flag is cleared here and
    // the height jumps to the end it was moving to.
    _isTransitioning = false;
    SetHeight(_isExpanded ? expandedHeight : contractedHeight);
}

void LerpRectHeightExpansionBinding::ReceiveValue(const Engine::Value& val) {
    // Has to be stored before Animate starts, which derives both of its ends from it.
    _isExpanded = ToBool(val);
    if (_isTransitioning) {
        StopAllRoutines();
        _isTransitioning = false;
    }
    if (GetGameObject().ActiveInHierarchy()) StartRoutine(Animate());
}

Engine::Routine LerpRectHeightExpansionBinding::Animate() {
    _isTransitioning = true;
    float t = 0.0f;
    const float from = _isExpanded ? contractedHeight : expandedHeight;
    const float to = _isExpanded ? expandedHeight : contractedHeight;
    while (true) {
        // With sequeTime 0.5 and frames of 0.125 s, t grows by 0.25 and reaches 1 in four steps. A
        // sequeTime of 0 or less adds 1 at once, which avoids the division and ends after one
        // step.
        t += sequeTime > 0 ? GetWorld().GetTime().DeltaTime() / sequeTime : 1.0f;
        SetHeight(Engine::Mathf::Lerp(from, to, t));
        co_await Engine::WaitFrame();
        // Tested after the wait, so the last height stands for a frame before the transition
        // counts as over.
        if (t >= 1.0f) break;
    }
    _isTransitioning = false;
}

}  // namespace KivoGUI
