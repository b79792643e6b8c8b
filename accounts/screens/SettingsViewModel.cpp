/*
 * Drives the settings screen: local switches go straight to AppConfig, while the name, e-mail,
 * password and two account switches go to the server through UserService. OnLoaded fills the
 * switches from local values; OnActivated then starts LoadInitialSettings, which waits for
 * readiness, requests the profile and fills the input fields. The state of the two server switches
 * is static, so it outlives one screen and is shared by its openings. Callbacks that touch the
 * screen hold an Engine::Ref and test it first. Features above the accounts layer are looked up at
 * each use and may be absent.
 */
#include "accounts/screens/SettingsViewModel.h"

#include <exception>
#include <functional>
#include <optional>
#include <utility>

#include "accounts/AuthenticationManager.h"
#include "accounts/screens/AccountInputRules.h"
#include "accounts/screens/LoginPorts.h"
#include "accounts/screens/LoginViewModel.h"
#include "accounts/screens/ScreenTexts.h"
#include "accounts/screens/SettingsPorts.h"
#include "content/images/StaticImages.h"
#include "content/localization/LocalizationManager.h"
#include "content/textures/DynamicImages.h"
#include "content/textures/TextureManager.h"
#include "core/config/AppConfig.h"
#include "core/config/Constants.h"
#include "core/config/FeatureGate.h"
#include "core/logging/LogManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/text/EmailValidator.h"
#include "core/text/StringExtensions.h"
#include "engine/Application.h"
#include "engine/World.h"
#include "gameplay/views/GameboardViewEvents.h"
#include "platform/talvion/TalvionPlatform.h"
#include "records/user/AccountRecords.h"
#include "records/user/UserRecords.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/economy/InventoryService.h"
#include "services/net/NetworkService.h"
#include "services/net/RequestRoad.h"
#include "services/accounts/UserService.h"
#include "services/serialization/Errors.h"
#include "ui/framework/alerts/AlertEvent.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/widgets/feedback/IndeterminateOperation.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::InventoryService;
using Duvevoze::Client::Services::NetworkService;
using Duvevoze::Client::Services::UserService;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::Errors;
using Duvevoze::Common::LogLevel;
using Modules::Localization::LocalizationManager;
using Modules::Networking::DiceNetworkRequestFactory;

void SettingsLog(LogLevel level, const std::string& line) {
    Duvevoze::Common::LogManager::GetLogger("SettingsViewModel")->Log(level, line);
}

// Gives null when no T is registered, so callers test the result. It is looked up again at each
// use instead of being kept, which lets a service registered later be found.
template <class T>
T* SettingsPort() {
    return CommonServiceFactory::FindService<T>();
}

UserService* Users() { return SettingsPort<UserService>(); }

// Null both without a user service and without a user. The pointer is borrowed from the service's
// record, so what a later callback needs has to be copied, as SaveSettings does with the name.
const Duvevoze::Common::DeviceUserDto* Account() {
    auto* users = Users();
    return users && users->User() ? users->User().get() : nullptr;
}

// Compares codes and not pointers, so two separate error objects with the same code match. A null
// on either side is no match, which lets a successful answer fall through the checks.
bool IsSettingsError(const SettingsViewModel::ErrorPtr& error, const SettingsViewModel::ErrorPtr& entry) {
    return error && entry && error->ErrorCode == entry->ErrorCode;
}

std::string Text(const char* key, const char* english) { return ScreenTexts::Get(key, english, "Settings screen"); }

// Goes through the event bus and needs no screen, so callbacks can still report a result after the
// settings screen has closed.
void SettingsAlert(const std::string& title, const std::string& message) {
    KivoGUI::AlertEvent alert;
    alert.Title = title;
    alert.Message = message;
    DomainEvents::Raise(alert);
}

std::string SettingsFailed() { return Text("SettingsSavedFailed", "Settings failed to be saved, try again in a moment"); }

// Created at first use and empty until SetDataWipe installs something. SwitchService tests for
// that and clears AppConfig's data itself when it is empty.
std::function<void()>& SettingsWipe() {
    static std::function<void()> wipe;
    return wipe;
}

// One road for the whole process: a queue set through SetRequestQueue serves each later opening of
// the screen.
Duvevoze::Client::Services::RequestRoad& SettingsRoad() {
    static Duvevoze::Client::Services::RequestRoad road;
    return road;
}

// One of the two switches the server keeps for the account, across the
// screen's openings: the player's changes so far and the save on its way.
// Saves of a switch go one at a time, so the server takes them in the order
// they were made; a change made meanwhile waits and goes next (only the
// newest waiting one). A fetch answered after a change, or while a save is on
// its way, predates the player's choice and leaves the switch alone: the
// newest change wins. [dc:settings-switch-saves-in-order]
// [dc:settings-fetch-newest-change-wins]
struct ServerSwitch {
    // How a save's answer is taken: its error, the value sent, and whether a
    // newer change goes next (its answer decides then).
    using Answered = std::function<void(const SettingsViewModel::ErrorPtr&, bool value, bool newerWaits)>;

    // Counts the player's own changes, not saves or fetches. A fetch notes the count when it is
    // sent and compares it when the answer comes.
    int Changes = 0;
    bool Saving = false;
    bool Newest = false;  // the newest value saved or waiting, while Saving
    // Moves on only when a save succeeds, so after a refusal it still names the last accepted
    // value. SavePresence seeds it before the first save; promoted buddies restores from AppConfig
    // instead.
    bool Held = false;    // what the server held before the saves on the way
    // Empty when nothing waits. A later change overwrites it together with NextAnswered, and the
    // callback replaced that way is never called.
    std::optional<bool> Next;
    Answered NextAnswered;

    // A fetch sent at count 2 is taken if the count is still 2 and no save is running. One tap
    // makes it 3, and the answer is then refused even if that tap's save has already finished.
    bool TakesFetchSentAt(int changesAtSend) const { return !Saving && Changes == changesAtSend; }
};

