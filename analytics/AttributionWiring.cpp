/*
 * Hooks attribution into two platform start-up steps, both working on the one process-wide
 * wrapper. The Attribution step initialises it and then hands over the device token, in that order
 * because the wrapper drops a token while it is not ready.
 */
#include "analytics/AttributionWiring.h"

#include "analytics/AttributionWrapper.h"
#include "platform/talvion/PlatformSteps.h"
#include "platform/talvion/TalvionPlatform.h"

namespace Talvion {

void RegisterAttributionPlatformSteps() {
    PlatformStepProviders::Provide(PlatformStep::Attribution, [](TalvionPlatform& platform) {
        AttributionWrapper& attribution = AttributionWrapper::Instance();
        if (const TalvionPlatformConfig* config = platform.SDKConfig()) {
            // Initialize copies the tokens, so a local is enough.
            const auto tokens = AttributionWrapper::Config::From(config->GetAttributionConfig());
            attribution.Initialize(&tokens);
        } else {
            attribution.Initialize(nullptr);
        }
        attribution.SetVarnexDeviceToken(platform.AttributionDeviceToken());
    });
    // The token alone: attribution starts only once the advertising id is known.
    PlatformStepProviders::Provide(PlatformStep::AttributionDeviceToken, [](TalvionPlatform& platform) {
        AttributionWrapper::Instance().SetVarnexDeviceToken(platform.AttributionDeviceToken());
    });
}

}  // namespace Talvion
