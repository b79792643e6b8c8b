#pragma once
// The economy's tests on commodity keys. Keys compare exactly (case matters).
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace Duvevoze::Client::Services {

struct CommodityDefinitions {
    // A scratch ticket: the end-of-game prize screens treat these apart.
    static bool IsScratcher(std::string_view key) {
        return key == "Scratcher.CommonScratcher" || key == "Scratcher.SuperScratcher" ||
               key == "Scratcher.MegaScratcher" || key == "ScratcherV2" || key == "Scratchers" ||
               key == "UnknownScratcher";
    }
    // A vanity die: the key, lower-cased, contains "vanityd".
    static bool IsVanityDie(std::string_view key) {
        std::string lower(key);
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return lower.find("vanityd") != std::string::npos;
    }
    // A vanity frame: ".VF" or "VanityFrame" in the key (case matters).
    static bool IsVanityFrame(std::string_view key) {
        return key.find(".VF") != std::string_view::npos || key.find("VanityFrame") != std::string_view::npos;
    }
};

}  // namespace Duvevoze::Client::Services
