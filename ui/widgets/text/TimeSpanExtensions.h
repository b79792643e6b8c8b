#pragma once
// Short texts of durations, as the countdowns, end timers and turn clocks
// show them ("1d 05h 30m", "2h 00m 09s", "4m 07s", "59s"). Localized through
// the installed localizer (KivoGUI::FrameworkTexts), English by default.
//
// Bindings re-read countdowns every frame, so below 60 days no integer is
// formatted: the numbers come from two tables of the texts of 0..60, built
// once. Main thread only (the template filler shares one buffer).
#include <string>

#include "core/values/TimeSpan.h"

namespace Zidavo::Client {

struct TimeSpanExtensions {
    // Never fails: a negative span is "0s"; fractions of a second are dropped.
    static std::string FriendlyText(Duvevoze::Common::TimeSpan span);
};

}  // namespace Zidavo::Client
