// The stats screens in the assembled client: both scenes are on the main
// scene's list and load with it; the boards' port hands out the stats
// header with its settings; the stats XP page's button opens the XP
// leaderboard, which waits for that button before loading anything; the
// page's traits list makes its cells, and its two charts a bar cell per
// bar; a tap
// on a claim button of the awards list sends its XP particles to the list
// and throws a burst at the awards header.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "gameplay/ports/PvpBoardPorts.h"
#include "games/lobby/HeaderPorts.h"
#include "progress/effects/XPClaimAnimations.h"
#include "engine/ui/PointerEvents.h"
#include "progress/menu/AwardsCellViewModel.h"
#include "progress/menu/AwardsHeaderViewModel.h"
#include "progress/menu/AwardsMenuViewModel.h"
#include "progress/stats/PlayerStatsViewModel.h"
#include "progress/stats/StatsHeaderViewModel.h"
#include "progress/stats/StatsLeaderboardViewModel.h"
#include "progress/stats/StatsManager.h"
#include "progress/stats/StatsPanels.h"
#include "records/progress/StatisticsRecords.h"
#include "tests/app/WokenClient.h"
#include "ui/framework/commands/GestureBindings.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"

namespace {

using Duvevoze::Common::CommonServiceFactory;
using namespace Zidavo::Client;

using StatsWiring = DiceTests::WokenClient;

TEST_F(StatsWiring, TheBoardsPortHandsOutTheHeaderAndTheLeaderboardWaitsForItsButton) {
    Engine::World& world = World();
    for (int i = 0; i < 60 && !CommonServiceFactory::ServiceExists<StatsLeaderboardViewModel>(); ++i) world.Step(1.0f / 60);
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<StatsHeaderViewModel>());
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<PlayerStatsViewModel>());
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<StatsLeaderboardViewModel>());
    auto& header = CommonServiceFactory::GetService<StatsHeaderViewModel>();
    auto& leaderboard = CommonServiceFactory::GetService<StatsLeaderboardViewModel>();
    auto& views = CommonServiceFactory::GetService<KivoGUI::Views>();
    EXPECT_EQ(views.Get<StatsHeaderViewModel>(), &header);
    EXPECT_EQ(views.Get<StatsLeaderboardViewModel>(), &leaderboard);

    auto& boards = CommonServiceFactory::GetService<IStatsScreen>();
    EXPECT_EQ(boards.StatsView(), &header);
    StatsSettings versus;
    versus.IsPvpMode = true;
    boards.SetStatsSettings(versus);
    EXPECT_EQ(header.StatsHeaderTitle(), "Matchups");
    boards.SetPendingScrollToRival(nullptr);
    EXPECT_TRUE(header.IsPendingScroll());
    // The lobby header's stats button opens the same header on the player's own page.
    EXPECT_EQ(CommonServiceFactory::GetService<IHeaderScreens>().OwnStats(), &header);
    EXPECT_EQ(header.StatsHeaderTitle(), "Stats");
    boards.SetStatsSettings(versus);
    EXPECT_EQ(OpenOwnStats(), &header);
    EXPECT_EQ(header.StatsHeaderTitle(), "Stats");

    // The stats XP page's button marks the leaderboards opened and pushes the leaderboard.
    auto& stats = CommonServiceFactory::GetService<StatsManager>();
    EXPECT_FALSE(stats.HasOpenedLeaderboardsMenu);
    auto& stack = CommonServiceFactory::GetService<KivoGUI::RootViewStack>();
    for (int i = 0; i < 120 && (stack.Count() == 0 || stack.Current()->IsTransitioningInHierarchy()); ++i)
        world.Step(1.0f / 60);
    EXPECT_TRUE(OpenXpLeaderboard());
    EXPECT_TRUE(stats.HasOpenedLeaderboardsMenu);
    for (int i = 0; i < 120 && stack.Current() != &leaderboard; ++i) world.Step(1.0f / 60);
    EXPECT_EQ(stack.Current(), &leaderboard);
    EXPECT_TRUE(leaderboard.IsGlobalList());
}

