#include "app/OutsideServicesWiring.h"

#include <memory>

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
    Talvion::HockeyAppReporter::Host = Dice::BuildSettings::CrashUploadHost;
    // Step 15: the preview server configurations use their own experiments
    // application (id and both keys; the sender id stays the platform's).
    WakeUpProviders::Provide(WakeUpStep::ExperimentsPreviewSettings, [](Bootstrap& b) {
        const auto& settings = b.ExperimentsSettings();
        if (!settings) return;
        Talvion::ExperimentService::OverrideLeanplumSettings(
            {settings->AppId, settings->DevKey, settings->ProdKey, std::nullopt});
    });
    // Step 25: the app opening, with the stored player level.
    WakeUpProviders::Provide(WakeUpStep::TrackAppOpen, [](Bootstrap&) {
        if (Talvion::TalvionPlatform* platform = Talvion::TalvionPlatform::Existing())
            if (Talvion::PlatformCalls* calls = Talvion::PlatformCalls::Of(*platform)) calls->TrackAppOpen(std::nullopt);
    });
    // Step 30: the notification sound follows the player's setting.
    WakeUpProviders::Provide(WakeUpStep::NotificationSound, [](Bootstrap&) {
        if (Talvion::TalvionPlatform* platform = Talvion::TalvionPlatform::Existing())
            platform->SetNotificationsSoundEnabled(AppConfig::IsNotificationSoundEnabled());
    });
}

void AnswerHostPlatformCalls(Engine::World& world) {
    using Talvion::AndroidManifestPermission;
    using Talvion::DangerousAndroidPermission;
    auto& bridge = world.GetNativeBridge();
    HostNativeSide::Answer(world);
    // An answer a test scripted stays.
    for (const char* method : {"getLegacyUserInfo", "getLegacyFtueStates"})
        if (!bridge.Answers(Talvion::NativeMigrator::LegacyStorageClass, method))
            bridge.Answer(Talvion::NativeMigrator::LegacyStorageClass, method, std::string());
    if (bridge.Answers(AndroidManifestPermission::PermissionManagerClass, "hasPermission")) return;
    bridge.AnswerWith(AndroidManifestPermission::PermissionManagerClass, "hasPermission",
                      [](const Engine::NativeCall& call) -> Engine::Value {
                          const std::string asked = call.arguments.empty() ? std::string() : call.arguments[0].ToString();
                          for (auto storage : {DangerousAndroidPermission::READ_EXTERNAL_STORAGE,
                                               DangerousAndroidPermission::WRITE_EXTERNAL_STORAGE})
                              if (asked == AndroidManifestPermission::GetPermissionsString(storage)) return true;
                          return false;
                      });
}

void InstallHostOutsideClients() {
    Talvion::Sdk::AttributionSdk::Install(std::make_shared<Talvion::Sdk::LoggedAttributionSdk>());
    Talvion::Sdk::HelpDeskSdk::Install(std::make_shared<Talvion::Sdk::HostHelpDeskSdk>());
    Talvion::Sdk::CrashSdk::Install(std::make_shared<Talvion::Sdk::HostCrashSdk>());
}

}  // namespace Zidavo::Client
