#include <gtest/gtest.h>

#include <string>

#include "store/screens/StoreScreenServices.h"

namespace {

using Zidavo::Client::StoreScreens::Fill;

// Each marker takes the value of its place, in one pass over the text.
TEST(StoreScreenTexts, EachMarkerTakesTheValueOfItsPlaceOnce) {
    struct Row {
        const char* text;
        std::string expected;
    };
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
    for (const Row& row : rows) EXPECT_EQ(Fill(row.text, {"1,500", "<D>"}), row.expected) << row.text;
    // A value is placed as it is, never read again for markers.
    EXPECT_EQ(Fill("{0} then {1}", {"{1}", "B"}), "{1} then B");
    // With eleven values, "{10}" is the eleventh.
    EXPECT_EQ(Fill("{10}/{1}", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"}), "k/b");
}

}  // namespace
