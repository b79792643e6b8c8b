#pragma once
// Raised on the domain event bus when a scroll-to-element move has arrived
// and its element carries a trigger tag (ScrollToMe::_domainTriggerRaise).
#include <string>

#include "core/events/IDomainEvent.h"

namespace KivoGUI {

struct ScrollToMeFinishedEvent : Duvevoze::Common::IDomainEvent {
    std::string eventTriggerTag;
};

}  // namespace KivoGUI
