// The account side of `dice-client online`: the sign-in at start (the cached
// user, else the login screen, which offers the device's account and then
// its choices as commands: guest, e-mail, Google, the social network, and
// the user name of a new account; the keyboard each form's field takes as
// its view comes in), the session-open notice, the account
// commands, the lobby header's line and its overflow menu ("overflow").
#include "services/net/NetworkService.h"
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "accounts/AuthenticationManager.h"
#include "accounts/DeviceAccountSignIn.h"
#include "accounts/GoogleSignIn.h"
#include "app/GoogleGamesServicesLink.h"
#include "games/players/PlayerInfoManager.h"
#include "platform/leaderboard/GoogleLeaderboardService.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "accounts/screens/LoginPorts.h"
#include "accounts/screens/LoginViewModel.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/NativeBridge.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/ui/controls/InputField.h"
#include "games/lobby/HeaderView.h"
#include "games/lobby/HeaderViewModel.h"
#include "progress/awards/AwardsManager.h"
#include "app/terminal/OnlineCommandAreas.h"
#include "core/config/AppConfig.h"
#include "core/registry/CommonServiceFactory.h"
#include "records/envelope/Error.h"
#include "records/user/AccountRecords.h"
#include "ui/widgets/feedback/IndeterminateOperationsViewModel.h"
#include "services/accounts/UserService.h"
#include "services/economy/InventoryService.h"
#include "core/events/DomainEvents.h"
#include "app/terminal/ConsoleSupport.h"
#include "tutorial/scripted/TutorialViewModel.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::DomainEventSubscription;
using Duvevoze::Client::Services::ErrorPtr;
using Duvevoze::Client::Services::InventoryItemUpdatedEvent;
using Duvevoze::Client::Services::InventoryUpdatedEvent;
using Duvevoze::Client::Services::UserService;
using Duvevoze::Common::CommonServiceFactory;

AuthenticationManager* Auth() {
    if (!CommonServiceFactory::ServiceExists<AuthenticationManager>()) return nullptr;
    return &CommonServiceFactory::GetService<AuthenticationManager>();
}

// Google's games services, behind the same native side as its sign-in: the
// activity's two leaderboard methods, told in the terminal as the player
// would see their outcome (a score posted, the leaderboard's screen).
void AnswerGamesServices(OnlineTerminal& terminal) {
    Engine::NativeBridge& bridge = terminal.World().GetNativeBridge();
    const std::weak_ptr<OnlineTerminal> weak = terminal.shared_from_this();
    bridge.AnswerWith(GoogleAuthManager::ActivityClass, GoogleLeaderboardService::SendScoreMethod,
                      [weak](const Engine::NativeCall& call) {
                          const auto score = call.arguments.size() == 2 ? call.arguments[1].AsInteger() : std::nullopt;
                          if (const auto t = weak.lock(); t && score)
                              t->Print("Games services: your score of " + std::to_string(*score) +
                                       " is on the leaderboard.");
                          return Engine::Value();
                      });
    bridge.AnswerWith(GoogleAuthManager::ActivityClass, GoogleLeaderboardService::ShowLeaderboardMethod,
                      [weak](const Engine::NativeCall&) {
                          if (const auto t = weak.lock()) t->Print("Games services: the leaderboard is shown.");
                          return Engine::Value();
                      });
}

// A player as the terminal names one: the display name, else the user name,
// else the id.
template <class Account>
std::string ShownName(const Account& user, std::int64_t id) {
    if (user.DisplayName && !user.DisplayName->empty()) return *user.DisplayName;
    return user.Name.value_or("user " + std::to_string(id));
}

std::string ShownName(const Duvevoze::Common::DeviceUserDto& user) { return ShownName(user, user.Id); }
std::string ShownName(const PlayerDto& player) { return Console::TerminalText(ShownName(player, player.UserId)); }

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

LoginViewModel* Login() {
    return CommonServiceFactory::FindService<LoginViewModel>();
}

// The screen's guest and Google buttons show only while it offers them.
void PrintLoginChoices(OnlineTerminal& terminal, const LoginViewModel& login) {
    terminal.Print(std::string("Login: ") + (login.EnableGuestLogin() ? "\"guest\" plays as a guest; " : "") +
                   "\"email ADDRESS PASSWORD\" signs in (add \"new\" to create the account; \"cancel\" closes its form); " +
                   (login.EnableGoogleLogin() ? "\"google\"; " : "") +
                   "\"social\"; the pages \"forgot\" (the password), \"privacy\", \"terms\".");
}

// The e-mail form's marks once the player has tried it: the address's mark
// and its error line under the field, and the password's mark once tried.
std::string EmailFormMarks(const LoginViewModel& login) {
    if (!login.HasAttemptedEmail()) return {};
    std::string line = "E-mail form: the address is marked ";
    line += login.IsEmailValid() ? "good" : "wrong";
    if (!login.EmailAddressError().empty()) line += " (" + Console::TerminalText(login.EmailAddressError()) + ")";
    line += "; the password is ";
    line += !login.HasAttemptedPassword() ? "not marked yet." : login.IsPasswordValid() ? "marked good." : "marked wrong.";
    return line;
}

// The login screen, as on the device: it offers the device's account first;
// its choices are printed once it waits for the player (below).
void ShowLoginScreen(OnlineTerminal&) {
    if (UserService::Instance().IsLoggedIn()) return;
    if (!Login()) LoginViewModel::Show(nullptr, nullptr, true);
}

bool Busy(Engine::World& world) {
    const auto* overlay = world.FindObjectOfType<IndeterminateOperationsViewModel>(true);
    return overlay && overlay->IsIn();
}

