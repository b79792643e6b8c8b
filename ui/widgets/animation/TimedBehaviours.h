#pragma once
// Small behaviours that act on their own object when it is enabled or after
// a delay (scaled game time, on routines of their own component, so they
// stop with the object's deactivation and start afresh on the next enable).
//
// | behaviour                 | on enable (unless said otherwise)                                        |
// |---------------------------|--------------------------------------------------------------------------|
// | DisableAfter              | waits `_disableAfterSeconds`, deactivates its object                      |
// | DeactivateWithDelay       | waits `_delaySeconds`, deactivates its object                             |
// | DestroyLater              | once, from its first frame: waits `_secondsToLive`, destroys its object   |
// | ReanimateOnEnable         | plays the animator state `stateName` from its start, in any layer        |
// | TriggerReanimateOnEnable  | sets the animator trigger `triggerName`                                   |
// | EnableAnimatorTrigger     | sets the animator trigger "OnEnable"                                      |
// | FadeInOnEnable            | smooth-damps its graphic's alpha from 0 to 1 (`_fadeInSeconds`)           |
// | GraphicFadeOut            | waits `timeBeforeFade`, cross-fades the rendered alpha to 0              |
// | ActivateChildrenWithDelay | hides the children, waits `delaySeconds`, shows them all (last first)    |
// | SequencedChildActivate    | hides the children, shows them one per `periodSeconds`                   |
// | AnimationBroadcaster      | HandleAnimationComplete() (a clip event) calls OnComplete when set       |
//
// A wait of 0 acts one frame later, never inside the enable step. Nothing is
// restored on disable.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace Engine::UI {
class Graphic;
}

namespace Zidavo::Client {

// The shared shape of the three "wait, then act on my object" behaviours.
class DelayedObjectAction : public Engine::Component {
    ENGINE_CLASS(DelayedObjectAction, Engine::Component)
protected:
    Engine::Routine ActAfter(float seconds);
    virtual void Act() = 0;
};

class DisableAfter : public DelayedObjectAction {
    ENGINE_CLASS(DisableAfter, DelayedObjectAction)
public:
    float _disableAfterSeconds = 0.0f;

protected:
    void OnActivated() override;
    void Act() override;
};

class DeactivateWithDelay : public DelayedObjectAction {
    ENGINE_CLASS(DeactivateWithDelay, DelayedObjectAction)
public:
    float _delaySeconds = 0.0f;

protected:
    void OnActivated() override;
    void Act() override;
};

class DestroyLater : public DelayedObjectAction {
    ENGINE_CLASS(DestroyLater, DelayedObjectAction)
public:
    float _secondsToLive = 0.0f;

protected:
    void OnFirstFrame() override;
    void Act() override;
};

class ReanimateOnEnable : public Engine::Component {
    ENGINE_CLASS(ReanimateOnEnable, Engine::Component)
public:
    std::string stateName;

protected:
    void OnActivated() override;
};

class TriggerReanimateOnEnable : public Engine::Component {
    ENGINE_CLASS(TriggerReanimateOnEnable, Engine::Component)
public:
    std::string triggerName;

protected:
    void OnActivated() override;
};

class EnableAnimatorTrigger : public Engine::Component {
    ENGINE_CLASS(EnableAnimatorTrigger, Engine::Component)
protected:
    void OnActivated() override;
};

class FadeInOnEnable : public Engine::Component {
    ENGINE_CLASS(FadeInOnEnable, Engine::Component)
public:
    float _fadeInSeconds = 0.5f;

protected:
    void OnActivated() override;

private:
    Engine::Routine FadeIn();
};

class GraphicFadeOut : public Engine::Component {
    ENGINE_CLASS(GraphicFadeOut, Engine::Component)
public:
    float fadeDuration = 2.0f;
    float timeBeforeFade = 1.0f;

protected:
    void OnCreated() override;
    void OnActivated() override;

private:
    Engine::Routine FadeOut();
    Engine::Ref<Engine::UI::Graphic> _graphic;
};

class ActivateChildrenWithDelay : public Engine::Component {
    ENGINE_CLASS(ActivateChildrenWithDelay, Engine::Component)
public:
    float delaySeconds = 0.0f;

protected:
    void OnActivated() override;

    // Shows all the children (last first) after delaySeconds.
    Engine::Routine Reveal();
};

class SequencedChildActivate : public Engine::Component {
    ENGINE_CLASS(SequencedChildActivate, Engine::Component)
public:
    float periodSeconds = 0.25f;
    bool reverseOrder = false;

protected:
    void OnActivated() override;

private:
    Engine::Routine Reveal();
};

class AnimationBroadcaster : public Engine::Component {
    ENGINE_CLASS(AnimationBroadcaster, Engine::Component)
public:
    static void Describe(Engine::ClassBuilder<AnimationBroadcaster>& c) {
        c.Method("HandleAnimationComplete", &AnimationBroadcaster::HandleAnimationComplete);
    }
    std::function<void()> OnComplete;
    void HandleAnimationComplete() {
        if (OnComplete) OnComplete();
    }
};

}  // namespace Zidavo::Client
