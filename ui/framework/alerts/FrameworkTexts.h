#pragma once
// The framework's few built-in texts, localized through the installed
// localizer (the localization manager installs itself at start-up); without
// one the English default is used.
#include <functional>
#include <string>
#include <string_view>

namespace KivoGUI::FrameworkTexts {

using Localize = std::function<std::string(std::string_view key, std::string_view defaultEnglish, std::string_view comment)>;

void SetLocalizer(Localize localize);
bool HasLocalizer();
std::string GetString(std::string_view key, std::string_view defaultEnglish, std::string_view comment);

}  // namespace KivoGUI::FrameworkTexts
