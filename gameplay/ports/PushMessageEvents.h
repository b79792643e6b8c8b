#pragma once
// A push message the app received (while running or by opening the app),
// raised by the push layer; the games manager and the boards follow it.
#include "core/events/IDomainEvent.h"
#include "records/game/GameSideRecords.h"

namespace Zidavo::Client {

struct PushMessage {
    Duvevoze::Zidavo::Common::PushMessageType Type{};
    RecordModel::Text GameId;
};

struct PushMessageReceivedEvent : Duvevoze::Common::IDomainEvent {
    PushMessage Message;
    bool IsFromAppOpen = false;  // the push opened the app
};

}  // namespace Zidavo::Client
