#pragma once
// SettingsViewModel: the settings screen. It shows and changes the device's
// switches (sound, notification sound, scratchers: player preferences), the
// two switches the server keeps (promoted buddies, presence), the account
// (user name, e-mail, password, picture), the social-network connection,
// the display language and the bonus-roll count with a way to the store; it
// links to the block list, the legal pages and a legal notice, and shows the version.
//
//   HeaderViewModel::ShowSettings() loads the scene "Settings" and pushes
//   the screen; each time it is enabled it reloads the form and switches.
//
// Saving applies the same input rules as the login screen
// (AccountInputRules), so a password or name accepted here can be typed
// there again. A failed server update of a switch puts back the stored
// value. The developer options (the diagnostics link behind ten taps on the
// version, the server switches) exist only outside release builds.
// Registers itself when its scene has loaded. Main thread.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/config/ServerConfig.h"
#include "core/events/DomainEvents.h"
#include "core/startup/BuildPolicy.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/Value.h"
#include "ui/framework/viewmodel/ViewModel.h"
#include "ui/widgets/feedback/IndeterminateOperation.h"

namespace Duvevoze::Common {
class Error;
struct UserGetResponse;
}
namespace Duvevoze::Client::Services {
class NetworkRequest;
}

namespace Zidavo::Client {

class SettingsViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(SettingsViewModel, KivoGUI::ViewModel)
public:
    using ErrorPtr = std::shared_ptr<const Duvevoze::Common::Error>;
    static constexpr const char* SceneName = "Settings";
    static constexpr const char* ServerOverrideKey = "ServerOverride";
    static constexpr int DiagnosticsTaps = 10;
    // The content's texts of the legal notice, in the notice's order: the
    // licensor's trademark and legal lines, the rights-reserved lines and the
    // film-theme notices. A key the content lacks is left out.
    static constexpr std::array<const char*, 4> LegalNoticeKeys{"LegalTrademarkLines", "LegalLicensorLines",
                                                                "LegalRightsReservedLines", "LegalFilmThemeNotices"};

    static void Describe(Engine::ClassBuilder<SettingsViewModel>& c);

    // The build's rules (release or not); tests run the release rules here.
    void SetBuildPolicy(BuildPolicy policy) { _policy = std::move(policy); }
    // What a server switch erases (AppConfig::ClearAllData by default; none restores it).
    static void SetDataWipe(std::function<void()> wipe);

    // ---- switches ----
    bool ToggleSound() const { return _toggleSound; }
    void SetToggleSound(bool on);
    bool ToggleNotificationsSound() const { return _toggleNotificationsSound; }
    void SetToggleNotificationsSound(bool on);
    bool ToggleScratchers() const { return _toggleScratchers; }
    void SetToggleScratchers(bool on);
    bool TogglePromotedBuddies() const { return _togglePromotedBuddies; }
    void SetTogglePromotedBuddiesValue(bool on);
    bool TogglePresence() const;
    void SetTogglePresenceValue(bool on);

    // ---- other bound properties ----
    bool IsGuest() const;
    bool IsLoading() const { return _isLoading; }
    void SetIsLoading(bool loading);
    bool HasPresenceFeature() const;
    bool OfferNotificationSoundToggle() const { return true; }
    const std::string& UsernameInputField() const { return _usernameInput; }
    void SetUsernameInputField(std::string text);
    const std::string& EmailInputField() const { return _emailInput; }
    void SetEmailInputField(std::string text);
    const std::string& PasswordInputField() const { return _passwordInput; }
    void SetPasswordInputField(std::string text);
    const std::string& ConfirmPasswordInputField() const { return _confirmPasswordInput; }
    void SetConfirmPasswordInputField(std::string text);
    bool PasswordsMatch() const { return _passwordsMatch; }
    const Engine::Value& CurrentProfileImage() const { return _currentProfileImage; }
    void SetCurrentProfileImage(Engine::Value sprite);
    bool IsFacebookConnected() const { return _connectedToFacebook; }
    void SetIsFacebookConnected(bool connected) { _connectedToFacebook = connected; }
    int NumBonusRolls() const { return _numBonusRolls; }
    void SetNumBonusRolls(int count);
    std::string NumBonusRollsString() const;
    bool ShouldShowRemoveAds() const;
    bool CanRestorePurchases() const { return false; }
    const std::string& BuildInfo();
    // The developer options are offered (never in a release build).
    bool HasDeveloperOptions() const { return !_policy.ReleaseBuild; }
    bool IsService(ServerConfig config) const;

