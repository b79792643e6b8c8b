#pragma once

#include <concepts>
#include <string_view>

namespace Duvevoze::Common {

// The marker of event records raised on the domain event bus. Event records
// are small plain structs that derive from it:
//
//   struct InventoryChangedEvent : IDomainEvent { int Count = 0; };
struct IDomainEvent {};

template <class T>
concept DomainEvent = std::derived_from<T, IDomainEvent>;

// The server-event mark: an event record that may arrive over the realtime
// channel declares the name the server sends it under:
//
//   struct ClubMemberJoinedEvent : IDomainEvent {
//       static constexpr std::string_view ServerEventName = "ClubMemberJoinedEvent";
//       ...
//   };
//
// Only marked types are announced to the realtime dispatcher when a handler is
// registered for them; an unmarked event can never be injected from outside.
template <class T>
concept ServerEvent = DomainEvent<T> && requires {
    { T::ServerEventName } -> std::convertible_to<std::string_view>;
};

}  // namespace Duvevoze::Common
