#pragma once

#include <string>

#include "gameplay/rules/GameRecords.h"

namespace Zidavo::Client {

// A new local pass-and-play game record: a local id (beginning with "-"), two
// players (the second with user id -1), each dealt 20 faces with an empty
// board, Player1 to play, status Playing, outcome Unknown.
Ptr<GameDto> PrepareLocalGame(const std::string& player1Name = "Player 1", const std::string& player2Name = "Player 2");

inline constexpr int LocalGameInitialDealtFaces = 20;

}  // namespace Zidavo::Client
