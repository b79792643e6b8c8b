// The device in the player's hand: "turn" turns it a quarter, as a player
// turns a phone or a tablet, and ":rotation on|off" is the device's own
// automatic-rotation setting (the system setting the screen manager reads
// through the native bridge). This host has no display that turns by itself,
// so the terminal stands in for the device: it turns the screen only where
// the device would, under automatic rotation to an orientation the app
// allows and with the device's rotation on, and it prints each new size of
// the screen once the app has measured it. ":network wifi|cell|none" is the
// device's network as its signal or its settings change it: the reachability
// the app reads (its requests fail at once without one, and the analytics
// service keeps its batches stored until the network is back). ":deviceinfo"
// shows the device's facts as the game reads them, what each reader hands
// the services by key and the placeholder identifiers, and writes both
// readers' device logs. ":sdkconfig" shows the platform's remote
// configuration as the client runs with it, its ad networks' tracking on a
// second line; ":sdkconfig refresh" downloads it anew at once (no cache
// test) and ":sdkconfig unload" forgets it, cache and all, back to the
// defaults. ":permission" is the device's setting of one of the app's
// permissions (the storage the help desk asks for, say): granted, or what the
// player answers when the app asks for it.
#include <cctype>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/OutsideServicesWiring.h"
#include "app/terminal/ConsoleSupport.h"
#include "app/terminal/OnlineCommandAreas.h"
#include "core/events/DomainEvents.h"
#include "engine/Application.h"
#include "engine/NativeBridge.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "platform/EngineDeviceInfo.h"
#include "platform/NativeDeviceFacts.h"
#include "platform/NativeInfo.h"
#include "platform/ScreenManager.h"
#include "platform/talvion/TPRemoteConfig.h"
#include "platform/talvion/TalvionPlatform.h"
#include "ui/widgets/layout/Orientation.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::DomainEventSubscription;

