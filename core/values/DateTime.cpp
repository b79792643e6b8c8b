/*
 * Converts between a single count of 100-ns ticks and calendar dates, clock fields and ISO text.
 * The calendar work rests on two inverse helpers, DaysFromCivil and CivilFromDays, while clock
 * fields come straight from division and remainder on the ticks. New values pass through a
 * constructor that checks the range, so the stored ticks are never negative and the plain
 * divisions here round down. The scaled Add methods meet in AddScaled and then Add, but AddMonths
 * rebuilds the date from its calendar parts.
 */
#include "core/values/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace Duvevoze::Common {
namespace {

// Days since 0001-01-01 of a proleptic Gregorian date (month 1-12).
int64_t DaysFromCivil(int year, int month, int day) {
    // Shift the year to start in March so the leap day is the year's last.
    const int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
    // Work in 400-year eras of 146097 days, after which the Gregorian calendar repeats.
    const int64_t era = y / 400;
    const int64_t yoe = y - era * 400;
    // March becomes 0 and February 11.
    const int64_t mp = (month + 9) % 12;
    // March to July is 153 days, and the pattern repeats, so this gives the days before month mp:
    // for April (mp 1) it is 155 / 5 = 31.
    const int64_t doy = (153 * mp + 2) / 5 + day - 1;
    // No term for yoe / 400 is needed, because the era's last leap day falls at its very end. For
    // 1970-01-01 era is 4, yoe 369 and doy 306, so doe is 135080 and the result 719162.
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Days from 0000-03-01 minus the days from 0000-03-01 to 0001-01-01 (306).
    return era * 146097 + doe - 306;
}

struct Civil {
    int year;
    int month;
    int day;
};

// The inverse of DaysFromCivil, for day counts from 0 up.
Civil CivilFromDays(int64_t days) {
    const int64_t z = days + 306;  // days since 0000-03-01
    const int64_t era = z / 146097;
    const int64_t doe = z - era * 146097;
    // Leap days are taken out before dividing by 365. The last term acts only on the era's final
    // day, 146096, which would otherwise give year 400 instead of 399.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Inverts the 153-day formula: day 30 gives 152 / 153 = 0 (March), day 31 gives 157 / 153 = 1
    // (April).
    const int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February end the March-based year, so they belong to the next calendar year.
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

void CheckTicks(int64_t ticks) {
    if (ticks < DateTime::MinTicks || ticks > DateTime::MaxTicks)
        throw std::out_of_range("DateTime ticks out of range");
}

DateTime AddScaled(const DateTime& d, double value, int64_t unit) {
    // Rounds to the nearest whole tick, so fractions of a unit count: 1.5 ms is 15000 ticks.
    const double ticks = std::round(value * static_cast<double>(unit));
    // Written as a negated "less than" so that NaN, which fails every comparison, throws too. The
    // limit lies just under 2^63, keeping the cast below defined.
    if (!(std::fabs(ticks) < 9.2e18)) throw std::out_of_range("DateTime addition out of range");
    return d.AddTicks(static_cast<int64_t>(ticks));
}

}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) { CheckTicks(ticks); }

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
    // The month is tested before DaysInMonth is called with it. Second 60 is refused, so leap
    // seconds cannot be expressed.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        throw std::out_of_range("DateTime field out of range");
    ticks_ = DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
             minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
             millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::FromUnixMilliseconds(int64_t ms, DateTimeKind kind) {
    return DateTime(UnixEpochTicks + ms * TimeSpan::TicksPerMillisecond, kind);
}

DateTime DateTime::UtcNow() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    // One tick is 100 ns.
    const int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
    return DateTime(UnixEpochTicks + ticks, DateTimeKind::Utc);
}

int64_t DateTime::ToUnixMilliseconds() const {
    const int64_t d = ticks_ - UnixEpochTicks;
    // Floor division so that dates before the epoch round down like the platform's.
    int64_t q = d / TimeSpan::TicksPerMillisecond;
    // Division truncates toward zero, so one tick before the epoch gives 0 with remainder -1 and
    // is lowered to -1. An exact -10000 ticks has no remainder and stays -1.
    if (d % TimeSpan::TicksPerMillisecond < 0) --q;
    return q;
}

// Year, Month and Day each repeat the whole conversion; code that needs several fields calls
// CivilFromDays once, as ToIsoString does.
int DateTime::Year() const { return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).year; }
int DateTime::Month() const { return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).month; }
int DateTime::Day() const { return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).day; }
int DateTime::Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
int DateTime::Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }

// Day 719162 (1970-01-01) gives 719163 % 7 = 4, Thursday.
DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<Common::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
    const int64_t days = ticks_ / TimeSpan::TicksPerDay;
    // Counts from 1, so January 1 is 1 and December 31 is 365 or 366.
    return static_cast<int>(days - DaysFromCivil(CivilFromDays(days).year, 1, 1)) + 1;
}

DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
TimeSpan DateTime::TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) throw std::out_of_range("month out of range");
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

