#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace Engine {
class World;
}

namespace Zidavo::Client {

struct LocalConsoleGameOptions {
    std::string Player1Name = "Player 1";
    std::string Player2Name = "Player 2";
    // Seeds the dealt dice; none deals from the device's entropy.
    std::optional<std::uint32_t> Seed;
    // Plays on the legacy board (the client's board mode becomes legacyGameboard).
    bool LegacyBoard = false;
};

// A local pass-and-play game for two seats on a line-oriented terminal. Reads
// one command per line from `in` and prints plain text to `out`; works the
// same with a pipe. It plays through the new board screen's view models (the
// actions' roll, the dice's holds, the cells' taps, the submit tool's play
// button) and prints what they show, read by name; after each command it
// steps the world's frames until the board's animations have settled.
// Returns 0 when the game ended or the player quit, 1 on a setup failure.
int RunLocalConsoleGame(Engine::World& world, std::istream& in, std::ostream& out,
                        const LocalConsoleGameOptions& options = {});
// The same in the current world, or in a world of its own when there is none.
int RunLocalConsoleGame(std::istream& in, std::ostream& out, const LocalConsoleGameOptions& options = {});

}  // namespace Zidavo::Client
