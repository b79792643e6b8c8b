#pragma once
// The end-of-game overlay in the assembled client: the reward-card factory
// registered beside the board services, the end-of-game manager offered to
// the start-up's singletons behind its feature "EndOfGameOverlay", and the
// overlay's scene, loaded once a manager exists (the overlay waits for it,
// so without the feature the scene stays away).

namespace Engine {
class World;
}

namespace Zidavo::Client {

void RegisterEndOfGameWakeUpSteps();
void RegisterEndOfGameScenes(Engine::World& world);

}  // namespace Zidavo::Client
