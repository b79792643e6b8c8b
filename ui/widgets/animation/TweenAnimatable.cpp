/*
 * Controls a tween through one stored routine handle, which lets a restart, reset or interrupt end
 * the run in progress.
 */
#include "ui/widgets/animation/TweenAnimatable.h"

#include "engine/World.h"

namespace Zidavo::Client {

const KivoGUI::AnimationCurve TweenAnimatable::_noCurve;

float TweenAnimatable::DeltaTime() const { return GetWorld().GetTime().DeltaTime(); }

void TweenAnimatable::StopRun() {
    if (_routine) StopRoutine(_routine);
    _routine = {};
}

void TweenAnimatable::StartTween() {
    if (!IsActiveAndEnabled()) {
        _isComplete = true;
        return;
    }
    // One run at a time: the new one takes over from where the value stands. [dc:tween-one-run]
    StopRun();
    _routine = StartRoutine(AnimationRoutine());
}

void TweenAnimatable::ResetTween() {
    _isComplete = false;
    StopRun();
}

void TweenAnimatable::Interrupt() {
    // Stopping comes first so that no later step of the run overwrites the end state.
    StopRun();
    OnInterrupted();
}

Engine::Routine TweenAnimatable::StandardRun() {
    float t = 0.0f;
    // A Duration of 0 skips the loop, avoiding a division by zero, and goes straight to the final
    // write.
    while (t < _duration) {
        t += DeltaTime();
        WriteProgress(Curve().Evaluate(t / _duration));
        co_await Engine::WaitFrame();
    }
    WriteFinal();
    _isComplete = true;
}

}  // namespace Zidavo::Client
