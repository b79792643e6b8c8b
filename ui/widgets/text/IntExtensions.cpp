#include "ui/widgets/text/IntExtensions.h"

#include <array>
#include <cstdio>

#include "core/text/CompositeFormat.h"

namespace Zidavo::Client {

// The en-US separators on every device: the client carries no culture data.
// [dc:number-texts-en-us]
std::string IntExtensions::GroupedString(int64_t i) {
    // Digits from the least significant, a separator before every fourth.
    std::array<char, 32> reversed{};
    std::size_t n = 0;
    uint64_t magnitude = i < 0 ? 0 - static_cast<uint64_t>(i) : static_cast<uint64_t>(i);
    int digits = 0;
    do {
        if (digits > 0 && digits % 3 == 0) reversed[n++] = ',';
        reversed[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
        ++digits;
    } while (magnitude != 0);
    if (i < 0) reversed[n++] = '-';
    std::string text(n, '\0');
    for (std::size_t k = 0; k < n; ++k) text[k] = reversed[n - 1 - k];
    return text;
}

std::string IntExtensions::ThousandsFormattedString(int32_t i) {
    if (i < 1000) return GroupedString(i);
    const float thousands = static_cast<float>(i) / 1000.0f;
    // The general format of a single: seven significant digits, trailing zeros
    // dropped; below 10^7 (INT_MAX / 1000 is about 2.1 million) never an exponent.
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.7g", static_cast<double>(thousands));
    return Duvevoze::Common::Format("{0}{1}", digits, "K");
}

}  // namespace Zidavo::Client
