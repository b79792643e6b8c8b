#pragma once
// BlurManager: fades the full-screen blurred backdrop behind dialogs in and
// out. The backdrop's look is scene content; the manager animates only its
// image's alpha and shows or hides its own object. The instance that woke
// last is reachable as Instance(); screens start its fades.
//
//   if (auto* blur = BlurManager::Instance()) blur->EnableBlurTransition(true, 0);  // default duration
//
// A fade started during another starts from the alpha reached, so an
// interrupted fade-in reverses smoothly; every fade ends exactly on its end
// alpha, and a fade-out ends with the object hidden.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace Engine::UI {
class Image;
}

namespace Zidavo::Client {

class BlurManager : public Engine::Component {
    ENGINE_CLASS(BlurManager, Engine::Component)
public:
    static BlurManager* Instance() { return _instance.Get(); }

    Engine::Ref<Engine::UI::Image> _blurPanel;
    float _defaultTransitionBlurTime = 0.0f;
    float _defaultTransitionDeblurTime = 0.0f;

    // Fades in (toBlur) or out over transitionTime seconds of game time; 0 or
    // less takes that direction's default.
    void EnableBlurTransition(bool toBlur, float transitionTime);
    // The backdrop colour's alpha (0 without a backdrop).
    float BlurAlpha() const;
    bool IsTransitioning() const { return _transitioning; }

protected:
    void OnCreated() override;

private:
    void SetBlurAlpha(float alpha);  // keeps red, green and blue
    void ToggleObject(bool shown);
    Engine::Routine BlurRoutine(bool toBlur, float transitionTime);

    static inline Engine::Ref<BlurManager> _instance;
    bool _transitioning = false;
    Engine::RoutineHandle _blurRoutine;
};

}  // namespace Zidavo::Client
