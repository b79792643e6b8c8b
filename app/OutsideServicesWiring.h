#pragma once
// The client's wiring of the outside services of the platform object: the
// experiment service (and the preview settings of wake-up step 15), string
// overrides, attribution, help desk, error reporters, permissions, message
// templates and native callbacks. dice-client installs this host's
// attribution, help-desk and crash-report clients in every run (they tell the
// client's log what the outside services would be told) and the experiments
// client of an online run (app/main.cpp: the developer server serves it);
// otherwise experiments stay inactive.
#include <string>
#include <vector>

#include "platform/talvion/AndroidManifestPermission.h"

namespace Engine {
class World;
}

namespace Zidavo::Client {

// Called by the platform wiring before the platform object starts.
void RegisterOutsideServices();

// This host's attribution, help-desk and crash-report clients, installed
// before the client starts (platform/sdk/LoggedAttributionSdk.h,
// HostHelpDeskSdk.h, HostCrashSdk.h).
void InstallHostOutsideClients();

// This host's answers to the platform's native classes: the permission
// manager reads the storage permissions as granted (a desktop process writes
// its own data folder without asking; any other reads as not granted, and its
// request is refused for good) [dc:host-storage-permitted], until the device's
// setting of a permission is changed (SetHostPermission: ":permission" in the
// terminal); a request is answered on a later pass, as the device's dialogue
// comes back, and the client's log says what the player answered; the
// app's page of the system settings is noted in the log (HostAppInfoLine);
// both device screens are also kept for the terminal (TakeShownDeviceScreens);
// the earlier native app's storage answers nothing, as on a device that never
// had that app (no account and no tutorial states to migrate), unless
// dice-client's --earlier-app names a folder of it (app/HostNativeSide.h); the native
// messages, local notifications and crash test hook as app/HostNativeSide.h says.
void AnswerHostPlatformCalls(Engine::World& world);

// The device's setting of one of this app's permissions: granted, or not
// granted with what the player answers the permission dialogue.
enum class HostPermission {
    Granted,
    AllowedWhenAsked,  // allowed, and granted from then on
    DeniedWhenAsked,   // denied, and the app may explain why it asks
    RefusedForGood,    // denied without asking ("don't ask again")
};
void SetHostPermission(Talvion::DangerousAndroidPermission permission, HostPermission setting);
inline constexpr const char* HostAppInfoLine = "The device shows the app's page of its settings";
HostPermission HostPermissionSetting(Talvion::DangerousAndroidPermission permission);

// The device's own screens the app brought up since the last call, oldest
// first, each a sentence: its permission dialogue with the player's answer,
// the app's page of its settings.
std::vector<std::string> TakeShownDeviceScreens();

}  // namespace Zidavo::Client
