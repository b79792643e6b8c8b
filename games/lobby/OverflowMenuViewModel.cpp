#include "games/lobby/OverflowMenuViewModel.h"

#include "core/registry/CommonServiceFactory.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "games/lobby/HeaderViewModel.h"

namespace Zidavo::Client {

void OverflowMenuViewModel::Describe(Engine::ClassBuilder<OverflowMenuViewModel>& c) {
    c.Field("_overflowMenuButton", &OverflowMenuViewModel::_overflowMenuButton).Method("CheckTouch", &OverflowMenuViewModel::CheckTouch);
}

void OverflowMenuViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    _canvasGroup = Engine::Ref<Engine::UI::CanvasGroup>(GetComponent<Engine::UI::CanvasGroup>());
    // The header the menu is placed in: each lobby screen's header has its
    // own menu, and the registry holds only the main menu's. [dc:overflow-own-header]
    _headerView = Engine::Ref<HeaderViewModel>(GetComponentInParent<HeaderViewModel>(true));
    if (_headerView) return;
    using Duvevoze::Common::CommonServiceFactory;
    if (CommonServiceFactory::ServiceExists<HeaderViewModel>())
        _headerView = Engine::Ref<HeaderViewModel>(&CommonServiceFactory::GetService<HeaderViewModel>());
}

void OverflowMenuViewModel::HandleSegueBegin() {
    ViewModel::HandleSegueBegin();
    // The first opening segues in as the menu activates, before its first
    // frame has taken the group: that opening is guarded too.
    if (!_canvasGroup) _canvasGroup = Engine::Ref<Engine::UI::CanvasGroup>(GetComponent<Engine::UI::CanvasGroup>());
    if (_canvasGroup) _canvasGroup->SetInteractable(false);
}

void OverflowMenuViewModel::HandleSegueComplete() {
    ViewModel::HandleSegueComplete();
    if (_canvasGroup) _canvasGroup->SetInteractable(true);
}

void OverflowMenuViewModel::OnLateFrame() {
    const Engine::Input& input = GetWorld().GetInput();
    // Only a touch that begins now counts: one already under way when the
    // menu opened does not close it.
    if (_canvasGroup && _canvasGroup->Interactable() && input.TouchCount() > 0) {
        const Engine::Touch touch = input.GetTouch(0);
        if (touch.phase == Engine::TouchPhase::Began) CheckTouch(touch.position);
    }
    ViewModel::OnLateFrame();
}

bool OverflowMenuViewModel::Contains(Engine::GameObject& object, Engine::Vec2 screenPosition) {
    const auto& rect = Engine::UI::RectTransform::Ensure(object);
    Engine::Vec2 local;
    if (!Engine::UI::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            rect, screenPosition, Engine::UI::Camera::Main(GetWorld()), local))
        return false;
    return rect.GetRect().Contains(local);
}

void OverflowMenuViewModel::CheckTouch(Engine::Vec2 screenPosition) {
    if (Contains(GetGameObject(), screenPosition)) return;
    Engine::GameObject* button = _overflowMenuButton.Get();
    if (button && Contains(*button, screenPosition)) return;  // the button toggles the menu itself
    if (_headerView && _headerView->IsOverflowMenuVisible()) _headerView->SetIsOverflowMenuVisible(false);
}

}  // namespace Zidavo::Client
