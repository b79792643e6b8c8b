#include "services/net/SimpleHttpMonitor.h"

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <system_error>

#include "core/logging/LogManager.h"
#include "core/logging/LoggerExtensions.h"
#include "engine/World.h"
#include "services/net/NetworkRequest.h"
#include "services/net/NetworkService.h"

namespace Duvevoze::Client::Services {

namespace {

using Duvevoze::Common::LoggerExtensions;
using Duvevoze::Common::LogManager;

struct StartedRequest {
    std::string Route;
    double StartedAt = 0.0;
};

// What one installation measures. The observers share it, so it lives as
// long as the request layer keeps them.
struct MonitorState {
    std::map<std::string, StartedRequest> InFlight;  // by request id
    // Open for as long as the observers live; each line is flushed, so the
    // file reads whole while the process runs. Closed: the log only.
    std::ofstream LogFile;
};

}  // namespace

std::filesystem::path SimpleHttpMonitor::LogFilePath() {
    Engine::World* world = Engine::World::Current();
    const std::filesystem::path folder = world ? world->GetApplication().PersistentDataPath() : std::filesystem::path();
    return folder / LogFileName;
}

void SimpleHttpMonitor::Install(bool logToFile) { Install(logToFile, LogFilePath()); }

void SimpleHttpMonitor::Install(bool logToFile, const std::filesystem::path& logFile) {
    auto state = std::make_shared<MonitorState>();
    const auto log = LogManager::GetLogger("SimpleHttpMonitor");
    if (logToFile) {
        std::error_code ignored;
        std::filesystem::remove(logFile, ignored);
        state->LogFile.open(logFile, std::ios::binary);
        state->LogFile << LogFileHeader << std::flush;
        if (!state->LogFile) {
            LoggerExtensions::Error(*log, "Could not start the HTTP monitor's log file " + logFile.string());
            state->LogFile.close();
        }
    }
    NetworkService::NetworkRequestStarted.push_back([state](const NetworkRequestStartedEventArgs& e) {
        if (!e.Request) return;
        // A request tried again starts again: its round trip is the last attempt's.
        state->InFlight[e.Request->Id] = StartedRequest{e.Request->LogRoute(), NetworkService::Now()};
    });
    NetworkService::NetworkRequestFinished.push_back([state, log](const NetworkRequestFinishedEventArgs& e) {
        const auto it = state->InFlight.find(e.RequestId);
        if (it == state->InFlight.end()) return;  // started before the monitor
        const StartedRequest started = std::move(it->second);
        state->InFlight.erase(it);
        const long long milliseconds = std::llround((NetworkService::Now() - started.StartedAt) * 1000.0);
        LoggerExtensions::Info(*log, "{0}: {1} ms, {2} bytes received", started.Route, std::to_string(milliseconds),
                               std::to_string(e.PayloadLength));
        if (!state->LogFile.is_open()) return;
        state->LogFile << started.Route << '\t' << milliseconds << '\t' << e.PayloadLength << '\n' << std::flush;
    });
    LoggerExtensions::Info(*log, state->LogFile.is_open() ? "Monitoring HTTP requests, written to " + logFile.string()
                                                          : std::string("Monitoring HTTP requests"));
}

}  // namespace Duvevoze::Client::Services
