// The rematch list's order, filter and header letters, case by case, in
// ASCII and beyond (the folded forms are Python's str.casefold()).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "games/create/RematchBuddyViewModel.h"

namespace {

using Zidavo::Client::RematchBuddyViewModel;
using Name = std::optional<std::string>;

TEST(RematchOrder, NamesSortByLettersThenLowerCaseFirstWithTheNamelessLast) {
    struct Case {
        Name a, b;
        bool less;
    };
    const Case cases[] = {
        {"anna", "Bob", true},      {"Bob", "anna", false},   // letters before case
        {"alice", "Alice", true},   {"Alice", "alice", false},  // a tie: lower case first
        {"aLice", "alice", false},  {"alice", "alice", false},
        {"ann", "Anna", true},      {"Anna", "ann", false},     // a shorter prefix first
        {"Zed", std::nullopt, true}, {std::nullopt, "Zed", false}, {"Zed", "", true}, {"", std::nullopt, false},
        {"a_b", "a1", false},       {"a1", "a_b", true},        // other bytes by their value
        {"émile", "Élodie", false}, {"Élodie", "émile", true},  // letters beyond ASCII in any case too
        {"élan", "Élan", true},     {"Élan", "élan", false},    // and lower case first
        {"Zoë", "zoe", false},      {"zoe", "Zoë", true},       // an accented letter after the plain one
    };
    for (const Case& c : cases)
        EXPECT_EQ(RematchBuddyViewModel::NameLess(c.a, c.b), c.less) << c.a.value_or("(none)") << " < " << c.b.value_or("(none)");
}

TEST(RematchOrder, TheFilterMatchesAnyPartInAnyCase) {
    struct Case {
        Name name;
        std::string term;
        bool passes;
    };
    const Case cases[] = {
        {"Anna", "AN", true}, {"Anna", "nN", true}, {"Anna", "na", true}, {"Anna", "", true},
        {"bob", "bobby", false}, {"bob", "ob ", false}, {std::nullopt, "a", false}, {std::nullopt, "", true},
        {"Anna Lee", "a l", true},
        {"élodie", "É", true}, {"ÉLODIE", "lod", true}, {"Zoë", "OË", true}, {"Zoë", "oe", false},
        {"Αθηνά", "ΑΘΗ", true}, {"Ирина", "ИРИ", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RematchBuddyViewModel::PassesFilter(c.name, c.term), c.passes) << c.name.value_or("(none)") << " / " << c.term;
}

TEST(RematchOrder, HeaderLettersAreUpperCaseFirstCharactersAndHashForNone) {
    EXPECT_EQ(RematchBuddyViewModel::HeaderLetter("anna"), "A");
    EXPECT_EQ(RematchBuddyViewModel::HeaderLetter("7even"), "7");
    EXPECT_EQ(RematchBuddyViewModel::HeaderLetter("élodie"), "É") << "beyond ASCII too";
    EXPECT_EQ(RematchBuddyViewModel::HeaderLetter("Élodie"), RematchBuddyViewModel::HeaderLetter("élodie"));
    EXPECT_EQ(RematchBuddyViewModel::HeaderLetter("ирина"), "И");
    EXPECT_EQ(RematchBuddyViewModel::HeaderLetter(""), "#");
    EXPECT_EQ(RematchBuddyViewModel::HeaderLetter(std::nullopt), "#");
}

}  // namespace