DateTime DateTime::Add(TimeSpan span) const {
    const int64_t t = span.Ticks();
    // Compared by subtraction before adding, since a very large span would overflow ticks_ + t.
    if ((t > 0 && ticks_ > MaxTicks - t) || (t < 0 && ticks_ < MinTicks - t))
        throw std::out_of_range("DateTime addition out of range");
    return DateTime(ticks_ + t, kind_);
}

DateTime DateTime::AddMilliseconds(double ms) const { return AddScaled(*this, ms, TimeSpan::TicksPerMillisecond); }
DateTime DateTime::AddSeconds(double s) const { return AddScaled(*this, s, TimeSpan::TicksPerSecond); }
DateTime DateTime::AddMinutes(double m) const { return AddScaled(*this, m, TimeSpan::TicksPerMinute); }
DateTime DateTime::AddHours(double h) const { return AddScaled(*this, h, TimeSpan::TicksPerHour); }
DateTime DateTime::AddDays(double d) const { return AddScaled(*this, d, TimeSpan::TicksPerDay); }

DateTime DateTime::AddMonths(int months) const {
    const int64_t days = ticks_ / TimeSpan::TicksPerDay;
    const Civil c = CivilFromDays(days);
    // Months are counted on one line from year 0, so year changes need no special case: January
    // 2024 minus one month is 24287, which splits into 2023 and month 12.
    const int64_t total = static_cast<int64_t>(c.year) * 12 + (c.month - 1) + months;
    const int64_t year = total / 12;
    const int month = static_cast<int>(total % 12) + 1;
    // Must come before DaysInMonth, as a negative total can also yield a month below 1.
    if (year < 1 || year > 9999) throw std::out_of_range("DateTime addition out of range");
    // The day is clamped to the new month's length, as the platform does.
    const int day = std::min(c.day, DaysInMonth(static_cast<int>(year), month));
    // The time of day is carried over unchanged. Clamping loses the old day: 2024-01-31 plus one
    // month is 02-29, and one month back from there is 01-29.
    return DateTime(DaysFromCivil(static_cast<int>(year), month, day) * TimeSpan::TicksPerDay +
                        ticks_ % TimeSpan::TicksPerDay,
                    kind_);
}

std::string DateTime::ToIsoString() const {
    const Civil c = CivilFromDays(ticks_ / TimeSpan::TicksPerDay);
    char buf[48];
    // Seven digits hold every tick of the second. Local and unspecified dates both get no mark, so
    // ParseIso reads either back as Unspecified.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld%s", c.year, c.month, c.day, Hour(), Minute(),
                  Second(), static_cast<long long>(ticks_ % TimeSpan::TicksPerSecond),
                  kind_ == DateTimeKind::Utc ? "Z" : "");
    return buf;
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
    // Reads exactly `count` digits, checks the length itself and leaves `out` alone on failure.
    auto digits = [&](size_t pos, size_t count, int& out) {
        if (pos + count > text.size()) return false;
        int v = 0;
        for (size_t i = pos; i < pos + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            v = v * 10 + (text[i] - '0');
        }
        out = v;
        return true;
    };
    int y, mo, d, h = 0, mi = 0, s = 0;
    // The size test precedes the direct reads of text[4] and text[7].
    if (!digits(0, 4, y) || text.size() < 10 || text[4] != '-' || !digits(5, 2, mo) || text[7] != '-' ||
        !digits(8, 2, d))
        return std::nullopt;
    size_t pos = 10;
    int64_t fraction = 0;
    if (pos < text.size() && (text[pos] == 'T' || text[pos] == ' ')) {
        // Once a separator appears, hours, minutes and seconds are all required.
        if (!digits(pos + 1, 2, h) || text.size() < pos + 9 || text[pos + 3] != ':' || !digits(pos + 4, 2, mi) ||
            text[pos + 6] != ':' || !digits(pos + 7, 2, s))
            return std::nullopt;
        pos += 9;
        if (pos < text.size() && text[pos] == '.') {
            ++pos;
            int64_t scale = TimeSpan::TicksPerSecond;
            size_t count = 0;
            while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
                // Each digit is worth a tenth of the one before: ".25" adds 2,000,000 and 500,000
                // ticks. Digits past the seventh are accepted but dropped, not rounded.
                if (count < 7) {
                    scale /= 10;
                    fraction += (text[pos] - '0') * scale;
                }
                ++count;
                ++pos;
            }
            if (count == 0) return std::nullopt;
        }
    }
    DateTimeKind kind = DateTimeKind::Unspecified;
    if (pos < text.size() && text[pos] == 'Z') {
        kind = DateTimeKind::Utc;
        ++pos;
    }
    // Anything left over fails the parse, including an offset such as "+02:00".
    if (pos != text.size()) return std::nullopt;
    try {
        // The fraction is added as ticks because the field constructor takes only whole
        // milliseconds. Impossible dates such as February 30 throw there and become an empty
        // result.
        return DateTime(DateTime(y, mo, d, h, mi, s, 0, kind).Ticks() + fraction, kind);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

}  // namespace Duvevoze::Common
