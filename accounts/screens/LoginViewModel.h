#pragma once
// LoginViewModel: the screen through which a player without an account on
// the device gets one: as a guest, with an e-mail address and password
// (signing in, or creating the account), through Google or the social
// network; a new account is then asked for a user name. It offers the
// account the device used before, opens the forgot-password and legal
// pages, and asks before the app quits on the back key.
//
//   LoginViewModel::Show(from, onLoggedIn, /*enableGuestLogin=*/true);
//
// The screen lives in the scene "Login", loaded by Show added to the loaded
// scenes; the instance registers itself when its scene has loaded and its
// object goes when the screen has transitioned out. Every account request
// goes through the user service; a guest's password is a random secret of
// the device (GuestSecret), never its name; a guest who tries an e-mail
// account stays signed in until that account has been obtained. Main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/events/DomainEvents.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Duvevoze::Common {
class Error;
}

namespace Zidavo::Client {

class IndeterminateOperation;

class LoginViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(LoginViewModel, KivoGUI::ViewModel)
public:
    using ErrorPtr = std::shared_ptr<const Duvevoze::Common::Error>;
    static constexpr const char* SceneName = "Login";
    static constexpr const char* PlatformDefaultLoginAttemptedKey = "PlatformDefaultLoginAttempted";
    static constexpr double BackKeyDelaySeconds = 0.1;

    static void Describe(Engine::ClassBuilder<LoginViewModel>& c);

    // Loads the scene "Login" (added to the loaded ones) and, three frames
    // later, presents the screen over `from`.
    static void Show(KivoGUI::ViewModel* from, std::function<void()> onLoggedIn, bool enableGuestLogin);
    void Present(KivoGUI::ViewModel* from, std::function<void()> onLoggedIn, bool enableGuestLogin);

    // Scene settings: the sub-views and the overlay behind them.
    Engine::Ref<KivoGUI::ViewModel> _usernameViewModel;
    Engine::Ref<KivoGUI::ViewModel> _emailSignInViewModel;
    Engine::Ref<KivoGUI::ViewModel> _overlayBackgroundViewModel;

    // ---- bound properties ----
    bool EnableGuestLogin() const { return _enableGuest; }
    bool EnableGoogleLogin() const { return true; }
    bool IsInteractable() const { return _isInteractable; }
    void SetIsInteractable(bool value);
    const std::string& EmailAddress() const { return _emailAddress; }
    void SetEmailAddress(std::string value);
    // Empty while the address is valid, else the localized error text.
    const std::string& EmailAddressError() const { return _emailAddressError; }
    void SetEmailAddressError(std::string value) { _emailAddressError = std::move(value); }
    bool IsEmailValid() const { return !_emailAddress.empty() && _emailAddressError.empty(); }
    const std::string& Password() const { return _password; }
    void SetPassword(std::string value) { _password = std::move(value); }
    const std::string& Username() const { return _username; }
    void SetUsername(std::string value) { _username = std::move(value); }
    const std::string& UsernamePlaceholder() const { return _usernamePlaceholder; }
    bool IsPasswordValid() const { return _isPasswordValid; }
    bool HasAttemptedEmail() const { return _hasAttemptedEmail; }
    bool HasAttemptedPassword() const { return _hasAttemptedPassword; }
    bool HasCompletedLogin() const { return _hasCompletedLogin; }
    // True while nobody is signed in: the back key never pops the screen itself.
    bool IsNavigationLocked() const override;
    void SetIsNavigationLocked(bool) override {}

    // ---- commands ----
    void LoginAsGuest();
    void LoginWithEmail();
    void SubmitLogin();
    void AllowEmailAccountCreate() { _allowEmailAccountCreate = true; }
    void ForgotPassword();
    void PrivacyPolicy();
    void TermsOfService();
    void UpdateUsername();
    void CloseUsernameDialog();
    void Cancel();
    void LoginGooglePlay();
    void LoginFacebook();

    void OnLoaded();
    void HandleSegueComplete() override;
    void ShowExitDialog();
    void ResetExitDialogDeferred() { _isDisplayingExitDialog = false; }

    KivoGUI::ViewModel* ActiveLoginView() const { return _activeLoginView.Get(); }
    bool IsDisplayingExitDialog() const { return _isDisplayingExitDialog; }

protected:
    void OnTeardown() override;

private:
    class Busy;

    void TryPlatformDefaultLogin();
    void DoFacebookLogin();
    bool ValidatePassword();
    void SubmitPassword(std::shared_ptr<Busy> busy);
    void HandleLoginResult(const ErrorPtr& error, const std::shared_ptr<Busy>& busy);
    void HandleNewLoginResult(const ErrorPtr& error, const std::shared_ptr<Busy>& busy);
    void HandleGuestSwitchResult(const ErrorPtr& error, const std::shared_ptr<Busy>& busy);
    void HandleLoggedIn(bool isNewUser);
    void FinishLogin();
    void OnBackKey();
    void OnLayoutChanged(bool isLandscape);
    void RaisePasswordFlags();
    void ShowOverlay(bool withTransition);
    void HideOverlay();
    void PopSubView();
    void OpenPage(const std::string& url);
    Engine::Routine Deferred(double seconds, void (LoginViewModel::*step)());
    static Engine::Routine PresentWhenLoaded(KivoGUI::ViewModel* from, std::function<void()> onLoggedIn,
                                             bool enableGuestLogin);

    Engine::Ref<KivoGUI::ViewModel> _activeLoginView;
    bool _hasAttemptedEmail = false;
    bool _hasAttemptedPassword = false;
    bool _isPasswordValid = false;
    bool _hasCompletedLogin = false;
    bool _isNewAccount = true;
    bool _enableGuest = true;
    Engine::Ref<KivoGUI::ViewModel> _from;
    std::function<void()> _onLoggedIn;
    std::string _emailAddress;
    std::string _emailAddressError;
    std::string _password;
    std::string _username;
    std::string _usernamePlaceholder;
    bool _isDisplayingExitDialog = false;
    bool _allowEmailAccountCreate = false;
    bool _isInteractable = false;
    bool _overlayShowing = false;
    Duvevoze::Client::Services::DomainEventSubscription _onBackKey;
    Duvevoze::Client::Services::DomainEventSubscription _onLoggedInEvent;
    Duvevoze::Client::Services::DomainEventSubscription _onLayoutChanged;
};

// The accounts screens' classes created by name.
void RegisterAccountScreenTypes();

}  // namespace Zidavo::Client
