/*
 * Supplies what the transition animations share: teardown, edge origins and the timed loop.
 * TimedSteps poses once per frame and finishes through End, which sets the flag that IsFinished
 * reports. Teardown stops a routine whose handle was recorded; any other has to notice the
 * teardown itself.
 */
#include "ui/framework/animations/KivoAnimation.h"

#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/app/KivoApplication.h"

namespace KivoGUI {

void KivoAnimation::End() {
    isFinished = true;
    // Run routines call this from inside themselves, so the handle is emptied and not stopped.
    RunAnimationRoutine = {};
}

void KivoAnimation::OnTeardown() {
    Component::OnTeardown();
    _isDestroyed = true;
    if (RunAnimationRoutine.IsRunning()) KivoApplication::StopApplicationRoutine(RunAnimationRoutine);
}

float KivoAnimation::DeltaTime() const { return GetWorld().GetTime().DeltaTime(); }

// Takes the centre of the rectangle, then moves one coordinate onto the edge. Corners (0, 0) and
// (100, 40) give centre (50, 20), and Right gives (100, 20).
Engine::UI::Vec3 KivoAnimation::GetLocalEdgeOrigin(const Engine::UI::RectTransform& rect, TransitionEdge edge) {
    const auto corners = rect.GetLocalCorners();
    for (std::size_t i = 0; i < 4; ++i) localCorners[i] = Engine::UI::Vec3(corners[i], 0.0f);
    const Engine::UI::Vec3& bottomLeft = localCorners[0];
    const Engine::UI::Vec3& topLeft = localCorners[1];
    const Engine::UI::Vec3& topRight = localCorners[2];
    Engine::UI::Vec3 origin{(bottomLeft.x + topRight.x) / 2, (bottomLeft.y + topRight.y) / 2,
                            (bottomLeft.z + topRight.z) / 2};
    switch (edge) {
        case TransitionEdge::Top: origin.y = topLeft.y; break;
        case TransitionEdge::Bottom: origin.y = bottomLeft.y; break;
        case TransitionEdge::Left: origin.x = bottomLeft.x; break;
        case TransitionEdge::Right: origin.x = topRight.x; break;
    }
    return origin;
}

Engine::Routine KivoAnimation::TimedSteps(std::function<void(float)> pose, std::function<void()> finalState,
                                          bool finalEvenWhenDestroyed) {
    // A routine whose handle was not recorded keeps running after the
    // component's teardown; from then on only the Ref may be touched.
    const Engine::Ref<KivoAnimation> self(this);
    float elapsed = 0.0f;
    for (;;) {
        if (!self) {
            // The component is gone here, so a finalState passed with finalEvenWhenDestroyed must
            // not use it.
            if (finalState && finalEvenWhenDestroyed) finalState();
            co_return;
        }
        // Tested before the division, so a zero Duration goes straight to the final state and x
        // stays below 1. With Duration 1 and frames of 0.25, the poses are at 0, 0.25, 0.5 and
        // 0.75, and the fifth step ends the animation.
        if (elapsed >= Duration || IsDestroyed()) {
            if (finalState && (!IsDestroyed() || finalEvenWhenDestroyed)) finalState();
            End();
            co_return;
        }
        const float x = elapsed / Duration;
        if (pose) pose(Direction == AnimationDirection::Out ? 1.0f - x : x);
        elapsed += DeltaTime();
        co_await Engine::WaitFrame();
    }
}

}  // namespace KivoGUI
