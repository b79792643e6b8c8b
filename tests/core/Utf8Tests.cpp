// The strict UTF-8 decoder and its encoder against the forms the standard allows
// it forbids, written as bytes here rather than made by an encoder.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/text/Utf8.h"

namespace {

struct Case {
    const char* what;
    std::string bytes;
    std::size_t length;  // 0: malformed at the first byte
    char32_t codePoint;  // when well formed
};

TEST(Utf8, WellFormedAndMalformedSequences) {
    const Case cases[] = {
        // Valid 1-4 byte forms, their edges included.
        {"NUL", std::string(1, '\0'), 1, 0x00},
        {"ASCII", "A", 1, 0x41},
        {"last one-byte", "\x7F", 1, 0x7F},
        {"first two-byte", "\xC2\x80", 2, 0x80},
        {"e acute", "\xC3\xA9", 2, 0xE9},
        {"last two-byte", "\xDF\xBF", 2, 0x7FF},
        {"first three-byte", "\xE0\xA0\x80", 3, 0x800},
        {"euro sign", "\xE2\x82\xAC", 3, 0x20AC},
        {"just below the surrogates", "\xED\x9F\xBF", 3, 0xD7FF},
        {"just above the surrogates", "\xEE\x80\x80", 3, 0xE000},
        {"replacement character", "\xEF\xBF\xBD", 3, 0xFFFD},
        {"last three-byte", "\xEF\xBF\xBF", 3, 0xFFFF},
        {"first four-byte", "\xF0\x90\x80\x80", 4, 0x10000},
        {"grinning face", "\xF0\x9F\x98\x80", 4, 0x1F600},
        {"last code point", "\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
        // Overlong forms.
        {"overlong slash in two bytes (C0)", "\xC0\xAF", 0, 0},
        {"overlong in two bytes (C1)", "\xC1\xBF", 0, 0},
        {"overlong NUL in three bytes", "\xE0\x80\x80", 0, 0},
        {"overlong U+07FF in three bytes", "\xE0\x9F\xBF", 0, 0},
        {"overlong U+FFFF in four bytes", "\xF0\x8F\xBF\xBF", 0, 0},
        // Surrogates.
        {"first high surrogate", "\xED\xA0\x80", 0, 0},
        {"last low surrogate", "\xED\xBF\xBF", 0, 0},
        // Past U+10FFFF.
        {"U+110000", "\xF4\x90\x80\x80", 0, 0},
        {"lead F5", "\xF5\x80\x80\x80", 0, 0},
        {"lead FF", "\xFF", 0, 0},
        {"five-byte lead F8", "\xF8\x88\x80\x80\x80", 0, 0},
        // Truncated sequences and stray bytes.
        {"two-byte cut", "\xC3", 0, 0},
        {"three-byte cut after two", "\xE2\x82", 0, 0},
        {"four-byte cut after three", "\xF0\x9F\x98", 0, 0},
        {"continuation missing before ASCII", "\xE2\x82" "A", 0, 0},
        {"lone continuation", "\x80", 0, 0},
        {"lead followed by a lead", "\xC3\xC3\xA9", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        char32_t codePoint = 0;
        EXPECT_EQ(Utf8::Sequence(c.bytes, 0, codePoint), c.length);
        if (c.length) {
            EXPECT_EQ(codePoint, c.codePoint);
        }

        std::size_t at = 0;
        const char32_t decoded = Utf8::Decode(c.bytes, at);
        EXPECT_EQ(decoded, c.length ? c.codePoint : Utf8::Replacement);
        EXPECT_EQ(at, c.length ? c.length : 1u) << "a malformed byte is passed one at a time";
    }
}

TEST(Utf8, ASequenceIsReadWhereItStartsAndNeverPastTheText) {
    const std::string text = "a\xC3\xA9\xF0\x9F\x98\x80";
    char32_t codePoint = 0;
    EXPECT_EQ(Utf8::Sequence(text, 1, codePoint), 2u);
    EXPECT_EQ(codePoint, 0xE9u);
    EXPECT_EQ(Utf8::Sequence(text, 3, codePoint), 4u);
    EXPECT_EQ(codePoint, 0x1F600u);
    EXPECT_EQ(Utf8::Sequence(text, 2, codePoint), 0u) << "inside a sequence";
    // A view that ends inside the last sequence: cut, not read past its end.
    EXPECT_EQ(Utf8::Sequence(std::string_view(text).substr(0, text.size() - 1), 3, codePoint), 0u);

    // Decoding a whole text: every malformed byte becomes one U+FFFD.
    const std::string mixed = "\xC0\xAF" "x\xED\xA0\x80";
    std::u32string decoded;
    for (std::size_t at = 0; at < mixed.size();) decoded += Utf8::Decode(mixed, at);
    EXPECT_EQ(decoded, (std::u32string{0xFFFD, 0xFFFD, U'x', 0xFFFD, 0xFFFD, 0xFFFD}));
}

// The encoder at each length's first and last code point, against the bytes
// the standard gives them.
TEST(Utf8, EachCodePointIsWrittenInItsShortestForm) {
    const struct {
        char32_t codePoint;
        std::string_view bytes;
    } cases[] = {
        {U'\0', std::string_view("\0", 1)},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0x20AC, "\xE2\x82\xAC"},
        {0xFFFD, "\xEF\xBF\xBD"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x1F600, "\xF0\x9F\x98\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.codePoint));
        std::string out = "a";
        Utf8::Append(out, c.codePoint);
        EXPECT_EQ(out.substr(1), c.bytes) << "appended after what the text holds";
        char32_t read = 0;
        EXPECT_EQ(Utf8::Sequence(out, 1, read), c.bytes.size());
        EXPECT_EQ(read, c.codePoint);
    }
}

}  // namespace
