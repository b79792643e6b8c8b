// The account screens in the assembled client: the settings screen's scene
// is on the scene loader's list and loads only when asked for; the lobby
// header's settings command presents it over the main menu for a signed-in
// player; the store port of the header and the settings screen is there.
#include <gtest/gtest.h>

#include "accounts/screens/LoginViewModel.h"
#include "accounts/screens/SettingsPorts.h"
#include "accounts/screens/SettingsViewModel.h"
#include "app/WakeUpClient.h"
#include "content/scenes/LoadSource.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/PointerEvents.h"
#include "core/config/AppConfig.h"
#include "games/lobby/HeaderPorts.h"
#include "games/lobby/HeaderViewModel.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "tests/app/TutorialEntrySkip.h"
#include "tests/app/WokenClient.h"
#include "ui/framework/commands/EndEditBinding.h"
#include "ui/framework/commands/GestureBindings.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace {

using Duvevoze::Common::CommonServiceFactory;
using Zidavo::Client::HeaderViewModel;
using Zidavo::Client::SettingsViewModel;

using AccountScreensWiring = DiceTests::WokenClient;

// Goes from the woken lobby to the open settings screen, first with nobody signed in and then with
// a player, and checks where the loaded screen ends up.
TEST_F(AccountScreensWiring, TheHeaderPresentsTheSettingsScreenLoadedOnlyWhenAskedFor) {
    Engine::World& world = World();
    // Checked before any frame is stepped, so the ports have to be registered by the time the
    // client has woken.
    EXPECT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::IHeaderStore>());
    EXPECT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::ISettingsStore>());
    EXPECT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::IHeaderSales>());
    // The header appears over several frames. The loop stops as soon as it is there and gives up
    // after 30 frames, half a second of game time, and the assertion below reports the timeout.
    for (int i = 0; i < 30 && !CommonServiceFactory::ServiceExists<HeaderViewModel>(); ++i) world.Step(1.0f / 60);
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<HeaderViewModel>());
    auto& stack = CommonServiceFactory::GetService<KivoGUI::RootViewStack>();
    // The count is tested first because an empty stack has no current view to ask. At most 120
    // frames, two seconds of game time, are allowed for the first screen to settle.
    for (int i = 0; i < 120 && (stack.Count() == 0 || stack.Current()->IsTransitioningInHierarchy()); ++i)
        world.Step(1.0f / 60);
    ASSERT_TRUE(DiceTests::SkipTutorialEntry(world));
    // Read after the tutorial entry has been dealt with, so that the later depth + 1 counts the
    // settings screen alone.
    const int depth = stack.Count();

    auto& header = CommonServiceFactory::GetService<HeaderViewModel>();
    header.ShowSettings();  // nobody signed in: nothing loads
    // A few frames give an unwanted load the time to show up before its absence is checked.
    for (int i = 0; i < 5; ++i) world.Step(1.0f / 60);
    EXPECT_FALSE(CommonServiceFactory::ServiceExists<SettingsViewModel>());

    auto user = std::make_shared<Duvevoze::Common::DeviceUserDto>();
    user->Id = 42;
    user->Name = "ada";
    Duvevoze::Client::Services::UserService::Instance().SetUser(user);
    // Opened on purpose: the check after ShowSettings that the menu is closed would otherwise pass
    // without proving anything.
    header.SetIsOverflowMenuVisible(true);
    header.ShowSettings();
    EXPECT_FALSE(header.IsOverflowMenuVisible());
    // The scene loads over some frames, so the view model is not expected right after the command.
    for (int i = 0; i < 10 && !CommonServiceFactory::ServiceExists<SettingsViewModel>(); ++i) world.Step(1.0f / 60);
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<SettingsViewModel>());
    auto& settings = CommonServiceFactory::GetService<SettingsViewModel>();
    // Lets the new screen get onto the stack and into the hierarchy before both are checked.
    for (int i = 0; i < 5; ++i) world.Step(1.0f / 60);
    EXPECT_EQ(stack.Count(), depth + 1);
    EXPECT_EQ(stack.Current(), &settings);
    EXPECT_TRUE(settings.GetGameObject().ActiveInHierarchy());
    // Its scene's root docked on the lobby's root canvas, the destination of its tag.
    Zidavo::Client::LoadDestination* canvas = Zidavo::Client::LoadDestination::GetParent(Zidavo::Client::RootCanvasPlacementTag);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetGameObject().Name(), "RootCanvas");
    // Compares addresses, so another object that happens to share the name would not pass.
    EXPECT_EQ(settings.GetGameObject().Parent(), &canvas->GetGameObject());
}

