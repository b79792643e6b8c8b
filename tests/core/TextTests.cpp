/*
 * Checks the text helpers, mostly as tables of input and expected output: marker filling,
 * composite formats, path parts, hex dumps, email checks, emoji replacement and JSON flattening.
 * Each helper is called directly, and a log capture is added where a missing value must be
 * reported. The cases pin down how each helper treats bad input, since they differ: some log, some
 * throw, some return nothing and some pass the text through unchanged.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "LogCapture.h"
#include "core/common/Exceptions.h"
#include "core/text/CompositeFormat.h"
#include "core/text/EmailValidator.h"
#include "core/text/EmojiStringHelper.h"
#include "core/text/JsonUtilities.h"
#include "core/text/LeanBitConverter.h"
#include "core/text/PathExtensions.h"
#include "core/text/StringExtensions.h"

namespace {

// The exact message expected from both the returning and the in-place form of LeanFormat.
constexpr const char* kMissingValue = "Text to format contains more value markers than values to place in the string";

TEST(LeanFormat, FillsMarkersInOrderAndDropsAMarkerWithoutValue) {
    CoreTests::LogCapture log;
    EXPECT_EQ(StringExtensions::LeanFormat("~ of ~", 3, 10), "3 of 10");
    EXPECT_TRUE(log.Lines().empty());

    // The second marker vanishes but the space before it stays, and one error is logged. The
    // in-place form, tested further down, keeps such a marker instead.
    EXPECT_EQ(StringExtensions::LeanFormat("~ of ~", 3), "3 of ");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].Level, Duvevoze::Common::LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].Text, kMissingValue);

    EXPECT_EQ(StringExtensions::LeanFormat("~", "a~b"), "a~b") << "a value is not expanded again";
    EXPECT_EQ(StringExtensions::LeanFormat("no markers", 1, 2), "no markers") << "extra values are ignored";
    // Null becomes empty text, and a bool is written with a capital letter.
    EXPECT_EQ(StringExtensions::LeanFormat("[~|~|~]", nullptr, true, 2.5), "[|True|2.5]");
    // Texts of every kind, long and empty, at the ends and side by side.
    const std::string longText = "a text longer than a short string's own room";
    EXPECT_EQ(StringExtensions::LeanFormat("~~ and ~", longText, std::string(), std::string_view("end")),
              longText + " and end");
    EXPECT_EQ(StringExtensions::LeanFormat("~", std::optional<std::string>("kept")), "kept");
    EXPECT_EQ(StringExtensions::LeanFormat("", longText), "");
}

// Each place marker takes the value of its place, in one pass over the text.
TEST(FillPlaces, EachMarkerTakesTheValueOfItsPlaceOnce) {
    struct Row {
        const char* text;
        std::string expected;
    };
    // Place 0 holds "1,500" and place 1 holds "<D>". The n0 after the colon is accepted but
    // changes nothing, as the values are already text. A marker without a value, or one that is
    // not just digits and an optional format, stays as written. Doubled braces are no escape here:
    // "{{0}}" keeps its outer pair around the value.
    const Row rows[] = {
        {"You need {0:n0} more {1}!", "You need 1,500 more <D>!"},
        {"{1}{0}", "<D>1,500"},
        {"{0} and {0}", "1,500 and 1,500"},
        {"{2} has no value", "{2} has no value"},
        {"{10} is not {1}", "{10} is not <D>"},
        {"{x} {} {0 } {0", "{x} {} {0 } {0"},
        {"{{0}}", "{1,500}"},
        {"", ""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(StringExtensions::FillPlaces(row.text, {"1,500", "<D>"}), row.expected) << row.text;
    // A value is placed as it is, never read again for markers.
    EXPECT_EQ(StringExtensions::FillPlaces("{0} then {1}", {"{1}", "B"}), "{1} then B");
    // With eleven values, "{10}" is the eleventh.
    EXPECT_EQ(StringExtensions::FillPlaces("{10}/{1}", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"}), "k/b");
}

TEST(LeanFormat, InPlaceLeavesAMarkerWithoutValueAndLogsOnce) {
    CoreTests::LogCapture log;
    std::string text = "~ of ~";
    // The buffer is its own format here: the first marker takes 3, and the second stays because no
    // value is left.
    StringExtensions::LeanFormat(text, {3});
    EXPECT_EQ(text, "3 of ~");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].Text, kMissingValue);

    // The tilde brought in by "a~" is skipped, so the null goes to the marker after the hyphen and
    // the result is "a~-".
    StringExtensions::LeanFormat(text, "~-~", {"a~", nullptr});
    EXPECT_EQ(text, "a~-") << "basis replaces the buffer; a null text removes its marker";
}

TEST(LeanFormat, InPlaceIntegersAreTheirFullDecimalText) {
    // Covers zero, zeros inside and at the end, the step from five to six digits, a negative
    // number and the largest int.
    for (int value : {0, 7, 105, 1000, 99999, 100000, -42, 2147483647}) {
        std::string text;
        StringExtensions::LeanFormat(text, "<~>", {value});
        EXPECT_EQ(text, "<" + std::to_string(value) + ">");
    }
    std::string digits = "ab";
    // The result is the number of characters inserted, not the end position: 1050 has four digits
    // and would end at index 5.
    EXPECT_EQ(StringExtensions::InsertCultureInvariantInt(digits, 1, 1050), 4);
    EXPECT_EQ(digits, "a1050b");
}

TEST(CompositeFormat, PlaceholdersAlignmentAndBraces) {
    using Duvevoze::Common::Format;
    EXPECT_EQ(Format("{0} - {1}", "Save", "disk full"), "Save - disk full");
    EXPECT_EQ(Format("{1}{0}{1}", 'a', 2), "2a2");
    // The number after the comma is a minimum width: positive pads on the left, negative on the
    // right.
    EXPECT_EQ(Format("[{0,4}][{0,-4}]", 7), "[   7][7   ]");
    // Read from the left, "{{" gives a brace, "{0}" gives 5 and "}}" gives the closing brace.
    EXPECT_EQ(Format("{{{0}}}", 5), "{5}");
    // The format part is parsed but not applied, so the result is "5" and not "5.00".
    EXPECT_EQ(Format("{0:N2}", 5), "5") << "format strings are accepted";
    // Unlike LeanFormat, an index without an argument throws, as do an unclosed placeholder and a
    // lone closing brace.
    EXPECT_THROW(Format("{1}", 5), Duvevoze::Common::FormatException);
    EXPECT_THROW(Format("{0", 5), Duvevoze::Common::FormatException);
    EXPECT_THROW(Format("}", 5), Duvevoze::Common::FormatException);
}

TEST(PathExtensions, CombineJoinsWithOneSeparatorBetweenParts) {
    EXPECT_EQ(PathExtensions::Combine({"a", "b", "c"}), "a/b/c");
    // The separator is added even if a part already ends in one, hence the double slash.
    EXPECT_EQ(PathExtensions::Combine({" a/", "b"}), " a//b") << "parts are not trimmed";
    EXPECT_EQ(PathExtensions::Combine({}), "");
}

TEST(PathExtensions, AFileNamePartKeepsOnlyLettersDigitsHyphensAndUnderscores) {
    // Every other byte becomes a percent sign and two uppercase hex digits, so an accented letter
    // of two bytes gives two escapes. Dots are escaped too, which keeps ".." from meaning the
    // parent directory. The text with a zero byte needs its explicit length of 3, or it would end
    // at that byte.
    const struct {
        std::string_view text;
        std::string_view part;
    } cases[] = {
        {"t-42_Ab9", "t-42_Ab9"},
        {"", ""},
        {"..", "%2E%2E"},
        {"../x", "%2E%2E%2Fx"},
        {"a/b\\c", "a%2Fb%5Cc"},
        {"50%", "50%25"},  // the escape mark is escaped, so no two texts meet
        {std::string_view("a\0b", 3), "a%00b"},
        {"\xC3\xA9 ~", "%C3%A9%20%7E"},
    };
    for (const auto& c : cases) EXPECT_EQ(PathExtensions::EscapeFileNamePart(c.text), c.part) << c.text;
}

TEST(LeanBitConverter, HexPairsJoinedByHyphens) {
    const std::vector<std::uint8_t> bytes = {0x01, 0x0A, 0xFF, 0x10};
    std::string out = ">";
    // Start 1 and count 2 select 0A and FF, and the result is appended after what the text already
    // holds.
    LeanBitConverter::ToString(bytes, 1, 2, out);
    EXPECT_EQ(out, ">0A-FF");
    // A count of zero appends nothing, not even a hyphen.
    LeanBitConverter::ToString(bytes, 0, 0, out);
    EXPECT_EQ(out, ">0A-FF");
    // Start 3 plus count 2 asks for a fifth byte, but there are only four.
    EXPECT_THROW(LeanBitConverter::ToString(bytes, 3, 2, out), std::out_of_range);
}

TEST(EmailValidator, Addresses) {
    struct Case {
        const char* Email;
        bool Valid;
    };
    // Last labels of two to four letters pass in these cases, while those of one or six letters
    // are refused. A numeric address is accepted as the domain. The euro sign is not a word
    // character, so it fails where accented and Cyrillic letters pass.
    const Case cases[] = {
        {"player@example.fr", true},       {"first.last+tag@mail.example.com", true},
        {"a@b.c", false},                  {"a@example.museum", false},
        {"o'neil@example.info", true},     {"user@192.168.0.1", true},
        {"user@@example.com", false},      {".user@example.com", false},
        {"user@example", false},           {"", false},
        // Word characters of any script, as the pattern's \w means them; the
        // top-level label stays ASCII letters.
        {"jos\xC3\xA9@example.fr", true},    {"\xD0\xB8\xD0\xB2\xD0\xB0\xD0\xBD@\xD0\xBF\xD0\xBE\xD1\x87\xD1\x82\xD0\xB0.com", true},
        {"user@example.\xD1\x80\xD1\x84", false}, {"a\xE2\x82\xAC@example.fr", false},
    };
    for (const auto& c : cases) EXPECT_EQ(EmailValidator::IsEmailValid(c.Email), c.Valid) << c.Email;
    // A recursive matcher can use stack for each character, so 100,000 of them would crash rather
    // than return false.
    EXPECT_FALSE(EmailValidator::IsEmailValid(std::string(100000, 'a') + "@example.com"))
        << "an overlong text is rejected without exhausting the stack";
}

TEST(EmojiStringHelper, EmoticonsBecomeSpritesOtherEmojiAreDropped) {
    EXPECT_EQ(EmojiStringHelper::ToCodePoint("\xF0\x9F\x98\x80"), "1f600");
    // Code points are written in lowercase hex, padded to four digits and joined by hyphens.
    EXPECT_EQ(EmojiStringHelper::ToCodePoint("A\xE2\x9D\xA4"), "0041-2764");
    // None of these five bytes belongs to a valid sequence: C0 can only start an overlong form,
    // and ED A0 80 would encode a surrogate. Each one gives its own fffd.
    EXPECT_EQ(EmojiStringHelper::ToCodePoint("\xC0\xAF\xED\xA0\x80"), "fffd-fffd-fffd-fffd-fffd") << "strict: byte by byte";
    struct Case {
        const char* Text;
        const char* Expected;
    };
    // The sprite index is the distance from U+1F600, so U+1F64F gives hex 4F, which is 79. Digits
    // and the number sign can be part of emoji sequences but stay when they stand alone. The last
    // literal is split before "b" because a hex escape would otherwise take that letter as another
    // digit.
    const Case cases[] = {
        {"hi \xF0\x9F\x98\x80!", "hi <sprite=\"emoji\" index=0>!"},   // U+1F600
        {"\xF0\x9F\x99\x8F", "<sprite=\"emoji\" index=79>"},          // U+1F64F
        {"go \xF0\x9F\x9A\x80", "go "},                               // U+1F680: no sprite
        {"\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7 fr", " fr"},               // a flag: a sequence
        {"\xE2\x9D\xA4\xEF\xB8\x8F", ""},                             // heart + variation selector
        {"caf\xC3\xA9 12 #", "caf\xC3\xA9 12 #"},                     // no emoji
        {"a\xC0\xAF\xED\xA0\x80\xF0\x9F" "b", "a\xC0\xAF\xED\xA0\x80\xF0\x9F" "b"},  // malformed bytes pass as they are
    };
    for (const auto& c : cases) EXPECT_EQ(EmojiStringHelper::UnicodeToImage(c.Text), c.Expected) << c.Text;
    EXPECT_EQ(EmojiStringHelper::UnicodeToImageCallback(""), "");
}

TEST(JsonUtilities, CoerceMap) {
    using Map = JsonUtilities::StringMap;
    // The monostate entry stands for null, which is why "b" has no counterpart in the result.
    JsonUtilities::ObjectMap objects = {{"a", std::int64_t{1}}, {"b", std::monostate{}}, {"c", std::string("x")}, {"d", true}};
    EXPECT_EQ(JsonUtilities::CoerceMap(objects), (Map{{"a", "1"}, {"c", "x"}, {"d", "True"}})) << "null values are left out";
    EXPECT_EQ(JsonUtilities::CoerceMap(std::string_view(R"({"k":"v","n":2})")), (Map{{"k", "v"}, {"n", "2"}}));
    EXPECT_EQ(JsonUtilities::CoerceMap(nlohmann::json{{"k", "v"}}), (Map{{"k", "v"}}));
    // Input that is no map gives nullopt rather than an empty map, whether it is null, a bare
    // number or text that does not parse.
    EXPECT_EQ(JsonUtilities::CoerceMap(nullptr), std::nullopt);
    EXPECT_EQ(JsonUtilities::CoerceMap(nlohmann::json(5)), std::nullopt);
    EXPECT_EQ(JsonUtilities::CoerceMap(std::string_view("not json")), std::nullopt);
}

TEST(JsonUtilities, FlattenJValuesReplacesJsonValuesByPlainOnes) {
    JsonUtilities::ObjectMap table = {
        {"obj", nlohmann::json{{"x", 1}, {"y", "z"}}},
        {"arr", nlohmann::json::array({"p", 2})},
        {"num", nlohmann::json(4)},
        {"plain", std::string("kept")},
    };
    // Works on the table in place: an object becomes a string map, an array a string map keyed by
    // position, and a number a plain integer. The gets below also check the stored type, as they
    // throw if the variant holds another.
    JsonUtilities::FlattenJValues(&table);
    EXPECT_EQ(std::get<JsonUtilities::StringMap>(table["obj"]), (JsonUtilities::StringMap{{"x", "1"}, {"y", "z"}}));
    EXPECT_EQ(std::get<JsonUtilities::StringMap>(table["arr"]), (JsonUtilities::StringMap{{"0", "p"}, {"1", "2"}}));
    EXPECT_EQ(std::get<std::int64_t>(table["num"]), 4);
    EXPECT_EQ(std::get<std::string>(table["plain"]), "kept");
    // A null table is accepted; the check is that the call returns.
    JsonUtilities::FlattenJValues(nullptr);
}

}  // namespace
