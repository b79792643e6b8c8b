/*
 * Renders a slice of a byte span as dash-separated hexadecimal, appending to the caller's string
 * and leaving what it already holds.
 */
#include "core/text/LeanBitConverter.h"

#include <stdexcept>

void LeanBitConverter::ToString(std::span<const std::uint8_t> value, int startIndex, int length,
                                std::string& destination) {
    // Tested ahead of the range, so an empty request returns quietly even with a bad startIndex.
    if (length < 1) return;
    // The sum is taken in size_t, where two large int values cannot overflow.
    if (startIndex < 0 || static_cast<std::size_t>(startIndex) + static_cast<std::size_t>(length) > value.size()) {
        throw std::out_of_range("startIndex and length must refer to a range within the bytes");
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    destination.reserve(destination.size() + static_cast<std::size_t>(length) * 3);
    for (int i = 0; i < length; ++i) {
        if (i > 0) destination += '-';
        const std::uint8_t b = value[static_cast<std::size_t>(startIndex + i)];
        destination += kHex[b >> 4];
        destination += kHex[b & 0x0F];
    }
}