// The login screen waits for the player: open, taking taps, nothing asked
// and nothing under way (signing in, the device's account offered).
// A guest reaches it from the settings screen: then it waits while it is
// the screen on top (not while it leaves after the guest's own sign-in).
bool LoginWaits(OnlineTerminal& terminal) {
    LoginViewModel* login = Login();
    if (!login || !login->IsInteractable()) return false;
    if (UserService::Instance().IsLoggedIn()) {
        if (!AuthenticationManager::IsLoggedInAsGuest() || !CommonServiceFactory::ServiceExists<KivoGUI::RootViewStack>())
            return false;
        if (CommonServiceFactory::GetService<KivoGUI::RootViewStack>().Current() != login || login->IsTransitioning())
            return false;
    }
    if (login->ActiveLoginView() && login->ActiveLoginView() == login->_usernameViewModel.Get()) return false;
    return !terminal.Asking() && !Busy(terminal.World());
}

// A login word typed on the tutorial's offer, waiting for the login screen
// the offer's skip opens.
struct PendingLogin {
    std::function<void(LoginViewModel&)> Step;
};

// The tutorial's offer, when it is the screen on top.
TutorialViewModel* TutorialOfferOnTop() {
    if (!CommonServiceFactory::ServiceExists<TutorialViewModel>() ||
        !CommonServiceFactory::ServiceExists<KivoGUI::RootViewStack>())
        return nullptr;
    auto& offer = CommonServiceFactory::GetService<TutorialViewModel>();
    auto& stack = CommonServiceFactory::GetService<KivoGUI::RootViewStack>();
    return stack.Count() > 0 && stack.Current() == &offer ? &offer : nullptr;
}

void RunOnLogin(OnlineTerminal& terminal, LoginViewModel& login, const std::function<void(LoginViewModel&)>& step) {
    try {
        step(login);
    } catch (const std::exception& e) {
        terminal.Print(std::string("! ") + e.what());
    }
}

// Runs `step` on the login screen, or says why it cannot. On the tutorial's
// offer the word is the player's choice of the login: the offer is skipped,
// as its "skip" does, and the step waits for the login screen (below).
// (`pending` none: a word of the login screen's later steps, not a choice.)
void OnLoginScreen(OnlineTerminal& terminal, PendingLogin* pending, std::function<void(LoginViewModel&)> step) {
    LoginViewModel* login = Login();
    if (!login) {
        if (UserService::Instance().IsLoggedIn())
            return terminal.Print("Already signed in as " + ShownName(*UserService::Instance().User()) + ".");
        if (TutorialViewModel* offer = pending ? TutorialOfferOnTop() : nullptr) {
            pending->Step = std::move(step);
            terminal.Print("Tutorial skipped for the login screen.");
            return Console::Press(offer, "Skip");
        }
        return terminal.Print("The login screen is not open: \"login\" opens it.");
    }
    RunOnLogin(terminal, *login, step);
}

// Whether the device changed an item since the server's last whole
// inventory. A change no whole inventory follows (one of a batch) stops
// counting after a while, so the header is never held for good.
struct InventoryChangeWatch {
    static constexpr auto LongestWait = std::chrono::seconds(15);
    std::optional<std::chrono::steady_clock::time_point> since;
    bool Pending() const { return since && std::chrono::steady_clock::now() - *since < LongestWait; }
    DomainEventSubscription onItem = DomainEvents::Subscribe<InventoryItemUpdatedEvent>([this](const InventoryItemUpdatedEvent& e) {
        if (!e.EntireInventoryUpdated && !since) since = std::chrono::steady_clock::now();
    });
    DomainEventSubscription onWhole =
        DomainEvents::Subscribe<InventoryUpdatedEvent>([this](const InventoryUpdatedEvent&) { since.reset(); });
};

// A moment of an account's history as the account lines show it, in UTC.
std::string AccountMomentText(const Duvevoze::Common::DateTime& moment) {
    const auto utc = moment.WithKind(Duvevoze::Common::DateTimeKind::Utc);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d UTC", utc.Year(), utc.Month(), utc.Day(), utc.Hour(),
                  utc.Minute());
    return text;
}

// What the player-info cache holds of the signed-in player: the profile a
// developer scene handed in (none until then), read through the manager's
// own properties, and the players of the last game built.
void PrintPlayerInfo(OnlineTerminal& terminal, const PlayerInfoManager& players) {
    const auto shown = [](const SpritePtr& picture) {
        if (!picture) return std::string("none");
        const std::string name = !picture->name.empty() ? picture->name : picture->texture ? picture->texture->name : "";
        return name.empty() ? std::string("a picture") : Console::TerminalText(name);
    };
    std::string line = std::string("Player info: ") + (players.IsPlayerLoaded() ? "loaded" : "not loaded") + "; name \"" +
                       Console::TerminalText(players.PlayerName()) + "\", e-mail \"" + Console::SafeText(players.PlayerEmail()) +
                       "\", " + std::to_string(players.BonusRolls()) + " bonus rolls; pictures: small " +
                       shown(players.SmallProfilePicture()) + ", medium " + shown(players.MediumProfilePicture()) + ", large " +
                       shown(players.LargeProfilePicture()) + ".";
    if (const auto& latest = players.LatestPlayerData()) line += " Latest player: " + ShownName(*latest) + ".";
    if (const auto& opponent = players.LastOpponentAdded()) line += " Last opponent: " + ShownName(*opponent) + ".";
    terminal.Print(line);
}

