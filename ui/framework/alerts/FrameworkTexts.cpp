/*
 * Keeps one process-wide localizer and falls back to the English default while none is installed.
 */
#include "ui/framework/alerts/FrameworkTexts.h"

namespace KivoGUI::FrameworkTexts {

namespace {
Localize& Installed() {
    static Localize localize;
    return localize;
}
}  // namespace

// Replaces any earlier localizer; passing an empty function brings the English defaults back.
void SetLocalizer(Localize localize) { Installed() = std::move(localize); }
bool HasLocalizer() { return static_cast<bool>(Installed()); }

std::string GetString(std::string_view key, std::string_view defaultEnglish, std::string_view comment) {
    if (const Localize& localize = Installed()) return localize(key, defaultEnglish, comment);
    return std::string(defaultEnglish);
}

}  // namespace KivoGUI::FrameworkTexts