// Static because a save's callback refers to this object and may run after the screen that started
// the save is gone.
ServerSwitch& PromotedBuddiesSwitch() {
    static ServerSwitch state;
    return state;
}

ServerSwitch& PresenceSwitch() {
    static ServerSwitch state;
    return state;
}

// Updates the profile with the switch's value (the other one left unset), or
// keeps the value to go once the save on its way has answered.
void SaveServerSwitch(ServerSwitch& state, bool promotedBuddies, bool value, ServerSwitch::Answered answered) {
    // Set before the early return below, so a screen opened during the save shows the latest
    // choice and not the one being sent.
    state.Newest = value;
    // If "on" is being saved and the player taps off and then on again, only the last "on" waits:
    // the "off" is never sent.
    if (state.Saving) {
        state.Next = value;
        state.NextAnswered = std::move(answered);
        return;
    }
    // Without an account there is nothing to update. Leaving before Saving is set keeps later
    // changes from queueing behind a save that never started.
    const auto* account = Account();
    if (!account) return;
    // Set before Update is called, so that an answer given during the call clears the flag for
    // good instead of having it set again afterwards.
    state.Saving = true;
    const std::optional<bool> on(value);
    // The callback holds the state by reference, which is sound only because both switches are
    // static; a state with a shorter life could not be passed here.
    Users()->Update(account->Name.value_or(""), "", "", promotedBuddies ? on : std::nullopt,
                    promotedBuddies ? std::nullopt : on,
                    [&state, promotedBuddies, value, answered = std::move(answered)](const SettingsViewModel::ErrorPtr& error) {
                        // The flag is cleared and the waiting change taken out before anything
                        // else runs. Otherwise the call at the end would find a save still running
                        // and queue the change again instead of sending it.
                        state.Saving = false;
                        const auto next = std::exchange(state.Next, std::nullopt);
                        auto nextAnswered = std::exchange(state.NextAnswered, nullptr);
                        if (!error) state.Held = value;
                        // Runs after Held is settled and before the next save starts, so the
                        // callback can restore from Held, and newerWaits tells it when to leave
                        // the switch alone.
                        if (answered) answered(error, value, next.has_value());
                        // Goes through the whole function again, so the account is looked up anew
                        // for the waiting value. Newest is set to the value it already has.
                        if (next) SaveServerSwitch(state, promotedBuddies, *next, std::move(nextAnswered));
                    });
}

// The preference the create-game screen reads; a change is announced so that
// a screen already shown follows it. [dc:settings-promoted-buddies-announced]
void StorePromotedBuddies(bool on) {
    // Compared before the write, since afterwards the two would be equal. A fetch that brings back
    // the stored value therefore raises no event.
    const bool changed = AppConfig::PromotedBuddiesActivated() != on;
    AppConfig::SetPromotedBuddiesActivated(on);
    if (!changed) return;
    GameboardEvents::PlayerPrefChangedEvent event;
    event.PreferenceChanged = "GAME_PROMOTEDBUDDIES_KEY";
    DomainEvents::Raise(event);
}

}  // namespace

// An empty function takes the installed wipe away, and SwitchService goes back to
// AppConfig::ClearAllData.
void SettingsViewModel::SetDataWipe(std::function<void()> wipe) { SettingsWipe() = std::move(wipe); }

void SettingsViewModel::SetRequestQueue(RequestQueue queue) { SettingsRoad().Set(std::move(queue)); }

// The switch states would otherwise carry over from one test's screen to the next. Only their
// values are replaced, so references held by callbacks stay valid; the installed wipe and request
// queue are left as they are.
void SettingsViewModel::ResetForTests() {
    PromotedBuddiesSwitch() = {};
    PresenceSwitch() = {};
}

