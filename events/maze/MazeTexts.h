#pragma once
// The maze screens' localized texts: the key's text in the player's language,
// else the English given (the key itself when there is neither).
//
//   MazeText("GotItButton", "Got it", "Maze dialog button")

#include <string>
#include <string_view>

namespace Zidavo::Client {

std::string MazeText(std::string_view key, std::string_view english, const char* note);

}  // namespace Zidavo::Client
