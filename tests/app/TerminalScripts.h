#pragma once
// Terminal scripts of whole local games that more than one test plays.
#include <string>

namespace Dice::Testing {

// Seed 7's game with one roll a turn, turn k of each seat in category k, as
// the assembled client plays it: it prompts as the screen does at the second
// short play (roll three times, closed for good) and at the third number
// category in a row (the right section); each play goes on the next tap.
inline std::string FullGameScriptAnsweringPrompts()
{
    std::string script;
    for (int turn = 0; turn < 26; ++turn) {
        script += "r\ns " + std::to_string(turn / 2 + 1) + "\np\n";
        if (turn == 1) script += "n\nok\np\n";
        if (turn == 4) script += "ok\np\n";
    }
    return script;
}

}  // namespace Dice::Testing
