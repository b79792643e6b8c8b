#pragma once
// The progress layer's part of the assembled client: the awards manager and
// the stats manager, created by name as registered singletons at wake-up
// step 24. Each registers its own ports when it is created (the level, the
// awards of the store, header, board and vanity, the head-to-head statistics).
namespace Zidavo::Client {

void RegisterProgressWakeUpSteps();

}  // namespace Zidavo::Client
