#include "services/ServicesLog.h"

#include <mutex>

#include "core/logging/LogManager.h"

namespace Duvevoze::Client::Services {

namespace {
std::mutex& SinkLock() {
    static std::mutex m;
    return m;
}
ServicesLog::Sink& CurrentSink() {
    static ServicesLog::Sink sink;
    return sink;
}
Common::LogLevel ToCommon(LogLevel level) { return static_cast<Common::LogLevel>(static_cast<int>(level)); }
}  // namespace

// The threshold is the application's one (LogManager); lines go to the
// library's logger unless a test installed a sink.
bool ServicesLog::IsEnabled(LogLevel level) {
    return static_cast<int>(level) >= static_cast<int>(Common::LogManager::Instance().LogLevel());
}

void ServicesLog::Write(LogLevel level, const std::string& message) {
    if (!IsEnabled(level)) return;
    std::lock_guard<std::mutex> lock(SinkLock());
    if (CurrentSink()) {
        CurrentSink()(level, message);
        return;
    }
    // Asked for at each line, never kept: the factory that made a kept logger
    // may have been replaced (the start-up installs its own; a test's capture
    // goes away with the test), and its loggers with it.
    Common::LogManager::GetLogger("Duvevoze.Services")->Log(ToCommon(level), message);
}

ServicesLog::Sink ServicesLog::SetSink(Sink sink) {
    std::lock_guard<std::mutex> lock(SinkLock());
    Sink old = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return old;
}

void ServicesLog::SetLevel(LogLevel level) { Common::LogManager::Instance().SetLogLevel(ToCommon(level)); }
LogLevel ServicesLog::Level() { return static_cast<LogLevel>(static_cast<int>(Common::LogManager::Instance().LogLevel())); }

}  // namespace Duvevoze::Client::Services