// A screen's bound parts, each a child named after its property or command.
Engine::GameObject& ScreenPart(const KivoGUI::ViewModel& screen, const std::string& path) {
    // The path is relative to the screen, with slashes for nested parts. A missing part throws
    // with its path, which ends the test with a readable message instead of a null access.
    Engine::GameObject* part = screen.GetGameObject().Find(path);
    if (!part) throw std::runtime_error("no part " + path);
    return *part;
}

// A part shows or hides through its child named "Shown". ActiveSelf looks at that child's own
// switch, so the answer does not depend on whether a parent is hidden. A part without such a child
// counts as not shown, while a missing part throws.
bool PartShown(const KivoGUI::ViewModel& screen, const std::string& path) {
    Engine::GameObject* shown = ScreenPart(screen, path).Find("Shown");
    return shown && shown->ActiveSelf();
}

// Reads the property by name through the type's reflection data, so a loop over names can compare
// what is drawn with what the view model holds. An unknown name throws, so a misspelt flag cannot
// pass as false.
bool FlagValue(KivoGUI::ViewModel& screen, const std::string& property) {
    const Engine::PropertyInfo* info = screen.GetType().FindProperty(property);
    if (!info) throw std::runtime_error("no property " + property);
    return info->Get(screen).As<bool>();
}

// The button's binding names the command and reaches the screen.
void ExpectButton(KivoGUI::ViewModel& screen, const std::string& path, const std::string& command) {
    // The assertions below end this helper and not the test, so several buttons can fail in one
    // run, and the trace tells which one did.
    SCOPED_TRACE(path);
    auto* click = ScreenPart(screen, path).GetComponent<KivoGUI::ClickBinding>();
    ASSERT_NE(click, nullptr);
    ASSERT_NE(click->BoundMethod(), nullptr);
    EXPECT_EQ(click->BoundMethod()->Name(), command);
    // Compared by address: the binding has to reach this very screen and not another view model on
    // the way up.
    EXPECT_EQ(click->GetViewModel(), &screen);
}

