#pragma once
// A game's conversation changed (a download merged messages, a send was
// stored, the chat was cleared): screens showing that game redraw.
#include <string>

#include "core/events/IDomainEvent.h"

namespace Zidavo::Client {

struct ChatMessagesReceivedEvent : Duvevoze::Common::IDomainEvent {
    std::string GameId;
};

}  // namespace Zidavo::Client
