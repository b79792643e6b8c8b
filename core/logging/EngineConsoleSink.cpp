/*
 * Picks the destination afresh on each write, so lines move to the world's console as soon as a
 * world is current.
 */
#include "core/logging/EngineConsoleSink.h"

#include <cstdio>
#include <string>

#include "core/logging/LogFile.h"
#include "engine/World.h"

namespace Zidavo::Client {

void EngineConsoleSink::Write(Engine::LogChannel channel, std::string_view text) {
    if (Engine::World* world = Engine::World::Current()) {
        world->GetConsole().Write(channel, text);
        return;
    }
    if (const auto log = LogFile::ProcessLog()) return log->Write(channel, text);
    // Only stderr needs the channel spelled out in the text; the console and the log file receive
    // the channel itself.
    const char* prefix = channel == Engine::LogChannel::Error     ? "error: "
                         : channel == Engine::LogChannel::Warning ? "warning: "
                                                                  : "";
    const std::string line = std::string(prefix) + std::string(text) + "\n";
    std::fputs(line.c_str(), stderr);
}

}  // namespace Zidavo::Client
