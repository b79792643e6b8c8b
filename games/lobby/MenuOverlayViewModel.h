#pragma once
// MenuOverlayViewModel: the tablet layout's menu panel. It shows one content
// view at a time, as the only view on the root view stack, and lines itself
// up horizontally with the menu button that opened it.
//
//   if (panel.PresentContent(*mainMenu, gamesButton)) ...   // the menu is now the stack's top view
//
// Placed in the tablet layout's scene, under its PortraitTabletViewModel,
// inactive until first presented. Main thread.
#include "engine/Reflection.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Engine::UI {
class RectTransform;
}

namespace Zidavo::Client {

class MenuOverlayViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(MenuOverlayViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<MenuOverlayViewModel>& c);

    // Makes `content` the only view on the root view stack (the others are
    // hidden) unless it already is the top view, moves the panel to the
    // anchor's horizontal position and brings it in when it is out. True when
    // the content became the top view, false when it already was.
    bool PresentContent(KivoGUI::ViewModel& content, const Engine::UI::RectTransform& anchor);

    // The panel is on screen (active and visible; also while it goes out).
    bool IsShown() const;
};

}  // namespace Zidavo::Client
