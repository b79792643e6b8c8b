#pragma once
// The announcement that a feature lobby is being shown; analytics records it
// as "lobby_shown" with the context LobbyTypeInString().
#include <string>

#include "core/events/DomainEvents.h"

namespace Zidavo::Client {

struct LobbyShownEvent : Duvevoze::Common::IDomainEvent {
    enum class ShownType { Tournaments = 0, Dms, WeeklyChallenge, PvpWagering, TreeClimb, EventsLobby, Maze };
    ShownType LobbyType = ShownType::Tournaments;

    // The value's name; "unknown" outside the seven values.
    std::string LobbyTypeInString() const {
        static constexpr const char* names[] = {"Tournaments", "Dms",         "WeeklyChallenge", "PvpWagering",
                                                "TreeClimb",   "EventsLobby", "Maze"};
        const int value = static_cast<int>(LobbyType);
        return value >= 0 && value < 7 ? names[value] : "unknown";
    }
};

}  // namespace Zidavo::Client
