#pragma once
// Server events by name: the realtime channel hands over an event name and
// the record's protocol-buffer bytes, and the event is decoded through the
// registered serializer and raised on the domain event bus (main thread).
//
// Only event types carrying the server-event mark are ever receivable: the
// bus announces a marked type when a handler is first registered for it
// (DomainEvents::SetServerEventListener, installed by Install), and only
// announced names get a forwarder. Everything else is dropped.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/DomainEvents.h"

namespace Duvevoze::Client::Services::Realtime {

class ServerEvents {
public:
    // Installs the bus's server-event listener (the types announced so far
    // are entered at once).
    static void Install();
    // Makes a marked type receivable (what the bus's announcement does).
    static void RegisterServerEvent(const Common::DomainEventType& type);
    template <Common::ServerEvent T>
    static void RegisterServerEvent() {
        RegisterServerEvent(Common::DomainEventType::Of<T>());
    }
    static bool IsReceivable(std::string_view eventName);

    // Main thread. An unknown name is dropped silently; a payload that does
    // not decode is logged at Error ("Exception forwarding server event for
    // eventName {0}: {1}"); a decoded record is raised.
    static void Handle(const std::string& eventName, const std::vector<std::uint8_t>& data);

    // Strict Base64 (padding required); throws std::invalid_argument.
    static std::vector<std::uint8_t> DecodeBase64(std::string_view text);

    // Forgets the forwarders and the listener.
    static void ResetForTests();
};

}  // namespace Duvevoze::Client::Services::Realtime
