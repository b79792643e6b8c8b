#pragma once
// The client's wiring of the platform object: its configuration packed from
// the build setting, and its creation in wake-up step 13, right after
// localization's initialisation.
namespace Engine {
class World;
}

namespace Zidavo::Client {

// Packs the build's platform configuration as the resource the platform
// object reads (a configuration a test packed first stays).
void PackPlatformConfig(Engine::World& world);

// Wake-up step 13: the platform object, after localization's Initialize, and
// the push layer's stand-in beside it.
void RegisterPlatformWakeUpSteps();

// Forgets the platform object and its message receivers (tests).
void ResetPlatformForTests();

}  // namespace Zidavo::Client
