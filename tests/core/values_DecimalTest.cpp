/*
 * Checks a decimal number held as a 96-bit integer, a scale of 0 to 28 and a sign. The tests cover
 * building from parts, parsing, comparing and hashing, and converting to and from double. Printing
 * keeps the scale, whereas equality and hashing ignore it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <unordered_set>

#include "core/values/Decimal.h"

namespace {

using Duvevoze::Common::Decimal;

TEST(Decimal, PartsAreKeptExactly) {
    const Decimal d = Decimal::FromParts(15, 0, 1, false);  // 1.5
    EXPECT_EQ(d.ToString(), "1.5");
    EXPECT_EQ(d.Low(), 15u);
    EXPECT_EQ(d.Scale(), 1);
    // All 96 bits set make 2^96 - 1, the largest magnitude.
    const Decimal largest = Decimal::FromParts(~0ull, ~0u, 0, false);
    EXPECT_EQ(largest.ToString(), "79228162514264337593543950335");
    EXPECT_EQ(Decimal::FromParts(1, 0, 28, true).ToString(), "-0.0000000000000000000000000001");
    EXPECT_THROW(Decimal::FromParts(1, 0, 29, false), std::out_of_range);
    EXPECT_EQ(Decimal(int64_t{-1}).ToString(), "-1");
    EXPECT_TRUE(Decimal(int64_t{-1}).IsNegative());
    EXPECT_EQ(Decimal(INT64_MIN).ToString(), "-9223372036854775808");
}

TEST(Decimal, ParseKeepsTheWrittenScale) {
    // Only 28 decimals fit. In the row with 29, the final 9 is dropped and rounds the 8 before it
    // up to 9.
    struct Case {
        const char* text;
        const char* printed;
    } cases[] = {
        {"1.50", "1.50"}, {"-0.001", "-0.001"}, {" 42 ", "42"}, {"+7.", "7"}, {".5", "0.5"},
        {"79228162514264337593543950335", "79228162514264337593543950335"},
        {"0.12345678901234567890123456789", "0.1234567890123456789012345679"},  // 29th digit rounds
        {"1.00000000000000000000000000005", "1.0000000000000000000000000000"},  // tie to even
    };
    for (const auto& c : cases) {
        const auto d = Decimal::Parse(c.text);
        ASSERT_TRUE(d) << c.text;
        EXPECT_EQ(d->ToString(), c.printed) << c.text;
    }
    // The last entry is one above the largest value, so it is refused rather than rounded.
    for (const char* bad : {"", "-", "1e5", "1.2.3", "abc", "79228162514264337593543950336"})
        EXPECT_FALSE(Decimal::Parse(bad)) << bad;
}

TEST(Decimal, ComparesByValueWhateverTheScale) {
    const Decimal a = *Decimal::Parse("1.5"), b = *Decimal::Parse("1.50000");
    EXPECT_EQ(a, b);
    // Equal values must hash alike, or the set below would hold 1.5 twice.
    EXPECT_EQ(a.Hash(), b.Hash());
    EXPECT_EQ(Decimal(), -Decimal());  // negative zero is zero
    EXPECT_LT(*Decimal::Parse("-2"), *Decimal::Parse("-1.9"));
    EXPECT_LT(*Decimal::Parse("0.0000000000000000000000000001"), *Decimal::Parse("79228162514264337593543950335"));
    // Both sides have the same digits and differ only in scale; bringing them to one scale needs
    // more than 96 bits.
    EXPECT_GT(*Decimal::Parse("79228162514264337593543950335"), *Decimal::Parse("7.9228162514264337593543950335"));
    std::unordered_set<Decimal> set{a, b, Decimal(2)};
    EXPECT_EQ(set.size(), 2u);
}

TEST(Decimal, DoubleConversionKeepsFifteenDigits) {
    EXPECT_EQ(Decimal::FromDouble(0.1).ToString(), "0.1");
    EXPECT_EQ(Decimal::FromDouble(1.5).ToString(), "1.5");
    EXPECT_EQ(Decimal::FromDouble(-123456.789).ToString(), "-123456.789");
    // Fifteen significant digits are kept, which also hides the binary error in 0.1.
    EXPECT_EQ(Decimal::FromDouble(1.0 / 3.0).ToString(), "0.333333333333333");
    EXPECT_EQ(Decimal::FromDouble(1e20).ToString(), "100000000000000000000");
    // Too small for 28 decimals gives zero, while too large throws.
    EXPECT_TRUE(Decimal::FromDouble(1e-30).IsZero());
    EXPECT_THROW(Decimal::FromDouble(1e30), std::overflow_error);
    EXPECT_THROW(Decimal::FromDouble(std::numeric_limits<double>::quiet_NaN()), std::overflow_error);
    EXPECT_DOUBLE_EQ(Decimal::Parse("1.5")->ToDouble(), 1.5);
    EXPECT_DOUBLE_EQ(Decimal::Parse("-0.1")->ToDouble(), -0.1);
}

}  // namespace
