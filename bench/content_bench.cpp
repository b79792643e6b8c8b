// The localization manager's lookups: a key already asked (the common path of
// every screen refresh) and a first lookup of a themed key. The counter
// "allocs" is the heap allocations per lookup.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/AllocationCount.h"
#include "content/localization/LocalizationContent.h"
#include "content/localization/LocalizationManager.h"
#include "engine/World.h"

namespace {

using Zidavo::Client::Modules::Localization::LocalizationManager;

constexpr int TableSize = 4096;

std::string KeyName(int i) { return "Key" + std::to_string(i) + "WithATypicalLength"; }

// A world with an English table of themed keys, the manager initialized on it.
struct Fixture {
    Engine::World world{[] {
        Engine::WorldOptions o;
        o.echoConsole = false;
        return o;
    }()};
    std::vector<std::string> keys;
    Fixture() {
        std::map<std::string, Zidavo::Client::LocalizableString> strings;
        for (int i = 0; i < TableSize; ++i) {
            keys.push_back(KeyName(i));
            strings[keys.back() + "[VUZEZUV]"].LocalizedValue = "Themed text " + std::to_string(i);
            strings[keys.back()].LocalizedValue = "Plain text " + std::to_string(i);
        }
        Zidavo::Client::LocalizationContent content;
        content.Set(strings);
        world.GetResources().SetText(Zidavo::Client::LocalizationContent::ResourcePath("en"), content.Pack());
        LocalizationManager::SetThemes({"Varo", "Vuzezuv", "Orvik", "Swapped"}, [] { return 1; });
        LocalizationManager::Initialize("en_US");
    }
};

void BM_GetStringCached(benchmark::State& state) {
    Fixture f;
    const std::string& key = f.keys[17];
    LocalizationManager::GetString(key, "Default", "Note");
    DiceBench::AllocationCounter allocations(state, "allocs");
    for (auto _ : state) benchmark::DoNotOptimize(LocalizationManager::GetString(key, "Default", "Note"));
}
BENCHMARK(BM_GetStringCached);

void BM_GetStringFirstThemedLookup(benchmark::State& state) {
    Fixture f;
    std::size_t next = 0;
    std::uint64_t counted = 0;
    for (auto _ : state) {
        if (next == f.keys.size()) {
            state.PauseTiming();
            LocalizationManager::Initialize("en_US");  // forgets every answer
            next = 0;
            state.ResumeTiming();
        }
        const std::uint64_t before = DiceBench::HeapAllocations();
        benchmark::DoNotOptimize(LocalizationManager::GetString(f.keys[next++]));
        counted += DiceBench::HeapAllocations() - before;
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(counted), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GetStringFirstThemedLookup);

}  // namespace
