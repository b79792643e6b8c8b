/*
 * Words a time span by its largest unit, testing days, hours and minutes in that order and ending
 * with seconds. Each rule fetches a localized template and fills in the numbers. Below sixty days
 * the numbers are views into tables built once, on first use; from sixty days on they are
 * formatted for the call, with English as the fallback when the translated template throws.
 */
#include "ui/widgets/text/TimeSpanExtensions.h"

#include <array>
#include <exception>
#include <string_view>

#include "core/logging/LogManager.h"
#include "core/logging/LoggerExtensions.h"
#include "core/text/CompositeFormat.h"
#include "core/text/StringExtensions.h"
#include "ui/framework/alerts/FrameworkTexts.h"
#include "ui/widgets/text/IntExtensions.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Common::TimeSpan;

constexpr std::string_view DaysContext = "Used to show spans of time when the span is over a day in duation";
constexpr std::string_view HoursContext = "Used to show spans of time when the span is less than a day but over an hour";
constexpr std::string_view MinutesContext =
    "Used to show spans of time when the span is less than an hour but over a minute";
constexpr std::string_view SecondsContext = "Used to show spans of time when the span is less than a minute";
constexpr std::string_view LongDaysDefault = "{0:n0}d {1:D2}h {2:D2}m";

// Index n holds the text of n, so valid indices run from 0 to 60.
struct NumberTables {
    std::array<std::string, 61> twoDigits;  // "00" .. "60"
    std::array<std::string, 61> grouped;    // "0" .. "60"
};

const NumberTables& Tables() {
    // A function-local static is built once, even with several threads calling, and is not changed
    // afterwards, so the views handed out below stay valid until the program ends.
    static const NumberTables tables = [] {
        NumberTables t;
        for (int n = 0; n <= 60; ++n) {
            // The braces list two characters: 7 gives '0' and '7', 42 gives '4' and '2'.
            t.twoDigits[n] = {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
            t.grouped[n] = IntExtensions::GroupedString(n);
        }
        return t;
    }();
    return tables;
}

std::string Localized(std::string_view key, std::string_view english, std::string_view context) {
    return KivoGUI::FrameworkTexts::GetString(key, english, context);
}

// There is no range check here or in Grouped: n must lie between 0 and 60.
std::string_view TwoDigits(int n) { return Tables().twoDigits[static_cast<std::size_t>(n)]; }
std::string_view Grouped(int n) { return Tables().grouped[static_cast<std::size_t>(n)]; }

// Sixty days and more: the only rule whose numbers are formatted per call,
// in the English template's forms whatever format strings a translation
// gives its placeholders. [dc:friendly-days-english-number-forms]
std::string LongDays(int64_t days, int hours, int minutes) {
    // A span of 1234 days, 4 hours and 9 minutes gives "1,234", "04" and "09".
    const std::string values[] = {IntExtensions::GroupedString(days), std::string(TwoDigits(hours)),
                                  std::string(TwoDigits(minutes))};
    const std::string templateText = Localized("FriendlyTimeSpanDays", LongDaysDefault, DaysContext);
    try {
        return Duvevoze::Common::CompositeFormat(templateText, values);
    } catch (const std::exception& e) {
        // A broken translation must not take the countdown down: log it, use
        // English. [dc:friendly-days-broken-translation]
        auto logger = Duvevoze::Common::LogManager::GetLogger("TimeSpanExtensions");
        Duvevoze::Common::LoggerExtensions::Error(*logger, "FriendlyTimeSpanDays cannot be formatted", e);
        return Duvevoze::Common::CompositeFormat(LongDaysDefault, values);
    }
}

}  // namespace

std::string TimeSpanExtensions::FriendlyText(TimeSpan span) {
    const int64_t days = span.Days();
    const int hours = span.Hours();
    const int minutes = span.Minutes();
    const int seconds = span.Seconds();
    // Has to come before the next rule, which narrows days to int and uses it as a table index;
    // after this test at most 59 is left.
    if (days >= 60) return LongDays(days, hours, minutes);
    // The leading unit has no padding and the smaller ones have two digits: 2 days, 3 hours and 5
    // minutes pass "2", "03" and "05".
    if (days >= 1)
        return StringExtensions::LeanFormat(Localized("FriendlyTimeSpanDaysV2", "~d ~h ~m", DaysContext),
                                            Grouped(static_cast<int>(days)), TwoDigits(hours), TwoDigits(minutes));
    if (hours >= 1)
        return StringExtensions::LeanFormat(Localized("FriendlyTimeSpanHoursV2", "~h ~m ~s", HoursContext),
                                            Grouped(hours), TwoDigits(minutes), TwoDigits(seconds));
    if (minutes >= 1)
        return StringExtensions::LeanFormat(Localized("FriendlyTimeSpanMinutesV2", "~m ~s", MinutesContext),
                                            Grouped(minutes), TwoDigits(seconds));
    // A span with negative parts matches no rule above and ends here, where negative seconds
    // become 0 instead of a negative index.
    return StringExtensions::LeanFormat(Localized("FriendlyTimeSpanSecondsV2", "~s", SecondsContext),
                                        Grouped(seconds >= 0 ? seconds : 0));
}

}  // namespace Zidavo::Client
