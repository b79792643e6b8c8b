#pragma once
// Announcements of the games manager's actions that the wagering feature
// listens for.
#include <memory>

#include "core/events/IDomainEvent.h"

namespace Zidavo::Client {

class Game;

// A player-versus-player game was created (Game is left unset).
struct PvPGameStartedEvent : Duvevoze::Common::IDomainEvent {
    std::shared_ptr<Zidavo::Client::Game> Game;
};

// A wagering game was forfeited from the main menu.
struct ForfeitedPvpWageringGameEvent : Duvevoze::Common::IDomainEvent {};

}  // namespace Zidavo::Client
