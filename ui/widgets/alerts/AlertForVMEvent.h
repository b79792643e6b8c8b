#pragma once
#include "ui/framework/alerts/AlertEvent.h"

namespace Zidavo::Client {

// The alert manager's relay of an AlertEvent; only the alert dialogs follow it.
struct AlertForVMEvent : KivoGUI::AlertEvent {
    AlertForVMEvent() = default;
    explicit AlertForVMEvent(const KivoGUI::AlertEvent& fields) { CopyFieldsFrom(fields); }
};

}  // namespace Zidavo::Client
