#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

Canvas* Graphic::GetCanvas() const { return GetGameObject().GetComponentInParent<Canvas>(true); }

RectTransform& Graphic::GetRectTransform() { return RectTransform::Ensure(GetGameObject()); }

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    if (!IsActiveAndEnabled()) return;
    StopRoutine(crossFade_);
    crossFade_ = {};
    if (duration <= 0.0f) {
        renderedAlpha_ = Mathf::Clamp01(alpha);
        return;
    }
    crossFade_ = StartRoutine(CrossFade(renderedAlpha_, Mathf::Clamp01(alpha), duration, ignoreTimeScale));
}

Routine Graphic::CrossFade(float from, float to, float duration, bool ignoreTimeScale) {
    float elapsed = 0.0f;
    while (elapsed < duration) {
        co_await WaitFrame();
        const Clock& clock = GetWorld().GetTime();
        elapsed += ignoreTimeScale ? clock.UnscaledDeltaTime() : clock.DeltaTime();
        renderedAlpha_ = from + (to - from) * Mathf::Clamp01(elapsed / duration);
    }
    renderedAlpha_ = to;
}

void Graphic::OnCreated() {
    Component::OnCreated();
    RectTransform::Ensure(GetGameObject());
}

}  // namespace Engine::UI