// The names are those RaisePropertyChanged uses, so a rename has to be made in both places. For
// the two server switches, the property setter only applies a value locally, while the method
// named SetTogglePromotedBuddies or SetTogglePresence counts as the player's change and saves it
// to the server.
void SettingsViewModel::Describe(Engine::ClassBuilder<SettingsViewModel>& c) {
    c.Property("ToggleSound", &SettingsViewModel::ToggleSound, &SettingsViewModel::SetToggleSound)
        .Property("ToggleNotificationsSound", &SettingsViewModel::ToggleNotificationsSound,
                  &SettingsViewModel::SetToggleNotificationsSound)
        .Property("ToggleScratchers", &SettingsViewModel::ToggleScratchers, &SettingsViewModel::SetToggleScratchers)
        .Property("TogglePromotedBuddies", &SettingsViewModel::TogglePromotedBuddies,
                  &SettingsViewModel::SetTogglePromotedBuddiesValue)
        .Property("TogglePresence", &SettingsViewModel::TogglePresence, &SettingsViewModel::SetTogglePresenceValue)
        .Property("IsGuest", &SettingsViewModel::IsGuest)
        .Property("IsLoading", &SettingsViewModel::IsLoading, &SettingsViewModel::SetIsLoading)
        .Property("HasPresenceFeature", &SettingsViewModel::HasPresenceFeature)
        .Property("OfferNotificationSoundToggle", &SettingsViewModel::OfferNotificationSoundToggle)
        .Property("UsernameInputField", &SettingsViewModel::UsernameInputField, &SettingsViewModel::SetUsernameInputField)
        .Property("EmailInputField", &SettingsViewModel::EmailInputField, &SettingsViewModel::SetEmailInputField)
        .Property("PasswordInputField", &SettingsViewModel::PasswordInputField, &SettingsViewModel::SetPasswordInputField)
        .Property("ConfirmPasswordInputField", &SettingsViewModel::ConfirmPasswordInputField,
                  &SettingsViewModel::SetConfirmPasswordInputField)
        .Property("PasswordsMatch", &SettingsViewModel::PasswordsMatch)
        .Property("CurrentProfileImage", &SettingsViewModel::CurrentProfileImage, &SettingsViewModel::SetCurrentProfileImage)
        .Property("IsFacebookConnected", &SettingsViewModel::IsFacebookConnected, &SettingsViewModel::SetIsFacebookConnected)
        .Property("NumBonusRolls", &SettingsViewModel::NumBonusRolls, &SettingsViewModel::SetNumBonusRolls)
        .Property("NumBonusRollsString", &SettingsViewModel::NumBonusRollsString)
        .Property("ShouldShowRemoveAds", &SettingsViewModel::ShouldShowRemoveAds)
        .Property("CanRestorePurchases", &SettingsViewModel::CanRestorePurchases)
        .Property("BuildInfo", [](SettingsViewModel& self) { return self.BuildInfo(); })
        .Property("HasDeveloperOptions", &SettingsViewModel::HasDeveloperOptions)
        .Property("IsProductionService", [](SettingsViewModel& s) { return s.IsService(ServerConfig::Production); })
        .Property("IsPreviewService", [](SettingsViewModel& s) { return s.IsService(ServerConfig::Preview); })
        .Property("IsPreviewNoSslService", [](SettingsViewModel& s) { return s.IsService(ServerConfig::PreviewNoSsl); })
        .Property("IsLocalDevService", [](SettingsViewModel& s) { return s.IsService(ServerConfig::LocalDevServer); })
        .Property("IsStagingService", [](SettingsViewModel& s) { return s.IsService(ServerConfig::Staging); })
        .Method("ExitSettings", &SettingsViewModel::ExitSettings)
        .Method("SaveSettings", &SettingsViewModel::SaveSettings)
        .Method("SetTogglePromotedBuddies", &SettingsViewModel::SetTogglePromotedBuddies)
        .Method("SetTogglePresence", &SettingsViewModel::SetTogglePresence)
        .Method("SetProfileImage", &SettingsViewModel::SetProfileImage)
        .Method("LogoutFacebook", &SettingsViewModel::LogoutFacebook)
        .Method("BonusRollsIAP", &SettingsViewModel::BonusRollsIAP)
        .Method("RemoveAds", &SettingsViewModel::RemoveAds)
        .Method("ManageBlockedUsers", &SettingsViewModel::ManageBlockedUsers)
        .Method("PrivacyPolicy", &SettingsViewModel::PrivacyPolicy)
        .Method("TermsOfService", &SettingsViewModel::TermsOfService)
        .Method("LegalPopup", &SettingsViewModel::LegalPopup)
        .Method("UpdateLocalizations", &SettingsViewModel::UpdateLocalizations)
        .Method("SetEnglishLocale", &SettingsViewModel::SetEnglishLocale)
        .Method("SetFrenchLocale", &SettingsViewModel::SetFrenchLocale)
        .Method("SetItalianLocale", &SettingsViewModel::SetItalianLocale)
        .Method("SetGermanLocale", &SettingsViewModel::SetGermanLocale)
        .Method("SetSpanishLocale", &SettingsViewModel::SetSpanishLocale)
        .Method("SetAutoLocale", &SettingsViewModel::SetAutoLocale)
        .Method("SwitchToProductionServices", &SettingsViewModel::SwitchToProductionServices)
        .Method("SwitchToPreviewServices", &SettingsViewModel::SwitchToPreviewServices)
        .Method("SwitchToPreviewNoSslServices", &SettingsViewModel::SwitchToPreviewNoSslServices)
        .Method("SwitchToStagingServices", &SettingsViewModel::SwitchToStagingServices)
        .Method("LoginFromGuest", &SettingsViewModel::LoginFromGuest)
        .Method("RestorePurchases", &SettingsViewModel::RestorePurchases)
        .Method("HandleVersionTapped", &SettingsViewModel::HandleVersionTapped)
        .Method("OnUsernameInputComplete", &SettingsViewModel::OnUsernameInputComplete)
        .Method("OnEmailInputComplete", &SettingsViewModel::OnEmailInputComplete)
        .Method("OnPasswordInputComplete", &SettingsViewModel::OnPasswordInputComplete)
        .Method("OnConfirmPasswordInputComplete", &SettingsViewModel::OnConfirmPasswordInputComplete)
        .Method("OnLoaded", &SettingsViewModel::OnLoaded)
        .Method("LoadImages", &SettingsViewModel::LoadImages);
}

// ---- life ----

void SettingsViewModel::OnLoaded() {
    // Paired with the Unregister call in OnTeardown; the registry is given this object itself, so
    // the entry must not outlast the screen.
    CommonServiceFactory::Register<SettingsViewModel>(*this);
    Engine::Ref<SettingsViewModel> self(this);
    // The cached text is dropped before BuildInfo is called, so the raised value is worked out
    // anew. The presence feature is announced too, as it is read live from the feature gate.
    RegisterVersionChangeHandler<Duvevoze::Client::Services::VersionUpdatedEvent>([self](const auto&) {
        if (!self) return;
        self->_buildInfo.reset();
        self->RaisePropertyChanged("BuildInfo", self->BuildInfo());
        self->RaisePropertyChanged("HasPresenceFeature", self->HasPresenceFeature());
    });
    // Gives the screen its local values at once, before the waits in LoadInitialSettings have
    // ended.
    ReadLocalSwitches();
    // A change an earlier opening is still saving shows as chosen.
    const auto& buddies = PromotedBuddiesSwitch();
    // A player's change reaches AppConfig only after the server accepts it. With "off" stored and
    // "on" being saved, this shows "on".
    _togglePromotedBuddies = buddies.Saving ? buddies.Newest : AppConfig::PromotedBuddiesActivated();
    _onPictureUpdated = DomainEvents::Subscribe<ProfilePictureUpdatedEvent>([self](const auto&) {
        if (self) self->LoadImages();
    });
}

// Each activation runs the whole load again, which also empties the password fields and, given an
// account, puts its name and e-mail back in theirs.
void SettingsViewModel::OnActivated() {
    ViewModel::OnActivated();
    StartRoutine(LoadInitialSettings());
}

