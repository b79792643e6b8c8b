/*
 * Escapes a text in one pass, byte by byte, so a multi-byte UTF-8 character becomes several
 * escapes.
 */
#include "engine/UrlEscape.h"

namespace Engine {

std::string EscapeURL(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    static constexpr std::string_view kReserved = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
    std::string out;
    out.reserve(text.size());
    // Unsigned, so bytes from 0x80 up stay positive and index kHex correctly: 0xC3 gives 'c' and
    // '3'.
    for (unsigned char c : text) {
        if (c == ' ') {
            out.push_back('+');
        } else if (c < 0x20 || c > 0x7E || kReserved.find(static_cast<char>(c)) != std::string_view::npos) {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

}  // namespace Engine