// Opens the settings screen the way the test above does, then checks its fields, flags, texts and
// buttons part by part.
TEST_F(AccountScreensWiring, TheSettingsScreensPartsShowItsValuesAndCallItsCommands) {
    Engine::World& world = World();
    for (int i = 0; i < 30 && !CommonServiceFactory::ServiceExists<HeaderViewModel>(); ++i) world.Step(1.0f / 60);
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<HeaderViewModel>());
    auto& stack = CommonServiceFactory::GetService<KivoGUI::RootViewStack>();
    for (int i = 0; i < 120 && (stack.Count() == 0 || stack.Current()->IsTransitioningInHierarchy()); ++i)
        world.Step(1.0f / 60);
    ASSERT_TRUE(DiceTests::SkipTutorialEntry(world));
    auto user = std::make_shared<Duvevoze::Common::DeviceUserDto>();
    user->Id = 42;
    user->Name = "ada";
    Duvevoze::Client::Services::UserService::Instance().SetUser(user);
    CommonServiceFactory::GetService<HeaderViewModel>().ShowSettings();
    for (int i = 0; i < 10 && !CommonServiceFactory::ServiceExists<SettingsViewModel>(); ++i) world.Step(1.0f / 60);
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<SettingsViewModel>());
    auto& settings = CommonServiceFactory::GetService<SettingsViewModel>();
    for (int i = 0; i < 5; ++i) world.Step(1.0f / 60);

    auto* password = ScreenPart(settings, "PasswordInputField").GetComponent<Engine::UI::InputField>();
    auto* confirm = ScreenPart(settings, "ConfirmPasswordInputField").GetComponent<Engine::UI::InputField>();
    ASSERT_NE(password, nullptr);
    ASSERT_NE(confirm, nullptr);
    // Replacing the text and ending the edit are separate steps, as with a player typing and
    // leaving the field. The completion command hangs on the end of the edit.
    password->ReplaceText("secret1");
    password->EndEdit();
    confirm->ReplaceText("secret2");
    confirm->EndEdit();
    // One number feeds two parts: the sentence with "7" in it checked below, and the plain "7"
    // checked further down.
    settings.SetNumBonusRolls(7);
    // Bindings pass values on during frames, so the parts are read after a few steps and not at
    // once.
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
    EXPECT_EQ(settings.PasswordInputField(), "secret1");
    EXPECT_EQ(settings.ConfirmPasswordInputField(), "secret2");
    EXPECT_EQ(ScreenPart(settings, "NumBonusRollsString").GetComponent<Engine::UI::Text>()->GetText(),
              "You Have 7 Bonus Rolls");
    EXPECT_FALSE(PartShown(settings, "PasswordsMatch")) << "the confirmation's end of editing compared the two";
    // Now both fields hold "secret1", so ending this edit has to turn the match on. Together with
    // the mismatch before, this shows the flag moving both ways.
    confirm->ReplaceText("secret1");
    confirm->EndEdit();
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
    EXPECT_TRUE(PartShown(settings, "PasswordsMatch"));
    struct Field {
        const char* part;
        const char* completion;
    } fields[] = {{"UsernameInputField", "OnUsernameInputComplete"},
                  {"EmailInputField", "OnEmailInputComplete"},
                  {"PasswordInputField", "OnPasswordInputComplete"},
                  {"ConfirmPasswordInputField", "OnConfirmPasswordInputComplete"}};
    // Looks just at which command the end of an edit is bound to. That the binding works was shown
    // above by typing into the two password fields.
    for (const Field& field : fields) {
        SCOPED_TRACE(field.part);
        auto* completion = ScreenPart(settings, field.part).GetComponent<KivoGUI::EndEditBinding>();
        ASSERT_NE(completion, nullptr);
        ASSERT_NE(completion->BoundMethod(), nullptr);
        EXPECT_EQ(completion->BoundMethod()->Name(), field.completion);
    }
    EXPECT_TRUE(PartShown(settings, "OfferNotificationSoundToggle")) << "always offered";
    EXPECT_FALSE(PartShown(settings, "CanRestorePurchases")) << "never offered";
    // What these flags hold depends on the client's state, so each part is compared with its
    // property and not with a fixed value.
    for (const char* flag : {"HasPresenceFeature", "PasswordsMatch", "ShouldShowRemoveAds"}) {
        SCOPED_TRACE(flag);
        EXPECT_EQ(PartShown(settings, flag), FlagValue(settings, flag));
    }
    // Fatal, because the checks that follow look at parts inside the developer section and expect
    // its buttons to be bound.
    ASSERT_EQ(PartShown(settings, "DeveloperOptions"), settings.HasDeveloperOptions());
    ASSERT_TRUE(settings.HasDeveloperOptions()) << "a test build offers them";
    // Counts the service marks that are shown. None at all is accepted, two or more are not.
    int services = 0;
    for (const char* flag :
         {"IsProductionService", "IsPreviewService", "IsPreviewNoSslService", "IsLocalDevService", "IsStagingService"}) {
        SCOPED_TRACE(flag);
        const bool shown = PartShown(settings, std::string("DeveloperOptions/Shown/") + flag);
        EXPECT_EQ(shown, FlagValue(settings, flag));
        services += shown ? 1 : 0;
    }
    EXPECT_LE(services, 1) << "one service at a time";
    ExpectButton(settings, "RemoveAds", "RemoveAds");
    ExpectButton(settings, "LegalPopup", "LegalPopup");
    // Nobody is ready to play here, so the account's switches are still on their way.
    EXPECT_TRUE(PartShown(settings, "IsLoading"));
    // Each part has to agree with the flag of the same name, whatever the sign-in state makes of
    // it.
    for (const char* flag : {"IsLoading", "IsFacebookConnected", "IsGuest"}) {
        SCOPED_TRACE(flag);
        EXPECT_EQ(PartShown(settings, flag), FlagValue(settings, flag));
    }
    EXPECT_EQ(ScreenPart(settings, "NumBonusRolls").GetComponent<Engine::UI::Text>()->GetText(), "7");
    EXPECT_EQ(ScreenPart(settings, "HandleVersionTapped/BuildInfo").GetComponent<Engine::UI::Text>()->GetText(),
              settings.BuildInfo());
    // These parts carry the name of their command, so one string serves as both path and expected
    // command.
    for (const char* command : {"HandleVersionTapped", "ExitSettings", "SaveSettings", "SetProfileImage", "BonusRollsIAP",
                                "ManageBlockedUsers", "PrivacyPolicy", "TermsOfService", "SetEnglishLocale",
                                "SetFrenchLocale", "SetItalianLocale", "SetGermanLocale", "SetSpanishLocale",
                                "SetAutoLocale"})
        ExpectButton(settings, command, command);
    // Hidden here (not connected, no guest, no restore offered): each button
    // names its command, which the screen has, and binds once shown.
    struct Hidden {
        const char* path;
        const char* command;
    } hidden[] = {{"IsFacebookConnected/Shown/LogoutFacebook", "LogoutFacebook"},
                  {"IsGuest/Shown/LoginFromGuest", "LoginFromGuest"},
                  {"CanRestorePurchases/Shown/RestorePurchases", "RestorePurchases"}};
    // These buttons are not bound yet, so the stored name is checked in place of the bound method.
    // Looking that name up on the screen's type catches a misspelt command that would otherwise
    // surface when the button is first shown.
    for (const Hidden& button : hidden) {
        SCOPED_TRACE(button.path);
        auto* click = ScreenPart(settings, button.path).GetComponent<KivoGUI::ClickBinding>();
        ASSERT_NE(click, nullptr);
        EXPECT_EQ(click->methodName, button.command);
        EXPECT_NE(settings.GetType().FindMethod(button.command), nullptr);
    }
    // The developer section is shown in a test build, so its buttons are already bound and can
    // take the full check.
    for (const char* command : {"SwitchToProductionServices", "SwitchToPreviewServices", "SwitchToPreviewNoSslServices",
                                "SwitchToStagingServices", "UpdateLocalizations"})
        ExpectButton(settings, std::string("DeveloperOptions/Shown/") + command, command);
}

