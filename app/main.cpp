// The dice-client executable: a thin host around the engine layer. It creates
// the world, steps frames and shuts down cleanly.
//
//   dice-client                 run at the target frame rate (60 fps by default)
//                               until SIGINT / SIGTERM or a quit request
//   dice-client --frames N      run N frames as fast as possible (1/60 s each)
//   dice-client --data DIR      persistent data folder (default: the user's
//                               data folder, $XDG_DATA_HOME/dice-client)
//   dice-client play ...        wakes the client, then plays a local game in the
//                               terminal (app/PlayCommand.h)
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "app/PlayCommand.h"
#include "app/WakeUpClient.h"
#include "core/logging/EngineLogger.h"
#include "core/logging/LogManager.h"
#include "core/logging/LoggerExtensions.h"
#include "engine/World.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void OnStopSignal(int) { stopRequested = 1; }

struct Options {
    std::optional<long long> frames;  // none: real-time until stopped
    std::filesystem::path dataFolder;
};

void PrintUsage() {
    std::fprintf(stderr, "usage: dice-client [--frames N] [--data DIR]\n       dice-client play [--seed N] [--names NAME1 NAME2]\n");
}

std::optional<Options> ParseArguments(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--frames" && i + 1 < argc) {
            char* end = nullptr;
            const long long n = std::strtoll(argv[++i], &end, 10);
            if (!end || *end != '\0' || n < 0) return std::nullopt;
            options.frames = n;
        } else if (arg == "--data" && i + 1 < argc) {
            options.dataFolder = argv[++i];
        } else {
            return std::nullopt;
        }
    }
    return options;
}

std::filesystem::path DefaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "dice-client";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "dice-client";
    return std::filesystem::temp_directory_path() / "dice-client" / "data";
}

}  // namespace

int main(int argc, char** argv) {
    const bool play = argc > 1 && std::string_view(argv[1]) == "play";
    const auto options = play ? std::optional<Options>(Options{}) : ParseArguments(argc, argv);
    if (!options) {
        PrintUsage();
        return 2;
    }

    Engine::WorldOptions worldOptions;
    worldOptions.persistentDataPath = options->dataFolder.empty() ? DefaultDataFolder() : options->dataFolder;
    worldOptions.temporaryCachePath = std::filesystem::temp_directory_path() / "dice-client" / "cache";
    Engine::World world(worldOptions);

    using Duvevoze::Common::LogManager;
    using Duvevoze::Common::LoggerExtensions;
    if (!LogManager::Instance().Factory())
        LogManager::Instance().SetFactory(std::make_shared<Zidavo::Client::EngineLoggerFactory>());
    const auto log = LogManager::GetLogger("dice-client");

    Zidavo::Client::StartClient(world);
    if (play) {
        // The terminal game runs inside a woken client, as a game on the
        // device does: the wake-up's log lines come first.
        if (!Zidavo::Client::StepUntilAwake(world))
            LoggerExtensions::Warn(*log, "dice-client: the client did not finish waking up");
        const int status = RunPlayCommand(argc - 1, argv + 1);
        world.Shutdown();
        return status;
    }

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    long long frame = 0;
    if (options->frames) {
        LoggerExtensions::Info(*log, "dice-client: running {0} frames", *options->frames);
        constexpr float fixedStep = 1.0f / 60.0f;
        for (; frame < *options->frames && !stopRequested && !world.QuitRequested(); ++frame) world.Step(fixedStep);
    } else {
        LoggerExtensions::Info(*log, "dice-client: running until stopped");
        using Clock = std::chrono::steady_clock;
        auto last = Clock::now();
        auto next = last;
        while (!stopRequested && !world.QuitRequested()) {
            const int fps = world.GetApplication().TargetFrameRate() > 0 ? world.GetApplication().TargetFrameRate() : 60;
            const auto now = Clock::now();
            // A long stall (debugger, suspended process) counts as a quarter second, not a jump.
            const float dt = std::min(std::chrono::duration<float>(now - last).count(), 0.25f);
            last = now;
            world.Step(dt);
            ++frame;
            next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
            if (next < Clock::now()) next = Clock::now();  // behind: do not try to catch up
            std::this_thread::sleep_until(next);
        }
    }

    LoggerExtensions::Info(*log, "dice-client: stopped after {0} frames", frame);
    world.Shutdown();
    return 0;
}