void SettingsViewModel::OnTeardown() {
    // Done before the base class's teardown, so nothing can find the screen in the registry while
    // it is being taken apart.
    CommonServiceFactory::Unregister<SettingsViewModel>(*this);
    ViewModel::OnTeardown();
    // A new picture may still arrive while the base behaviour runs.
    _onPictureUpdated = {};
}

// Fills the fields without raising anything. LoadInitialSettings announces them together with the
// rest at its end.
void SettingsViewModel::ReadLocalSwitches() {
    _toggleSound = AppConfig::IsAudioEnabled();
    _toggleNotificationsSound = AppConfig::IsNotificationSoundEnabled();
    _toggleScratchers = AppConfig::AreScratchersEnabled();
}

// Waits twice: first for the services and sign-in, then for the inventory. The profile request is
// sent between the waits and answers in its own time, so its switches may arrive before or after
// the rest is filled in.
Engine::Routine SettingsViewModel::LoadInitialSettings() {
    SetIsLoading(true);
    auto* social = SettingsPort<ILoginSocialNetwork>();
    SetIsFacebookConnected(social && social->IsConnected());
    // Both services are looked up at each check, because either may be registered only after the
    // screen has opened.
    auto ready = Engine::WaitUntil([] {
        auto* auth = SettingsPort<AuthenticationManager>();
        return AppConfig::IsDuvevozeServicesInitialized() && Users() && auth && auth->IsReadyToPlay();
    });
    co_await ready;
    if (auto* factory = SettingsPort<DiceNetworkRequestFactory>()) {
        // The change counts are copied while the request is built, before it is sent.
        // TakeFetchedSwitches compares them with the counts at the answer to learn whether the
        // player touched a switch meanwhile.
        auto request = factory->LoadProfileSettings(
            [self = Engine::Ref<SettingsViewModel>(this), buddies = PromotedBuddiesSwitch().Changes,
             presence = PresenceSwitch().Changes](const ErrorPtr& error, const auto& envelope) {
                // With the screen gone the whole answer is dropped, stored preferences included;
                // the next opening sends its own fetch.
                if (!self) return;
                if (error) {
                    SettingsLog(LogLevel::Error, "Failed to load remote settings: " + error->ToString());
                } else if (const auto& profile = envelope->Data) {
                    self->TakeFetchedSwitches(*profile, buddies, presence);
                }
                // Reached after a failed request as well, so an error does not leave the loading
                // indicator on.
                self->SetIsLoading(false);
            });
        SettingsRoad().Send(std::move(request));
    }
    // Written straight to the fields, without the setters; the one raise at the end of the routine
    // tells the screen about them.
    if (const auto* account = Account()) {
        _usernameInput = account->Name.value_or("");
        _emailInput = account->Email.value_or("");
    }
    // The password is never filled in from the account. Two empty fields count as matching, so the
    // flag starts true.
    _passwordInput.clear();
    _confirmPasswordInput.clear();
    _passwordsMatch = true;
    // Read a second time because the stored values may have changed during the wait since
    // OnLoaded.
    ReadLocalSwitches();
    // The service can exist before its inventory does. Both are required here because the quantity
    // is read through the inventory pointer right after the wait.
    auto inventory = Engine::WaitUntil([] {
        return CommonServiceFactory::ServiceExists<InventoryService>() && InventoryService::Instance().Inventory() != nullptr;
    });
    co_await inventory;
    _numBonusRolls = InventoryService::Instance().Inventory()->GetQuantity("BonusRoll");
    LoadImages();
    RaiseAllPropertiesChanged();
}

// The fetched switches, each unless the player has changed it since the
// fetch was sent. [dc:settings-fetch-newest-change-wins]
void SettingsViewModel::TakeFetchedSwitches(const Duvevoze::Common::UserGetResponse& profile, int buddiesChangesAtSend,
                                            int presenceChangesAtSend) {
    // Each switch is judged by its own count, so one may take the fetched value while the other
    // refuses it. With 0 and 1 noted at sending, a presence tap makes 2: promoted buddies is
    // taken, presence is left alone.
    if (PromotedBuddiesSwitch().TakesFetchSentAt(buddiesChangesAtSend)) {
        StorePromotedBuddies(profile.PromotedBuddiesEnabled);
        _togglePromotedBuddies = profile.PromotedBuddiesEnabled;
    }
    if (PresenceSwitch().TakesFetchSentAt(presenceChangesAtSend)) SetTogglePresenceValue(profile.PresenceEnabled);
}

// ---- picture ----

void SettingsViewModel::LoadImages() {
    // The first source that applies wins: the temporary sprite, then the account's medium picture,
    // then the default picture for the account's id. Without a temporary sprite or an account the
    // shown picture stays as it is.
    if (auto temporary = DynamicImages::PlayerTempProfileSprite())
        return SetCurrentProfileImage(Engine::Value::BoxShared(temporary));
    const auto* account = Account();
    if (!account) return;
    const auto& picture = account->UserPicture;
    auto* textures = SettingsPort<TextureManager>();
    if (picture && picture->Medium && !picture->Medium->empty() && textures) {
        // The answer may come after the screen has closed, hence the reference. When no sprite
        // arrives, the picture already shown stays and the default is not put in its place.
        textures->GetSpriteAsync(*picture->Medium, [self = Engine::Ref<SettingsViewModel>(this)](auto sprite) {
            if (self && sprite) self->SetCurrentProfileImage(Engine::Value::BoxShared(sprite));
        });
        return;
    }
    if (auto* images = SettingsPort<StaticImages>()) SetCurrentProfileImage(images->GetDefaultProfilePicture(account->Id));
}

void SettingsViewModel::SetCurrentProfileImage(Engine::Value sprite) {
    // Moved into the field first, so the raise below has to read the field and not the parameter.
    _currentProfileImage = std::move(sprite);
    RaisePropertyChanged("CurrentProfileImage", _currentProfileImage);
}

// ---- properties ----

void SettingsViewModel::SetToggleSound(bool on) {
    // Field, stored setting and announcement go in this order here and in the next two setters, so
    // a listener that reads either one back during the raise finds the new value.
    _toggleSound = on;
    AppConfig::SetIsAudioEnabled(on);
    RaisePropertyChanged("ToggleSound", on);
}