// The settings screen's switches: each toggle shows its property and follows
// a change of it; a tap on a switch of the device writes the flip back (its
// preference with it), one on a switch the server keeps calls the screen's
// command that saves it.
TEST_F(AccountScreensWiring, TheSettingsSwitchesShowTheirValuesAndATapChangesThem) {
    // The way in is the same as before, because the toggles exist once the settings screen has
    // loaded.
    Engine::World& world = World();
    for (int i = 0; i < 30 && !CommonServiceFactory::ServiceExists<HeaderViewModel>(); ++i) world.Step(1.0f / 60);
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<HeaderViewModel>());
    auto& stack = CommonServiceFactory::GetService<KivoGUI::RootViewStack>();
    for (int i = 0; i < 120 && (stack.Count() == 0 || stack.Current()->IsTransitioningInHierarchy()); ++i)
        world.Step(1.0f / 60);
    ASSERT_TRUE(DiceTests::SkipTutorialEntry(world));
    auto user = std::make_shared<Duvevoze::Common::DeviceUserDto>();
    user->Id = 43;
    user->Name = "bea";
    Duvevoze::Client::Services::UserService::Instance().SetUser(user);
    CommonServiceFactory::GetService<HeaderViewModel>().ShowSettings();
    for (int i = 0; i < 10 && !CommonServiceFactory::ServiceExists<SettingsViewModel>(); ++i) world.Step(1.0f / 60);
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<SettingsViewModel>());
    auto& settings = CommonServiceFactory::GetService<SettingsViewModel>();
    for (int i = 0; i < 5; ++i) world.Step(1.0f / 60);

    // Throws instead of asserting, because gtest's fatal assertions cannot be used in a function
    // that returns a value.
    const auto toggleOf = [&settings](const std::string& path) {
        auto* toggle = ScreenPart(settings, path).GetComponent<Engine::UI::Toggle>();
        if (!toggle) throw std::runtime_error("no toggle " + path);
        return toggle;
    };
    // Sends a pointer click to the toggle's handler instead of setting its state, so the tap takes
    // the toggle's own click path and whatever is bound to it.
    const auto tap = [](Engine::UI::Toggle* toggle) {
        Engine::UI::PointerEventData press;
        Engine::UI::ExecuteEvents::Execute(&toggle->GetGameObject(), press, &Engine::UI::IPointerClickHandler::OnPointerClick);
    };
    // In each row either saveCommand or stored is set, not both: a switch the server keeps has a
    // command, and one of the device has a preference to read back. The lambdas capture nothing,
    // which lets them convert to plain function pointers.
    struct Switch {
        const char* path;
        const char* property;
        const char* saveCommand;  // none: the toggle writes the property back
        bool (*stored)();         // the preference behind it, for a switch of the device
    } switches[] = {
        {"ToggleSound", "ToggleSound", nullptr, [] { return Zidavo::Client::AppConfig::IsAudioEnabled(); }},
        {"OfferNotificationSoundToggle/Shown/ToggleNotificationsSound", "ToggleNotificationsSound", nullptr,
         [] { return Zidavo::Client::AppConfig::IsNotificationSoundEnabled(); }},
        {"ToggleScratchers", "ToggleScratchers", nullptr, [] { return Zidavo::Client::AppConfig::AreScratchersEnabled(); }},
        {"TogglePromotedBuddies", "TogglePromotedBuddies", "SetTogglePromotedBuddies", nullptr},
        {"HasPresenceFeature/Shown/TogglePresence", "TogglePresence", "SetTogglePresence", nullptr},
    };
    for (const Switch& each : switches) {
        SCOPED_TRACE(each.path);
        Engine::UI::Toggle* toggle = toggleOf(each.path);
        // Checked before any tap and for hidden switches too, so the toggle's starting state has
        // to come from the property.
        EXPECT_EQ(toggle->IsOn(), FlagValue(settings, each.property)) << "the toggle shows the value";
        if (each.saveCommand) {
            auto* flip = ScreenPart(settings, each.path).GetComponent<KivoGUI::CommandBinding>();
            ASSERT_NE(flip, nullptr);
            // The name is checked for every switch with a command, the bound method just for those
            // that are active.
            EXPECT_EQ(flip->methodName, each.saveCommand);
            EXPECT_NE(settings.GetType().FindMethod(each.saveCommand), nullptr);
            // A hidden switch binds once shown.
            if (toggle->GetGameObject().ActiveInHierarchy()) {
                ASSERT_NE(flip->BoundMethod(), nullptr);
                EXPECT_EQ(flip->GetViewModel(), &settings);
            }
        }
        // A hidden switch has had its value and command name checked by now. The tap is left out
        // because its binding is not live.
        if (!toggle->GetGameObject().ActiveInHierarchy()) continue;  // presence, while its feature is off
        // The starting value is not assumed. If the switch starts on, the tap has to make the
        // property, the toggle and any preference false, and if it starts off, all of them true.
        const bool before = toggle->IsOn();
        tap(toggle);
        for (int i = 0; i < 2; ++i) world.Step(1.0f / 60);
        EXPECT_EQ(FlagValue(settings, each.property), !before) << "the tap changed the switch";
        EXPECT_EQ(toggle->IsOn(), !before);
        // Rows with a save command have no preference to read, so for them the property and the
        // toggle are the whole check.
        if (each.stored) EXPECT_EQ(each.stored(), !before) << "and its preference";
        // A change of the value itself shows on the toggle, and is no tap.
        const Engine::PropertyInfo* property = settings.GetType().FindProperty(each.property);
        ASSERT_NE(property, nullptr);
        if (!each.saveCommand) {
            // Setting the property back tests the other direction, from value to toggle, and
            // leaves the switch where it started. A switch with a save command is not written to
            // directly and stays flipped.
            property->Set(settings, Engine::Value(before));
            for (int i = 0; i < 2; ++i) world.Step(1.0f / 60);
            EXPECT_EQ(toggle->IsOn(), before) << "the toggle follows the value";
        }
    }
}

