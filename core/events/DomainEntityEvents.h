#pragma once
// "An object of type T changed" on the domain event bus, for any entity type:
// the games side raises it for games, summaries and towers, and the boards
// below games/ listen for games.
//
//   Entities<Game>::RaiseEntityChanged(game);     // one reused event object per T
//   DomainEventSubscription _onGame = DomainEvents::Subscribe<DomainEntityReceivedEvent<Game>>(
//       [](const DomainEntityReceivedEvent<Game>& e) { Show(e.Entity); });   // read Entity during the call only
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

}  // namespace Zidavo::Client
