// The settings screen in `dice-client online`: "settings" opens it through
// the main menu (as its settings button does) and prints it once
// it is shown; its words change the switches, the account form and the
// language (and, in a developer build, the service the client talks to),
// "settings save" saves the form, "settings close" leaves. The
// screen's alerts print as every alert does. "helpdesk" is the main menu's
// help button; each help-desk screen it (or the header's menu) opens is
// printed, with what this host's help desk holds. Each sound the client
// plays is told as it plays ("(sound) turn_played"), so the sound switch
// shows its effect: with sound off, no such line.
#include <algorithm>
#include <array>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "accounts/screens/LoginPorts.h"
#include "accounts/screens/SettingsViewModel.h"
#include "gameplay/ports/Registry.h"
#include "app/terminal/ConsoleSupport.h"
#include "app/terminal/OnlineCommandAreas.h"
#include "content/audio/AudioManager.h"
#include "content/localization/LocalizationContent.h"
#include "content/localization/LocalizationManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/GameObject.h"
#include "engine/ui/controls/Assets.h"
#include "engine/ui/controls/AudioSource.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/PointerEvents.h"
#include "engine/World.h"
#include "games/lobby/MainMenuViewModel.h"
#include "platform/sdk/HelpDeskSdk.h"
#include "platform/sdk/HostHelpDeskSdk.h"
#include "platform/talvion/TalvionPlatform.h"
#include "records/user/AccountRecords.h"
#include "records/user/UserRecords.h"
#include "services/accounts/UserService.h"
#include "social/facebook/FacebookConnectCell.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::UserService;
using Duvevoze::Common::CommonServiceFactory;
using Modules::Localization::LocalizationManager;

SettingsViewModel* Settings() {
    return CommonServiceFactory::FindService<SettingsViewModel>();
}

bool IsShown(const SettingsViewModel* settings) {
    return settings && settings->GetGameObject().ActiveInHierarchy();
}

// The settings screen's languages, in its order, by code.
constexpr std::array<const char*, 5> LanguageCodes{"en", "fr", "it", "de", "es"};

// The languages the screen's buttons offer, and "auto".
std::vector<std::string> OfferedLanguages() {
    std::vector<std::string> offered(LanguageCodes.begin(), LanguageCodes.end());
    offered.emplace_back("auto");
    return offered;
}

// Whether the client has texts in that language (a packed table).
bool HasLanguageTexts(Engine::World& world, const std::string& code) {
    return static_cast<bool>(world.GetResources().LoadText(LocalizationContent::ResourcePath(code)));
}

// The server configurations the developer options switch between, by their word.
struct ServiceWord {
    const char* word;
    ServerConfig config;
    void (SettingsViewModel::*switchTo)();
};
constexpr std::array<ServiceWord, 4> ServiceWords{{
    {"production", ServerConfig::Production, &SettingsViewModel::SwitchToProductionServices},
    {"preview", ServerConfig::Preview, &SettingsViewModel::SwitchToPreviewServices},
    {"previewnossl", ServerConfig::PreviewNoSsl, &SettingsViewModel::SwitchToPreviewNoSslServices},
    {"staging", ServerConfig::Staging, &SettingsViewModel::SwitchToStagingServices},
}};

// The service the client talks to, as the developer options mark it.
std::string CurrentService(const SettingsViewModel& settings) {
    if (settings.IsService(ServerConfig::LocalDevServer)) return "localdev";
    for (const auto& service : ServiceWords)
        if (settings.IsService(service.config)) return service.word;
    return "another";
}

// The screen's toggle of a switch, named after its property; none when the
// screen has no such toggle.
Engine::UI::Toggle* SettingsToggle(const SettingsViewModel& settings, std::string_view property) {
    for (auto* toggle : settings.GetGameObject().GetComponentsInChildren<Engine::UI::Toggle>(true))
        if (toggle->GetGameObject().Name() == property) return toggle;
    return nullptr;
}

// A switch as its toggle shows it (the view model's value where the screen has no toggle).
const char* SwitchShown(const SettingsViewModel& settings, std::string_view property, bool value) {
    const auto* toggle = SettingsToggle(settings, property);
    return Console::OnOff(toggle ? toggle->IsOn() : value);
}