void SettingsViewModel::SetToggleNotificationsSound(bool on) {
    _toggleNotificationsSound = on;
    AppConfig::SetIsNotificationSoundEnabled(on);
    // Without a platform object only the stored setting changes.
    if (auto* platform = Talvion::TalvionPlatform::Existing()) platform->SetNotificationsSoundEnabled(on);
    RaisePropertyChanged("ToggleNotificationsSound", on);
}

void SettingsViewModel::SetToggleScratchers(bool on) {
    _toggleScratchers = on;
    AppConfig::SetAreScratchersEnabled(on);
    RaisePropertyChanged("ToggleScratchers", on);
}

// Changes what is shown and nothing else: the value is neither stored nor sent. That makes it fit
// for putting back a stored value after a refusal without starting another save.
void SettingsViewModel::SetTogglePromotedBuddiesValue(bool on) {
    _togglePromotedBuddies = on;
    RaisePropertyChanged("TogglePromotedBuddies", on);
}

// Has no field of its own, unlike promoted buddies. The stored value is what is shown, so it
// changes as soon as the player taps, before the server has answered.
bool SettingsViewModel::TogglePresence() const { return AppConfig::IsPresenceEnabled(); }

void SettingsViewModel::SetTogglePresenceValue(bool on) {
    AppConfig::SetIsPresenceEnabled(on);
    RaisePropertyChanged("TogglePresence", on);
}

bool SettingsViewModel::IsGuest() const { return AuthenticationManager::IsLoggedInAsGuest(); }

void SettingsViewModel::SetIsLoading(bool loading) {
    _isLoading = loading;
    RaisePropertyChanged("IsLoading", loading);
}

// Reads the current gate at each call; while there is none, the feature counts as missing.
bool SettingsViewModel::HasPresenceFeature() const {
    const auto* features = Duvevoze::Client::Services::FeatureGate::Current();
    return features && features->HasFeature("presence");
}

// This and the next three setters accept the text as typed; the rules are applied in SaveSettings.
// The raise reads the field because the parameter has been moved from.
void SettingsViewModel::SetUsernameInputField(std::string text) {
    _usernameInput = std::move(text);
    RaisePropertyChanged("UsernameInputField", _usernameInput);
}
void SettingsViewModel::SetEmailInputField(std::string text) {
    _emailInput = std::move(text);
    RaisePropertyChanged("EmailInputField", _emailInput);
}
void SettingsViewModel::SetPasswordInputField(std::string text) {
    _passwordInput = std::move(text);
    RaisePropertyChanged("PasswordInputField", _passwordInput);
}
void SettingsViewModel::SetConfirmPasswordInputField(std::string text) {
    _confirmPasswordInput = std::move(text);
    RaisePropertyChanged("ConfirmPasswordInputField", _confirmPasswordInput);
}

void SettingsViewModel::OnConfirmPasswordInputComplete(std::string text) {
    // The flag serves the screen's display. SaveSettings compares the two texts itself and does
    // not depend on it.
    _confirmPasswordInput = std::move(text);
    _passwordsMatch = _passwordInput == _confirmPasswordInput;
    RaisePropertyChanged("PasswordsMatch", _passwordsMatch);
}

void SettingsViewModel::SetNumBonusRolls(int count) {
    _numBonusRolls = count;
    RaisePropertyChanged("NumBonusRolls", count);
    // The line that shows the count follows it. [dc:settings-bonus-rolls-line-follows]
    RaisePropertyChanged("NumBonusRollsString", NumBonusRollsString());
}

// With 3 rolls the English text reads "You Have 3 Bonus Rolls". Only the first "~" is replaced,
// and a translation without one is shown unchanged.
std::string SettingsViewModel::NumBonusRollsString() const {
    std::string text = Text("NumBonusRolls", "You Have ~ Bonus Rolls");
    if (const auto at = text.find('~'); at != std::string::npos) text.replace(at, 1, std::to_string(_numBonusRolls));
    return text;
}

// Stays hidden until the store reports the holdings as read, so an owner of "NoAds" is not offered
// it while they load. After that, a null inventory counts as owning none.
bool SettingsViewModel::ShouldShowRemoveAds() const {
    const auto* store = SettingsPort<ISettingsStore>();
    if (!store || !store->IsInventoryLoaded() || !CommonServiceFactory::ServiceExists<InventoryService>()) return false;
    const auto inventory = InventoryService::Instance().Inventory();
    return !inventory || inventory->GetQuantity("NoAds") == 0;
}

// The reference points into the cached text and holds only until a version change resets it, so a
// caller that needs it longer has to copy it.
const std::string& SettingsViewModel::BuildInfo() {
    // Each screen works it out afresh: a version change clears the screen's
    // text, and the next reading names the new version.
    if (!_buildInfo) _buildInfo = AppConfig::CurrentBuildInfo();
    return *_buildInfo;
}

bool SettingsViewModel::IsService(ServerConfig config) const { return AppConfig::CurrentServiceConfig() == config; }

// ---- saving the account ----

