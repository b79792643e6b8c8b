#pragma once
// The terminal's local game on the legacy board as the app tests play it:
// Ann against Bob on seed 7, and a script that plays the whole game.
#include <string>

#include "app/terminal/LocalConsoleGame.h"

namespace DiceTests {

inline Zidavo::Client::LocalConsoleGameOptions LegacyOptions()
{
    Zidavo::Client::LocalConsoleGameOptions options;
    options.Player1Name = "Ann";
    options.Player2Name = "Bob";
    options.Seed = 7;
    options.LegacyBoard = true;
    return options;
}

// One roll per turn, turn k of each seat in category k.
inline std::string FullGameScript()
{
    std::string script;
    for (int turn = 0; turn < 26; ++turn) script += "r\ns " + std::to_string(turn / 2 + 1) + "\np\n";
    return script;
}

}  // namespace DiceTests
