/*
 * Turns the words after the sub-command into options for the local console game, whose result
 * becomes the exit status. Bad input ends with status 2 before a game starts.
 */
#include "app/PlayCommand.h"

#include <charconv>
#include <cstring>
#include <iostream>
#include <string_view>

#include "gameplay/console/LocalConsoleGame.h"

namespace {

void Usage(std::ostream& out) { out << "usage: dice-client play [--seed N] [--names NAME1 NAME2]\n"; }

}  // namespace

int RunPlayCommand(int argc, char** argv)
{
    Zidavo::Client::LocalConsoleGameOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // The bound keeps `argv[++i]` inside the array; a trailing "--seed" without a value falls
        // to the unknown-argument branch.
        if (arg == "--seed" && i + 1 < argc) {
            const std::string_view text = argv[++i];
            std::uint32_t seed = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
            // Both checks are needed: "12x" parses as 12 without an error but leaves `end` before
            // the "x", while "-1" or a number beyond 32 bits sets the error.
            if (error != std::errc() || end != text.data() + text.size()) {
                std::cerr << "dice-client play: --seed needs a whole number, not \"" << text << "\"\n";
                return 2;
            }
            options.Seed = seed;
        } else if (arg == "--names" && i + 2 < argc) {
            options.Player1Name = argv[++i];
            options.Player2Name = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            Usage(std::cout);
            return 0;
        } else {
            std::cerr << "dice-client play: unknown argument \"" << arg << "\"\n";
            Usage(std::cerr);
            return 2;
        }
    }
    return Zidavo::Client::RunLocalConsoleGame(std::cin, std::cout, options);
}
