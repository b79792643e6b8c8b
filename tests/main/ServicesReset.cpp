// The services layer's part of the reset between tests (see TestIsolation.h).
#include "services/config/ConfigManager.h"
#include "services/net/NetworkService.h"
#include "tests/main/TestIsolation.h"

namespace {

void ResetServices() {
    Duvevoze::Client::Services::NetworkService::Reset();
    Duvevoze::Client::Services::ConfigManager::ResetForTests();
}

const bool added = DiceTests::AddReset(&ResetServices);

}  // namespace
