/*
 * Turns points in time into display text and into epoch milliseconds. Relative texts take the span
 * between a given time and the server clock, choose a unit by its size and fill a localized
 * template; clock texts go through one small pattern formatter. The clock, the localizer and the
 * language code are replaceable functions held in one process-wide record, each with a built-in
 * fallback, so formatting also works before any of them is set. The conversions at the end use the
 * device's time zone instead and do not touch that record.
 */
#include "core/time/DateTimeExtensions.h"

#include <ctime>

#include "core/text/StringExtensions.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Common::DateTime;
using Duvevoze::Common::TimeSpan;

// An empty function means "not set"; the readers below test for that before calling, since calling
// an empty std::function throws.
struct Sources {
    TimeTextSources::Clock Clock;
    TimeTextSources::Localize Localize;
    TimeTextSources::LanguageCode LanguageCode;
};

// Built on first use, so a setter called during static initialization of another source file still
// finds a constructed record.
Sources& CurrentSources() {
    static Sources sources;
    return sources;
}

// Falls back to the device's UTC time until a clock is set, so relative texts then depend on the
// device clock being right.
DateTime ServerNow() {
    const auto& clock = CurrentSources().Clock;
    return clock ? clock() : DateTime::UtcNow();
}

// The default English text is passed to the localizer too, and is returned unchanged when there is
// none.
std::string Localized(std::string_view key, std::string_view defaultEnglish) {
    const auto& localize = CurrentSources().Localize;
    if (localize) return localize(key, defaultEnglish, DateTimeExtensions::TimeSpanComment);
    return std::string(defaultEnglish);
}

std::string LanguageCode() {
    const auto& code = CurrentSources().LanguageCode;
    return code ? code() : std::string("en");
}

// Pairs of localization key and English default, one for each outcome of SpanText. The "~" in a
// default marks where the number goes.
struct SpanTexts {
    std::string_view PastKey, PastDefault;  // the text for a negative span
    std::string_view SecondsKey, SecondsDefault;
    std::string_view MinutesKey, MinutesDefault;
    std::string_view HoursKey, HoursDefault;
    std::string_view DaysKey, DaysDefault;
};

constexpr SpanTexts kSince = {"JustNow",      "just now",      "SecondsAgoV2", "~ seconds ago", "MinutesAgoV2",
                              "~ minutes ago", "HoursAgoV2",    "~ hours ago",  "DaysAgoV2",     "~ days ago"};
constexpr SpanTexts kUntil = {"Soon",      "Soon",      "SecondsV2", "~ seconds", "MinutesV2",
                              "~ minutes", "HoursV2",   "~ hours",   "DaysV2",    "~ days"};

// Minutes run up to two hours and hours up to two days, so a unit above minutes starts at 2: 90
// minutes reads "90 minutes ago", 47 hours "47 hours ago", 48 hours "2 days ago". A zero span is
// not negative and reads "0 seconds ago".
std::string SpanText(TimeSpan span, const SpanTexts& texts) {
    const std::int64_t ticks = span.Ticks();
    if (ticks < 0) return Localized(texts.PastKey, texts.PastDefault);
    // Whole units of the whole span, the fraction dropped.
    if (ticks < TimeSpan::TicksPerMinute) {
        return StringExtensions::LeanFormat(Localized(texts.SecondsKey, texts.SecondsDefault),
                                            ticks / TimeSpan::TicksPerSecond);
    }
    if (ticks < 2 * TimeSpan::TicksPerHour) {
        return StringExtensions::LeanFormat(Localized(texts.MinutesKey, texts.MinutesDefault),
                                            ticks / TimeSpan::TicksPerMinute);
    }
    if (ticks < 48 * TimeSpan::TicksPerHour) {
        return StringExtensions::LeanFormat(Localized(texts.HoursKey, texts.HoursDefault),
                                            ticks / TimeSpan::TicksPerHour);
    }
    return StringExtensions::LeanFormat(Localized(texts.DaysKey, texts.DaysDefault), ticks / TimeSpan::TicksPerDay);
}

// Formats the clock time of `time` with the patterns H, HH, h, hh, mm and tt
// (the AM/PM designator); other characters are copied.
std::string FormatClock(DateTime time, std::string_view pattern) {
    std::string out;
    const int hour = time.Hour();
    // Midnight and noon both show as 12 on the 12-hour clock; 15 becomes 3.
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    // Holds for 0..99 only, which covers hours, minutes and seconds.
    auto two = [&out](int v) {
        out += static_cast<char>('0' + v / 10);
        out += static_cast<char>('0' + v % 10);
    };
    for (std::size_t i = 0; i < pattern.size();) {
        // Counts how often c repeats from position i. The whole run is one pattern element, so the
        // loop advances by n and "HH" is not read as two "H".
        auto run = [&](char c) {
            std::size_t n = 0;
            while (i + n < pattern.size() && pattern[i + n] == c) ++n;
            return n;
        };
        const char c = pattern[i];
        std::size_t n = 1;
        if (c == 'H' || c == 'h') {
            n = run(c);
            const int v = c == 'H' ? hour : hour12;
            if (n >= 2) two(v);
            else out += std::to_string(v);
        } else if (c == 'm') {
            n = run(c);
            if (n >= 2) two(time.Minute());
            else out += std::to_string(time.Minute());
        } else if (c == 's') {
            n = run(c);
            if (n >= 2) two(time.Second());
            else out += std::to_string(time.Second());
        } else if (c == 't') {
            n = run(c);
            out += n >= 2 ? (hour < 12 ? "AM" : "PM") : (hour < 12 ? "A" : "P");
        } else {
            // n is still 1 here, so separators such as ':' and ' ' are copied one at a time.
            out += c;
        }
        i += n;
    }
    return out;
}

}  // namespace

