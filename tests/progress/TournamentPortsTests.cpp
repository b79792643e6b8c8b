// What the season panel and the awards screen read of the tournaments through
// their port: the season's totals (and "--" without a player record), the
// panel announcing them when the seasons change, the awards screen's daily
// tournaments and its rewards of the tournament kinds, in the inbox's order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "games/ports/AwardsEventPorts.h"
#include "progress/TournamentPorts.h"
#include "progress/menu/AwardsMenuViewModel.h"
#include "progress/stats/StatsPanels.h"
#include "ui/framework/notify/PropertyNotifier.h"

namespace {

using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::RewardInboxEntryModel;
using Duvevoze::Common::RewardInboxItemType;
using Duvevoze::Common::TournamentSeasons::TournamentSeasonDto;
using Duvevoze::Common::TournamentSeasons::TournamentSeasonPlayerDto;

class FakeTournaments final : public Zidavo::Client::IProgressTournaments {
public:
    std::shared_ptr<TournamentSeasonDto> ActiveSeason() const override { return Season; }
    std::vector<std::shared_ptr<ClientTournamentDto>> EnterableDailies() const override { return Dailies; }
    Engine::Subscription ListenOnChanges(std::function<void(const std::string&)> handler) override {
        return Notifier.ListenOnPropertyChanged(std::move(handler));
    }
    std::shared_ptr<TournamentSeasonDto> Season;
    std::vector<std::shared_ptr<ClientTournamentDto>> Dailies;
    Zidavo::Client::PropertyNotifier Notifier;
};

class FakeRewards final : public Zidavo::Client::IAwardsEventRewards {
public:
    Duvevoze::Common::List<Duvevoze::Common::Ptr<RewardInboxEntryModel>> UnclaimedRewards() const override { return List; }
    Zidavo::Client::INotifyPropertyChanged& Notifier() override { return Changes; }
    Duvevoze::Common::List<Duvevoze::Common::Ptr<RewardInboxEntryModel>> List;
    Zidavo::Client::PropertyNotifier Changes;
};

class TournamentPortsTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeTournaments> tournaments = std::make_shared<FakeTournaments>();
    Engine::World world;
    void SetUp() override { CommonServiceFactory::Register<Zidavo::Client::IProgressTournaments>(tournaments); }
    void TearDown() override { CommonServiceFactory::Unregister<Zidavo::Client::IProgressTournaments>(); }
};

TEST_F(TournamentPortsTest, TheSeasonPanelShowsThePlayersTotalsAndAnnouncesThemWithTheSeasons) {
    auto& panel = world.CreateObject("Tournaments").AddComponent<Zidavo::Client::StatsSeasonsTournamentViewModel>();
    std::vector<std::string> raised;
    auto listening = panel.ListenOnPropertyChanged([&](KivoGUI::PropertyName name, const Engine::Value&) { raised.emplace_back(name.value_or("")); });
    EXPECT_EQ(panel.Trophies(), "--");
    EXPECT_FALSE(panel.HasActiveSeason());

    tournaments->Season = std::make_shared<TournamentSeasonDto>();
    EXPECT_TRUE(panel.HasActiveSeason());
    EXPECT_EQ(panel.AvgScore(), "--") << "a season without the player's record";
    auto player = std::make_shared<TournamentSeasonPlayerDto>();
    player->TotalRewards = 3;
    player->AverageScore = 187.9;
    player->TotalEntries = 12;
    tournaments->Season->Player = player;
    tournaments->Notifier.RaisePropertyChanged("Tournaments");
    EXPECT_TRUE(raised.empty()) << "only the seasons concern the panel";
    tournaments->Notifier.RaisePropertyChanged("Seasons");
    EXPECT_EQ(raised, (std::vector<std::string>{"Trophies", "AvgScore", "GamesPlayed", "HasActiveSeason"}));
    EXPECT_EQ(panel.Trophies(), "3");
    EXPECT_EQ(panel.AvgScore(), "187");
    EXPECT_EQ(panel.GamesPlayed(), "12");
}

TEST_F(TournamentPortsTest, TheAwardsScreenListsTheDailiesAndTheTournamentKindsOfRewards) {
    auto rewards = std::make_shared<FakeRewards>();
    CommonServiceFactory::Register<Zidavo::Client::IAwardsEventRewards>(rewards);
    auto& menu = world.CreateObject("AwardsMenu").AddComponent<Zidavo::Client::AwardsMenuViewModel>();
    EXPECT_FALSE(menu.ShowTournamentView());
    EXPECT_TRUE(menu.Tournaments().empty());

    auto daily = std::make_shared<ClientTournamentDto>();
    tournaments->Dailies = {daily};
    EXPECT_TRUE(menu.ShowTournamentView()) << "a daily to enter shows the view";
    ASSERT_EQ(menu.Tournaments().size(), 1u);
    EXPECT_EQ(menu.Tournaments()[0].TryAs<std::shared_ptr<ClientTournamentDto>>().value_or(nullptr), daily);

    auto entry = [](const char* id, RewardInboxItemType type) {
        auto e = std::make_shared<RewardInboxEntryModel>();
        e->RewardId = std::string(id);
        e->ItemType = type;
        return e;
    };
    rewards->List = RecordModel::MakeList<Duvevoze::Common::Ptr<RewardInboxEntryModel>>(
        {entry("a", RewardInboxItemType::SitAndGo), entry("b", RewardInboxItemType::EndGameReward),
         entry("c", RewardInboxItemType::RegularTournament), entry("d", RewardInboxItemType::CustomerService),
         entry("e", RewardInboxItemType::RankedPlay), entry("f", RewardInboxItemType::SpecialEvent),
         entry("g", RewardInboxItemType::PremiumTournament)});
    std::vector<std::string> ids;
    for (const Engine::Value& value : menu.SeasonsTournamentRewards())
        ids.push_back(value.TryAs<std::shared_ptr<RewardInboxEntryModel>>().value_or(nullptr)->RewardId.value_or(""));
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "c", "d", "f", "g"}));
    CommonServiceFactory::Unregister<Zidavo::Client::IAwardsEventRewards>();
}

}  // namespace