// The server's switches of the account as the fetched settings left them.
std::string AccountSwitches(const SettingsViewModel& settings) {
    return std::string("promoted buddies ") + SwitchShown(settings, "TogglePromotedBuddies", settings.TogglePromotedBuddies()) +
           " | presence " + SwitchShown(settings, "TogglePresence", settings.TogglePresence());
}

std::string SettingsJoined(const std::vector<std::string>& words, const char* between) {
    std::string text;
    for (const auto& word : words) text += (text.empty() ? "" : between) + word;
    return text;
}

// What the screen's picture shows: the one the player just chose, the
// account's once loaded, else the default for the account.
std::string SettingsShownPicture(const SettingsViewModel& settings) {
    const auto shown = Engine::UI::SpriteOf(settings.CurrentProfileImage());
    const std::string name = !shown                                               ? "none"
                             : !shown->name.empty()                               ? shown->name
                             : shown->texture && !shown->texture->name.empty()    ? shown->texture->name
                                                                                  : "a picture";
    return Console::SafeText(name);
}

// The bonus-rolls row, with its remove-ads button while the inventory holds no ad removal.
std::string SettingsBonusRollsRow(const SettingsViewModel& settings) {
    return Console::TerminalText(settings.NumBonusRollsString()) +
           (settings.ShouldShowRemoveAds() ? " | remove ads: settings noads" : "");
}

void PrintSettings(OnlineTerminal& terminal, SettingsViewModel& settings) {
    // The notification-sound and presence switches show only where the
    // screen offers them (presence: while the server's feature is on).
    terminal.Print(std::string("Settings: sound ") + SwitchShown(settings, "ToggleSound", settings.ToggleSound()) +
                   (settings.OfferNotificationSoundToggle()
                        ? std::string(" | notification sound ") +
                              SwitchShown(settings, "ToggleNotificationsSound", settings.ToggleNotificationsSound())
                        : std::string()) +
                   " | scratchers " + SwitchShown(settings, "ToggleScratchers", settings.ToggleScratchers()) +
                   " | promoted buddies " +
                   SwitchShown(settings, "TogglePromotedBuddies", settings.TogglePromotedBuddies()) +
                   (settings.HasPresenceFeature()
                        ? std::string(" | presence ") + SwitchShown(settings, "TogglePresence", settings.TogglePresence())
                        : std::string()));
    // The screen's spinner while the account's switches are fetched.
    terminal.Print(std::string("Account settings: ") + (settings.IsLoading() ? "loading..." : "loaded"));
    terminal.Print("Account: name " + settings.UsernameInputField() + " | email " +
                   (settings.EmailInputField().empty() ? std::string("none") : settings.EmailInputField()) +
                   (settings.IsGuest() ? " | guest" : ""));
    const auto& language = LocalizationManager::OverrideLanguage();
    terminal.Print("Language: " + (language ? *language : std::string("auto")) + " | " + settings.BuildInfo());
    // The list's connect cell.
    const auto* connect = settings.GetGameObject().GetComponentInChildren<FacebookConnectCellViewModel>(true);
    // The screen's own mark of the connection shows its sign-out button.
    terminal.Print(std::string("Social network: ") + (connect && connect->IsFacebookConnected() ? "connected" : "not connected") +
                   (settings.IsFacebookConnected() ? " | sign-out button: settings disconnect" : ""));
    const auto& user = UserService::Instance().User();
    const std::string picture = user && user->UserPicture ? user->UserPicture->Medium.value_or("") : "";
    terminal.Print("Picture: " + (picture.empty() ? std::string("none") : Console::SafeText(picture)));
    // What the screen's picture shows: the one the player just chose, the
    // account's once loaded, else the default for the account.
    terminal.Print("Shown picture: " + SettingsShownPicture(settings));
    terminal.Print(SettingsBonusRollsRow(settings));
    // The hidden panel of a developer build: the service the client talks to
    // and the switches to another.
    if (settings.HasDeveloperOptions()) {
        std::vector<std::string> services;
        for (const auto& service : ServiceWords) services.emplace_back(service.word);
        terminal.Print("Developer options: service " + CurrentService(settings) + "; say settings service " +
                       SettingsJoined(services, "|") + " (wipes this device's data); settings texts (reload the texts).");
    }
    terminal.Print(std::string("Say: settings sound|") + (settings.OfferNotificationSoundToggle() ? "notifsound|" : "") +
                   "scratchers|buddies" + (settings.HasPresenceFeature() ? "|presence" : "") +
                   " on|off; settings name NEW; settings "
                   "email ADDRESS; settings password NEW CONFIRM; settings save; settings blocked; settings privacy|terms; settings legal (the legal notice); settings store; settings restore" +
                   (settings.CanRestorePurchases() ? std::string() : std::string(" (the screen shows no restore button here)")) +
                   "; settings login (a guest); settings photo; settings connect|disconnect; settings version (a tap on the version); settings lang " +
                   SettingsJoined(OfferedLanguages(), "|") + "; settings close.");
}

