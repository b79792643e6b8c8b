/*
 * Builds alerts with a localized default button and raises simple ones on the domain event bus.
 */
#include "ui/framework/alerts/AlertEvent.h"

#include <utility>

#include "core/events/DomainEvents.h"
#include "ui/framework/alerts/FrameworkTexts.h"

namespace KivoGUI {

// The label is looked up at construction, so a localizer installed later leaves existing alerts
// unchanged.
AlertEvent::AlertEvent()
    : ActionLabel(FrameworkTexts::GetString("AlertDialogActionLabel", "OK",
                                            "Default button label to dismiss an alert dialog popup")) {}

void RaiseAlert(std::string title, std::string message) {
    AlertEvent alert;
    alert.Title = std::move(title);
    alert.Message = std::move(message);
    Duvevoze::Client::Services::DomainEvents::Raise(alert);
}

}  // namespace KivoGUI
