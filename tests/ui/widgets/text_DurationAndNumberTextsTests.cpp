/*
 * Checks two formatters: one turns a time span into short text such as "1h 00m 00s", the other
 * shortens large integers to a K form. Most cases are tables of input and expected English text.
 * The localizer tests install a replacement for the translation lookup, which is shared state, and
 * rely on a scope object to remove it again before the next test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "tests/core/LogCapture.h"
#include "ui/framework/alerts/FrameworkTexts.h"
#include "ui/widgets/text/IntExtensions.h"
#include "ui/widgets/text/TimeSpanExtensions.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Common::TimeSpan;

// Adds the parts as ticks without limiting them, so 60 seconds is the same span as one minute, and
// -1 hour with -30 minutes is one span of -90 minutes.
TimeSpan Span(int64_t days, int64_t hours, int64_t minutes, int64_t seconds, int64_t milliseconds = 0) {
    return TimeSpan::FromTicks(days * TimeSpan::TicksPerDay + hours * TimeSpan::TicksPerHour +
                               minutes * TimeSpan::TicksPerMinute + seconds * TimeSpan::TicksPerSecond +
                               milliseconds * TimeSpan::TicksPerMillisecond);
}

// Installs a localizer for the length of a block. The destructor clears it instead of putting an
// earlier one back, so two scopes must not be nested.
class LocalizerScope {
public:
    explicit LocalizerScope(KivoGUI::FrameworkTexts::Localize localize) {
        KivoGUI::FrameworkTexts::SetLocalizer(std::move(localize));
    }
    ~LocalizerScope() { KivoGUI::FrameworkTexts::SetLocalizer(nullptr); }
};

TEST(FriendlyText, EachRuleInEnglish) {
    // Below a minute just seconds are shown, from a minute on minutes and seconds, from an hour on
    // hours too, and from a day on the seconds go. Each negative span gives "0s"; INT64_MIN is
    // among them because it has no positive counterpart and could not simply be negated.
    const struct {
        TimeSpan span;
        const char* text;
    } cases[] = {
        {Span(60, 0, 0, 0), "60d 00h 00m"},         // rule 1 from 60 days
        {Span(59, 23, 59, 59), "59d 23h 59m"},      // rule 2 below
        {Span(1, 0, 0, 0), "1d 00h 00m"},
        {Span(0, 1, 0, 0), "1h 00m 00s"},
        {Span(0, 0, 0, 60), "1m 00s"},
        {Span(0, 0, 0, 59, 900), "59s"},            // fractions dropped
        {Span(0, 0, 0, 0), "0s"},
        {Span(0, 0, 0, -5), "0s"},
        {Span(0, -1, -30, 0), "0s"},
        {Span(-1, 0, 0, 0), "0s"},
        {Span(0, 2, 0, 9), "2h 00m 09s"},           // hours without a leading zero
        {Span(1234, 5, 6, 0), "1,234d 05h 06m"},    // any number of days, grouped
        {TimeSpan::FromTicks(INT64_MIN), "0s"},
    };
    for (const auto& c : cases) EXPECT_EQ(TimeSpanExtensions::FriendlyText(c.span), c.text) << c.text;
}

TEST(FriendlyText, UsesTheInstalledLocalizerWithItsKeysAndContexts) {
    std::string askedKey, askedContext;
    // Declared after the two strings it captures by reference, so the localizer is removed before
    // they are destroyed.
    LocalizerScope scope([&](std::string_view key, std::string_view english, std::string_view context) {
        askedKey = key;
        askedContext = context;
        if (key == "FriendlyTimeSpanDays") return std::string("{0} T. {1}:{2}");
        if (key == "FriendlyTimeSpanMinutesV2") return std::string("~ Min. ~ Sek.");
        return std::string(english);
    });
    // The "~" markers are filled in order, the first plain and the next with two digits: 4 and 07.
    // The "{0}" form used for 75 days is filled by index instead.
    EXPECT_EQ(TimeSpanExtensions::FriendlyText(Span(0, 0, 4, 7)), "4 Min. 07 Sek.");
    EXPECT_EQ(askedKey, "FriendlyTimeSpanMinutesV2");
    EXPECT_EQ(askedContext, "Used to show spans of time when the span is less than an hour but over a minute");
    EXPECT_EQ(TimeSpanExtensions::FriendlyText(Span(75, 3, 9, 0)), "75 T. 03:09");
    // Contexts are compared letter for letter, so the spelling here has to match what the
    // formatter passes.
    EXPECT_EQ(askedContext, "Used to show spans of time when the span is over a day in duation");
    EXPECT_EQ(TimeSpanExtensions::FriendlyText(Span(0, 3, 0, 0)), "3h 00m 00s");
    EXPECT_EQ(askedKey, "FriendlyTimeSpanHoursV2");
}

TEST(FriendlyText, ABrokenTranslationIsLoggedAndNeverThrows) {
    CoreTests::LogCapture log;
    LocalizerScope scope([](std::string_view key, std::string_view english, std::string_view) {
        if (key == "FriendlyTimeSpanSecondsV2") return std::string("~s ~");  // one marker too many
        if (key == "FriendlyTimeSpanDays") return std::string("{0}d {3}");    // a value that does not exist
        return std::string(english);
    });
    // The one value fills the first marker and the surplus marker becomes empty text, which leaves
    // the space at the end.
    EXPECT_EQ(TimeSpanExtensions::FriendlyText(Span(0, 0, 0, 5)), "5s ");
    EXPECT_EQ(log.CountContaining("more value markers than values"), 1);
    std::string text;
    // The index {3} has no value, so the whole English text is used in place of the translation.
    EXPECT_NO_THROW(text = TimeSpanExtensions::FriendlyText(Span(61, 1, 2, 0)));
    EXPECT_EQ(text, "61d 01h 02m");
    EXPECT_EQ(log.CountContaining("FriendlyTimeSpanDays"), 1);
}

TEST(ThousandsFormattedString, GroupedBelowAThousandThenSinglePrecisionK) {
    // The K forms were worked out with Python's IEEE single rounding and "%.7g".
    const struct {
        // Negative numbers count as below a thousand and are merely grouped, down to INT_MIN.
        // INT_MAX / 1000 is 2147483.647, which seven significant digits round to 2147484.
        int32_t value;
        const char* text;
    } cases[] = {
        {999, "999"},        {-1500, "-1,500"},      {1000, "1K"},          {1001, "1.001K"},
        {1500, "1.5K"},      {1234, "1.234K"},       {25000, "25K"},        {1234567, "1234.567K"},
        {0, "0"},            {-5, "-5"},             {999999, "999.999K"},  {INT_MAX, "2147484K"},
        {INT_MIN, "-2,147,483,648"},
    };
    for (const auto& c : cases) EXPECT_EQ(IntExtensions::ThousandsFormattedString(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace Zidavo::Client
