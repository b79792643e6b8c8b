// The climb's arithmetic without a scene: the cells' scores to slider
// positions and back (every gap the same share of the slider, halves rounded
// to even), the milestones a climb passes, and one climb frame by frame
// (its end within the slider, every milestone given out in turn, the list
// held within its ends).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "events/treeclimb/TreeClimbLobbyScrollers.h"

namespace TreeClimbTests {
namespace {

using Zidavo::Client::TreeClimbClimb;
using Zidavo::Client::TreeClimbClimbPath;

TreeClimbClimbPath TreeClimbPathOf(std::vector<int> ascending) {
    TreeClimbClimbPath path;
    path.topScore = ascending.back();
    path.scores = std::move(ascending);
    return path;
}

TEST(TreeClimbClimbPathTest, ScoresMapToEqualSharesOfTheSlider) {
    struct Case {
        std::vector<int> cells;
        int score;
        float position;
    };
    // Worked by hand: (k + (s - L[k]) / (L[k+1] - L[k])) / (cells - 1).
    const std::vector<Case> cases = {
        {{0, 100, 200, 500}, 150, 0.5f},
        {{0, 100, 200, 500}, 500, 1.0f},
        {{0, 100, 200, 500}, 0, 0.0f},
        {{0, 100, 200, 500}, 100, 1.0f / 3},
        {{0, 100, 200, 500}, 350, 2.5f / 3},
        // fixed 100, 300, 200 and timed 250 under a goal of 500
        {{0, 100, 200, 250, 300, 500}, 50, 0.1f},
        {{0, 100, 200, 250, 300, 500}, 250, 0.6f},
        {{0, 100, 200, 250, 300, 500}, 275, 0.7f},
        {{0, 100, 200, 250, 300, 500}, 400, 0.9f},
        // past either end: held at that end
        {{0, 100, 200, 500}, 650, 1.0f},
        {{0, 100, 200, 500}, -20, 0.0f},
        // two cells of one score: no division by zero, the later gap counts
        {{0, 100, 100, 200}, 100, 2.0f / 3},
        {{0, 100, 100, 200}, 150, 2.5f / 3},
        {{0, 100, 200, 200}, 150, 1.5f / 3},
        {{0, 100, 200, 200}, 200, 1.0f},
    };
    for (const Case& c : cases) {
        const TreeClimbClimbPath path = TreeClimbPathOf(c.cells);
        const float position = path.ToSliderPosition(c.score);
        EXPECT_NEAR(position, c.position, 1e-6f) << "score " << c.score << " over " << c.cells.size() << " cells";
        EXPECT_FALSE(std::isnan(position));
    }
}

TEST(TreeClimbClimbPathTest, PositionsMapBackToScoresRoundedHalfToEven) {
    struct Case {
        std::vector<int> cells;
        float position;
        int score;
    };
    const std::vector<Case> cases = {
        {{0, 100, 200, 500}, 0.5f, 150},
        {{0, 100, 200, 500}, 1.0f, 500},
        {{0, 100, 200, 500}, 0.0f, 0},
        {{0, 100, 200, 500}, 2.5f / 3, 350},
        {{0, 100, 200, 250, 300, 500}, 0.7f, 275},
        {{0, 100, 200, 250, 300, 500}, 0.9f, 400},
        // exact halves (binary fractions): to the even neighbour
        {{0, 1, 2}, 0.25f, 0},   // 0.5
        {{0, 1, 2}, 0.75f, 2},   // 1.5
        {{0, 5, 10}, 0.25f, 2},  // 2.5
        {{0, 5, 10}, 0.75f, 8},  // 7.5
        // next to the top, and below the first gap's end
        {{0, 100, 200, 250, 300, 500}, 0.9999999f, 500},
        {{0, 100, 200, 250, 300, 500}, 0.0000001f, 0},
        // two cells of one score
        {{0, 100, 100, 200}, 0.5f, 100},
    };
    for (const Case& c : cases) {
        const TreeClimbClimbPath path = TreeClimbPathOf(c.cells);
        EXPECT_EQ(path.ToScore(c.position), c.score) << "position " << c.position << " over " << c.cells.size() << " cells";
    }
}

TEST(TreeClimbClimbPathTest, ASegmentTooShortStillReadsTheLastGapNotPastTheList) {
    const TreeClimbClimbPath path = TreeClimbPathOf({0, 100, 200, 250, 300, 500});
    // Five segments of 0.198 leave more than a segment at 0.999: the climb
    // stays in the top gap (300..500) at its end.
    EXPECT_EQ(path.ToScore(0.999f, 0.2f * 0.99f), 500);
    EXPECT_EQ(path.ToScore(0.5f, 0.0f), 0) << "no segment: the foot";
    TreeClimbClimbPath lone = TreeClimbPathOf({20});
    EXPECT_FALSE(lone.CanClimb());
    EXPECT_EQ(lone.ToScore(0.5f), 0);
    EXPECT_EQ(lone.ToSliderPosition(20), 1.0f);
}

TEST(TreeClimbClimbPathTest, PassedPrizesAreTheCellsAboveTheOldScoreUpToTheNew) {
    struct Case {
        std::vector<int> cells;
        int from, to;
        std::vector<int> passed;
    };
    const std::vector<Case> cases = {
        {{0, 100, 200, 500}, 90, 250, {100, 200}},
        {{0, 5, 10, 12, 15, 20}, 4, 13, {5, 10, 12}},
        {{0, 5, 10, 12, 15, 20}, 5, 10, {10}},
        {{0, 5, 10, 12, 15, 20}, 16, 20, {20}},
        {{0, 5, 10, 12, 15, 20}, 7, 7, {}},
        {{0, 100, 100, 200}, 50, 200, {100, 200}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TreeClimbPathOf(c.cells).PassedPrizes(c.from, c.to), c.passed) << c.from << " to " << c.to;
}

// Runs a climb as the scroller does, reading the score before each move;
// the milestones given out are collected.
int TreeClimbRun(TreeClimbClimb& climb, std::vector<int>& milestones, int frames = 200) {
    int frame = 0;
    for (; frame < frames && !climb.Arrived(); ++frame) {
        climb.ReadScore();
        for (int g = climb.TakeNextMilestone(); g >= 0; g = climb.TakeNextMilestone()) milestones.push_back(g);
        climb.Advance();
    }
    climb.ReadScore();
    for (int g = climb.TakeNextMilestone(); g >= 0; g = climb.TakeNextMilestone()) milestones.push_back(g);
    return frame;
}

TEST(TreeClimbClimbTest, AClimbArrivesAndHandsOutEveryMilestoneInTurn) {
    const TreeClimbClimbPath path = TreeClimbPathOf({0, 5, 10, 12, 15, 20});
    TreeClimbClimb climb;
    climb.Begin(path, path.ToSliderPosition(4), path.ToSliderPosition(13), path.PassedPrizes(4, 13));
    std::vector<int> milestones;
    const int frames = TreeClimbRun(climb, milestones);
    EXPECT_LT(frames, 200) << "the climb ended";
    EXPECT_EQ(climb.slider, climb.end);
    EXPECT_EQ(climb.currentScore, 13);
    EXPECT_EQ(milestones, (std::vector<int>{5, 10, 12}));

    // A first frame at full speed passes 5 and 10 at once: both still come out.
    TreeClimbClimb fast;
    fast.settings.maxVelocity = 0.6f;
    fast.Begin(path, 0.0f, 1.0f, path.PassedPrizes(0, 20));
    fast.ReadScore();
    fast.Advance();
    fast.ReadScore();
    EXPECT_GE(fast.currentScore, 12);
    EXPECT_EQ(fast.TakeNextMilestone(), 5);
    EXPECT_EQ(fast.TakeNextMilestone(), 10);
    EXPECT_EQ(fast.TakeNextMilestone(), 12);
}

TEST(TreeClimbClimbTest, TheEndIsHeldWithinTheSliderAndTheListWithinItsEnds) {
    const TreeClimbClimbPath path = TreeClimbPathOf({0, 100, 200, 500});
    TreeClimbClimb climb;
    climb.Begin(path, 0.2f, 1.7f, {});
    EXPECT_EQ(climb.end, 1.0f);
    std::vector<int> milestones;
    EXPECT_LT(TreeClimbRun(climb, milestones), 200);
    EXPECT_EQ(climb.slider, 1.0f);
    EXPECT_EQ(climb.currentScore, 500);

    TreeClimbClimb scroll;
    scroll.settings.scrollBarVelocityModifier = 1.0f;
    scroll.velocity = 0.3f;
    EXPECT_EQ(scroll.ScrollList(0.9f), 1.0f) << "stops at the top";
    EXPECT_EQ(scroll.ScrollList(1.0f), 1.0f);
    EXPECT_EQ(scroll.ScrollList(0.0f), 0.0f) << "a list at its foot is left there";
    EXPECT_NEAR(scroll.ScrollList(0.5f), 0.8f, 1e-6f);
}

}  // namespace
}  // namespace TreeClimbTests
