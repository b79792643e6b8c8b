#include "accounts/screens/LoginViewModel.h"

#include <exception>

#include "accounts/AuthenticationManager.h"
#include "accounts/GoogleSignIn.h"
#include "accounts/screens/AccountInputRules.h"
#include "accounts/screens/AuthenticationSwapper.h"
#include "accounts/screens/GoogleAccountLink.h"
#include "core/startup/Bootstrap.h"
#include "accounts/screens/GuestSecret.h"
#include "accounts/screens/LoginPorts.h"
#include "accounts/screens/NotLoggedInCurtainViewModel.h"
#include "accounts/screens/ScreenTexts.h"
#include "accounts/screens/SettingsViewModel.h"
#include "core/logging/LogManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "core/text/EmailValidator.h"
#include "core/text/StringExtensions.h"
#include "dice/BuildSettings.h"
#include "core/config/Constants.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Reflection.h"
#include "engine/World.h"
#include "platform/ScreenManager.h"
#include "records/user/UserRecords.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserEvents.h"
#include "services/accounts/UserService.h"
#include "services/serialization/Errors.h"
#include "ui/framework/alerts/AlertEvent.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/events/FrameworkEvents.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"
#include "ui/widgets/feedback/IndeterminateOperation.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::Errors;
using Duvevoze::Client::Services::UserLoggedInEvent;
using Duvevoze::Client::Services::UserService;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::LogLevel;
using Duvevoze::Common::SsoType;
using KivoGUI::AlertEvent;
using KivoGUI::RootViewStack;

void Log(LogLevel level, const std::string& line) {
    Duvevoze::Common::LogManager::GetLogger("LoginViewModel")->Log(level, line);
}

bool Is(const LoginViewModel::ErrorPtr& error, const LoginViewModel::ErrorPtr& entry) {
    return error && entry && error->ErrorCode == entry->ErrorCode;
}

std::string MessageOf(const LoginViewModel::ErrorPtr& error) { return error ? error->Message.value_or("") : ""; }

RootViewStack* Stack() {
    return CommonServiceFactory::FindService<RootViewStack>();
}

template <class T>
T* Port() {
    return CommonServiceFactory::FindService<T>();
}

AuthenticationManager* Auth() { return Port<AuthenticationManager>(); }

void Alert(const std::string& title, const std::string& message, const std::string& actionLabel = {}) {
    AlertEvent alert;
    alert.Title = title;
    alert.Message = message;
    if (!actionLabel.empty()) alert.ActionLabel = actionLabel;
    DomainEvents::Raise(alert);
}

void Confirm(const std::string& title, const std::string& message, const std::string& accept,
             const std::string& decline, std::function<void()> onAccept, std::function<void()> onDismiss) {
    AlertEvent alert;
    alert.IsConfirm = true;
    alert.Title = title;
    alert.Message = message;
    alert.ActionLabel = accept;
    alert.DeclineLabel = decline;
    alert.OnAccept = std::move(onAccept);
    alert.OnDismiss = std::move(onDismiss);
    DomainEvents::Raise(alert);
}

std::string LoginErrorTitle() { return ScreenTexts::Get("LoginErrorTitle", "Oooops...", "Title of a failed sign-in"); }
std::string TryAgain() { return ScreenTexts::Get("LoginErrorActionButton", "Try Again", "Button of a failed sign-in"); }

std::string PasswordRuleText() {
    return StringExtensions::FillPlaces(ScreenTexts::Get("PasswordErrorMessage2",
                                              "Password must be between {0} and {1} characters, and may not contain spaces.",
                                              "The password rule"),
                             {std::to_string(AccountInputRules::MinPasswordLength),
                              std::to_string(AccountInputRules::MaxPasswordLength)});
}

}  // namespace

