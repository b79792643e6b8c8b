#pragma once
// One call per level on an ILogger. The plain-message forms (Trace, Debug,
// Warn and Error with a message only) pass the message straight to Log without
// testing the level; the format and exception forms write only when
// IsEnabled(level). Formats use composite formatting ("{0} - {1}").
//
//   LoggerExtensions::Warn(*log, "Ignoring unknown key {0}", key);
//   catch (const std::exception& e) { LoggerExtensions::ErrorException(*log, "Load failed", e); }

#include <exception>
#include <string_view>

#include "core/logging/ILogger.h"
#include "core/text/CompositeFormat.h"

namespace Duvevoze::Common {

struct LoggerExtensions {
    static void Trace(ILogger& logger, std::string_view message) { logger.Log(LogLevel::Trace, message); }
    template <class A0, class... A>
    static void Trace(ILogger& logger, std::string_view format, const A0& arg0, const A&... args) {
        LogFormat(logger, LogLevel::Trace, format, arg0, args...);
    }

    static void Debug(ILogger& logger, std::string_view message) { logger.Log(LogLevel::Debug, message); }

    template <class... A>
    static void Info(ILogger& logger, std::string_view format, const A&... args) {
        LogFormat(logger, LogLevel::Info, format, args...);
    }

    static void Warn(ILogger& logger, std::string_view message) { logger.Log(LogLevel::Warn, message); }
    template <class A0, class... A>
    static void Warn(ILogger& logger, std::string_view format, const A0& arg0, const A&... args) {
        LogFormat(logger, LogLevel::Warn, format, arg0, args...);
    }

    static void Error(ILogger& logger, std::string_view message) { logger.Log(LogLevel::Error, message); }
    static void Error(ILogger& logger, std::string_view message, const std::exception& exception) {
        LogException(logger, LogLevel::Error, message, exception);
    }
    static void ErrorException(ILogger& logger, std::string_view message, const std::exception& exception) {
        LogException(logger, LogLevel::Error, message, exception);
    }

    // "{0} - {1}" with the message and the exception's text, when enabled.
    static void LogException(ILogger& logger, LogLevel level, std::string_view message,
                             const std::exception& exception);

private:
    template <class... A>
    static void LogFormat(ILogger& logger, LogLevel level, std::string_view format, const A&... args) {
        if (!logger.IsEnabled(level)) return;
        logger.Log(level, Format(format, args...));
    }
};

}  // namespace Duvevoze::Common
