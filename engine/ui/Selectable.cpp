/*
 * Gates left clicks on the control's state before raising the button's signal.
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine::UI {

bool Selectable::IsInteractable() const {
    return interactable_ && IsEnabled() && CanvasGroup::AllowsInteraction(GetGameObject());
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    // IsInteractable tests IsEnabled, so activity is checked separately here.
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick_.Invoke();
}

}  // namespace Engine::UI
