#pragma once
// LegacyBoardWords: the play words of a legacy board as the terminal answers
// them, for every legacy board alike (the local pass-and-play game and the
// tower's board): "r" rolls, "h 1 3" holds, "s N" chooses, "p" plays,
// "video" watches the panel's video for a bonus roll, each
// through the board's bound commands, and the board printed from what its
// cells and panel show, read by name.
//
//   LegacyBoardWords words(board, out, [&] { settle(); });
//   words.Roll();
//   words.PrintBoard("You", "Aveno");
//
// Main thread only, as the terminal is.
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "records/game/RollCategory.h"

namespace Zidavo::Client {

class BaseGameBoardViewModel;
class GameBoardCellViewModel;

class LegacyBoardWords {
public:
    // `settle` lets the board's frames run (the roll gate, the submit effect); may do nothing.
    LegacyBoardWords(BaseGameBoardViewModel& board, std::ostream& out, std::function<void()> settle);

    void Roll();
    void Hold(std::istream& args);
    void Select(std::istream& args);
    // The chosen category played, or none when the board refused (it said why).
    std::optional<Duvevoze::Zidavo::Common::RollCategory> Play();
    // The panel's Watch button, refused unless the panel shows it.
    void WatchVideo();
    void PrintDice();
    // The thirteen cells of both players under their seats' names, the totals, the last turn and the panel.
    void PrintBoard(const std::string& mover, const std::string& other);
    GameBoardCellViewModel* Cell(int index) const;

private:
    BaseGameBoardViewModel& _board;
    std::ostream& _out;
    std::function<void()> _settle;
};

}  // namespace Zidavo::Client
