/*
 * Supplies the start-up steps that belong to the services library. Registering only hands over the
 * lambdas; their work is done when the start-up component runs each step, with the Bootstrap as
 * the source or target of shared values.
 */
#include "services/features/ServicesWakeUpSteps.h"

#include <chrono>
#include <memory>

#include "services/net/NetworkService.h"
#include "core/startup/Bootstrap.h"
#include "core/time/DateTimeExtensions.h"
#include "records/social/SuggestedUsersCacheClock.h"
#include "services/config/ConfigManager.h"
#include "services/features/FeatureService.h"
#include "services/storage/DiskBasedCache.h"
#include "wire/model/Serializers.h"

namespace Duvevoze::Client::Services {

using ::Zidavo::Client::Bootstrap;
using ::Zidavo::Client::WakeUpProviders;
using ::Zidavo::Client::WakeUpStep;

namespace {

// The approximate server time (device clock corrected by the last "Date"
// header) as a UTC date, for the layers below that stamp or count down by it.
Duvevoze::Common::DateTime ApproximateServerDateTime() {
    using namespace std::chrono;
    // The cast drops any fraction below a millisecond.
    const auto ms = duration_cast<milliseconds>(NetworkService::ApproximateServerTime().time_since_epoch()).count();
    return Duvevoze::Common::DateTime::FromUnixMilliseconds(ms);
}

}  // namespace

void RegisterServicesWakeUpSteps() {
    WakeUpProviders::Provide(WakeUpStep::DiskCacheSuffix, [](Bootstrap& b) {
        DiskBasedCache::CacheVersionSuffix = b.CacheVersionSuffix();
    });
    WakeUpProviders::Provide(WakeUpStep::ProtoBufModel, [](Bootstrap& b) {
        b.ProtoBufModel = std::make_shared<const ::Zidavo::Client::Serializers>();
    });
    // The two clock sources receive the function itself, not a time, so each reading can follow
    // later corrections of the server time.
    WakeUpProviders::Provide(WakeUpStep::NetworkFlags, [](Bootstrap&) {
        NetworkService::MaxSizeToCheckSignature = 0;
        NetworkService::OfflineIsError = false;
        NetworkService::DisableResponseSignatures = true;
        ::Zidavo::Client::TimeTextSources::SetServerClock(ApproximateServerDateTime);
        ::Zidavo::Client::LocalDtos::SuggestedUsersCacheClock::SetSource(ApproximateServerDateTime);
    });
    WakeUpProviders::Provide(WakeUpStep::FeatureSupportTest, [](Bootstrap&) {
        // Instance() creates the service if it does not exist yet, so custom ports have to be set
        // before this step runs.
        FeatureService::Instance().SetCanClientSupportFeature([](const std::string&) { return true; });
    });
    // Runs at once, during registration, not as a wake-up step.
    RegisterConfigTypes();
}

}  // namespace Duvevoze::Client::Services
