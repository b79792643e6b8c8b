#pragma once
// The play words of a legacy board in the online terminal, alike on every
// board the terminal plays (the tower's, the tree climb's): "r" rolls,
// "h 1 3" holds, "s N" chooses, "p" plays, "video" watches the panel's video
// for a bonus roll, "b" prints the board again.
//
//   AddBoardPlayWords(words, {[this](auto use) { WithWords(use); },
//                             [this] { Play(); }, [this] { PrintTopBoard(); }});
//
// Main thread only, as the terminal is.
#include <functional>

#include "app/terminal/TerminalWords.h"

namespace Zidavo::Client {

class LegacyBoardWords;

struct BoardPlayActions {
    // Runs `use` on the words of the board on top (nothing when none is).
    std::function<void(const std::function<void(LegacyBoardWords&)>& use)> withWords;
    std::function<void()> play;
    std::function<void()> printBoard;
    // "r" when the board has its own (a roll that must wait for the board); empty: the words' roll.
    std::function<void()> roll = {};
};

void AddBoardPlayWords(TerminalWords::Registration& words, BoardPlayActions actions);

}  // namespace Zidavo::Client
