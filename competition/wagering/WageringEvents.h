#pragma once
// What the wagering feature announces on the domain event bus.
#include "core/events/IDomainEvent.h"

namespace Zidavo::Client {

// A configuration showed a higher unlocked tier than the one announced last.
struct PvpWageringUnlockedTierEvent : Duvevoze::Common::IDomainEvent {};
// The unusual-activity alert was raised (the menu button leaves the main menu).
struct UnusualActivityDetectedEvent : Duvevoze::Common::IDomainEvent {};
// A free-entry game was created and opened.
struct FreeEntryGameStartedEvent : Duvevoze::Common::IDomainEvent {};
// The lobby's tier strip starts or ends a move.
struct PvpWageringLobbyTransitionEvent : Duvevoze::Common::IDomainEvent {
    explicit PvpWageringLobbyTransitionEvent(bool isTransitioning) : IsTransitioning(isTransitioning) {}
    bool IsTransitioning = false;
};
// The lobby's completed games were gathered again.
struct PvpWageringUpdateCompletedGamesEvent : Duvevoze::Common::IDomainEvent {};

}  // namespace Zidavo::Client
