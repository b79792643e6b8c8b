#pragma once
// Sequenceable steps: the pieces of scripted presentations. Every step keeps
// one contract:
//
//   auto run = step.Animate();   // starts nothing by itself
//   co_await run;                // nested, or host.StartRoutine(step.Animate())
//   // the run raises OnComplete once, as its last action, when it runs to its end
//   step.Skip();                 // shows the end state; no OnComplete, does not stop the run
//   step.Reset();                // back to the start state
//
// A caller that skips a running step stops its routine first. Routines a
// step starts for itself run on the step's own component.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Signal.h"
#include "engine/ui/controls/LegacyAnimation.h"

namespace Zidavo::Client {

class TweenAnimatable;
class TweenScale;

class Sequenceable : public Engine::Component {
    ENGINE_CLASS(Sequenceable, Engine::Component)
public:
    // Handlers receive the completed step. One added during a completion first
    // runs on the next; one removed during it is not called any more, so a
    // handler whose owner has gone is never called. [dc:step-completion-removed-handler]
    Engine::UI::Signal<Sequenceable&> OnComplete;

    virtual void Skip() = 0;
    virtual Engine::Routine Animate() = 0;
    virtual void Reset() = 0;

    void DispatchCompletion() { OnComplete.Invoke(*this); }
};

// Children one after another, or staggered by a delay.
class SequenceableSequence : public Sequenceable {
    ENGINE_CLASS(SequenceableSequence, Sequenceable)
public:
    std::vector<Engine::Ref<Sequenceable>> _sequenceables;
    bool _useDelayBetweenAnimate = false;
    float _delayBetweenAnimate = 1.0f;
    bool _waitForLastSequenceBeforeComplete = false;

    bool UseDelayBetweenAnimate() const { return _useDelayBetweenAnimate; }
    void SetUseDelayBetweenAnimate(bool on) { _useDelayBetweenAnimate = on; }
    float DelayBetweenAnimate() const { return _delayBetweenAnimate; }
    void SetDelayBetweenAnimate(float seconds) { _delayBetweenAnimate = seconds; }

    void Skip() override {}
    Engine::Routine Animate() override;
    void Reset() override;

private:
    Engine::Routine ChildLoop();
};

// Several tweens at once; complete when all of them are.
class SequenceableMultiTween : public Sequenceable {
    ENGINE_CLASS(SequenceableMultiTween, Sequenceable)
public:
    std::vector<Engine::Ref<TweenAnimatable>> _tweens;

    void Skip() override;
    Engine::Routine Animate() override;
    void Reset() override;

private:
    bool AllComplete() const;
};

class SequenceableTween : public Sequenceable {
    ENGINE_CLASS(SequenceableTween, Sequenceable)
public:
    Engine::Ref<TweenAnimatable> _tween;

    void Skip() override;
    Engine::Routine Animate() override;
    void Reset() override;
};

// A clip of the object's legacy clip player.
class SequenceableAnimation : public Sequenceable {
    ENGINE_CLASS(SequenceableAnimation, Sequenceable)
public:
    Engine::UI::AnimationClip _clip;
    std::string _animationName;

    void Skip() override;
    Engine::Routine Animate() override;
    void Reset() override;

protected:
    void OnCreated() override;

private:
    Engine::Routine ShowStartPose();
    Engine::Ref<Engine::UI::LegacyAnimation> _animation;
};

class SequenceableTimer : public Sequenceable {
    ENGINE_CLASS(SequenceableTimer, Sequenceable)
public:
    float duration = 1.0f;

    void Skip() override;
    Engine::Routine Animate() override;
    void Reset() override { _preProcessComplete = false; }

protected:
    virtual void PreProcess() = 0;
    virtual void PostProcess() = 0;
    bool _preProcessComplete = false;
};

// Shows its own object for `duration`, and hides it afterwards when so set.
class SequenceableActivateTimer : public SequenceableTimer {
    ENGINE_CLASS(SequenceableActivateTimer, SequenceableTimer)
public:
    bool _deactivateOnComplete = false;

    void Reset() override;

protected:
    void PreProcess() override;
    void PostProcess() override;
};

// The card reveal of the reward layouts: the cells of the active layout grow
// in one after another.
class SequenceCardAnim : public Sequenceable {
    ENGINE_CLASS(SequenceCardAnim, Sequenceable)
public:
    Engine::Ref<Engine::GameObject> _oneRewardLayout;
    Engine::Ref<Engine::GameObject> _twoRewardLayout;
    Engine::Ref<Engine::GameObject> _threeRewardLayout;

    void Skip() override;
    Engine::Routine Animate() override;
    // With no layout active it warns and collects no cells.
    void Reset() override;
    std::size_t CellCount() const { return _cellsToAnimate.size(); }

private:
    std::vector<Engine::Ref<TweenScale>> _cellsToAnimate;
};

}  // namespace Zidavo::Client
