/*
 * Looks up a screen's localized text, falling back to the English default when there is no entry,
 * and percent-encodes text for an address.
 */
#include "accounts/screens/ScreenTexts.h"

#include <cctype>
#include <cstdio>

#include "content/localization/LocalizationManager.h"

namespace Zidavo::Client {

std::string ScreenTexts::Get(std::string_view key, std::string_view english, std::string_view comment) {
    const std::string* text = Modules::Localization::LocalizationManager::GetString(key, english, comment);
    return text ? *text : std::string(english);
}

std::string ScreenTexts::QueryValue(std::string_view value) {
    std::string encoded;
    for (const unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            // Holds the percent sign, two hex digits and the terminator: a space (0x20) becomes
            // "%20".
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            encoded += hex;
        }
    }
    return encoded;
}

}  // namespace Zidavo::Client
