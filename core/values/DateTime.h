#pragma once
// A point in time as the server's records carry it: 100-ns ticks since
// 0001-01-01T00:00:00 plus a kind (unspecified, UTC or local). Two dates
// compare by their ticks alone; the kind is carried along but never converts
// or breaks a tie, so a date read back from the wire (which drops the kind)
// still equals the one written.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/values/TimeSpan.h"

namespace Duvevoze::Common {

enum class DateTimeKind : int32_t { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek : int32_t { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
public:
    static constexpr int64_t MinTicks = 0;
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;   // 9999-12-31T23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01T00:00:00

    // The minimum date-time: the value of every date field never set.
    constexpr DateTime() = default;

    // Ticks outside [MinTicks, MaxTicks] throw std::out_of_range.
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);

    // A calendar date and clock time; throws std::out_of_range for a field out of range.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    static DateTime UnixEpoch(DateTimeKind kind = DateTimeKind::Utc) { return DateTime(UnixEpochTicks, kind); }
    static DateTime FromUnixMilliseconds(int64_t ms, DateTimeKind kind = DateTimeKind::Utc);
    // The device clock (UTC). Game logic compares with the server's estimated clock instead.
    static DateTime UtcNow();

    constexpr int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    DateTime WithKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }
    int64_t ToUnixMilliseconds() const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    Common::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;
    DateTime Date() const;        // midnight of the same day, same kind
    TimeSpan TimeOfDay() const;

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    // Out-of-range results throw std::out_of_range.
    DateTime Add(TimeSpan span) const;
    DateTime AddTicks(int64_t ticks) const { return Add(TimeSpan(ticks)); }
    DateTime AddMilliseconds(double ms) const;
    DateTime AddSeconds(double s) const;
    DateTime AddMinutes(double m) const;
    DateTime AddHours(double h) const;
    DateTime AddDays(double d) const;
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(years * 12); }

    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return Add(-span); }
    TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }

    constexpr bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
    constexpr std::strong_ordering operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

    // Round-trip form "yyyy-MM-ddTHH:mm:ss.fffffff" with "Z" for UTC (invariant).
    std::string ToIsoString() const;
    // Parses the form ToIsoString writes (the fraction and the zone mark optional;
    // "Z" makes the date UTC). Returns nothing for malformed text.
    static std::optional<DateTime> ParseIso(std::string_view text);

private:
    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace Duvevoze::Common

template <>
struct std::hash<Duvevoze::Common::DateTime> {
    size_t operator()(const Duvevoze::Common::DateTime& d) const noexcept { return std::hash<int64_t>{}(d.Ticks()); }
};
