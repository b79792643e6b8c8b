#pragma once
// The realtime service's scheme, host and client identifier for a server
// configuration, from the build settings.

#include "core/config/ServerConfig.h"
#include "services/realtime/Pusher.h"

namespace Duvevoze::Client::Services::Realtime {

struct RealtimeSettings {
    // Auto reads as Production. Plain "ws" to a non-loopback host is allowed
    // only for the plain-HTTP configurations outside release builds.
    static PusherOptions For(::Zidavo::Client::ServerConfig config, bool releaseBuild);
    // The same, for the running configuration (AppConfig) and this build.
    static PusherOptions Current();
};

}  // namespace Duvevoze::Client::Services::Realtime
