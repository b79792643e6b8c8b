/*
 * Connects the value each tween computes to the one property it animates. Where that property sits
 * on a component, OnCreated looks it up once and keeps a reference. Apply or Write then serves the
 * steps, the final value and the interrupt alike, and does nothing while that reference is empty.
 */
#include "ui/widgets/animation/Tweens.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/widgets/animation/WidgetRandom.h"

namespace Zidavo::Client {

void TweenAlpha::OnCreated() {
    TweenAnimatable::OnCreated();
    _group = GetGameObject().GetComponent<Engine::UI::CanvasGroup>();
}

void TweenAlpha::Apply(const float& alpha) {
    if (auto* group = _group.Get()) group->SetAlpha(alpha);
}

void TweenFloatToDestination::ResetTween() {
    TweenAnimatable::ResetTween();
    // Write is virtual, so this puts the derived tween's own image or rectangle back to its start
    // value.
    Write(InitialValue);
}

void TweenImageFillAmount::OnCreated() {
    TweenFloatToDestination::OnCreated();
    _image = GetGameObject().GetComponent<Engine::UI::Image>();
}
void TweenImageFillAmount::Write(float value) {
    if (auto* image = _image.Get()) image->SetFillAmount(value);
}

void TweenRectTransformWidth::OnCreated() {
    TweenFloatToDestination::OnCreated();
    _rectTransform = GetGameObject().GetComponent<Engine::UI::RectTransform>();
}
void TweenRectTransformWidth::Write(float value) {
    // The height is read back and passed on: writing 80 to a size of (50, 20) gives (80, 20).
    if (auto* rect = _rectTransform.Get()) rect->SetSizeDelta({value, rect->SizeDelta().y});
}

// The view tree is flat: z has no place to go. [dc:tween-flat-tree]
void TweenScale::Apply(const Engine::UI::Vec3& scale) { GetGameObject().GetTransform().SetLocalScale(scale.XY()); }

void TweenRandomRotation::OnCreated() {
    TweenAnimatable::OnCreated();
    // Drawn once per object, so replays turn to the same angle; a _finalValue set before creation
    // is replaced.
    _finalValue = WidgetRandom::Range(_minimumRotation, _maximumRotation);
}
void TweenRandomRotation::Apply(const float& degrees) { GetGameObject().GetTransform().SetLocalRotation(degrees); }

}  // namespace Zidavo::Client
