#pragma once
// The terminal game's side of the games store: which local game a session
// plays when the client's games manager keeps them on the device.
#include <iosfwd>
#include <string>

#include "gameplay/rules/GameRecords.h"

namespace Zidavo::Client {

class GamesManager;

// The registered games manager, or none (a session outside a woken client).
GamesManager* FindGamesStore();

// Waits, stepping the running world's frames, until every file of the store
// has been read (reading them first); false when that takes too long.
bool WaitForGamesStore(GamesManager& games);

struct LocalGameChoice {
    Ptr<GameDto> Game;          // the game to play: the last one when unfinished, else a new one
    Ptr<GameDto> FinishedGame;  // the last game, when it had ended
    bool Resumed = false;
};

// The last local game handed out, when it is stored and not over; otherwise
// a new local game (stored at once). The seats take the given names.
LocalGameChoice ResumeOrStartLocalGame(GamesManager& games, const std::string& player1Name,
                                       const std::string& player2Name);

// Waits until the store's writes so far are on the disk.
void FlushGamesStore();

}  // namespace Zidavo::Client
