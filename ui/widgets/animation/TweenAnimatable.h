#pragma once
// TweenAnimatable: the base of the tweens, components that animate one
// property of their own object over `Duration` seconds of game time along an
// easing curve. Every caller uses three operations:
//
//   tween.StartTween();   // runs on the component; the first frame's step runs at once
//   tween.Interrupt();    // stops the run and jumps to the end state
//   tween.ResetTween();   // back to the start state, not complete
//
// A standard run writes from + (to - from) * curve(t / Duration) every frame
// (unclamped: a curve above 1 overshoots), then `to` exactly on the frame
// after the time is up, and marks the tween complete. `IsComplete` is cleared
// only by ResetTween; a start on an inactive component only marks it complete.
// A new start stops the run in progress, so two runs never fight over the
// value; a start of a completed tween that was not reset animates again with
// IsComplete still true (SequenceableTween relies on it).
#include "engine/Component.h"
#include "engine/Routine.h"
#include "ui/framework/animations/AnimationCurve.h"

namespace Zidavo::Client {

class TweenAnimatable : public Engine::Component {
    ENGINE_CLASS(TweenAnimatable, Engine::Component)
public:
    float _duration = 2.0f;

    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }
    bool IsComplete() const { return _isComplete; }
    void SetIsComplete(bool complete) { _isComplete = complete; }
    bool IsRunning() const { return _routine.IsRunning(); }

    virtual void StartTween();
    virtual void ResetTween();
    void Interrupt();

protected:
    // One run.
    virtual Engine::Routine AnimationRoutine() = 0;
    // Jumps to the end state.
    virtual void OnInterrupted() = 0;

    // The standard run over the member's curve: WriteProgress(curve(n)) while
    // time remains, then WriteFinal() and IsComplete.
    Engine::Routine StandardRun();
    virtual const KivoGUI::AnimationCurve& Curve() const { return _noCurve; }
    virtual void WriteProgress(float eased) { (void)eased; }
    virtual void WriteFinal() {}

    float DeltaTime() const;
    void StopRun();

private:
    static const KivoGUI::AnimationCurve _noCurve;
    Engine::RoutineHandle _routine;
    bool _isComplete = false;
};

}  // namespace Zidavo::Client
