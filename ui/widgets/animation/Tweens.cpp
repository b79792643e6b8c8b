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

void TweenAlpha::Write(float alpha) {
    if (auto* group = _group.Get()) group->SetAlpha(alpha);
}
void TweenAlpha::WriteProgress(float eased) { Write(_initialValue + (_finalValue - _initialValue) * eased); }
void TweenAlpha::WriteFinal() { Write(_finalValue); }

void TweenFloatToDestination::ResetTween() {
    TweenAnimatable::ResetTween();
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
    if (auto* rect = _rectTransform.Get()) rect->SetSizeDelta({value, rect->SizeDelta().y});
}

void TweenScale::WriteProgress(float eased) {
    GetGameObject().GetTransform().SetLocalScale({_initialValue.x + (_finalValue.x - _initialValue.x) * eased,
                                                  _initialValue.y + (_finalValue.y - _initialValue.y) * eased});
}
// The view tree is flat: z has no place to go.
void TweenScale::WriteFinal() { GetGameObject().GetTransform().SetLocalScale(_finalValue.XY()); }

void TweenRandomRotation::OnCreated() {
    TweenAnimatable::OnCreated();
    _finalValue = WidgetRandom::Range(_minimumRotation, _maximumRotation);
}
void TweenRandomRotation::WriteProgress(float eased) {
    GetGameObject().GetTransform().SetLocalRotation(_initialValue + (_finalValue - _initialValue) * eased);
}
void TweenRandomRotation::WriteFinal() { GetGameObject().GetTransform().SetLocalRotation(_finalValue); }

}  // namespace Zidavo::Client
