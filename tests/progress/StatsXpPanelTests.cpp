// The XP and level panel over the awards manager's levels.
#include <gtest/gtest.h>

#include <vector>

#include "progress/awards/AwardsManager.h"
#include "progress/stats/StatsPanels.h"
#include "tests/progress/AwardsManagerFixture.h"
#include "vanity/VanityItemManager.h"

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

// Shown before the player may play, the panel waits: it takes the awards
// manager's record (and announces it) only once the player may play and the
// vanity items have loaded. The XP it shows is the stars held, which claims
// and purchases make differ from the stars ever earned.
TEST_F(XpPanelWithAwards, TakesTheRecordOnceThePlayerMayPlayAndTheItemsHaveLoaded) {
    AnswerAwards(ProgressTests::Levels(3, 2), 950);
    ASSERT_TRUE(manager->UserProgress());
    manager->UserProgress()->StarsInInventory = 1200;
    bool ready = false;
    StatsXPLevelViewModel::SetReadyToPlayTest([&ready] { return ready; });
    auto& vanity = world->CreateObject("Vanity").AddComponent<VanityItemManager>();
    auto& panel = world->CreateObject("Xp").AddComponent<StatsXPLevelViewModel>();
    int announced = 0;
    const auto listening = panel.ListenOnPropertyChanged("StarsInInventory", [&](auto, const Engine::Value&) { ++announced; });
    const auto taken = [&] { return panel.GetType().FindProperty("UserProgress")->Get(panel); };
    Step(4);
    EXPECT_EQ(announced, 0) << "before readiness to play";
    ready = true;
    if (!vanity.HasFinishedLoadingItems()) {
        Step(4);
        EXPECT_EQ(announced, 0) << "before the vanity items have loaded";
        vanity.FetchAllVanityItems(VanityItemManager::VanityFrameDomain);
    }
    Step(4);
    StatsXPLevelViewModel::SetReadyToPlayTest({});
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(taken().TryAs<RecordModel::Ptr<Duvevoze::Common::UserAchievementsV4Dto>>().value_or(nullptr),
              manager->UserProgress());
    EXPECT_EQ(panel.StarsInInventory(), 1200);
    EXPECT_EQ(panel.PlayerXP(), std::optional<std::string>("1,200"));
}

}  // namespace
}  // namespace Zidavo::Client
