#pragma once
// Where the core's console lines go: the console of the current engine world
// (its plain, warning and error channels). Lines written while no world exists
// go to the process's log file (LogFile::SetProcessLog), else to stderr, so
// nothing logged before the world is made is lost.
// Any thread may write (the engine console is thread-safe).

#include <string_view>

#include "engine/Console.h"

namespace Zidavo::Client {

struct EngineConsoleSink {
    static void Write(Engine::LogChannel channel, std::string_view text);
    static void Log(std::string_view text) { Write(Engine::LogChannel::Plain, text); }
    static void LogWarning(std::string_view text) { Write(Engine::LogChannel::Warning, text); }
    static void LogError(std::string_view text) { Write(Engine::LogChannel::Error, text); }
};

}  // namespace Zidavo::Client
