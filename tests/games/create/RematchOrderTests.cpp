// The rematch list's order, filter and header letters, case by case: the
// keystroke path compares names without copies, so its rules are pinned here.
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
    };
    for (const Case& c : cases)
        EXPECT_EQ(RematchBuddyViewModel::PassesFilter(c.name, c.term), c.passes) << c.name.value_or("(none)") << " / " << c.term;
}

TEST(RematchOrder, HeaderLettersAreUpperCaseFirstCharactersAndHashForNone) {
    EXPECT_EQ(RematchBuddyViewModel::HeaderLetter("anna"), "A");
    EXPECT_EQ(RematchBuddyViewModel::HeaderLetter("7even"), "7");
    EXPECT_EQ(RematchBuddyViewModel::HeaderLetter("\xC3\xA9lodie"), "\xC3\xA9") << "a UTF-8 letter as written";
    EXPECT_EQ(RematchBuddyViewModel::HeaderLetter(""), "#");
    EXPECT_EQ(RematchBuddyViewModel::HeaderLetter(std::nullopt), "#");
}

}  // namespace
