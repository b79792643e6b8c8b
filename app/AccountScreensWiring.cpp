#include "app/AccountScreensWiring.h"

#include <initializer_list>

#include "accounts/screens/LoginViewModel.h"
#include "accounts/screens/SettingsPorts.h"
#include "accounts/screens/SettingsViewModel.h"
#include "app/DiagnosticsLink.h"
#include "app/WakeUpClient.h"
#include "content/scenes/LoadSource.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "games/lobby/HeaderPorts.h"
#include "social/facebook/FacebookConnectCell.h"
#include "store/catalogue/StorefrontsManager.h"
#include "store/economy/InventoryManager.h"
#include "store/purchase/InAppPurchaseManager.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Toggle.h"
#include "ui/framework/bindings/BoundParts.h"
#include "ui/framework/bindings/input/InputBindings.h"
#include "ui/framework/bindings/layout/NumberValue.h"
#include "ui/framework/commands/CommandBinding.h"
#include "ui/framework/bindings/text/TextBindings.h"
#include "ui/framework/commands/EndEditBinding.h"
#include "ui/widgets/feedback/SmallBehaviours.h"
#include "ui/widgets/text/TextInput.h"

namespace Zidavo::Client {

namespace {

Engine::Ref<KivoGUI::ViewModel> SubView(Engine::Scene& scene, Engine::GameObject& parent, const char* name) {
    auto& object = scene.CreateObject(name);
    object.SetParent(&parent, false);
    object.AddComponent<Engine::UI::RectTransform>();
    auto& view = object.AddComponent<KivoGUI::ViewModel>();
    object.SetActive(false);  // comes in when pushed
    return Engine::Ref<KivoGUI::ViewModel>(&view);
}

// The name the player picks: the field takes the keyboard as its view comes
// in, and its hint, with the hint's icon, shows while the field is empty.
void AddUsernameField(Engine::Scene& scene, Engine::GameObject& view) {
    Engine::World& world = scene.GetWorld();
    auto& object = KivoGUI::AddPart(world, view, "UsernameInputField");
    auto& field = object.AddComponent<Engine::UI::InputField>();
    object.AddComponent<KivoGUI::InputFieldBinding>().propertyName = "Username";
    object.AddComponent<ImmediateInputFocus>();
    auto& hintObject = KivoGUI::AddPart(world, object, "Placeholder");
    auto& hint = hintObject.AddComponent<Engine::UI::Text>();
    hintObject.AddComponent<KivoGUI::TextBinding>().propertyName = "UsernamePlaceholder";
    field.SetPlaceholder(&hint);
    auto& icon = KivoGUI::AddPart(world, object, "PlaceholderIcon");
    icon.AddComponent<Engine::UI::Image>();
    icon.AddComponent<PlaceholderIcon>()._placeholder = Engine::Ref<Engine::UI::Text>(&hint);
}

// The address of an email sign-in: focused as its view comes in, with the
// keyboard made for addresses.
void AddEmailAddressField(Engine::Scene& scene, Engine::GameObject& view) {
    auto& object = KivoGUI::AddPart(scene.GetWorld(), view, "EmailAddressInputField");
    object.AddComponent<Engine::UI::StyledInputField>();
    object.AddComponent<KivoGUI::StyledTextInputFieldBinding>().propertyName = "EmailAddress";
    object.AddComponent<TextImmediateInputFocus>();
    object.AddComponent<KeyboardTypeOverride>()._androidKeyboardType = Engine::UI::TouchScreenKeyboardType::EmailAddress;
}

// The e-mail form's password: the field writes what is typed into Password.
void AddEmailPasswordField(Engine::Scene& scene, Engine::GameObject& view) {
    auto& object = KivoGUI::AddPart(scene.GetWorld(), view, "PasswordInputField");
    object.AddComponent<Engine::UI::InputField>();
    object.AddComponent<KivoGUI::InputFieldBinding>().propertyName = "Password";
}

// A form field: shows and takes its property; its end of editing hands the
// text to the screen's completion command.
void AccountInput(Engine::Scene& scene, Engine::GameObject& screen, const char* property, const char* completed) {
    auto& part = KivoGUI::AddPart(scene.GetWorld(), screen, property);
    part.AddComponent<Engine::UI::InputField>();
    part.AddComponent<KivoGUI::InputFieldBinding>().propertyName = property;
    part.AddComponent<KivoGUI::EndEditBinding>().methodName = completed;
}

// A switch the server keeps for the account: the toggle shows the property,
// and the player's flip calls the screen's command with the new state (the
// property's own setter only shows a value; the command saves it).
class ServerSwitchShown final : public KivoGUI::PropertyBinding {
    ENGINE_CLASS(ServerSwitchShown, KivoGUI::PropertyBinding)
public:
    bool Showing() const { return _showing; }

protected:
    void ReceiveValue(const Engine::Value& value) override {
        auto* toggle = GetComponent<Engine::UI::Toggle>();
        if (!toggle) return;
        _showing = true;
        toggle->SetIsOn(KivoGUI::ToBool(value));
        _showing = false;
    }

private:
    bool _showing = false;
};

class ServerSwitchFlip final : public KivoGUI::CommandBinding {
    ENGINE_CLASS(ServerSwitchFlip, KivoGUI::CommandBinding)
protected:
    void OnFirstFrame() override {
        KivoGUI::CommandBinding::OnFirstFrame();
        auto* toggle = GetComponent<Engine::UI::Toggle>();
        if (!toggle) return;
        _flipped = toggle->OnValueChanged().Connect([self = Engine::Ref<ServerSwitchFlip>(this)](bool on) {
            if (!self) return;
            // The toggle showing the screen's value is no flip of the player's.
            const auto* shown = self->GetComponent<ServerSwitchShown>();
            if (shown && shown->Showing()) return;
            self->LeaveBreadcrumb("Flipped");
            self->Invoke(Engine::Value(on));
        });
    }

private:
    Engine::Subscription _flipped;
};

// A switch of the device: the toggle shows the property and writes the flip back.
void SettingsSwitch(Engine::World& world, Engine::GameObject& parent, const char* property) {
    auto& part = KivoGUI::AddPart(world, parent, property);
    part.AddComponent<Engine::UI::Toggle>();
    part.AddComponent<KivoGUI::ToggleBinding>().propertyName = property;
}

void SettingsServerSwitch(Engine::World& world, Engine::GameObject& parent, const char* property, const char* command) {
    auto& part = KivoGUI::AddPart(world, parent, property);
    part.AddComponent<Engine::UI::Toggle>();
    part.AddComponent<ServerSwitchShown>().propertyName = property;
    part.AddComponent<ServerSwitchFlip>().methodName = command;
}

// The settings list's rows: the switches shown only where they apply, the
// account's fields and the password pair's match mark, the player's picture, the bonus rolls,
// the remove-ads and legal buttons; and the hidden developer options (the
// service the client talks to, the switches to another, a reload of the texts).
void AddSettingsParts(Engine::Scene& scene, Engine::GameObject& settings) {
    Engine::World& world = scene.GetWorld();
    for (const char* flag : {"PasswordsMatch", "ShouldShowRemoveAds"}) KivoGUI::AddFlagPart(world, settings, flag, flag);
    // The switches: the device's sound and scratchers, the notification
    // sound where it is offered; the account's promoted buddies, and its
    // presence while the server's feature is on.
    SettingsSwitch(world, settings, "ToggleSound");
    SettingsSwitch(world, KivoGUI::AddFlagPart(world, settings, "OfferNotificationSoundToggle", "OfferNotificationSoundToggle"),
                   "ToggleNotificationsSound");
    SettingsSwitch(world, settings, "ToggleScratchers");
    SettingsServerSwitch(world, settings, "TogglePromotedBuddies", "SetTogglePromotedBuddies");
    SettingsServerSwitch(world, KivoGUI::AddFlagPart(world, settings, "HasPresenceFeature", "HasPresenceFeature"),
                         "TogglePresence", "SetTogglePresence");
    AccountInput(scene, settings, "UsernameInputField", "OnUsernameInputComplete");
    AccountInput(scene, settings, "EmailInputField", "OnEmailInputComplete");
    AccountInput(scene, settings, "PasswordInputField", "OnPasswordInputComplete");
    AccountInput(scene, settings, "ConfirmPasswordInputField", "OnConfirmPasswordInputComplete");
    KivoGUI::AddBoundImage(world, settings, "CurrentProfileImage");
    KivoGUI::AddBoundText(world, settings, "NumBonusRollsString");
    KivoGUI::AddCommandPart(world, settings, "RemoveAds");
    KivoGUI::AddCommandPart(world, settings, "LegalPopup");
    // The spinner while the account's switches are fetched, the bonus-roll
    // count beside its line, and the version text, whose taps the developer
    // options count.
    KivoGUI::AddFlagPart(world, settings, "IsLoading", "IsLoading");
    KivoGUI::AddBoundText(world, settings, "NumBonusRolls");
    KivoGUI::AddBoundText(world, KivoGUI::AddCommandPart(world, settings, "HandleVersionTapped"), "BuildInfo");
    for (const char* command : {"ExitSettings", "SaveSettings", "SetProfileImage", "BonusRollsIAP", "ManageBlockedUsers",
                                "PrivacyPolicy", "TermsOfService", "SetEnglishLocale", "SetFrenchLocale",
                                "SetItalianLocale", "SetGermanLocale", "SetSpanishLocale", "SetAutoLocale"})
        KivoGUI::AddCommandPart(world, settings, command);
    // The buttons shown only where they apply: the social network's sign-out
    // while connected, a guest's way to the login screen, the restore of
    // purchases where the store offers one.
    KivoGUI::AddCommandPart(world, KivoGUI::AddFlagPart(world, settings, "IsFacebookConnected", "IsFacebookConnected"),
                            "LogoutFacebook");
    KivoGUI::AddCommandPart(world, KivoGUI::AddFlagPart(world, settings, "IsGuest", "IsGuest"), "LoginFromGuest");
    KivoGUI::AddCommandPart(world, KivoGUI::AddFlagPart(world, settings, "CanRestorePurchases", "CanRestorePurchases"),
                            "RestorePurchases");
    // The panel shows only in a build that offers the developer options.
    auto& developer = KivoGUI::AddFlagPart(world, settings, "DeveloperOptions", "HasDeveloperOptions");
    for (const char* flag :
         {"IsProductionService", "IsPreviewService", "IsPreviewNoSslService", "IsLocalDevService", "IsStagingService"})
        KivoGUI::AddFlagPart(world, developer, flag, flag);
    for (const char* command : {"SwitchToProductionServices", "SwitchToPreviewServices", "SwitchToPreviewNoSslServices",
                                "SwitchToStagingServices", "UpdateLocalizations"})
        KivoGUI::AddCommandPart(world, developer, command);
}

// The login screen's rows: the guest and Google buttons shown while offered,
// the address's error line, the mark of a good address, and the marks of a
// tried address and password.
void AddLoginParts(Engine::Scene& scene, Engine::GameObject& login) {
    Engine::World& world = scene.GetWorld();
    for (const char* flag : {"IsEmailValid", "IsPasswordValid", "HasAttemptedEmail", "HasAttemptedPassword"})
        KivoGUI::AddFlagPart(world, login, flag, flag);
    KivoGUI::AddBoundText(world, login, "EmailAddressError");
    // The ways in: the guest and Google buttons while offered, the e-mail
    // form's and the social network's, and the two legal pages.
    KivoGUI::AddCommandPart(world, KivoGUI::AddFlagPart(world, login, "EnableGuestLogin", "EnableGuestLogin"), "LoginAsGuest");
    KivoGUI::AddCommandPart(world, KivoGUI::AddFlagPart(world, login, "EnableGoogleLogin", "EnableGoogleLogin"),
                            "LoginGooglePlay");
    for (const char* command : {"LoginWithEmail", "LoginFacebook", "PrivacyPolicy", "TermsOfService"})
        KivoGUI::AddCommandPart(world, login, command);
}

// A sub-view's buttons, each calling the login screen's command of its name
// (a button's binding looks past the plain view model of the sub-view).
void AddLoginViewButtons(Engine::World& world, Engine::GameObject& view, std::initializer_list<const char*> commands) {
    for (const char* command : commands) KivoGUI::AddCommandPart(world, view, command);
}

template <class T>
T* Find() {
    using Duvevoze::Common::CommonServiceFactory;
    return CommonServiceFactory::FindService<T>();
}

// The store as the header and the settings screen reach it: the managers
// are looked up at each call, as they come and go with their scenes.
class ScreensStore final : public IHeaderStore, public IHeaderSales, public ISettingsStore {
public:
    bool HasStorefronts() const override { return Find<StorefrontsManager>() != nullptr; }
    std::shared_ptr<const Duvevoze::Common::StoreFrontMappingDto> GetStorefrontMapping(
        const std::string& storefront) const override {
        const auto* storefronts = Find<StorefrontsManager>();
        return storefronts ? storefronts->GetStorefrontMapping(storefront) : nullptr;
    }
    Engine::Subscription ListenOnPropertyChanged(std::function<void(const std::string&)> handler) override {
        auto* storefronts = Find<StorefrontsManager>();
        return storefronts ? storefronts->ListenOnPropertyChanged(std::move(handler)) : Engine::Subscription();
    }
    void ShowMainStorefront(const std::string& context) override {
        if (auto* storefronts = Find<StorefrontsManager>()) storefronts->ShowMainStorefront(context);
    }
    void RestorePurchases() override {
        if (auto* purchases = Find<InAppPurchaseManager>()) purchases->RestorePurchases();
    }
    bool IsInventoryLoaded() const override {
        const auto* inventory = Find<InventoryManager>();
        return inventory && inventory->IsLoaded();
    }
};

}  // namespace

void RegisterAccountScreens(Engine::World& world) {
    RegisterAccountScreenTypes();
    auto store = std::make_shared<ScreensStore>();
    Duvevoze::Common::CommonServiceFactory::Register<IHeaderStore>(store);
    Duvevoze::Common::CommonServiceFactory::Register<IHeaderSales>(store);
    Duvevoze::Common::CommonServiceFactory::Register<ISettingsStore>(store);
    Duvevoze::Common::CommonServiceFactory::Register<ISettingsDiagnostics>(std::make_shared<DiagnosticsLink>());
    world.RegisterScene(SettingsViewModel::SceneName, [](Engine::Scene& scene) {
        auto& object = scene.CreateObject("Settings");
        object.AddComponent<Engine::UI::RectTransform>();
        object.AddComponent<SettingsViewModel>();
        AddSettingsParts(scene, object);
        // The list's social-network row: the connect cell.
        auto& connect = scene.CreateObject("FacebookConnectCell");
        connect.SetParent(&object, false);
        connect.AddComponent<Engine::UI::RectTransform>();
        connect.AddComponent<FacebookConnectCellViewModel>();
        // Tells the screen it has loaded, docks it on the lobby's canvas,
        // hides it until it is pushed, and hands it to the scene loader's
        // waiting request.
        object.AddComponent<LoadSource>()._placementTag = RootCanvasPlacementTag;
    });
    world.RegisterScene(LoginViewModel::SceneName, [](Engine::Scene& scene) {
        auto& object = scene.CreateObject("Login");
        object.AddComponent<Engine::UI::RectTransform>();
        auto& login = object.AddComponent<LoginViewModel>();
        login._emailSignInViewModel = SubView(scene, object, "EmailSignIn");
        login._usernameViewModel = SubView(scene, object, "Username");
        AddEmailAddressField(scene, login._emailSignInViewModel->GetGameObject());
        AddEmailPasswordField(scene, login._emailSignInViewModel->GetGameObject());
        AddLoginViewButtons(scene.GetWorld(), login._emailSignInViewModel->GetGameObject(),
                            {"AllowEmailAccountCreate", "SubmitLogin", "ForgotPassword", "Cancel"});
        AddLoginViewButtons(scene.GetWorld(), login._usernameViewModel->GetGameObject(),
                            {"UpdateUsername", "CloseUsernameDialog"});
        AddUsernameField(scene, login._usernameViewModel->GetGameObject());
        login._overlayBackgroundViewModel = SubView(scene, object, "OverlayBackground");
        AddLoginParts(scene, object);
        // The scene's load message: the screen joins the service registry.
        object.SendMessage("OnLoaded", {}, Engine::SendMessageOptions::DontRequireReceiver);
    });
}

void AddAccountScreenScenes(SceneLoader& loader) {
    SceneLoadingOptions login;
    login.sceneName = LoginViewModel::SceneName;
    login.lazyLoadViewModels = {LoginViewModel::StaticType().Name()};
    loader.scenesToLoad.push_back(login);
    SceneLoadingOptions settings;
    settings.sceneName = SettingsViewModel::SceneName;
    settings.lazyLoadViewModels = {SettingsViewModel::StaticType().Name()};
    loader.scenesToLoad.push_back(settings);
}

}  // namespace Zidavo::Client
