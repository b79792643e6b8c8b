/*
 * Connects the platform object to its outside services and plays the part of the device on a host
 * without one. One half registers the platform's steps and the wake-up providers that run later,
 * during start-up. The other half answers the native permission calls from a shared map of
 * settings, which the terminal can change through SetHostPermission while the client runs.
 * Permission dialogues and the settings page leave a sentence in a second shared list until
 * TakeShownDeviceScreens empties it. AnswerHostPlatformCalls puts its answers on the world's
 * bridge only where none is present, apart from what HostNativeSide does itself.
 */
#include "app/OutsideServicesWiring.h"

#include <map>
#include <memory>
#include <string>

#include "analytics/AttributionWiring.h"
#include "analytics/AttributionWrapper.h"
#include "analytics/ExperimentService.h"
#include "analytics/ExperimentWiring.h"
#include "analytics/PlatformCalls.h"
#include "app/HostNativeSide.h"
#include "core/config/AppConfig.h"
#include "dice/BuildSettings.h"
#include "engine/NativeBridge.h"
#include "engine/World.h"
#include "platform/migration/NativeMigrator.h"
#include "platform/talvion/AndroidManifestPermission.h"
#include "platform/sdk/HostCrashSdk.h"
#include "platform/sdk/HostHelpDeskSdk.h"
#include "platform/sdk/LoggedAttributionSdk.h"
#include "platform/talvion/ErrorReporters.h"
#include "platform/talvion/PlatformServiceSteps.h"
#include "platform/talvion/TalvionPlatform.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/WakeUpSteps.h"

