// The season's history cells: the pending tournament's next standing and its
// texts, and a completed fast play without a rank.
#include "CompetitionFixture.h"

#include "competition/tournaments/SeasonHistoryCells.h"

namespace CompetitionTests {
namespace {

using Zidavo::Client::SeasonsTournamentCompletedFastPlayViewModel;
using Zidavo::Client::SeasonsTournamentPendingFastPlayCellViewModel;
using Zidavo::Client::SeasonsTournamentPendingTournamentCellViewModel;

TEST_F(CompetitionTest, APendingTournamentNamesItsNextStandingAndThePointsToIt) {
    auto& cell = world->CreateObject("Pending").AddComponent<SeasonsTournamentPendingTournamentCellViewModel>();
    struct Case {
        std::optional<int64_t> high;
        std::optional<int64_t> next;  // the score of the next standing, none when winning
        const char* subtitle;
    };
    for (const Case& c : std::vector<Case>{{750, 900, "150 points to 1st Place"},
                                           {950, std::nullopt, "You're winning!\nStay in the lead!"},
                                           {std::nullopt, 500, "500 points to Top 25"}}) {
        auto model = Model("t1", TournamentType::Premium, clock->Now);
        model->Standings = RecordModel::MakeList<Ptr<TournamentRankStanding>>({Standing(900), Standing(700), Standing(500)});
        (*model->Standings)[0]->RankThreshold = 1;
        (*model->Standings)[1]->RankThreshold = 10;
        (*model->Standings)[2]->RankThreshold = 25;
        model->PlayerData = std::make_shared<ActiveTournamentV4PlayerModel>();
        model->PlayerData->HighScore = c.high;
        auto dto = std::make_shared<::ClientTournamentDto>();
        static_cast<TournamentModel&>(*dto) = *model;
        cell.SetData(Engine::Value::BoxShared(dto));
        EXPECT_EQ(cell.NextStanding() ? std::optional<int64_t>(cell.NextStanding()->RankScore) : std::nullopt, c.next)
            << (c.high ? *c.high : -1);
        EXPECT_EQ(cell.Subtitle(), c.subtitle);
    }
}

TEST_F(CompetitionTest, FastPlayHistoryTextsWithoutARank) {
    auto entry = std::make_shared<SitAndGoPlayerModel>();
    entry->Score = 212;
    entry->NumEntries = 2;
    entry->SitAndGoTier = std::make_shared<SitAndGoTierMetadataModel>();
    entry->SitAndGoTier->TierName = "Quick";
    entry->SitAndGoTier->MaxPlayers = 3;
    auto& completed = world->CreateObject("Completed").AddComponent<SeasonsTournamentCompletedFastPlayViewModel>();
    completed.SetData(Engine::Value::BoxShared(entry));
    EXPECT_EQ(completed.Name(), "Quick Fast Play");
    EXPECT_EQ(completed.FastPlaySubtitle(), "Score: 212 Rank: /3") << "no rank: empty before the slash";
    auto& pending = world->CreateObject("Pending").AddComponent<SeasonsTournamentPendingFastPlayCellViewModel>();
    pending.SetData(Engine::Value::BoxShared(entry));
    EXPECT_EQ(pending.PlayersCompleted(), "Players Completed: 2/3");
    EXPECT_EQ(pending.Standing(), "Standing: ");
    pending.SetData(Engine::Value());
    EXPECT_EQ(pending.Name(), "Fast Play Tournament");
    EXPECT_EQ(pending.PlayersCompleted(), std::nullopt);
}

}  // namespace
}  // namespace CompetitionTests
