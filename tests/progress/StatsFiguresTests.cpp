// The numbers of the stats pages: the last games read from their text, the
// scoring patterns as percentages, the labels, and how a bar reads.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "progress/stats/StatsFigures.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Common::StatsResponse;
namespace F = StatsFigures;

// Creates the text map even when there are no entries, so StatsReply({}) tests a missing key and
// not a missing map. If a key is repeated, the last value stays.
std::shared_ptr<StatsResponse> StatsReply(std::initializer_list<std::pair<std::string, std::string>> entries) {
    auto stats = std::make_shared<StatsResponse>();
    stats->StatsStrings = RecordModel::MakeMap<std::string, std::string>();
    for (const auto& [key, value] : entries) (*stats->StatsStrings)[key] = value;
    return stats;
}

std::vector<int32_t> Values(const std::vector<F::Bar>& bars) {
    std::vector<int32_t> values;
    for (const auto& bar : bars) values.push_back(bar.CurrentValue);
    return values;
}

// A number counts only once a comma closes it, and reading stops after five accepted scores.
TEST(StatsFigures, LastGamesReadOnlyCommaClosedNumbersUpToFive) {
    struct Case {
        std::string text;
        std::vector<int32_t> scores;
    };
    // In the second case 150 has no closing comma and is dropped. Rejected pieces do not use up
    // one of the five places: "abc", "x1" and the empty piece are skipped, and 10 to 50 still fill
    // the list. Outer spaces and one leading plus are accepted, while "+-5", "1 2" and 2147483648,
    // one above the int32_t maximum, are not.
    const Case cases[] = {
        {"120,200,150,", {120, 200, 150}},
        {"120,200,150", {120, 200}},
        {"1,2,3,4,5,6,7,8,", {1, 2, 3, 4, 5}},
        {"abc,10,x1,20,,30,40,50,60,", {10, 20, 30, 40, 50}},
        {"", {}},
        {"77", {}},
        {" 120, 200 ,+150,", {120, 200, 150}},
        {"-5,+-5,2147483648,1 2,", {-5}},
    };
    for (const auto& c : cases) EXPECT_EQ(F::ParseLastGames(c.text), c.scores) << c.text;
}

TEST(StatsFigures, LastGamesBarsAreFullAtTheBestScoreAndAverageHalvesToEven) {
    // The reply is a temporary that ends with this statement, so the bars must hold their own
    // values.
    const auto bars = F::LastGamesBars(StatsReply({{"LastTenGames", "120,200,150,"}}).get());
    EXPECT_EQ(Values(bars), (std::vector<int32_t>{120, 200, 150}));
    for (const auto& bar : bars) {
        EXPECT_EQ(bar.MaxValue, 200);
        EXPECT_FALSE(bar.IsPercent);
    }
    // 470 / 3 is 156.67, so 157.
    EXPECT_EQ(F::AverageScore(bars), 157);
    EXPECT_EQ(F::LastGamesLabel(bars), "Last 3 Games - Avg. Score 157");
    // A missing reply and a reply without the key both give no bars.
    EXPECT_TRUE(F::LastGamesBars(nullptr).empty());
    EXPECT_TRUE(F::LastGamesBars(StatsReply({}).get()).empty());
}

TEST(StatsFigures, LabelsForOneAndForNoneOrMany) {
    F::Bar one;
    one.CurrentValue = 91;
    EXPECT_EQ(F::LastGamesLabel({one}), "Last Game - Avg. Score 91");
    // With no games the average is 0; there must be no division by the count.
    EXPECT_EQ(F::LastGamesLabel({}), "Last 0 Games - Avg. Score 0");
    F::Bar a, b;
    a.CurrentValue = 1;
    b.CurrentValue = 2;  // 1.5 goes to the even 2
    EXPECT_EQ(F::AverageScore({a, b}), 2);
    b.CurrentValue = 4;  // 2.5 goes to the even 2
    // Rounding halves upwards would give 3 here.
    EXPECT_EQ(F::AverageScore({a, b}), 2);
}

TEST(StatsFigures, HandsPlayedAreSevenPercentagesRoundedHalfToEven) {
    // 0.375 is 37.5 and goes to the even 38, 0.125 is 12.5 and goes down to 12. The four absent
    // keys become 0 in their fixed places.
    const auto bars =
        F::HandsPlayedBars(StatsReply({{"UpperBonusesPct", "0.375"}, {"ThreeOfAKindsPct", "0.125"}, {"VuzezuvsPct", "1"}})
                               .get());
    ASSERT_EQ(bars.size(), 7u);
    EXPECT_EQ(Values(bars), (std::vector<int32_t>{38, 12, 0, 0, 0, 0, 100}));
    const std::vector<std::string> headers = {"Upper Section Bonus", "Three of a Kind", "Four of a Kind", "Full House",
                                              "Small Straight",      "Large Straight",  "Five of a Kind"};
    for (std::size_t i = 0; i < bars.size(); ++i) {
        EXPECT_EQ(bars[i].BarHeader.value_or(""), headers[i]);
        EXPECT_EQ(bars[i].MaxValue, 100);
        EXPECT_TRUE(bars[i].IsPercent);
    }
    EXPECT_TRUE(F::HandsPlayedBars(nullptr).empty());
}

TEST(StatsFigures, ABarReadsAsAPercentageOrAGroupedNumber) {
    struct Case {
        int32_t current, max;
        bool percent;
        float ratio;
        std::string text;
    };
    // Percent bars show the ratio, 3 / 4 as "75%"; the others show the value itself with grouped
    // thousands, even when the maximum is 0.
    const Case cases[] = {
        {3, 4, true, 0.75f, "75%"},
        {12345, 20000, false, 12345.0f / 20000.0f, "12,345"},
        {5, 0, true, 0.0f, "0%"},  // no maximum: empty, never not a number
        {7, 0, false, 0.0f, "7"},
    };
    for (const auto& c : cases) {
        F::Bar bar;
        bar.CurrentValue = c.current;
        bar.MaxValue = c.max;
        bar.IsPercent = c.percent;
        EXPECT_TRUE(std::isfinite(F::Ratio(bar)));
        EXPECT_FLOAT_EQ(F::Ratio(bar), c.ratio) << c.text;
        EXPECT_EQ(F::ValueText(bar), c.text);
    }
}

// Replacing the opening bracket is enough to stop a tag, so the closing one stays as it is.
TEST(StatsFigures, RichTextNamesCannotOpenTags) {
    EXPECT_EQ(F::EscapeRichText("<b>Ann</b>"), "&lt;b>Ann&lt;/b>");
    EXPECT_EQ(F::EscapeRichText("Bo"), "Bo");
}

}  // namespace
}  // namespace Zidavo::Client
