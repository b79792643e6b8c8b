/*
 * Scrolls a content rectangle behind a viewport and reports its normalized position to listeners.
 * Dragging, the wheel and SetNormalized move the content at once through MoveContent; OnLateFrame
 * adds coasting and the return to bounds. Measurements are taken in the viewport's space by
 * GetBounds. NotifyIfMoved ends each of these paths and compares against the last reported
 * position, which has to be recorded (primed_) before a move can count as a change.
 */
#include "engine/ui/controls/ScrollRect.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

// Both rectangles are expressed in the viewport's local space, so their edges can be subtracted
// directly. On false, `out` is not filled in and callers give up.
bool ScrollRect::GetBounds(Bounds& out) const {
    RectTransform* view = Viewport();
    RectTransform* c = content.Get();
    if (!view || !c) return false;
    out.view = view->GetRect();
    out.content = c->BoundsIn(view->GetGameObject().GetTransform());
    return true;
}

// Gives the hidden part lying before the view's minimum edge as a fraction of everything hidden.
// View 0..100 and content -150..150 hide 200, so the result is 150 / 200 = 0.75. Vertically, 0
// shows the bottom and 1 the top.
float ScrollRect::Normalized(bool v) const {
    Bounds b;
    if (!GetBounds(b)) return 0.0f;
    const float viewMin = v ? b.view.YMin() : b.view.XMin();
    const float contentMin = v ? b.content.YMin() : b.content.XMin();
    const float hidden = v ? b.content.height - b.view.height : b.content.width - b.view.width;
    // Content that fits has nothing to divide by, so the answer is just 0 or 1 depending on which
    // side of the view's edge it starts.
    if (hidden <= 0.0f) return viewMin > contentMin ? 1.0f : 0.0f;
    return (viewMin - contentMin) / hidden;
}

void ScrollRect::SetNormalized(bool v, float value) {
    Bounds b;
    if (!GetBounds(b)) return;
    const float hidden = v ? b.content.height - b.view.height : b.content.width - b.view.width;
    const float viewMin = v ? b.view.YMin() : b.view.XMin();
    const float contentMin = v ? b.content.YMin() : b.content.XMin();
    // Inverts Normalized. With view 0..100 and content -150..150, a value of 0.5 wants the content
    // to start at -100, a move of +50. The value is not clamped.
    const float delta = (viewMin - value * hidden) - contentMin;
    if (std::abs(delta) < 1e-4f) return;
    if (!primed_) NotifyIfMoved();  // the position before the move is the reference
    MoveContent(v ? Vec2{0, delta} : Vec2{delta, 0});
    NotifyIfMoved();
}

// The axes move and notify one after the other, so a change of both can call listeners twice, the
// first time with the new x and the old y.
void ScrollRect::SetNormalizedPosition(Vec2 p) {
    SetNormalized(false, p.x);
    SetNormalized(true, p.y);
}

void ScrollRect::MoveContent(Vec2 delta) {
    RectTransform* view = Viewport();
    RectTransform* c = content.Get();
    if (!view || !c) return;
    Transform& ct = c->GetGameObject().GetTransform();
    // `delta` is in the viewport's local units, like the bounds, and has to be transformed before
    // it is added to the content's position.
    ct.SetPosition(ct.Position() + view->GetGameObject().GetTransform().TransformVector(delta));
}

// Returns the move that would bring the content back, zero on a locked axis. With view 0..100,
// content at 20..320 gives -20 and content at -250..50 gives +50.
Vec2 ScrollRect::OutOfBounds() const {
    Bounds b;
    if (!GetBounds(b)) return {};
    auto axis = [](float viewMin, float viewMax, float cMin, float cMax) {
        // A content smaller than the view keeps its top / left edge at the view's.
        if (cMax - cMin <= viewMax - viewMin) return 0.0f;
        if (cMin > viewMin) return viewMin - cMin;
        if (cMax < viewMax) return viewMax - cMax;
        return 0.0f;
    };
    const float dx = axis(b.view.XMin(), b.view.XMax(), b.content.XMin(), b.content.XMax());
    float dy = axis(b.view.YMin(), b.view.YMax(), b.content.YMin(), b.content.YMax());
    // Short content is aligned by its top edge, which is YMax because y grows upwards: content at
    // 10..50 in a view of 0..100 moves by +50.
    if (b.content.height <= b.view.height) dy = b.view.YMax() - b.content.YMax();
    return {horizontal ? dx : 0.0f, vertical ? dy : 0.0f};
}

void ScrollRect::OnActivated() {
    Component::OnActivated();
    // Where the view stands when it (re)appears is no change.
    primed_ = false;
    NotifyIfMoved();
}