TEST_F(StatsWiring, ThePagesTraitsListMakesACellPerTraitOfItsStatistics) {
    Engine::World& world = World();
    for (int i = 0; i < 60 && !CommonServiceFactory::ServiceExists<PlayerStatsViewModel>(); ++i) world.Step(1.0f / 60);
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<StatsHeaderViewModel>());
    auto& header = CommonServiceFactory::GetService<StatsHeaderViewModel>();
    auto& page = CommonServiceFactory::GetService<PlayerStatsViewModel>();
    header.GetGameObject().SetActive(true);  // the screen shown
    world.Step(1.0f / 60);
    const auto shownTraits = [&page] {
        std::vector<std::string> names;
        for (const PlayerTraitViewModel* cell : page.GetComponentsInChildren<PlayerTraitViewModel>())
            if (!cell->GetGameObject().IsDestroyRequested()) names.push_back(cell->TraitName());
        return names;
    };
    EXPECT_TRUE(shownTraits().empty());
    auto stats = std::make_shared<Duvevoze::Common::StatsResponse>();
    for (const char* name : {"Bold", "Calm"}) {
        auto trait = std::make_shared<Duvevoze::Common::UserBehaviorDto>();
        trait->DisplayName = name;
        stats->Behaviors->push_back(trait);
    }
    page.SetPlayerStatsData(stats);
    for (int i = 0; i < 5; ++i) world.Step(1.0f / 60);
    EXPECT_EQ(shownTraits(), (std::vector<std::string>{"Bold", "Calm"}));
}

TEST_F(StatsWiring, ThePagesChartsMakeABarCellPerBarOfItsStatistics) {
    Engine::World& world = World();
    for (int i = 0; i < 60 && !CommonServiceFactory::ServiceExists<PlayerStatsViewModel>(); ++i) world.Step(1.0f / 60);
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<StatsHeaderViewModel>());
    auto& header = CommonServiceFactory::GetService<StatsHeaderViewModel>();
    auto& page = CommonServiceFactory::GetService<PlayerStatsViewModel>();
    header.GetGameObject().SetActive(true);  // the screen shown
    world.Step(1.0f / 60);
    // Each chart's bars as its cells show them: "header value" in order.
    const auto shown = [&page](const std::string& chart) {
        std::vector<std::string> bars;
        for (const StatsBarViewModel* cell : page.GetComponentsInChildren<StatsBarViewModel>()) {
            const Engine::GameObject& row = cell->GetGameObject();
            if (row.IsDestroyRequested() || !row.Parent() || row.Parent()->Name() != chart) continue;
            bars.push_back(cell->BarHeader() + (cell->BarHeader().empty() ? "" : " ") + cell->CurrentValue());
        }
        return bars;
    };
    EXPECT_TRUE(shown("Last5Games").empty());
    EXPECT_TRUE(shown("HandsPlayedList").empty());
    auto stats = std::make_shared<Duvevoze::Common::StatsResponse>();
    stats->StatsStrings = RecordModel::MakeMap<std::string, std::string>();
    (*stats->StatsStrings)["LastTenGames"] = "120,200,150,";
    (*stats->StatsStrings)["UpperBonusesPct"] = "0.375";
    (*stats->StatsStrings)["VuzezuvsPct"] = "0.125";
    page.SetPlayerStatsData(stats);
    for (int i = 0; i < 5; ++i) world.Step(1.0f / 60);
    EXPECT_EQ(shown("Last5Games"), (std::vector<std::string>{"120", "200", "150"}));
    EXPECT_EQ(shown("HandsPlayedList"),
              (std::vector<std::string>{"Upper Section Bonus 38%", "Three of a Kind 0%", "Four of a Kind 0%", "Full House 0%",
                                        "Small Straight 0%", "Large Straight 0%", "Five of a Kind 12%"}));
}

