#include "platform/talvion/TPLogger.h"

#include "engine/World.h"
#include "platform/talvion/TalvionPlatform.h"

namespace Talvion {

namespace {

void Write(std::string_view msg) {
    Engine::LogToConsole(msg);
}

// Outside production mode only when a configuration says so; a line written
// before the platform exists never creates it (it would start unconfigured).
// [dc:logger-quiet-without-platform]
bool Verbose() {
    const TalvionPlatform* platform = TalvionPlatform::Existing();
    return platform && platform->SDKConfig() && !platform->SDKConfig()->ProductionMode();
}

}  // namespace

void TPLogger::Log(std::string_view msg) {
    if (!msg.empty() && Verbose()) Write(msg);
}

void TPLogger::LogWarning(std::string_view msg) {
    if (!msg.empty() && Verbose()) Write(msg);
}

void TPLogger::LogError(std::string_view msg) {
    if (!msg.empty()) Write(msg);
}

}  // namespace Talvion
