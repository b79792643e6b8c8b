// The services layer's part of the reset between tests (see TestIsolation.h).
#include "services/config/ConfigManager.h"
#include "services/economy/CommodityStringHelper.h"
#include "services/features/FeatureService.h"
#include "services/net/NetworkService.h"
#include "services/storage/DiskBasedCache.h"
#include "services/storage/LocalStorage.h"
#include "tests/main/TestIsolation.h"

namespace {

void ResetServices() {
    Duvevoze::Client::Services::NetworkService::Reset();
    Duvevoze::Client::Services::ConfigManager::ResetForTests();
    // The in-memory cache in front of the disk, which would hand one test
    // the records (a signed-in user) another test left.
    Duvevoze::Client::Services::DiskBasedCache::ResetForTests();
    Duvevoze::Client::Services::LocalStorage::ResetForTests();
    Duvevoze::Client::Services::FeatureService::SetPorts({});
    Duvevoze::Client::Services::CommodityStringHelper::ResetDynamicSlots();
}

const bool added = DiceTests::AddReset(&ResetServices);

}  // namespace
