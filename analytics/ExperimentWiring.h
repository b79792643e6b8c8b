#pragma once
// The experiment service joins the platform object's start-up: created at the
// experiments step (its notifications re-raised by the platform object),
// initialised at its init step, given the device token when the analytics
// service reports it and once more a frame after initialisation.
namespace Talvion {

class ExperimentService;
class TalvionPlatform;

void RegisterExperimentPlatformSteps();
// The platform object's experiment service, when it has one.
ExperimentService* ExperimentsOf(TalvionPlatform& platform);

}  // namespace Talvion