void TimeTextSources::SetServerClock(Clock clock) { CurrentSources().Clock = std::move(clock); }
bool TimeTextSources::HasServerClock() { return static_cast<bool>(CurrentSources().Clock); }
bool TimeTextSources::HasLocalizer() { return static_cast<bool>(CurrentSources().Localize); }
void TimeTextSources::SetLocalizer(Localize localize) { CurrentSources().Localize = std::move(localize); }
void TimeTextSources::SetLanguageCode(LanguageCode languageCode) {
    CurrentSources().LanguageCode = std::move(languageCode);
}
// Drops all three functions at once, returning to device UTC time, English defaults and language
// "en".
void TimeTextSources::Reset() { CurrentSources() = Sources{}; }

// A `since` later than the server's now gives a negative span and reads "just now", which hides
// small clock differences.
std::string DateTimeExtensions::LocalizedTimeSince(DateTime since) { return SpanText(ServerNow() - since, kSince); }

// The operands are swapped compared with LocalizedTimeSince, so a moment already past is the
// negative case and reads "Soon".
std::string DateTimeExtensions::LocalizedTimeUntil(DateTime future) {
    return SpanText(future - ServerNow(), kUntil);
}

// The English pattern acts as a key: only "h:mm tt" is known, and another pattern or an unlisted
// language gives the empty text, which callers must expect. For 09:05 the results are "09:05 Uhr"
// (de), "09h05" (fr), "9:05" (it, es) and "9:05 AM" (en).
std::string DateTimeExtensions::LocalizedTime(DateTime time, std::string_view englishBaseFormat) {
    if (englishBaseFormat != "h:mm tt") return std::string();
    const std::string language = LanguageCode();
    if (language == "de") return FormatClock(time, "HH:mm") + " Uhr";
    if (language == "fr") {
        std::string text = FormatClock(time, "HH:mm");
        for (char& c : text) {
            if (c == ':') c = 'h';
        }
        return text;
    }
    if (language == "it" || language == "es") return FormatClock(time, "H:mm");
    if (language == "en") return FormatClock(time, englishBaseFormat);
    return std::string();
}

// Month first, without zero padding and whatever the language: 7 March 2024 gives "3/7/2024".
std::string DateTimeExtensions::ShortDate(DateTime date) {
    return std::to_string(date.Month()) + "/" + std::to_string(date.Day()) + "/" + std::to_string(date.Year());
}

std::string DateTimeExtensions::ShortTime(DateTime time) { return FormatClock(time, "h:mm tt"); }

std::string DateTimeExtensions::GeneralDate(DateTime date) { return ShortDate(date) + " " + FormatClock(date, "h:mm:ss tt"); }

// Reads the ticks as they are, without a zone conversion, and goes negative before 1970; EpochMs
// differs on both points.
std::int64_t DateTimeExtensions::GetCurrentMilliseconds(DateTime d) {
    return (d.Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
}

}  // namespace Zidavo::Client

namespace Duvevoze::Common {

// Any kind other than Utc is taken as device-local time.
DateTime DateTimeExtensions::ToUniversalTime(DateTime date) {
    if (date.Kind() == DateTimeKind::Utc) return date;
    // The device zone's offset at that moment, from the C library.
    const std::int64_t localSeconds = (date.Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
    std::time_t asUtc = static_cast<std::time_t>(localSeconds);
    std::tm local{};
    // If the C library cannot convert the value, the ticks stay unshifted and are only labelled as
    // UTC.
    if (localtime_r(&asUtc, &local) == nullptr) return date.WithKind(DateTimeKind::Utc);
    const std::int64_t offsetSeconds = local.tm_gmtoff;
    // tm_gmtoff is positive east of Greenwich, hence the subtraction: 12:00 at an offset of 7200
    // seconds becomes 10:00 UTC.
    return DateTime(date.Ticks() - offsetSeconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

std::int64_t DateTimeExtensions::EpochMs(DateTime date) {
    const DateTime utc = ToUniversalTime(date);
    // Moments at or before the epoch collapse to 0, so the result is never negative.
    if (utc.Ticks() <= DateTime::UnixEpochTicks) return 0;
    return (utc.Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
}

}  // namespace Duvevoze::Common
