#pragma once
// The main lobby's push gate in the assembled client: with "DiceUXV5" on and
// the main lobby on top of the root view stack, only a game board, the login
// screen, the tutorial and the scratcher card may go over it.

namespace KivoGUI {
class ViewModel;
}

namespace Zidavo::Client {

bool LobbyAllowsPushOver(KivoGUI::ViewModel* top, KivoGUI::ViewModel* destination);

}  // namespace Zidavo::Client
