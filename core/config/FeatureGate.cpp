/*
 * Answers gate checks by looking the feature service up in the registry on each call, so no
 * pointer is cached here.
 */
#include "core/config/FeatureGate.h"

#include "core/registry/CommonServiceFactory.h"

namespace Duvevoze::Client::Services {

IFeatureGate* FeatureGate::Current() {
    using Common::CommonServiceFactory;
    return CommonServiceFactory::FindService<IFeatureGate>();
}

bool FeatureGate::IsOn(const std::string& featureGate) {
    // Tested before the lookup, so an ungated item is on even with no service registered.
    if (featureGate.empty()) return true;
    const IFeatureGate* gate = Current();
    return gate && gate->HasFeature(featureGate);
}

}  // namespace Duvevoze::Client::Services
