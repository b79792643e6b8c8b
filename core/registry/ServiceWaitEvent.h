#pragma once

#include "core/events/IDomainEvent.h"

namespace Duvevoze::Common {

// Raised when the first single-service wait starts (IsWaiting true) and when
// the last one ends (IsWaiting false).
struct ServiceWaitEvent : IDomainEvent {
    bool IsWaiting = false;
};

}  // namespace Duvevoze::Common
