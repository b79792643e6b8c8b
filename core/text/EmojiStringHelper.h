#pragma once
// Emoji in UTF-8 texts to the inline sprite tags of the emoji sprite sheet.
// The sheet holds the emoticons U+1F600..U+1F64F (index 0..79); every other
// emoji is dropped from the text, as is every emoji made of several code
// points (flags, variation-selected and joined sequences), which the sheet
// cannot show.

#include <string>
#include <string_view>

struct EmojiStringHelper {
    // `str` with every emoji replaced through UnicodeToImageCallback.
    static std::string UnicodeToImage(std::string_view str);

    // The code points of `unicode`, each as at least four lower-case
    // hexadecimal digits, joined by "-" (U+1F600 -> "1f600").
    static std::string ToCodePoint(std::string_view unicode);

    // The replacement of one matched emoji: the sprite tag
    // <sprite="emoji" index=N> for a single emoticon, the empty text for any
    // other emoji; an empty match is kept.
    static std::string UnicodeToImageCallback(std::string_view match);
};
