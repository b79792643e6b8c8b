/*
 * Reads and writes UTF-8 one code point at a time. Sequence holds all the validation; Decode wraps
 * it, turning a refusal into a replacement character and a one-byte step, so a loop over any text
 * always moves forward.
 */
#include "core/text/Utf8.h"

std::size_t Utf8::Sequence(std::string_view text, std::size_t at, char32_t& codePoint) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    // The lead byte fixes the length, the payload bits it contributes and the smallest code point
    // that needs that length.
    std::size_t length = 0;
    char32_t lowest = 0;
    // 0xC0, 0xC1 and 0xF5..0xFF never lead a well-formed sequence.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2, lowest = 0x80, codePoint = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3, lowest = 0x800, codePoint = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4, lowest = 0x10000, codePoint = lead & 0x07;
    else return 0;
    // Subtracting cannot wrap because `at` lies inside the text; it also keeps byte(i) below from
    // reading past the end.
    if (text.size() - at < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    // Catches what the lead byte lets through: E0 80 AF decodes to 0x2F, below 0x800, and ED A0 80
    // to the surrogate 0xD800.
    if (codePoint < lowest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
    return length;
}

char32_t Utf8::Decode(std::string_view text, std::size_t& at) {
    char32_t codePoint = 0;
    const std::size_t length = Sequence(text, at, codePoint);
    if (length == 0) {
        ++at;
        return Replacement;
    }
    at += length;
    return codePoint;
}

// The range of c picks the length and nothing is validated here. U+00E9 takes two bytes: 0xC0 | 3
// = 0xC3, then 0x80 | 0x29 = 0xA9.
void Utf8::Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}
