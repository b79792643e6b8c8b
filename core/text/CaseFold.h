#pragma once
// Case without a locale, beyond ASCII: the Unicode simple case folding and
// upper-case mapping of the Latin, Greek and Cyrillic blocks (U+0000..U+052F
// and Latin Extended Additional, U+1E00..U+1EFF), one code point to one code
// point. Characters outside those blocks, and those whose mapping would take
// more than one character ("ß" to "SS"), stay as they are.
//
//   CaseFold::FoldText("Émile")     // "émile"
//   CaseFold::UpperFirst("élodie")  // "É"
//
// Text is UTF-8; a malformed byte is kept as it is.
#include <string>
#include <string_view>

struct CaseFold {
    static char32_t Fold(char32_t codePoint);
    static char32_t Upper(char32_t codePoint);

    // `text` with every character folded: two texts that differ only in case
    // fold to the same bytes.
    static std::string FoldText(std::string_view text);
    // Whether `text` holds `foldedTerm` (already folded) in any case.
    static bool ContainsFolded(std::string_view text, std::string_view foldedTerm);
    // The first character of `text` in upper case, as UTF-8; empty for an
    // empty text.
    static std::string UpperFirst(std::string_view text);
};
