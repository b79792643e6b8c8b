#pragma once
// The base URL of the game server for each server configuration, and the
// rule that picks the configuration at start-up.
#include <optional>
#include <string>

#include "core/config/ServerConfig.h"

namespace Zidavo::Client {

struct ServerUrls {
    // The base URL of `config`; none for Auto (which means Production).
    static std::optional<std::string> For(ServerConfig config);
    // This run's URL of LocalDevServer in place of the build's (the
    // terminal's --server); kept in memory only. Empty: the build's again.
    static void SetLocalDevServerForThisRun(std::string url);
    static bool HasLocalDevServerForThisRun();
    // Whether `config` talks to its server over TLS.
    static bool UsesHttps(ServerConfig config);

    struct Choice {
        ServerConfig Config = ServerConfig::Production;  // what AppConfig.CurrentServiceConfig becomes
        std::string Url;
        // Set when the stored override was not honoured (the reason, for the log).
        std::string Refused;
    };
    // The configuration for the stored "ServerOverride" value (none: absent)
    // over the start-up component's own. Auto reads as Production. A value
    // outside the enumeration falls back to the component's configuration.
    // A release build never talks plain HTTP: a plain-HTTP choice falls back to
    // the component's configuration when that one uses TLS, else to Production.
    static Choice Choose(std::optional<int> storedOverride, ServerConfig componentConfig, bool releaseBuild);
};

}  // namespace Zidavo::Client
