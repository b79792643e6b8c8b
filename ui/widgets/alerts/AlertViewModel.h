#pragma once
// AlertViewModel: an alert dialog. A scene holds a small and a big one
// (`_isBigDialog`); special dialogs derive from it and answer EventIsForMe for
// their payload type. A dialog is hidden until its first alert; its buttons
// run Accept, Dismiss and Close.
#include <functional>
#include <memory>
#include <string>

#include "core/commands/CommandRegistry.h"
#include "core/events/DomainEvents.h"
#include "ui/framework/events/FrameworkEvents.h"
#include "ui/framework/viewmodel/ViewModel.h"
#include "ui/widgets/alerts/AlertForVMEvent.h"

namespace Zidavo::Client {

class AlertManager;

class AlertViewModel : public KivoGUI::ViewModel, public Duvevoze::Common::ICommandHandler {
    ENGINE_CLASS(AlertViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<AlertViewModel>& c);

    bool _isBigDialog = false;

    // Bound properties.
    const std::string& Message() const { return _message; }
    const std::string& Title() const { return _title; }
    const std::string& ActionLabel() const { return _actionLabel; }
    const std::string& DeclineLabel() const { return _declineLabel; }
    bool IsConfirm() const { return _isConfirm; }
    bool IsConfirmOnRight() const { return _isConfirmOnRight; }
    bool UseBigDialog() const { return _useBigDialog; }
    bool DisableBackButtonDismiss() const { return _disableBackButtonDismiss; }
    bool DontUseDimissOnClose() const { return _dontUseDismissOnClose; }
    // The coach sprite for an unusual-activity alert, else the robot; none
    // while no IAlertIcons is registered.
    Engine::Value Icon() const;
    bool ShowCoach() const { return _showCoach; }

    // Decides whether this dialog shows, queues or ignores the event.
    void ProcessEvent(const AlertForVMEvent& e);
    virtual bool EventIsForMe(const AlertForVMEvent& e) const;
    virtual void Show(const std::string& title, const std::string& message, const std::string& actionLabel,
                      std::function<void()> onDismiss, bool isConfirm, const std::string& declineLabel,
                      std::function<void()> onAccept, bool isConfirmOnRight, bool useBigDialog,
                      bool dontUseDismissOnClose, bool disableBackButtonDismiss,
                      std::shared_ptr<const KivoGUI::CustomAlertPayload> customData);

    // Button commands.
    void Accept();
    void Dismiss() { DismissAlert(false); }
    void Close() { DismissAlert(_dontUseDismissOnClose); }

    bool HandlesDebugCommandsWhileInactive() const override { return true; }

    // Developer command "alert": shows a test alert on this dialog directly.
    std::vector<Duvevoze::Common::CommandHandlerAttribute> Commands() override;
    void ShowTestAlert(const std::string& title, const std::string& message, const std::string& actionLabel);

protected:
    void OnFirstFrame() override;
    AlertManager* Manager() const;
    // What the answer runs (a special dialog's Show keeps them too).
    std::function<void()> _onAccept;
    std::function<void()> _onDismiss;

private:
    void DismissAlert(bool dontCallOnDismiss);
    // The steps shared by Accept and Dismiss after the callback.
    void FinishClosing(AlertManager& manager);

    std::string _message;
    std::string _title;
    std::string _actionLabel;
    std::string _declineLabel;
    bool _isConfirm = false;
    bool _isConfirmOnRight = false;
    bool _useBigDialog = false;
    bool _dontUseDismissOnClose = false;
    bool _disableBackButtonDismiss = false;
    bool _showCoach = false;
    Engine::Ref<AlertManager> _alertManager;
    Duvevoze::Client::Services::DomainEventSubscription _alertHandler;
    Duvevoze::Client::Services::DomainEventSubscription _backHandler;
};

}  // namespace Zidavo::Client
