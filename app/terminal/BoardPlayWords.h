#pragma once
// The play words of a legacy board in the online terminal, alike on every
// board the terminal plays (the tower's, the tree climb's): "r" rolls,
// "h 1 3" holds, "s N" chooses, "p" plays, "video" watches the panel's video
// for a bonus roll, "b" prints the board again.
//
//   AddBoardPlayWords(words, {[this](auto use) { WithWords(use); },
//                             [this] { Play(); }, [this] { PrintTopBoard(); }});
//
// Each board's own area keeps what differs (which board is on top, what its
// turn waits for); what they all do with the words is here.
//
// Main thread only, as the terminal is.
#include <functional>
#include <string>

#include "app/terminal/TerminalWords.h"

namespace Zidavo::Client {

class BaseGameBoardViewModel;
class LegacyBoardWords;

// One line to the terminal.
using BoardLinePrinter = std::function<void(const std::string& line)>;

struct BoardPlayActions {
    // Runs `use` on the words of the board on top (nothing when none is).
    std::function<void(const std::function<void(LegacyBoardWords&)>& use)> withWords;
    std::function<void()> play;
    std::function<void()> printBoard;
    // "r" when the board has its own (a roll that must wait for the board); empty: the words' roll.
    std::function<void()> roll = {};
};

void AddBoardPlayWords(TerminalWords::Registration& words, BoardPlayActions actions);

// Runs `use` on the words of `board` and prints what they wrote: nothing when
// there is no board, "The game is over." when it holds no game.
void UseBoardWords(BaseGameBoardViewModel* board, const std::function<void(LegacyBoardWords&)>& use,
                   const BoardLinePrinter& print);

// Plays the dice in the chosen category and says so ("Sending the turn: …");
// false when the words refused (their reason printed).
bool PlayChosenCategory(BaseGameBoardViewModel* board, const BoardLinePrinter& print);

// The words' text as terminal lines, without its trailing newlines.
void PrintBoardText(std::string text, const BoardLinePrinter& print);

}  // namespace Zidavo::Client
