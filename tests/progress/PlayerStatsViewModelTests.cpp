// The player stats page: its statistics, its wagering figures, the XP of the
// device player and of others, and answers that arrive for a player no
// longer shown.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "progress/stats/PlayerStatsViewModel.h"
#include "records/local/LocalRecords.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::StatsResponse;

std::shared_ptr<StatsResponse> StatsWith(std::initializer_list<std::pair<std::string, std::string>> entries) {
    auto stats = std::make_shared<StatsResponse>();
    stats->StatsStrings = RecordModel::MakeMap<std::string, std::string>();
    for (const auto& [key, value] : entries) (*stats->StatsStrings)[key] = value;
    return stats;
}

std::shared_ptr<PlayerDto> Player(int32_t id, std::string name, int32_t level = 0) {
    auto player = std::make_shared<PlayerDto>();
    player->UserId = id;
    player->Name = std::move(name);
    player->Level = level;
    return player;
}

class PlayerStatsTest : public ::testing::Test {
protected:
    Engine::World world;
    PlayerStatsViewModel* page = &world.CreateObject("Stats").AddComponent<PlayerStatsViewModel>();
};

TEST_F(PlayerStatsTest, RegistersItselfWhileItLives) {
    EXPECT_TRUE(CommonServiceFactory::ServiceExists<PlayerStatsViewModel>());
    EXPECT_EQ(&CommonServiceFactory::GetService<PlayerStatsViewModel>(), page);
}

TEST_F(PlayerStatsTest, ShowsTheStatisticsOfTheAnswerForTheShownPlayer) {
    page->SetPlayerDto(Player(42, "Ann", 6));
    EXPECT_EQ(page->StatsPlayerName(), "Ann");
    EXPECT_EQ(page->PlayerLevel(), "6");
    EXPECT_EQ(page->StatsPlayerWins(), 0);
    page->OnGetStats(42, StatsWith({{"Wins", "3"},
                                    {"TotalGames", "7"},
                                    {"HighestScore", "310"},
                                    {"TotalScore", "1500"},
                                    {"AverageScore", "214"},
                                    {"LastTenGames", "120,200,150,"},
                                    {"UpperBonusesPct", "0.375"}}));
    EXPECT_FALSE(page->IsLoadingPlayerStats());
    EXPECT_EQ(page->StatsPlayerWins(), 3);
    EXPECT_EQ(page->TotalGamesPlayed(), 7);
    EXPECT_EQ(page->HighestScore(), 310);
    EXPECT_EQ(page->LifetimePointsPlayedDuvevoze(), 1500);
    EXPECT_EQ(page->PlayerAverageScore(), "Avg. Score: 214");
    EXPECT_EQ(page->Last5Games().size(), 3u);
    EXPECT_EQ(page->LastXGamesLabel(), "Last 3 Games - Avg. Score 157");
    ASSERT_EQ(page->HandsPlayedList().size(), 7u);
    EXPECT_EQ(page->HandsPlayedList()[0].CurrentValue, 38);
    EXPECT_FALSE(page->HasTraits());
}

TEST_F(PlayerStatsTest, AnswersForAPreviousPlayerAreDropped) {
    page->SetPlayerDto(Player(1, "Ann"));
    page->SetPlayerDto(Player(2, "Bo"));
    page->OnGetStats(1, StatsWith({{"Wins", "9"}}));
    page->OnGetXP(1, std::make_shared<LocalDtos::XP>(900));
    EXPECT_EQ(page->StatsPlayerWins(), 0);
    EXPECT_EQ(page->XpCount(), -1);
    EXPECT_TRUE(page->IsLoadingPlayerStats());
    page->OnGetStats(2, StatsWith({{"Wins", "4"}}));
    page->OnGetXP(2, std::make_shared<LocalDtos::XP>(120));
    EXPECT_EQ(page->StatsPlayerWins(), 4);
    EXPECT_EQ(page->XpCount(), 120);
}

TEST_F(PlayerStatsTest, WageringFigures) {
    struct Case {
        std::string score, games, won;
        int32_t average;
        std::string averageText, wins;
    };
    const Case cases[] = {
        {"1000", "3", "12345", 333, "333", "12,345"},
        {"1000", "0", "0", 0, "0", "0"},
        {"", "", "", 0, "0", "0"},
    };
    page->SetPlayerDto(Player(5, "Cy"));
    for (const auto& c : cases) {
        page->OnGetStats(5, StatsWith({{"PvPWageringTotalScore", c.score},
                                       {"PvPWageringTotalGames", c.games},
                                       {"PvPWageringGamesWon", c.won}}));
        EXPECT_EQ(page->PvPWageringAvgScore(), c.average);
        EXPECT_EQ(page->WageringAvgScore(), c.averageText);
        EXPECT_EQ(page->WageringWins(), c.wins);
    }
}

TEST_F(PlayerStatsTest, AnotherPlayersXpIsACountWithoutABar) {
    page->SetPlayerDto(Player(8, "Di", 4));
    page->OnGetXP(8, std::make_shared<LocalDtos::XP>(1234));
    EXPECT_EQ(page->XpCount(), 1234);
    EXPECT_FALSE(page->ShowXPToGo());
    EXPECT_FLOAT_EQ(page->PlayerXPProgress(), 0.0f);
    EXPECT_EQ(page->XpUntillNextLevel(), 0);
}

TEST_F(PlayerStatsTest, NoPlayerShowsLevelOne) { EXPECT_EQ(page->PlayerLevel(), "1"); }

}  // namespace
}  // namespace Zidavo::Client

namespace Zidavo::Client {
namespace {

TEST(PlayerStatsAnswers, AFailedFetchStopsLoadingAndKeepsOnlyThatPlayersFigures) {
    Engine::World world;
    auto& page = world.CreateObject("Stats").AddComponent<PlayerStatsViewModel>();
    auto ann = std::make_shared<PlayerDto>();
    ann->UserId = 42;
    page.SetPlayerDto(ann);
    auto stats = std::make_shared<Duvevoze::Common::StatsResponse>();
    stats->StatsStrings = RecordModel::MakeMap<std::string, std::string>();
    (*stats->StatsStrings)["Wins"] = "3";
    page.OnGetStats(42, stats);
    // Fetched again, and failed: what the page shows of Ann stays.
    page.SetPlayerDto(ann);
    page.OnGetStats(42, nullptr);
    EXPECT_FALSE(page.IsLoadingPlayerStats());
    EXPECT_EQ(page.StatsPlayerWins(), 3);
    // Another player whose fetch fails shows none of Ann's.
    auto bo = std::make_shared<PlayerDto>();
    bo->UserId = 43;
    page.SetPlayerDto(bo);
    page.OnGetStats(43, nullptr);
    EXPECT_FALSE(page.IsLoadingPlayerStats());
    EXPECT_EQ(page.StatsPlayerWins(), 0);
}

TEST(PlayerTraitCell, ShowsTheTraitHandedToIt) {
    Engine::World world;
    auto& cell = world.CreateObject("Trait").AddComponent<PlayerTraitViewModel>();
    auto trait = std::make_shared<Duvevoze::Common::UserBehaviorDto>();
    trait->DisplayName = "Daredevil";
    trait->Description = "Goes for the five of a kind";
    cell.SetData(Engine::Value::BoxShared(trait));
    EXPECT_EQ(cell.TraitName(), "Daredevil");
    EXPECT_EQ(cell.TraitDescription(), "Goes for the five of a kind");
    cell.SetData(Engine::Value(1));
    EXPECT_EQ(cell.TraitName(), "");
}

}  // namespace
}  // namespace Zidavo::Client
