#pragma once
// The store layer's part of the assembled client: its registered singletons
// (the inventory manager, the storefront catalogue, the purchase manager),
// the platform store, and gameplay's inventory port on the inventory
// service (wake-up step 24).
namespace Zidavo::Client {

class Bootstrap;
class StorefrontTestScene;

void RegisterStoreWakeUpSteps();
// The platform store (its loopback stand-in here) and the purchase flow's
// ports.
void InstallPurchasing(Bootstrap& b);
// The catalogue's variables and verbose switch and the purchase tracker.
bool AreStorePortsInstalled();
void ResetStoreForTests();
// The developer tools' storefront test scene (":storetest"), registered with
// the purchase flow.
StorefrontTestScene& StorefrontTest();

}  // namespace Zidavo::Client
