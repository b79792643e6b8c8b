#include "core/config/ServerUrls.h"

#include <array>
#include <string_view>

#include "dice/BuildSettings.h"

namespace Zidavo::Client {

namespace {

struct Entry {
    ServerConfig Config;
    std::string_view Url;
};

// The one table of server hosts, from the build settings (their defaults are
// test hosts that never resolve). Preview and Production use TLS; the others
// are plain HTTP, as the servers behind them speak.
constexpr std::array<Entry, 5> Table{{
    {ServerConfig::Preview, Dice::BuildSettings::ServerUrlPreview},
    {ServerConfig::PreviewNoSsl, Dice::BuildSettings::ServerUrlPreviewNoSsl},
    {ServerConfig::LocalDevServer, Dice::BuildSettings::ServerUrlLocalDev},
    {ServerConfig::Production, Dice::BuildSettings::ServerUrlProduction},
    {ServerConfig::Staging, Dice::BuildSettings::ServerUrlStaging},
}};

std::string& LocalDevServerForThisRun() {
    static std::string url;
    return url;
}

}  // namespace

void ServerUrls::SetLocalDevServerForThisRun(std::string url) {
    // Kept as given: the request road joins base and route with exactly one "/".
    LocalDevServerForThisRun() = std::move(url);
}

bool ServerUrls::HasLocalDevServerForThisRun() { return !LocalDevServerForThisRun().empty(); }

std::optional<std::string> ServerUrls::For(ServerConfig config) {
    if (config == ServerConfig::LocalDevServer && HasLocalDevServerForThisRun()) return LocalDevServerForThisRun();
    for (const auto& e : Table)
        if (e.Config == config) return std::string(e.Url);
    return std::nullopt;
}

bool ServerUrls::UsesHttps(ServerConfig config) {
    if (config == ServerConfig::Auto) config = ServerConfig::Production;
    const auto url = For(config);
    return url && url->starts_with("https://");
}

ServerUrls::Choice ServerUrls::Choose(std::optional<int> storedOverride, ServerConfig componentConfig,
                                      bool releaseBuild) {
    Choice choice;
    ServerConfig config = componentConfig;
    if (storedOverride) {
        if (const auto parsed = ServerConfigFromInt(*storedOverride)) config = *parsed;
        else choice.Refused = "ServerOverride " + std::to_string(*storedOverride) + " is not a server configuration";
    }
    if (config == ServerConfig::Auto) config = ServerConfig::Production;
    if (releaseBuild && !UsesHttps(config)) {
        choice.Refused = std::string("a release build does not use the plain-HTTP configuration ") +
                         std::string(ToString(config));
        config = UsesHttps(componentConfig) ? componentConfig : ServerConfig::Production;
        if (config == ServerConfig::Auto) config = ServerConfig::Production;
    }
    choice.Config = config;
    choice.Url = *For(config);
    return choice;
}

}  // namespace Zidavo::Client
