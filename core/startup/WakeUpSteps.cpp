#include "core/startup/WakeUpSteps.h"

#include <map>
#include <stdexcept>

namespace Zidavo::Client {

namespace {
using S = WakeUpStep;
}

// The wake-up sequence. A step with a subsystem runs its providers, which
// that subsystem registers (see the app's wiring); a step without one is
// skipped and logged as waiting, so a client assembled without a layer still
// starts. In the assembled client: 8, 12, 19 and 22 by the services library
// (Services::RegisterServicesWakeUpSteps); 11, 17, 18, 20 and 28 by the app's
// services wiring (app/WakeUpClient.cpp); 13 by content and platform
// (app/ContentWiring.cpp, app/PlatformWiring.cpp); 15, 25 and 30 by the
// outside services (app/OutsideServicesWiring.cpp); 16 and the account
// services of 24 by accounts (app/AccountsWiring.cpp); 9, 10, 26 and 29 by the
// platform's periphery (app/PlatformPeriphery.cpp); the rest of 24 by each
// layer's wiring.
const std::array<WakeUpStepInfo, WakeUpStepCount>& WakeUpSequence() {
    static const std::array<WakeUpStepInfo, WakeUpStepCount> sequence{{
        {S::TestMode, "test mode", "", true},
        {S::AssetBundleSource, "asset bundles from packed files", "", true},
        {S::DisableMultitouch, "multi-touch off", "", true},
        {S::CertificatePolicy, "certificate policy", "", true},  // nothing to do on this platform
        {S::LogLevel, "log level", "", true},
        {S::DeviceInfoSettings, "device information settings", "", true},
        {S::PreferBots, "bot preference", "", true},
        {S::DiskCacheSuffix, "disk-cache version suffix", "services", true},
        {S::MigratedUser, "migrated user", "accounts", false},
        {S::MigratedSocialLogin, "migrated social-network login", "social", false},
        {S::ServicesReadyHandler, "services-ready handler", "services", false},
        {S::ProtoBufModel, "protocol-buffer model", "wire", true},
        {S::Localization, "localization", "content", true},
        {S::ServerConfiguration, "server configuration", "", true},
        {S::ExperimentsPreviewSettings, "experiments preview settings", "analytics", true},
        {S::Impersonation, "developer impersonation", "accounts", true},
        {S::RealtimeChannel, "realtime channel", "services", true},
        {S::ServicesLibrary, "services library", "services", true},
        {S::NetworkFlags, "network flags", "services", false},
        {S::ServiceRegistrations, "service registrations", "services", false},
        {S::AutomaticEventHandlers, "automatic event handlers", "", true},
        {S::FeatureSupportTest, "feature service", "services", false},
        {S::FeatureVersions, "minimum feature versions", "", true},
        {S::Singletons, "registered singletons and plain services", "gameplay", true},
        {S::TrackAppOpen, "app-open report", "platform", false},
        {S::NativeMigration, "native data migration", "platform", false},
        {S::CommandRegistration, "developer commands", "", true},
        {S::HttpMonitor, "HTTP request monitor", "devtools", true},
        {S::LeaderboardSetUp, "games-services leaderboards", "platform", false},
        {S::NotificationSound, "notification sound", "platform", false},
    }};
    return sequence;
}

const WakeUpStepInfo& InfoOf(WakeUpStep step) { return WakeUpSequence().at(static_cast<std::size_t>(step) - 1); }

namespace {
std::map<WakeUpStep, std::vector<WakeUpAction>>& Providers() {
    static std::map<WakeUpStep, std::vector<WakeUpAction>> providers;
    return providers;
}
}  // namespace

void WakeUpProviders::Provide(WakeUpStep step, WakeUpAction action) {
    if (!action) throw std::invalid_argument("a wake-up provider needs an action");
    Providers()[step].push_back(std::move(action));
}

const std::vector<WakeUpAction>& WakeUpProviders::For(WakeUpStep step) {
    static const std::vector<WakeUpAction> none;
    const auto it = Providers().find(step);
    return it == Providers().end() ? none : it->second;
}

void WakeUpProviders::ClearForTests() { Providers().clear(); }

}  // namespace Zidavo::Client
