/*
 * Passes a Google e-mail and token to the user service and puts the service's question about
 * switching accounts to the player as a confirm alert. The player's answer goes back through the
 * service's decide callback, and the final result reaches the caller's done.
 */
#include "accounts/screens/GoogleAccountLink.h"

#include "accounts/screens/ScreenTexts.h"
#include "core/events/DomainEvents.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "ui/framework/alerts/AlertEvent.h"

namespace Zidavo::Client {

void GoogleAccountLink::Attach(const std::string& email, const std::string& token,
                               std::function<void(const ErrorPtr&)> done) {
    using Duvevoze::Client::Services::UserService;
    // The service takes the token before the e-mail, the reverse of Attach's own order. Both are
    // strings, so a swap would still compile.
    UserService::Instance().AttachGooglePlayEmail(
        token, email, Duvevoze::Common::SsoType::GoogleNew,
        [](const UserService::LoginResponsePtr&, std::function<void(bool)> decide) {
            KivoGUI::AlertEvent alert;
            alert.IsConfirm = true;
            alert.Title = ScreenTexts::Get("GoogleSwitchingAccountsTitle", "Switching accounts", "Title");
            alert.Message = ScreenTexts::Get("GoogleSwitchingAccountsBody",
                                             "You are logging into an existing Duvevoze account. Your guest games will be lost.",
                                             "The Google account has an account of its own");
            alert.ActionLabel = ScreenTexts::Get("ConnectToGoogleActionLabel", "Connect", "Switch");
            alert.DeclineLabel = ScreenTexts::Get("ConnectToGoogleDeclineLabel", "Later", "Keep");
            // Each callback keeps its own copy of decide, because the player answers after this
            // lambda has returned.
            alert.OnAccept = [decide] { decide(true); };
            // Dismissing must answer too: without it the service would hear nothing after a no.
            alert.OnDismiss = [decide] { decide(false); };
            Duvevoze::Client::Services::DomainEvents::Raise(alert);
        },
        std::move(done));
}

// Attach shows no error itself, so it is up to the caller's done to choose when this alert
// appears.
void GoogleAccountLink::ShowConnectError() {
    KivoGUI::AlertEvent alert;
    alert.Title = ScreenTexts::Get("GoogleConnectAccountErrorTitle", "Oops...", "Title");
    alert.Message = ScreenTexts::Get("GoogleConnectAccountErrorBodyV2",
                                     "We failed to connect your Google account to your Duvevoze account", "Failed Google link");
    Duvevoze::Client::Services::DomainEvents::Raise(alert);
}

}  // namespace Zidavo::Client
