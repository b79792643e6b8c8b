// The terminal's one text filter: outside text never reaches the terminal as
// a command (control characters and bad bytes are made visible), rich text
// is plain text, and every printer's stream goes through it.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/terminal/ConsoleSupport.h"
#include "app/terminal/TerminalFeedback.h"

namespace {

using Zidavo::Client::Console::SafeText;
using Zidavo::Client::Console::StripRichText;

TEST(TerminalText, ControlCharactersAndBadBytesAreShownNeverRun) {
    struct Case {
        std::string given;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"Ann", "Ann"},
        {"Zoë 🎲", "Zoë 🎲"},                                                  // well-formed UTF-8 stays
        {"tab\there\nnext", "tab\there\nnext"},                                // layout stays
        {"\x1b[2J\x1b]0;owned\x07", "\xE2\x90\x9B[2J\xE2\x90\x9B]0;owned\xE2\x90\x87"},  // ESC and BEL as pictures
        {"back\roverwritten", "back\xE2\x90\x8Doverwritten"},                  // CR cannot rewrite the line
        {std::string("nul\0byte", 8), "nul\xE2\x90\x80" "byte"},
        {"del\x7f", "del\xE2\x90\xA1"},
        {"\xC2\x9B" "31m", "\xEF\xBF\xBD" "31m"},                              // C1 CSI as UTF-8
        {"\x9B" "31m", "\xEF\xBF\xBD" "31m"},                                  // a lone C1 byte
        {"\xFF\xFE", "\xEF\xBF\xBD\xEF\xBF\xBD"},                              // not UTF-8
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                              // overlong '/'
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},              // a surrogate
        {"cut \xE2\x82", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},                      // a sequence cut short
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // past U+10FFFF
    };
    for (const auto& c : cases) EXPECT_EQ(SafeText(c.given), c.shown) << c.given;
}

TEST(TerminalText, RichTextIsPlainTextWithCommoditiesByName) {
    const auto name = [](std::string_view picture) { return "[" + std::string(picture) + "]"; };
    struct Case {
        std::string given;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"<b>YOU WON!</b>", "YOU WON!"},
        {"Winner gets <b>~</b>", "Winner gets ~"},
        {"<size=40><sprite name=\"BonusRolls\"></size>", "[BonusRolls]"},
        {"  50 <size=-10><sprite name=\"BonusRolls\"></size>", "  50 [BonusRolls]"},
        {"<sprite name=\"Snowflake\" color=#FFFFFFFF>", "[Snowflake]"},
        {"120<size=-10><sprite name=\"BonusRolls\"></size>", "120 [BonusRolls]"},  // a picture is a word
        {"<color=yellow>3 Coins</color> and <#FF00FFFF>x</color>", "3 Coins and x"},
        {"<i>a</i><u>b</u><s>c</s><alpha=#80>d", "abcd"},
        {"one<br>two", "one\ntwo"},
        {"2 < 3 and 5 > 4", "2 < 3 and 5 > 4"},                               // not tags
        {"<3 <unknown> a<b", "<3 <unknown> a<b"},
        {"<<b>x</b>", "<x"},
    };
    for (const auto& c : cases) EXPECT_EQ(StripRichText(c.given, name), c.shown) << c.given;
}

TEST(TerminalText, APictureWithoutItsCommodityReadsAsWords) {
    // No manifest in this process: the picture's own name, in words.
    EXPECT_EQ(Zidavo::Client::Console::SpriteName("Diamonds_Reward"), "Diamonds");
    EXPECT_EQ(Zidavo::Client::Console::SpriteName("BonusRolls"), "Bonus Rolls");
    EXPECT_EQ(Zidavo::Client::Console::CommodityName("ZizizevEdud"), "ZizizevEdud") << "only the manifest names it";
    // The presence markers before a name say what they mean.
    EXPECT_EQ(Zidavo::Client::Console::TerminalText("<sprite name=\"PresenceGreen\">Ann"), "(online) Ann");
    EXPECT_EQ(Zidavo::Client::Console::TerminalText("<sprite name=\"PresenceYellow\">Bob"), "(away) Bob");
    // So does the clock before a countdown, never glued to the time.
    EXPECT_EQ(Zidavo::Client::Console::TerminalText("<sprite name=\"TimeClock\">23h 59m 58s"), "(clock) 23h 59m 58s");
}

TEST(TerminalText, EveryLineWrittenToTheTerminalIsFiltered) {
    std::ostringstream screen;
    {
        const Zidavo::Client::TerminalOutput terminal(screen);
        screen << "Signed in as \x1b[31mEve\x1b[0m\n";
        screen << "<b>Bold</b> line";
        screen << std::flush;                     // a prompt waiting on its line
        EXPECT_EQ(screen.str(), "Signed in as \xE2\x90\x9B[31mEve\xE2\x90\x9B[0m\nBold line");
        screen << " and more <size=3>\n";
    }
    EXPECT_EQ(screen.str(), "Signed in as \xE2\x90\x9B[31mEve\xE2\x90\x9B[0m\nBold line and more \n");
    // A character cut in two by flushed writes is passed on whole.
    screen.str("");
    {
        const Zidavo::Client::TerminalOutput terminal(screen);
        screen << "Zo\xC3" << std::flush;
        EXPECT_EQ(screen.str(), "Zo");
        screen << "\xAB" << std::flush;
        EXPECT_EQ(screen.str(), "Zo\xC3\xAB");
        screen << "cut \xE2\x82";
    }
    EXPECT_EQ(screen.str(), "Zo\xC3\xAB" "cut \xEF\xBF\xBD\xEF\xBF\xBD") << "at the end a cut character is shown as such";
        screen << "\x1b";  // the stream's own buffer again
    EXPECT_EQ(screen.str().back(), '\x1b');
}

// A typed number is the whole word, within int; a list place runs from 1 to the count.
TEST(TerminalNumbers, OnlyWholeWordsAreNumbersAndPlacesRunFromOneToTheCount) {
    using Zidavo::Client::Console::ListPosition;
    using Zidavo::Client::Console::WholeNumber;
    const std::vector<std::string> none;
    EXPECT_EQ(WholeNumber(none), std::nullopt);
    struct Case {
        std::string word;
        std::optional<int> number;
    };
    for (const Case& c : std::vector<Case>{{"12", 12},
                                           {"0", 0},
                                           {"-3", -3},
                                           {"12x", std::nullopt},
                                           {"x", std::nullopt},
                                           {"", std::nullopt},
                                           {"+1", std::nullopt},
                                           {" 1", std::nullopt},
                                           {"2147483647", 2147483647},
                                           {"2147483648", std::nullopt}})
        EXPECT_EQ(WholeNumber({"claim", c.word}, 1), c.number) << c.word;
    EXPECT_EQ(ListPosition({"1"}, 0, 3), std::optional<std::size_t>(0));
    EXPECT_EQ(ListPosition({"3"}, 0, 3), std::optional<std::size_t>(2));
    for (const char* word : {"0", "4", "-1", "two"}) EXPECT_EQ(ListPosition({word}, 0, 3), std::nullopt) << word;
    EXPECT_EQ(ListPosition({"1"}, 0, 0), std::nullopt) << "an empty list has no place";
    EXPECT_EQ(ListPosition({"inbox"}, 1, 3), std::nullopt) << "no word at that place";
}

}  // namespace