void SettingsViewModel::SaveSettings() {
    RaiseTrigger("SettingsHeaderButton");
    // Preferences are written out first, so the local switches are kept even when a check below
    // turns the account's changes down.
    GetWorld().GetPrefs().Save();
    const auto* account = Account();
    // From here on, the first check that fails raises its own alert and ends the save; no request
    // goes out until all of them have passed.
    if (AuthenticationManager::IsLoggedInAsGuest() || !account)
        return SettingsAlert(Text("LoginToSaveSettingsTitle", "Login Required"),
                     Text("LoginToSaveSettingsMessage", "You must login to change account settings."));
    // Two empty fields are equal and pass, and the length rule below is skipped for an empty
    // password, so the other settings can be saved without typing one.
    if (_confirmPasswordInput != _passwordInput)
        return SettingsAlert(Text("SettingsPasswordMismatchTitle", "Error"), Text("SettingsPasswordMismatch", "The passwords do not match"));
    // The login screen's rules, so that what is saved here can be typed there:
    // a password or name it refuses would lock the account out of the
    // e-mail sign-in. [dc:settings-login-input-rules]
    if (!_passwordInput.empty() && !AccountInputRules::IsValidPassword(_passwordInput))
        return SettingsAlert(Text("PasswordTooShortTitle", "Password is too short"),
                     StringExtensions::FillPlaces(Text("PasswordErrorMessage2",
                                         "Password must be between {0} and {1} characters, and may not contain spaces."),
                                       {std::to_string(AccountInputRules::MinPasswordLength),
                                        std::to_string(AccountInputRules::MaxPasswordLength)}));
    // The trimmed name is what is checked, compared and sent; the input field keeps what was
    // typed.
    const std::string typedName = AccountInputRules::TrimmedUsername(_usernameInput);
    if (!AccountInputRules::IsValidUsername(typedName))
        return SettingsAlert(Text("UsernameIsTooShortTitle", "Username is too short"),
                     Text("UsernameIsTooShortMessage", "Username must be between 4 and 20 characters."));
    if (!EmailValidator::IsEmailValid(_emailInput))
        return SettingsAlert(Text("EmailIsInvalid", "Email is Invalid"), Text("EmailIsInvalidMessage", "Please enter a valid email."));

    // Copied, because the e-mail answer below comes later, when the account's record may have been
    // replaced. If "Mara" is stored, typing "Mara" gives an empty changedName and typing "Maria"
    // gives "Maria".
    const std::string currentName = account->Name.value_or("");
    const std::string changedName = typedName == currentName ? std::string() : typedName;
    Engine::Ref<SettingsViewModel> self(this);
    // With the e-mail unchanged, one request is enough. A changed e-mail goes first in a request
    // of its own, and the profile follows only if that succeeds, so a refused address leaves the
    // name and password unsent.
    if (_emailInput == account->Email.value_or("")) {
        // Captures nothing and only raises alerts, so it can run after the screen has closed.
        UpdateProfile(changedName, changedName, [](const ErrorPtr& error) {
            if (IsSettingsError(error, Errors::Users::UsernameInUse()))
                return SettingsAlert(Text("ErrorTitle", "Error"),
                             Text("UsernameInUse", "This username is already in use. Please pick a different username and try again."));
            if (IsSettingsError(error, Errors::Users::InvalidUsername()))
                return SettingsAlert(Text("InvalidUsernameTitle", "Oooops..."),
                             Text("ProfaneUsernameMessage", "Please pick a different username and try again."));
            SettingsAlert("", error ? SettingsFailed() : Text("SettingsSavedSuccess", "Settings saved"));
        });
        return;
    }
    // A non-null account can only have come through Users(), so the service exists at this point.
    UserService& users = *Users();
    users.UpdateEmail(
        _emailInput,
        [](std::function<void(const std::string&)>) {
            // The address belongs to another account: nothing more is sent.
            SettingsAlert(Text("ErrorTitle", "Error"), Text("EmailInUse", "This email address already has an account."));
        },
        [self, currentName, changedName](const ErrorPtr& error) {
            // The name errors are tested here too, so that each gets its own wording and not the
            // general failure text.
            if (error) {
                if (IsSettingsError(error, Errors::Users::InvalidEmailAddress()))
                    SettingsAlert(Text("ErrorTitle", "Error"), Text("InvalidEmailAddress", "Email address is invalid"));
                else if (IsSettingsError(error, Errors::Users::UsernameInUse()))
                    SettingsAlert(Text("ErrorTitle", "Error"),
                          Text("UsernameInUse", "This username is already in use. Please pick a different username and try again."));
                else if (IsSettingsError(error, Errors::Users::InvalidUsername()))
                    SettingsAlert(Text("InvalidUsernameTitle", "Oooops..."),
                          Text("ProfaneUsernameMessage", "Please pick a different username and try again."));
                else SettingsAlert("", SettingsFailed());
                if (self) self->RaiseAllPropertiesChanged();
                return;
            }
            // UpdateProfile reads the password and the promoted-buddies switch from the screen, so
            // the second request needs the screen to be there still.
            if (!self) return;
            self->UpdateProfile(currentName, changedName, [self](const ErrorPtr& profileError) {
                if (IsSettingsError(profileError, Errors::Users::InvalidUsername())) SettingsAlert("", Text("InvalidUsername", "Username is Invalid"));
                else SettingsAlert("", profileError ? SettingsFailed() : Text("SettingsSavedSuccess", "Settings saved"));
                if (self) self->RaiseAllPropertiesChanged();
            });
        });
}

// Sends both switches along with the name and password, whereas SaveServerSwitch sets one and
// leaves the other out. The password is read from the input field at the time of the call.
void SettingsViewModel::UpdateProfile(const std::string& name, const std::string& displayName,
                                      std::function<void(const ErrorPtr&)> answer) {
    Users()->Update(name, displayName, _passwordInput, _togglePromotedBuddies, AppConfig::IsPresenceEnabled(),
                    std::move(answer));
}

// ---- the server's switches ----

void SettingsViewModel::SetTogglePromotedBuddies(bool on) {
    // Counted before the value is shown or saved, so a fetch already on its way can no longer
    // overwrite this choice.
    ++PromotedBuddiesSwitch().Changes;
    SetTogglePromotedBuddiesValue(on);
    SavePromotedBuddies();
}

void SettingsViewModel::SavePromotedBuddies() {
    Engine::Ref<SettingsViewModel> self(this);
    // The true selects the promoted-buddies argument of the update. The state outlives this
    // screen, so the callback tests self before showing anything.
    SaveServerSwitch(PromotedBuddiesSwitch(), true, _togglePromotedBuddies,
                     [self](const ErrorPtr& error, bool value, bool newerWaits) {
                         // Stores the value that was sent and accepted, not the field, which may
                         // already show a newer choice.
                         if (!error) return StorePromotedBuddies(value);
                         // Restoring now would flip the switch back under the player while a newer
                         // choice is about to be sent; the answer to that one decides what is
                         // shown.
                         if (newerWaits) return;
                         // The switch shows the stored value again, not the refused one.
                         // [dc:settings-promoted-buddies-restore-shown]
                         if (self) self->SetTogglePromotedBuddiesValue(AppConfig::PromotedBuddiesActivated());
                         SettingsAlert("", SettingsFailed());
                     });
}

