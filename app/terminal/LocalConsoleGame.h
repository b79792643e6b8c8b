#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace Zidavo::Client {

struct LocalConsoleGameOptions {
    std::string Player1Name = "Player 1";
    std::string Player2Name = "Player 2";
    // Seeds the dealt dice; none deals from the device's entropy.
    std::optional<std::uint32_t> Seed;
};

// A local pass-and-play game for two seats on a line-oriented terminal. Reads
// one command per line from `in` and prints plain text to `out`; works the
// same with a pipe. It plays through the board model's operations (roll,
// hold, pick a category, play, forfeit), exactly as the board screens do.
// Returns 0 when the game ended or the player quit, 1 on a setup failure.
int RunLocalConsoleGame(std::istream& in, std::ostream& out, const LocalConsoleGameOptions& options = {});

}  // namespace Zidavo::Client
