#pragma once
// The accounts layer's part of the assembled client: its registered
// singletons, developer impersonation (wake-up step 16) and the platform
// stand-ins it reads tokens from.
namespace Engine {
class Scene;
}

namespace Zidavo::Client {

void RegisterAccountsWakeUpSteps();
// The Google bridges' objects, named as the native side addresses them.
void AddAccountsObjects(Engine::Scene& scene);
void ResetAccountsForTests();
// The services library's ready-to-play test is the authentication manager's.
bool ReadyToPlayTestInstalled();

}  // namespace Zidavo::Client
