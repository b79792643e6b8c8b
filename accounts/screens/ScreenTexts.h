#pragma once
// The accounts screens' localized texts: the entry of the key, else the
// English default given here.
//
//   ScreenTexts::Get("ExitYes", "Exit", "Button that quits the app")
#include <string>
#include <string_view>

namespace Zidavo::Client {

struct ScreenTexts {
    static std::string Get(std::string_view key, std::string_view english, std::string_view comment);
    // Percent-encodes everything but the unreserved characters of an address.
    static std::string QueryValue(std::string_view value);
};

}  // namespace Zidavo::Client