// A busy indicator: announced at construction, ended once.
class LoginViewModel::Busy {
public:
    explicit Busy(std::string text) : _operation(std::make_shared<IndeterminateOperation>(std::move(text))) {
        DomainEvents::Raise(IndeterminateOperationChangedEvent(_operation));
    }
    ~Busy() { End(); }
    void End() {
        if (_operation->CurrentStatus == IndeterminateOperation::Status::Complete) return;
        _operation->CurrentStatus = IndeterminateOperation::Status::Complete;
        DomainEvents::Raise(IndeterminateOperationChangedEvent(_operation));
    }

private:
    std::shared_ptr<IndeterminateOperation> _operation;
};

void LoginViewModel::Describe(Engine::ClassBuilder<LoginViewModel>& c) {
    c.Property("EnableGuestLogin", &LoginViewModel::EnableGuestLogin)
        .Property("EnableGoogleLogin", &LoginViewModel::EnableGoogleLogin)
        .Property("IsInteractable", &LoginViewModel::IsInteractable, &LoginViewModel::SetIsInteractable)
        .Property("EmailAddress", &LoginViewModel::EmailAddress, &LoginViewModel::SetEmailAddress)
        .Property("EmailAddressError", &LoginViewModel::EmailAddressError, &LoginViewModel::SetEmailAddressError)
        .Property("IsEmailValid", &LoginViewModel::IsEmailValid)
        .Property("Password", &LoginViewModel::Password, &LoginViewModel::SetPassword)
        .Property("Username", &LoginViewModel::Username, &LoginViewModel::SetUsername)
        .Property("UsernamePlaceholder", &LoginViewModel::UsernamePlaceholder)
        .Property("IsPasswordValid", &LoginViewModel::IsPasswordValid)
        .Property("HasAttemptedEmail", &LoginViewModel::HasAttemptedEmail)
        .Property("HasAttemptedPassword", &LoginViewModel::HasAttemptedPassword)
        .Property("HasCompletedLogin", &LoginViewModel::HasCompletedLogin)
        .Property("IsNavigationLocked", [](LoginViewModel& self) { return self.IsNavigationLocked(); })
        .Method("LoginAsGuest", &LoginViewModel::LoginAsGuest)
        .Method("LoginWithEmail", &LoginViewModel::LoginWithEmail)
        .Method("SubmitLogin", &LoginViewModel::SubmitLogin)
        .Method("AllowEmailAccountCreate", &LoginViewModel::AllowEmailAccountCreate)
        .Method("ForgotPassword", &LoginViewModel::ForgotPassword)
        .Method("PrivacyPolicy", &LoginViewModel::PrivacyPolicy)
        .Method("TermsOfService", &LoginViewModel::TermsOfService)
        .Method("UpdateUsername", &LoginViewModel::UpdateUsername)
        .Method("CloseUsernameDialog", &LoginViewModel::CloseUsernameDialog)
        .Method("Cancel", &LoginViewModel::Cancel)
        .Method("LoginGooglePlay", &LoginViewModel::LoginGooglePlay)
        .Method("LoginFacebook", &LoginViewModel::LoginFacebook)
        .Method("OnLoaded", &LoginViewModel::OnLoaded)
        .Method("ShowExitDialog", &LoginViewModel::ShowExitDialog)
        .Method("ResetExitDialogDeferred", &LoginViewModel::ResetExitDialogDeferred);
}

// ---- opening ----

void LoginViewModel::Show(KivoGUI::ViewModel* from, std::function<void()> onLoggedIn, bool enableGuestLogin) {
    Engine::World* world = Engine::World::Current();
    if (!world) return;
    // At once, added to the loaded scenes: through the scene loader where the
    // client has one, else straight from the world (a screen shown alone).
    if (auto* loader = Port<SceneLoader>()) loader->LoadSceneImmediate(SceneName);
    else world->LoadScene(SceneName, Engine::LoadSceneMode::Additive);
    KivoGUI::KivoApplication::StartApplicationRoutine(PresentWhenLoaded(from, std::move(onLoggedIn), enableGuestLogin));
}

Engine::Routine LoginViewModel::PresentWhenLoaded(KivoGUI::ViewModel* from, std::function<void()> onLoggedIn,
                                                  bool enableGuestLogin) {
    Engine::Ref<KivoGUI::ViewModel> fromRef(from);
    for (int frame = 0; frame < 3; ++frame) co_await Engine::WaitFrame();
    if (auto* login = Port<LoginViewModel>()) login->Present(fromRef.Get(), std::move(onLoggedIn), enableGuestLogin);
}