bool TopIsTransitioning() {
    if (!CommonServiceFactory::ServiceExists<KivoGUI::RootViewStack>()) return false;
    const KivoGUI::ViewModel* top = CommonServiceFactory::GetService<KivoGUI::RootViewStack>().Current();
    return top && top->IsTransitioningInHierarchy();
}

// The main menu, once the signed-in player's lobby is in; else null, and
// why when `terminal` is given.
MainMenuViewModel* SignedInMenu(OnlineTerminal* terminal) {
    const char* refusal = !UserService::Instance().IsLoggedIn()                        ? "Not signed in."
                          : !CommonServiceFactory::ServiceExists<MainMenuViewModel>() ? "The lobby is not shown yet."
                                                                                      : nullptr;
    if (refusal) {
        if (terminal) terminal->Print(refusal);
        return nullptr;
    }
    return &CommonServiceFactory::GetService<MainMenuViewModel>();
}

// As the main menu's settings button; false when it cannot.
bool OpenSettings(OnlineTerminal* terminal) {
    MainMenuViewModel* menu = SignedInMenu(terminal);
    if (!menu) return false;
    menu->ShowSettings();
    return true;
}

// "on" or "off" to a switch: a tap on its toggle when it shows the other
// state (its binding writes the flip back, or the screen's command saves it);
// the setter where the screen has no toggle. False for another word.
bool Switch(const SettingsViewModel& settings, std::string_view property, const OnlineTerminal::Arguments& args,
            const std::function<void(bool)>& set) {
    if (args.size() != 2 || (args[1] != "on" && args[1] != "off")) return false;
    const bool on = args[1] == "on";
    Engine::UI::Toggle* toggle = SettingsToggle(settings, property);
    if (!toggle || !toggle->GetGameObject().ActiveInHierarchy()) {
        set(on);
        return true;
    }
    if (toggle->IsOn() == on) return true;
    Engine::UI::PointerEventData tap;
    Engine::UI::ExecuteEvents::Execute(&toggle->GetGameObject(), tap, &Engine::UI::IPointerClickHandler::OnPointerClick);
    return true;
}

bool Language(SettingsViewModel& settings, const std::string& code) {
    if (code == "en") settings.SetEnglishLocale();
    else if (code == "fr") settings.SetFrenchLocale();
    else if (code == "it") settings.SetItalianLocale();
    else if (code == "de") settings.SetGermanLocale();
    else if (code == "es") settings.SetSpanishLocale();
    else if (code == "auto") settings.SetAutoLocale();
    else return false;
    return true;
}

// A word that acts (a button) rather than changes a value.
bool IsSettingsAction(const std::string& word) {
    static constexpr std::array<const char*, 16> actions{"save",    "close",   "blocked", "photo",   "connect",
                                                        "disconnect", "version", "privacy", "terms", "legal",
                                                        "store",   "restore", "login",   "noads", "service", "texts"};
    return std::any_of(actions.begin(), actions.end(), [&](const char* action) { return word == action; });
}