void SettingsViewModel::SetTogglePresence(bool on) {
    ++PresenceSwitch().Changes;
    // Has to be read before the next line overwrites the stored value, since this is what a
    // refusal goes back to.
    const bool before = AppConfig::IsPresenceEnabled();
    SetTogglePresenceValue(on);
    SavePresence(before);
}

void SettingsViewModel::SavePresence(bool restoreTo) {
    // Say presence is off, and the player taps on and then off during the first save. Held stays
    // off through the second tap and becomes on when the first save is accepted. If the second is
    // then refused, the switch goes back to on, which is what the server holds.
    auto& state = PresenceSwitch();
    // While saves are on their way, the value before them is what a refusal restores.
    if (!state.Saving) state.Held = restoreTo;
    // A refused change puts the stored value back, as promoted buddies does,
    // so the switch never shows what the server does not hold.
    // [dc:settings-presence-restored]
    Engine::Ref<SettingsViewModel> self(this);
    SaveServerSwitch(state, false, AppConfig::IsPresenceEnabled(), [self](const ErrorPtr& error, bool, bool newerWaits) {
        if (!error || newerWaits) return;
        // Read when the answer comes and not captured when the save began, because an accepted
        // save in between may have moved it.
        const bool held = PresenceSwitch().Held;
        // Restored even when the screen has closed, because the next opening reads the value from
        // AppConfig. Only the announcement below needs the screen.
        AppConfig::SetIsPresenceEnabled(held);
        if (self) self->RaisePropertyChanged("TogglePresence", held);
        SettingsAlert("", SettingsFailed());
    });
}

// ---- the social network ----

void SettingsViewModel::SetProfileImage() {
    // When connected, the albums are fetched and the photo selection follows. Otherwise the player
    // is asked to connect first, and the follow-up calls this method again only if that worked, so
    // a failed connection ends in an alert and not in another attempt.
    auto* social = SettingsPort<ILoginSocialNetwork>();
    if (social && social->IsConnected()) {
        auto* albums = SettingsPort<ISettingsPhotoAlbums>();
        if (!albums) {
            return SettingsAlert(Text("CannotFetchFcebookPhotoErrorTitle", "Sorry!"),
                         Text("CannotFetchFcebookPhotoErrorMessage",
                           "Cannot fetch Facebook photos at this time. Please try again later."));
        }
        // Shared with the callback, which keeps the popup alive after this function returns. The
        // answer releases it first, on success and failure alike, before anything else is shown. A
        // unique_ptr would not do, as std::function needs captures that can be copied.
        auto busy = std::make_shared<IndeterminateOperationPopup>();
        albums->FetchAlbums([busy](std::optional<std::string> error) {
            busy->ReleaseReservation();
            if (error) {
                SettingsLog(LogLevel::Error, *error);
                return SettingsAlert(Text("CannotFetchFcebookPhotoErrorTitle", "Sorry!"),
                             Text("CannotFetchFcebookPhotoErrorMessage",
                               "Cannot fetch Facebook photos at this time. Please try again later."));
            }
            // Looked up again because the answer comes later and the port may have been removed by
            // then.
            if (auto* photos = SettingsPort<ISettingsPhotoAlbums>()) photos->ShowPhotoSelection();
        });
        return;
    }
    Engine::Ref<SettingsViewModel> self(this);
    AttemptLogin([self] {
        auto* network = SettingsPort<ILoginSocialNetwork>();
        if (network && network->IsConnected()) {
            if (self) self->SetProfileImage();
            return;
        }
        SettingsAlert(Text("MustFacebookConnectTitle", "Sign In!"),
              Text("MustFacebookConnectMessage", "You must connect to Facebook in order to update your profile picture."));
    });
}

// Without a social network the follow-up still runs, at once, so the caller can report the missing
// connection; for SetProfileImage that means the "must connect" alert. Otherwise the follow-up is
// handed to the network's connect call.
void SettingsViewModel::AttemptLogin(std::function<void()> followUp) {
    auto* social = SettingsPort<ILoginSocialNetwork>();
    if (!social) {
        if (followUp) followUp();
        return;
    }
    social->ConnectCurrentAccount(std::move(followUp));
}

// Only raises the question; nothing is logged out unless the player accepts.
void SettingsViewModel::LogoutFacebook() {
    KivoGUI::AlertEvent alert;
    alert.IsConfirm = true;
    alert.Title = Text("LogoutFacebookPromptTitle", "Are you sure?");
    alert.Message = Text("LogoutFacebookPromptMessage", "Are you sure you want to log out of Facebook?");
    alert.ActionLabel = Text("Yes", "Yes");
    alert.DeclineLabel = Text("No", "No");
    // May run after the screen has closed. The logout and the closing alert go ahead regardless,
    // and only the update of the screen's own state needs self.
    alert.OnAccept = [self = Engine::Ref<SettingsViewModel>(this)] {
        if (auto* social = SettingsPort<ILoginSocialNetwork>()) social->Logout();
        if (self) {
            self->SetIsFacebookConnected(false);
            self->RaiseAllPropertiesChanged();
        }
        SettingsAlert(Text("LogoutFacebookSuccessTitle", "Logged out of Facebook"),
              Text("LogoutFacebookSuccessMessage", "You are now logged out of Facebook."));
    };
    DomainEvents::Raise(alert);
}

// ---- other commands ----

void SettingsViewModel::ExitSettings() {
    RaiseTrigger("SettingsHeaderButton");
    if (auto* stack = SettingsPort<KivoGUI::RootViewStack>()) stack->Pop(nullptr);
}

