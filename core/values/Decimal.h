#pragma once
// An exact base-ten number: a 96-bit unsigned mantissa, a scale of 0 to 28
// decimal digits and a sign, value = (-1)^sign * mantissa / 10^scale. The
// scale is kept as given (1.5 and 1.50 are equal but print differently), as
// prices and chances travel on the wire in exactly this split.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Duvevoze::Common {

class Decimal {
public:
    static constexpr uint8_t MaxScale = 28;

    constexpr Decimal() = default;
    constexpr Decimal(int64_t value)  // NOLINT(google-explicit-constructor): exact, like the platform's
        : lo_(value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value)), negative_(value < 0) {}

    // From the wire split: low 64 and high 32 bits of the mantissa, scale, sign.
    // A scale above 28 throws std::out_of_range.
    static Decimal FromParts(uint64_t low, uint32_t high, uint8_t scale, bool negative);

    // The double rounded to 15 significant digits, trailing zeros dropped (the
    // platform's conversion). NaN, infinities and magnitudes of 2^96 and more
    // throw std::overflow_error; magnitudes below 1e-28 give zero.
    static Decimal FromDouble(double value);

    // Invariant text: optional sign, digits, optional '.' and digits; spaces
    // around are allowed. Fraction digits beyond the 28th or beyond the 96-bit
    // mantissa are rounded half to even. Returns nothing for malformed text or
    // an integer part that does not fit.
    static std::optional<Decimal> Parse(std::string_view text);

    constexpr uint64_t Low() const { return lo_; }
    constexpr uint32_t High() const { return hi_; }
    constexpr uint8_t Scale() const { return scale_; }
    constexpr bool IsNegative() const { return negative_; }
    constexpr bool IsZero() const { return lo_ == 0 && hi_ == 0; }

    double ToDouble() const;
    // Invariant text with exactly Scale() fraction digits ("1.50", "-3", "0.001").
    std::string ToString() const;

    Decimal operator-() const;

    // By value: 1.5 == 1.50, and zero equals negative zero.
    bool operator==(const Decimal& other) const;
    std::strong_ordering operator<=>(const Decimal& other) const;
    size_t Hash() const;

private:
    uint64_t lo_ = 0;
    uint32_t hi_ = 0;
    uint8_t scale_ = 0;
    bool negative_ = false;
};

}  // namespace Duvevoze::Common

template <>
struct std::hash<Duvevoze::Common::Decimal> {
    size_t operator()(const Duvevoze::Common::Decimal& d) const noexcept { return d.Hash(); }
};
