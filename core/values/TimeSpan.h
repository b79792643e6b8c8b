/*
 * Wraps one signed tick count in a small value type whose factories multiply by a unit, whose
 * accessors divide by it, and whose operators work on the raw count.
 */
#pragma once
// A duration counted in 100-ns ticks, as durations travel and are stored.

#include <compare>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

namespace Duvevoze::Common {

class TimeSpan {
public:
    // Each unit is a multiple of the one before. DateTime does its own tick arithmetic with these
    // same constants.
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 600'000'000;
    static constexpr int64_t TicksPerHour = 36'000'000'000;
    static constexpr int64_t TicksPerDay = 864'000'000'000;

    constexpr TimeSpan() = default;
    // Explicit, so a bare integer cannot pass for a duration without its unit being named.
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}

    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
    // The factories take whole units, and the product must fit 64 bits: for days that means at
    // most 10,675,199 in either direction.
    static constexpr TimeSpan FromMilliseconds(int64_t ms) { return TimeSpan(ms * TicksPerMillisecond); }
    static constexpr TimeSpan FromSeconds(int64_t s) { return TimeSpan(s * TicksPerSecond); }
    static constexpr TimeSpan FromMinutes(int64_t m) { return TimeSpan(m * TicksPerMinute); }
    static constexpr TimeSpan FromHours(int64_t h) { return TimeSpan(h * TicksPerHour); }
    static constexpr TimeSpan FromDays(int64_t d) { return TimeSpan(d * TicksPerDay); }
    static constexpr TimeSpan Zero() { return TimeSpan(0); }
    static constexpr TimeSpan MinValue() { return TimeSpan(std::numeric_limits<int64_t>::min()); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(std::numeric_limits<int64_t>::max()); }

    constexpr int64_t Ticks() const { return ticks_; }
    // The Total values express the whole span in one unit, fraction included: 90 minutes is 1.5
    // total hours. The component getters below give 1 and 30 instead.
    constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    constexpr double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    constexpr double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }

    // Whole components, truncated toward zero like the platform's own.
    constexpr int64_t Days() const { return ticks_ / TicksPerDay; }
    // The remainder keeps the sign of the ticks, so in a negative span the components are negative
    // or zero: minus 90 minutes has Hours -1 and Minutes -30.
    constexpr int32_t Hours() const { return static_cast<int32_t>((ticks_ / TicksPerHour) % 24); }
    constexpr int32_t Minutes() const { return static_cast<int32_t>((ticks_ / TicksPerMinute) % 60); }
    constexpr int32_t Seconds() const { return static_cast<int32_t>((ticks_ / TicksPerSecond) % 60); }
    constexpr int32_t Milliseconds() const { return static_cast<int32_t>((ticks_ / TicksPerMillisecond) % 1000); }

    constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
    constexpr TimeSpan& operator+=(TimeSpan o) { ticks_ += o.ticks_; return *this; }
    constexpr TimeSpan& operator-=(TimeSpan o) { ticks_ -= o.ticks_; return *this; }

    // Compares the signed ticks, so negative spans sort before zero.
    constexpr auto operator<=>(const TimeSpan&) const = default;
    constexpr bool operator==(const TimeSpan&) const = default;

    // "[-][d.]hh:mm:ss[.fffffff]", the invariant form.
    std::string ToString() const;

private:
    // Negative for a span that runs backwards, as when a later date is subtracted from an earlier
    // one.
    int64_t ticks_ = 0;
};

}  // namespace Duvevoze::Common

// Hashes the ticks alone, the same value equality uses, so equal spans land in the same bucket of
// an unordered container.
template <>
struct std::hash<Duvevoze::Common::TimeSpan> {
    size_t operator()(const Duvevoze::Common::TimeSpan& t) const noexcept { return std::hash<int64_t>{}(t.Ticks()); }
};
