// The account side of `dice-client online`: the sign-in at start (the cached
// user, else the device's account after the player confirms it, else a guest
// account on request), the session-open notice, and the account commands.
// Until the login screen exists, a guest sign-in here completes the login
// step as the tutorial's start screen does for a signed-in player.
#include "services/net/NetworkService.h"
#include <exception>

#include "accounts/AuthenticationManager.h"
#include "accounts/DeviceAccountSignIn.h"
#include "app/terminal/OnlineSession.h"
#include "core/config/AppConfig.h"
#include "core/registry/CommonServiceFactory.h"
#include "records/envelope/Error.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::ErrorPtr;
using Duvevoze::Client::Services::UserService;
using Duvevoze::Common::CommonServiceFactory;

AuthenticationManager* Auth() {
    if (!CommonServiceFactory::ServiceExists<AuthenticationManager>()) return nullptr;
    return &CommonServiceFactory::GetService<AuthenticationManager>();
}

std::string ShownName(const Duvevoze::Common::DeviceUserDto& user) {
    if (user.DisplayName && !user.DisplayName->empty()) return *user.DisplayName;
    return user.Name.value_or("user " + std::to_string(user.Id));
}

// The terminal answers the device-account question by asking the player.
class TerminalAccountQuestion final : public IDeviceAccountConfirmation {
public:
    explicit TerminalAccountQuestion(std::weak_ptr<OnlineTerminal> terminal) : _terminal(std::move(terminal)) {}
    void Confirm(const std::string& displayName, std::function<void(bool)> answer) override {
        const auto terminal = _terminal.lock();
        if (!terminal) return answer(false);
        terminal->Ask("The server remembers the account \"" + displayName +
                          "\" for this device. Is it yours, and should this device sign in to it?",
                      std::move(answer));
    }

private:
    std::weak_ptr<OnlineTerminal> _terminal;
};

void SignedIn(OnlineTerminal& terminal) {
    auto& users = UserService::Instance();
    if (!users.IsLoggedIn()) return;
    if (auto* auth = Auth()) auth->SetHasCompletedLogin(true);
    terminal.Print("Signed in as " + ShownName(*users.User()));
}

void CreateGuest(OnlineTerminal& terminal) {
    auto& users = UserService::Instance();
    if (users.IsLoggedIn()) return terminal.Print("Already signed in as " + ShownName(*users.User()) + ".");
    const std::weak_ptr<OnlineTerminal> weak = terminal.shared_from_this();
    try {
        users.Create([weak](const ErrorPtr& error) {
            const auto live = weak.lock();
            if (!live) return;
            if (error) return live->Print("Could not create a guest account: " + error->ToString());
            AuthenticationManager::SetGuestLogin(true);
            SignedIn(*live);
        });
    } catch (const std::exception& e) {
        terminal.Print(std::string("Could not create a guest account: ") + e.what());
    }
}

void OfferGuest(OnlineTerminal& terminal) {
    const std::weak_ptr<OnlineTerminal> weak = terminal.shared_from_this();
    terminal.Ask("No account is signed in on this device. Play as a guest?", [weak](bool yes) {
        const auto live = weak.lock();
        if (!live) return;
        if (yes) return CreateGuest(*live);
        live->Print("Not signed in. \"guest\" creates a guest account; \"login\" looks for this device's account.");
    });
}

// The device's account (after the player confirms it), else a guest account.
void SignIn(OnlineTerminal& terminal) {
    auto& users = UserService::Instance();
    if (users.IsLoggedIn()) return terminal.Print("Already signed in as " + ShownName(*users.User()) + ".");
    const std::weak_ptr<OnlineTerminal> weak = terminal.shared_from_this();
    try {
        SignInToDeviceAccount([weak](DeviceAccountOutcome outcome, const ErrorPtr& error) {
            const auto live = weak.lock();
            if (!live) return;
            switch (outcome) {
                case DeviceAccountOutcome::SignedIn: return SignedIn(*live);
                case DeviceAccountOutcome::NoAccount:
                case DeviceAccountOutcome::Declined: return OfferGuest(*live);
                case DeviceAccountOutcome::Failed:
                    live->Print("Could not reach the game server: " + (error ? error->ToString() : std::string()));
                    live->Print("\"login\" tries again.");
                    return;
            }
        });
    } catch (const std::exception& e) {
        terminal.Print(std::string("Could not sign in: ") + e.what());
    }
}

}  // namespace

void AddAccountCommands(OnlineTerminal& terminal) {
    CommonServiceFactory::Register<IDeviceAccountConfirmation>(
        std::make_shared<TerminalAccountQuestion>(terminal.shared_from_this()));

    terminal.AddCommand("login", "sign in: this device's account, else a guest account",
                        [](OnlineTerminal& t, const OnlineTerminal::Arguments&) { SignIn(t); });
    terminal.AddCommand("guest", "create a guest account and sign in to it",
                        [](OnlineTerminal& t, const OnlineTerminal::Arguments&) { CreateGuest(t); });
    terminal.AddCommand("whoami", "show the signed-in account",
                        [](OnlineTerminal& t, const OnlineTerminal::Arguments&) {
                            auto& users = UserService::Instance();
                            if (!users.IsLoggedIn()) return t.Print("Not signed in.");
                            const auto& user = *users.User();
                            t.Print("Signed in as " + ShownName(user) + " (user " + std::to_string(user.Id) +
                                    (user.IsGuest ? ", guest)" : ")"));
                        });
    terminal.AddCommand("logout", "sign out of this device", [](OnlineTerminal& t, const OnlineTerminal::Arguments&) {
        auto& users = UserService::Instance();
        if (!users.IsLoggedIn()) return t.Print("Not signed in.");
        users.Logout();
        AuthenticationManager::SetGuestLogin(false);
        if (auto* auth = Auth()) auth->SetHasCompletedLogin(false);
        t.Print("Signed out.");
    });

    // At start: once the services library has read the cached user, either
    // it is signed in or the player is asked.
    terminal.AddWatcher([started = false](OnlineTerminal& t) mutable {
        if (started || !AppConfig::IsDuvevozeServicesInitialized()) return;
        started = true;
        if (UserService::Instance().IsLoggedIn()) SignedIn(t);
        else SignIn(t);
    });
    terminal.AddWatcher([wasOpen = false](OnlineTerminal& t) mutable {
        auto* auth = Auth();
        const bool open = auth && auth->IsSessionOpen();
        if (open && !wasOpen) t.Print("Session open.");
        wasOpen = open;
    });
}

}  // namespace Zidavo::Client
