/*
 * Runs each animation as a coroutine that records the target's starting pose and then derives
 * every frame from that record, so errors don't add up. Most hand a step function, and sometimes a
 * final one, to TimedSteps and await it; their lambdas may refer to locals because the suspended
 * coroutine keeps them. Sliding has its own frame loop plus a late-frame correction, and the
 * animator variant only triggers a state machine and waits. The target can vanish between frames,
 * so steps test their Ref before using it.
 */
#include "ui/framework/animations/TransformAnimations.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Animator.h"
#include "ui/framework/animations/AnimationGeometry.h"
#include "engine/ui/controls/Layout.h"
#include "ui/framework/animations/NamedCurves.h"

namespace KivoGUI {

namespace {
// A group added here stays on the object after the animation, since nothing in these animations
// removes it.
Engine::UI::CanvasGroup& GroupOf(Engine::GameObject& object) {
    if (auto* group = object.GetComponent<Engine::UI::CanvasGroup>()) return *group;
    return object.AddComponent<Engine::UI::CanvasGroup>();
}

// The distance, in the target's local units, that takes it just past the
// reference's top (Top: positive) or bottom (every other edge: negative).
float VerticalOffset(const Engine::UI::RectTransform& target, Engine::UI::RectTransform* reference, TransitionEdge edge) {
    // World distances are divided by the reference's scale. With scale 2, a reference top of 400
    // and an own bottom of 100, Top gives 150; a reference bottom of 0 and an own top of 300 give
    // -150 for the other edges.
    if (reference == nullptr) return 0.0f;
    const auto ref = AnimationGeometry::Of(*reference);
    const auto own = AnimationGeometry::Of(target);
    const float scaleY = reference->GetTransform().LossyScale().y;
    if (scaleY == 0.0f) return 0.0f;
    if (edge == TransitionEdge::Top) return (ref.top - own.bottom) / scaleY;
    return (ref.bottom - own.top) / scaleY;
}

// Positive degrees turn counter-clockwise: (0, 1) by 90 becomes (-1, 0).
Engine::Vec2 Rotate(Engine::Vec2 v, float degrees) {
    const float r = degrees * Engine::Mathf::Deg2Rad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

Engine::Routine EmptyAnimation::Run() {
    auto awaited0 = TimedSteps({});
    co_await awaited0;
}

// Finishes without ever suspending, so it calls End itself; a null target still gets there.
Engine::Routine AppearAnimation::Run() {
    if (Engine::UI::RectTransform* target = Target.Get())
        GroupOf(target->GetGameObject()).SetAlpha(Direction == AnimationDirection::Out ? 0.0f : 1.0f);
    End();
    co_return;
}

Engine::Routine FadeAnimation::Run() {
    Engine::Ref<Engine::UI::CanvasGroup> group;
    if (Engine::UI::RectTransform* target = Target.Get()) group = &GroupOf(target->GetGameObject());
    const float finalAlpha = Direction == AnimationDirection::Out ? 0.0f : 1.0f;
    // The final step also runs on destruction, so a fade cut short doesn't leave the view half
    // transparent.
    auto awaited1 = TimedSteps([group](float x) { if (group) group->SetAlpha(x); },
                        [group, finalAlpha] { if (group) group->SetAlpha(finalAlpha); },
                        /*finalEvenWhenDestroyed=*/true);
    co_await awaited1;
}

Engine::Routine PopAnimation::Run() {
    const AnimationCurve curve = NamedCurves::Load(NamedCurves::Pulse);
    const Engine::Ref<Engine::UI::RectTransform> target = Target;
    // Without a target the start scale is only a placeholder; the timed step still runs, so the
    // animation keeps its length.
    const Engine::Vec2 start = target ? target->GetTransform().LocalScale() : Engine::Vec2::One();
    auto awaited2 = TimedSteps(
        [&](float x) {
            // The floor keeps the scale from collapsing to zero or mirroring on a negative curve
            // value. A start of 2 and a curve value of 0.01 give 0.1.
            if (target) target->GetTransform().SetLocalScale(start * std::max(curve.Evaluate(x), 0.05f));
        },
        [&] { if (target) target->GetTransform().SetLocalScale(start); });
    co_await awaited2;
}

Engine::Routine ShakeAnimation::Run() {
    const AnimationCurve curve = NamedCurves::Load(NamedCurves::Shake);
    const Engine::Ref<Engine::UI::RectTransform> target = Target;
    if (!target) {
        auto awaited3 = TimedSteps({});
        co_await awaited3;
        co_return;
    }
    const Engine::Vec2 start = target->GetTransform().Position();
    // A width of 300 gives an amplitude of 30, so a curve value of -0.5 puts the target 15 to the
    // left. Each step also writes the starting y, overriding vertical movement made meanwhile. No
    // final step is passed, so the resting place depends on where the curve ends.
    const float amplitude = 0.1f * target->GetRect().width;
    auto awaited4 = TimedSteps([&](float x) {
        if (target) target->GetTransform().SetPosition({start.x + curve.Evaluate(x) * amplitude, start.y});
    });
    co_await awaited4;
}

Engine::Routine StretchAnimation::Run() {
    const AnimationCurve curve = NamedCurves::Load(NamedCurves::Spring);
    const Engine::Ref<Engine::UI::RectTransform> target = Target;
    const Engine::Vec2 start = target ? target->GetTransform().LocalScale() : Engine::Vec2::One();
    auto awaited5 = TimedSteps(
        [&](float x) {
            // The curve value is added to the scale, not multiplied: from (1, 1), a value of 0.4
            // gives (1.4, 0.9).
            const float v = curve.Evaluate(x);
            if (target) target->GetTransform().SetLocalScale({start.x + v, start.y - 0.25f * v});
        },
        [&] { if (target) target->GetTransform().SetLocalScale(start); });
    co_await awaited5;
}

Engine::Routine SwingAnimation::Run() {
    const AnimationCurve curve = NamedCurves::Load(NamedCurves::Spring);
    const Engine::Ref<Engine::UI::RectTransform> target = Target;
    if (!target) {
        auto awaited6 = TimedSteps({});
        co_await awaited6;
        co_return;
    }
    Engine::Transform& transform = target->GetTransform();
    const Engine::Vec2 startPosition = transform.Position();
    const float startRotation = transform.LocalRotation();
    const Engine::Vec2 up = Rotate({0.0f, 1.0f}, transform.Rotation());
    // The pivot lies YMax away from the position along the target's own up direction, so a target
    // that is already turned still swings about its top edge.
    const Engine::Vec2 pivot = startPosition + up * target->GetRect().YMax();
    auto awaited7 = TimedSteps([&](float x) {
        if (!target) return;
        const float angle = curve.Evaluate(x) * 20.0f;
        // Changing the rotation alone would spin the target about its own position, so the
        // position has to circle the pivot by the same angle. From (100, 200) with the pivot at
        // (100, 250), a curve value of 0.5 means 10 degrees and moves it to about (108.7, 200.8).
        transform.SetPosition(pivot + Rotate(startPosition - pivot, angle));
        transform.SetLocalRotation(startRotation + angle);
    });
    co_await awaited7;
}

Engine::Routine BounceAnimation::Run() {
    const AnimationCurve curve = NamedCurves::Load(NamedCurves::Bounce);
    const Engine::Ref<Engine::UI::RectTransform> target = Target;
    if (!target) {
        auto awaited8 = TimedSteps({});
        co_await awaited8;
        co_return;
    }
    // Measured once, before the first step, while the target is still at its resting place;
    // measuring later would include the bounce itself.
    const float d = VerticalOffset(*target, AnimationGeometry::ReferenceRect(segueRelativeTo.Get(), *target),
                                   GetCurrentEdge(edge));
    const Engine::Vec2 start = target->AnchoredPosition();
    auto awaited9 = TimedSteps([&](float x) {
        if (target) target->SetAnchoredPosition({start.x, start.y + curve.Evaluate(x) * d});
    });
    co_await awaited9;
}

Engine::Routine ToastAnimation::Run() {
    const AnimationCurve curve = NamedCurves::Load(NamedCurves::Pulse);
    const Engine::Ref<Engine::UI::RectTransform> target = Target;
    if (!target) {
        auto awaited10 = TimedSteps({});
        co_await awaited10;
        co_return;
    }
    const float d = VerticalOffset(*target, AnimationGeometry::ReferenceRect(segueRelativeTo.Get(), *target),
                                   GetCurrentEdge(edge));
    const Engine::Vec2 start = target->GetTransform().Position();
    auto awaited11 = TimedSteps([&](float x) {
        // Runs opposite to the bounce: curve value 0 is the full distance away and 1 is the
        // resting place. With d = 150, a value of 0.5 leaves the target 75 off. The current x is
        // read back each step, so horizontal movement by others survives.
        const float y = start.y + (1.0f - curve.Evaluate(x)) * d;
        // A degenerate reference (zero scale, no canvas) must not throw the view to NaN.
        if (target && !std::isnan(y)) target->GetTransform().SetPosition({target->GetTransform().Position().x, y});
    });
    co_await awaited11;
}

// --- Slide ---------------------------------------------------------------------

void SlideAnimation::AnimateToNormalizedTime(TransitionEdge currentEdge, float canvasEdge, float curveScale,
                                             const AnimationCurve& posCurve, float t, Engine::Vec2 pos) {
    Engine::UI::RectTransform* target = Target.Get();
    if (target == nullptr) return;
    float tt = t;
    // Out plays the curve backwards, from 1 to 0, or from 1 to 0.5 with parallax.
    if (Direction == AnimationDirection::Out) tt = parallax ? 1.0f - t / 2.0f : 1.0f - t;
    const float c = posCurve.Evaluate(tt);
    // canvasEdge is the coordinate outside the reference and curveScale the way back to rest. For
    // Left with -250 and 300, curve values 0, 0.5 and 1 give x = -250, -100 and 50. The other axis
    // keeps the value passed in.
    switch (currentEdge) {
        case TransitionEdge::Top: pos.y = canvasEdge - c * curveScale; break;
        case TransitionEdge::Bottom: pos.y = canvasEdge + c * curveScale; break;
        case TransitionEdge::Left: pos.x = canvasEdge + c * curveScale; break;
        case TransitionEdge::Right: pos.x = canvasEdge - c * curveScale; break;
    }
    target->SetAnchoredPosition(pos);
    // Recorded for OnLateFrame, which compares the frame and the size to detect a layout change
    // after this pose.
    newAnchoredPos = pos;
    lastAnimatedPositionFrame = GetWorld().GetTime().FrameCount();
    lastPosedSize = target->Size();
}

void SlideAnimation::OnLateFrame() {
    KivoAnimation::OnLateFrame();
    // A layout pass that resized the target in the frame of the last pose
    // must not undo the pose.
    Engine::UI::RectTransform* target = Target.Get();
    // The frame stamp limits the correction to frames that were posed, so once the slide is over,
    // layout can move the target freely again.
    if (target == nullptr || lastAnimatedPositionFrame != GetWorld().GetTime().FrameCount()) return;
    if (!(target->Size() == lastPosedSize)) target->SetAnchoredPosition(newAnchoredPos);
}

Engine::Routine SlideAnimation::Run() {
    const AnimationCurve curve = NamedCurves::Load(NamedCurves::Slide);
    const Engine::Ref<Engine::UI::RectTransform> target = Target;
    if (!target) {
        End();
        co_return;
    }
    TransitionEdge current = GetCurrentEdge(edge);
    // Only the outgoing direction is mirrored, and only after GetCurrentEdge has resolved the
    // edge.
    if (Direction == AnimationDirection::Out && outOppositeDirection) current = Opposite(current);

    const Engine::Vec2 p = target->AnchoredPosition();
    // s is the distance to travel and e the coordinate just outside the edge, paired so that curve
    // value 1 lands exactly on p. For Left with own right 200, reference left -100, scale 1 and
    // p.x = 50, s is 300 and e is -250. A zero scale makes s 0 and e the resting coordinate, so
    // the view stays put.
    float s = 0.0f;
    float e = 0.0f;
    if (Engine::UI::RectTransform* reference = AnimationGeometry::ReferenceRect(segueRelativeTo.Get(), *target)) {
        const auto ref = AnimationGeometry::Of(*reference);
        const auto own = AnimationGeometry::Of(*target);
        const Engine::Vec2 scale = reference->GetTransform().LossyScale();
        auto over = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
        switch (current) {
            case TransitionEdge::Top: s = over(ref.top - own.bottom, scale.y); e = p.y + s; break;
            case TransitionEdge::Bottom: s = over(own.top - ref.bottom, scale.y); e = p.y - s; break;
            case TransitionEdge::Left: s = over(own.right - ref.left, scale.x); e = p.x - s; break;
            case TransitionEdge::Right: s = over(ref.right - own.left, scale.x); e = p.x + s; break;
        }
    }
    auto pose = [&](float t) {
        if (target) AnimateToNormalizedTime(current, e, s, curve, t, target->AnchoredPosition());
    };

    // This object may be gone after any wait, so self is tested before members are touched; in the
    // loop condition it must come first.
    const Engine::Ref<KivoAnimation> self(this);
    // Posed before the first wait, so the view doesn't spend a frame at its old place.
    pose(0.0f);
    co_await Engine::WaitFrame();
    float elapsed = 0.0f;
    // A Duration of zero or less skips the loop, which also avoids the division by it. With
    // Duration 0.25 and frames of 0.1 the loop poses at 0, 0.4 and 0.8; the exact end comes from
    // the separate pose below.
    while (self && elapsed < Duration && !IsDestroyed()) {
        pose(elapsed / Duration);
        elapsed += DeltaTime();
        co_await Engine::WaitFrame();
    }
    if (!self) co_return;
    // A destroyed animation ends where it stands, without jumping to the final pose.
    if (IsDestroyed()) {
        End();
        co_return;
    }
    pose(1.0f);
    // End follows one frame after the final pose.
    co_await Engine::WaitFrame();
    if (self) End();
}

// --- Layout height -------------------------------------------------------------

Engine::Routine LayoutHeightAnimation::Run() {
    const AnimationCurve curve = NamedCurves::Load(NamedCurves::Slide);
    Engine::UI::LayoutElement* found = GetComponent<Engine::UI::LayoutElement>();
    const Engine::Ref<Engine::UI::LayoutElement> element = found ? found : &GetGameObject().AddComponent<Engine::UI::LayoutElement>();
    // Zero means unset. The measured height is kept in the field, so a later run still knows the
    // full height even if an Out run has shrunk preferredHeight.
    if (maxHeight == 0.0f && element) maxHeight = element->preferredHeight;
    Engine::Transform& transform = GetTransform();
    auto awaited12 = TimedSteps(
        [&](float x) {
            // One value drives both: with maxHeight 120, a value of 0.25 gives height 30 and scale
            // 0.25.
            const float v = curve.Evaluate(x);
            if (element) element->preferredHeight = v * maxHeight;
            transform.SetLocalScale({v, v});
        },
        [&] {
            // Only In is snapped to full size; Out keeps what its last step set.
            if (Direction != AnimationDirection::In) return;
            if (element) element->preferredHeight = maxHeight;
            transform.SetLocalScale(Engine::Vec2::One());
        });
    co_await awaited12;
}

// --- Animation-state machine ---------------------------------------------------------

void AnimatorAnimation::DisableGraphics() {
    // Must be paired with RestoreGraphics: a second call in between discards the recorded states,
    // and the graphics would stay disabled.
    _origGraphicsEnabled.clear();
    if (!Target) return;
    for (Engine::UI::Graphic* graphic : Target->GetGameObject().GetComponentsInChildren<Engine::UI::Graphic>(false)) {
        _origGraphicsEnabled.emplace_back(graphic, graphic->IsEnabled());
        graphic->SetEnabled(false);
    }
}

void AnimatorAnimation::RestoreGraphics() {
    // Graphics that were disabled beforehand stay so, and destroyed ones are skipped. Clearing the
    // list makes a repeated call harmless.
    for (auto& [graphic, wasEnabled] : _origGraphicsEnabled)
        if (graphic && wasEnabled) graphic->SetEnabled(true);
    _origGraphicsEnabled.clear();
}

Engine::Routine AnimatorAnimation::Run() {
    const Engine::Ref<Engine::UI::RectTransform> target = Target;
    const Engine::Ref<AnimatorAnimation> self(this);
    // The incoming view stays invisible until its state machine has had a frame to react to the
    // trigger; otherwise it would flash in its resting pose.
    if (Direction == AnimationDirection::In) DisableGraphics();
    // The segue activates the views one frame after starting the animations.
    auto awaited13 = Engine::WaitUntil([target] { return !target || target->GetGameObject().ActiveSelf(); });
    co_await awaited13;
    if (!self) co_return;
    Engine::UI::Animator* animator = target ? target->GetGameObject().GetComponent<Engine::UI::Animator>() : nullptr;
    // With no animator nothing would ever show the graphics again, so they are restored before
    // ending.
    if (animator == nullptr) {
        GetWorld().GetConsole().LogWarning(
            "Animator is null for Target: " + (target ? target->GetGameObject().Name() : std::string("null")), this);
        RestoreGraphics();
        End();
        co_return;
    }
    const Engine::Ref<Engine::UI::Animator> machine(animator);
    machine->SetTrigger(Direction == AnimationDirection::In ? "In" : "Out");
    co_await Engine::WaitFrame();
    if (!self) co_return;
    if (Direction == AnimationDirection::In) {
        RestoreGraphics();
        // Speed is the inverse of SegueTime: 0.5 plays at double speed, so a one-second clip takes
        // half a second. Zero or negative times keep normal speed.
        if (machine) machine->SetSpeed(SegueTime > 0.0f ? 1.0f / SegueTime : 1.0f);
    }
    // Run neither sets nor clears IsAnimationComplete, so a flag that is already true ends this
    // wait at once.
    auto awaited14 = Engine::WaitUntil([self] { return !self || self->IsAnimationComplete || self->IsDestroyed(); });
    co_await awaited14;
    if (self) End();
}

}  // namespace KivoGUI
