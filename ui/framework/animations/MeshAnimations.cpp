/*
 * Plays the flip, fold and screech transitions by installing vertex effects, changing their values
 * every frame and marking the graphics' vertices dirty. Flip and fold run their own countdown
 * loops, while screech hands a pose and a final state to TimedSteps and also moves the target
 * sideways. When not destroyed early, each removes its effects and marks the graphics dirty once
 * more, so that the meshes can be rebuilt without them.
 */
#include "ui/framework/animations/MeshAnimations.h"

#include <algorithm>

#include "engine/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/animations/AnimationGeometry.h"
#include "ui/framework/animations/NamedCurves.h"

namespace KivoGUI {

void MeshAnimation::MarkDirty() {
    // A graphic can be destroyed while the animation runs, so each Ref is tested.
    for (auto& graphic : targetGraphics)
        if (graphic) graphic->SetVerticesDirty();
}

Engine::Routine FlipAnimation::Run() {
    const TransitionEdge current = GetCurrentEdge(edge);
    const bool in = Direction == AnimationDirection::In;
    float angle = in ? -90.0f : 0.0f;
    const float targetAngle = in ? 0.0f : OutTargetAngle();
    Engine::UI::Vec3 origin;
    if (Target) origin = GetLocalEdgeOrigin(*Target, current);
    // A left or right edge acts as a vertical hinge and turns about y; a top or bottom edge turns
    // about x.
    const bool vertical = current == TransitionEdge::Left || current == TransitionEdge::Right;
    const Engine::UI::Vec3 axis = vertical ? Engine::UI::Vec3{0, 1, 0} : Engine::UI::Vec3{1, 0, 0};
    auto effects = InstallEffects<RotateVertexEffect>();
    for (auto& e : effects) {
        e->rotateOrigin = origin;
        e->axis = axis;
    }
    const Engine::Ref<KivoAnimation> self(this);
    float velocity = 0.0f;
    float remaining = Duration;
    // The Ref is tested first because the component may have gone during the wait, and the other
    // two conditions could then read a dead object.
    while (self && remaining > 0.0f && !IsDestroyed()) {
        const float dt = DeltaTime();
        remaining = std::max(0.0f, remaining - dt);
        // The smoothing time shrinks with the time left, so the angle lands
        // on the target in the step that uses the time up.
        angle = remaining > 0.0f ? Engine::Mathf::SmoothDamp(angle, targetAngle, velocity, remaining, dt) : targetAngle;
        MarkDirty();
        for (auto& e : effects)
            if (e) e->rot = angle;
        co_await Engine::WaitFrame();
    }
    if (!self) co_return;
    if (!IsDestroyed()) {
        RemoveEffects(effects);
        MarkDirty();
    }
    End();
}

Engine::Routine FoldAnimation::Run() {
    float halfY = 0.0f;
    if (Target) {
        const auto corners = Target->GetLocalCorners();
        // The height of the fold line, midway between bottom and top: -20 and 60 give 20.
        halfY = (corners[0].y + corners[1].y) / 2.0f;
    }
    const bool isOut = Direction == AnimationDirection::Out;
    auto effects = InstallEffects<FoldVertexEffect>();
    for (auto& e : effects) {
        e->halfY = halfY;
        e->isFrom = isOut;
    }
    // Spreads 90 degrees over the duration: 0.5 seconds gives 180 per second. A zero Duration
    // avoids the division and skips the loop below.
    const float rotationPerSecond = Duration > 0.0f ? 90.0f / Duration : 0.0f;
    float remaining = Duration;
    if (!isOut) {
        for (auto& e : effects) e->rot = -90.0f;
        MarkDirty();
    }
    const Engine::Ref<KivoAnimation> self(this);
    while (self && remaining > 0.0f && !IsDestroyed()) {
        const float dt = DeltaTime();
        remaining -= dt;
        MarkDirty();
        for (auto& e : effects)
            if (e) e->rot += rotationPerSecond * dt;
        co_await Engine::WaitFrame();
    }
    if (!self) co_return;
    if (!IsDestroyed()) {
        // The countdown is not clamped, so the angle can overshoot. With Duration 0.5 and frames
        // of 0.2, three steps add 108 degrees and take an incoming fold from -90 to 18; this sets
        // it to 0 before the effects go.
        for (auto& e : effects)
            if (e) e->rot = 0.0f;
        MarkDirty();
        RemoveEffects(effects);
        MarkDirty();
    }
    End();
}

Engine::Routine ScreechAnimation::Run() {
    TransitionEdge current = GetCurrentEdge(edge);
    // Anything other than Left turns into Left here, top and bottom included.
    if (Direction == AnimationDirection::Out && outOppositeDirection)
        current = current == TransitionEdge::Left ? TransitionEdge::Right : TransitionEdge::Left;
    // Only left and right are told apart.
    const bool left = current == TransitionEdge::Left;
    const AnimationCurve arrive = NamedCurves::Load(NamedCurves::Arrive);
    const AnimationCurve screech = NamedCurves::Load(NamedCurves::Screech);
    const Engine::Ref<Engine::UI::RectTransform> target = Target;

    float rootTop = 0.0f;
    float rootBottom = 0.0f;
    if (target) {
        const auto corners = target->GetLocalCorners();
        rootTop = corners[1].y;
        rootBottom = corners[0].y;
    }
    auto effects = InstallEffects<ScreechVertexEffect>();
    for (auto& e : effects) {
        e->rootTop = rootTop;
        e->rootBottom = rootBottom;
        e->rootHeight = rootTop - rootBottom;
        e->rootHeightFourth = 0.25f * e->rootHeight;
        e->isFrom = Direction == AnimationDirection::Out;
    }
    float s = 0.0f;
    float e = 0.0f;
    if (target) {
        const Engine::Vec2 p = target->AnchoredPosition();
        if (Engine::UI::RectTransform* reference = AnimationGeometry::ReferenceRect(segueRelativeTo.Get(), *target)) {
            const auto ref = AnimationGeometry::Of(*reference);
            const auto own = AnimationGeometry::Of(*target);
            // The boxes are in world space; dividing by the reference's scale turns the distance
            // into its own units, so 600 at scale 2 becomes 300.
            const float scaleX = reference->GetTransform().LossyScale().x;
            if (scaleX != 0.0f) {
                // s is the travel distance and e the x at which the target is just outside the
                // reference. For left, with own.right 300, ref.left 0, scale 1 and p.x 100, s is
                // 300 and e is -200; a curve value of 1 gives -200 + 300 = 100, the starting
                // position.
                s = left ? (own.right - ref.left) / scaleX : (ref.right - own.left) / scaleX;
                e = left ? p.x - s : p.x + s;
            }
        } else {
            // With no reference there is no distance to travel: s stays 0 and the poses keep x at
            // p.x.
            e = p.x;
        }
    }
    // Both lambdas capture locals of this coroutine by reference, so the steps must be awaited
    // here, while its frame is alive, and not handed to a caller.
    auto steps = TimedSteps(
        [&](float x) {
            MarkDirty();
            const float inclination = screech.Evaluate(x);
            for (auto& effect : effects)
                if (effect) effect->inclination = left ? inclination : -inclination;
            if (!target) return;
            const float c = arrive.Evaluate(x);
            // Only x is driven; y is read back at each pose, so a vertical move made elsewhere is
            // kept.
            target->SetAnchoredPosition({left ? e + c * s : e - c * s, target->AnchoredPosition().y});
        },
        [&] {
            RemoveEffects(effects);
            MarkDirty();
        });
    co_await steps;
}

}  // namespace KivoGUI
