/*
 * Checks the pure arithmetic behind the maze screen, with no world or frames: plain numbers go in,
 * and the returned structs are compared with values worked out by hand. Layout cases cover the
 * opening scroll, the ring of border tiles and the cloud strips; the rest cover the order of the
 * rewards list, its id comparer, the strip's edges and slide, the coin label and the bar's fill.
 * Two builders feed them: BorderGrid imitates the hexagon placement, and Reward makes a record
 * with just an id, a piece cost and an owned count. List tests call Update repeatedly on one
 * vector, so each step starts from what the previous one left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Value.h"
#include "events/maze/MazeRewardProgress.h"
#include "events/maze/MazeRewardsList.h"
#include "events/maze/MazeRewardsStripGeometry.h"
#include "events/maze/MazeScreenLayout.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Common::LineItemAdjustmentDto;
using Duvevoze::Zidavo::Common::Maze::MazeEventDto;
using Duvevoze::Zidavo::Common::Maze::UserMazeRewardProgressDto;

TEST(MazeScreenLayoutTest, InitialScrollOpensOnTheLastCell) {
    struct Case {
        // Column in x and row in y, both counted from 0. For {3, 5} in 8 × 12 the scroll is 4/8 −
        // 1/8 = 0.375 across and 1 − 5.25/12 = 0.5625 up, where 1 is the top.
        Engine::Vec2 last;
        int columns, rows;
        float horizontal, vertical;
    };
    // (x + 1)/C − 1/C and 1 − y/R − 0.25/R, clamped to 0..1.
    const std::vector<Case> cases = {
        {{0, 0}, 10, 10, 0.0f, 0.975f},
        {{3, 5}, 8, 12, 0.375f, 1.0f - 5.0f / 12 - 0.25f / 12},
        {{9, 9}, 10, 10, 0.9f, 1.0f - 0.9f - 0.025f},
        {{20, -3}, 10, 10, 1.0f, 1.0f},  // beyond the grid: clamped
    };
    // Compared with a tolerance, since the expected floats are reached by another order of
    // operations.
    for (const auto& c : cases) {
        const auto scroll = MazeScreenLayout::InitialScroll(c.last, c.columns, c.rows);
        EXPECT_NEAR(scroll.Horizontal, c.horizontal, 1e-5) << c.last.x << "," << c.last.y;
        EXPECT_NEAR(scroll.Vertical, c.vertical, 1e-5) << c.last.x << "," << c.last.y;
    }
    // An empty maze opens at the start, no division by zero.
    const auto empty = MazeScreenLayout::InitialScroll({0, 0}, 0, 0);
    // Exact equality also rejects a NaN from 0/0, which equals nothing. The vertical start is 0
    // here, unlike the 0.975 of cell (0, 0) in a 10 × 10 maze.
    EXPECT_EQ(empty.Horizontal, 0.0f);
    EXPECT_EQ(empty.Vertical, 0.0f);
}

// Tiles placed as the hexagon layout places them (centre pivot, default cell).
MazeBorderInput BorderGrid(int columns, int rows) {
    MazeBorderInput grid;
    grid.CellSize = {90, 103.5f};
    // Rows interlock, so each lies three quarters of a cell, 77.625, below the one before.
    grid.RowPitch = 0.75f * 103.5f;
    grid.Columns = columns;
    grid.Rows = rows;
    // The extra 45 is the half cell by which odd rows stick out: 3 columns give 45 + 270 = 315.
    grid.ContentWidth = 45 + 90.0f * static_cast<float>(columns);
    // Returns the tile's centre with y negative going down: (0, 0) is at (45, −51.75) and (0, 1)
    // at (90, −129.375). It captures nothing, so the grid can be returned by value.
    grid.TileAt = [](int c, int r) {
        return Engine::Vec2{(r % 2 == 1 ? 45.0f : 0.0f) + 90.0f * static_cast<float>(c) + 45.0f,
                            -(0.75f * 103.5f * static_cast<float>(r) + 51.75f)};
    };
    grid.First = grid.TileAt(0, 0);
    // For a 0 × 0 grid this asks for cell (−1, −1). The formula still gives a point, so the empty
    // case can be built without a special branch.
    grid.Last = grid.TileAt(columns - 1, rows - 1);
    return grid;
}

TEST(MazeScreenLayoutTest, BorderRowsAndSidesFollowTheRowParity) {
    // An even and an odd row count, because the parity decides how the bottom border row is
    // shifted.
    for (int rows : {4, 5}) {
        const auto grid = BorderGrid(3, rows);
        const auto positions = MazeScreenLayout::BorderTilePositions(grid);
        // 315 wide: 4 tiles a border row (0, 90, 180, 270), then one a row.
        ASSERT_EQ(positions.size(), 2u * 4u + static_cast<size_t>(rows)) << rows;
        // The bottom border continues the hexagon pattern. Below 4 rows it would be row 4, an even
        // one with centres at 45, 135 and so on; below 5 rows it is an odd one and lines up with
        // the top border at 0, 90.
        const float shift = rows % 2 == 0 ? 45.0f : 0.0f;
        // The two border rows are interleaved: even indexes hold the top tiles, odd indexes the
        // bottom ones.
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(positions[2 * i].x, 90.0f * static_cast<float>(i));
            EXPECT_FLOAT_EQ(positions[2 * i].y, grid.First.y + grid.RowPitch);
            EXPECT_FLOAT_EQ(positions[2 * i + 1].x, 90.0f * static_cast<float>(i) + shift) << rows;
            EXPECT_FLOAT_EQ(positions[2 * i + 1].y, grid.Last.y - grid.RowPitch);
        }
        for (int r = 0; r < rows; ++r) {
            // Side tiles start at index 8, after the two rows of four, one for each maze row from
            // the top.
            const Engine::Vec2 side = positions[8 + r];
            // The side tile fills the notch left by the half-cell shift. Odd rows leave it on the
            // left, so column 0 at 90 gives 0; even rows leave it on the right, so column 2 at 225
            // gives 315.
            const Engine::Vec2 edge = grid.TileAt(r % 2 == 1 ? 0 : 2, r);
            EXPECT_FLOAT_EQ(side.x, r % 2 == 1 ? edge.x - 90 : edge.x + 90) << "row " << r;
            EXPECT_FLOAT_EQ(side.y, edge.y);
        }
    }
    EXPECT_TRUE(MazeScreenLayout::BorderTilePositions(BorderGrid(0, 0)).empty());
}

TEST(MazeScreenLayoutTest, CloudsFrameTheContent) {
    MazeCloudStrips current;
    // The order is size, rotation, position. The four thicknesses differ, so a strip that took
    // another's size would show.
    current.Left = {{40, 10}, 0, {5, 7}};
    current.Right = {{42, 10}, 0, {5, 9}};
    current.Top = {{44, 10}, 0, {5, 5}};
    current.Bottom = {{50, 10}, 0, {5, 5}};
    // The content is 945 × 983.25. Both margins come out halved: 20 moves the left, right and top
    // strips by 10, and 6 moves the bottom one by 3.
    const auto placed = MazeScreenLayout::PlaceClouds(current, {945, 983.25f}, 20, 6);
    EXPECT_EQ(placed.Left.Size, (Engine::Vec2{40, 983.25f}));
    // Half the width plus half the margin, to the left of centre; y keeps the strip's own 7.
    EXPECT_EQ(placed.Left.Position, (Engine::Vec2{-472.5f - 10, 7}));
    EXPECT_EQ(placed.Left.Rotation, 0.0f);
    EXPECT_EQ(placed.Right.Size, (Engine::Vec2{42, 983.25f}));
    EXPECT_EQ(placed.Right.Position, (Engine::Vec2{472.5f + 10, 9}));
    EXPECT_EQ(placed.Right.Rotation, 180.0f);
    // Turned a quarter, the strip's second dimension runs across the screen, so it takes the
    // content's width, not its height.
    EXPECT_EQ(placed.Top.Size, (Engine::Vec2{44, 945}));
    EXPECT_EQ(placed.Top.Position, (Engine::Vec2{0, 983.25f / 2 - 10}));
    EXPECT_EQ(placed.Top.Rotation, -90.0f);
    EXPECT_EQ(placed.Bottom.Size, (Engine::Vec2{50, 945}));
    // The bottom strip is also raised by half its own thickness: 50 / 2 − 491.625 − 3 = −469.625.
    EXPECT_EQ(placed.Bottom.Position, (Engine::Vec2{0, 25 - 983.25f / 2 - 3}));
    EXPECT_EQ(placed.Bottom.Rotation, 90.0f);
}

std::shared_ptr<UserMazeRewardProgressDto> Reward(const std::string& id, const std::string& pieceKey, int needed,
                                                  int owned) {
    auto reward = std::make_shared<UserMazeRewardProgressDto>();
    reward->Id = id;
    reward->UnlockCost = std::make_shared<LineItemAdjustmentDto>();
    reward->UnlockCost->SetCommodityKey(pieceKey);
    reward->UnlockCost->SetQuantity(needed);
    // The owned count is stored as given, not capped at the needed one.
    reward->UnlockCostOwned = owned;
    return reward;
}

std::vector<std::string> Ids(const std::vector<MazeRewardsList::Reward>& list) {
    std::vector<std::string> ids;
    // A reward without an id shows as "?" in a failed comparison instead of throwing.
    for (const auto& r : list) ids.push_back(r->Id.value_or("?"));
    return ids;
}

TEST(MazeRewardsListTest, ReorderPutsIncompleteFirstThenByPiecesNeeded) {
    MazeEventDto maze;
    maze.RewardProgress = RecordModel::MakeMap<std::string, std::shared_ptr<UserMazeRewardProgressDto>>();
    (*maze.RewardProgress)["a"] = Reward("a", "Maze.A.Shard", 3, 3);  // complete
    (*maze.RewardProgress)["b"] = Reward("b", "Maze.B.Shard", 5, 1);
    (*maze.RewardProgress)["c"] = Reward("c", "Maze.C.Shard", 2, 0);
    (*maze.RewardProgress)["d"] = Reward("d", "Maze.D.Shard", 5, 0);
    std::vector<MazeRewardsList::Reward> list;
    ASSERT_TRUE(MazeRewardsList::Update(list, maze, nullptr, /*reorder=*/false));
    EXPECT_EQ(Ids(list), (std::vector<std::string>{"a", "b", "c", "d"}));
    // Completeness is compared before the cost: "a" needs only 3 pieces, fewer than b and d, yet
    // goes last because it has them.
    MazeRewardsList::Reorder(list);
    // b and d both need 5: their order stays.
    EXPECT_EQ(Ids(list), (std::vector<std::string>{"c", "b", "d", "a"}));
}