// One word of the shown screen; false when the line is not understood.
bool Change(OnlineTerminal& terminal, SettingsViewModel& settings, const OnlineTerminal::Arguments& args,
            Engine::Subscription& connectWatch) {
    const std::string& word = args[0];
    if (word == "sound") return Switch(settings, "ToggleSound", args, [&](bool on) { settings.SetToggleSound(on); });
    if (word == "notifsound") return Switch(settings, "ToggleNotificationsSound", args, [&](bool on) { settings.SetToggleNotificationsSound(on); });
    if (word == "scratchers") return Switch(settings, "ToggleScratchers", args, [&](bool on) { settings.SetToggleScratchers(on); });
    if (word == "buddies") return Switch(settings, "TogglePromotedBuddies", args, [&](bool on) { settings.SetTogglePromotedBuddies(on); });
    if (word == "presence" && !settings.HasPresenceFeature())
        return terminal.Print("The screen shows no presence switch: the server's presence feature is off."), true;
    if (word == "presence") return Switch(settings, "TogglePresence", args, [&](bool on) { settings.SetTogglePresence(on); });
    if (word == "name" && args.size() == 2) return settings.SetUsernameInputField(args[1]), true;
    if (word == "email" && args.size() == 2) return settings.SetEmailInputField(args[1]), true;
    if (word == "password" && args.size() == 3) {
        settings.SetPasswordInputField(args[1]);
        settings.OnConfirmPasswordInputComplete(args[2]);
        if (!settings.PasswordsMatch()) terminal.Print("The two passwords differ.");
        return true;
    }
    if (word == "lang" && args.size() == 2) return Language(settings, args[1]);
    if (word == "blocked" && args.size() == 1) return settings.ManageBlockedUsers(), true;
    // The picture button: the albums of the social network (connected first).
    if (word == "photo" && args.size() == 1) return settings.SetProfileImage(), true;
    if (word == "connect" && args.size() == 1) {
        auto* connect = settings.GetGameObject().GetComponentInChildren<FacebookConnectCellViewModel>(true);
        if (!connect) return terminal.Print("The social network is not available here."), true;
        // The cell announces the connection once the token is attached.
        connectWatch = connect->ListenOnPropertyChanged(
            [&terminal, self = Engine::Ref<SettingsViewModel>(&settings), cell = Engine::Ref<FacebookConnectCellViewModel>(connect),
             announced = false](KivoGUI::PropertyName name, const Engine::Value&) mutable {
                if (announced || !cell || !name || *name != "IsFacebookConnected" || !cell->IsFacebookConnected()) return;
                announced = true;
                if (self) self->SetIsFacebookConnected(true);
                terminal.Print("Social network connected.");
            });
        connect->LoginFacebook();
        return true;
    }
    if (word == "disconnect" && args.size() == 1) return settings.LogoutFacebook(), true;
    if (word == "save" && args.size() == 1) return settings.SaveSettings(), true;
    // The legal links (the page opened is printed), the store's bonus rolls,
    // the restore of purchases, and a guest's way to the login screen.
    if (word == "privacy" && args.size() == 1) return settings.PrivacyPolicy(), true;
    if (word == "terms" && args.size() == 1) return settings.TermsOfService(), true;
    if (word == "legal" && args.size() == 1) return settings.LegalPopup(), true;
    if (word == "store" && args.size() == 1) return settings.BonusRollsIAP(), true;
    if (word == "noads" && args.size() == 1) {
        if (!settings.ShouldShowRemoveAds()) return terminal.Print("The settings offer no ad removal now."), true;
        return settings.RemoveAds(), true;
    }
    if (word == "restore" && args.size() == 1) return settings.RestorePurchases(), true;
    if (word == "login" && args.size() == 1) {
        if (!settings.IsGuest()) return terminal.Print("Only a guest signs in from the settings."), true;
        return settings.LoginFromGuest(), true;
    }
    // A tap on the version text (the developer options count them).
    if (word == "version" && args.size() == 1) return settings.HandleVersionTapped(), true;
    // The developer options' switches of the server and reload of the texts.
    if ((word == "service" && args.size() == 2) || (word == "texts" && args.size() == 1)) {
        if (!settings.HasDeveloperOptions()) return terminal.Print("This build has no developer options."), true;
        if (word == "texts") {
            settings.UpdateLocalizations();
            return terminal.Print("Texts reloaded."), true;
        }
        const auto service = std::find_if(ServiceWords.begin(), ServiceWords.end(),
                                          [&](const ServiceWord& s) { return args[1] == s.word; });
        if (service == ServiceWords.end()) return false;
        // The busy notice the screen leaves up until the player restarts
        // comes with the busy overlay's line (the account commands' watcher).
        (settings.*(service->switchTo))();
        return true;
    }
    if (word == "close" && args.size() == 1) {
        settings.ExitSettings();
        terminal.Print("Settings closed.");
        return true;
    }
    return false;
}

}  // namespace

