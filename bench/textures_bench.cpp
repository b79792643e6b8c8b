// Content packages and textures: the main thread's cost of a frame while a
// 5 MB package is checked and unpacked on the services worker, and a memory
// hit of GetSprite.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

#include "content/ContentSupport.h"
#include "content/dlc/ContentPackage.h"
#include "content/dlc/DownloadableContentManager.h"
#include "content/textures/TextureManager.h"
#include "services/net/NetworkService.h"
#include "devserver/LoopbackGameServer.h"
#include "engine/World.h"
#include "services/serialization/ProtobufSerializer.h"
#include "services/storage/BackgroundWork.h"
#include "services/storage/LocalStorage.h"
#include "devserver/ZipFixtures.h"
#include "wire/model/Serializers.h"

namespace {

namespace fs = std::filesystem;
using Duvevoze::Client::Services::BackgroundWork;
using Duvevoze::Client::Services::IOUtility;
using Duvevoze::Client::Services::LocalStorage;
using Duvevoze::Client::Services::NetworkService;

// The process id in the folder name keeps two benchmark processes running at once out of each
// other's files. The paths and the storage set here are global to the process, so only one Scratch
// may live at a time.
struct Scratch {
    fs::path dir = fs::temp_directory_path() / ("dice-textures-bench-" + std::to_string(::getpid()));
    BackgroundWork worker;
    Scratch() {
        // A folder left by an earlier process that had the same id is removed first, so each run
        // starts with an empty one.
        fs::remove_all(dir);
        fs::create_directories(dir);
        IOUtility::SetPaths(dir.string(), (dir / "cache").string());
        worker.Start();
        LocalStorage::Initialize(worker, std::make_shared<Duvevoze::Common::ProtobufSerializer>(
                                             std::make_shared<const Zidavo::Client::Serializers>()));
    }
    // The order matters: the worker is drained before the storage it serves is shut down, and the
    // folder goes last, when no job should still be writing into it.
    ~Scratch() {
        worker.Drain();
        LocalStorage::Shutdown();
        fs::remove_all(dir);
    }
};

// About 5 MB: forty entries of 128 KiB of noise, half stored, half deflated.
std::vector<uint8_t> FiveMegabytePackage() {
    // The fixed seed gives the same bytes in each run and in each of the three benchmarks that use
    // the package, so their figures can be compared.
    std::mt19937 random(7);
    std::vector<Dice::Testing::ZipEntry> entries;
    for (int i = 0; i < 40; ++i) {
        // 40 entries of 131,072 bytes make 5,242,880 bytes before the archive's own headers. The
        // 'a' is only a filler, overwritten by the next line; random bytes hardly compress, so the
        // deflated entries stay about as large as the stored ones.
        std::string data(128 * 1024, 'a');
        for (auto& c : data) c = static_cast<char>(random());
        entries.push_back({"art/file" + std::to_string(i) + ".png", data, i % 2 == 1});
    }
    return Dice::Testing::BuildZip(entries);
}

// The main thread's frames while the content manager downloads (loopback),
// checks and unpacks a 5 MB package: one iteration is one frame (the worker's
// completions, the network step, the world step). max_frame_us is the
// slowest frame seen.
void BM_FrameWhilePackageIsDeployed(benchmark::State& state) {
    // Declared first and so destroyed last: the worker and the folder outlive the world and the
    // server declared below.
    Scratch scratch;
    Engine::WorldOptions options;
    options.echoConsole = false;
    Engine::World world(options);
    const auto package = FiveMegabytePackage();  // outlives the server's thread
    Dice::Testing::LoopbackGameServer server;
    server.SetHandler([&package](const Dice::Testing::RecordedRequest&) {
        auto reply = Dice::Testing::ScriptedReply::Envelope(package);
        reply.ContentType = "application/zip";
        reply.ScrambleIfEncrypted = false;
        return reply;
    });
    // The network service is static, so settings left by an earlier user in this process are
    // cleared before the new ones go in.
    NetworkService::Reset();
    NetworkService::Settings settings;
    settings.BaseUrl = server.BaseUrl();
    settings.Worker = &scratch.worker;
    NetworkService::Initialize(settings);
    Zidavo::Client::DownloadableContentManager* dlc = nullptr;
    {
        // The braces end the build scope before the first frame is stepped; the pointer is
        // declared outside them so that the loop can still reach the component.
        Engine::World::BuildScope scope(world);
        dlc = &world.CreateObject("Singletons").AddComponent<Zidavo::Client::DownloadableContentManager>();
    }
    auto item = std::make_shared<Duvevoze::Common::ContentItem>();
    item->Item = "Item";
    item->Url = server.BaseUrl() + "/p/item.zip";
    // Starting as true makes the first iteration begin a deployment. The callback holds its own
    // shared pointer, so the flag stays valid even if the callback runs after this function's
    // locals are gone.
    auto done = std::make_shared<bool>(true);
    int64_t deployments = 0;
    double maxFrame = 0;
    int64_t slowFrames = 0;  // over 1 ms
    auto last = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (*done) {
            state.PauseTiming();
            ++deployments;
            // The unpacked folder of the deployment before is deleted, so that the next request
            // cannot be met from files already on disk. Deleting happens with the clock stopped.
            fs::remove_all(dlc->RootFolder() / "Item");
            *done = false;
            // The flag is cleared before this call, not after it, so a callback that ran at once
            // would not have its true overwritten. The callback ignores the filename, so an empty
            // result ends the deployment too, and the next frame begins another.
            dlc->GetContentFilename(item, "art/file0.png", [done](std::optional<std::string>) { *done = true; });
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        scratch.worker.Update();
        NetworkService::Update(std::chrono::duration<float>(start - last).count());
        world.Step(1.0f / 60);
        last = std::chrono::steady_clock::now();
        const double frame = std::chrono::duration<double, std::micro>(last - start).count();
        maxFrame = std::max(maxFrame, frame);
        // The comparison adds 1 or 0: a frame of 1250 us counts as slow, one of exactly 1000 us
        // does not.
        slowFrames += frame > 1000.0;
    }
    state.counters["package_bytes"] = static_cast<double>(package.size());
    state.counters["deployments"] = static_cast<double>(deployments);
    state.counters["max_frame_us"] = maxFrame;
    state.counters["frames_over_1ms"] = static_cast<double>(slowFrames);
    // The loop can stop in the middle of a deployment. The worker is drained here, while the
    // package, the world and the manager are still alive, and only then is the network service
    // reset.
    scratch.worker.Drain();
    NetworkService::Reset();
}
// One iteration is a single frame, much shorter than a deployment. The minimum time lets the run
// span many frames, so that max_frame_us covers the stages of a deployment and not just its start.
BENCHMARK(BM_FrameWhilePackageIsDeployed)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// The main thread's frames while the services worker checks and unpacks a
// 5 MB package already in memory (the manager's extraction step alone).
void BM_FrameWhilePackageIsExtracted(benchmark::State& state) {
    Scratch scratch;
    Engine::WorldOptions options;
    options.echoConsole = false;
    Engine::World world(options);
    const auto package = FiveMegabytePackage();
    const fs::path root = scratch.dir / "DownloadableContent";
    auto done = std::make_shared<bool>(true);
    int64_t extractions = 0;
    double maxFrame = 0;
    for (auto _ : state) {
        if (*done) {
            state.PauseTiming();
            ++extractions;
            fs::remove_all(root / "Item");
            *done = false;
            // The first function does the extraction and the second reports its end. The package
            // is captured by reference to avoid copying 5 MB, so it must outlive the job; the two
            // paths are copied. The flag is a plain bool without a lock, which relies on the
            // second function running on the loop's thread.
            Zidavo::Client::ContentSupport::RunInBackground(
                [&package, root, dir = scratch.dir] {
                    Zidavo::Client::ContentPackage::Extract(package, root, "Item", dir / "DownloadableContent.partial");
                },
                [done] { *done = true; });
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        scratch.worker.Update();
        world.Step(1.0f / 60);
        maxFrame = std::max(maxFrame,
                            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    // An extraction may still be under way when the loop ends. It reads the local package through
    // a reference, so it has to finish before this function returns.
    scratch.worker.Drain();
    state.counters["package_bytes"] = static_cast<double>(package.size());
    state.counters["extractions"] = static_cast<double>(extractions);
    state.counters["max_frame_us"] = maxFrame;
}
BENCHMARK(BM_FrameWhilePackageIsExtracted)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// Extraction is called directly on the benchmark's own thread, which gives the full cost that the
// frame benchmarks leave to the worker. The target folder is removed with the clock stopped, so
// each pass writes all forty files anew.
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
    // The throughput is counted in bytes of the archive, not of the unpacked files: ten iterations
    // over a 5 MB package report 50 MB.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(package.size()));
}
BENCHMARK(BM_ExtractFiveMegabytePackage)->Unit(benchmark::kMillisecond);

void BM_GetSpriteMemoryHit(benchmark::State& state) {
    Scratch scratch;
    Engine::WorldOptions options;
    options.echoConsole = false;
    Engine::World world(options);
    // The scope is on the heap so that it can be ended by the delete below, while the `textures`
    // reference stays usable for the rest of the function. A braced block would end the
    // reference's own scope as well.
    Engine::World::BuildScope* scope = new Engine::World::BuildScope(world);
    auto& textures = world.CreateObject("Singletons").AddComponent<Zidavo::Client::TextureManager>();
    delete scope;
    const std::string url = "https://cdn.example.com/art/die.png";
    // One holder kept for the run, under the URL's key.
    textures.GetTextureAsync(std::vector<uint8_t>{}, url, [](auto) {});
    for (auto _ : state) {
        Zidavo::Client::TextureManager::Sprite sprite;
        // The callback writes to a local through a reference, so it has to run before the
        // iteration ends. A memory hit is expected to answer within the call itself.
        textures.GetSpriteAsync(url, [&sprite](Zidavo::Client::TextureManager::Sprite s) { sprite = std::move(s); });
        benchmark::DoNotOptimize(sprite);
        // Each get is paired with a release, so holders do not pile up over the iterations. The
        // holder taken before the loop remains, so this release never gives up the last one, which
        // would turn the next get into something other than a memory hit.
        textures.ReleaseSprite(sprite);
    }
    world.Step(1.0f / 60);
}
BENCHMARK(BM_GetSpriteMemoryHit);

}  // namespace

BENCHMARK_MAIN();