TEST(MazeRewardsListTest, RegisteredCellsReplaceTheirEntryAndOthersAreAppended) {
    MazeEventDto maze;
    std::vector<MazeRewardsList::Reward> list;
    // No reward progress: nothing changes.
    EXPECT_FALSE(MazeRewardsList::Update(list, maze, nullptr, true));
    maze.RewardProgress = RecordModel::MakeMap<std::string, std::shared_ptr<UserMazeRewardProgressDto>>();
    (*maze.RewardProgress)["a"] = Reward("a", "Maze.A.Shard", 3, 1);
    (*maze.RewardProgress)["b"] = Reward("b", "Maze.B.Shard", 5, 0);
    auto noCost = std::make_shared<UserMazeRewardProgressDto>();
    noCost->Id = "c";
    (*maze.RewardProgress)["c"] = noCost;  // nothing to collect: no cell
    MazeRewardsList::Update(list, maze, nullptr, false);
    ASSERT_EQ(Ids(list), (std::vector<std::string>{"a", "b"}));
    // A fresh reply: "a" has a cell and replaces its entry; "b" has none yet and replaces its own.
    (*maze.RewardProgress)["a"] = Reward("a", "Maze.A.Shard", 3, 2);
    (*maze.RewardProgress)["b"] = Reward("b", "Maze.B.Shard", 5, 1);
    // The predicate says whether a cell is registered for a reward id. Both map entries are new
    // objects, so the owned counts below show whether the list took them over or kept the old
    // ones.
    MazeRewardsList::Update(list, maze, [](const std::string& id) { return id == "a"; }, false);
    ASSERT_EQ(Ids(list), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(list[0]->UnlockCostOwned, 2);
    EXPECT_EQ(list[1]->UnlockCostOwned, 1);
    // A cell's entry replaces the first of its piece key, whatever its id.
    (*maze.RewardProgress)["a"] = Reward("a2", "Maze.B.Shard", 5, 4);
    // The predicate is asked with the reward's Id, "a2", not its map key "a". With a cell, a2
    // takes the place of "b", the first entry with that piece key; then "b", without a cell, finds
    // no entry of its own id and is appended. The old "a" stays.
    MazeRewardsList::Update(list, maze, [](const std::string& id) { return id == "a2"; }, false);
    ASSERT_EQ(Ids(list), (std::vector<std::string>{"a", "a2", "b"}));
}

TEST(MazeRewardsListTest, ComparerMatchesIdsOnly) {
    const auto comparer = UserMazeRewardProgressDtoComparer();
    const auto a1 = Engine::Value::BoxShared(Reward("a", "x", 1, 0));
    const auto a2 = Engine::Value::BoxShared(Reward("a", "y", 2, 1));
    const auto b = Engine::Value::BoxShared(Reward("b", "x", 1, 0));
    EXPECT_TRUE(comparer.Equals(a1, a2));
    // Equal values must hash alike, or a hashed lookup would miss a reward whose counts have
    // changed.
    EXPECT_EQ(comparer.Hash(a1), comparer.Hash(a2));
    EXPECT_FALSE(comparer.Equals(a1, b));
    EXPECT_FALSE(comparer.Equals(a1, Engine::Value(3)));
    // A value that is not a reward gets a fixed hash, −1 cast to the largest size_t, instead of
    // failing.
    EXPECT_EQ(comparer.Hash(Engine::Value(3)), static_cast<std::size_t>(-1));
}

TEST(MazeRewardsStripGeometryTest, MaskEdgesVisibilityAndSlide) {
    // A mask 600 wide centred at 500, cells 100 wide.
    const auto edges = MazeRewardsStripGeometry::Edges(500, 600, 100);
    EXPECT_EQ(edges.LeftBorder, 200.0f);
    EXPECT_EQ(edges.RightBorder, 800.0f);
    // Cell slots are centres, so they lie half a cell inside the mask's borders: 200 + 50 and 800
    // − 50.
    EXPECT_EQ(edges.LeftMostCellX, 250.0f);
    EXPECT_EQ(edges.RightMostCellX, 750.0f);
    // Both edges count as visible.
    EXPECT_TRUE(MazeRewardsStripGeometry::IsIconVisible(200, 500, 600));
    EXPECT_TRUE(MazeRewardsStripGeometry::IsIconVisible(800, 500, 600));
    EXPECT_FALSE(MazeRewardsStripGeometry::IsIconVisible(199.9f, 500, 600));
    EXPECT_FALSE(MazeRewardsStripGeometry::IsIconVisible(800.1f, 500, 600));
    // A cell clipped on the left: the container slides right by 250 − 120.
    const auto left = MazeRewardsStripGeometry::SlideIntoView(120, 40, edges);
    EXPECT_TRUE(left.ToLeftEnd);
    // TargetX is where the cell's centre ends up; ContainerX moves by the same distance, from 40
    // to 170.
    EXPECT_EQ(left.TargetX, 250.0f);
    EXPECT_EQ(left.ContainerX, 40.0f + 130.0f);
    // One clipped on the right slides left to the right-most slot.
    const auto right = MazeRewardsStripGeometry::SlideIntoView(1000, 40, edges);
    EXPECT_FALSE(right.ToLeftEnd);
    EXPECT_EQ(right.TargetX, 750.0f);
    // The cell must go from 1000 to 750, so the container goes from 40 to −210.
    EXPECT_EQ(right.ContainerX, 40.0f - 250.0f);
}

TEST(MazeRewardsStripGeometryTest, CoinsDeltaLabel) {
    const auto lost = MazeRewardsStripGeometry::CoinsDelta(-5);
    EXPECT_EQ(lost.Text, "-5");
    EXPECT_TRUE(lost.Lost);
    // The rise carries the sign of the change: a loss moves down, a gain up, by the same distance.
    EXPECT_EQ(lost.Rise, -30.0f);
    const auto gained = MazeRewardsStripGeometry::CoinsDelta(12);
    EXPECT_EQ(gained.Text, "+12");
    EXPECT_FALSE(gained.Lost);
    EXPECT_EQ(gained.Rise, 30.0f);
    EXPECT_EQ(MazeRewardsStripGeometry::CoinsDelta(0).Text, "");
}

TEST(MazeRewardProgressTest, BarBeforeAndAfterTheLastPiece) {
    struct Case {
        int needed, owned;
        float before, after;
        std::string textBefore, textAfter;
    };
    // Before means one piece fewer than owned, stopped at 0: 4 owned starts at 3 / 10, and 0 owned
    // stays at 0 instead of starting at −1.
    const std::vector<Case> cases = {
        {10, 4, 0.3f, 0.4f, "3 / 10", "4 / 10"},
        {10, 1, 0.0f, 0.1f, "0 / 10", "1 / 10"},
        {10, 0, 0.0f, 0.0f, "0 / 10", "0 / 10"},
        {3, 3, 2.0f / 3, 1.0f, "2 / 3", "3 / 3"},
    };
    for (const auto& c : cases) {
        const auto progress = MazeRewardProgress::Of(*Reward("r", "k", c.needed, c.owned));
        EXPECT_FLOAT_EQ(progress.RatioBefore, c.before) << c.owned;
        EXPECT_FLOAT_EQ(progress.RatioAfter, c.after) << c.owned;
        EXPECT_EQ(progress.TextBefore, c.textBefore);
        EXPECT_EQ(progress.TextAfter, c.textAfter);
    }
    // No pieces needed: complete, a real fill.
    const auto none = MazeRewardProgress::Of(*Reward("r", "k", 0, 0));
    // 0 / 0 in floats is NaN, which would reach the bar as its scale; the ratio is 1 instead,
    // while the text keeps the plain counts.
    EXPECT_FALSE(std::isnan(none.RatioAfter));
    EXPECT_EQ(none.RatioAfter, 1.0f);
    EXPECT_EQ(none.TextAfter, "0 / 0");
}

}  // namespace
}  // namespace Zidavo::Client
