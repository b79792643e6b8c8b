#pragma once

#include <cstdint>
#include <span>
#include <string>

struct LeanBitConverter {
    // Appends bytes [startIndex, startIndex + length) as upper-case hexadecimal
    // pairs joined by "-" (0x0A, 0xFF -> "0A-FF"). Nothing for length < 1; a
    // range outside `value` throws std::out_of_range.
    static void ToString(std::span<const std::uint8_t> value, int startIndex, int length, std::string& destination);
};
