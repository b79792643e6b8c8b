/*
 * Chooses the realtime URL for a server configuration, splits it into scheme and host, and decides
 * whether an unencrypted socket is permitted. The LocalDevServer URL set for this run lives in a
 * function-local static, so it must be set before the options are built; options already returned
 * keep their old host.
 */
#include "services/realtime/RealtimeSettings.h"

#include "core/config/AppConfig.h"
#include "dice/BuildSettings.h"

namespace Duvevoze::Client::Services::Realtime {

using ::Zidavo::Client::ServerConfig;

namespace {

std::string& LocalDevForThisRun() {
    static std::string url;
    return url;
}

}  // namespace

void RealtimeSettings::SetLocalDevForThisRun(std::string url) { LocalDevForThisRun() = std::move(url); }

PusherOptions RealtimeSettings::For(ServerConfig config, bool releaseBuild) {
    std::string url;
    switch (config) {
        case ServerConfig::Preview: url = Dice::BuildSettings::RealtimeUrlPreview; break;
        case ServerConfig::PreviewNoSsl: url = Dice::BuildSettings::RealtimeUrlPreviewNoSsl; break;
        case ServerConfig::LocalDevServer:
            url = LocalDevForThisRun().empty() ? std::string(Dice::BuildSettings::RealtimeUrlLocalDev) : LocalDevForThisRun();
            break;
        case ServerConfig::Staging: url = Dice::BuildSettings::RealtimeUrlStaging; break;
        case ServerConfig::Production:
        case ServerConfig::Auto: url = Dice::BuildSettings::RealtimeUrlProduction; break;
    }
    PusherOptions options;
    const auto sep = url.find("://");
    options.Scheme = sep == std::string::npos ? "wss" : url.substr(0, sep);
    options.Host = sep == std::string::npos ? url : url.substr(sep + 3);
    while (!options.Host.empty() && options.Host.back() == '/') options.Host.pop_back();
    options.ClientId = Dice::BuildSettings::RealtimeClientId;
    const bool plainConfig = config == ServerConfig::PreviewNoSsl || config == ServerConfig::LocalDevServer ||
                             config == ServerConfig::Staging;
    // Preview, Production and Auto leave this false in every build.
    options.Connection.AllowPlainSocket = plainConfig && !releaseBuild;
    return options;
}

PusherOptions RealtimeSettings::Current() {
    return For(::Zidavo::Client::AppConfig::CurrentServiceConfig(), Dice::BuildSettings::ReleaseBuild);
}

}  // namespace Duvevoze::Client::Services::Realtime
