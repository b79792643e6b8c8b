#include "engine/HtmlColor.h"

#include <array>

namespace Engine {

namespace {

int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

}  // namespace

bool TryParseHtmlColor(std::string_view text, Color& color) {
    color = Color{0, 0, 0, 0};
    if (text.empty() || text.front() != '#') return false;
    const std::string_view digits = text.substr(1);
    const size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    const bool shortForm = n <= 4;
    const size_t channels = shortForm ? n : n / 2;
    std::array<int, 4> bytes{0, 0, 0, 255};
    for (size_t c = 0; c < channels; ++c) {
        int value = 0;
        if (shortForm) {
            const int d = HexDigit(digits[c]);
            if (d < 0) return false;
            value = d * 17;
        } else {
            const int high = HexDigit(digits[2 * c]);
            const int low = HexDigit(digits[2 * c + 1]);
            if (high < 0 || low < 0) return false;
            value = high * 16 + low;
        }
        bytes[c] = value;
    }
    color = Color{bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f};
    return true;
}

}  // namespace Engine
