#pragma once
// The animations that move, scale, turn or fade the target as a whole (the
// mesh-bending ones are in MeshAnimations.h). Each row of the table in
// KivoAnimation.h's timed step; settings are the public fields.
#include <string>
#include <vector>

#include "engine/Math.h"
#include "ui/framework/animations/AnimationCurve.h"
#include "ui/framework/animations/KivoAnimation.h"

namespace KivoGUI {

// Only waits Duration.
class EmptyAnimation : public KivoAnimation {
    ENGINE_CLASS(EmptyAnimation, KivoAnimation)
public:
    Engine::Routine Run() override;
};

// Sets the target's group opacity to 1 (In) or 0 (Out) at once.
class AppearAnimation : public KivoAnimation {
    ENGINE_CLASS(AppearAnimation, KivoAnimation)
public:
    Engine::Routine Run() override;
};

// Group opacity = x'; the final opacity is set even when destroyed.
class FadeAnimation : public KivoAnimation {
    ENGINE_CLASS(FadeAnimation, KivoAnimation)
public:
    Engine::Routine Run() override;
};

// Scale = start * max(pulse(x'), 0.05); the start scale is restored at the end.
class PopAnimation : public KivoAnimation {
    ENGINE_CLASS(PopAnimation, KivoAnimation)
public:
    Engine::Routine Run() override;
};

// World x = start x + shake(x') * 10 % of the target's width.
class ShakeAnimation : public KivoAnimation {
    ENGINE_CLASS(ShakeAnimation, KivoAnimation)
public:
    Engine::Routine Run() override;
};

// Scale = (start x + v, start y - v / 4) with v = spring(x'); restored at the end.
class StretchAnimation : public KivoAnimation {
    ENGINE_CLASS(StretchAnimation, KivoAnimation)
public:
    Engine::Routine Run() override;
};

// Turns the target about the top of its rectangle by spring(x') * 20 degrees.
class SwingAnimation : public KivoAnimation {
    ENGINE_CLASS(SwingAnimation, KivoAnimation)
public:
    Engine::Routine Run() override;
};

// Anchored y = start y + bounce(x') * d, d the distance past the reference's
// top (edge Top, upwards) or bottom (any other edge, downwards).
class BounceAnimation : public KivoAnimation {
    ENGINE_CLASS(BounceAnimation, KivoAnimation)
public:
    Engine::Ref<Engine::UI::RectTransform> segueRelativeTo;
    TransitionEdge edge = TransitionEdge::Top;
    Engine::Routine Run() override;
};

// World y = start y + (1 - pulse(x')) * d, d as for the bounce.
class ToastAnimation : public KivoAnimation {
    ENGINE_CLASS(ToastAnimation, KivoAnimation)
public:
    Engine::Ref<Engine::UI::RectTransform> segueRelativeTo;
    TransitionEdge edge = TransitionEdge::Top;
    Engine::Routine Run() override;
};

// Slides the target between its resting place and just outside the reference
// rectangle on `edge`.
class SlideAnimation : public KivoAnimation {
    ENGINE_CLASS(SlideAnimation, KivoAnimation)
public:
    Engine::Ref<Engine::UI::RectTransform> segueRelativeTo;
    TransitionEdge edge = TransitionEdge::Left;
    // The outgoing view leaves on the side opposite the incoming one's.
    bool outOppositeDirection = false;
    // The outgoing view travels only half way (curve(0.5) at the end).
    bool parallax = false;

    Engine::Routine Run() override;
    // Poses the target for normalized time t along `edge` (already resolved).
    void AnimateToNormalizedTime(TransitionEdge currentEdge, float canvasEdge, float curveScale,
                                 const AnimationCurve& posCurve, float t, Engine::Vec2 pos);

protected:
    void OnLateFrame() override;

private:
    Engine::Vec2 newAnchoredPos;
    std::int64_t lastAnimatedPositionFrame = -1;
    Engine::Vec2 lastPosedSize;
};

// Grows or shrinks the preferred height and scale of the animation's own
// object (the segue's object), not of Target.
class LayoutHeightAnimation : public KivoAnimation {
    ENGINE_CLASS(LayoutHeightAnimation, KivoAnimation)
public:
    float maxHeight = 0.0f;
    Engine::Routine Run() override;
};

// Hands the motion to the target's Animator: fires "In" or "Out" and waits
// until the segue reports the clip complete.
class AnimatorAnimation : public KivoAnimation {
    ENGINE_CLASS(AnimatorAnimation, KivoAnimation)
public:
    float SegueTime = 1.0f;
    bool IsAnimationComplete = false;

    Engine::Routine Run() override;
    void DisableGraphics();
    void RestoreGraphics();

private:
    std::vector<std::pair<Engine::Ref<Engine::UI::Graphic>, bool>> _origGraphicsEnabled;
};

}  // namespace KivoGUI
