#include "app/LobbyPushGate.h"

#include "accounts/screens/LoginViewModel.h"
#include "core/config/FeatureGate.h"
#include "events/scratchers/ScratcherViewModel.h"
#include "gameplay/legacy/BaseGameBoardViewModel.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/views/CommonGameboardViewModel.h"
#include "games/lobby/MainMenuViewModel.h"
#include "tutorial/scripted/TutorialViewModel.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::FeatureGate;

bool LobbyAllowsPushOver(KivoGUI::ViewModel* top, KivoGUI::ViewModel* destination) {
    if (!FeatureGate::IsOn("DiceUXV5")) return true;
    const auto* lobby = FindService<MainLobbyViewModel>();
    if (!lobby || top != lobby) return true;
    // The new board is no legacy board here, but it is a game board all the
    // same: refusing it would keep every game from opening over the lobby.
    // [dc:lobby-push-gate-new-board]
    return dynamic_cast<BaseGameBoardViewModel*>(destination) || dynamic_cast<CommonGameboardViewModel*>(destination) ||
           dynamic_cast<LoginViewModel*>(destination) || dynamic_cast<TutorialViewModel*>(destination) ||
           dynamic_cast<ScratcherViewModel*>(destination);
}

}  // namespace Zidavo::Client
