#pragma once
// The games side's announcements on the domain event bus.
//
// DomainEntityReceivedEvent<T> and Entities<T> are in core/events/DomainEntityEvents.h.
// (GameDataUpdateEvent, the board's, is in gameplay/board/GameData.h.)
#include <memory>

#include "core/events/DomainEntityEvents.h"
#include "core/events/IDomainEvent.h"

namespace Zidavo::Client {

// The games list sync merged its reply; the counts are of games neither
// ranked nor local (their turn, your turn) and of your-turn tournament games.
struct GamesListUpdatedEvent : Duvevoze::Common::IDomainEvent {
    int NumPvPTheirTurnGames = 0;
    int NumPvPYourTurnGames = 0;
    int NumTournamentYourTurnGames = 0;
};

}  // namespace Zidavo::Client
