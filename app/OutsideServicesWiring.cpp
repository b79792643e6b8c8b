#include "app/OutsideServicesWiring.h"

#include "analytics/AttributionWiring.h"
#include "analytics/AttributionWrapper.h"
#include "analytics/ExperimentService.h"
#include "analytics/ExperimentWiring.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/WakeUpSteps.h"

namespace Zidavo::Client {

void RegisterOutsideServices() {
    Talvion::RegisterExperimentPlatformSteps();
    Talvion::RegisterAttributionPlatformSteps();
    // Step 15: the preview server configurations use their own experiments
    // application (id and both keys; the sender id stays the platform's).
    WakeUpProviders::Provide(WakeUpStep::ExperimentsPreviewSettings, [](Bootstrap& b) {
        const auto& settings = b.ExperimentsSettings();
        if (!settings) return;
        Talvion::ExperimentService::OverrideLeanplumSettings(
            {settings->AppId, settings->DevKey, settings->ProdKey, std::nullopt});
    });
}

}  // namespace Zidavo::Client
