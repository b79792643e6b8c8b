#pragma once
// AlertEvent: the request for a user-facing alert. Build it, fill it, raise it
// on the domain event bus and forget it; the alert presenter copies it.
//
//   KivoGUI::AlertEvent alert;
//   alert.Title = title;
//   alert.Message = message;
//   alert.OnDismiss = [] { ... };
//   Duvevoze::Client::Services::DomainEvents::Raise(alert);
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/events/IDomainEvent.h"
#include "ui/framework/alerts/CustomAlertPayload.h"

namespace KivoGUI {

struct AlertEvent : Duvevoze::Common::IDomainEvent {
    // ActionLabel starts as the localized "AlertDialogActionLabel" ("OK").
    AlertEvent();

    std::string Title;
    std::string Message;
    std::string ActionLabel;
    std::string DeclineLabel;
    bool IsConfirm = false;
    bool IsConfirmOnRight = false;
    bool UseBigDialog = false;
    bool DontUseDimissOnClose = false;
    bool DisableBackButtonDismiss = false;
    std::function<void()> OnDismiss;
    std::function<void()> OnAccept;
    std::shared_ptr<const CustomAlertPayload> CustomData;

    // Copies the twelve alert fields from `other` (for the records derived from this one).
    void CopyFieldsFrom(const AlertEvent& other) { *this = other; }
};

// Raises a plain alert: a title, a message and the default button.
void RaiseAlert(std::string title, std::string message);

}  // namespace KivoGUI
