// Content packages and textures: the main thread's cost of a frame while a
// 5 MB package is checked and unpacked on the services worker, and a memory
// hit of GetSprite.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

#include "content/ContentSupport.h"
#include "content/dlc/ContentPackage.h"
#include "content/textures/TextureManager.h"
#include "engine/World.h"
#include "services/serialization/ProtobufSerializer.h"
#include "services/storage/BackgroundWork.h"
#include "services/storage/LocalStorage.h"
#include "tests/support/ZipFixtures.h"
#include "wire/model/Serializers.h"

namespace {

namespace fs = std::filesystem;
using Duvevoze::Client::Services::BackgroundWork;
using Duvevoze::Client::Services::IOUtility;
using Duvevoze::Client::Services::LocalStorage;

struct Scratch {
    fs::path dir = fs::temp_directory_path() / ("dice-textures-bench-" + std::to_string(::getpid()));
    BackgroundWork worker;
    Scratch() {
        fs::remove_all(dir);
        fs::create_directories(dir);
        IOUtility::SetPaths(dir.string(), (dir / "cache").string());
        worker.Start();
        LocalStorage::Initialize(worker, std::make_shared<Duvevoze::Common::ProtobufSerializer>(
                                             std::make_shared<const Zidavo::Client::Serializers>()));
    }
    ~Scratch() {
        worker.Drain();
        LocalStorage::Shutdown();
        fs::remove_all(dir);
    }
};

// About 5 MB: forty entries of 128 KiB, half random (stored as is), half text-like.
std::vector<uint8_t> FiveMegabytePackage() {
    std::mt19937 random(7);
    std::vector<Dice::Testing::ZipEntry> entries;
    for (int i = 0; i < 40; ++i) {
        std::string data(128 * 1024, 'a');
        if (i % 2 == 0)
            for (auto& c : data) c = static_cast<char>(random());
        else
            for (std::size_t k = 0; k < data.size(); ++k) data[k] = static_cast<char>('a' + (k * 7 + i) % 26);
        entries.push_back({"art/file" + std::to_string(i) + ".png", data, i % 2 == 1});
    }
    return Dice::Testing::BuildZip(entries);
}

void BM_FrameWhilePackageIsExtracted(benchmark::State& state) {
    Scratch scratch;
    Engine::WorldOptions options;
    options.echoConsole = false;
    Engine::World world(options);
    const auto package = FiveMegabytePackage();
    const fs::path root = scratch.dir / "DownloadableContent";
    auto done = std::make_shared<bool>(true);
    int64_t extractions = 0;
    auto startExtraction = [&] {
        fs::remove_all(root / "Item");
        *done = false;
        Zidavo::Client::ContentSupport::RunInBackground(
            [&package, root, dir = scratch.dir] {
                Zidavo::Client::ContentPackage::Extract(package, root, "Item", dir / "DownloadableContent.partial");
            },
            [done] { *done = true; });
    };
    for (auto _ : state) {
        if (*done) {
            state.PauseTiming();
            ++extractions;
            startExtraction();
            state.ResumeTiming();
        }
        // One frame of the main thread: the worker's completions, then the world.
        scratch.worker.Update();
        world.Step(1.0f / 60);
    }
    state.counters["package_bytes"] = static_cast<double>(package.size());
    state.counters["extractions"] = static_cast<double>(extractions);
    scratch.worker.Drain();
}
BENCHMARK(BM_FrameWhilePackageIsExtracted)->Unit(benchmark::kMicrosecond);

void BM_ExtractFiveMegabytePackage(benchmark::State& state) {
    Scratch scratch;
    const auto package = FiveMegabytePackage();
    const fs::path root = scratch.dir / "DownloadableContent";
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(root / "Item");
        state.ResumeTiming();
        auto failure = Zidavo::Client::ContentPackage::Extract(package, root, "Item", scratch.dir / "partial");
        benchmark::DoNotOptimize(failure);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(package.size()));
}
BENCHMARK(BM_ExtractFiveMegabytePackage)->Unit(benchmark::kMillisecond);

void BM_GetSpriteMemoryHit(benchmark::State& state) {
    Scratch scratch;
    Engine::WorldOptions options;
    options.echoConsole = false;
    Engine::World world(options);
    Engine::World::BuildScope* scope = new Engine::World::BuildScope(world);
    auto& textures = world.CreateObject("Singletons").AddComponent<Zidavo::Client::TextureManager>();
    delete scope;
    const std::string url = "https://cdn.example.com/art/die.png";
    // One holder kept for the run, under the URL's key.
    textures.GetTextureAsync(std::vector<uint8_t>{}, url, [](auto) {});
    for (auto _ : state) {
        Zidavo::Client::TextureManager::Sprite sprite;
        textures.GetSpriteAsync(url, [&sprite](Zidavo::Client::TextureManager::Sprite s) { sprite = std::move(s); });
        benchmark::DoNotOptimize(sprite);
        textures.ReleaseSprite(sprite);
    }
    world.Step(1.0f / 60);
}
BENCHMARK(BM_GetSpriteMemoryHit);

}  // namespace

BENCHMARK_MAIN();
