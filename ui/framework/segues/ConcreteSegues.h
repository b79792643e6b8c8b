#pragma once
// The concrete segues: each registers its animation class for the outgoing
// and the incoming view, calls the base Begin and copies its settings into
// every animation of its class (extra animations of that class included).
// FoldSegue folds the outgoing view away and then unfolds the incoming one;
// AnimationSegue hands the passage to the views' animation-state machines.
#include <string>

#include "engine/Routine.h"
#include "ui/framework/animations/AnimationTypes.h"
#include "ui/framework/segues/Segue.h"

namespace Engine::UI {
class Animator;
class RectTransform;
}

namespace KivoGUI {

class EmptySegue : public Segue {
    ENGINE_CLASS(EmptySegue, Segue)
public:
    void Begin() override;
};

class AppearSegue : public Segue {
    ENGINE_CLASS(AppearSegue, Segue)
public:
    void Begin() override;
};

// Leaves the view model's own visibility changes to the fade.
class FadeSegue : public Segue {
    ENGINE_CLASS(FadeSegue, Segue)
public:
    void Begin() override;

protected:
    void OnCreated() override;
};

class PopSegue : public Segue {
    ENGINE_CLASS(PopSegue, Segue)
public:
    void Begin() override;
};

class ShakeSegue : public Segue {
    ENGINE_CLASS(ShakeSegue, Segue)
public:
    void Begin() override;
};

class StretchSegue : public Segue {
    ENGINE_CLASS(StretchSegue, Segue)
public:
    void Begin() override;
};

class SwingSegue : public Segue {
    ENGINE_CLASS(SwingSegue, Segue)
public:
    void Begin() override;
};

class BounceSegue : public Segue {
    ENGINE_CLASS(BounceSegue, Segue)
public:
    Engine::Ref<Engine::UI::RectTransform> segueRelativeTo;
    TransitionEdge edge = TransitionEdge::Top;
    void Begin() override;
};

class ToastSegue : public Segue {
    ENGINE_CLASS(ToastSegue, Segue)
public:
    Engine::Ref<Engine::UI::RectTransform> segueRelativeTo;
    TransitionEdge edge = TransitionEdge::Bottom;
    void Begin() override;
};

class FlipSegue : public Segue {
    ENGINE_CLASS(FlipSegue, Segue)
public:
    TransitionEdge edge = TransitionEdge::Top;
    void Begin() override;
};

// Animates only the incoming view; the outgoing one stays still under it.
class WipeSegue : public Segue {
    ENGINE_CLASS(WipeSegue, Segue)
public:
    TransitionEdge edge = TransitionEdge::Top;
    void Begin() override;
};

class ScreechSegue : public Segue {
    ENGINE_CLASS(ScreechSegue, Segue)
public:
    TransitionEdge edge = TransitionEdge::Left;
    Engine::Ref<Engine::UI::RectTransform> segueRelativeTo;
    bool outOppositeDirection = true;
    void Begin() override;
};

class SlideSegue : public Segue {
    ENGINE_CLASS(SlideSegue, Segue)
public:
    TransitionEdge edge = TransitionEdge::Left;
    Engine::Ref<Engine::UI::RectTransform> segueRelativeTo;
    bool outOppositeDirection = true;
    bool parallax = false;
    void Begin() override;
};

// The animations end only when the views' clips report completion
// (OnSegueComplete), or when this component is deactivated.
class AnimationSegue : public Segue {
    ENGINE_CLASS(AnimationSegue, Segue)
public:
    void Begin() override;
    void OnSegueComplete();

protected:
    void OnDeactivated() override;
};

// Folds the outgoing view away in the first half of segueTime, then unfolds
// the incoming one in the second half. Ignores cancel, sorting orders and the
// stay-visible handling of the incoming view.
class FoldSegue : public Segue {
    ENGINE_CLASS(FoldSegue, Segue)
public:
    void Begin() override;
    Engine::Routine Run() override;

private:
    void ActivateEndsOnce();
    bool foldEndsActivated_ = false;
};

// Not a segue: plays an entry state on activation, then after a delay an exit
// state, and then hides its object.
class AnimationActiveSegue : public Engine::Component {
    ENGINE_CLASS(AnimationActiveSegue, Engine::Component)
public:
    Engine::Ref<Engine::UI::Animator> _animationController;
    std::string _onEnableAnimationState;
    std::string _onDisableAnimationState;
    float _disableDelayTime = 1.0f;
    float _disableAnimationTime = 0.5f;

protected:
    void OnActivated() override;

private:
    Engine::Routine ShowThenHide();
};

}  // namespace KivoGUI
