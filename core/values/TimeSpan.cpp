/*
 * Writes a duration as invariant text by splitting its magnitude into days, clock fields and
 * leftover ticks, with the sign put in front once.
 */
#include "core/values/TimeSpan.h"

#include <cstdio>

namespace Duvevoze::Common {

std::string TimeSpan::ToString() const {
    // Work on the magnitude in unsigned form so that MinValue does not overflow.
    const bool negative = ticks_ < 0;
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(ticks_) : static_cast<uint64_t>(ticks_);
    const uint64_t days = magnitude / TicksPerDay;
    const uint64_t rest = magnitude % TicksPerDay;
    const unsigned hours = static_cast<unsigned>(rest / TicksPerHour);
    const unsigned minutes = static_cast<unsigned>(rest % TicksPerHour / TicksPerMinute);
    const unsigned seconds = static_cast<unsigned>(rest % TicksPerMinute / TicksPerSecond);
    const unsigned fraction = static_cast<unsigned>(rest % TicksPerSecond);
    char buf[64];
    int n = 0;
    if (negative) buf[n++] = '-';
    // Days and fraction appear only when non-zero, so minus 26 hours gives "-1.02:00:00".
    if (days != 0) n += std::snprintf(buf + n, sizeof buf - n, "%llu.", static_cast<unsigned long long>(days));
    n += std::snprintf(buf + n, sizeof buf - n, "%02u:%02u:%02u", hours, minutes, seconds);
    // Padded to seven digits, so that half a second (5,000,000 ticks) reads ".5000000" and one
    // tick ".0000001".
    if (fraction != 0) std::snprintf(buf + n, sizeof buf - n, ".%07u", fraction);
    return buf;
}

}  // namespace Duvevoze::Common
