/*
 * Maps each animation value to the reflected type of its class; no animation is created here.
 */
#include "ui/framework/animations/AnimationFactory.h"

#include "ui/framework/animations/MeshAnimations.h"
#include "ui/framework/animations/TransformAnimations.h"

namespace KivoGUI::AnimationFactory {

const Engine::TypeInfo* ClassOf(Animations value) {
    // There is no default label, so compilers can warn about an enumerator without a case. A new
    // Animations value needs a case here and a higher bound in IsKnownAnimation.
    switch (value) {
        case Animations::Fold: return &FoldAnimation::StaticType();
        case Animations::Flip: return &FlipAnimation::StaticType();
        case Animations::Bounce: return &BounceAnimation::StaticType();
        case Animations::Fade: return &FadeAnimation::StaticType();
        case Animations::Pop: return &PopAnimation::StaticType();
        case Animations::Screech: return &ScreechAnimation::StaticType();
        case Animations::Swing: return &SwingAnimation::StaticType();
        case Animations::Shake: return &ShakeAnimation::StaticType();
        case Animations::Stretch: return &StretchAnimation::StaticType();
        case Animations::Wipe: return &WipeAnimation::StaticType();
        case Animations::Slide: return &SlideAnimation::StaticType();
        case Animations::Animator: return &AnimatorAnimation::StaticType();
        case Animations::LayoutHeight: return &LayoutHeightAnimation::StaticType();
    }
    // Reached when a number outside the enumerators was cast to Animations, such as 13, so callers
    // must test for null.
    return nullptr;
}

}  // namespace KivoGUI::AnimationFactory