// What "email" types into the login screen's e-mail form.
struct EmailFormEntry {
    std::string Address;
    std::string Password;
    bool Create = false;  // "new": the form's create-account switch
    bool Opened = false;  // the form's button pressed
};

// The on-screen keyboard a field opens, as the player would name it.
std::string KeyboardWords(Engine::UI::TouchScreenKeyboardType type) {
    using Keyboard = Engine::UI::TouchScreenKeyboardType;
    return type == Keyboard::EmailAddress ? "keyboard for e-mail addresses" : "keyboard";
}

// A login form's field: the view it sits in and how the player names it.
struct LoginField {
    Engine::Ref<KivoGUI::ViewModel> LoginViewModel::*View;
    const char* Name;
    int Seen = 0;  // the field's keyboard openings already told
};

// The header whose overflow menu the player can touch: the one the screen
// in view carries (a lobby screen has its own), else the main menu's.
HeaderViewModel* HeaderWithMenuInView() {
    if (CommonServiceFactory::ServiceExists<KivoGUI::RootViewStack>())
        if (const KivoGUI::ViewModel* screen = CommonServiceFactory::GetService<KivoGUI::RootViewStack>().Current())
            if (HeaderViewModel* own = ScreenHeader(*screen)) return own;
    return CommonServiceFactory::FindService<HeaderViewModel>();
}

}  // namespace