void LoginViewModel::Present(KivoGUI::ViewModel* from, std::function<void()> onLoggedIn, bool enableGuestLogin) {
    _hasAttemptedEmail = _hasAttemptedPassword = _isPasswordValid = _hasCompletedLogin = false;
    _isNewAccount = true;
    _emailAddress.clear();
    _usernamePlaceholder.clear();
    _from = Engine::Ref<KivoGUI::ViewModel>(from);
    _enableGuest = enableGuestLogin;
    RaisePropertyChanged("EnableGuestLogin", _enableGuest);
    _onLoggedIn = std::move(onLoggedIn);
    if (_overlayShowing && _overlayBackgroundViewModel) {
        _overlayBackgroundViewModel->GetGameObject().SetActive(false);
        _overlayShowing = false;
    }
    if (auto* stack = Stack()) stack->Push(this, true, true);
}

void LoginViewModel::OnLoaded() {
    CommonServiceFactory::Register<LoginViewModel>(*this);
    Engine::Ref<LoginViewModel> self(this);
    _onBackKey = DomainEvents::Subscribe<KivoGUI::HardwareBackEvent>([self](const auto&) {
        if (self) self->OnBackKey();
    });
    _onLoggedInEvent = DomainEvents::Subscribe<UserLoggedInEvent>([self](const UserLoggedInEvent& e) {
        if (self) self->HandleLoggedIn(e.IsNewUser);
    });
    _onLayoutChanged = DomainEvents::Subscribe<ScreenLayoutChangedEvent>([self](const ScreenLayoutChangedEvent& e) {
        if (self) self->OnLayoutChanged(e.IsLandscape);
    });
    if (auto* screen = Port<ScreenManager>(); screen && screen->IsLandscape()) OnLayoutChanged(true);
}

void LoginViewModel::OnLayoutChanged(bool isLandscape) {
    KivoGUI::ModalActiveEvent modal;
    modal.IsActive = isLandscape;
    DomainEvents::Raise(modal);
}

void LoginViewModel::OnTeardown() {
    CommonServiceFactory::Unregister<LoginViewModel>(*this);
    ViewModel::OnTeardown();
}

bool LoginViewModel::IsNavigationLocked() const { return !UserService::Instance().IsLoggedIn(); }

void LoginViewModel::SetIsInteractable(bool value) {
    _isInteractable = value;
    RaisePropertyChanged("IsInteractable", value);
}

// ---- shown or gone ----

