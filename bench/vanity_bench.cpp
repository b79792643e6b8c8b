// The vanity item manager: the "new" test of a whole domain (200 unlocked
// items against a seen list of 500 keys, kept in memory) and the rebuild of a
// 300-item domain's maps and lists. Goals: HasNewItems under 0.1 ms, a domain
// rebuild under 1 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "records/economy/CommodityRecords.h"
#include "records/economy/InventoryHoldings.h"
#include "services/economy/CommodityService.h"
#include "services/economy/InventoryService.h"
#include "services/net/NetworkService.h"
#include "services/storage/LocalStorage.h"
#include "vanity/VanityItemManager.h"
#include "vanity/collection/VanityCollectionLists.h"

namespace {

using Duvevoze::Zidavo::Common::DiceCommodityDto;
using Zidavo::Client::VanityItemManager;
namespace Services = Duvevoze::Client::Services;

// A world whose manager knows `items` dice, owning `owned` of them.
struct VanityBench {
    std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
    VanityItemManager* vanity = nullptr;

    VanityBench(int items, int owned) {
        Services::LocalStorage::IsFilePersistenceEnabled = false;
        Services::NetworkService::AutoFlush = false;
        VanityItemManager::SetReadyTest([] { return false; });  // no start-up refresh: the bench drives it
        VanityItemManager::SetRequestQueue([](std::shared_ptr<Services::NetworkRequest>) {});
        auto map = RecordModel::MakeMap<std::string, RecordModel::Ptr<DiceCommodityDto>>();
        auto inventory = std::make_shared<Services::Inventory>();
        for (int i = 0; i < items; ++i) {
            const std::string key = "Die" + std::to_string(i) + ".VanityDice";
            auto dto = std::make_shared<DiceCommodityDto>();
            dto->Key = key;
            dto->CategoryKey = "VanityDice";
            dto->Name = key;
            (*map)[key] = dto;
            if (i < owned) inventory->Create(key)->Quantity = 1;
        }
        Services::CommodityService<DiceCommodityDto>::Instance().SetCommodityManifest(
            std::make_shared<Services::CommodityManifest<DiceCommodityDto>>(map));
        Services::InventoryService::Instance().SetInventory(inventory);
        vanity = &world->CreateObject("Singletons").AddComponent<VanityItemManager>();
        world->Step(0.125f);
    }
    ~VanityBench() {
        world.reset();
        VanityItemManager::SetReadyTest(nullptr);
        VanityItemManager::SetRequestQueue(nullptr);
        Services::CommodityService<DiceCommodityDto>::Instance().SetCommodityManifest(nullptr);
        Services::InventoryService::Instance().SetInventory(nullptr);
        Services::NetworkService::AutoFlush = true;
        Services::NetworkService::Reset();
    }
};

void BM_HasNewItemsOf200UnlockedAgainst500Seen(benchmark::State& state) {
    VanityBench bench(200, 200);
    bench.vanity->FetchAllVanityItems("VanityDice");
    // 500 seen keys, none of them the unlocked dice: every item is tested in full.
    for (int i = 0; i < 500; ++i) bench.vanity->MarkItemAsSeen("Seen" + std::to_string(i) + ".VanityDice");
    for (auto _ : state) benchmark::DoNotOptimize(bench.vanity->HasNewItems("VanityDice"));
}
BENCHMARK(BM_HasNewItemsOf200UnlockedAgainst500Seen)->Unit(benchmark::kMicrosecond);

void BM_RebuildOfA300ItemDomain(benchmark::State& state) {
    VanityBench bench(300, 150);
    for (auto _ : state) bench.vanity->FetchAllVanityItems("VanityDice");
}
BENCHMARK(BM_RebuildOfA300ItemDomain)->Unit(benchmark::kMicrosecond);

// A collection screen's refresh of 200 items: the collected list filtered by
// inventory and art, the locked frames with the social ones first (goal:
// under 2 ms).
void BM_CollectionRefreshOf200Items(benchmark::State& state) {
    Zidavo::Client::VanityCollectionLists::Items items;
    for (int i = 0; i < 200; ++i) items.push_back(std::make_shared<Zidavo::Client::VanityItem>("Item" + std::to_string(i) + ".VF.1"));
    const auto held = [](const std::string& key) { return static_cast<int>(key.size() % 2); };
    const auto art = [](const std::string& key) { return key.size() % 3 != 0; };
    for (auto _ : state) {
        benchmark::DoNotOptimize(Zidavo::Client::VanityCollectionLists::Collected(items, held, art));
        benchmark::DoNotOptimize(Zidavo::Client::VanityCollectionLists::LockedFrames(items));
    }
}
BENCHMARK(BM_CollectionRefreshOf200Items)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
