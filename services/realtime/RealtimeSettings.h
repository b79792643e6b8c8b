#pragma once
// The realtime service's scheme, host and client identifier for a server
// configuration, from the build settings.

#include <string>

#include "core/config/ServerConfig.h"
#include "services/realtime/Pusher.h"

namespace Duvevoze::Client::Services::Realtime {

struct RealtimeSettings {
    // Auto reads as Production. Plain "ws" to a non-loopback host is allowed
    // only for the plain-HTTP configurations outside release builds.
    static PusherOptions For(::Zidavo::Client::ServerConfig config, bool releaseBuild);
    // The same, for the running configuration (AppConfig) and this build.
    static PusherOptions Current();
    // This run's realtime service of LocalDevServer in place of the build's
    // (the terminal's --realtime); kept in memory only. Empty: the build's again.
    static void SetLocalDevForThisRun(std::string url);
};

}  // namespace Duvevoze::Client::Services::Realtime