// Opens the login screen directly, without the header or a signed-in player, and takes it from a
// bad address through a good one to the e-mail form.
TEST_F(AccountScreensWiring, TheLoginScreensPartsShowItsOffersAndTheAddressError) {
    Engine::World& world = World();
    using Zidavo::Client::LoginViewModel;
    LoginViewModel::Show(nullptr, nullptr, true);
    for (int i = 0; i < 30 && !CommonServiceFactory::ServiceExists<LoginViewModel>(); ++i) world.Step(1.0f / 60);
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<LoginViewModel>());
    auto& login = CommonServiceFactory::GetService<LoginViewModel>();
    for (int i = 0; i < 10; ++i) world.Step(1.0f / 60);
    // The text has no "@", so it must be refused. The checks below look at both the mark and the
    // message.
    login.SetEmailAddress("not an address");
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
    EXPECT_TRUE(PartShown(login, "EnableGuestLogin")) << "every caller offers the guest";
    EXPECT_TRUE(PartShown(login, "EnableGoogleLogin"));
    // Agreement with the property alone could hide a flag that is wrong in both places, so the
    // address mark is checked against a fixed value right after the loop.
    for (const char* flag : {"IsEmailValid", "IsPasswordValid", "HasAttemptedEmail", "HasAttemptedPassword"}) {
        SCOPED_TRACE(flag);
        EXPECT_EQ(PartShown(login, flag), FlagValue(login, flag));
    }
    EXPECT_FALSE(PartShown(login, "IsEmailValid"));
    // Without this, an empty message would match an empty text and the comparison below would
    // prove nothing.
    EXPECT_FALSE(login.EmailAddressError().empty());
    EXPECT_EQ(ScreenPart(login, "EmailAddressError").GetComponent<Engine::UI::Text>()->GetText(),
              login.EmailAddressError());
    login.SetEmailAddress("ann@example.com");
    // The mark follows the property over the next frames, so it is not read straight after the
    // change.
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
    EXPECT_TRUE(PartShown(login, "IsEmailValid")) << "a good address shows its mark";
    // The screen's buttons: each names its command, which the screen has;
    // those of the open screen are bound to it, those of a sub-view once it is in.
    for (const char* command : {"LoginWithEmail", "LoginFacebook", "PrivacyPolicy", "TermsOfService"})
        ExpectButton(login, command, command);
    // This button and the next sit inside the part of the offer they belong to, so they can be
    // bound only while that offer is shown.
    ExpectButton(login, "EnableGuestLogin/Shown/LoginAsGuest", "LoginAsGuest");
    ExpectButton(login, "EnableGoogleLogin/Shown/LoginGooglePlay", "LoginGooglePlay");
    // The buttons lie in the sub-views, but their commands are methods of the login screen. That
    // is why the lookup below searches the login screen's type and not the sub-view's.
    struct SubViewButton {
        KivoGUI::ViewModel* view;
        const char* command;
    } buttons[] = {{login._emailSignInViewModel.Get(), "AllowEmailAccountCreate"},
                   {login._emailSignInViewModel.Get(), "SubmitLogin"},
                   {login._emailSignInViewModel.Get(), "ForgotPassword"},
                   {login._emailSignInViewModel.Get(), "Cancel"},
                   {login._usernameViewModel.Get(), "UpdateUsername"},
                   {login._usernameViewModel.Get(), "CloseUsernameDialog"}};
    for (const SubViewButton& button : buttons) {
        SCOPED_TRACE(button.command);
        // Fatal, since the next line dereferences the sub-view.
        ASSERT_NE(button.view, nullptr);
        auto* click = ScreenPart(*button.view, button.command).GetComponent<KivoGUI::ClickBinding>();
        ASSERT_NE(click, nullptr);
        // Just the stored name is compared, because these sub-views have not been opened yet.
        EXPECT_EQ(click->methodName, button.command);
        EXPECT_NE(login.GetType().FindMethod(button.command), nullptr);
    }
    // The e-mail form, once open, takes the password typed into its field.
    login.LoginWithEmail();
    // Waits for the form's opening to end, at most 60 frames or one second of game time, so that
    // its field and buttons are live before they are used.
    for (int i = 0; i < 60 && login._emailSignInViewModel->IsTransitioning(); ++i) world.Step(1.0f / 60);
    auto* password = ScreenPart(*login._emailSignInViewModel, "PasswordInputField").GetComponent<Engine::UI::InputField>();
    ASSERT_NE(password, nullptr);
    password->ReplaceText("secret12");
    password->EndEdit();
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
    // The field belongs to the form, yet the typed text has to arrive in the login screen's own
    // property, which shows that the binding looks past the nearest view model.
    EXPECT_EQ(login.Password(), "secret12");
    // Its buttons reach the login screen, past the form's own view model.
    auto* submit = ScreenPart(*login._emailSignInViewModel, "SubmitLogin").GetComponent<KivoGUI::ClickBinding>();
    // The loop above found this same button and read its command name. With the form open, the
    // method itself has to be bound too.
    ASSERT_NE(submit->BoundMethod(), nullptr);
    EXPECT_EQ(submit->BoundMethod()->Name(), "SubmitLogin");
    EXPECT_EQ(submit->GetViewModel(), &login);
}

}  // namespace
