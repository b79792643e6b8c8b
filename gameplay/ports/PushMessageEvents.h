#pragma once
// A push message the app received (while running or by opening the app),
// raised by the push layer; the games manager and the boards follow it.
#include <string>

#include "core/events/IDomainEvent.h"
#include "records/game/GameSideRecords.h"

namespace Zidavo::Client {

struct PushMessage {
    Duvevoze::Zidavo::Common::PushMessageType Type{};
    RecordModel::Text GameId;
    // Extra parameters of the push (a tournament's id, the tracking
    // "NotificationGuid"); absent when the push carried none.
    RecordModel::Map<std::string, std::string> Params;
};

struct PushMessageReceivedEvent : Duvevoze::Common::IDomainEvent {
    PushMessage Message;
    bool IsFromAppOpen = false;  // the push opened the app
};

}  // namespace Zidavo::Client
