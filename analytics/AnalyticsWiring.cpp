/*
 * Connects analytics to the platform's start-up steps and picks the hosts a run talks to. One
 * optional override, shared by the four address getters, stands in for the build settings while it
 * is set. The Analytics step copies key, build type and hosts into the component's static fields
 * and then creates the component; the other steps look it up and skip the service when there is
 * none. An override set after that copy reaches the collector hosts only when the step runs again.
 */
#include "analytics/AnalyticsWiring.h"

#include <optional>

#include "analytics/AnalyticsServiceAndroid.h"
#include "analytics/ExperimentService.h"
#include "analytics/ExperimentWiring.h"
#include "dice/BuildSettings.h"
#include "engine/World.h"
#include "platform/talvion/PlatformSteps.h"
#include "platform/talvion/TalvionPlatform.h"
#include "platform/talvion/TalvionPlatformConfig.h"

namespace Talvion {

namespace {

std::optional<std::string>& RunHost() {
    static std::optional<std::string> host;
    return host;
}

// Looked up afresh on each call and null while there is no component, so every caller tests the
// result.
AnalyticsService* Service() {
    AnalyticsServiceAndroid* component = AnalyticsServiceAndroid::Instance();
    return component ? &component->Service() : nullptr;
}

}  // namespace

void PointAnalyticsAtServerForThisRun(const std::string& serverUrl) {
    const std::string scheme = "http://";
    if (serverUrl.rfind(scheme, 0) != 0) return;
    std::string authority = serverUrl.substr(scheme.size());
    authority = authority.substr(0, authority.find('/'));
    const std::string host = authority.substr(0, authority.find(':'));
    const std::string port = authority.find(':') == std::string::npos ? "" : authority.substr(authority.find(':'));
    if (host != "localhost" && host != "127.0.0.1") return;
    // Both accepted names are stored as localhost, because a key label in front needs a host name,
    // not a numeric address: the example above gives "localhost:8080".
    RunHost() = "localhost" + port;
}

std::string AnalyticsEventHostForThisRun() { return RunHost().value_or(Dice::BuildSettings::AnalyticsEventHost); }

std::string AnalyticsRegistrationHostForThisRun() {
    return RunHost().value_or(Dice::BuildSettings::AnalyticsRegistrationHost);
}

std::string SdkConfigRootForThisRun() {
    // The override is stored without a scheme, so it is put back here; the collector hosts above
    // go out bare.
    return RunHost() ? "http://" + *RunHost() : std::string(Dice::BuildSettings::TalvionSdkConfigUrl);
}

std::string SegmentUrlRootForThisRun() {
    return RunHost() ? "http://" + *RunHost() + "/segments/user" : std::string(Dice::BuildSettings::TalvionSegmentUrl);
}

void ResetAnalyticsHostsForTests() { RunHost().reset(); }

void RegisterAnalyticsPlatformSteps() {
    PlatformStepProviders::Provide(PlatformStep::Analytics, [](TalvionPlatform& platform) {
        if (const TalvionPlatformConfig* config = platform.SDKConfig()) {
            AnalyticsServiceAndroid::ApiKey = config->VarnexKey();
            AnalyticsServiceAndroid::BuildType =
                config->ProductionMode() ? AnalyticsBuildType::Production : AnalyticsBuildType::Debug;
        }
        // Set even without a configuration, and before the early return below, so a repeated run
        // refreshes the hosts too.
        AnalyticsServiceAndroid::EventCollectorHost = AnalyticsEventHostForThisRun();
        AnalyticsServiceAndroid::RegistrationHost = AnalyticsRegistrationHostForThisRun();
        // An initialisation run again keeps the service it started, with its
        // one device-token handler: a second one would post the same stored
        // batches as the first. [dc:reinitialize-keeps-analytics]
        if (platform.GetComponent<AnalyticsServiceAndroid>()) return;
        // A token can arrive long after this step has returned, so the handler tests its reference
        // before use.
        Engine::Ref<TalvionPlatform> owner(&platform);
        AnalyticsServiceAndroid::OnDeviceTokenReceived().Add([owner](const std::string& token) {
            if (owner) owner->ReceiveDeviceToken(token);
        });
        platform.UninstallAnalyticsHandler = [] {
            if (AnalyticsService* service = Service()) service->Uninstall();
        };
        AnalyticsServiceAndroid::Instantiate(platform.GetGameObject());
    });
    PlatformStepProviders::Provide(PlatformStep::TrackInstall, [](TalvionPlatform&) {
        const TrackArgs none;
        if (AnalyticsService* service = Service()) service->TrackInstall(&none);
    });
    PlatformStepProviders::Provide(PlatformStep::GaidFailure, [](TalvionPlatform& platform) {
        if (AnalyticsService* service = Service())
            service->TrackEvent(AnalyticsEventType::Custom, std::string("gaid_failure"), AnalyticsEventPriority::Medium,
                                TrackArgs{"reason", platform.GaidFailureReason()});
    });
    // A marketing custom event: to analytics (keeping the single-precision
    // time) and to the experiment service.
    PlatformStepProviders::Provide(PlatformStep::StartupComplete, [](TalvionPlatform& platform) {
        const Engine::Clock& clock = platform.GetWorld().GetTime();
        const auto frameCount = static_cast<int32_t>(clock.FrameCount());
        const auto timeSinceStartup = static_cast<float>(clock.RealtimeSinceStartup());
        if (AnalyticsService* service = Service())
            service->TrackEvent(AnalyticsEventType::Game, std::string("startup_complete"), AnalyticsEventPriority::Medium,
                                TrackArgs{"frameCount", frameCount, "timeSinceStartup", timeSinceStartup});
        // Independent of the analytics service: either one can be absent and the other still gets
        // the same two values, read once above.
        if (ExperimentService* experiments = ExperimentsOf(platform))
            experiments->TrackCustomEvent("startup_complete",
                                          AnyValue{{"frameCount", frameCount}, {"timeSinceStartup", timeSinceStartup}});
    });
}

}  // namespace Talvion
