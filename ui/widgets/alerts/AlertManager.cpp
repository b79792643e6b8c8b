/*
 * Turns each AlertEvent into the AlertForVMEvent that dialogs follow, and holds the alerts that
 * arrived while one was up. Dialogs fill the queue through PendingAlertEnqueue; when a dialog
 * closes, it starts ShowPendingAlert, which raises the front entry again. That entry then goes
 * through the same choice of dialog as a new alert.
 */
#include "ui/widgets/alerts/AlertManager.h"

#include "core/registry/CommonServiceFactory.h"
#include "core/startup/RegisteredSingleton.h"
#include "engine/GameObject.h"
#include "ui/widgets/alerts/AlertViewModel.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;

void AlertManager::Describe(Engine::ClassBuilder<AlertManager>& c) {
    c.Namespace("Zidavo.Client").Mark<RegisteredSingleton>();
}

std::vector<Duvevoze::Common::CommandHandlerAttribute> AlertManager::Commands() {
    using Args = Duvevoze::Common::CommandHandlerAttribute::Args;
    // The handler keeps only the pointer n, so pass string literals or other storage that outlives
    // the command. For example, plain("4", true) raises "title4" and "message4" for the big
    // dialog.
    auto plain = [](const char* n, bool big) {
        return [n, big](Args) {
            KivoGUI::AlertEvent e;
            e.Title = std::string("title") + n;
            e.Message = std::string("message") + n;
            e.UseBigDialog = big;
            DomainEvents::Raise(e);
        };
    };
    return {
        {"showalert1", "alert debug", plain("1", false)},
        {"showalert2", "alert debug", plain("2", false)},
        {"showalert3", "alert debug",
         [](Args) {
             KivoGUI::AlertEvent e;
             e.Title = "title3";
             e.Message = "message3";
             // With this payload type the base EventIsForMe refuses the alert, so only a dialog
             // that overrides that method can take it.
             e.CustomData = std::make_shared<KivoGUI::CustomAlertPayload>(
                 KivoGUI::CustomAlertPayload::AlertType::GiftForfeit,
                 std::map<std::string, Engine::Value>{{"IsGiftGameForfeit", true}, {"IsGiftGameRecipientPlayer", true}});
             DomainEvents::Raise(e);
         }},
        {"showalert4", "alert debug", plain("4", true)},
    };
}

void AlertManager::OnCreated() {
    PropertyNotifyingComponent::OnCreated();
    CommonServiceFactory::Register<AlertManager>(*this);
}

void AlertManager::OnFirstFrame() {
    PropertyNotifyingComponent::OnFirstFrame();
    // Without this guard a second run would replace a live subscription with a new one.
    if (_alertHandler) return;
    _alertHandler = DomainEvents::Subscribe<KivoGUI::AlertEvent>(
        [](const KivoGUI::AlertEvent& alert) { DomainEvents::Raise(AlertForVMEvent(alert)); });
}

void AlertManager::OnTeardown() {
    PropertyNotifyingComponent::OnTeardown();
    // Stop forwarding now: the component itself lives to the end of the frame.
    _alertHandler.Cancel();
    CommonServiceFactory::Unregister<AlertManager>(*this);
}

void AlertManager::PendingAlertEnqueue(const AlertForVMEvent& alert) { _pendingAlerts.push_back(PendingAlert{alert}); }

Engine::Routine AlertManager::ShowPendingAlert(Engine::Ref<AlertManager> manager, Engine::Ref<AlertViewModel> dialog) {
    // The reference is tested again after each frame, so a dialog destroyed during the wait ends
    // the loop instead of being read.
    while (dialog && (dialog->GetGameObject().ActiveInHierarchy() || dialog->IsTransitioning()))
        co_await Engine::WaitFrame();
    // Both may have changed during the wait: the manager can be gone, or another routine may have
    // taken the last entry.
    if (!manager || manager->_pendingAlerts.empty()) co_return;
    // Copied before the pop, because pop_front destroys the entry that the reference from front()
    // points to.
    const AlertForVMEvent next(manager->_pendingAlerts.front().Fields);
    manager->_pendingAlerts.pop_front();
    DomainEvents::Raise(next);
}

}  // namespace Zidavo::Client
