#pragma once
// The end-of-game overlay in the assembled client: the reward-card factory
// registered beside the board services, and the end-of-game manager offered
// to the start-up's singletons behind its feature "EndOfGameOverlay".

namespace Zidavo::Client {

void RegisterEndOfGameWakeUpSteps();

}  // namespace Zidavo::Client
