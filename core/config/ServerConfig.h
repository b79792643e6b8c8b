#pragma once
// The server configurations the client can run against, and the languages it
// starts in. Held here (not in the start-up folder) because the app
// configuration keeps the chosen one; the start-up component names them
// Bootstrap::ServerConfig and Bootstrap::Language.
#include <optional>
#include <string_view>

namespace Zidavo::Client {

// Stored as the integer preference "ServerOverride": keep the values.
enum class ServerConfig { Preview = 0, PreviewNoSsl = 1, LocalDevServer = 2, Production = 3, Staging = 4, Auto = 5 };

enum class Language { English = 0, French = 1, German = 2, Italian = 3, Spanish = 4, Auto = 5 };

// "Preview", "PreviewNoSsl", ... (the enumeration's names); empty for a value outside it.
std::string_view ToString(ServerConfig config);
// The configuration with that integer value, or none for a value outside 0..5.
std::optional<ServerConfig> ServerConfigFromInt(int value);

// "en", "fr", "de", "it", "es"; none for Auto (the device locale is used).
std::optional<std::string_view> LanguageCode(Language language);

}  // namespace Zidavo::Client
