#pragma once

#include <string>
#include <string_view>

namespace Zidavo::Client {

// A shown text by key, with its English default and a note for translators.
// Goes through the localizer the localization manager installs in the
// view-model framework (KivoGUI::FrameworkTexts); without one every text is
// its English default.
std::string GetLocalizedString(std::string_view key, std::string_view englishDefault, std::string_view comment);

}  // namespace Zidavo::Client
