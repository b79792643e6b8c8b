#pragma once

#include <memory>
#include <string_view>

#include "core/logging/LogLevel.h"

namespace Duvevoze::Common {

// A log writer for one context. Implementations must be safe to call from any
// thread: the services library logs from its worker thread.
class ILogger {
public:
    virtual ~ILogger() = default;
    virtual bool IsEnabled(LogLevel level) const = 0;
    // Writes `message` at `level`. Does not test the level itself: callers that
    // want filtering test IsEnabled first (LoggerExtensions does, per helper).
    virtual void Log(LogLevel level, std::string_view message) = 0;
};

class ILoggerFactory {
public:
    virtual ~ILoggerFactory() = default;
    // The logger for `name`; may return none, which LogManager turns into the
    // null logger.
    virtual std::shared_ptr<ILogger> GetLogger(std::string_view name) = 0;
};

}  // namespace Duvevoze::Common
