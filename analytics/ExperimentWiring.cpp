#include "analytics/ExperimentWiring.h"

#include "analytics/ExperimentService.h"
#include "engine/GameObject.h"
#include "platform/talvion/PlatformSteps.h"
#include "platform/talvion/TalvionPlatform.h"

namespace Talvion {

// The service the platform took at its creation (maybe on another object).
ExperimentService* ExperimentsOf(TalvionPlatform& platform) {
    if (auto* service = dynamic_cast<ExperimentService*>(platform.Experiments())) return service;
    return platform.GetComponent<ExperimentService>();
}

void RegisterExperimentPlatformSteps() {
    PlatformStepProviders::Provide(PlatformStep::Experiments, [](TalvionPlatform& platform) {
        // The platform object's own, else one already loaded elsewhere, else a new one here.
        ExperimentService* service = platform.GetComponent<ExperimentService>();
        if (!service) service = platform.GetWorld().FindObjectOfType<ExperimentService>();
        if (!service) service = &platform.GetGameObject().AddComponent<ExperimentService>();
        platform.SetExperiments(service);
        // Added once, here: an initialisation run again re-raises each signal
        // once, not once per run. [dc:experiment-reraise-added-once]
        Engine::Ref<TalvionPlatform> owner(&platform);
        service->OnVariablesLoaded.Add([owner] {
            if (owner) owner->ExperimentVariablesLoaded();
        });
        service->OnContentDownloaded.Add([owner] {
            if (owner) owner->ExperimentContentDownloaded();
        });
        Engine::Ref<ExperimentService> ref(service);
        platform.AreVariablesLoaded = [ref] { return ref && ref->AreVariablesLoaded(); };
        platform.IsContentDownloaded = [ref] { return ref && ref->IsContentDownloaded(); };
    });
    PlatformStepProviders::Provide(PlatformStep::ExperimentsInit, [](TalvionPlatform& platform) {
        if (ExperimentService* service = ExperimentsOf(platform); service && platform.SDKConfig())
            service->Init(*platform.SDKConfig(), platform.SDKConfig()->ProductionMode());
    });
    auto giveToken = [](TalvionPlatform& platform) {
        if (ExperimentService* service = ExperimentsOf(platform)) service->SetVarnexToken(platform.DeviceToken());
    };
    PlatformStepProviders::Provide(PlatformStep::DeviceToken, giveToken);
    PlatformStepProviders::Provide(PlatformStep::DeferredExperimentToken, giveToken);
}

}  // namespace Talvion
