#pragma once

#include <functional>
#include <string>

namespace Duvevoze::Client::Services {

// The services library's logger. Every line goes through here so that one
// place decides what reaches the console; tests install a sink to read the
// lines. Never pass a session token, signature, secret or device identifier.
enum class LogLevel { Trace = 0, Debug = 1, Info = 2, Warn = 3, Error = 4, Fatal = 5 };

class ServicesLog {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Write(LogLevel level, const std::string& message);
    static bool IsEnabled(LogLevel level);

    static void Trace(const std::string& m) { Write(LogLevel::Trace, m); }
    static void Debug(const std::string& m) { Write(LogLevel::Debug, m); }
    static void Info(const std::string& m) { Write(LogLevel::Info, m); }
    static void Warn(const std::string& m) { Write(LogLevel::Warn, m); }
    static void Error(const std::string& m) { Write(LogLevel::Error, m); }

    // Replaces where lines go (null: the default console). Returns the old one.
    static Sink SetSink(Sink sink);
    static void SetLevel(LogLevel level);
    static LogLevel Level();
};

}  // namespace Duvevoze::Client::Services
