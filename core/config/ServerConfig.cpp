/*
 * Converts server configurations and languages to text, and integers back to configurations,
 * returning an empty result rather than throwing when there is no match.
 */
#include "core/config/ServerConfig.h"

namespace Zidavo::Client {

std::string_view ToString(ServerConfig config) {
    switch (config) {
        case ServerConfig::Preview: return "Preview";
        case ServerConfig::PreviewNoSsl: return "PreviewNoSsl";
        case ServerConfig::LocalDevServer: return "LocalDevServer";
        case ServerConfig::Production: return "Production";
        case ServerConfig::Staging: return "Staging";
        case ServerConfig::Auto: return "Auto";
    }
    // Reached only by a value cast from outside the enumeration.
    return {};
}

std::optional<ServerConfig> ServerConfigFromInt(int value) {
    // Auto serves as the upper bound, so it must stay the highest enumerator: 5 gives Auto, while
    // 6 and -1 give none.
    if (value < 0 || value > static_cast<int>(ServerConfig::Auto)) return std::nullopt;
    return static_cast<ServerConfig>(value);
}

std::optional<std::string_view> LanguageCode(Language language) {
    switch (language) {
        case Language::English: return "en";
        case Language::French: return "fr";
        case Language::German: return "de";
        case Language::Italian: return "it";
        case Language::Spanish: return "es";
        case Language::Auto: return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace Zidavo::Client
