#pragma once
// The platform object's start-up, in its fixed order, and the providers
// through which the services that live above platform/ (analytics,
// experiments, attribution, help desk, error reporters, player info,
// heartbeat, performance, permissions, message templates) join it. The
// platform does its own steps itself; a step that belongs to a later service
// runs its providers in registration order, and without one it is skipped
// with one Debug line. The order never changes; the table is in
// PlatformSteps.cpp.
//
//   PlatformStepProviders::Provide(PlatformStep::Analytics, [](TalvionPlatform& p) { ... });
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace Talvion {

class TalvionPlatform;

enum class PlatformStep {
    // Creation (C4 to C14: the services created, found or added).
    HelpManager,
    ErrorReporters,
    PlayerInfo,
    Experiments,
    Heartbeat,
    RegisterMessageTemplate,
    PerformanceReporting,
    ManifestPermissions,
    // Initialisation (I4, I5, I11, I14, I16).
    Analytics,
    HelpDesk,
    ExperimentsInit,
    NativeServices,
    MessageTemplate,
    // Callbacks of the start-up.
    DeviceToken,             // the experiments get the token (between the error reporters and the help desk)
    RemoteConfigLoaded,      // heartbeat and performance reporting read the remote configuration
    DeferredExperimentToken, // the experiment service gets the (maybe empty) token a frame late
    Attribution,             // install attribution with the device token
    AttributionDeviceToken,  // install attribution gets a device token alone (the native side found none)
    TrackInstall,            // analytics tracks the install
    GaidFailure,             // analytics tracks "gaid_failure" with its reason
    HelpFromNotification,    // the help desk opens when started from its notification
    SegmentsUpdated,         // player info and help desk read the segment answer
    StartupComplete,         // analytics tracks "startup_complete" (frame count, time since start-up)
};

struct PlatformStepInfo {
    PlatformStep Step;
    std::string_view Name;     // the step of the start-up ("C4 help desk manager")
    std::string_view Service;  // the service above platform/ that supplies it
};

std::span<const PlatformStepInfo> PlatformStepTable();
const PlatformStepInfo& InfoOf(PlatformStep step);

using PlatformStepAction = std::function<void(TalvionPlatform&)>;

struct PlatformStepProviders {
    static void Provide(PlatformStep step, PlatformStepAction action);
    static const std::vector<PlatformStepAction>& For(PlatformStep step);
    static void ClearForTests();
};

}  // namespace Talvion
