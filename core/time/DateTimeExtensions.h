#pragma once
// Dates as short localized texts ("5 minutes ago", "3 hours") measured against
// the server's clock, clock-time texts, and milliseconds since the Unix epoch.
//
// The server clock and the localized texts belong to subsystems above the
// core; they reach these helpers through TimeTextSources, which the services
// library and the localization install at start-up. Until then the device's
// UTC clock, the English defaults and the language "en" are used.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/values/DateTime.h"

namespace Zidavo::Client {

struct TimeTextSources {
    // The current time on the server's clock.
    using Clock = std::function<Duvevoze::Common::DateTime()>;
    // The text for `key` in the player's language, `defaultEnglish` when it has none.
    using Localize = std::function<std::string(std::string_view key, std::string_view defaultEnglish,
                                               std::string_view comment)>;
    // The current language code ("en", "fr", "de", ...).
    using LanguageCode = std::function<std::string()>;

    static void SetServerClock(Clock clock);
    static void SetLocalizer(Localize localize);
    static void SetLanguageCode(LanguageCode languageCode);
    // Whether the server clock is installed (the assembled client's seam check).
    static bool HasServerClock();
    // Whether the localization installed its texts.
    static bool HasLocalizer();
    // Back to the defaults (device clock, English texts, "en").
    static void Reset();
};

struct DateTimeExtensions {
    // The comment every time-span text is looked up with.
    static constexpr std::string_view TimeSpanComment =
        "Used everywhere that time spans are shown to the user - be as concise as possible";

    // How long ago `since` was: "just now" for a date in the future, then
    // seconds below 60 s, minutes below 2 h, hours below 48 h, else days.
    static std::string LocalizedTimeSince(Duvevoze::Common::DateTime since);
    // How long until `future`: "Soon" once it has passed, then the same steps.
    static std::string LocalizedTimeUntil(Duvevoze::Common::DateTime future);
    // The clock time of `time` in the current language's form; only the base
    // format "h:mm tt" is known (any other gives the empty text).
    static std::string LocalizedTime(Duvevoze::Common::DateTime time, std::string_view englishBaseFormat);
    // The client culture's (en-US, as every number text) short forms of the
    // date as it stands: "M/d/yyyy" ("1/5/2027") and "h:mm tt" ("9:05 AM").
    static std::string ShortDate(Duvevoze::Common::DateTime date);
    static std::string ShortTime(Duvevoze::Common::DateTime time);
    // Both with the seconds, as a date and time are written by default:
    // "M/d/yyyy h:mm:ss tt" ("3/5/2026 2:07:09 PM").
    static std::string GeneralDate(Duvevoze::Common::DateTime date);
    // Milliseconds from 1970-01-01 00:00:00 to `d` (its kind is not converted),
    // fraction dropped.
    static std::int64_t GetCurrentMilliseconds(Duvevoze::Common::DateTime d);
};

}  // namespace Zidavo::Client

namespace Duvevoze::Common {

struct DateTimeExtensions {
    static DateTime UnixEpoch() { return DateTime::UnixEpoch(DateTimeKind::Utc); }

    // Milliseconds from the Unix epoch to `date` taken as UTC (a local or
    // unspecified date is converted from the device's local time first); 0 for
    // dates at or before the epoch.
    static std::int64_t EpochMs(DateTime date);

    // `date` in UTC: a UTC date as it is, any other converted from the
    // device's local time zone.
    static DateTime ToUniversalTime(DateTime date);
};

}  // namespace Duvevoze::Common
