// The assembled client's part of the reset between tests (see
// tests/main/TestIsolation.h): the services library a started client leaves
// behind, so the next test can wake a client of its own.
#include "app/PlatformPeriphery.h"
#include "app/PlatformWiring.h"
#include "app/WakeUpClient.h"
#include "tests/main/TestIsolation.h"

namespace {

const bool added = DiceTests::AddReset(&Zidavo::Client::ResetServicesForTests);
const bool addedPlatform = DiceTests::AddReset(&Zidavo::Client::ResetPlatformForTests);
const bool addedPeriphery = DiceTests::AddReset(&Zidavo::Client::ResetPlatformPeripheryForTests);

}  // namespace
