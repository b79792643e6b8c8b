#pragma once
// Domain events that the view-model framework raises or follows.
#include "core/events/IDomainEvent.h"

namespace KivoGUI {

// The localized texts changed (language switch, remote text overrides): every
// live view model re-raises all its properties.
struct LocalizationsUpdatedEvent : Duvevoze::Common::IDomainEvent {};

// A modal overlay became active (true) or inactive (false).
struct ModalActiveEvent : Duvevoze::Common::IDomainEvent {
    bool IsActive = false;
};

// The back key went down (raised by the root view stack).
struct HardwareBackEvent : Duvevoze::Common::IDomainEvent {};

}  // namespace KivoGUI
