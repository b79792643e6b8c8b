#pragma once

#include <string>
#include <exception>
#include <string_view>

#include "core/text/CompositeFormat.h"

namespace Zidavo::Client {

// A shown text by key, with its English default and a note for translators.
// Goes through the localizer the localization manager installs in the
// view-model framework (KivoGUI::FrameworkTexts); without one every text is
// its English default.
std::string GetLocalizedString(std::string_view key, std::string_view englishDefault, std::string_view comment);

// The placeholder name of an opponent still being searched for ("Searching..."),
// localized; any other name as it is.
std::string SwapSearchingText(const std::string& text);

// A shown "{0} ... {1}" text filled in; a translated template that does not
// parse shows as it stands rather than failing the view.
template <class... Args>
std::string FormatShownText(const std::string& format, const Args&... args)
{
    try {
        return Duvevoze::Common::Format(format, args...);
    } catch (const std::exception&) {
        return format;
    }
}

}  // namespace Zidavo::Client