    // ---- commands ----
    void ExitSettings();
    void SaveSettings();
    void SetTogglePromotedBuddies(bool on);
    void SetTogglePresence(bool on);
    void SetProfileImage();
    void AttemptLogin(std::function<void()> followUp);
    void LogoutFacebook();
    void BonusRollsIAP();
    void RemoveAds();
    void ManageBlockedUsers();
    void PrivacyPolicy();
    void TermsOfService();
    // The legal notice as an alert: the content's legal lines, then the two
    // legal pages' addresses.
    void LegalPopup();
    void UpdateLocalizations();
    void SetEnglishLocale();
    void SetFrenchLocale();
    void SetItalianLocale();
    void SetGermanLocale();
    void SetSpanishLocale();
    void SetAutoLocale();
    void SwitchToProductionServices();
    void SwitchToPreviewServices();
    void SwitchToPreviewNoSslServices();
    void SwitchToStagingServices();
    void LoginFromGuest();
    void RestorePurchases();
    void HandleVersionTapped();
    void OnUsernameInputComplete(std::string text) { _usernameInput = std::move(text); }
    void OnEmailInputComplete(std::string text) { _emailInput = std::move(text); }
    void OnPasswordInputComplete(std::string text) { _passwordInput = std::move(text); }
    void OnConfirmPasswordInputComplete(std::string text);

    void OnLoaded();
    virtual void LoadImages();

    // Where the account settings' fetch goes (the network service by
    // default); none restores it.
    using RequestQueue = std::function<void(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest>)>;
    static void SetRequestQueue(RequestQueue queue);
    // Forgets the server switches' saves on their way and changes (a test's
    // held requests go unanswered with it).
    static void ResetForTests();

protected:
    void OnActivated() override;
    void OnTeardown() override;

private:
    Engine::Routine LoadInitialSettings();
    void ReadLocalSwitches();
    void SavePromotedBuddies();
    void SavePresence(bool restoreTo);
    void TakeFetchedSwitches(const Duvevoze::Common::UserGetResponse& profile, int buddiesChangesAtSend,
                             int presenceChangesAtSend);
    void SwitchService(ServerConfig config);
    void SetLocale(std::optional<std::string> language);
    void UpdateProfile(const std::string& name, const std::string& displayName,
                       std::function<void(const ErrorPtr&)> answer);
    void ShowSaveAnswer(const ErrorPtr& error, bool profileStep);

    BuildPolicy _policy = BuildPolicy::FromBuildSettings();
    bool _passwordsMatch = true;
    Engine::Value _currentProfileImage;
    std::optional<std::string> _buildInfo;
    bool _connectedToFacebook = false;
    int _numVersionTaps = 0;
    bool _isLoading = false;
    std::string _usernameInput;
    std::string _emailInput;
    std::string _passwordInput;
    std::string _confirmPasswordInput;
    bool _toggleSound = true;
    bool _toggleNotificationsSound = true;
    bool _toggleScratchers = true;
    bool _togglePromotedBuddies = true;
    int _numBonusRolls = 0;
    Duvevoze::Client::Services::DomainEventSubscription _onPictureUpdated;
    std::unique_ptr<IndeterminateOperationPopup> _restartBusy;
};

}  // namespace Zidavo::Client
