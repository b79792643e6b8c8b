#pragma once
// OverflowMenuViewModel: the drop-down menu of the lobby header's overflow
// button. Its buttons call the header's commands; this view model closes
// the menu when a touch begins outside both the menu and the button (a touch
// on the button is the button's own toggle), and keeps the menu's controls
// unresponsive while it moves in or out. Placed with the header. Main thread.
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Reflection.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Engine::UI {
class CanvasGroup;
}

namespace Zidavo::Client {

class HeaderViewModel;

class OverflowMenuViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(OverflowMenuViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<OverflowMenuViewModel>& c);

    // Scene setting: the header's overflow button.
    Engine::Ref<Engine::GameObject> _overflowMenuButton;

    // Closes the header's menu when `screenPosition` lies outside the menu and the button.
    void CheckTouch(Engine::Vec2 screenPosition);

    void HandleSegueBegin() override;
    void HandleSegueComplete() override;

protected:
    void OnFirstFrame() override;
    void OnLateFrame() override;

private:
    bool Contains(Engine::GameObject& object, Engine::Vec2 screenPosition);

    Engine::Ref<Engine::UI::CanvasGroup> _canvasGroup;
    Engine::Ref<HeaderViewModel> _headerView;
};

}  // namespace Zidavo::Client
