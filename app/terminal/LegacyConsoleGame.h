#pragma once
// The terminal's local pass-and-play game on the legacy board: the same
// commands as on the new board, played through the legacy PvP board's bound
// commands (the roll, the dice's holds, the cells' taps, the play button) and
// printed from what its cells and panel show, read by name.
#include <iosfwd>

#include "app/terminal/LocalConsoleGame.h"

namespace Engine {
class World;
}

namespace Zidavo::Client {

// Returns 0 when the game ended or the player quit, 1 on a setup failure.
int RunLegacyConsoleGame(Engine::World& world, std::istream& in, std::ostream& out,
                         const LocalConsoleGameOptions& options);

}  // namespace Zidavo::Client
