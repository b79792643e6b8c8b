#include "analytics/AnalyticsWiring.h"

#include "analytics/AnalyticsServiceAndroid.h"
#include "platform/talvion/PlatformSteps.h"
#include "platform/talvion/TalvionPlatform.h"
#include "platform/talvion/TalvionPlatformConfig.h"

namespace Talvion {

void RegisterAnalyticsPlatformSteps() {
    PlatformStepProviders::Provide(PlatformStep::Analytics, [](TalvionPlatform& platform) {
        if (const TalvionPlatformConfig* config = platform.SDKConfig()) {
            AnalyticsServiceAndroid::ApiKey = config->VarnexKey();
            AnalyticsServiceAndroid::BuildType =
                config->ProductionMode() ? AnalyticsBuildType::Production : AnalyticsBuildType::Debug;
        }
        AnalyticsServiceAndroid::Instantiate(platform.GetGameObject());
    });
}

}  // namespace Talvion
