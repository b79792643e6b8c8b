/*
 * Checks the arithmetic and bookkeeping of one player's game state. The board is a row of thirteen
 * cells, six upper and seven lower, in which a negative value means not yet scored. A table runs
 * whole cards through the upper, lower, bonus and total sums, and the remaining tests cover a
 * state without a board, the timestamp counter and the conversion between the list of rolls and a
 * map keyed by roll index.
 */
#include <gtest/gtest.h>

#include <vector>

#include "records/gamestate/ClientGameState.h"

namespace {

using Duvevoze::Zidavo::Common::ClientGameState;
using Duvevoze::Zidavo::Common::Roll;

// Writes the cells straight into the board, without checking their number or values.
ClientGameState CardWith(std::vector<int> cells)
{
    ClientGameState state;
    state.GameBoard = RecordModel::MakeArray<int>();
    state.GameBoard->assign(cells.begin(), cells.end());
    return state;
}

// Upper points are expected twice, because a 50 carried by a cell counts toward the score but not
// toward the bonus threshold: a cell of 75 gives 25 for one and 75 for the other. The total is
// upper + lower + bonus, for example 113 + 100 + 35 = 248.
struct CardCase {
    const char* name;
    std::vector<int> cells;
    int upperForBonus;
    int upper;
    int lower;
    int bonus;
    int total;
};

class ScoreCardTable : public ::testing::TestWithParam<CardCase> {};

TEST_P(ScoreCardTable, Arithmetic)
{
    const CardCase& c = GetParam();
    const ClientGameState state = CardWith(c.cells);
    EXPECT_EQ(state.GetUpperScoreForBonus(), c.upperForBonus);
    EXPECT_EQ(state.GetUpperScore(), c.upper);
    EXPECT_EQ(state.GetLowerScore(), c.lower);
    // Threshold and bonus are passed in by the caller. Reaching the threshold exactly is enough:
    // 63 earns 35, while 60 earns nothing.
    EXPECT_EQ(state.GetUpperBonus(63, 35), c.bonus);
    EXPECT_EQ(state.GetTotalScore(63, 35), c.total);
}

INSTANTIATE_TEST_SUITE_P(
    Cards, ScoreCardTable,
    ::testing::Values(
        CardCase{"Empty", std::vector<int>(13, -1), 0, 0, 0, 0, 0},
        CardCase{"ExactlyBonus", {3, 6, 9, 12, 15, 18, -1, -1, -1, -1, -1, -1, -1}, 63, 63, 0, 35, 98},
        CardCase{"JustShort", {3, 6, 6, 12, 15, 18, -1, -1, -1, -1, -1, -1, -1}, 60, 60, 0, 0, 60},
        // Five fives (25) plus an extra five-of-a-kind bonus: 25 counts toward
        // the bonus, 75 toward the upper score.
        CardCase{"BonusInFives", {3, 6, 9, 12, 75, 8, -1, -1, -1, -1, 50, 50, -1}, 63, 113, 100, 35, 248},
        CardCase{"BonusOnlyInUpper", {1, 2, 3, 4, 75, 6, -1, -1, -1, -1, -1, -1, -1}, 41, 91, 0, 0, 91},
        // Exactly 50 in an upper cell is a scratched cell carrying the bonus:
        // 0 toward the upper bonus (60 in all, short of it), 50 toward the upper score.
        CardCase{"FiftyInUpperIsAllBonus", {50, 6, 9, 12, 15, 18, -1, -1, -1, -1, -1, -1, -1}, 60, 110, 0, 0, 110},
        // A scratched full house carrying the bonus (cell 50).
        CardCase{"ScratchWithBonus", {-1, -1, -1, -1, -1, -1, 0, 0, 50, 30, 0, 50, 22}, 0, 0, 152, 0, 152},
        // Any negative cell is unscored; 0 is a scored zero.
        CardCase{"NegativeCellsSkipped", {-5, 0, -1, 0, -100, 0, -2, 0, -1, 0, -1, 0, -1}, 0, 0, 0, 0, 0},
        CardCase{"FullGame", {3, 8, 12, 16, 20, 24, 25, 22, 25, 30, 40, 50, 23}, 83, 83, 215, 35, 333}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScoreCard, BoardsSplitAtSixCellsAndMissingBoardScoresZero)
{
    // Each cell holds its own index, so the two halves show exactly where the split falls.
    const ClientGameState state = CardWith({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    EXPECT_EQ(state.GetUpperBoard(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(state.GetLowerBoard(), (std::vector<int>{6, 7, 8, 9, 10, 11, 12}));

    // Without a board the total is 0, a cell reads as unscored and the upper half is empty;
    // nothing throws.
    const ClientGameState none;
    EXPECT_EQ(none.GetTotalScore(63, 35), 0);
    EXPECT_EQ(none.Cell(3), -1);
    EXPECT_TRUE(none.GetUpperBoard().empty());
}

TEST(ScoreCard, TimestampCounterIsLittleEndianAndStartsFromMissing)
{
    ClientGameState state;
    // An absent timestamp counts as zero and becomes eight bytes, lowest first.
    state.IncrementTimestamp();
    EXPECT_EQ(*state.Timestamp, (RecordModel::ArrayOf<uint8_t>{1, 0, 0, 0, 0, 0, 0, 0}));

    // 255 + 1 carries into the second byte: 0, 1 stands for 256.
    state.Timestamp = RecordModel::MakeArray<uint8_t>({255, 0, 0, 0, 0, 0, 0, 0});
    const auto before = state.Timestamp;
    state.IncrementTimestamp();
    EXPECT_EQ(*state.Timestamp, (RecordModel::ArrayOf<uint8_t>{0, 1, 0, 0, 0, 0, 0, 0}));
    // A new array: a copy kept elsewhere (a backup) is not changed.
    EXPECT_EQ(*before, (RecordModel::ArrayOf<uint8_t>{255, 0, 0, 0, 0, 0, 0, 0}));

    // With every byte full the carry falls off the end, so the counter wraps to zero and keeps its
    // eight bytes.
    state.Timestamp = RecordModel::MakeArray<uint8_t>({255, 255, 255, 255, 255, 255, 255, 255});
    state.IncrementTimestamp();
    EXPECT_EQ(*state.Timestamp, (RecordModel::ArrayOf<uint8_t>(8, 0)));
}

TEST(ScoreCard, RollsContainerRoundTrip)
{
    ClientGameState state;
    // No list and an empty list both give a null container.
    EXPECT_EQ(state.GetRollsContainer(), nullptr);
    state.Rolls = RecordModel::MakeList<RecordModel::List<RecordModel::Ptr<Duvevoze::Zidavo::Common::Roll>>>();
    EXPECT_EQ(state.GetRollsContainer(), nullptr);

    auto first = RecordModel::MakeList<RecordModel::Ptr<Duvevoze::Zidavo::Common::Roll>>({RecordModel::Make<Duvevoze::Zidavo::Common::Roll>()});
    auto second = RecordModel::MakeList<RecordModel::Ptr<Duvevoze::Zidavo::Common::Roll>>();
    // Key 1 is listed before key 0, yet the position in Rolls has to follow the key. The list
    // under key 1 is empty and still keeps its place.
    auto map = RecordModel::MakeMap<int, RecordModel::List<RecordModel::Ptr<Duvevoze::Zidavo::Common::Roll>>>({{1, second}, {0, first}});
    state.SetRollsContainer(map);
    ASSERT_TRUE(state.Rolls);
    ASSERT_EQ(state.Rolls->size(), 2u);
    EXPECT_EQ((*state.Rolls)[0], first);
    EXPECT_EQ((*state.Rolls)[1], second);
    EXPECT_EQ(state.GetRollsContainer()->size(), 2u);

    // A key outside 0..count-1 is refused and leaves Rolls as it was.
    auto bad = RecordModel::MakeMap<int, RecordModel::List<RecordModel::Ptr<Duvevoze::Zidavo::Common::Roll>>>({{0, first}, {5, first}});
    EXPECT_THROW(state.SetRollsContainer(bad), std::out_of_range);
    EXPECT_EQ(state.Rolls->size(), 2u);

    // Null is accepted and clears the rolls.
    state.SetRollsContainer(nullptr);
    EXPECT_EQ(state.Rolls, nullptr);
}

}  // namespace
