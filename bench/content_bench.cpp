// The localization manager's lookups: a key already asked (the common path of
// every screen refresh) and a first lookup of a themed key. The counter
// "allocs" is the heap allocations per lookup.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "content/localization/LocalizationContent.h"
#include "content/localization/LocalizationManager.h"
#include "engine/World.h"

namespace {

std::atomic<long long> allocations{0};

}  // namespace

// Counting replacements of the global allocation functions (GCC cannot see
// that the pair matches once they are inlined).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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
    const long long before = allocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(LocalizationManager::GetString(key, "Default", "Note"));
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GetStringCached);

void BM_GetStringFirstThemedLookup(benchmark::State& state) {
    Fixture f;
    std::size_t next = 0;
    long long counted = 0;
    for (auto _ : state) {
        if (next == f.keys.size()) {
            state.PauseTiming();
            LocalizationManager::Initialize("en_US");  // forgets every answer
            next = 0;
            state.ResumeTiming();
        }
        const long long before = allocations.load(std::memory_order_relaxed);
        benchmark::DoNotOptimize(LocalizationManager::GetString(f.keys[next++]));
        counted += allocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(counted), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GetStringFirstThemedLookup);

}  // namespace
