// The account service's sign-ins that no screen of this client offers, as a
// developer drives them: ":signup EMAIL [PASSWORD]" signs in to an e-mail's
// account, creating one when the e-mail has none; ":recover CODE" adopts the
// account of a customer-service recovery code at once (the recovery link asks
// the player first; this word does not).
#include <memory>
#include <string>

#include "app/terminal/ConsoleSupport.h"
#include "app/terminal/OnlineCommandAreas.h"
#include "core/startup/BuildPolicy.h"
#include "records/envelope/Error.h"
#include "services/accounts/UserService.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::ErrorPtr;
using Duvevoze::Client::Services::UserService;

// What the terminal prints once the service has answered: the error, or `done`.
std::function<void(const ErrorPtr&)> AccountServiceAnswer(OnlineTerminal& terminal, std::string done) {
    return [weak = std::weak_ptr<OnlineTerminal>(terminal.shared_from_this()), done](const ErrorPtr& error) {
        if (const auto shown = weak.lock()) shown->Print(error ? "! " + Console::SafeText(error->ToString()) : done);
    };
}

void SignUpByEmail(OnlineTerminal& terminal, const OnlineTerminal::Arguments& args) {
    if (args.empty() || args.size() > 2 || args[0].empty() || (args.size() == 2 && args[1].empty()))
        return terminal.Print("Say: :signup EMAIL, or :signup EMAIL PASSWORD for an e-mail that has an account.");
    auto& users = UserService::Instance();
    if (users.IsLoggedIn()) return terminal.Print("Sign out first (\"logout\").");
    const std::string email = args[0];
    const std::string password = args.size() == 2 ? args[1] : std::string();
    terminal.Print("Signing up " + Console::SafeText(email) + "...");
    const std::weak_ptr<OnlineTerminal> weak = terminal.shared_from_this();
    // A new account gets a password of the service's making; the player
    // sets their own later. An e-mail that has an account asks for its
    // password, which is the one given here, if any.
    users.LoginOrCreate(
        email,
        [weak, email, password](std::function<void(const std::string&)> signIn) {
            const auto shown = weak.lock();
            if (password.empty()) {
                if (shown)
                    shown->Print("That e-mail has an account: say \":signup " + Console::SafeText(email) +
                                 " PASSWORD\" with its password.");
                return;
            }
            if (shown) shown->Print("That e-mail has an account: signing in with the password given...");
            signIn(password);
        },
        AccountServiceAnswer(terminal, "Signed up."));
}

void RecoverByCode(OnlineTerminal& terminal, const OnlineTerminal::Arguments& args) {
    if (args.size() != 1 || args[0].empty()) return terminal.Print("Say: :recover CODE.");
    terminal.Print("Recovering the account of that code...");
    UserService::Instance().RecoverAccount(args[0], AccountServiceAnswer(terminal, "Account recovered."));
}

}  // namespace

void AddAccountServiceCommands(OnlineTerminal& terminal) {
    terminal.AddCommand(":signup", ":signup EMAIL [PASSWORD]: sign in to an e-mail's account, made when it has none",
                        [](OnlineTerminal& t, const OnlineTerminal::Arguments& args) { SignUpByEmail(t, args); });
    // It switches accounts without the question the recovery link asks: a
    // developer's word only.
    if (!BuildPolicy::FromBuildSettings().ReleaseBuild)
        terminal.AddCommand(":recover", ":recover CODE: adopt the account of a recovery code at once",
                            [](OnlineTerminal& t, const OnlineTerminal::Arguments& args) { RecoverByCode(t, args); });
}

}  // namespace Zidavo::Client
