#pragma once
// The rest of a lobby row, after its opponent, its turn or game-over line and
// its clock: what else the game cell shows, read from the cell's own parts
// (the level badge and its colour, the score line, the time since the last
// move, the unread-chat mark, the action button's word, and the nudge and
// forfeit buttons while the cell shows them, an event game's icon or badge,
// a gift game's background and a wager's art). Each piece
// starts "  |  ".
#include <string>

namespace Zidavo::Client {

class GameCellViewModel;

std::string GameCellRowDetails(const GameCellViewModel& cell);

}  // namespace Zidavo::Client