void ScrollRect::BeginDrag() {
    if (!IsActiveAndEnabled()) return;
    dragging_ = true;
    velocity_ = {};
    dragDelta_ = {};
}

void ScrollRect::Drag(Vec2 delta) {
    if (!IsActiveAndEnabled()) return;
    const Vec2 d{horizontal ? delta.x : 0.0f, vertical ? delta.y : 0.0f};
    if (!primed_) NotifyIfMoved();
    MoveContent(d);
    // Summed because several drags may arrive before the next late frame, which turns the total
    // into a velocity.
    dragDelta_ += d;
    if (movementType == MovementType::Clamped) MoveContent(OutOfBounds());
    NotifyIfMoved();
}

// velocity_ keeps its value from the last dragging late frame, and that is what the content coasts
// with.
void ScrollRect::EndDrag() { dragging_ = false; }

Vec2 ScrollRect::WheelMovement(Vec2 wheelDelta, bool horizontal, bool vertical) {
    Vec2 d{wheelDelta.x, -wheelDelta.y};
    // With one free axis, the larger of the two wheel components drives it. Vertical only, a wheel
    // of (3, -1) becomes (3, 1) after the flip and then (0, 3).
    if (vertical && !horizontal) {
        if (std::abs(d.x) > std::abs(d.y)) d.y = d.x;
        d.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::abs(d.y) > std::abs(d.x)) d.x = d.y;
        d.y = 0;
    }
    return d;
}

void ScrollRect::Scroll(Vec2 wheelDelta) {
    if (!IsActiveAndEnabled() || !content) return;
    const Vec2 d = WheelMovement(wheelDelta, horizontal, vertical);
    if (!primed_) NotifyIfMoved();
    MoveContent(d * scrollSensitivity);
    if (movementType == MovementType::Clamped) MoveContent(OutOfBounds());
    NotifyIfMoved();
}

void ScrollRect::OnLateFrame() {
    Component::OnLateFrame();
    const float dt = GetWorld().GetTime().DeltaTime();
    if (dragging_) {
        // A late frame without drag movement gives zero, so holding still before release prevents
        // coasting. 30 units in 0.02 s give 1500 per second.
        if (dt > 0) velocity_ = inertia ? dragDelta_ / dt : Vec2{};
        dragDelta_ = {};
    } else if (dt > 0) {
        Vec2 move;
        if (inertia) {
            move = velocity_ * dt;
            // Raising the rate to dt makes the slowdown independent of frame rate: at rate 0.25,
            // two steps of 0.5 s each halve the speed, the same as one step of 1 s. Decay alone
            // would not reach zero, hence the cutoff below 1.
            const float decay = std::pow(decelerationRate, dt);
            velocity_ = velocity_ * decay;
            if (velocity_.Length() < 1.0f) velocity_ = {};
        } else {
            velocity_ = {};
        }
        move = {horizontal ? move.x : 0.0f, vertical ? move.y : 0.0f};
        if (move.x != 0 || move.y != 0) MoveContent(move);
        if (movementType != MovementType::Unrestricted) {
            const Vec2 out = OutOfBounds();
            if (out.x != 0 || out.y != 0) {
                if (movementType == MovementType::Clamped) {
                    MoveContent(out);
                    velocity_ = {};
                } else {
                    // Ease back over about `elasticity` seconds.
                    const Vec2 step = Mathf::SmoothDamp(Vec2{}, out, elasticSpeed_, elasticity, dt);
                    // Once the two overshoots total less than 0.5, the rest is covered in one
                    // move; easing would otherwise trail on in ever smaller steps. velocity_ is
                    // cleared next so that coasting does not work against the return.
                    MoveContent(std::abs(out.x) + std::abs(out.y) < 0.5f ? out : step);
                    velocity_ = {};
                }
            } else {
                // Back in bounds, so the next overshoot starts easing from rest.
                elasticSpeed_ = {};
            }
        }
    }
    // Runs on idle frames too, so content moved or resized from elsewhere is also reported.
    NotifyIfMoved();
}

void ScrollRect::NotifyIfMoved() {
    Bounds b;
    if (!GetBounds(b)) return;
    const Vec2 p = NormalizedPosition();
    // The first measurable position becomes the reference without an event. If the bounds were
    // unavailable at activation, this happens on a later call.
    if (!primed_) {
        primed_ = true;
        lastNotified_ = p;
        return;
    }
    if (std::abs(p.x - lastNotified_.x) < 1e-6f && std::abs(p.y - lastNotified_.y) < 1e-6f) return;
    // Stored before invoking, so a listener that scrolls again is compared with the position it
    // was just given.
    lastNotified_ = p;
    onValueChanged_.Invoke(p);
}

}  // namespace Engine::UI
