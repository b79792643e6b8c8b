/*
 * Walks UTF-8 text, asking at each character how many bytes an emoji starting there would take. A
 * non-zero length hands that whole slice to the callback, which turns it into hexadecimal code
 * points and picks a sprite tag or nothing; zero copies one character through. Matching the
 * longest sequence first matters, since parts left behind would be treated as separate emoji.
 */
#include "core/text/EmojiStringHelper.h"

#include <cstdint>
#include <cstdio>

#include "core/text/Utf8.h"

namespace {

constexpr char32_t kVariationSelector = 0xFE0F;
constexpr char32_t kZeroWidthJoiner = 0x200D;
constexpr char32_t kCombiningKeycap = 0x20E3;

// Takes the position by value, so looking ahead never moves the caller. The 0 returned at the end
// of the text equals none of the selectors or joiners it is compared with, which ends the matching
// loop.
char32_t Peek(std::string_view s, std::size_t pos) {
    if (pos >= s.size()) return 0;
    return Utf8::Decode(s, pos);
}

bool IsRegionalIndicator(char32_t cp) { return cp >= 0x1F1E6 && cp <= 0x1F1FF; }
bool IsSkinTone(char32_t cp) { return cp >= 0x1F3FB && cp <= 0x1F3FF; }

// Code points shown as emoji on their own.
bool IsEmojiBase(char32_t cp) {
    // Regional indicators lie inside the first range but are taken out, because one alone is
    // ordinary text and only a pair forms a flag.
    return (cp >= 0x1F000 && cp <= 0x1FAFF && !IsRegionalIndicator(cp)) || (cp >= 0x2600 && cp <= 0x27BF) ||
           (cp >= 0x2B05 && cp <= 0x2B55) || (cp >= 0x231A && cp <= 0x231B) || (cp >= 0x23E9 && cp <= 0x23FA);
}

bool IsKeycapBase(char32_t cp) { return (cp >= '0' && cp <= '9') || cp == '#' || cp == '*'; }

// The length in bytes of the emoji starting at `pos`, or 0 when none starts there.
// Emoji are found by their blocks and joining rules, not by a list of every
// supported one. [dc:emoji-by-blocks]
std::size_t MatchEmoji(std::string_view s, std::size_t pos) {
    std::size_t end = pos;
    const char32_t first = Utf8::Decode(s, end);
    if (IsRegionalIndicator(first)) {
        std::size_t next = end;
        if (next < s.size() && IsRegionalIndicator(Utf8::Decode(s, next))) return next - pos;  // a flag
        return 0;
    }
    if (IsKeycapBase(first)) {
        std::size_t next = end;
        // A plain digit, # or * ends here and stays text; it becomes a keycap only when both the
        // selector and the combining mark follow.
        if (Peek(s, next) != kVariationSelector) return 0;
        Utf8::Decode(s, next);
        if (Peek(s, next) != kCombiningKeycap) return 0;
        Utf8::Decode(s, next);
        return next - pos;
    }
    const bool variationSelected = Peek(s, end) == kVariationSelector;
    // The selector admits symbols outside the blocks, such as U+00A9 followed by U+FE0F; without
    // it that sign stays text.
    if (!IsEmojiBase(first) && !(variationSelected && first >= 0xA9)) return 0;
    // Modifiers and joined parts belong to the same emoji.
    for (;;) {
        const char32_t next = Peek(s, end);
        if (next == kVariationSelector || IsSkinTone(next)) {
            Utf8::Decode(s, end);
        } else if (next == kZeroWidthJoiner) {
            std::size_t after = end;
            Utf8::Decode(s, after);
            if (after >= s.size()) break;
            std::size_t joinedEnd = after;
            const char32_t joined = Utf8::Decode(s, joinedEnd);
            // Leaving before end is moved keeps a dangling joiner out of the match, so the emoji
            // before it is still replaced and the joiner is copied as text.
            if (!IsEmojiBase(joined)) break;
            end = joinedEnd;
        } else {
            break;
        }
    }
    return end - pos;
}

}  // namespace

std::string EmojiStringHelper::ToCodePoint(std::string_view unicode) {
    std::string code;
    std::size_t pos = 0;
    while (pos < unicode.size()) {
        const char32_t cp = Utf8::Decode(unicode, pos);
        if (!code.empty()) code += '-';
        char hex[16];
        std::snprintf(hex, sizeof hex, "%04x", static_cast<unsigned>(cp));
        code += hex;
    }
    return code;
}

std::string EmojiStringHelper::UnicodeToImageCallback(std::string_view match) {
    const std::string code = ToCodePoint(match);
    if (code.empty()) return std::string(match);
    if (code.find('-') != std::string::npos) return std::string();  // a sequence: no sprite
    // The code is now a single hexadecimal number, so the conversion cannot fail: 1f603 gives
    // U+1F603 and, less 0x1F600, index 3.
    const auto cp = static_cast<char32_t>(std::stoul(code, nullptr, 16));
    if (cp >= 0x1F600 && cp <= 0x1F64F) {
        return "<sprite=\"emoji\" index=" + std::to_string(static_cast<unsigned>(cp - 0x1F600)) + ">";
    }
    return std::string();
}

std::string EmojiStringHelper::UnicodeToImage(std::string_view str) {
    std::string out;
    out.reserve(str.size());
    std::size_t pos = 0;
    while (pos < str.size()) {
        const std::size_t length = MatchEmoji(str, pos);
        if (length > 0) {
            out += UnicodeToImageCallback(str.substr(pos, length));
            pos += length;
            continue;
        }
        std::size_t next = pos;
        Utf8::Decode(str, next);
        // Copies the source bytes rather than re-encoding the decoded character, so bytes that do
        // not decode properly pass through unchanged.
        out.append(str.substr(pos, next - pos));
        pos = next;
    }
    return out;
}
