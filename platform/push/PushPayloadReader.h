#pragma once
// Turns each push payload the platform object hands over into one
// PushMessageReceivedEvent on the bus: the push the player tapped to open the
// app comes as remote notification data, one that arrived while the app runs
// as a received notification. A payload is a map whose entry "Message" holds
// the push message's JSON text ("Type" as its number, "GameId", "Params" an
// object). Registered by the client beside the platform object; main thread.
#include <cstddef>
#include <optional>
#include <string>

#include "engine/Object.h"
#include "gameplay/ports/PushMessageEvents.h"
#include "platform/talvion/TalvionPlatform.h"

namespace Talvion {

class PushPayloadReader {
public:
    // Listens to the platform object's two hand-overs and tells it to deliver
    // what it held until now.
    explicit PushPayloadReader(TalvionPlatform& platform);
    ~PushPayloadReader();
    PushPayloadReader(const PushPayloadReader&) = delete;
    PushPayloadReader& operator=(const PushPayloadReader&) = delete;

    // The event a payload makes, or none (the reason logged).
    static std::optional<Zidavo::Client::PushMessageReceivedEvent> BuildEvent(const AnyValue& payload, bool isFromAppOpen);

private:
    Engine::Ref<TalvionPlatform> _platform;
    std::size_t _onOpened = 0, _onReceived = 0;
};

}  // namespace Talvion
