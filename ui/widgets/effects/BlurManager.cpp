/*
 * Fades the backdrop by running one routine at a time that moves the image's alpha towards 0 or 1.
 * EnableBlurTransition stops the running fade, shows the object and starts the next, which picks
 * up the alpha it finds. The object starts hidden and is hidden again at the end of a fade-out.
 */
#include "ui/widgets/effects/BlurManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"

namespace Zidavo::Client {

void BlurManager::OnCreated() {
    Component::OnCreated();
    _instance = this;
    ToggleObject(false);
}

float BlurManager::BlurAlpha() const {
    const auto* panel = _blurPanel.Get();
    return panel ? panel->GetColor().a : 0.0f;
}

void BlurManager::SetBlurAlpha(float alpha) {
    auto* panel = _blurPanel.Get();
    if (panel == nullptr) return;
    Engine::Color c = panel->GetColor();
    c.a = alpha;
    panel->SetColor(c);
}

void BlurManager::ToggleObject(bool shown) { GetGameObject().SetActive(shown); }

void BlurManager::EnableBlurTransition(bool toBlur, float transitionTime) {
    if (transitionTime <= 0.0f) transitionTime = toBlur ? _defaultTransitionBlurTime : _defaultTransitionDeblurTime;
    // Two routines left running would both write the alpha each frame.
    if (_blurRoutine) {
        StopRoutine(_blurRoutine);
        _blurRoutine = {};
    }
    // Must come before StartRoutine, since a hidden object does not keep its routines running.
    ToggleObject(true);
    _blurRoutine = StartRoutine(BlurRoutine(toBlur, transitionTime));
}

Engine::Routine BlurManager::BlurRoutine(bool toBlur, float transitionTime) {
    _transitioning = true;
    const double start = GetWorld().GetTime().Time();
    float elapsed = 0.0f;
    // A reversed fade still takes its full time: from 0.5 down to 0 over 1 s, the alpha after 0.25
    // s is 0.375.
    const float from = BlurAlpha();
    const float to = toBlur ? 1.0f : 0.0f;
    // The last pass runs with elapsed at or past the duration: the fade ends on its end alpha.
    while (elapsed < transitionTime) {
        // Subtracted in double and narrowed afterwards, so short steps are not lost when the game
        // clock is large.
        elapsed = static_cast<float>(GetWorld().GetTime().Time() - start);
        SetBlurAlpha(from + (to - from) * std::min(1.0f, elapsed / transitionTime));
        co_await Engine::WaitFrame();
    }
    _blurRoutine = {};
    _transitioning = false;
    if (!toBlur) ToggleObject(false);  // last: hiding the object ends this routine
}

}  // namespace Zidavo::Client
