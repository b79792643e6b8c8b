/*
 * Collects log output in memory so that a test can check it. Constructing a LogCapture puts its
 * own factory into the global LogManager, whose loggers append to the capture's list, and
 * destroying it puts the old factory back. The list is guarded by a mutex, so lines may come from
 * several threads.
 */
#pragma once
// Installs a logger factory that records every line written through
// LogManager, and restores the previous factory and level afterwards.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/logging/LogManager.h"

namespace CoreTests {

struct LoggedLine {
    Duvevoze::Common::LogLevel Level;
    std::string Context;
    std::string Text;
};

class LogCapture {
public:
    // The old factory is read before it is replaced. The level is saved but left as it is, so a
    // test may change it freely.
    LogCapture() {
        auto& manager = Duvevoze::Common::LogManager::Instance();
        _previousFactory = manager.Factory();
        _previousLevel = manager.LogLevel();
        manager.SetFactory(std::make_shared<Factory>(this));
    }
    ~LogCapture() {
        auto& manager = Duvevoze::Common::LogManager::Instance();
        manager.SetFactory(_previousFactory);
        manager.SetLogLevel(_previousLevel);
    }

    // Returns a copy made under the lock, which stays unchanged while logging goes on.
    std::vector<LoggedLine> Lines() const {
        std::lock_guard lock(_mutex);
        return _lines;
    }
    // How many recorded lines contain `fragment`.
    int CountContaining(const std::string& fragment) const {
        // Counts lines, not matches: a line containing the fragment twice adds one.
        std::lock_guard lock(_mutex);
        int n = 0;
        for (const auto& line : _lines)
            if (line.Text.find(fragment) != std::string::npos) ++n;
        return n;
    }

private:
    class Logger final : public Duvevoze::Common::ILogger {
    public:
        Logger(LogCapture* owner, std::string context) : _owner(owner), _context(std::move(context)) {}
        bool IsEnabled(Duvevoze::Common::LogLevel level) const override {
            return level >= Duvevoze::Common::LogManager::Instance().LogLevel();
        }
        // Records without testing the level; callers that want filtering ask IsEnabled first.
        void Log(Duvevoze::Common::LogLevel level, std::string_view message) override {
            std::lock_guard lock(_owner->_mutex);
            _owner->_lines.push_back({level, _context, std::string(message)});
        }

    private:
        // Not owned. A logger kept by other code must not be used after the capture is destroyed.
        LogCapture* _owner;
        std::string _context;
    };
    class Factory final : public Duvevoze::Common::ILoggerFactory {
    public:
        explicit Factory(LogCapture* owner) : _owner(owner) {}
        std::shared_ptr<Duvevoze::Common::ILogger> GetLogger(std::string_view name) override {
            return std::make_shared<Logger>(_owner, std::string(name));
        }

    private:
        LogCapture* _owner;
    };

    mutable std::mutex _mutex;
    std::vector<LoggedLine> _lines;
    std::shared_ptr<Duvevoze::Common::ILoggerFactory> _previousFactory;
    Duvevoze::Common::LogLevel _previousLevel;
};

}  // namespace CoreTests