void LoginViewModel::HandleSegueComplete() {
    ViewModel::HandleSegueComplete();
    if (!GetGameObject().ActiveSelf()) {
        _onBackKey = {};
        _onLoggedInEvent = {};
        _onLayoutChanged = {};
        KivoGUI::ModalActiveEvent modal;
        modal.IsActive = false;
        DomainEvents::Raise(modal);
        GetGameObject().Destroy();
        KivoGUI::KivoApplication::ScheduleUnloadResources();
        return;
    }
    auto& users = UserService::Instance();
    if (users.IsLoggedIn()) return SetIsInteractable(true);
    Engine::Ref<LoginViewModel> self(this);
    try {
        users.AttemptAutoLogin([self](const UserService::LoginResponsePtr& account, const ErrorPtr& error) {
            if (!self) return;
            if (error || !account || UserService::Instance().IsLoggedIn()) {
                self->SetIsInteractable(true);
                return self->TryPlatformDefaultLogin();
            }
            // An account without a display name is offered by its name. [dc:welcome-back-name]
            const std::string name = account->DisplayName.value_or(account->Name.value_or(""));
            Confirm(StringExtensions::FillPlaces(ScreenTexts::Get("AutoLoginTitle", "Welcome back, {0}", "Offer of the device's account"), {name}),
                    StringExtensions::FillPlaces(ScreenTexts::Get("AutoLoginBody",
                                                       "Looks like you have previously used this device to play "
                                                       "Duvevoze games.  Would you like to log in as {0}?",
                                                       "Offer of the device's account"),
                                      {name}),
                    ScreenTexts::Get("AutoLoginYes", "Log me in", "Accept the device's account"),
                    ScreenTexts::Get("AutoLoginNo", "That's not me", "Decline the device's account"),
                    [self, account] {
                        auto busy = std::make_shared<Busy>(ScreenTexts::Get("AutoLoggingIn", "Logging in...", "Busy text"));
                        UserService::Instance().AutoLogin(account, [busy](const ErrorPtr& failure) {
                            busy->End();
                            if (!failure) return;
                            Log(LogLevel::Warn, "Autologin failed: " + failure->ToString());
                            Alert(ScreenTexts::Get("AutoLoginErrorTitle", "Oooops...", "Title"),
                                  ScreenTexts::Get("AutoLoginErrorMessage",
                                                   "Unable to login with your old account. Please enter your username "
                                                   "and password instead.",
                                                   "Failed sign-in to the device's account"));
                        });
                        if (self) self->SetIsInteractable(true);
                    },
                    [self] {
                        if (!self) return;
                        self->SetIsInteractable(true);
                        self->TryPlatformDefaultLogin();
                    });
        });
    } catch (const std::exception& e) {
        Log(LogLevel::Warn, std::string("No offer of the device's account: ") + e.what());
        SetIsInteractable(true);
        TryPlatformDefaultLogin();
    }
}

void LoginViewModel::TryPlatformDefaultLogin() {
    auto& prefs = GetWorld().GetPrefs();
    if (prefs.HasKey(PlatformDefaultLoginAttemptedKey)) return;
    prefs.SetInt(PlatformDefaultLoginAttemptedKey, 1);
    LoginGooglePlay();
}

// ---- guest ----

void LoginViewModel::LoginAsGuest() {
    if (!_enableGuest) return;
    auto& users = UserService::Instance();
    if (users.IsLoggedIn() && AuthenticationManager::IsLoggedInAsGuest()) {
        // A second guest account would sign this guest out. [dc:login-guest-kept]
        if (auto* stack = Stack(); stack && stack->Current() == this) stack->Pop(nullptr);
        return;
    }
    auto busy = std::make_shared<Busy>(ScreenTexts::Get("EmailLogin", "Loading...", "Busy text of a sign-in"));
    _isNewAccount = true;
    try {
        users.Create([busy](const ErrorPtr& error) {
            // Only an account actually made is a guest session: a failed
            // creation would mark a device with no account as a guest's.
            // [dc:guest-flag-on-success]
            if (!error) AuthenticationManager::SetGuestLogin(true);
            busy->End();
            if (error) Alert("Oooops...", MessageOf(error));
        });
    } catch (const std::exception& e) {
        busy->End();
        Alert("Oooops...", e.what());
    }
}

// ---- e-mail ----

void LoginViewModel::LoginWithEmail() {
    if (!_overlayShowing) ShowOverlay(true);
    if (!_emailSignInViewModel) return;
    if (auto* stack = Stack()) stack->Push(_emailSignInViewModel.Get(), true, true);
    _activeLoginView = _emailSignInViewModel;
}

void LoginViewModel::SetEmailAddress(std::string value) {
    _emailAddress = AccountInputRules::TrimmedUsername(value);
    _emailAddressError = !_emailAddress.empty() && EmailValidator::IsEmailValid(_emailAddress)
                             ? std::string()
                             : ScreenTexts::Get("EmailErrorMessage", "Please enter a valid email address.",
                                                "The e-mail address is not valid");
    RaisePropertyChanged("EmailAddressError", _emailAddressError);
    RaisePropertyChanged("IsEmailValid", IsEmailValid());
}

bool LoginViewModel::ValidatePassword() {
    _isPasswordValid = AccountInputRules::IsValidPassword(_password);
    return _isPasswordValid;
}

void LoginViewModel::RaisePasswordFlags() {
    RaisePropertyChanged("IsPasswordValid", _isPasswordValid);
    RaisePropertyChanged("HasAttemptedPassword", _hasAttemptedPassword);
}

