// The dice-client executable: a thin host around the engine layer. It creates
// the world, steps frames and shuts down cleanly. The command line is in
// app/CommandLine.h (`dice-client --help` prints it); the folders it uses in
// app/ClientFolders.h.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string_view>
#include <thread>
#include <unistd.h>
#include <variant>
#include <vector>

#include "analytics/AnalyticsWiring.h"
#include "analytics/ExperimentService.h"
#include "platform/sdk/ServedExperimentsSdk.h"
#include "app/AppPauseSignals.h"
#include "app/ClientFolders.h"
#include "app/CommandLine.h"
#include "app/HostNativeSide.h"
#include "app/OutsideServicesWiring.h"
#include "app/terminal/TutorialConsole.h"
#include "app/RealTimeLoop.h"
#include "app/terminal/OnlineSession.h"
#include "app/WakeUpClient.h"
#include "platform/ScreenManager.h"
#include "core/config/ServerUrls.h"
#include "services/realtime/RealtimeSettings.h"
#include "app/terminal/LocalConsoleGame.h"
#include "app/terminal/TerminalFeedback.h"
#include "core/logging/EngineLogger.h"
#include "core/logging/LogFile.h"
#include "core/logging/LogManager.h"
#include "core/logging/LoggerExtensions.h"
#include "core/startup/WakeUpSteps.h"
#include "engine/World.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void OnStopSignal(int) { stopRequested = 1; }

}  // namespace

