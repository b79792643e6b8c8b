#pragma once
// The domain events of the competition modes: a tournament entered, the
// tournament lobby shown, a fast-play tier entered and the fast-play entries
// refreshed, and the rivalry statistics screen opened or closed. The
// analytics report all but the refresh; the competition screens raise them.
#include <cstdint>
#include <string>

#include "core/events/IDomainEvent.h"
#include "records/model/Types.h"

namespace Zidavo::Client {

// A tournament game was created. A free entry has no key and a quantity of 0.
struct TournamentEnteredEvent : Duvevoze::Common::IDomainEvent {
    RecordModel::Text CostKey;
    int32_t CostQuantity = 0;
    std::string StartContext;  // the start context's name in lower case
    std::string TournamentId;
    std::string TournamentType;  // "daily", "weekly", "monthly", "premium" or "unknown"
    int32_t NewCurrencyBalance = 0;
};

// The tournament lobby came on screen; Context is its show context in lower case.
struct TournamentLobbyShownEvent : Duvevoze::Common::IDomainEvent {
    std::string Context;
};

// A fast-play game was created; Cost is the entry cost expected by the client.
struct FastPlayEnteredEvent : Duvevoze::Common::IDomainEvent {
    int32_t Cost = 0;
};

// The player's fast-play entries were refreshed on request.
struct PlayerEntriesChangedEvent : Duvevoze::Common::IDomainEvent {};

// The rivalry statistics screen opened (IsOpen) or closed: an event for the
// analytics, which report it; the rivalry screens themselves do not raise it.
struct RivalryStatsOpenedEvent : Duvevoze::Common::IDomainEvent {
    bool IsOpen = false;
};

}  // namespace Zidavo::Client
