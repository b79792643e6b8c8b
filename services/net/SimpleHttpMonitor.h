#pragma once
// A developer's view of the request layer: the round trip of every request,
// from the moment the transport starts it to its answer, on the request
// layer's own clock. Each one is logged; with a log file, it is also written
// as one tab-separated line under the header
// "Route\tRoundtrip Time\tBytes Received" (milliseconds, bytes).
//
//   SimpleHttpMonitor::Install(true);   // after DuvevozeServices::Initialize
//
// Installed once per process by the start-up, when the scene asks for it; the
// request layer's reset takes its observers away again.
#include <filesystem>

namespace Duvevoze::Client::Services {

class SimpleHttpMonitor {
public:
    // Adds a request-started and a request-finished observer. With
    // `logToFile`, an existing log file is deleted and started again.
    static void Install(bool logToFile);
    // The same with the log file at `logFile` (tests).
    static void Install(bool logToFile, const std::filesystem::path& logFile);

    // The log file: "HttpMonitor.log" in the application's persistent data.
    static std::filesystem::path LogFilePath();
    static constexpr const char* LogFileName = "HttpMonitor.log";
    static constexpr const char* LogFileHeader = "Route\tRoundtrip Time\tBytes Received\n";
};

}  // namespace Duvevoze::Client::Services
