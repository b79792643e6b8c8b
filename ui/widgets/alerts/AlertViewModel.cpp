/*
 * Drives one alert dialog from event to answer. ProcessEvent filters the relayed events, then
 * either queues the alert with the manager or calls Show, which stores the fields and callbacks
 * and notifies the bindings. Accept, Dismiss, Close and the back key take out the stored callback
 * and end in FinishClosing, which hides the dialog and arranges for the next waiting alert. The
 * dialogs share the manager's HasAlert flag, so an event for one of them waits while another holds
 * an alert.
 */
#include "ui/widgets/alerts/AlertViewModel.h"

#include "core/registry/CommonServiceFactory.h"
#include "engine/GameObject.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/widgets/alerts/AlertIcons.h"
#include "ui/widgets/alerts/AlertManager.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;
using AlertType = KivoGUI::CustomAlertPayload::AlertType;

namespace {
// Show sends true and FinishClosing sends false; keep the two paired, or listeners are left
// believing a modal is still up.
void RaiseModalActive(bool active) {
    KivoGUI::ModalActiveEvent e;
    e.IsActive = active;
    DomainEvents::Raise(e);
}
}  // namespace

// Bindings find members by these strings, so the names passed to RaisePropertyChanged in Show must
// match them exactly.
void AlertViewModel::Describe(Engine::ClassBuilder<AlertViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("Message", &AlertViewModel::Message)
        .Property("Title", &AlertViewModel::Title)
        .Property("ActionLabel", &AlertViewModel::ActionLabel)
        .Property("DeclineLabel", &AlertViewModel::DeclineLabel)
        .Property("IsConfirm", &AlertViewModel::IsConfirm)
        .Property("IsConfirmOnRight", &AlertViewModel::IsConfirmOnRight)
        .Property("UseBigDialog", &AlertViewModel::UseBigDialog)
        .Property("DisableBackButtonDismiss", &AlertViewModel::DisableBackButtonDismiss)
        .Property("DontUseDimissOnClose", &AlertViewModel::DontUseDimissOnClose)
        .Property("Icon", &AlertViewModel::Icon)
        .Method("Accept", &AlertViewModel::Accept)
        .Method("Dismiss", &AlertViewModel::Dismiss)
        .Method("Close", static_cast<void (AlertViewModel::*)()>(&AlertViewModel::Close));
}

Engine::Value AlertViewModel::Icon() const {
    if (!CommonServiceFactory::ServiceExists<IAlertIcons>()) return {};
    const IAlertIcons& icons = CommonServiceFactory::GetService<IAlertIcons>();
    return _showCoach ? icons.Coach() : icons.Robot();
}

AlertManager* AlertViewModel::Manager() const { return _alertManager.Get(); }

void AlertViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    // Looked up only here, so the manager must be registered before this dialog's first frame.
    // While the reference is null, relayed events are ignored and the buttons do nothing.
    if (CommonServiceFactory::ServiceExists<AlertManager>()) _alertManager = &CommonServiceFactory::GetService<AlertManager>();
    // The handlers capture this reference rather than the raw pointer, so an event that arrives
    // after the dialog is destroyed does nothing.
    const Engine::Ref<AlertViewModel> self(this);
    _alertHandler = DomainEvents::Subscribe<AlertForVMEvent>([self](const AlertForVMEvent& e) {
        if (self) self->ProcessEvent(e);
    });
    _backHandler = DomainEvents::Subscribe<KivoGUI::HardwareBackEvent>([self](const KivoGUI::HardwareBackEvent&) {
        if (!self) return;
        // An alert that refuses the back key stays up until one of its buttons answers it. [dc:alert-back-refused]
        if (self->_disableBackButtonDismiss) return;
        // AlertVisible is shared between dialogs, so a hidden one passes this test as well; the
        // IsActiveAndEnabled check in DismissAlert then stops it.
        if (AlertManager* manager = self->Manager(); manager && manager->AlertVisible) self->DismissAlert(false);
    });
    // The subscriptions must keep working while the object is inactive, since the next matching
    // event is what brings the dialog up.
    GetGameObject().SetActive(false);
}

bool AlertViewModel::EventIsForMe(const AlertForVMEvent& e) const {
    // Special payload types are refused whatever their size, and the rest are split by size. An
    // alert with no payload and UseBigDialog true is taken only by a dialog whose _isBigDialog is
    // true.
    if (e.CustomData && e.CustomData->Type != AlertType::Default && e.CustomData->Type != AlertType::UnusualActivityDetected)
        return false;
    return e.UseBigDialog == _isBigDialog;
}

void AlertViewModel::ProcessEvent(const AlertForVMEvent& e) {
    if (!EventIsForMe(e)) return;
    // Set before Show runs, because Show announces Icon and Icon() reads this flag.
    _showCoach = e.CustomData && e.CustomData->Type == AlertType::UnusualActivityDetected;
    AlertManager* manager = Manager();
    if (manager == nullptr) return;
    manager->DisableBackButtonDismiss = e.DisableBackButtonDismiss;
    if (manager->HasAlert) {
        // The whole event is queued, so when it is raised again it passes through this method from
        // the top.
        manager->PendingAlertEnqueue(e);
        return;
    }
    Show(e.Title, e.Message, e.ActionLabel, e.OnDismiss, e.IsConfirm, e.DeclineLabel, e.OnAccept, e.IsConfirmOnRight,
         e.UseBigDialog, e.DontUseDimissOnClose, e.DisableBackButtonDismiss, e.CustomData);
}