void LoginViewModel::SubmitLogin() {
    _hasAttemptedEmail = true;
    RaisePropertyChanged("HasAttemptedEmail", true);
    auto& users = UserService::Instance();
    const bool isGuest = users.IsLoggedIn() && AuthenticationManager::IsLoggedInAsGuest();
    if (users.IsLoggedIn() && !isGuest) return;
    if (!IsEmailValid())
        return Alert(LoginErrorTitle(),
                     ScreenTexts::Get("InvalidEmailAddress", "Please enter a valid email address.", "Bad address"),
                     TryAgain());
    if (!ValidatePassword()) {
        _hasAttemptedPassword = true;
        RaisePasswordFlags();
        return Alert(LoginErrorTitle(), PasswordRuleText());
    }
    auto busy = std::make_shared<Busy>(ScreenTexts::Get("EmailLogin", "Loading...", "Busy text of a sign-in"));
    Engine::Ref<LoginViewModel> self(this);
    try {
        if (isGuest) {
            // The guest stays signed in until the e-mail account is obtained:
            // the sign-in replaces it only on success, so a failure leaves
            // nothing to return to (no sign-out, no second sign-in with the
            // guest's password). [dc:guest-switch-keeps-guest]
            auto request = std::make_shared<Duvevoze::Common::UserLoginRequest>();
            request->Email = _emailAddress;
            request->Password = _password;
            users.Login(request, [self, busy](const ErrorPtr& error) {
                if (self) self->HandleGuestSwitchResult(error, busy);
            }, false);
        } else if (_allowEmailAccountCreate) {
            users.Create(_emailAddress, _password, [self, busy](const ErrorPtr& error) {
                if (self) self->HandleNewLoginResult(error, busy);
            });
        } else {
            users.Login(_emailAddress, _password, [self, busy](const ErrorPtr& error) {
                if (self) self->HandleLoginResult(error, busy);
            });
        }
    } catch (const std::exception& e) {
        busy->End();
        Alert(LoginErrorTitle(), e.what(), TryAgain());
    }
}

void LoginViewModel::HandleLoginResult(const ErrorPtr& error, const std::shared_ptr<Busy>& busy) {
    busy->End();
    if (error)
        Alert(LoginErrorTitle(),
              Is(error, Errors::Sessions::InvalidLogin())
                  ? ScreenTexts::Get("InvalidEmailAddress2", "Please enter a valid email address and password.", "Bad sign-in")
                  : ScreenTexts::Get("LoginErrorMessage", "Your password is incorrect.", "Bad password"),
              TryAgain());
    _isPasswordValid = _hasAttemptedPassword = true;
    RaisePasswordFlags();
}

void LoginViewModel::HandleNewLoginResult(const ErrorPtr& error, const std::shared_ptr<Busy>& busy) {
    if (Is(error, Errors::Users::EmailInUse())) {
        SubmitPassword(busy);
    } else if (error) {
        busy->End();
        Alert(LoginErrorTitle(),
              Is(error, Errors::Users::InvalidEmailAddress())
                  ? ScreenTexts::Get("InvalidEmailAddress", "Please enter a valid email address.", "Bad address")
                  : MessageOf(error),
              TryAgain());
    } else {
        AuthenticationManager::SetGuestLogin(false);
        _isNewAccount = false;
        busy->End();
    }
    _isPasswordValid = _hasAttemptedPassword = true;
    RaisePasswordFlags();
}

void LoginViewModel::HandleGuestSwitchResult(const ErrorPtr& error, const std::shared_ptr<Busy>& busy) {
    busy->End();
    if (!error) {
        AuthenticationManager::SetGuestLogin(false);
        _isNewAccount = false;
    } else {
        // The guest was never signed out: nothing to go back to.
        Alert(LoginErrorTitle(),
              Is(error, Errors::Users::InvalidEmailAddress())
                  ? ScreenTexts::Get("EmailErrorMessage", "Please enter a valid email address.", "Bad address")
                  : MessageOf(error),
              TryAgain());
    }
    _isPasswordValid = _hasAttemptedPassword = true;
    RaisePasswordFlags();
}

