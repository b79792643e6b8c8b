/*
 * Encodes and decodes the bodies of dates, time spans and decimals as protocol-buffer fields,
 * without the length or tag of the message around them. A date or span becomes a signed count of
 * some time unit, a date being counted from the Unix epoch, and the highest and lowest values
 * become markers instead. Fields at their default are left out, so the readers start from zeros
 * and a body may be empty. Writers and readers share no state and must agree on field numbers and
 * units.
 */
#include "wire/model/ValueMessages.h"

#include <limits>
#include <stdexcept>

namespace Zidavo::Client::Wire {

using Duvevoze::Common::DateTime;
using Duvevoze::Common::DateTimeKind;
using Duvevoze::Common::Decimal;
using Duvevoze::Common::TimeSpan;

namespace {

// Ticks take the default branch, with a unit of 1. Min/max markers have no unit, so the readers
// deal with them before they come here.
constexpr int64_t UnitOf(TimeScale scale) {
    switch (scale) {
        case TimeScale::Days: return TimeSpan::TicksPerDay;
        case TimeScale::Hours: return TimeSpan::TicksPerHour;
        case TimeScale::Minutes: return TimeSpan::TicksPerMinute;
        case TimeScale::Seconds: return TimeSpan::TicksPerSecond;
        case TimeScale::Milliseconds: return TimeSpan::TicksPerMillisecond;
        default: return 1;
    }
}

// Zigzag form keeps small negatives short: 1 becomes 2 and -1 becomes 1. The left shift is done
// unsigned, and the right shift spreads the sign bit over the whole word.
uint8_t* PutSInt64(uint8_t* p, int64_t value) {
    return ProtoWriter::PutVarint(p, (static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63));
}

// The largest unit that divides the distance exactly. Each unit is a whole
// number of the one below it, so the search climbs from ticks and stops at
// the first unit that does not divide (divisions by constants: no division
// instruction, where a loop over the units had one per unit). Field 1 is
// the value (absent for 0), field 2 the scale (absent for days).
uint8_t* PutDistance(uint8_t* p, int64_t ticks) {
    TimeScale scale = TimeScale::Ticks;
    int64_t value = ticks;
    // A span of 90 minutes goes from 5400000 milliseconds to 5400 seconds to 90 minutes, and stops
    // there because 90 % 60 is 30. Negative distances divide the same way and keep their sign.
    if (value % TimeSpan::TicksPerMillisecond == 0) {
        value /= TimeSpan::TicksPerMillisecond;
        scale = TimeScale::Milliseconds;
        if (value % 1000 == 0) {
            value /= 1000;
            scale = TimeScale::Seconds;
            if (value % 60 == 0) {
                value /= 60;
                scale = TimeScale::Minutes;
                if (value % 60 == 0) {
                    value /= 60;
                    scale = TimeScale::Hours;
                    if (value % 24 == 0) {
                        value /= 24;
                        scale = TimeScale::Days;
                    }
                }
            }
        }
    }
    // Zero divides by every unit and ends as days, so both fields are absent and the body is
    // empty.
    if (value != 0) {
        p = ProtoWriter::PutTag(p, 1, WireType::Varint);
        p = PutSInt64(p, value);
    }
    if (scale != TimeScale::Days) {
        p = ProtoWriter::PutTag(p, 2, WireType::Varint);
        p = ProtoWriter::PutVarint(p, static_cast<uint32_t>(scale));
    }
    return p;
}

uint8_t* PutMarker(uint8_t* p, int64_t value) {
    p = ProtoWriter::PutTag(p, 1, WireType::Varint);
    p = PutSInt64(p, value);
    p = ProtoWriter::PutTag(p, 2, WireType::Varint);
    return ProtoWriter::PutVarint(p, static_cast<uint32_t>(TimeScale::MinMax));
}

// The Put functions write through a bare pointer with no bounds check, so the claimed room must
// cover the longest body. Commit then gets the real end.
void WriteDistance(ProtoWriter& writer, int64_t ticks) {
    writer.Commit(PutDistance(writer.Claim(MaxTimeBodySize), ticks));
}

void WriteMarker(ProtoWriter& writer, int64_t value) {
    writer.Commit(PutMarker(writer.Claim(MaxTimeBodySize), value));
}

struct Distance {
    int64_t Value = 0;
    uint64_t Scale = 0;
    uint64_t Kind = 0;
};

// Fields may come in any order, and a repeated one overwrites the earlier value. The kind is
// checked for time spans too, though they make no use of it.
Distance ReadDistanceFields(ProtoReader& reader) {
    Distance d;
    while (uint32_t field = reader.ReadFieldHeader()) {
        switch (field) {
            case 1: d.Value = reader.ReadSInt64(); break;
            case 2: d.Scale = reader.ReadVarint(); break;
            case 3: d.Kind = reader.ReadVarint(); break;
            default: reader.SkipField(); break;
        }
    }
    if (d.Kind > 2) reader.Fail("Date kind " + std::to_string(d.Kind) + " is not 0, 1 or 2");
    return d;
}

// Ticks of a (value, scale) pair that is not a min/max marker; fails on an
// unknown scale or a product outside 64 bits.
int64_t TicksOf(ProtoReader& reader, const Distance& d) {
    if (d.Scale > static_cast<uint64_t>(TimeScale::Ticks)) reader.Fail("Unknown time scale " + std::to_string(d.Scale));
    int64_t ticks;
    if (__builtin_mul_overflow(d.Value, UnitOf(static_cast<TimeScale>(d.Scale)), &ticks))
        reader.Fail("Time value out of range");
    return ticks;
}

}  // namespace

// Compares ticks alone, and the kind is not written, so a date reads back with kind 0. One day
// after the epoch gives field 1 with value 1 and no field 2.
uint8_t* PutDateTimeBody(uint8_t* p, const DateTime& value) {
    if (value.Ticks() == DateTime::MaxTicks) return PutMarker(p, 1);
    if (value.Ticks() == DateTime::MinTicks) return PutMarker(p, -1);
    return PutDistance(p, value.Ticks() - DateTime::UnixEpochTicks);
}

// Must yield the same bytes as PutDateTimeBody; here the room is claimed from the writer.
void WriteDateTimeBody(ProtoWriter& writer, const DateTime& value) {
    if (value.Ticks() == DateTime::MaxTicks) return WriteMarker(writer, 1);
    if (value.Ticks() == DateTime::MinTicks) return WriteMarker(writer, -1);
    WriteDistance(writer, value.Ticks() - DateTime::UnixEpochTicks);
}

DateTime ReadDateTimeBody(ProtoReader& reader) {
    const Distance d = ReadDistanceFields(reader);
    const auto kind = static_cast<DateTimeKind>(d.Kind);
    if (d.Scale == static_cast<uint64_t>(TimeScale::MinMax)) {
        if (d.Value == 1) return DateTime(DateTime::MaxTicks, kind);
        if (d.Value == -1) return DateTime(DateTime::MinTicks, kind);
        reader.Fail("Invalid min/max marker " + std::to_string(d.Value));
    }
    int64_t ticks;
    // The sum is compared with the date limits only if the addition did not overflow.
    if (__builtin_add_overflow(TicksOf(reader, d), DateTime::UnixEpochTicks, &ticks) || ticks < DateTime::MinTicks ||
        ticks > DateTime::MaxTicks)
        reader.Fail("Date out of range");
    return DateTime(ticks, kind);
}

void WriteTimeSpanBody(ProtoWriter& writer, TimeSpan value) {
    if (value == TimeSpan::MaxValue()) return WriteMarker(writer, 1);
    if (value == TimeSpan::MinValue()) return WriteMarker(writer, -1);
    WriteDistance(writer, value.Ticks());
}

TimeSpan ReadTimeSpanBody(ProtoReader& reader) {
    const Distance d = ReadDistanceFields(reader);
    if (d.Scale == static_cast<uint64_t>(TimeScale::MinMax)) {
        if (d.Value == 1) return TimeSpan::MaxValue();
        if (d.Value == -1) return TimeSpan::MinValue();
        reader.Fail("Invalid min/max marker " + std::to_string(d.Value));
    }
    // Unlike a date, a span needs no further range check: any product that fits 64 bits is
    // accepted.
    return TimeSpan(TicksOf(reader, d));
}

void WriteDecimalBody(ProtoWriter& writer, const Decimal& value) {
    if (value.Low() != 0) {
        writer.WriteTag(1, WireType::Varint);
        writer.WriteVarint(value.Low());
    }
    if (value.High() != 0) {
        writer.WriteTag(2, WireType::Varint);
        writer.WriteVarint(value.High());
    }
    // The sign takes the lowest bit and the scale the bits above: -1.5 is low 15 with scale 1,
    // giving 3. A zero with scale 2 still writes 4, so its scale survives.
    const uint32_t signScale = (static_cast<uint32_t>(value.Scale()) << 1) | (value.IsNegative() ? 1u : 0u);
    if (signScale != 0) {
        writer.WriteTag(3, WireType::Varint);
        writer.WriteVarint(signScale);
    }
}

Decimal ReadDecimalBody(ProtoReader& reader) {
    uint64_t low = 0;
    uint32_t high = 0;
    uint32_t signScale = 0;
    while (uint32_t field = reader.ReadFieldHeader()) {
        switch (field) {
            case 1: low = reader.ReadUInt64(); break;
            case 2: high = reader.ReadUInt32(); break;
            case 3: signScale = reader.ReadUInt32(); break;
            default: reader.SkipField(); break;
        }
    }
    const uint32_t scale = signScale >> 1;
    // Checked before the cast to eight bits, which would otherwise turn a scale of 257 into 1.
    if (scale > Decimal::MaxScale) reader.Fail("Decimal scale " + std::to_string(scale) + " is above 28");
    return Decimal::FromParts(low, high, static_cast<uint8_t>(scale), (signScale & 1) != 0);
}

}  // namespace Zidavo::Client::Wire
