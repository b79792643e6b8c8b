#pragma once
// The games side's announcements on the domain event bus.
//
//   Entities<Game>::RaiseEntityChanged(game);     // one reused event object per T
//   DomainEventSubscription _onGame = DomainEvents::Subscribe<DomainEntityReceivedEvent<Game>>(
//       [](const DomainEntityReceivedEvent<Game>& e) { Show(e.Entity); });   // read Entity during the call only
//
// (GameDataUpdateEvent, the board's, is in gameplay/board/GameData.h.)
#include <memory>

#include "core/events/DomainEvents.h"
#include "core/events/IDomainEvent.h"

namespace Zidavo::Client {

// An object of type T changed: a game after a turn or a download, a summary
// updated from a game record, a tower.
template <class T>
struct DomainEntityReceivedEvent : Duvevoze::Common::IDomainEvent {
    std::shared_ptr<T> Entity;
};

// Raises DomainEntityReceivedEvent<T> with one event object per T, reused by
// every raise: a handler reads Entity during the call and keeps neither the
// event nor the pointer it read through it.
template <class T>
struct Entities {
    static void RaiseEntityChanged(std::shared_ptr<T> entity)
    {
        DomainEntityReceivedEvent<T>& event = Event();
        event.Entity = std::move(entity);
        Duvevoze::Client::Services::DomainEvents::Raise(event);
        // Handlers are done with it: the event keeps no object alive.
        event.Entity.reset();
    }
    // The reused event object (tests compare its address across raises).
    static DomainEntityReceivedEvent<T>& Event()
    {
        static DomainEntityReceivedEvent<T> event;
        return event;
    }
};

// The games list sync merged its reply; the counts are of games neither
// ranked nor local (their turn, your turn) and of your-turn tournament games.
struct GamesListUpdatedEvent : Duvevoze::Common::IDomainEvent {
    int NumPvPTheirTurnGames = 0;
    int NumPvPYourTurnGames = 0;
    int NumTournamentYourTurnGames = 0;
};

}  // namespace Zidavo::Client
