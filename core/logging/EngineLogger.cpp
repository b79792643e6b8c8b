/*
 * Maps log levels to console channels and hands out one shared logger.
 */
#include "core/logging/EngineLogger.h"

#include "core/logging/EngineConsoleSink.h"
#include "core/logging/LogManager.h"

namespace Zidavo::Client {

using Duvevoze::Common::LogLevel;

bool EngineLogger::IsEnabled(LogLevel level) const {
    // Read on each call, so a new threshold applies at once: at Warn (3), Error (4) passes and
    // Info (2) does not.
    return level >= Duvevoze::Common::LogManager::Instance().LogLevel();
}

void EngineLogger::Log(LogLevel level, std::string_view message) {
    switch (level) {
        case LogLevel::Error:
            EngineConsoleSink::LogError(message);
            return;
        case LogLevel::Warn:
            EngineConsoleSink::LogWarning(message);
            return;
        case LogLevel::Trace:
        case LogLevel::Debug:
        case LogLevel::Info:
            EngineConsoleSink::Log(message);
            return;
        default:
            EngineConsoleSink::LogError(UnknownLevelText);
            return;
    }
}

// The logger has no state of its own, so one instance serves every context; the static is built
// once, even when threads race here.
std::shared_ptr<Duvevoze::Common::ILogger> EngineLoggerFactory::GetLogger(std::string_view) {
    static const std::shared_ptr<Duvevoze::Common::ILogger> logger = std::make_shared<EngineLogger>();
    return logger;
}

}  // namespace Zidavo::Client
