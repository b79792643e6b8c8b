/*
 * Builds, prints, compares and hashes base-ten numbers held as a 96-bit mantissa, a scale and a
 * sign. The mantissa is split over two fields, so the arithmetic joins it into a 128-bit integer
 * first and splits it again when storing. FromParts and Parse keep the given scale, while
 * FromDouble strips trailing zeros. Because equal values can therefore differ in their fields,
 * comparison aligns the scales and hashing normalizes a copy.
 */
#include "core/values/Decimal.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>

namespace Duvevoze::Common {
namespace {

using U128 = unsigned __int128;

// A mantissa below this can be multiplied by ten, and a digit added, without overflowing 128 bits.
// The loops below rely on that by testing after each step.
constexpr U128 kMantissaLimit = static_cast<U128>(1) << 96;  // exclusive

U128 Mantissa(uint64_t lo, uint32_t hi) { return (static_cast<U128>(hi) << 64) | lo; }

// The mantissa with trailing zero digits removed, and the scale that remains.
void Normalize(U128& m, uint8_t& scale) {
    while (scale > 0 && m != 0 && m % 10 == 0) {
        m /= 10;
        --scale;
    }
    // Zero has one normal form, whatever scale it came with.
    if (m == 0) scale = 0;
}

// m / 10^drop, rounded half to even.
U128 DropDigitsHalfEven(U128 m, int drop) {
    if (drop <= 0) return m;
    // 10^39 does not fit 128 bits, and a 128-bit value divided by it is under one half, so it
    // rounds to 0.
    if (drop > 38) return 0;
    U128 divisor = 1;
    for (int i = 0; i < drop; ++i) divisor *= 10;
    U128 q = m / divisor;
    const U128 r = m % divisor, half = divisor / 2;
    // On a tie only an odd quotient goes up: dropping one digit turns 25 into 2 and 35 into 4.
    if (r > half || (r == half && (q & 1))) ++q;
    return q;
}

}  // namespace

// Stores the parts as given, so trailing zeros and even a negative zero survive.
Decimal Decimal::FromParts(uint64_t low, uint32_t high, uint8_t scale, bool negative) {
    if (scale > MaxScale) throw std::out_of_range("decimal scale above 28");
    Decimal d;
    d.lo_ = low;
    d.hi_ = high;
    d.scale_ = scale;
    d.negative_ = negative;
    return d;
}

Decimal Decimal::FromDouble(double value) {
    // The literal is 2^96, the first magnitude the mantissa cannot hold.
    if (!std::isfinite(value) || std::fabs(value) >= 79228162514264337593543950336.0)
        throw std::overflow_error("value was either too large or too small for a decimal");
    if (std::fabs(value) < 1e-28) return Decimal();
    char buf[40];
    // Going through text gives the decimal rounding: 0.1 prints as 1.00000000000000e-01, so m is
    // 10^14 and scale 15, which Normalize reduces to 1 and 1.
    std::snprintf(buf, sizeof buf, "%.14e", value);  // 15 significant digits
    // buf: [-]d.dddddddddddddde[+-]xx
    const char* p = buf;
    const bool negative = *p == '-';
    if (negative) ++p;
    U128 m = static_cast<U128>(*p - '0');
    p += 2;  // skip the point
    for (int i = 0; i < 14; ++i, ++p) m = m * 10 + static_cast<U128>(*p - '0');
    ++p;  // 'e'
    const int exponent = std::atoi(p);
    // value = m * 10^(exponent - 14)
    int scale = 14 - exponent;
    // Large values have no fraction left, so the missing zeros go into the mantissa: 1e20 starts
    // at scale -6 and is multiplied six times.
    while (scale < 0) {
        m *= 10;
        ++scale;
    }
    // Very small values lose digits here: 1.5e-28 has scale 42, drops 14 digits and the tie rounds
    // to 2 at scale 28.
    if (scale > MaxScale) {
        m = DropDigitsHalfEven(m, scale - MaxScale);
        scale = MaxScale;
    }
    uint8_t s = static_cast<uint8_t>(scale);
    Normalize(m, s);
    Decimal d;
    d.lo_ = static_cast<uint64_t>(m);
    d.hi_ = static_cast<uint32_t>(m >> 64);
    d.scale_ = s;
    d.negative_ = negative && m != 0;
    return d;
}

std::optional<Decimal> Decimal::Parse(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    // Digits may be missing on one side of the point but not both: ".5" and "5." parse, "." and
    // "-" do not.
    if (whole.empty() && fraction.empty()) return std::nullopt;
    U128 m = 0;
    for (char c : whole) {
        if (c < '0' || c > '9') return std::nullopt;
        m = m * 10 + static_cast<U128>(c - '0');
        // Checked at each digit, so m cannot outgrow 128 bits however long the text is. Leading
        // zeros cost nothing.
        if (m >= kMantissaLimit) return std::nullopt;
    }
    uint8_t scale = 0;
    size_t i = 0;
    for (; i < fraction.size(); ++i) {
        const char c = fraction[i];
        if (c < '0' || c > '9') return std::nullopt;
        const U128 next = m * 10 + static_cast<U128>(c - '0');
        // Leaves i at the first digit that does not fit, which the rounding below starts from.
        if (scale == MaxScale || next >= kMantissaLimit) break;
        m = next;
        ++scale;
    }
    if (i < fraction.size()) {
        // Round on the first dropped digit; any non-zero digit after it breaks a tie upward.
        for (size_t j = i; j < fraction.size(); ++j)
            if (fraction[j] < '0' || fraction[j] > '9') return std::nullopt;
        const int first = fraction[i] - '0';
        bool beyond = false;
        for (size_t j = i + 1; j < fraction.size(); ++j) beyond = beyond || fraction[j] != '0';
        // After an even mantissa a dropped "5" changes nothing, while "51" rounds up.
        if (first > 5 || (first == 5 && (beyond || (m & 1)))) ++m;
        if (m >= kMantissaLimit) {
            // Rounding carried into a 97th bit: give up one digit of scale.
            m = (m + 5) / 10;
            --scale;
        }
    }
    // The scale stays as written, so "1.50" keeps 2. "-0.0" loses its sign.
    return FromParts(static_cast<uint64_t>(m), static_cast<uint32_t>(m >> 64), scale, negative && m != 0);
}

double Decimal::ToDouble() const {
    // Through the text form so that strtod rounds the exact value correctly.
    const std::string text = ToString();
    return std::strtod(text.c_str(), nullptr);
}

std::string Decimal::ToString() const {
    U128 m = Mantissa(lo_, hi_);
    std::string digits;
    // Runs at least once, so zero yields "0".
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(m % 10)));
        m /= 10;
    } while (m != 0);
    // Pads until one digit stands before the point: mantissa 1 at scale 3 becomes "0001", then
    // "0.001".
    if (digits.size() <= scale_) digits.insert(0, scale_ - digits.size() + 1, '0');
    if (scale_ > 0) digits.insert(digits.size() - scale_, 1, '.');
    if (negative_ && !IsZero()) digits.insert(digits.begin(), '-');
    return digits;
}