void LoginViewModel::SubmitPassword(std::shared_ptr<Busy> busy) {
    if (!ValidatePassword()) {
        _hasAttemptedPassword = true;
        RaisePasswordFlags();
        busy->End();
        return Alert(LoginErrorTitle(), PasswordRuleText());
    }
    _hasAttemptedPassword = true;
    RaisePropertyChanged("HasAttemptedPassword", true);
    Engine::Ref<LoginViewModel> self(this);
    UserService::Instance().Login(_emailAddress, _password, [self, busy](const ErrorPtr& error) {
        busy->End();
        if (!error) return;
        if (self) {
            self->_isPasswordValid = false;
            self->RaisePropertyChanged("IsPasswordValid", false);
        }
        Alert(LoginErrorTitle(), ScreenTexts::Get("LoginErrorMessage", "Your password is incorrect.", "Bad password"));
    });
}

// ---- the login event and the user name ----

void LoginViewModel::HandleLoggedIn(bool isNewUser) {
    if (!GetGameObject().ActiveInHierarchy()) return;
    if (_isNewAccount && isNewUser) {
        const auto& user = UserService::Instance().User();
        _usernamePlaceholder = user ? user->Name.value_or("") : "";
        RaisePropertyChanged("UsernamePlaceholder", _usernamePlaceholder);
        if (_activeLoginView) PopSubView();
        if (!_overlayShowing) ShowOverlay(true);
        if (auto* stack = Stack(); stack && _usernameViewModel) stack->Push(_usernameViewModel.Get(), true, false);
        _activeLoginView = _usernameViewModel;
        return;
    }
    FinishLogin();
}

void LoginViewModel::FinishLogin() {
    _hasCompletedLogin = true;
    RaisePropertyChanged("HasCompletedLogin", true);
    if (auto* auth = Auth()) auth->SetHasCompletedLogin(true);
    if (auto* stack = Stack()) {
        auto& probe = KivoGUI::Views::MainMenuProbe();
        if (KivoGUI::ViewModel* menu = probe ? probe() : nullptr) stack->Pop(menu);
    }
    if (auto* prompts = Port<ILoginNewUserPrompts>()) {
        prompts->SetIsTutorial(false);
        prompts->StartNewGameNUX();
        prompts->HideIfViewNotActive();
    }
}

void LoginViewModel::UpdateUsername() {
    auto busy = std::make_shared<Busy>(ScreenTexts::Get("EmailLogin", "loading...", "Busy text of a name change"));
    auto& users = UserService::Instance();
    const auto& user = users.User();
    if (!user) return busy->End();
    const std::string currentName = user->Name.value_or("");
    std::string newName;
    if (!_username.empty() && _username != currentName) {
        newName = AccountInputRules::TrimmedUsername(_username);
        if (!AccountInputRules::IsValidUsername(newName)) {
            busy->End();
            return Alert(ScreenTexts::Get("InvalidUsernameTitle", "Oooops...", "Title"),
                         ScreenTexts::Get("InvalidUsernameMessage", "Username must be between 4 and 20 characters.",
                                          "The user-name rule"));
        }
    }
    // A guest's password is the device's own secret for it, never its name,
    // which every other player sees. [dc:guest-password-secret]
    const std::string password =
        AuthenticationManager::IsLoggedInAsGuest() || user->IsGuest ? GuestSecret::ForUser(user->Id) : std::string();
    Engine::Ref<LoginViewModel> self(this);
    users.Update(newName, newName, password, std::nullopt, [self, busy](const ErrorPtr& error) {
        busy->End();
        if (!self) return;
        if (!error) {
            self->FinishLogin();
        } else if (Is(error, Errors::Users::InvalidUsername())) {
            Alert(ScreenTexts::Get("InvalidUsernameTitle", "Oooops...", "Title"),
                  ScreenTexts::Get("ProfaneUsernameMessage", "Please pick a different username and try again.",
                                   "A refused user name"));
        } else if (Is(error, Errors::Users::UsernameInUse())) {
            const auto& current = UserService::Instance().User();
            if (current && current->Name && !current->Name->empty()) {
                self->_username.clear();
                self->_usernamePlaceholder = *current->Name;
            }
            Alert(ScreenTexts::Get("UsernameInUseTitle", "Oooops...", "Title"),
                  ScreenTexts::Get("UsernameInUseMessage",
                                   "This username is already in use.\nPlease pick a different\nusername and try again.",
                                   "A taken user name"));
        }
        self->RaiseAllPropertiesChanged();
    });
}

