// The HTML colour reader: each accepted form against channels worked out by
// hand (byte / 255), and the texts it refuses, which read as all zeros.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/HtmlColor.h"

namespace {

// One text with the expected result. For a refused text all four channels are expected to be 0,
// alpha included.
struct Case {
    std::string text;
    bool parsed;
    float r, g, b, a;
};

TEST(HtmlColor, ReadsTheFourFormsAndRefusesAnythingElse) {
    // Short forms double each digit: the 8 in "#0F08" becomes 0x88, which is 136. "#FF00" is thus
    // a valid four-digit text with full red and green and zero alpha, while five or ten digits are
    // refused.
    const std::vector<Case> cases = {
        {"#FF0000", true, 1, 0, 0, 1},
        {"#ff8000", true, 1, 128 / 255.0f, 0, 1},
        {"#80FF0000", true, 128 / 255.0f, 1, 0, 0},
        {"#FF000080", true, 1, 0, 0, 128 / 255.0f},
        {"#F00", true, 1, 0, 0, 1},
        {"#0F08", true, 0, 1, 0, 136 / 255.0f},
        {"#2B4E65FF", true, 0x2B / 255.0f, 0x4E / 255.0f, 0x65 / 255.0f, 1},
        {"FF0000", false, 0, 0, 0, 0},
        {"red", false, 0, 0, 0, 0},
        {"#", false, 0, 0, 0, 0},
        {"", false, 0, 0, 0, 0},
        {"#FF00", true, 1, 1, 0, 0},
        {"#FF000", false, 0, 0, 0, 0},
        {"#GG0000", false, 0, 0, 0, 0},
        {"#FF0000FF00", false, 0, 0, 0, 0},
        {" #FF0000", false, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // Starts at 0.3, which no case expects, so a reader that leaves the colour untouched on
        // refusal fails.
        Engine::Color color{0.3f, 0.3f, 0.3f, 0.3f};
        EXPECT_EQ(Engine::TryParseHtmlColor(c.text, color), c.parsed) << c.text;
        EXPECT_FLOAT_EQ(color.r, c.r) << c.text;
        EXPECT_FLOAT_EQ(color.g, c.g) << c.text;
        EXPECT_FLOAT_EQ(color.b, c.b) << c.text;
        EXPECT_FLOAT_EQ(color.a, c.a) << c.text;
    }
}

}  // namespace
