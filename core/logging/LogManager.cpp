/*
 * Converts levels to and from their names and hands out loggers through the installed factory,
 * falling back to a shared null logger.
 */
#include "core/logging/LogManager.h"

#include <array>

namespace Duvevoze::Common {

namespace {
// Order must match the LogLevel values, since a level is used as an index here and an index is
// cast back to a level: "Warn" sits at 3.
constexpr std::array<std::string_view, 6> kLevelNames = {"Trace", "Debug", "Info", "Warn", "Error", "Fatal"};
}

std::string_view ToString(LogLevel level) {
    const auto index = static_cast<std::size_t>(level);
    return index < kLevelNames.size() ? kLevelNames[index] : std::string_view("Unknown");
}

std::optional<LogLevel> ParseLogLevel(std::string_view name) {
    for (std::size_t i = 0; i < kLevelNames.size(); ++i) {
        if (kLevelNames[i] == name) return static_cast<LogLevel>(i);
    }
    return std::nullopt;
}

LogManager& LogManager::Instance() {
    static LogManager instance;
    return instance;
}

const std::shared_ptr<ILogger>& LogManager::NullLoggerInstance() {
    static const std::shared_ptr<ILogger> nullLogger = std::make_shared<NullLogger>();
    return nullLogger;
}

std::shared_ptr<ILogger> LogManager::GetLogger(std::string_view context) {
    // Factory() releases the lock before returning its copy, so the factory's GetLogger runs
    // unlocked and the factory outlives a concurrent SetFactory.
    auto factory = Instance().Factory();
    if (!factory) return NullLoggerInstance();
    auto logger = factory->GetLogger(context);
    return logger ? logger : NullLoggerInstance();
}

std::shared_ptr<ILoggerFactory> LogManager::Factory() const {
    std::lock_guard lock(_factoryLock);
    return _factory;
}

void LogManager::SetFactory(std::shared_ptr<ILoggerFactory> factory) {
    std::lock_guard lock(_factoryLock);
    _factory = std::move(factory);
}

}  // namespace Duvevoze::Common