int main(int argc, char** argv) {
    // Everything printed for the player goes through the terminal's one
    // filter: server texts are never terminal commands, rich text is plain.
    const Zidavo::Client::TerminalOutput terminal(std::cout);
    const Zidavo::Client::TerminalOutput errors(std::cerr);
    using Zidavo::Client::ClientCommandLine;
    const std::vector<std::string_view> args(argv + std::min(argc, 1), argv + argc);
    const auto parsed = Zidavo::Client::ParseCommandLine(args);
    if (const auto* error = std::get_if<Zidavo::Client::CommandLineError>(&parsed)) {
        // One line, as every refusal at the start: "--help" shows the usage.
        std::cerr << "dice-client: " << error->message << "\n";
        return Zidavo::Client::CommandLineErrorStatus;
    }
    const ClientCommandLine& options = std::get<ClientCommandLine>(parsed);
    if (options.mode == ClientCommandLine::Mode::Help) {
        std::cout << Zidavo::Client::CommandLineUsage();
        return 0;
    }
    const bool play = options.mode == ClientCommandLine::Mode::Play;
    const bool tutorial = options.mode == ClientCommandLine::Mode::Tutorial;
    const bool online = options.mode == ClientCommandLine::Mode::Online;
    // This run only: nothing stores the URL (no "ServerOverride").
    if (online) Zidavo::Client::ServerUrls::SetLocalDevServerForThisRun(options.server);
    if (online) Duvevoze::Client::Services::Realtime::RealtimeSettings::SetLocalDevForThisRun(options.realtime);
    if (online) Talvion::PointAnalyticsAtServerForThisRun(options.server);  // the dev server also collects
    if (online) Talvion::ExperimentService::SetDeveloperVariables(options.experiments);  // --experiment, this run only
    // The experiments service runs against the game server of the run (its variables, its reports).
    if (online) Talvion::Sdk::ExperimentsSdk::Install(std::make_shared<Talvion::Sdk::ServedExperimentsSdk>());
    // Attribution and the help desk have no service here: their clients tell the log.
    Zidavo::Client::InstallHostOutsideClients();

    const auto folders = Zidavo::Client::ChooseClientFolders(options.dataFolder);
    if (!folders.refusal.empty()) {  // what this run made would be lost at quit
        std::cerr << "dice-client: " << folders.refusal << "\n";
        return Zidavo::Client::UnusableDataFolderStatus;
    }
    for (const auto& warning : folders.warnings) std::cerr << "dice-client: " << warning << "\n";

    Engine::WorldOptions worldOptions;
    worldOptions.persistentDataPath = folders.data;
    worldOptions.temporaryCachePath = folders.cache;
    Engine::World world(worldOptions);  // makes the data folder
    world.GetScreen().SetSize(options.screenWidth, options.screenHeight);
    world.GetScreen().SetDpi(Zidavo::Client::PhoneScreenDpi);
    // The developers' switch of the tablet layout, read from the first screen on.
    if (options.forceLandscape) Zidavo::Client::ScreenManager::SetForceLandscape(true);
    // The device's platform services, answered by this host's native side.
    Zidavo::Client::HostNativeSide::SetDevice(
        {options.advertisingId, options.limitAdTracking, options.amazonDevice, options.earlierAppFolder,
         options.launchNotification});

    // The terminal is the screens'; every console line (warnings and errors
    // too) goes to the log file. A log file asked for that cannot be written
    // is refused; without a usable data folder the log stays on stderr.
    using Zidavo::Client::LogFile;
    const Engine::LogChannel lowest = !options.logLevel                                       ? Engine::LogChannel::Plain
                                      : *options.logLevel >= Duvevoze::Common::LogLevel::Error ? Engine::LogChannel::Error
                                      : *options.logLevel == Duvevoze::Common::LogLevel::Warn  ? Engine::LogChannel::Warning
                                                                                              : Engine::LogChannel::Plain;
    const auto logFile =
        LogFile::Open(options.logFile.empty() ? folders.data / Zidavo::Client::LogFileName : options.logFile, lowest);
    if (!logFile.file && !options.logFile.empty()) {
        std::cerr << "dice-client: " << logFile.error << "\n";
        return Zidavo::Client::CommandLineErrorStatus;
    }
    if (!logFile.file) std::cerr << "dice-client: " << logFile.error << "; the log goes to this terminal\n";
    if (logFile.file) {
        world.GetConsole().SetEcho(false);
        world.GetConsole().AddListener(
            [file = logFile.file](const Engine::ConsoleLine& line) { file->Write(line.channel, line.text); });
    }
    LogFile::SetProcessLog(logFile.file);

    using Duvevoze::Common::LogManager;
    using Duvevoze::Common::LoggerExtensions;
    if (!LogManager::Instance().Factory())
        LogManager::Instance().SetFactory(std::make_shared<Zidavo::Client::EngineLoggerFactory>());
    const auto log = LogManager::GetLogger("dice-client");

    if (options.monitorHttp) Zidavo::Client::MonitorHttpRequests(options.monitorHttpToFile);
    if (options.bundlesFromStreamingAssets) Zidavo::Client::LoadAssetBundlesFromStreamingAssets();
    Zidavo::Client::StartClient(world);
    // The level asked for replaces the start-up's own at its log-level step,
    // the first, so the wake-up's lines already follow it.
    if (options.logLevel)
        Zidavo::Client::WakeUpProviders::Provide(Zidavo::Client::WakeUpStep::LogLevel, [level = *options.logLevel](auto&) {
            LogManager::Instance().SetLogLevel(level);
        });
    if (tutorial) {
        if (!Zidavo::Client::StepUntilAwake(world))
            LoggerExtensions::Warn(*log, "dice-client: the client did not finish waking up");
        const Zidavo::Client::TerminalFeedback feedback(world, std::cout);
        const int status = Zidavo::Client::RunTutorialConsole(world, std::cin, std::cout, options.play);
        world.Shutdown();
        Zidavo::Client::CloseRealtimeChannel();
        return status;
    }
    if (play) {
        // The terminal game runs inside a woken client, as a game on the
        // device does.
        if (!Zidavo::Client::StepUntilAwake(world))
            LoggerExtensions::Warn(*log, "dice-client: the client did not finish waking up");
        const Zidavo::Client::TerminalFeedback feedback(world, std::cout);
        const int status = Zidavo::Client::RunLocalConsoleGame(world, std::cin, std::cout, options.play);
        world.Shutdown();
        Zidavo::Client::CloseRealtimeChannel();
        return status;
    }

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    if (online) {
        // The suspend key pauses the app before the process stops; the continue resumes it.
        Zidavo::Client::InstallPauseSignals();
        const int status = Zidavo::Client::RunOnlineSession(world, STDIN_FILENO, std::cout,
                                                            [] { return stopRequested != 0; });
        world.Shutdown();
        Talvion::Sdk::ExperimentsSdk::Install(nullptr);
        Zidavo::Client::CloseRealtimeChannel();
        return status;
    }

    long long frame = 0;
    if (options.frames) {
        LoggerExtensions::Info(*log, "dice-client: running {0} frames", *options.frames);
        constexpr float fixedStep = 1.0f / 60.0f;
        for (; frame < *options.frames && !stopRequested && !world.QuitRequested(); ++frame) world.Step(fixedStep);
    } else {
        LoggerExtensions::Info(*log, "dice-client: running until stopped");
        frame = Zidavo::Client::StepInRealTime(world, [] { return stopRequested != 0; });
    }

    LoggerExtensions::Info(*log, "dice-client: stopped after {0} frames", frame);
    world.Shutdown();
    Zidavo::Client::CloseRealtimeChannel();
    return 0;
}
