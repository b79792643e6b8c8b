// Case folding and upper case beyond ASCII. The expected texts are Python's
// str.casefold() and str.upper() of the inputs (Unicode 14), pasted here;
// where Python's full folding gives more than one character ("ß" to "ss"),
// the simple folding keeps the character, which the rows note.
#include <gtest/gtest.h>

#include <string>

#include "core/text/CaseFold.h"

namespace {

TEST(CaseFold, FoldsLatinGreekAndCyrillicAsUnicodeDoes) {
    struct Row {
        const char* text;
        const char* folded;
    } const rows[] = {
        {"Émile", "émile"},
        {"ÉLODIE", "élodie"},
        {"ŒUVRE", "œuvre"},
        {"ΣΟΦΊΑ", "σοφία"},
        {"ΌΛΓΑ ς", "όλγα σ"},       // the final sigma folds to the plain one
        {"Ǆemal ǅ", "ǆemal ǆ"},     // the title-case digraph too
        {"ЁЛКА Ӂ", "ёлка ӂ"},
        {"Ḁ ẞ", "ḁ ß"},             // Python: "ḁ ss"; one character stays one
        {"Straße", "straße"},        // Python: "strasse"
        {"ĞÜŞ", "ğüş"},
        {"µ ſ", "μ s"},              // the micro sign and the long s fold to their letters
        {"日本 ABC", "日本 abc"},    // outside the blocks: unchanged
        {"", ""},
    };
    for (const Row& row : rows) EXPECT_EQ(CaseFold::FoldText(row.text), row.folded) << row.text;
}

TEST(CaseFold, AMalformedByteIsKeptAndMatchesOnlyItself) {
    EXPECT_EQ(CaseFold::FoldText("A\xC3" "B\xFF"), "a\xC3" "b\xFF");
    EXPECT_TRUE(CaseFold::ContainsFolded("Zo\xC3", "o\xC3"));
    EXPECT_FALSE(CaseFold::ContainsFolded("Zo\xC3", "\xC3\xA9"));
}

TEST(CaseFold, ContainsInAnyCase) {
    struct Row {
        const char* text;
        const char* term;
        bool found;
    } const rows[] = {
        {"Émile", "é", true},   {"émile", "É", true},   {"Zoë", "ËX", false}, {"Αθηνά", "ΑΘΗ", true},
        {"Ирина", "ИРИ", true}, {"anything", "", true}, {"", "a", false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(CaseFold::ContainsFolded(row.text, CaseFold::FoldText(row.term)), row.found)
            << row.text << " / " << row.term;
}

TEST(CaseFold, TheFirstCharacterInUpperCase) {
    struct Row {
        const char* text;
        const char* upper;
    } const rows[] = {
        {"élodie", "É"}, {"ÿves", "Ÿ"}, {"ǆemal", "Ǆ"}, {"ςx", "Σ"}, {"ёлка", "Ё"}, {"µ", "Μ"},
        {"ijk", "I"},   {"a", "A"},    {"ßa", "ß"},     // Python: "SS"; one character stays one
        {"7up", "7"},   {"日本", "日"}, {"", ""},      {"\xFFx", "\xFF"},
    };
    for (const Row& row : rows) EXPECT_EQ(CaseFold::UpperFirst(row.text), row.upper) << row.text;
}

}  // namespace
