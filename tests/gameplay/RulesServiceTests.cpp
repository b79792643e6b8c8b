/*
 * Checks the scoring of five dice in thirteen categories, first against a table of worked rolls
 * and then against a separate count-based calculation over all 7776 ordered rolls. Further tests
 * pin the rule constants, the zero scores for bad input, the agreement between scoring all
 * categories at once and one at a time, and the freshness of scores kept between calls. Categories
 * are addressed by name and also by their number from 0 to 12, so the numeric order of the enum is
 * part of what is checked.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "gameplay/rules/DefaultRulesService.h"
#include "gameplay/rules/RollData.h"

namespace {

using Zidavo::Client::DefaultRulesService;
using Zidavo::Client::Die;
using Zidavo::Client::RollCategory;
using Zidavo::Client::RollData;
using C = RollCategory;

// Builds a roll with one die per face, in the order given. Neither the number of dice nor their
// range is checked, so tests can also build short, long or impossible rolls.
RollData Roll(std::vector<int> faces)
{
    RollData roll;
    for (int face : faces) roll.Varo.emplace_back(face);
    return roll;
}

// One table row. The faces stand in thrown order, often unsorted, because a score must not depend
// on the order of the dice.
struct ScoreCase {
    std::vector<int> faces;
    RollCategory category;
    int expected;
};

// Holds no state of its own; it only hands a row to the test body, so every row runs and is
// reported as a separate test.
class ScoreTable : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(ScoreTable, ScoresRollInCategory)
{
    const DefaultRulesService rules;
    const ScoreCase& c = GetParam();
    EXPECT_EQ(rules.ScoreRollForCategory(Roll(c.faces), c.category), c.expected);
}

// The worked examples of the rules, category by category.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, ScoreTable,
    ::testing::Values(
        ScoreCase{{1, 1, 1, 1, 1}, C::Ones, 5}, ScoreCase{{1, 1, 1, 1, 1}, C::Twos, 0},
        ScoreCase{{1, 1, 1, 1, 1}, C::Threes, 0}, ScoreCase{{2, 1, 2, 1, 2}, C::Ones, 2},
        ScoreCase{{2, 1, 2, 1, 2}, C::Twos, 6}, ScoreCase{{2, 2, 2, 2, 2}, C::Twos, 10},
        ScoreCase{{2, 2, 2, 2, 2}, C::Fours, 0}, ScoreCase{{6, 6, 3, 6, 1}, C::Sixes, 18},
        ScoreCase{{1, 2, 3, 4, 1}, C::SmallStraight, 30}, ScoreCase{{1, 2, 3, 4, 1}, C::ThreeOfAKind, 0},
        ScoreCase{{1, 2, 3, 4, 1}, C::FourOfAKind, 0}, ScoreCase{{1, 2, 3, 4, 1}, C::Vuzezuv, 0},
        ScoreCase{{1, 2, 3, 4, 1}, C::FullHouse, 0}, ScoreCase{{1, 2, 3, 4, 1}, C::LargeStraight, 0},
        ScoreCase{{2, 1, 2, 1, 2}, C::ThreeOfAKind, 8}, ScoreCase{{2, 1, 2, 1, 2}, C::FullHouse, 25},
        ScoreCase{{2, 1, 2, 1, 2}, C::SmallStraight, 0}, ScoreCase{{2, 1, 2, 1, 2}, C::LargeStraight, 0},
        ScoreCase{{2, 1, 2, 1, 2}, C::Chance, 8}, ScoreCase{{2, 1, 2, 2, 2}, C::FourOfAKind, 9},
        ScoreCase{{2, 1, 2, 2, 2}, C::ThreeOfAKind, 9}, ScoreCase{{2, 1, 2, 2, 2}, C::Vuzezuv, 0},
        ScoreCase{{2, 1, 2, 2, 2}, C::FullHouse, 0}, ScoreCase{{2, 2, 2, 2, 2}, C::ThreeOfAKind, 10},
        ScoreCase{{2, 2, 2, 2, 2}, C::FourOfAKind, 10}, ScoreCase{{2, 2, 2, 2, 2}, C::Vuzezuv, 50},
        // No joker rule: a five of a kind is no full house and no straight.
        ScoreCase{{2, 2, 2, 2, 2}, C::FullHouse, 0}, ScoreCase{{2, 2, 2, 2, 2}, C::SmallStraight, 0},
        ScoreCase{{2, 2, 2, 2, 2}, C::Chance, 10}, ScoreCase{{2, 6, 3, 5, 4}, C::SmallStraight, 30},
        ScoreCase{{2, 6, 3, 5, 4}, C::LargeStraight, 40}, ScoreCase{{2, 6, 3, 5, 4}, C::Chance, 20},
        ScoreCase{{1, 2, 3, 4, 5}, C::LargeStraight, 40}, ScoreCase{{1, 2, 3, 4, 5}, C::Chance, 15},
        ScoreCase{{3, 4, 4, 5, 6}, C::SmallStraight, 30}, ScoreCase{{1, 3, 4, 5, 6}, C::SmallStraight, 30},
        ScoreCase{{1, 2, 3, 5, 6}, C::SmallStraight, 0}, ScoreCase{{1, 1, 2, 2, 3}, C::SmallStraight, 0},
        ScoreCase{{6, 5, 4, 3, 3}, C::SmallStraight, 30}, ScoreCase{{1, 2, 4, 5, 6}, C::LargeStraight, 0},
        // A full house needs two different faces.
        ScoreCase{{3, 5, 3, 5, 3}, C::FullHouse, 25}, ScoreCase{{5, 5, 3, 3, 3}, C::FullHouse, 25},
        ScoreCase{{5, 5, 5, 5, 3}, C::FullHouse, 0}));

// Brute force over every roll: each category agrees with a count-based
// definition of the rules, so no ordering of faces slips through.
TEST(RulesService, EveryRollAgreesWithCountDefinition)
{
    const DefaultRulesService rules;
    // Reads code as a five-digit number in base 6, lowest digit first, and adds 1 to each digit to
    // get a face. Code 7 is 1 + 1 * 6 and gives 2 2 1 1 1. As 6 to the fifth power is 7776, each
    // ordered roll comes up exactly once.
    for (int code = 0; code < 7776; ++code) {
        std::array<int, 5> faces{};
        int c = code;
        for (int& f : faces) {
            f = c % 6 + 1;
            c /= 6;
        }
        // Indexed by face, so slot 0 stays zero and is never asked for.
        std::array<int, 7> counts{};
        int sum = 0;
        for (int f : faces) {
            ++counts[f];
            sum += f;
        }
        int maxCount = 0;
        bool hasPair = false, hasTriple = false;
        for (int f = 1; f <= 6; ++f) {
            maxCount = std::max(maxCount, counts[f]);
            // These test for exactly two and exactly three. 3 3 3 5 5 sets both flags, while five
            // alike sets neither and so is no full house.
            hasPair |= counts[f] == 2;
            hasTriple |= counts[f] == 3;
        }
        // Any nonzero count will do, so a repeated face does not hide a run: 3 4 4 5 6 still
        // contains 3, 4, 5 and 6.
        auto has = [&](int a, int b, int d, int e) { return counts[a] && counts[b] && counts[d] && counts[e]; };
        const bool small = has(1, 2, 3, 4) || has(2, 3, 4, 5) || has(3, 4, 5, 6);
        // Five different faces leave out one of six, and they form a run only if the one left out
        // is 1 or 6. 1 2 4 5 6 has no pair but lacks 3, so it is no large straight.
        const bool large = maxCount == 1 && (counts[1] == 0 || counts[6] == 0);

        const RollData roll = Roll({faces.begin(), faces.end()});
        // The upper categories are numbered 0 to 5 for the faces 1 to 6, hence f - 1. Three sixes
        // give 6 * 3 = 18.
        for (int f = 1; f <= 6; ++f)
            ASSERT_EQ(rules.ScoreRollForCategory(roll, static_cast<C>(f - 1)), f * counts[f]);
        ASSERT_EQ(rules.ScoreRollForCategory(roll, C::ThreeOfAKind), maxCount >= 3 ? sum : 0);
        ASSERT_EQ(rules.ScoreRollForCategory(roll, C::FourOfAKind), maxCount >= 4 ? sum : 0);
        ASSERT_EQ(rules.ScoreRollForCategory(roll, C::FullHouse), hasPair && hasTriple ? 25 : 0);
        // Prints the code on failure, from which the roll can be worked out again.
        ASSERT_EQ(rules.ScoreRollForCategory(roll, C::SmallStraight), small ? 30 : 0) << code;
        ASSERT_EQ(rules.ScoreRollForCategory(roll, C::LargeStraight), large ? 40 : 0);
        ASSERT_EQ(rules.ScoreRollForCategory(roll, C::Vuzezuv), maxCount == 5 ? 50 : 0);
        ASSERT_EQ(rules.ScoreRollForCategory(roll, C::Chance), sum);
        // Matching is asked apart from scoring: Chance matches any complete roll, an upper
        // category only a roll that shows its face.
        ASSERT_TRUE(rules.MatchesCombination(roll, C::Chance));
        ASSERT_EQ(rules.MatchesCombination(roll, C::Sixes), counts[6] > 0);
    }
}

TEST(RulesService, ValuesAndMaxScores)
{
    const DefaultRulesService rules;
    EXPECT_EQ(rules.DiceQuantity(), 5);
    EXPECT_EQ(rules.MaximumNumberOfRolls(), 3);
    EXPECT_EQ(rules.FiveOfAKindBonusValue(), 50);
    EXPECT_EQ(rules.UpperScoreNeededForBonus(), 63);
    EXPECT_EQ(rules.UpperScoreBonus(), 35);
    EXPECT_EQ(rules.RerollCostAmount(), 1);
    EXPECT_EQ(rules.RerollCostCommodity(), "BonusRoll");

    // An upper maximum is five times its face. The three categories that add up the dice peak at
    // five sixes, 30, and the remaining four have fixed scores.
    const std::vector<std::pair<C, int>> maxima = {
        {C::Ones, 5},          {C::Twos, 10},         {C::Threes, 15},         {C::Fours, 20},
        {C::Fives, 25},        {C::Sixes, 30},        {C::ThreeOfAKind, 30},   {C::FourOfAKind, 30},
        {C::FullHouse, 25},    {C::SmallStraight, 30}, {C::LargeStraight, 40}, {C::Vuzezuv, 50},
        {C::Chance, 30}};
    for (const auto& [category, max] : maxima) EXPECT_EQ(rules.MaxScoreForCategory(category), max);
    // 13 and -1 lie just outside the valid numbers 0 to 12 and must give 0 instead of an entry
    // from beyond the table.
    EXPECT_EQ(rules.MaxScoreForCategory(static_cast<C>(13)), 0);
    EXPECT_EQ(rules.MaxScoreForCategory(static_cast<C>(-1)), 0);

    ASSERT_EQ(rules.RollCategories().size(), 13u);
    // The list runs in enum order, so a position in it can stand for the category itself.
    for (int i = 0; i < 13; ++i) EXPECT_EQ(rules.RollCategories()[i], static_cast<C>(i));
}

TEST(RulesService, OutOfRangeCategoryOrShortRollScoresZero)
{
    const DefaultRulesService rules;
    EXPECT_EQ(rules.ScoreRollForCategory(Roll({6, 6, 6, 6, 6}), static_cast<C>(42)), 0);
    // Three sixes would add up to 18, but a roll of fewer than five dice scores nothing, even in
    // Chance.
    EXPECT_EQ(rules.ScoreRollForCategory(Roll({6, 6, 6}), C::Chance), 0);
    // Only the first five dice count.
    EXPECT_EQ(rules.ScoreRollForCategory(Roll({6, 6, 6, 6, 6, 1}), C::Chance), 30);
    // A die not rolled yet (0) or a face no die has: the roll scores nothing,
    // so five unrolled dice are no five of a kind.
    for (const std::vector<int>& faces : {std::vector<int>{0, 0, 0, 0, 0}, std::vector<int>{7, 7, 7, 2, 2},
                                          std::vector<int>{1, 2, 3, 4, -1}, std::vector<int>{6, 6, 6, 6, 2147483647}})
        for (int category = 0; category < 13; ++category)
            EXPECT_EQ(rules.ScoreRollForCategory(Roll(faces), static_cast<C>(category)), 0) << faces[4] << " " << category;
}

// One count per roll gives the same scores as asking category by category.
TEST(RulesService, EveryCategoryAtOnceMatchesEachCategoryAlone)
{
    const DefaultRulesService rules;
    // The loop asks through the interface, the last check below through the concrete class, so
    // both ways of calling are covered.
    const Zidavo::Client::IRulesService& asCallers = rules;
    for (const std::vector<int>& faces : {std::vector<int>{3, 3, 5, 3, 5}, std::vector<int>{6, 2, 4, 3, 5},
                                          std::vector<int>{4, 4, 4, 4, 4}, std::vector<int>{1, 2}}) {
        std::array<int, 13> all{};
        // No score is -1, so a slot that the call leaves unwritten shows up as a mismatch. This
        // matters for the two-dice roll, where zeros have to be written too.
        all.fill(-1);
        asCallers.ScoreRollForEveryCategory(Roll(faces), all);
        for (int category = 0; category < 13; ++category)
            EXPECT_EQ(all[category], rules.ScoreRollForCategory(Roll(faces), static_cast<C>(category))) << category;
    }
    std::array<int, 13> fullHouse{};
    rules.ScoreRollForEveryCategory(Roll({3, 3, 5, 3, 5}), fullHouse);
    // 3 3 5 3 5 holds three threes (9) and two fives (10). Their sum 19 appears under three of a
    // kind and Chance, and the full house gives 25.
    EXPECT_EQ(fullHouse, (std::array<int, 13>{0, 0, 9, 0, 10, 0, 19, 0, 25, 0, 0, 0, 19}));
}

// Scores are kept per thread for the last roll asked about: a roll changed in
// place, a roll that stops scoring and another service's values are all
// scored afresh.
TEST(RulesService, AKeptRollIsScoredAfreshWhenItOrTheServiceChanges)
{
    // A second rule set whose fixed scores 7, 8, 9 and 11 differ from the default 25, 30, 40 and
    // 50, so a score shows which service produced it.
    struct OtherValues final : Zidavo::Client::AbstractRulesService {
        OtherValues() : AbstractRulesService({.FullHouse = 7, .SmallStraight = 8, .LargeStraight = 9, .FiveOfAKind = 11}) {}
        int FiveOfAKindBonusValue() const override { return 0; }
        int MaximumNumberOfRolls() const override { return 3; }
        int UpperScoreNeededForBonus() const override { return 63; }
        int UpperScoreBonus() const override { return 35; }
        int DiceQuantity() const override { return 5; }
        int RerollCostAmount() const override { return 1; }
        std::string RerollCostCommodity() const override { return {}; }
    };
    const DefaultRulesService rules;
    const OtherValues other;
    RollData roll = Roll({3, 3, 5, 3, 5});
    EXPECT_EQ(rules.ScoreRollForCategory(roll, C::FullHouse), 25);
    // The same roll goes to another service and then back to the first. Scores kept by dice alone
    // would answer 25 here, and 7 on the next call.
    EXPECT_EQ(other.ScoreRollForCategory(roll, C::FullHouse), 7);
    EXPECT_EQ(rules.ScoreRollForCategory(roll, C::FullHouse), 25);

    roll.Varo[4].Value = 4;  // 3,3,5,3,4
    // The roll is still the same object, so recognising it by address would return the old 25. The
    // pair of fives is gone, and the sum is now 3 + 3 + 5 + 3 + 4 = 18.
    EXPECT_EQ(rules.ScoreRollForCategory(roll, C::FullHouse), 0);
    EXPECT_EQ(rules.ScoreRollForCategory(roll, C::ThreeOfAKind), 18);
    roll.Varo[4].isHeld = true;  // holding a die changes no score
    EXPECT_EQ(rules.ScoreRollForCategory(roll, C::ThreeOfAKind), 18);
    roll.Varo[0].Value = 0;  // not rolled: nothing scores
    EXPECT_EQ(rules.ScoreRollForCategory(roll, C::Chance), 0);
    // With the face put back the roll has to score again, so a kept zero must not stick.
    roll.Varo[0].Value = 3;
    EXPECT_EQ(rules.ScoreRollForCategory(roll, C::Chance), 18);
    roll.Varo.pop_back();  // four dice
    // The four dice left would add up to 14, but the roll is now too short to score.
    EXPECT_EQ(rules.ScoreRollForCategory(roll, C::Chance), 0);

    // A service made after another is gone never reads the gone one's scores.
    const RollData straight = Roll({1, 2, 3, 4, 5});
    {
        // The inner block ends this service before the next one is made, and the new one may then
        // occupy the same storage. Scores kept under the service's address alone would answer 9
        // for the straight below, not 40.
        const OtherValues gone;
        EXPECT_EQ(gone.ScoreRollForCategory(straight, C::LargeStraight), 9);
    }
    const DefaultRulesService later;
    EXPECT_EQ(later.ScoreRollForCategory(straight, C::LargeStraight), 40);
}

}  // namespace
