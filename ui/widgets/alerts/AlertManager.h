#pragma once
// AlertManager: relays every AlertEvent to the alert dialogs (as an
// AlertForVMEvent) and keeps the queue of alerts that wait while a dialog
// holds one. Dialogs show one alert at a time, oldest first; the player's
// answer goes back through the event's callbacks.
//
// It registers itself in the service registry under its own type when
// created, and follows AlertEvent from its first frame until its teardown.
#include <deque>
#include <memory>

#include "core/commands/CommandRegistry.h"
#include "core/events/DomainEvents.h"
#include "engine/Routine.h"
#include "ui/framework/alerts/AlertEvent.h"
#include "ui/framework/notify/PropertyNotifyingComponent.h"
#include "ui/widgets/alerts/AlertForVMEvent.h"

namespace Zidavo::Client {

class AlertViewModel;

// A registered singleton (no feature gate): RegisterWidgetTypes() lists it
// for the start-up. It declares the developer commands "showalert1" to
// "showalert4" but does not register itself as their handler.
class AlertManager : public PropertyNotifyingComponent, public Duvevoze::Common::ICommandHandler {
    ENGINE_CLASS(AlertManager, PropertyNotifyingComponent)
public:
    static void Describe(Engine::ClassBuilder<AlertManager>& c);
    std::vector<Duvevoze::Common::CommandHandlerAttribute> Commands() override;

    // A plain copy of an alert's twelve fields.
    struct PendingAlert {
        KivoGUI::AlertEvent Fields;
    };

    // A dialog holds an alert (set on show, cleared on accept or dismiss).
    bool HasAlert = false;
    // A dialog is on screen; the root view stack routes the back key by it.
    bool AlertVisible = false;
    // The flag of the latest event a dialog took as its own.
    bool DisableBackButtonDismiss = false;
    bool CanDismissWithBack() const { return !DisableBackButtonDismiss; }
    bool HasPendingAlerts() const { return !_pendingAlerts.empty(); }
    std::size_t PendingAlertCount() const { return _pendingAlerts.size(); }

    void PendingAlertEnqueue(const AlertForVMEvent& alert);
    // Waits (frame by frame) until `dialog` has gone - inactive and not in a
    // segue - then raises the oldest pending alert again. Run it on a host
    // that outlives the dialog's deactivation.
    static Engine::Routine ShowPendingAlert(Engine::Ref<AlertManager> manager, Engine::Ref<AlertViewModel> dialog);

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    std::deque<PendingAlert> _pendingAlerts;
    Duvevoze::Client::Services::DomainEventSubscription _alertHandler;
};

}  // namespace Zidavo::Client
