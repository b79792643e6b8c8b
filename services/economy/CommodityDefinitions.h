#pragma once
// The economy's tests on commodity keys. Keys compare exactly (case matters).
#include <string_view>

namespace Duvevoze::Client::Services {

struct CommodityDefinitions {
    // A scratch ticket: the end-of-game prize screens treat these apart.
    static bool IsScratcher(std::string_view key) {
        return key == "Scratcher.CommonScratcher" || key == "Scratcher.SuperScratcher" ||
               key == "Scratcher.MegaScratcher" || key == "ScratcherV2" || key == "Scratchers" ||
               key == "UnknownScratcher";
    }
};

}  // namespace Duvevoze::Client::Services
