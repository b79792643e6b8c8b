#include "events/maze/MazeTexts.h"

#include "content/localization/LocalizationManager.h"

namespace Zidavo::Client {

std::string MazeText(std::string_view key, std::string_view english, const char* note) {
    using Modules::Localization::LocalizationManager;
    // The table answers a missing key only when both a default and a note are given.
    const std::string_view context = note != nullptr ? std::string_view(note) : key;
    const std::string* text = english.empty() ? LocalizationManager::GetString(key)
                                              : LocalizationManager::GetString(key, english, context);
    if (text != nullptr) return *text;
    return english.empty() ? std::string(key) : std::string(english);
}

}  // namespace Zidavo::Client