Decimal Decimal::operator-() const {
    Decimal d = *this;
    d.negative_ = !negative_;
    return d;
}

// Goes through the ordering because comparing fields would make 1.5 and 1.50 differ.
bool Decimal::operator==(const Decimal& other) const { return (*this <=> other) == std::strong_ordering::equal; }

std::strong_ordering Decimal::operator<=>(const Decimal& other) const {
    // Zeros are settled first, so neither their scale nor their sign matters.
    const bool aZero = IsZero(), bZero = other.IsZero();
    if (aZero && bZero) return std::strong_ordering::equal;
    const bool aNeg = negative_ && !aZero, bNeg = other.negative_ && !bZero;
    if (aNeg != bNeg) return aNeg ? std::strong_ordering::less : std::strong_ordering::greater;
    // Same sign: compare magnitudes by bringing both to the larger scale. A
    // mantissa that outgrows 96 bits while scaling is necessarily the larger.
    U128 a = Mantissa(lo_, hi_), b = Mantissa(other.lo_, other.hi_);
    std::strong_ordering magnitude = std::strong_ordering::equal;
    uint8_t sa = scale_, sb = other.scale_;
    bool decided = false;
    // At most one of the two loops runs. For 1.5 against 1.49, a grows from 15 to 150 and beats
    // 149.
    while (sa < sb) {
        a *= 10;
        ++sa;
        if (a >= kMantissaLimit) { magnitude = std::strong_ordering::greater; decided = true; break; }
    }
    while (!decided && sb < sa) {
        b *= 10;
        ++sb;
        if (b >= kMantissaLimit) { magnitude = std::strong_ordering::less; decided = true; break; }
    }
    if (!decided) magnitude = a <=> b;
    // Between negatives the larger magnitude is the smaller number, so the result is flipped.
    if (!aNeg) return magnitude;
    return magnitude == std::strong_ordering::less      ? std::strong_ordering::greater
           : magnitude == std::strong_ordering::greater ? std::strong_ordering::less
                                                        : std::strong_ordering::equal;
}

// Must agree with operator==: 1.50 is reduced to 15 at scale 1 and hashes like 1.5, and zero
// ignores its sign.
size_t Decimal::Hash() const {
    U128 m = Mantissa(lo_, hi_);
    uint8_t s = scale_;
    Normalize(m, s);
    const bool neg = negative_ && m != 0;
    size_t h = std::hash<uint64_t>{}(static_cast<uint64_t>(m));
    h ^= std::hash<uint64_t>{}(static_cast<uint64_t>(m >> 64) * 31 + s * 2 + (neg ? 1 : 0)) + 0x9e3779b97f4a7c15ULL +
         (h << 6) + (h >> 2);
    return h;
}

}  // namespace Duvevoze::Common