void AlertViewModel::Show(const std::string& title, const std::string& message, const std::string& actionLabel,
                          std::function<void()> onDismiss, bool isConfirm, const std::string& declineLabel,
                          std::function<void()> onAccept, bool isConfirmOnRight, bool useBigDialog,
                          bool dontUseDismissOnClose, bool disableBackButtonDismiss,
                          std::shared_ptr<const KivoGUI::CustomAlertPayload> customData) {
    (void)customData;
    Transition(nullptr, false);
    if (AlertManager* manager = Manager()) {
        // From here on, matching events are queued instead of shown, and Accept and DismissAlert
        // get past their HasAlert test.
        manager->HasAlert = true;
        manager->AlertVisible = true;
    }
    _message = message;
    _title = title;
    _actionLabel = actionLabel;
    _declineLabel = declineLabel;
    _isConfirm = isConfirm;
    _isConfirmOnRight = isConfirmOnRight;
    _useBigDialog = useBigDialog;
    _dontUseDismissOnClose = dontUseDismissOnClose;
    _disableBackButtonDismiss = disableBackButtonDismiss;
    // Notifications start only after the fields are stored, so a listener that reads a second
    // property sees the new alert and not a mix of two.
    RaisePropertyChanged("Message", Engine::Value(_message));
    RaisePropertyChanged("Title", Engine::Value(_title));
    RaisePropertyChanged("ActionLabel", Engine::Value(_actionLabel));
    RaisePropertyChanged("DeclineLabel", Engine::Value(_declineLabel));
    RaisePropertyChanged("IsConfirm", Engine::Value(_isConfirm));
    RaisePropertyChanged("IsConfirmOnRight", Engine::Value(_isConfirmOnRight));
    RaisePropertyChanged("UseBigDialog", Engine::Value(_useBigDialog));
    RaisePropertyChanged("Icon", Icon());
    // Both callbacks are replaced on each Show, even by empty ones. Otherwise the dismiss callback
    // left over from an accepted alert could run for the next one.
    _onAccept = std::move(onAccept);
    _onDismiss = std::move(onDismiss);
    RaiseModalActive(true);
}

std::vector<Duvevoze::Common::CommandHandlerAttribute> AlertViewModel::Commands() {
    using Args = Duvevoze::Common::CommandHandlerAttribute::Args;
    return {{"alert", "Show a test alert box", [this](Args args) {
                 // Missing arguments become empty strings. With the single argument "Hi" the alert
                 // has that title, no message and the default action label of AlertEvent.
                 const std::string title = args.size() > 0 ? args[0] : "";
                 const std::string message = args.size() > 1 ? args[1] : "";
                 ShowTestAlert(title, message, args.size() > 2 ? args[2] : "");
             }}};
}

void AlertViewModel::ShowTestAlert(const std::string& title, const std::string& message, const std::string& actionLabel) {
    Show(title, message, actionLabel.empty() ? KivoGUI::AlertEvent().ActionLabel : actionLabel, nullptr, false, "", nullptr,
         false, false, false, false, nullptr);
}

void AlertViewModel::Accept() {
    AlertManager* manager = Manager();
    // HasAlert is cleared on closing, so a second press after that does nothing.
    if (manager == nullptr || !manager->HasAlert || !IsActiveAndEnabled()) return;
    // The local keeps the function alive while it runs, even if the callback changes _onAccept. A
    // moved-from std::function has an unspecified state, hence the explicit null.
    if (auto callback = std::move(_onAccept)) {
        _onAccept = nullptr;
        callback();
    }
    FinishClosing(*manager);
}

// Dismiss and the back key pass false, while Close passes the alert's own flag. With that flag
// true, Close skips the dismiss callback but Dismiss still runs it.
void AlertViewModel::DismissAlert(bool dontCallOnDismiss) {
    AlertManager* manager = Manager();
    if (manager == nullptr || !manager->HasAlert || !IsActiveAndEnabled()) return;
    auto callback = std::move(_onDismiss);
    _onDismiss = nullptr;
    if (callback && !dontCallOnDismiss) callback();
    FinishClosing(*manager);
}

void AlertViewModel::FinishClosing(AlertManager& manager) {
    // The transition and the modal event can run other code, so the manager is checked again
    // through this reference before its flags are written.
    const Engine::Ref<AlertManager> keep(&manager);
    // Tested after the answer's callback, so an alert queued during that callback is picked up
    // too. The routine starts before TransitionOut, while the dialog is still active, and so waits
    // until the flags below are cleared. Each closing raises one entry, so three waiting alerts
    // need three closings.
    if (manager.HasPendingAlerts())
        // The host outlives this dialog's deactivation.
        KivoGUI::KivoApplication::StartApplicationRoutine(
            AlertManager::ShowPendingAlert(keep, Engine::Ref<AlertViewModel>(this)));
    TransitionOut(false);
    RaiseModalActive(false);
    if (AlertManager* m = keep.Get()) {
        m->HasAlert = false;
        m->AlertVisible = false;
    }
}

}  // namespace Zidavo::Client
