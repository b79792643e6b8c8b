#pragma once
// The store layer's part of the assembled client: its registered singletons
// (the inventory manager) and gameplay's inventory port on the inventory
// service (wake-up step 24).
namespace Zidavo::Client {

void RegisterStoreWakeUpSteps();
void ResetStoreForTests();

}  // namespace Zidavo::Client
