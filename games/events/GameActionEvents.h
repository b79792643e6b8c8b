#pragma once
// Announcements of the games manager's actions that the wagering feature
// listens for.
#include <memory>

#include "core/events/IDomainEvent.h"
#include "gameplay/board/GameOutcomeEvents.h"

namespace Zidavo::Client {

class Game;

// A player-versus-player game was created (Game is left unset).
struct PvPGameStartedEvent : Duvevoze::Common::IDomainEvent {
    std::shared_ptr<Zidavo::Client::Game> Game;
};

// ForfeitedPvpWageringGameEvent, raised by the board's turn submitter too,
// is declared with the game's outcome events (gameplay/board/GameOutcomeEvents.h).

}  // namespace Zidavo::Client