std::string SizeText(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

// Whether the device turns to the other orientation of this screen by
// itself: it must rotate automatically and the app must allow the target.
bool DeviceTurns(const Engine::Screen& screen) {
    if (screen.Orientation() != Engine::ScreenOrientation::AutoRotation) return false;
    const bool upright = screen.Height() >= screen.Width();
    if (upright) return screen.AutorotateToLandscapeLeft() || screen.AutorotateToLandscapeRight();
    return screen.AutorotateToPortrait() || screen.AutorotateToPortraitUpsideDown();
}

// A reader's facts by key as the services are handed them, the identifiers
// masked as in the device logs.
std::string FactsByKeyText(const std::map<std::string, std::string>& facts) {
    std::string text;
    for (const auto& [key, value] : facts) {
        const bool identifier = key == "imei" || key == "serial" || key == "device_id" || key == "mac_address";
        text += (text.empty() ? "" : ", ") + key + "=" + (identifier ? DeviceFacts::MaskIdentifier(value) : value);
    }
    return text;
}

const char* VarnexStoreName(NativeInfo::Store store) {
    switch (store) {
        case NativeInfo::Store::Apple: return "Apple";
        case NativeInfo::Store::Amazon: return "Amazon";
        case NativeInfo::Store::Google: break;
    }
    return "Google";
}

std::string RemoteConfigText(const Talvion::TPRemoteConfig& config) {
    std::ostringstream text;
    text << "Platform configuration: heartbeats " << Console::OnOff(config.heartbeatPulseEnabled) << " (every "
         << config.heartbeatPulseInterval << " s, missed ones sent after pauses up to "
         << config.heartbeatBackfillThreshold << " s, sampling id " << config.heartbeatSamplingId
         << "); frame-rate reports " << Console::OnOff(config.performanceFPSReportingEnabled) << " (every "
         << config.performanceFPSReportingInterval << " s); client metrics "
         << Console::OnOff(config.reportClientMetricsEnabled) << " (" << config.clientMetricsSamplingEventPercentage
         << "% of events, " << config.clientMetricsSamplingDevicePercentage << "% of devices); kept for "
         << config.configFreshness << " minutes.";
    return text.str();
}

// The ads library's per-network part of the same file.
std::string AdNetworksText(Talvion::TPRemoteConfig& config) {
    std::string text;
    for (const auto& [name, network] : config.AdConfigManager().NetworkConfigs())
        text += (text.empty() ? "" : ", ") + name + " (age tracking " + Console::OnOff(network.AgeTracking) +
                ", gender tracking " + Console::OnOff(network.GenderTracking) + ", location tracking " +
                Console::OnOff(network.LocationTracking) + ")";
    return "Ad networks of the platform configuration: " + (text.empty() ? std::string("none") : text) + ".";
}

// ":permission NAME SETTING": NAME is a permission's name in any case
// (WRITE_EXTERNAL_STORAGE) or "storage" for reading and writing it.
std::vector<Talvion::DangerousAndroidPermission> PermissionsNamed(std::string name) {
    using Talvion::DangerousAndroidPermission;
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (name == "STORAGE")
        return {DangerousAndroidPermission::READ_EXTERNAL_STORAGE, DangerousAndroidPermission::WRITE_EXTERNAL_STORAGE};
#define DICE_PERMISSION_NAMED(value) \
    if (name == #value) return {DangerousAndroidPermission::value};
    TALVION_DANGEROUS_PERMISSIONS(DICE_PERMISSION_NAMED)
#undef DICE_PERMISSION_NAMED
    return {};
}

const char* HostPermissionText(HostPermission setting) {
    switch (setting) {
        case HostPermission::Granted: return "granted";
        case HostPermission::AllowedWhenAsked: return "not granted; when asked, the player allows it";
        case HostPermission::DeniedWhenAsked: return "not granted; when asked, the player denies it";
        case HostPermission::RefusedForGood: return "not granted; refused for good, the player is not asked";
    }
    return "granted";
}

struct DeviceState {
    bool rotationOn = true;
    int shownWidth = 0;
    int shownHeight = 0;
    DomainEventSubscription onLayout;
};

}  // namespace

void AddDeviceCommands(OnlineTerminal& terminal) {
    using Args = OnlineTerminal::Arguments;
    auto state = std::make_shared<DeviceState>();
    const Engine::Screen& screen = terminal.World().GetScreen();
    state->shownWidth = screen.Width();
    state->shownHeight = screen.Height();
    // The app's measure of each new size, as its screens lay themselves out for it.
    state->onLayout = DomainEvents::Subscribe<ScreenLayoutChangedEvent>(
        [weak = std::weak_ptr<OnlineTerminal>(terminal.shared_from_this()),
         weakState = std::weak_ptr<DeviceState>(state)](const ScreenLayoutChangedEvent& e) {
            const auto t = weak.lock();
            const auto s = weakState.lock();
            if (!t || !s || (e.Width == s->shownWidth && e.Height == s->shownHeight)) return;
            s->shownWidth = e.Width;
            s->shownHeight = e.Height;
            t->Print("Screen: " + SizeText(e.Width, e.Height) + ", " +
                     (e.IsLandscape ? "landscape layout." : "portrait layout."));
        });
    // A panel that docks into another place when the screen turns (the side
    // column's panel) is seen moving: each new place is said once, at the
    // frame's end; where the scene first put it is not news.
    terminal.AddWatcher([docked = std::map<std::string, std::string>()](OnlineTerminal& t) mutable {
        for (const auto* docker : t.World().FindObjectsOfType<OrientationDocker>(true)) {
            const Engine::GameObject& panel = docker->GetGameObject();
            const Engine::GameObject* place = panel.Parent();
            const auto* port = place ? place->GetComponent<OrientationDockingPort>() : nullptr;
            const std::string at = place ? place->Name() : std::string();
            const auto seen = docked.find(panel.Name());
            if (seen == docked.end()) {
                docked.emplace(panel.Name(), at);
                continue;
            }
            if (seen->second == at) continue;
            seen->second = at;
            t.Print("The panel \"" + panel.Name() + "\" moves into its " +
                    (port ? (port->IsLandscape() ? "landscape" : "portrait") : std::string("new")) + " place (" + at + ").");
        }
    });
    terminal.AddCommand("turn", "turn the device a quarter, as turning a phone or a tablet in the hand",
                        [state](OnlineTerminal& t, const Args&) {
                            Engine::Screen& screen = t.World().GetScreen();
                            const std::string size = SizeText(screen.Width(), screen.Height());
                            if (!state->rotationOn)
                                return t.Print("The screen stays " + size + ": the device's automatic rotation is off.");
                            if (!DeviceTurns(screen))
                                return t.Print("The screen stays " + size + ": the app keeps it upright on this screen.");
                            screen.SetSize(screen.Height(), screen.Width());
                            t.Print("The device turns.");
                        });
    terminal.AddCommand(":rotation", ":rotation on|off: the device's automatic rotation, as its settings switch it",
                        [state](OnlineTerminal& t, const Args& args) {
                            if (args.size() != 1 || (args[0] != "on" && args[0] != "off"))
                                return t.Print("Say: :rotation on, or :rotation off.");
                            state->rotationOn = args[0] == "on";
                            // The system setting "accelerometer_rotation": 0 while the user has locked it.
                            t.World().GetNativeBridge().Answer(ScreenManager::SystemSettingsClass, "getInt",
                                                               Engine::Value(state->rotationOn ? 1 : 0));
                            t.Print(std::string("The device's automatic rotation is ") + (state->rotationOn ? "on." : "off."));
                        });
    terminal.AddCommand(":network", ":network wifi|cell|none: the device's network, as its signal or its settings change it",
                        [](OnlineTerminal& t, const Args& args) {
                            static const std::map<std::string, Engine::NetworkReachability> networks = {
                                {"wifi", Engine::NetworkReachability::ReachableViaLocalAreaNetwork},
                                {"cell", Engine::NetworkReachability::ReachableViaCarrierDataNetwork},
                                {"none", Engine::NetworkReachability::NotReachable},
                            };
                            const auto network = args.size() == 1 ? networks.find(args[0]) : networks.end();
                            if (network == networks.end())
                                return t.Print("Say: :network wifi, :network cell, or :network none.");
                            t.World().GetApplication().SetInternetReachability(network->second);
                            t.Print(network->first == "none" ? std::string("The device has no network.")
                                                             : "The device's network is " + network->first + ".");
                        });
    // Identifiers stay masked here as in the logs: a terminal's scrollback is
    // copied into reports as readily as a log file.
    terminal.AddCommand(":deviceinfo", ":deviceinfo: the device's facts as the game reads them (identifiers masked), also written to the log",
                        [](OnlineTerminal& t, const Args&) {
                            EngineDeviceInfo::LogNativeInfo(t.World(), false);
                            NativeInfo::LogNativeInfo(t.World(), false, true);
                            t.Print("The device, as the game reads it:");
                            std::string text = EngineDeviceInfo::NativeInfoText(t.World(), false);
                            for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
                                end = text.find('\n', start);
                                if (end == std::string::npos) end = text.size();
                                std::string line = text.substr(start, end - start);
                                if (line.rfind("NativeInfo: ", 0) == 0) line.erase(0, 12);
                                if (!line.empty()) t.Print("  " + line);
                            }
                            t.Print("The game's reader hands the services: " +
                                    FactsByKeyText(EngineDeviceInfo::GetInfoDictionary(t.World(), false)) + ".");
                            t.Print("The platform's reader hands its services: " +
                                    FactsByKeyText(NativeInfo::GetInfoDictionary(t.World(), false, true)) +
                                    "; its store " + VarnexStoreName(NativeInfo::GetVarnexStore()) + ".");
                            // Kept from the first time they are asked for, as the device has none.
                            t.Print("Placeholder identifiers: vendor " +
                                    DeviceFacts::MaskIdentifier(NativeInfo::GetIdForVendor(t.World(), false)) +
                                    ", advertising " + DeviceFacts::MaskIdentifier(NativeInfo::GetAdId(t.World(), false)) +
                                    ".");
                            t.Print("Both device logs are written to the client log.");
                        });
    // The app fills the whole screen (no status bar) while it loads and leaves
    // full screen once its main scenes are up.
    if (screen.FullScreen()) terminal.Print("The app fills the whole screen.");
    terminal.AddWatcher([fullScreen = screen.FullScreen()](OnlineTerminal& t) mutable {
        const bool now = t.World().GetScreen().FullScreen();
        if (now == fullScreen) return;
        fullScreen = now;
        t.Print(now ? "The app fills the whole screen." : "The app leaves full screen: the device's status bar shows again.");
    });
    // The device's own screens the app brings up: its permission dialogue
    // (with what the player answers) and the app's page of its settings.
    terminal.AddWatcher([](OnlineTerminal& t) {
        for (const std::string& sentence : TakeShownDeviceScreens()) t.Print(sentence + ".");
    });
    // The app's permissions as the device's settings hold them, and what the
    // player answers when the app asks.
    terminal.AddCommand(":permission", ":permission NAME|storage [on|allow|deny|never]: the device's setting of an app permission (on: granted; allow, deny: what the player answers when asked; never: refused for good)",
                        [](OnlineTerminal& t, const Args& args) {
                            static const std::map<std::string, HostPermission> settings = {
                                {"on", HostPermission::Granted},
                                {"allow", HostPermission::AllowedWhenAsked},
                                {"deny", HostPermission::DeniedWhenAsked},
                                {"never", HostPermission::RefusedForGood},
                            };
                            const std::vector<Talvion::DangerousAndroidPermission> permissions =
                                args.empty() ? std::vector<Talvion::DangerousAndroidPermission>{} : PermissionsNamed(args[0]);
                            const auto setting = args.size() == 2 ? settings.find(args[1]) : settings.end();
                            if (permissions.empty() || args.size() > 2 || (args.size() == 2 && setting == settings.end()))
                                return t.Print("Say: :permission NAME, or :permission NAME on|allow|deny|never "
                                               "(NAME: storage, or a permission such as CAMERA).");
                            for (auto permission : permissions) {
                                if (setting != settings.end()) SetHostPermission(permission, setting->second);
                                t.Print("The app's " + std::string(Talvion::PermissionName(permission)) +
                                        " permission: " + HostPermissionText(HostPermissionSetting(permission)) + ".");
                            }
                        });
    terminal.AddCommand(":sdkconfig", ":sdkconfig [refresh|unload]: the platform's remote configuration; refresh downloads it anew, unload forgets it",
                        [](OnlineTerminal& t, const Args& args) {
                            Talvion::TalvionPlatform* platform = Talvion::TalvionPlatform::Existing();
                            Talvion::TPRemoteConfig* config = platform ? platform->RemoteConfig() : nullptr;
                            if (!config) return t.Print("The platform has no remote configuration in this run.");
                            if (args.empty()) {
                                t.Print(RemoteConfigText(*config));
                                return t.Print(AdNetworksText(*config));
                            }
                            if (args.size() == 1 && args[0] == "refresh") {
                                // The platform's own callback runs when it is processed, as at start-up.
                                config->LoadLatestRemoteVersion(config->GenerateConfigurationUrl());
                                return t.Print("Downloading the platform configuration; \":sdkconfig\" shows it.");
                            }
                            if (args.size() == 1 && args[0] == "unload") {
                                config->UnloadRemoteConfiguration();
                                return t.Print("The platform configuration is forgotten: " + RemoteConfigText(*config));
                            }
                            t.Print("Say: :sdkconfig, :sdkconfig refresh, or :sdkconfig unload.");
                        });
}

}  // namespace Zidavo::Client
