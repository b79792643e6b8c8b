#pragma once
// The accounts layer's part of the assembled client: its registered
// singletons, developer impersonation (wake-up step 16) and the platform
// stand-ins it reads tokens from.
namespace Zidavo::Client {

void RegisterAccountsWakeUpSteps();
void ResetAccountsForTests();

}  // namespace Zidavo::Client
