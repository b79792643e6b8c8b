#include "services/features/ServicesWakeUpSteps.h"

#include <memory>

// NetworkService.h (with the serializer interface) before any record header:
// see services/net/NetworkRequestFactory.h.
#include "services/net/NetworkService.h"
// (keep the line above first)
#include "core/startup/Bootstrap.h"
#include "services/config/ConfigManager.h"
#include "services/features/FeatureService.h"
#include "services/storage/DiskBasedCache.h"
#include "wire/model/Serializers.h"

namespace Duvevoze::Client::Services {

using ::Zidavo::Client::Bootstrap;
using ::Zidavo::Client::WakeUpProviders;
using ::Zidavo::Client::WakeUpStep;

void RegisterServicesWakeUpSteps() {
    WakeUpProviders::Provide(WakeUpStep::DiskCacheSuffix, [](Bootstrap& b) {
        DiskBasedCache::CacheVersionSuffix = b.CacheVersionSuffix();
    });
    WakeUpProviders::Provide(WakeUpStep::ProtoBufModel, [](Bootstrap& b) {
        b.ProtoBufModel = std::make_shared<const ::Zidavo::Client::Serializers>();
    });
    WakeUpProviders::Provide(WakeUpStep::NetworkFlags, [](Bootstrap&) {
        NetworkService::MaxSizeToCheckSignature = 0;
        NetworkService::OfflineIsError = false;
        NetworkService::DisableResponseSignatures = true;
    });
    WakeUpProviders::Provide(WakeUpStep::FeatureSupportTest, [](Bootstrap&) {
        FeatureService::Instance().SetCanClientSupportFeature([](const std::string&) { return true; });
    });
    RegisterConfigTypes();
}

}  // namespace Duvevoze::Client::Services
