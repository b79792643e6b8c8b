#pragma once
// The wake-up steps of the start-up component, in their fixed order, and the
// providers through which the layers above core supply the steps that belong
// to them. The table itself (which step is whose, and which still waits for
// its subsystem) is in WakeUpSteps.cpp: the one place to look.
//
//   // in the layer that owns the step, called from the app's wiring:
//   WakeUpProviders::Provide(WakeUpStep::NetworkFlags, [](Bootstrap&) { NetworkService::OfflineIsError = false; ... });
#include <array>
#include <functional>
#include <string_view>
#include <vector>

namespace Zidavo::Client {

class Bootstrap;

enum class WakeUpStep {
    TestMode = 1,
    AssetBundleSource,
    DisableMultitouch,
    CertificatePolicy,
    LogLevel,
    DeviceInfoSettings,
    PreferBots,
    DiskCacheSuffix,
    MigratedUser,
    MigratedSocialLogin,
    ServicesReadyHandler,
    ProtoBufModel,
    Localization,
    ServerConfiguration,
    ExperimentsPreviewSettings,
    Impersonation,
    RealtimeChannel,
    ServicesLibrary,
    NetworkFlags,
    ServiceRegistrations,
    AutomaticEventHandlers,
    FeatureSupportTest,
    FeatureVersions,
    Singletons,
    TrackAppOpen,
    NativeMigration,
    CommandRegistration,
    HttpMonitor,
    LeaderboardSetUp,
    NotificationSound,
};
inline constexpr int WakeUpStepCount = 30;

struct WakeUpStepInfo {
    WakeUpStep Step;
    std::string_view Name;
    // Empty: the start-up does this step itself. Otherwise the subsystem that
    // supplies the step (or its part above core) through a provider.
    std::string_view Subsystem;
    // Whether the start-up has a part of its own that runs before the providers.
    bool HasCorePart;
};

// The 30 steps in order.
const std::array<WakeUpStepInfo, WakeUpStepCount>& WakeUpSequence();
const WakeUpStepInfo& InfoOf(WakeUpStep step);

using WakeUpAction = std::function<void(Bootstrap&)>;

// Providers by step; several may supply one step (they run in registration
// order). Registered once at start-up, before the start-up component wakes.
struct WakeUpProviders {
    static void Provide(WakeUpStep step, WakeUpAction action);
    static const std::vector<WakeUpAction>& For(WakeUpStep step);
    static bool Has(WakeUpStep step) { return !For(step).empty(); }
    static void ClearForTests();
};

}  // namespace Zidavo::Client
