#pragma once
// The English string table, kept as source: every build carries English, and
// the app packs it into the engine's resources at start
// ("Localization/en/LocalizationContent").
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {
class Resources;
}

namespace Zidavo::Client {

const std::vector<std::pair<std::string_view, std::string_view>>& EnglishStrings();
void PackEnglishTable(Engine::Resources& resources);

}  // namespace Zidavo::Client
