#pragma once
// The text of a count or prize amount: below 1000 (negative values included)
// the number with group separators ("999", "-1,500"); from 1000 on the
// thousands in single precision with at most seven significant digits and
// the letter K ("1K", "1.5K", "1234.567K"; no rounding to fixed decimals).
// Culture: en-US ("," groups, "." decimals).
#include <cstdint>
#include <string>

namespace Zidavo::Client {

struct IntExtensions {
    static std::string ThousandsFormattedString(int32_t i);
    // "1,234,567": the number with a "," between groups of three digits.
    static std::string GroupedString(int64_t i);
};

}  // namespace Zidavo::Client
