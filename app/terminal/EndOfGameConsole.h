#pragma once
// The terminal's end-of-game overlay: when the overlay has taken a finished
// game, prints what it shows (the outcome line, both names and totals once
// the tally is done, each reward card as it is revealed, the controls the
// pages show) and presses its controls by key.
#include <functional>
#include <iosfwd>

namespace Engine {
class World;
}

namespace Zidavo::Client {

enum class EndOfGameChoice {
    NotShown,      // the overlay did not take the game
    Closed,        // closed, or left on a rematch that is not local
    LocalRematch,  // a new pass-and-play game is on the legacy board
};

// `settle` steps the frames that let the overlay's pages run; it is called
// before the first print and after every key.
EndOfGameChoice RunEndOfGameConsole(std::istream& in, std::ostream& out, const std::function<void()>& settle);

}  // namespace Zidavo::Client
