/*
 * Turns an account recovery link into a change of account that the player has confirmed.
 * HandleDeepLink takes the code from the link and has the user service check it; a good answer
 * raises a confirm alert, whose accept callback runs Switch to wipe the data and adopt the
 * account. A check that fails ends in Failed, which shows an alert. The later steps hold the
 * account and the busy popup themselves and not the component, so they do not depend on it still
 * being alive.
 */
#include "accounts/screens/AuthenticationSwapper.h"

#include <cctype>
#include <memory>

#include "accounts/screens/ScreenTexts.h"
#include "core/config/AppConfig.h"
#include "core/logging/LogManager.h"
#include "core/startup/RegisteredSingleton.h"
#include "platform/DeepLinkRequestedEvent.h"
#include "records/envelope/Error.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "services/net/UriEscaping.h"
#include "services/serialization/Errors.h"
#include "ui/framework/alerts/AlertEvent.h"
#include "ui/widgets/feedback/IndeterminateOperation.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::UserService;
using Duvevoze::Common::Errors;

// Empty means that Switch uses AppConfig::ClearAllData. The function is shared by the whole
// process and outlasts the component.
std::function<void()>& Wipe() {
    static std::function<void()> wipe;
    return wipe;
}

// Compares byte by byte, so "/Recover" matches "/recover" but "/recover/" fails on length. The
// casts matter because std::tolower is undefined for negative values other than EOF.
bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// A null error is allowed and gives the general message. Known link errors are matched by their
// code, not by pointer, since each call may hold a different error object.
void Failed(const Duvevoze::Client::Services::ErrorPtr& error) {
    const bool badLink = error && (error->ErrorCode == Errors::Users::InvalidAccountRecoveryLink()->ErrorCode ||
                                   error->ErrorCode == Errors::Users::ExpiredAccountRecoveryLink()->ErrorCode);
    KivoGUI::AlertEvent alert;
    alert.Title = ScreenTexts::Get("AccountSwapErrorTitle", "Account Recovery Error", "Title of a failed recovery");
    alert.Message = badLink ? ScreenTexts::Get("AccountSwapLinkExpiredMessage",
                                               "The account recovery link was expired or invalid. Please contact "
                                               "customer support to obtain another one.",
                                               "The recovery link is not valid")
                            : ScreenTexts::Get("AccountSwapErrorMessage",
                                               "Unknown error occurred. Please try again later. Contact customer "
                                               "support if the error persists.",
                                               "The recovery failed");
    DomainEvents::Raise(alert);
}

void Switch(const UserService::LoginResponsePtr& account) {
    IndeterminateOperationPopup busy(ScreenTexts::Get("SwappingAccountsTitle", "Loading...", "Busy text of a recovery"));
    // The wipe has to come before the adoption; in the other order it would run over whatever the
    // adoption had just set up.
    if (Wipe()) Wipe()();
    else AppConfig::ClearAllData();
    UserService::Instance().AdoptRecoveredAccount(account);
    busy.ReleaseReservation();
}

}  // namespace

void AuthenticationSwapper::Describe(Engine::ClassBuilder<AuthenticationSwapper>& c) {
    c.Namespace("Zidavo.Client").Mark<RegisteredSingleton>();
}

void AuthenticationSwapper::SetDataWipe(std::function<void()> wipe) { Wipe() = std::move(wipe); }

void AuthenticationSwapper::OnCreated() {
    Engine::Ref<AuthenticationSwapper> self(this);
    // The handler tests its reference before use, so a link that arrives after the component is
    // gone is ignored.
    _onDeepLink = DomainEvents::Subscribe<DeepLinkRequestedEvent>([self](const DeepLinkRequestedEvent& link) {
        if (self) self->HandleDeepLink(link);
    });
}

void AuthenticationSwapper::HandleDeepLink(const DeepLinkRequestedEvent& link) {
    // Every recovery link is confirmed by the player, whatever its origin, and
    // only for a code the server knows: nothing is wiped for a bad link.
    // [dc:recovery-code-checked-first]
    if (link.Host != "account" || !EqualsIgnoringCase(link.AbsolutePath, "/recover")) return;
    // The code is the first "s" of the query, unescaped by the query reader.
    std::optional<std::string> code;
    for (const auto& [key, value] : Duvevoze::Client::Services::UriExtensions::GetQueryParameters(link.Query)) {
        if (key != "s") continue;
        code = value;
        // The first "s" decides: for s=A followed by s=B the code is A, and an empty first one
        // ends the handling below even if a later one has a value.
        break;
    }
    if (!code || code->empty()) return;
    // Shared because the check's callback may run after this function has returned and must still
    // be able to release the popup.
    auto busy = std::make_shared<IndeterminateOperationPopup>(
        ScreenTexts::Get("SwappingAccountsTitle", "Loading...", "Busy text of a recovery"));
    try {
        UserService::Instance().CheckRecoveryCode(*code, [busy](const UserService::LoginResponsePtr& account,
                                                             const Duvevoze::Client::Services::ErrorPtr& error) {
            // Released before either alert is raised, so the busy popup is not left up while the
            // player reads or answers.
            busy->ReleaseReservation();
            // An answer with neither an error nor an account also counts as failed and shows the
            // general message.
            if (error || !account) return Failed(error);
            KivoGUI::AlertEvent confirm;
            confirm.IsConfirm = true;
            confirm.Title = ScreenTexts::Get("ConfirmAccountSwapTitle", "Permanently Switch Account?", "Title");
            // The display name wins over the account name; with neither, the question is shown
            // without a name line.
            const std::string name = account->DisplayName.value_or(account->Name.value_or(""));
            confirm.Message = ScreenTexts::Get("ConfirmAccountSwapBody",
                                               "Are you sure you want to permanently abandon the current account and "
                                               "switch to the new one provided by customer service?",
                                               "The recovery question") +
                              (name.empty() ? std::string() : "\n" + name);
            confirm.ActionLabel = ScreenTexts::Get("Yes", "Yes", "Accept");
            confirm.DeclineLabel = ScreenTexts::Get("No", "No", "Decline");
            // The callback keeps the account that was checked, so accepting needs no second
            // request and no code.
            confirm.OnAccept = [account] { Switch(account); };
            confirm.OnDismiss = [] {
                Duvevoze::Common::LogManager::GetLogger("AuthenticationSwapper")
                    ->Log(Duvevoze::Common::LogLevel::Info, "User declined to swap accounts");
            };
            DomainEvents::Raise(confirm);
        });
    } catch (const std::exception&) {
        // Reached when the check throws instead of answering through its callback; without this
        // release the busy popup would stay reserved.
        busy->ReleaseReservation();
        Failed(nullptr);
    }
}

}  // namespace Zidavo::Client
