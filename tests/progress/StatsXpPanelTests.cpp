// The XP and level panel over the awards manager's levels.
#include <gtest/gtest.h>

#include <vector>

#include "progress/awards/AwardsManager.h"
#include "progress/stats/StatsPanels.h"
#include "tests/progress/AwardsManagerFixture.h"

namespace Zidavo::Client {
namespace {

// The awards manager's levels as the server gives them: levels 1 to 7
// reached, level 8 at 950 of its 1,000 XP.
using XpPanelWithAwards = ProgressTests::AwardsManagerTest;

TEST_F(XpPanelWithAwards, ShowsTheXpStillNeededForTheNextLevel) {
    using namespace ProgressTests;
    std::vector<Record> levels;
    for (int level = 1; level <= 8; ++level)
        levels.push_back(Make({.Id = 1000 + level, .Type = AchievementType::Level,
                               .Status = level <= 7 ? AchievementStatus::Complete : AchievementStatus::Incomplete,
                               .Metric = "player.xp", .Metadata = LevelMetadata(level),
                               .Progress = level == 8 ? 950 : 0, .Quantity = level == 8 ? 1000 : 100 * level}));
    AnswerAwards(levels, 950);
    ASSERT_EQ(manager->Level(), 7);
    auto& panel = world->CreateObject("Xp").AddComponent<StatsXPLevelViewModel>();
    EXPECT_EQ(panel.TotalXPToNextLevel(), 1000);
    EXPECT_EQ(panel.CurrentXPToNextLevel(), 50);
    EXPECT_FLOAT_EQ(panel.ProgressPercentage(), 0.95f);
    EXPECT_EQ(panel.XPToNextLevelInfo(), "<color=#008000ff>50 XP</color> <color=#0679A5FF>needed to reach level 8</color>");
}

}  // namespace
}  // namespace Zidavo::Client
