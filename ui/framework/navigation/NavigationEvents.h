#pragma once
// Domain events of the root view stack and the root canvas.
#include "core/events/IDomainEvent.h"

namespace KivoGUI {

class ViewModel;

// After every push, pop, swap, removal, insertion and direct push.
struct RootViewChangedEvent : Duvevoze::Common::IDomainEvent {
    int NewDepth = 0;               // entries after the change
    ViewModel* NewView = nullptr;   // top view after the change; valid during the dispatch only
};

// The root canvas facts (RootCanvasInfoService) were recomputed.
struct RootCanvasLayoutChangedEvent : Duvevoze::Common::IDomainEvent {};

}  // namespace KivoGUI