void AddSettingsCommands(OnlineTerminal& terminal) {
    // Asked for and not shown yet: a push that met another screen's
    // transition is dropped, so the watcher asks again, as a player taps again.
    auto opening = std::make_shared<bool>(false);
    auto connectWatch = std::make_shared<Engine::Subscription>();
    terminal.AddCommand("settings", "open the settings screen (\"settings\" alone lists its words)",
                        [opening, connectWatch](OnlineTerminal& t, const OnlineTerminal::Arguments& args) {
                            SettingsViewModel* settings = Settings();
                            if (!IsShown(settings)) {
                                if (!args.empty()) t.Print("The settings screen is not open: \"settings\" opens it.");
                                *opening = OpenSettings(&t);
                                return;
                            }
                            if (args.empty()) return PrintSettings(t, *settings);
                            // Only the languages of the screen's buttons; one the client
                            // has no texts in is chosen, and its texts stay English.
                            const bool language = args[0] == "lang" && args.size() == 2;
                            if (language) {
                                const auto offered = OfferedLanguages();
                                if (std::find(offered.begin(), offered.end(), args[1]) == offered.end())
                                    return t.Print("The screen offers no language \"" + args[1] +
                                                   "\"; its languages: " + SettingsJoined(offered, ", ") + ".");
                            }
                            try {
                                if (!Change(t, *settings, args, *connectWatch)) t.Print("Say \"settings\" for the settings' words.");
                                else if (!IsSettingsAction(args[0])) t.Print("Settings changed.");
                                if (language && args[1] != "auto" && !HasLanguageTexts(t.World(), args[1]))
                                    t.Print("The client has no texts in \"" + args[1] + "\": they stay in English.");
                            } catch (const std::exception& e) {
                                t.Print(std::string("! ") + e.what());
                            }
                        });
    // The main menu's help button: the help desk opens a moment later.
    terminal.AddCommand("helpdesk", "open the help desk (the main menu's help button)",
                        [](OnlineTerminal& t, const OnlineTerminal::Arguments&) {
                            MainMenuViewModel* menu = SignedInMenu(&t);
                            if (!menu) return;
                            t.Print("Opening the help desk...");
                            menu->ShowHelp();
                        });
    // The sounds the audio manager plays, each once, by its clip's name.
    terminal.AddWatcher([source = Engine::Ref<Engine::UI::AudioSource>(),
                         heard = std::size_t{0}](OnlineTerminal& t) mutable {
        if (!source) {
            AudioManager* audio = CommonServiceFactory::FindService<AudioManager>();
            Engine::UI::AudioSource* found = audio ? audio->GetComponent<Engine::UI::AudioSource>() : nullptr;
            if (!found) return;
            source = Engine::Ref<Engine::UI::AudioSource>(found);
            heard = 0;
        }
        const auto& played = source->OneShots();
        for (; heard < played.size(); ++heard) t.Print("(sound) " + Console::SafeText(played[heard]));
    });
    // The help desk's screens as its client opens them.
    terminal.AddWatcher([seen = std::size_t{0}](OnlineTerminal& t) mutable {
        const auto sdk = Talvion::Sdk::HelpDeskSdk::Installed();
        if (!sdk) return;
        const auto& calls = sdk->Calls();
        for (; seen < calls.size(); ++seen) {
            const auto& call = calls[seen];
            std::string screen;
            if (call.Op == "ShowFAQs") screen = "the FAQ list";
            else if (call.Op == "ShowSingleFAQ") screen = "the FAQ " + call.Args[0].get<std::string>();
            else if (call.Op == "ShowFAQSection") screen = "the FAQ section " + call.Args[0].get<std::string>();
            else continue;
            t.Print("Help desk: " + screen + " opened (" + Talvion::Sdk::HostHelpDeskSdk::NoContent + ").");
        }
    });
    // The help desk's unread count each time native code reports one to the
    // platform object (its answer to the count asked for, or its own news).
    struct UnreadCounts {
        Engine::Ref<Talvion::TalvionPlatform> platform;
        std::size_t handler = 0;
        std::vector<int> told;
    };
    terminal.AddWatcher([counts = std::make_shared<UnreadCounts>()](OnlineTerminal& t) {
        Talvion::TalvionPlatform* platform = Talvion::TalvionPlatform::Existing();
        if (platform && platform != counts->platform.Get()) {
            counts->platform = Engine::Ref<Talvion::TalvionPlatform>(platform);
            counts->handler = platform->OnHelpNotificationCountReceived.Add(
                [weak = std::weak_ptr<UnreadCounts>(counts)](int count) {
                    if (const auto held = weak.lock()) held->told.push_back(count);
                });
        }
        for (const int count : counts->told)
            t.Print("Help desk: " + std::to_string(count) + (count == 1 ? " unread message." : " unread messages."));
        counts->told.clear();
    });
    // The screen is printed each time it has come in.
    // The account's switches are told again once their fetch has answered.
    // A version change (the developer command "setversion") while the screen
    // shows can take the presence switch off the screen or put it back, and
    // changes the version line: both are told as they change.
    struct ShownRows {
        bool presence = false;
        std::string version;
        std::string picture;     // the picture arrives after the screen (loaded, or just chosen)
        std::string bonusRolls;  // the count arrives with the inventory
    };
    terminal.AddWatcher([opening, shown = false, loading = false, rows = ShownRows{}](OnlineTerminal& t) mutable {
        SettingsViewModel* settings = Settings();
        const bool now = IsShown(settings) && !settings->IsTransitioning();
        if (now && !shown) {
            PrintSettings(t, *settings);
            rows = {settings->HasPresenceFeature(), settings->BuildInfo(), SettingsShownPicture(*settings),
                    SettingsBonusRollsRow(*settings)};
        } else if (now) {
            if (const bool presence = settings->HasPresenceFeature(); presence != rows.presence) {
                rows.presence = presence;
                t.Print(presence ? std::string("The presence switch shows now: presence ") +
                                       SwitchShown(*settings, "TogglePresence", settings->TogglePresence()) +
                                       " (settings presence on|off)."
                                 : std::string("The presence switch is gone: the server's presence feature is off."));
            }
            if (const std::string& version = settings->BuildInfo(); version != rows.version) {
                rows.version = version;
                t.Print("Version: " + version);
            }
            if (std::string picture = SettingsShownPicture(*settings); picture != rows.picture) {
                rows.picture = std::move(picture);
                t.Print("Shown picture: " + rows.picture);
            }
            if (std::string bonusRolls = SettingsBonusRollsRow(*settings); bonusRolls != rows.bonusRolls) {
                rows.bonusRolls = std::move(bonusRolls);
                t.Print(rows.bonusRolls);
            }
        }
        // A fetch may answer while the screen still slides in: it counts from
        // the screen's opening on, and is told once the screen is shown.
        if (IsShown(settings) && settings->IsLoading()) loading = true;
        else if (now && loading) {
            loading = false;
            t.Print("Account settings loaded: " + AccountSwitches(*settings));
        }
        if (!IsShown(settings)) loading = false;
        shown = now;
        if (now || IsShown(settings)) *opening = false;
        else if (*opening && settings && !TopIsTransitioning()) *opening = OpenSettings(nullptr);
    });
}

}  // namespace Zidavo::Client