void SettingsViewModel::BonusRollsIAP() {
    if (auto* store = SettingsPort<ISettingsStore>()) store->ShowMainStorefront("BonusRollStore");
}
// Opens the same storefront as the bonus rolls, with the same context, so a change to
// BonusRollsIAP affects this button too.
void SettingsViewModel::RemoveAds() { BonusRollsIAP(); }

void SettingsViewModel::ManageBlockedUsers() {
    if (auto* blockList = SettingsPort<ISettingsBlockList>()) blockList->ShowBlockList();
}

void SettingsViewModel::PrivacyPolicy() { GetWorld().GetApplication().OpenURL(Constants::privacyPolicyURL); }
void SettingsViewModel::TermsOfService() { GetWorld().GetApplication().OpenURL(Constants::termsOfServiceURL); }

void SettingsViewModel::LegalPopup() {
    std::string notice;
    // The English default is empty on purpose here: a key without wording in the content adds
    // nothing, while each one that has some adds its text and a blank line.
    for (const char* key : LegalNoticeKeys)
        if (std::string lines = Text(key, ""); !lines.empty()) notice += lines + "\n\n";
    // The pages close the notice, so it says something where the content
    // words none of the lines.
    notice += Text("LegalNoticePrivacyPolicy", "Privacy policy: ") + Constants::privacyPolicyURL + "\n" +
              Text("LegalNoticeTermsOfService", "Terms of service: ") + Constants::termsOfServiceURL;
    SettingsAlert(Text("LegalNoticeTitle", "Legal"), notice);
}

// A language code sets the override, and an empty optional, as SetAutoLocale passes it, means
// none. The setters below differ only in the code they pass.
void SettingsViewModel::SetLocale(std::optional<std::string> language) {
    LocalizationManager::SetOverrideLanguage(std::move(language));
}
void SettingsViewModel::SetEnglishLocale() { SetLocale("en"); }
void SettingsViewModel::SetFrenchLocale() { SetLocale("fr"); }
void SettingsViewModel::SetItalianLocale() { SetLocale("it"); }
void SettingsViewModel::SetGermanLocale() { SetLocale("de"); }
void SettingsViewModel::SetSpanishLocale() {
    SettingsLog(LogLevel::Info, "SetSpanishLocale!");
    SetLocale("es");
}
void SettingsViewModel::SetAutoLocale() { SetLocale(std::nullopt); }
void SettingsViewModel::UpdateLocalizations() { LocalizationManager::LoadFromLocalizeDirect(); }

// Does nothing for an account that is already signed in. The callback given to the login screen
// runs the initial load again, so that the fields and switches take the values of the account
// signed in by then.
void SettingsViewModel::LoginFromGuest() {
    if (!AuthenticationManager::IsLoggedInAsGuest()) return;
    Engine::Ref<SettingsViewModel> self(this);
    LoginViewModel::Show(this, [self] {
        if (self) self->StartRoutine(self->LoadInitialSettings());
    }, true);
}

void SettingsViewModel::RestorePurchases() {
    if (auto* store = SettingsPort<ISettingsStore>()) store->RestorePurchases();
    SettingsAlert(Text("PurchasesRestoredTitle", "Purchases Restored"),
          Text("PurchasesRestoredBody", "Past purchase transactions, if any, have been restored."));
}

// ---- developer options (never in a release build: they wipe the device's
// data and open a link that answers whoever reaches it) [dc:settings-developer-options-not-in-release] ----

void SettingsViewModel::HandleVersionTapped() {
    if (!HasDeveloperOptions()) return;
    // Compared for equality, so only the tap that reaches the number opens the link. The count is
    // not reset here, and further taps on the same screen do nothing.
    if (++_numVersionTaps != DiagnosticsTaps) return;
    try {
        if (auto* stack = SettingsPort<KivoGUI::RootViewStack>()) stack->Pop(nullptr);
        auto* diagnostics = SettingsPort<ISettingsDiagnostics>();
        // Thrown to reach the handler below, so a missing port is reported in the same way as a
        // link that fails to open.
        if (!diagnostics) throw std::runtime_error("the diagnostics link is not installed");
        // Open runs while the message is being put together, so if it throws, the success alert is
        // never raised and only the failure one appears.
        SettingsAlert("Diagnostics Open", "Diagnostic services are now open on:\n" + diagnostics->Open());
    } catch (const std::exception& e) {
        SettingsAlert("Diagnostics Failed", std::string("Diagnostics services failed to open: ") + e.what());
    }
}

void SettingsViewModel::SwitchToProductionServices() { SwitchService(ServerConfig::Production); }
void SettingsViewModel::SwitchToPreviewServices() { SwitchService(ServerConfig::Preview); }
void SettingsViewModel::SwitchToPreviewNoSslServices() { SwitchService(ServerConfig::PreviewNoSsl); }
void SettingsViewModel::SwitchToStagingServices() { SwitchService(ServerConfig::Staging); }

void SettingsViewModel::SwitchService(ServerConfig config) {
    // Checked here once for all four bound methods: without developer options they neither wipe
    // nor switch anything.
    if (!HasDeveloperOptions()) return;
    // An installed wipe replaces the plain clearing and does not run in addition to it, so it has
    // to clear everything the switch requires.
    if (SettingsWipe()) SettingsWipe()();
    else AppConfig::ClearAllData();
    if (auto* users = Users(); users && users->IsLoggedIn()) users->Logout();
    // Written after the wipe, so the choice survives it.
    GetWorld().GetPrefs().SetInt(ServerOverrideKey, static_cast<int>(config));
    // Written out at once, because the app is about to be restarted and the next start has to find
    // the choice. It is stored as the enum's number, so renumbering ServerConfig would change what
    // a stored choice means.
    GetWorld().GetPrefs().Save();
    // Never ended: the player restarts the app.
    if (!_restartBusy)
        _restartBusy = std::make_unique<IndeterminateOperationPopup>(
            Text("RestartAppToSwitch", "Restart the game to finish switching services..."));
}

}  // namespace Zidavo::Client
