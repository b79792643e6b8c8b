#pragma once
// TerminalBoardWords: how the ranked board and the season's board answer the
// leaderboard words alike. Their lists have no page before the top and show
// the players around the player at once, "buddies" and "global" switch the
// list of the board on top, and "vs N" asks the player of the shown row of
// that rank for a game.
//
//   void Buddies(OnlineTerminal&) override { TerminalBoardWords::Toggle<Screen>(Top(), &Screen::ToggleBuddyList); Reprint(); }
//   void Versus(OnlineTerminal& t, int64_t rank) override { TerminalBoardWords::AskRowForGame(t, _rows, rank); }
//
// Main thread only, as the terminal is.
#include <cstdint>
#include <string>

#include "app/terminal/ConsoleSupport.h"
#include "app/terminal/OnlineTerminal.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client::TerminalBoardWords {

// "prev": the lists start at their top.
inline void StartsAtTop(OnlineTerminal& terminal) { terminal.Print("The board starts at its top."); }
// "near": the players around the player are shown already.
inline void NearbyShown(OnlineTerminal& terminal) {
    terminal.Print("The players around you are shown under \"Near you:\".");
}

// Switches the list of the board on top when it is a `Screen`.
template <class Screen, class Switch>
void Toggle(KivoGUI::ViewModel* top, Switch toggle) {
    if (auto* board = dynamic_cast<Screen*>(top)) (board->*toggle)();
}

// "vs N" over the shown rows (references to cells with `LeaderboardEntry()`,
// `IsUserPlayable()`, `UserNameText()` and `CreatePVPGame()`).
template <class Rows>
void AskRowForGame(OnlineTerminal& terminal, const Rows& rows, int64_t rank) {
    for (const auto& row : rows)
        if (row && row->LeaderboardEntry() && row->LeaderboardEntry()->Rank == rank) {
            if (!row->IsUserPlayable()) return terminal.Print("Only the buddies marked (play) can be asked for a game.");
            terminal.Print("Asking " + Console::TerminalText(row->UserNameText()) + " for a game...");
            return row->CreatePVPGame();
        }
    terminal.Print("No row #" + std::to_string(rank) + " is shown.");
}

}  // namespace Zidavo::Client::TerminalBoardWords
