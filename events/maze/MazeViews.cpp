/*
 * Looks up the maze's screen and dialog by name in Views and casts them to their interfaces,
 * giving null when the service, the view or the interface is missing.
 */
#include "events/maze/MazeViews.h"

#include "gameplay/ports/Registry.h"
#include "ui/framework/views/Views.h"

namespace Zidavo::Client {

KivoGUI::ViewModel* MazeScreenViewModel() {
    auto* views = FindService<KivoGUI::Views>();
    return views ? views->GetNamed(MazeScreenViewName) : nullptr;
}

IMazeScreen* MazeScreenView() { return dynamic_cast<IMazeScreen*>(MazeScreenViewModel()); }

IMazeDialog* MazeDialogView() {
    auto* views = FindService<KivoGUI::Views>();
    return views ? dynamic_cast<IMazeDialog*>(views->GetNamed(MazeDialogViewName)) : nullptr;
}

}  // namespace Zidavo::Client