TEST_F(StatsWiring, ATapOnAClaimButtonOfTheAwardsListSendsItsParticlesToTheListAndBurstsAtTheHeader) {
    Engine::World& world = World();
    for (int i = 0; i < 60 && !CommonServiceFactory::ServiceExists<AwardsMenuViewModel>(); ++i) world.Step(1.0f / 60);
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<AwardsMenuViewModel>());
    // The awards screen shown on its list (the screen's own object, whatever
    // the start-up puts on the stack meanwhile).
    KivoGUI::ViewModel* menu = CommonServiceFactory::GetService<IHeaderScreens>().OpenAwardsMenu();
    ASSERT_NE(menu, nullptr);
    menu->GetGameObject().SetActive(true);
    const auto effects = menu->GetComponentsInChildren<XPLinearAnimation>();
    ASSERT_EQ(effects.size(), 1u);
    Engine::GameObject& list = effects[0]->GetGameObject();
    ASSERT_TRUE(list.ActiveInHierarchy());
    ASSERT_EQ(effects[0]->_particleImages.size(), 1u);
    // The burst sits on the awards header, shown with the list.
    const auto bursts = menu->GetComponentsInChildren<XPRadialAnimation>();
    ASSERT_EQ(bursts.size(), 1u);
    Engine::GameObject& headerObject = bursts[0]->GetGameObject();
    ASSERT_TRUE(headerObject.ActiveInHierarchy());
    EXPECT_NE(headerObject.GetComponent<AwardsHeaderViewModel>(), nullptr);
    // A row of the list with a ready award: its claim button, tapped.
    auto& row = AwardsCellViewModel::CreateRow(list);
    auto ready = std::make_shared<Duvevoze::Common::AchievementWithProgress>();
    ready->SetId(9);
    ready->Status = Duvevoze::Common::AchievementStatus::ReadyForCompletion;
    row.SetAchievement(ready);
    KivoGUI::ClaimTapBinding* button = row.ClaimButton();
    ASSERT_NE(button, nullptr);
    button->GetGameObject().GetTransform().SetPosition({100, -400});
    world.Step(1.0f / 60);  // the effect's and the button's first frame: they listen and bind from there

    KivoGUI::TapBinding::ResetTapThrottle();
    Engine::UI::PointerEventData tap;
    button->OnPointerClick(tap);
    KivoGUI::TapBinding::ResetTapThrottle();
    EXPECT_TRUE(row.HasClaimed());
    Engine::GameObject* burst = list.Find("XPAnimation");
    ASSERT_NE(burst, nullptr);
    const auto particles = [burst] {
        std::size_t alive = 0;
        for (std::size_t i = 0; i < burst->ChildCount(); ++i) alive += !burst->Child(i)->IsDestroyRequested();
        return alive;
    };
    EXPECT_EQ(particles(), 36u);
    Engine::GameObject* thrown = headerObject.Find("XPAnimation");
    ASSERT_NE(thrown, nullptr) << "the claim's burst at the header";
    const auto thrownAlive = [thrown] {
        std::size_t alive = 0;
        for (std::size_t i = 0; i < thrown->ChildCount(); ++i) alive += !thrown->Child(i)->IsDestroyRequested();
        return alive;
    };
    EXPECT_EQ(thrownAlive(), 24u);
    EXPECT_FLOAT_EQ(thrown->GetTransform().Position().x, headerObject.GetTransform().Position().x) << "centred on the header";
    EXPECT_FLOAT_EQ(thrown->GetTransform().Position().y, headerObject.GetTransform().Position().y);
    for (int i = 0; i < 240; ++i) world.Step(1.0f / 60);
    EXPECT_EQ(particles(), 0u) << "every particle is gone once it has landed";
    EXPECT_EQ(thrownAlive(), 0u) << "and every one of the burst";
}

}  // namespace
