#pragma once

#include <string>

#include "gameplay/rules/GameRecords.h"

namespace Zidavo::Client {

// A new local pass-and-play game record: two players (the second with user
// id -1), each dealt 20 faces with an empty board, Player1 to play, status
// Playing, outcome Unknown. The registered games manager makes it when it
// keeps local games (the next local id, stored at once: a rematch too is
// resumed after a restart); without one the id is a local one of its own
// (beginning with "-") and the game is kept nowhere. An empty name leaves
// the seat as the maker has it: player 1 the signed-in user's own names
// (through the store; "Player 1" without one), player 2 "Player 2".
Ptr<GameDto> PrepareLocalGame(const std::string& player1Name = {}, const std::string& player2Name = {});

inline constexpr int LocalGameInitialDealtFaces = 20;

}  // namespace Zidavo::Client
