#pragma once
// The one strict UTF-8 decoder (and the one encoder) of the client. A sequence is well formed only
// in its shortest form, outside the surrogates U+D800..U+DFFF and up to
// U+10FFFF, with every continuation byte present; anything else is
// malformed, one byte at a time:
//
//   char32_t c = 0;
//   Utf8::Sequence("\xC3\xA9", 0, c);      // 2, c == U+00E9
//   Utf8::Sequence("\xC0\xAF", 0, c);      // 0: an overlong "/"
//   std::size_t at = 0;
//   Utf8::Decode("\xED\xA0\x80", at);      // U+FFFD, at == 1

#include <cstddef>
#include <string>
#include <string_view>

struct Utf8 {
    static constexpr char32_t Replacement = 0xFFFD;

    // The length in bytes (1 to 4) of the well-formed sequence starting at
    // `at`, its code point in `codePoint`; 0 when the bytes there are
    // malformed or cut short (`codePoint` is then unspecified). `at` must be
    // inside `text`.
    static std::size_t Sequence(std::string_view text, std::size_t at, char32_t& codePoint);

    // The code point at `at`, advancing past it; a malformed byte reads as
    // U+FFFD and advances by one.
    static char32_t Decode(std::string_view text, std::size_t& at);

    // Appends the UTF-8 bytes of `codePoint`, which must be a scalar value
    // (up to U+10FFFF, no surrogate).
    static void Append(std::string& out, char32_t codePoint);
};