void LoginViewModel::CloseUsernameDialog() {
    if (!_activeLoginView) return;
    auto& users = UserService::Instance();
    if (users.IsLoggedIn()) {
        users.Logout();
        if (auto* social = Port<ILoginSocialNetwork>()) social->Logout();
    }
    if (_activeLoginView == _usernameViewModel) {
        HideOverlay();
        if (auto* stack = Stack()) stack->Pop(nullptr);
    }
    _activeLoginView.Reset();
}

void LoginViewModel::Cancel() {
    if (!_activeLoginView || _activeLoginView == _usernameViewModel) return;
    HideOverlay();
    if (auto* stack = Stack()) stack->Pop(nullptr);
    _activeLoginView.Reset();
}

void LoginViewModel::PopSubView() {
    if (auto* stack = Stack(); stack && stack->Current() == _activeLoginView.Get()) stack->Pop(nullptr);
    _activeLoginView.Reset();
}

void LoginViewModel::ShowOverlay(bool withTransition) {
    if (!_overlayBackgroundViewModel) return;
    _overlayShowing = true;
    if (withTransition) _overlayBackgroundViewModel->Transition(nullptr, false);
    else _overlayBackgroundViewModel->GetGameObject().SetActive(true);
}

void LoginViewModel::HideOverlay() {
    if (!_overlayShowing || !_overlayBackgroundViewModel) return;
    _overlayShowing = false;
    _overlayBackgroundViewModel->TransitionOut(false);
}

// ---- Google and the social network ----

void LoginViewModel::LoginGooglePlay() {
    auto* google = Port<GoogleAuthManager>();
    auto onComplete = [](std::optional<std::string> email, std::optional<std::string> token) {
        if (!email || !token || email->empty() || token->empty())
            return Log(LogLevel::Info, "Got no token or email from Google");
        auto& users = UserService::Instance();
        if (!users.IsLoggedIn()) {
            users.LoginOrCreate(SsoType::GoogleNew, *token, nullptr);
            return;
        }
        GoogleAccountLink::Attach(*email, *token, [](const ErrorPtr& error) {
            if (!error || error == Errors::General::UserCancelledOperation())
                return AuthenticationManager::SetGuestLogin(false);
            GoogleAccountLink::ShowConnectError();
        });
    };
    if (!google) return onComplete(std::nullopt, std::nullopt);
    try {
        google->Connect(onComplete);
    } catch (const std::exception& e) {
        Log(LogLevel::Warn, std::string("Google sign-in could not start: ") + e.what());
        onComplete(std::nullopt, std::nullopt);
    }
}

void LoginViewModel::LoginFacebook() { DoFacebookLogin(); }

