#pragma once
// The logging facade: loggers by context from an installed factory, and the
// global level threshold. Thread-safe: the factory and the level may be read
// and written from any thread.
//
//   auto log = LogManager::GetLogger("GamesManager");   // keep it in a member
//   LoggerExtensions::Info(*log, "Loaded {0} games", count);
//
// A logger obtained before a factory is installed is the null logger and stays
// silent for its whole life; the start-up installs the factory first thing.

#include <atomic>
#include <memory>
#include <mutex>
#include <string_view>

#include "core/logging/ILogger.h"

namespace Duvevoze::Common {

class LogManager {
public:
    // The logger that never writes: IsEnabled is always false, Log does nothing.
    class NullLogger final : public ILogger {
    public:
        bool IsEnabled(Common::LogLevel) const override { return false; }
        void Log(Common::LogLevel, std::string_view) override {}
    };

    // The one manager, created at first use.
    static LogManager& Instance();
    // The one shared null logger.
    static const std::shared_ptr<ILogger>& NullLoggerInstance();

    // The factory's logger for `context`; the null logger when no factory is
    // installed or it returns none. Never returns none.
    static std::shared_ptr<ILogger> GetLogger(std::string_view context);

    std::shared_ptr<ILoggerFactory> Factory() const;
    void SetFactory(std::shared_ptr<ILoggerFactory> factory);

    // Trace until the start-up sets it.
    Common::LogLevel LogLevel() const { return _level.load(std::memory_order_relaxed); }
    void SetLogLevel(Common::LogLevel level) { _level.store(level, std::memory_order_relaxed); }

private:
    LogManager() = default;

    mutable std::mutex _factoryLock;
    std::shared_ptr<ILoggerFactory> _factory;
    std::atomic<Common::LogLevel> _level{Common::LogLevel::Trace};
};

}  // namespace Duvevoze::Common
