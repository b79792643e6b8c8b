/*
 * Puts a view on the root stack first, then moves the panel and brings it in, so repeating the
 * call with the same content only realigns the panel.
 */
#include "games/lobby/MenuOverlayViewModel.h"

#include "core/registry/CommonServiceFactory.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;

void MenuOverlayViewModel::Describe(Engine::ClassBuilder<MenuOverlayViewModel>&) {}

bool MenuOverlayViewModel::IsShown() const { return GetGameObject().ActiveInHierarchy() && IsVisible(); }

bool MenuOverlayViewModel::PresentContent(KivoGUI::ViewModel& content, const Engine::UI::RectTransform& anchor) {
    // Stays false also when no root stack is registered; the panel is still moved and shown.
    bool madeTop = false;
    if (CommonServiceFactory::ServiceExists<KivoGUI::RootViewStack>()) {
        auto& stack = CommonServiceFactory::GetService<KivoGUI::RootViewStack>();
        if (stack.Current() != &content) {
            stack.Reset(&content);
            stack.PushWithoutTransition(&content);
            madeTop = true;
        }
    }
    Engine::Transform& panel = GetGameObject().GetTransform();
    // Only x follows the anchor: anchor x 300 takes a panel at (40, 900) to (300, 900).
    panel.SetPosition({anchor.GetGameObject().GetTransform().Position().x, panel.Position().y});
    if (!IsTransitioning() && !IsShown()) Transition(nullptr, false);
    return madeTop;
}

}  // namespace Zidavo::Client