void LoginViewModel::DoFacebookLogin() {
    auto* social = Port<ILoginSocialNetwork>();
    if (!social) {  // [dc:login-social-missing]
        return Alert(ScreenTexts::Get("LoginErrorTitle", "Unable to Login", "Title of a failed sign-in"),
                     ScreenTexts::Get("SocialNetworkNotAvailable", "The social network is not available.",
                                      "No social network on this device"));
    }
    Engine::Ref<LoginViewModel> self(this);
    if (UserService::Instance().IsLoggedIn()) {
        social->ConnectCurrentAccount([self] {
            auto* network = Port<ILoginSocialNetwork>();
            if (network && network->IsConnected()) AuthenticationManager::SetGuestLogin(false);
            if (!self) return;
            if (auto* stack = Stack()) stack->Pop(self->_from.Get());
            if (self->_onLoggedIn) self->_onLoggedIn();
        });
        return;
    }
    social->Login([](std::optional<std::string> token) {
        auto busy = std::make_shared<IndeterminateOperationPopup>();
        if (!token || token->empty()) return busy->ReleaseReservation();
        UserService::Instance().LoginOrCreate(SsoType::Facebook, *token, [busy](const ErrorPtr& error) {
            busy->ReleaseReservation();
            if (error) return Alert(ScreenTexts::Get("LoginErrorTitle", "Unable to Login", "Title"), MessageOf(error));
            auto* network = Port<ILoginSocialNetwork>();
            if (network && network->IsConnected()) AuthenticationManager::SetGuestLogin(false);
        });
    });
}

// ---- back key and the web pages ----

void LoginViewModel::OnBackKey() {
    auto* stack = Stack();
    auto* prompts = Port<ILoginNewUserPrompts>();
    if (!_activeLoginView && !UserService::Instance().IsLoggedIn() && !_isDisplayingExitDialog &&
        !(prompts && prompts->IsTutorial())) {
        StartRoutine(Deferred(BackKeyDelaySeconds, &LoginViewModel::ShowExitDialog));
        return;
    }
    KivoGUI::ViewModel* top = stack ? stack->Current() : nullptr;
    if (top && top == _usernameViewModel.Get() && _activeLoginView == _usernameViewModel) return CloseUsernameDialog();
    if (top && top == _emailSignInViewModel.Get() && _activeLoginView == _emailSignInViewModel && _overlayShowing) {
        HideOverlay();
        _activeLoginView.Reset();
    }
}

Engine::Routine LoginViewModel::Deferred(double seconds, void (LoginViewModel::*step)()) {
    co_await Engine::WaitSeconds(seconds);
    (this->*step)();
}

void LoginViewModel::ShowExitDialog() {
    if (_isDisplayingExitDialog) return;
    _isDisplayingExitDialog = true;
    Engine::Ref<LoginViewModel> self(this);
    Confirm(ScreenTexts::Get("ExitApplicationTitle", "Exit?", "Title of the exit question"),
            ScreenTexts::Get("ExitApplicationBody", "Would you like to exit?", "The exit question"),
            ScreenTexts::Get("ExitYes", "Exit", "Quit the app"), ScreenTexts::Get("ExitNo", "Cancel", "Stay"),
            [self] {
                if (!self) return;
                self->_isDisplayingExitDialog = false;
                if (auto& quit = RootViewStack::Environment().Quit) quit();
                else self->GetWorld().Quit();
            },
            [self] {
                if (self) self->StartRoutine(self->Deferred(BackKeyDelaySeconds, &LoginViewModel::ResetExitDialogDeferred));
            });
}

void LoginViewModel::OpenPage(const std::string& url) { GetWorld().GetApplication().OpenURL(url); }

void LoginViewModel::ForgotPassword() {
    const std::string page = Dice::BuildSettings::ForgotPasswordUrl;
    // The typed address is a query value, escaped. [dc:forgot-password-escaped]
    OpenPage(_emailAddress.empty() ? page : page + StringExtensions::FillPlaces("?email={0}", {ScreenTexts::QueryValue(_emailAddress)}));
}
void LoginViewModel::PrivacyPolicy() { OpenPage(Constants::privacyPolicyURL); }
void LoginViewModel::TermsOfService() { OpenPage(Constants::termsOfServiceURL); }

}  // namespace Zidavo::Client

namespace Zidavo::Client {

void RegisterAccountScreenTypes() {
    Engine::TypeRegistry::Instance().Register<LoginViewModel>("Accounts");
    Engine::TypeRegistry::Instance().Register<NotLoggedInCurtainViewModel>("Accounts");
    Engine::TypeRegistry::Instance().Register<SettingsViewModel>("Accounts");
    Engine::TypeRegistry::Instance().Register<AuthenticationSwapper>(Bootstrap::SingletonLibrary);
}

}  // namespace Zidavo::Client