void AddAccountCommands(OnlineTerminal& terminal) {
    CommonServiceFactory::Register<IDeviceAccountConfirmation>(
        std::make_shared<TerminalAccountQuestion>(terminal.shared_from_this()));
    auto pending = std::make_shared<PendingLogin>();
    auto emailForm = std::make_shared<std::optional<EmailFormEntry>>();

    terminal.AddCommand("login", "open the login screen", [](OnlineTerminal& t, const OnlineTerminal::Arguments&) {
        if (UserService::Instance().IsLoggedIn())
            return t.Print("Already signed in as " + ShownName(*UserService::Instance().User()) + ".");
        ShowLoginScreen(t);
    });
    terminal.AddCommand("guest", "login screen: play as a guest", [pending](OnlineTerminal& t, const OnlineTerminal::Arguments&) {
        OnLoginScreen(t, pending.get(), [](LoginViewModel& login) { login.LoginAsGuest(); });
    });
    terminal.AddCommand("email", "login screen: email ADDRESS PASSWORD [new]", [pending, emailForm](OnlineTerminal& t, const OnlineTerminal::Arguments& args) {
        if (args.size() < 2 || args.size() > 3 || (args.size() == 3 && args[2] != "new"))
            return t.Print("Say: email ADDRESS PASSWORD, or email ADDRESS PASSWORD new");
        OnLoginScreen(t, pending.get(), [args, emailForm](LoginViewModel&) {
            *emailForm = EmailFormEntry{args[0], args[1], args.size() == 3};
        });
    });
    // As the screen's e-mail button: the form opens once it has finished
    // leaving (a "cancel" just typed), and is filled in and sent once it has
    // come in, as a player's fingers would. A sign-in answered while the form
    // still slides in would finish on a screen that cannot leave yet, and the
    // login screen would stay up under the signed-in player.
    terminal.AddWatcher([emailForm](OnlineTerminal& t) {
        if (!*emailForm) return;
        LoginViewModel* login = Login();
        KivoGUI::ViewModel* form = login ? login->_emailSignInViewModel.Get() : nullptr;
        if (!form) return emailForm->reset();
        if (form->IsTransitioning()) return;
        EmailFormEntry& entry = **emailForm;
        if (!entry.Opened || login->ActiveLoginView() != form || !form->GetGameObject().ActiveInHierarchy()) {
            if (entry.Opened && login->ActiveLoginView() != form) return emailForm->reset();  // closed meanwhile
            entry.Opened = true;
            return RunOnLogin(t, *login, [](LoginViewModel& screen) { screen.LoginWithEmail(); });
        }
        const EmailFormEntry typed = std::move(entry);
        emailForm->reset();
        RunOnLogin(t, *login, [&typed](LoginViewModel& screen) {
            if (typed.Create) screen.AllowEmailAccountCreate();
            screen.SetEmailAddress(typed.Address);
            screen.SetPassword(typed.Password);
            screen.SubmitLogin();
        });
    });
    // The form's marks, one line each time they change while it is open.
    terminal.AddWatcher([shown = std::string()](OnlineTerminal& t) mutable {
        const LoginViewModel* login = Login();
        const KivoGUI::ViewModel* form = login ? login->_emailSignInViewModel.Get() : nullptr;
        const bool open = form && login->ActiveLoginView() == form;
        const std::string line = open ? EmailFormMarks(*login) : std::string();
        if (line == shown) return;
        shown = line;
        if (!line.empty()) t.Print(line);
    });
    terminal.AddCommand("name", "login screen: name NEW chooses the user name (\"name\" keeps it)",
                        [](OnlineTerminal& t, const OnlineTerminal::Arguments& args) {
                            if (args.size() > 1) return t.Print("Say: name NEW");
                            OnLoginScreen(t, nullptr, [args](LoginViewModel& login) {
                                login.SetUsername(args.empty() ? std::string() : args[0]);
                                login.UpdateUsername();
                            });
                        });
    // The open form's close button: the e-mail form's cancel, or leaving the
    // user-name question, which signs the new account out again.
    terminal.AddCommand("cancel", "login screen: close the open form (the user-name question signs out)",
                        [](OnlineTerminal& t, const OnlineTerminal::Arguments&) {
                            OnLoginScreen(t, nullptr, [&t](LoginViewModel& login) {
                                if (!login.ActiveLoginView()) return t.Print("No form is open.");
                                if (login.ActiveLoginView() == login._usernameViewModel.Get()) return login.CloseUsernameDialog();
                                login.Cancel();
                            });
                        });
    terminal.AddCommand("google", "login screen: sign in with Google", [pending](OnlineTerminal& t, const OnlineTerminal::Arguments&) {
        if (!CommonServiceFactory::ServiceExists<GoogleAuthManager>() ||
            !t.World().GetNativeBridge().Answers(GoogleAuthManager::ActivityClass, GoogleAuthManager::SignInMethod))
            return t.Print("Google sign-in is not available here.");
        OnLoginScreen(t, pending.get(), [](LoginViewModel& login) { login.LoginGooglePlay(); });
    });
    // Google's native side, standing in on this host (which has none, so the
    // sign-in fails at its start): ":google on" lets it start for this run,
    // with its games services' leaderboard;
    // then, while a sign-in waits, ":google EMAIL TOKEN" is Google's answer,
    // ":google cancel" the player's cancel and ":google fail [TEXT]" a
    // failure, each sent to the sign-in's scene object as the native side
    // sends its messages. The outcome prints as the lobby header's Google
    // buttons hear it. The games services connect after a sign-in: ":google
    // on" lets their start run too, then ":google games CODE" is their
    // authorisation code and ":google games fail" their failure.
    auto googleState = std::make_shared<DomainEventSubscription>(DomainEvents::Subscribe<SocialAuthChangedEvent>(
        [weak = std::weak_ptr<OnlineTerminal>(terminal.shared_from_this())](const SocialAuthChangedEvent&) {
            if (const auto t = weak.lock()) t->Print(GoogleAuthManager::IsLoggedIn() ? "Google: signed in." : "Google: not signed in.");
        }));
    // The games services' link, one line each time it moves on.
    terminal.AddWatcher([seen = 0](OnlineTerminal& t) mutable {
        if (!CommonServiceFactory::ServiceExists<GoogleGamesServicesLink>()) return;
        const auto& link = CommonServiceFactory::GetService<GoogleGamesServicesLink>();
        if (link.Changes() == seen) return;
        seen = link.Changes();
        switch (link.GetState()) {
        case GoogleGamesServicesLink::State::Connecting: return t.Print("Google games services: connecting...");
        case GoogleGamesServicesLink::State::WaitingForAccount:
            return t.Print("Google games services: connected; linked once an account is signed in.");
        case GoogleGamesServicesLink::State::Linked: return t.Print("Google games services: linked to this account.");
        case GoogleGamesServicesLink::State::Failed:
            return t.Print("! Google games services could not be linked: " + Console::SafeText(link.Failure()));
        default: return;
        }
    });
    terminal.AddCommand(":google", ":google on | EMAIL TOKEN | cancel | fail [TEXT] | games CODE|fail: Google's native side, standing in",
                        [googleState](OnlineTerminal& t, const OnlineTerminal::Arguments& args) {
                            Engine::NativeBridge& bridge = t.World().GetNativeBridge();
                            if (args.size() == 1 && args[0] == "on") {
                                bridge.Answer(GoogleAuthManager::ActivityClass, GoogleAuthManager::SignInMethod, Engine::Value());
                                bridge.Answer(GooglePlayGamesConnection::AuthenticatorClass, "build", Engine::Value());
                                bridge.Answer(GooglePlayGamesConnection::AuthenticatorClass, "connect", Engine::Value());
                                AnswerGamesServices(t);
                                return t.Print("Google's sign-in stands in for this run (\"google\" starts it).");
                            }
                            if (!args.empty() && args[0] == "games") {
                                if (args.size() == 2 && args[1] == "fail")
                                    return void(bridge.SendMessage(GooglePlayGamesConnection::ObjectName,
                                                                   "OnGooglePlayGamesConnectionFailed", ""));
                                if (args.size() != 2) return t.Print("Say: :google games CODE, :google games fail.");
                                bridge.Answer(GooglePlayGamesConnection::AuthenticatorClass, "getAuthCode", Engine::Value(args[1]));
                                return void(bridge.SendMessage(GooglePlayGamesConnection::ObjectName, "OnGooglePlayGamesConnected", ""));
                            }
                            if (!CommonServiceFactory::ServiceExists<GoogleAuthManager>() ||
                                !CommonServiceFactory::GetService<GoogleAuthManager>().IsWaiting())
                                return t.Print("No Google sign-in waits for an answer.");
                            if (args.size() == 1 && args[0] == "cancel")
                                return void(bridge.SendMessage(GoogleAuthManager::ObjectName, "HandleGoogleAuthCancelled", ""));
                            if (!args.empty() && args[0] == "fail") {
                                std::string reason;
                                for (std::size_t i = 1; i < args.size(); ++i) reason += (reason.empty() ? "" : " ") + args[i];
                                return void(bridge.SendMessage(GoogleAuthManager::ObjectName, "HandleGoogleAuthFailed", reason));
                            }
                            if (args.size() == 2)
                                return void(bridge.SendMessage(GoogleAuthManager::ObjectName, "HandleGoogleAuthSucceeded",
                                                               args[0] + "," + args[1]));
                            t.Print("Say: :google on, :google EMAIL TOKEN, :google cancel, :google fail [TEXT], :google games CODE|fail.");
                        });
    terminal.AddCommand("social", "login screen: sign in with the social network", [pending](OnlineTerminal& t, const OnlineTerminal::Arguments&) {
        if (!CommonServiceFactory::ServiceExists<ILoginSocialNetwork>())
            return t.Print("The social network is not available here.");
        OnLoginScreen(t, pending.get(), [](LoginViewModel& login) { login.LoginFacebook(); });
    });
    // The screen's links to the web pages (the watcher below prints the page).
    struct PageLink {
        const char* word;
        const char* help;
        void (LoginViewModel::*open)();
    };
    for (const PageLink& link : {PageLink{"forgot", "login screen: open the forgot-password page", &LoginViewModel::ForgotPassword},
                                 PageLink{"privacy", "login screen: open the privacy policy", &LoginViewModel::PrivacyPolicy},
                                 PageLink{"terms", "login screen: open the terms of service", &LoginViewModel::TermsOfService}}) {
        terminal.AddCommand(link.word, link.help, [open = link.open](OnlineTerminal& t, const OnlineTerminal::Arguments&) {
            OnLoginScreen(t, nullptr, [open](LoginViewModel& login) { (login.*open)(); });
        });
    }
    terminal.AddCommand("whoami", "show the signed-in account",
                        [](OnlineTerminal& t, const OnlineTerminal::Arguments&) {
                            auto& users = UserService::Instance();
                            if (!users.IsLoggedIn()) return t.Print("Not signed in.");
                            const auto& user = *users.User();
                            std::string linked;
                            if (user.HasConnectedFacebook())
                                linked = ", social network linked since " +
                                         AccountMomentText(user.SsoConnectionDate->at(Duvevoze::Common::SsoType::Facebook));
                            t.Print("Signed in as " + ShownName(user) + " (user " + std::to_string(user.Id) +
                                    (user.IsGuest ? ", guest" : "") + linked + ")");
                        });
    // The account service's own picture requests, as a developer drives
    // them: ":picture upload FILE" sends the file's bytes as the new picture
    // (the server announces it once made), ":picture remove" takes the
    // account's picture away.
    terminal.AddCommand(
        ":picture", ":picture upload FILE | remove: the account's picture through the account service",
        [](OnlineTerminal& t, const OnlineTerminal::Arguments& args) {
            const bool upload = args.size() == 2 && args[0] == "upload";
            if (!upload && !(args.size() == 1 && args[0] == "remove"))
                return t.Print("Say: :picture upload FILE, or :picture remove.");
            auto& users = UserService::Instance();
            if (!users.IsLoggedIn()) return t.Print("Not signed in.");
            const std::weak_ptr<OnlineTerminal> weak = t.shared_from_this();
            const auto told = [weak](const std::string& done) {
                return [weak, done](const ErrorPtr& error) {
                    if (const auto terminal = weak.lock())
                        terminal->Print(error ? "! " + Console::SafeText(error->ToString()) : done);
                };
            };
            if (!upload) return users.RemovePicture(told("Picture removed."));
            // A picture, not a file of any size: the server would refuse it.
            constexpr std::uintmax_t MaxPictureBytes = 8 * 1024 * 1024;
            std::error_code failed;
            const std::uintmax_t size = std::filesystem::file_size(args[1], failed);
            if (failed || size == 0 || size > MaxPictureBytes)
                return t.Print("! No picture of at most 8 MiB can be read from that file.");
            std::ifstream file(args[1], std::ios::binary);
            std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            if (!file && !file.eof()) return t.Print("! The file could not be read.");
            t.Print("Sending the picture (" + std::to_string(bytes.size()) + " bytes)...");
            users.UpdatePicture(std::move(bytes), told("Picture sent: it shows once the server has made it."));
        });
    // The account service's link of a games-services identity, as a developer
    // drives it: ":identity games TOKEN" asks whether the identity is free
    // (nothing is linked then); one that belongs to another account is
    // declined, or with "switch" adopted in place of this one.
    terminal.AddCommand(
        ":identity", ":identity games TOKEN [switch]: a games-services identity, linked through the account service",
        [](OnlineTerminal& t, const OnlineTerminal::Arguments& args) {
            if ((args.size() != 2 && args.size() != 3) || args[0] != "games" || (args.size() == 3 && args[2] != "switch"))
                return t.Print("Say: :identity games TOKEN, or :identity games TOKEN switch.");
            auto& users = UserService::Instance();
            if (!users.IsLoggedIn()) return t.Print("Not signed in.");
            const std::weak_ptr<OnlineTerminal> weak = t.shared_from_this();
            const bool switchAccounts = args.size() == 3;
            users.AttachGooglePlay(
                args[1],
                [weak, switchAccounts](const UserService::LoginResponsePtr& found, std::function<void(bool)> decide) {
                    if (const auto terminal = weak.lock())
                        terminal->Print("That identity belongs to " + ShownName(*found) + " (user " +
                                        std::to_string(found->Id) + ")" + (switchAccounts ? ": switching." : ": declined."));
                    decide(switchAccounts);
                },
                [weak] {
                    if (const auto terminal = weak.lock()) terminal->Print("No account has that identity: it is free.");
                },
                [weak](const ErrorPtr& error) {
                    if (const auto terminal = weak.lock())
                        terminal->Print(error ? "! " + Console::SafeText(error->ToString()) : "The identity is this account's.");
                });
        });
    // Every account the server matches to this device, as the automatic
    // sign-in asks for them: ":accounts" lists them, ":accounts N" signs in
    // as the Nth (nobody may be signed in: the adoption signs no one out).
    terminal.AddCommand(
        ":accounts", ":accounts [N]: the accounts of this device; N signs in as the Nth",
        [](OnlineTerminal& t, const OnlineTerminal::Arguments& args) {
            std::size_t pick = 0;
            if (args.size() == 1) {
                const std::string& word = args[0];
                if (word.empty() || word.size() > 4 || word.find_first_not_of("0123456789") != std::string::npos ||
                    std::stoul(word) == 0)
                    return t.Print("Say: :accounts, or :accounts N with N a number of the list.");
                pick = std::stoul(word);
            } else if (!args.empty()) {
                return t.Print("Say: :accounts, or :accounts N with N a number of the list.");
            }
            if (pick != 0 && UserService::Instance().IsLoggedIn()) return t.Print("Sign out first (\"logout\").");
            const std::weak_ptr<OnlineTerminal> weak = t.shared_from_this();
            UserService::Instance().AttemptMultipleAccountAutoLogin(
                [weak, pick](const std::shared_ptr<Duvevoze::Common::AutoLoginResponse>& reply, const ErrorPtr& error) {
                    const auto terminal = weak.lock();
                    if (!terminal) return;
                    if (error)
                        return terminal->Print("! The accounts of this device could not be read: " +
                                               Console::SafeText(error->ToString()));
                    std::vector<std::shared_ptr<Duvevoze::Common::AutoLoginMatchedUserDto>> matches;
                    if (reply && reply->MatchingUsers)
                        for (const auto& match : *reply->MatchingUsers)
                            if (match) matches.push_back(match);
                    if (pick == 0) {
                        if (matches.empty()) return terminal->Print("No account of this device.");
                        terminal->Print("Accounts of this device:");
                        for (std::size_t i = 0; i < matches.size(); ++i) {
                            const auto& match = *matches[i];
                            const std::string name = match.UserInfo ? Console::TerminalText(ShownName(*match.UserInfo, match.UserId))
                                                                    : "user " + std::to_string(match.UserId);
                            // The profile's picture and when the account was last active, as the list shows them.
                            const bool pictured = match.UserInfo && match.UserInfo->UserPicture;
                            terminal->Print("  " + std::to_string(i + 1) + ". " + name + " (user " +
                                            std::to_string(match.UserId) + (pictured ? ", with a picture" : "") +
                                            "), last active " + AccountMomentText(match.LastActivityDate));
                        }
                        return terminal->Print("(\":accounts N\" signs in as one)");
                    }
                    if (pick > matches.size())
                        return terminal->Print("There is no account " + std::to_string(pick) + " (" +
                                               std::to_string(matches.size()) + " listed).");
                    const auto& account = matches[pick - 1]->UserLoginInfo;
                    if (!account || !account->SecretKey || account->SecretKey->empty())
                        return terminal->Print("! The server gave no sign-in for that account.");
                    auto& users = UserService::Instance();
                    if (users.IsLoggedIn()) return terminal->Print("Sign out first (\"logout\").");
                    users.AutoLogin(account, [weak](const ErrorPtr& failure) {
                        const auto shown = weak.lock();
                        if (shown && failure) shown->Print("! Not signed in: " + Console::SafeText(failure->ToString()));
                    });
                });
        });
    // The player-info cache as a developer test scene drives it: ":playerinfo"
    // shows what it holds; ":playerinfo load" hands it the signed-in
    // account's profile, read from the server; ":playerinfo cached ID" reads
    // the known-players cache for that user id.
    terminal.AddCommand(
        ":playerinfo", ":playerinfo [load | cached ID]: the player-info cache, as a developer scene drives it",
        [](OnlineTerminal& t, const OnlineTerminal::Arguments& args) {
            if (!CommonServiceFactory::ServiceExists<PlayerInfoManager>()) return t.Print("The player info has not started yet.");
            auto& players = CommonServiceFactory::GetService<PlayerInfoManager>();
            if (args.empty()) return PrintPlayerInfo(t, players);
            const std::weak_ptr<OnlineTerminal> weak = t.shared_from_this();
            if (args.size() == 1 && args[0] == "load") {
                using Modules::Networking::DiceNetworkRequestFactory;
                if (!UserService::Instance().IsLoggedIn()) return t.Print("Not signed in.");
                if (!CommonServiceFactory::ServiceExists<DiceNetworkRequestFactory>()) return t.Print("! No requests can be made here.");
                t.Print("Reading the profile...");
                Duvevoze::Client::Services::NetworkService::QueueNetworkRequest(
                    CommonServiceFactory::GetService<DiceNetworkRequestFactory>().LoadProfileSettings(
                        [weak](const auto& error, const auto& envelope) {
                            const auto terminal = weak.lock();
                            if (!terminal) return;
                            if (error || !envelope || !envelope->Data)
                                return terminal->Print("! The profile could not be read" +
                                                       (error ? ": " + Console::SafeText(error->ToString()) : std::string(".")));
                            if (!CommonServiceFactory::ServiceExists<PlayerInfoManager>()) return;
                            auto& manager = CommonServiceFactory::GetService<PlayerInfoManager>();
                            manager.SetUserInfo(envelope->Data);
                            PrintPlayerInfo(*terminal, manager);
                        }));
                return;
            }
            if (args.size() == 2 && args[0] == "cached") {
                const std::string id = args[1];
                if (!PlayerInfoManager::ParsePlayerId(id)) return t.Print("Say a user id: a whole number.");
                if (!PlayerInfoManager::IsPlayerCached(id)) return t.Print("Player " + id + " is not cached.");
                players.GetPlayerFromCacheFromId(id, [weak, id](const Ptr<PlayerDto>& player) {
                    const auto terminal = weak.lock();
                    if (!terminal) return;
                    if (!player) return terminal->Print("! The cached record of player " + id + " could not be read.");
                    terminal->Print("Player " + id + " is cached: " + ShownName(*player) + ", level " +
                                    std::to_string(player->Level) + ".");
                });
                return;
            }
            t.Print("Say: :playerinfo, :playerinfo load, :playerinfo cached ID.");
        });
    terminal.AddCommand("logout", "sign out of this device", [](OnlineTerminal& t, const OnlineTerminal::Arguments&) {
        auto& users = UserService::Instance();
        if (!users.IsLoggedIn()) return t.Print("Not signed in.");
        users.Logout();
        AuthenticationManager::SetGuestLogin(false);
        if (auto* auth = Auth()) auth->SetHasCompletedLogin(false);
        t.Print("Signed out.");
        ShowLoginScreen(t);
    });

    // Every web page a screen opens, as the device's browser would show it.
    terminal.AddWatcher([printed = std::size_t{0}](OnlineTerminal& t) mutable {
        const auto& opened = t.World().GetApplication().OpenedURLs();
        for (; printed < opened.size(); ++printed) t.Print("Web page opened: " + Console::SafeText(opened[printed]));
    });
    // The session's state, one line when it changes; a refused token sends
    // the player back to the login choices. Watched before the login screen,
    // so that the reason comes before the prompt it leads to.
    terminal.AddWatcher([shown = SessionState::SignedOut](OnlineTerminal& t) mutable {
        auto* auth = Auth();
        const SessionState state = auth ? auth->State() : SessionState::SignedOut;
        if (state == shown) return;
        shown = state;
        const auto& error = auth ? auth->LastError() : nullptr;
        const std::string why = error && error->Message && !error->Message->empty() ? " (" + *error->Message + ")" : "";
        if (state == SessionState::Open) t.Print("Session open.");
        else if (state == SessionState::Retrying) t.Print("The session did not open" + why + "; trying again.");
        else if (state == SessionState::Refused) {
            t.Print("The server no longer knows this session" + why + ": sign in again.");
            ShowLoginScreen(t);
        }
    });
    // At start the tutorial's entry screen decides: a cached user's login
    // step is complete, a player who is not logged in is offered the
    // tutorial and reaches the login screen through its skip.
    // The login choices each time the login screen comes to wait for the
    // player: when it opens, and again after a "no" to the device's account
    // or a failed sign-in. They are the last line before the client waits.
    // A login word typed on the tutorial's offer runs there instead, once;
    // a sign-in that came first (the device's account) drops it.
    terminal.AddWatcher([waiting = false, pending](OnlineTerminal& t) mutable {
        if (UserService::Instance().IsLoggedIn()) pending->Step = nullptr;
        const bool now = LoginWaits(t);
        if (now && pending->Step) {
            const auto step = std::move(pending->Step);
            pending->Step = nullptr;
            RunOnLogin(t, *Login(), step);
        } else if (now && !waiting) {
            PrintLoginChoices(t, *Login());
        }
        waiting = now;
    });
    // A form's field takes the keyboard once its view has slid in: each
    // opening is told, with the kind of keyboard (the address field's is the
    // one for e-mail addresses).
    terminal.AddWatcher([fields = std::vector<LoginField>{{&LoginViewModel::_emailSignInViewModel, "address"},
                                                          {&LoginViewModel::_usernameViewModel, "name"}},
                         screen = Engine::Ref<LoginViewModel>()](OnlineTerminal& t) mutable {
        LoginViewModel* login = Login();
        if (login != screen.Get()) {
            screen = Engine::Ref<LoginViewModel>(login);
            for (auto& field : fields) field.Seen = 0;  // a new screen's fields start unopened
        }
        if (login == nullptr) return;
        for (auto& field : fields) {
            KivoGUI::ViewModel* view = (login->*field.View).Get();
            const auto* input = view ? view->GetGameObject().GetComponentInChildren<Engine::UI::InputField>(true) : nullptr;
            if (input == nullptr || input->ActivationCount() <= field.Seen) continue;
            field.Seen = input->ActivationCount();
            t.Print("The " + KeyboardWords(input->keyboardType) + " opens on the " + field.Name + " field.");
        }
    });
    // The login screen's steps as lines: the user-name question after a new
    // account, and the sign-in once the login step is complete.
    terminal.AddWatcher([asked = false, announced = false](OnlineTerminal& t) mutable {
        LoginViewModel* login = Login();
        const bool naming = login && login->ActiveLoginView() && login->ActiveLoginView() == login->_usernameViewModel.Get();
        if (naming && !asked)
            t.Print("Choose a user name: \"name NEW\", or \"name\" to keep " + login->UsernamePlaceholder() +
                    "; \"cancel\" signs the new account out.");
        asked = naming;
        auto* auth = Auth();
        auto& users = UserService::Instance();
        const bool complete = auth && auth->HasCompletedLogin() && users.IsLoggedIn();
        if (complete && !announced) t.Print("Signed in as " + ShownName(*users.User()));
        announced = complete;
    });
    // The lobby's header bar as one line, printed when it changes; not while
    // a change the device made first waits for the server's inventory, so a
    // count the server refuses is never shown.
    auto unconfirmed = std::make_shared<InventoryChangeWatch>();
    terminal.AddWatcher([shown = std::string(), unconfirmed](OnlineTerminal& t) mutable {
        auto* auth = Auth();
        if (!auth || !auth->HasCompletedLogin() || !CommonServiceFactory::ServiceExists<HeaderViewModel>()) return;
        if (unconfirmed->Pending()) return;
        // Before the inventory is known the counts are only placeholders.
        using Duvevoze::Client::Services::InventoryService;
        if (!CommonServiceFactory::ServiceExists<InventoryService>() || !InventoryService::Instance().Inventory()) return;
        const auto& header = CommonServiceFactory::GetService<HeaderViewModel>();
        // Level and XP as the awards manager holds them now: the header's own
        // level is read once, and the line follows the turns.
        const auto* awards =
            CommonServiceFactory::FindService<AwardsManager>();
        // Nor before the awards have answered once: level 1 and no XP would
        // be placeholders too.
        if (awards && !awards->HasAnswered()) return;
        const std::string line = header.PlayerName() + " | Level " + std::to_string(awards ? awards->Level() : 1) +
                                 " | XP " + std::to_string(awards ? awards->Xp() : 0) + " | Awards " +
                                 header.AwardsCount() + " | Bonus rolls " + std::to_string(header.BonusRolls()) +
                                 " | Diamonds " + std::to_string(header.Diamonds());
        if (line == shown) return;
        shown = line;
        t.Print(line);
    });
    // The header's overflow button, and its menu's buttons once it is open
    // (the menu's view shows it). "overflow away" is a finger put down
    // outside the menu and its button, which the menu hears as a screen's
    // touch: one frame of a touch that begins, then the finger is gone.
    // Frames until the finger lifts: the touch is read in the frame after the word.
    auto touching = std::make_shared<int>(0);
    terminal.AddCommand("overflow", "the lobby header's menu: \"overflow\" opens or closes it; overflow settings|scratchers|help; "
                                    "\"overflow away\" touches the screen outside it",
                        [touching](OnlineTerminal& t, const OnlineTerminal::Arguments& args) {
                            HeaderViewModel* inView = HeaderWithMenuInView();
                            if (!inView) return t.Print(Console::LobbyOutOfReach());
                            auto& header = *inView;
                            if (args.empty()) {
                                if (header.CurrentViewTransitioning()) return t.Print("The screen is still moving.");
                                return header.ShowOverflowMenu();
                            }
                            if (args.size() == 1 && args[0] == "away") {
                                const Engine::Screen& screen = t.World().GetScreen();
                                // The bottom edge's middle: far from the header at the top.
                                Engine::Touch touch;
                                touch.position = Engine::Vec2{screen.Width() / 2.0f, 1.0f};
                                touch.phase = Engine::TouchPhase::Began;
                                t.World().GetInput().SetTouches({touch});
                                *touching = 2;
                                return t.Print("Touched the screen outside the header's menu.");
                            }
                            if (args.size() != 1 || !header.IsOverflowMenuVisible())
                                return t.Print("Say \"overflow\" to open the header's menu, then overflow settings|scratchers|help.");
                            // A tap on the menu's own button, which its group holds while the menu slides.
                            const auto tap = [&t, &header](const char* command) {
                                if (HeaderOverflowMenuMoving(header)) return t.Print("The header's menu is still moving.");
                                if (!TapOverflowMenuButton(header, command)) t.Print("The header's menu has no such button.");
                            };
                            if (args[0] == "settings") {
                                if (!UserService::Instance().IsLoggedIn() && !HeaderOverflowMenuMoving(header))
                                    t.Print("Nobody is signed in: the menu only closes.");
                                return tap("ShowSettings");
                            }
                            if (args[0] == "scratchers") {
                                if (!HeaderOverflowMenuMoving(header)) t.Print("Opening the scratchers...");
                                return tap("OpenScratchers");
                            }
                            if (args[0] == "help") {
                                if (!HeaderOverflowMenuMoving(header)) t.Print("Opening the help desk...");
                                return tap("ShowHelp");
                            }
                            t.Print("The header's menu has: settings, scratchers, help.");
                        });
    terminal.AddWatcher([touching](OnlineTerminal& t) {
        // The finger of "overflow away" lifts after the frame it touched in.
        if (*touching == 0 || --*touching > 0) return;
        t.World().GetInput().ClearTouches();
    });
    // The menu counts as open once it has come to rest: while it slides in it
    // answers no touch, so its buttons are offered only after.
    terminal.AddWatcher([shown = false](OnlineTerminal& t) mutable {
        const HeaderViewModel* header = HeaderWithMenuInView();
        const bool open = header && HeaderOverflowMenuShown(*header) && !HeaderOverflowMenuMoving(*header);
        if (open == shown) return;
        shown = open;
        t.Print(open ? "Header menu: settings, scratchers, help (\"overflow settings\", \"overflow scratchers\", \"overflow help\"; "
                       "\"overflow\" closes it)."
                     : "Header menu closed.");
    });
    // The busy overlay covers the screen while a wait is under way (a game
    // being created, a purchase, a sign-in): its spinner and line come as
    // "(busy) <text>" once it is in at a frame's end, and again when its
    // line changes while it stays in; "(no longer busy)" once it has gone
    // out again, so the spinner's going away is seen too.
    terminal.AddWatcher([shown = std::optional<std::string>()](OnlineTerminal& t) mutable {
        const auto* overlay = t.World().FindObjectOfType<IndeterminateOperationsViewModel>(true);
        if (!overlay || !overlay->IsIn()) {
            if (shown) t.Print("(no longer busy)");
            shown.reset();
            return;
        }
        const Engine::Value text = overlay->OperationText();
        const std::string line = text.IsNull() ? std::string() : Console::TerminalText(text.As<std::string>());
        if (shown == line) return;
        shown = line;
        t.Print("(busy)" + (line.empty() ? std::string() : " " + line));
    });
}

}  // namespace Zidavo::Client