namespace Zidavo::Client {

void RegisterOutsideServices() {
    Talvion::RegisterPlatformServiceSteps();
    Talvion::PlatformCalls::RegisterPlatformSteps();
    Talvion::RegisterExperimentPlatformSteps();
    Talvion::RegisterAttributionPlatformSteps();
    // The host belongs to the class and not to one reporter, so it can be set here before a
    // reporter object exists.
    Talvion::HockeyAppReporter::Host = Dice::BuildSettings::CrashUploadHost;
    // Step 15: the preview server configurations use their own experiments
    // application (id and both keys; the sender id stays the platform's).
    WakeUpProviders::Provide(WakeUpStep::ExperimentsPreviewSettings, [](Bootstrap& b) {
        const auto& settings = b.ExperimentsSettings();
        // Without preview settings nothing is overridden and the experiment service keeps what it
        // has.
        if (!settings) return;
        Talvion::ExperimentService::OverrideLeanplumSettings(
            {settings->AppId, settings->DevKey, settings->ProdKey, std::nullopt});
    });
    // Step 25: the app opening, with the stored player level.
    WakeUpProviders::Provide(WakeUpStep::TrackAppOpen, [](Bootstrap&) {
        // Both lookups may come back null, and then no app opening is tracked; the step does not
        // fail the start-up.
        if (Talvion::TalvionPlatform* platform = Talvion::TalvionPlatform::Existing())
            if (Talvion::PlatformCalls* calls = Talvion::PlatformCalls::Of(*platform)) calls->TrackAppOpen(std::nullopt);
    });
    // Step 30: the notification sound follows the player's setting.
    WakeUpProviders::Provide(WakeUpStep::NotificationSound, [](Bootstrap&) {
        if (Talvion::TalvionPlatform* platform = Talvion::TalvionPlatform::Existing())
            platform->SetNotificationsSoundEnabled(AppConfig::IsNotificationSoundEnabled());
    });
}

namespace {

using Talvion::AndroidManifestPermission;
using Talvion::DangerousAndroidPermission;

// The device's setting of each permission for this app, by its Android text;
// a permission not named here is not granted and refused for good when asked.
std::map<std::string, HostPermission>& HostPermissionSettings() {
    // Built on first use and handed out by reference, so SetHostPermission, the queries and the
    // bridge's answers all work on the same map.
    static std::map<std::string, HostPermission> settings;
    return settings;
}

HostPermission HostPermissionOf(const std::string& androidText) {
    // Looked up with find because operator[] would insert a missing permission with the enum's
    // zero value, which is Granted: merely asking about an unnamed permission would then grant it.
    const auto& settings = HostPermissionSettings();
    const auto it = settings.find(androidText);
    return it == settings.end() ? HostPermission::RefusedForGood : it->second;
}

std::vector<std::string>& DeviceScreensShown() {
    static std::vector<std::string> shown;
    return shown;
}

// Kept for the terminal until taken; a run without one keeps only the latest.
void NoteDeviceScreen(std::string sentence) {
    constexpr std::size_t kept = 32;
    auto& shown = DeviceScreensShown();
    // Drops the oldest sentence before adding, so the list never grows past 32: the 33rd sentence
    // pushes out the first.
    if (shown.size() == kept) shown.erase(shown.begin());
    shown.push_back(std::move(sentence));
}

std::string PermissionCallArgument(const Engine::NativeCall& call) {
    // A call without arguments asks for an empty name instead of reading past the end of the list.
    return call.arguments.empty() ? std::string() : call.arguments[0].ToString();
}

}  // namespace

void SetHostPermission(DangerousAndroidPermission permission, HostPermission setting) {
    // Replaces an earlier setting. The bridge's answers read the map at each call, so the change
    // counts from the next question on.
    HostPermissionSettings()[AndroidManifestPermission::GetPermissionsString(permission)] = setting;
}

HostPermission HostPermissionSetting(DangerousAndroidPermission permission) {
    return HostPermissionOf(AndroidManifestPermission::GetPermissionsString(permission));
}

std::vector<std::string> TakeShownDeviceScreens() {
    std::vector<std::string> shown;
    // The swap hands over the sentences and empties the shared list in one step, so each sentence
    // is taken once and a second call straight after returns nothing.
    shown.swap(DeviceScreensShown());
    return shown;
}

void AnswerHostPlatformCalls(Engine::World& world) {
    auto& bridge = world.GetNativeBridge();
    DeviceScreensShown().clear();  // a new run's device has shown nothing yet
    // Runs before the loop below, which gives an empty text only to the legacy methods that still
    // have no answer; in the other order the empty text would be there first.
    HostNativeSide::Answer(world);
    // An answer a test scripted stays.
    for (const char* method : {"getLegacyUserInfo", "getLegacyFtueStates"})
        if (!bridge.Answers(Talvion::NativeMigrator::LegacyStorageClass, method))
            bridge.Answer(Talvion::NativeMigrator::LegacyStorageClass, method, std::string());
    // A permission check that is already answered ends the set-up here: the settings are not
    // reset, and neither the settings page nor the dialogue gets an answer from this function.
    if (bridge.Answers(AndroidManifestPermission::PermissionManagerClass, "hasPermission")) return;
    // A new run starts from the device's own settings. [dc:host-storage-permitted]
    HostPermissionSettings().clear();
    for (auto storage : {DangerousAndroidPermission::READ_EXTERNAL_STORAGE, DangerousAndroidPermission::WRITE_EXTERNAL_STORAGE})
        SetHostPermission(storage, HostPermission::Granted);
    bridge.AnswerWith(AndroidManifestPermission::PermissionManagerClass, "hasPermission",
                      [](const Engine::NativeCall& call) -> Engine::Value {
                          return HostPermissionOf(PermissionCallArgument(call)) == HostPermission::Granted;
                      });
    // The app's page of the system settings, where the player would change its permissions.
    if (!bridge.Answers(AndroidManifestPermission::PermissionManagerClass, "showAppInfo"))
        bridge.AnswerWith(AndroidManifestPermission::PermissionManagerClass, "showAppInfo", [](const Engine::NativeCall&) {
            Engine::LogToConsole(HostAppInfoLine);
            NoteDeviceScreen(HostAppInfoLine);
            return Engine::Value();
        });
    // The device's dialogue answers on a later pass, as the player's tap comes back to the app.
    if (bridge.Answers(AndroidManifestPermission::PermissionManagerClass, "requestPermission")) return;
    bridge.AnswerWith(AndroidManifestPermission::PermissionManagerClass, "requestPermission",
                      [](const Engine::NativeCall& call) -> Engine::Value {
                          const std::string asked = PermissionCallArgument(call);
                          const char* answer = "OnPermissionGranted";
                          const char* told = "allowed";
                          switch (HostPermissionOf(asked)) {
                              case HostPermission::Granted: break;
                              case HostPermission::AllowedWhenAsked:
                                  // Stored so that the next hasPermission says yes. The two
                                  // refusing cases store nothing, so asking again brings the same
                                  // refusal until the setting is changed.
                                  HostPermissionSettings()[asked] = HostPermission::Granted;
                                  break;
                              case HostPermission::DeniedWhenAsked:
                                  answer = "OnPermissionDeniedShowRationale";
                                  told = "denied (the app may say why it asks)";
                                  break;
                              case HostPermission::RefusedForGood:
                                  answer = "OnPermissionDenied";
                                  told = "denied for good";
                                  break;
                          }
                          Engine::LogToConsole("The device asks the player for " + asked + ": " + told);
                          NoteDeviceScreen("The device asks the player for " + asked + ": " + told);
                          if (Engine::World* world = Engine::World::Current())
                              world->PostToMainThread([answer, asked] {
                                  // The world is looked up again when the posted work runs, since
                                  // the one that posted it may be gone by then. The captured
                                  // answer points to a string literal and the permission's name is
                                  // a copy, so both outlive this call.
                                  if (Engine::World* now = Engine::World::Current())
                                      now->GetNativeBridge().SendMessage(Talvion::TalvionPlatform::ObjectName, answer,
                                                                         asked);
                              });
                          // Says only that the request was taken. The player's answer arrives
                          // later through the posted message, so a caller must not read this as a
                          // granted permission.
                          return Engine::Value(true);
                      });
}

void InstallHostOutsideClients() {
    Talvion::Sdk::AttributionSdk::Install(std::make_shared<Talvion::Sdk::LoggedAttributionSdk>());
    Talvion::Sdk::HelpDeskSdk::Install(std::make_shared<Talvion::Sdk::HostHelpDeskSdk>());
    Talvion::Sdk::CrashSdk::Install(std::make_shared<Talvion::Sdk::HostCrashSdk>());
}

}  // namespace Zidavo::Client
