#pragma once

#include <optional>
#include <string_view>

namespace Duvevoze::Common {

// Severity of a log line; a line is written when its level is at or above
// the configured level (LogManager::Instance().LogLevel()).
enum class LogLevel { Trace = 0, Debug = 1, Info = 2, Warn = 3, Error = 4, Fatal = 5 };

// "Trace", "Debug", ... "Fatal" (the enumeration's names).
std::string_view ToString(LogLevel level);

// The level named exactly `name` ("Trace" ... "Fatal"), or none.
std::optional<LogLevel> ParseLogLevel(std::string_view name);

}  // namespace Duvevoze::Common
