// What the season panel and the awards screen read of the tournaments through
// their port: the season's totals (and "--" without a player record), the
// panel announcing them when the seasons change, the awards screen's daily
// tournaments and its rewards of the tournament kinds, in the inbox's order;
// the towers the awards screen lists and the stats page opens, and the stats
// page's community event.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "games/ports/AwardsEventPorts.h"
#include "progress/CommunityEventPorts.h"
#include "progress/TournamentPorts.h"
#include "progress/menu/AwardsMenuViewModel.h"
#include "progress/stats/PlayerStatsViewModel.h"
#include "progress/stats/StatsPanels.h"
#include "records/competition/TowerRecords.h"
#include "records/events/CommunityEventRecords.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"
#include "ui/framework/notify/PropertyNotifier.h"

namespace {

using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::RewardInboxEntryModel;
using Duvevoze::Common::RewardInboxItemType;
using Duvevoze::Common::TournamentSeasons::TournamentSeasonDto;
using Duvevoze::Common::TournamentSeasons::TournamentSeasonPlayerDto;

// Stands in for the tournaments service. The fields are read afresh on each call, while listeners
// hear nothing until the test raises a name on Notifier, so state and notice can be tested apart.
class FakeTournaments final : public Zidavo::Client::IProgressTournaments {
public:
    std::shared_ptr<TournamentSeasonDto> ActiveSeason() const override { return Season; }
    std::vector<std::shared_ptr<ClientTournamentDto>> EnterableDailies() const override { return Dailies; }
    // The handler is given the raised name, and it is left to the listener to sort out which names
    // concern it.
    Engine::Subscription ListenOnChanges(std::function<void(const std::string&)> handler) override {
        return Notifier.ListenOnPropertyChanged(std::move(handler));
    }
    std::shared_ptr<TournamentSeasonDto> Season;
    std::vector<std::shared_ptr<ClientTournamentDto>> Dailies;
    Zidavo::Client::PropertyNotifier Notifier;
};

// An inbox the test fills by hand. UnclaimedRewards returns the list in the order it was set, so
// any filtering seen in a test was done by the screen.
class FakeRewards final : public Zidavo::Client::IAwardsEventRewards {
public:
    // Inside this class List names the member below, which is why the type is written out with its
    // namespace.
    Duvevoze::Common::List<Duvevoze::Common::Ptr<RewardInboxEntryModel>> UnclaimedRewards() const override { return List; }
    // A reference into this object, valid only as long as the fake lives.
    Zidavo::Client::INotifyPropertyChanged& Notifier() override { return Changes; }
    Duvevoze::Common::List<Duvevoze::Common::Ptr<RewardInboxEntryModel>> List;
    Zidavo::Client::PropertyNotifier Changes;
};

// Holds the towers to list and records the ones opened. Keeping the shared pointers lets a test
// check that the very same tower came back and not just an equal one.
class FakeTowers final : public Zidavo::Client::IProgressTowers {
public:
    using Tower = std::shared_ptr<Duvevoze::Zidavo::Common::TowerInfoModel>;
    std::vector<Tower> Towers() const override { return Held; }
    void OpenTower(const Tower& tower) override { Opened.push_back(tower); }
    Engine::Subscription ListenOnChanges(std::function<void(const std::string&)> handler) override {
        return Notifier.ListenOnPropertyChanged(std::move(handler));
    }
    std::vector<Tower> Held;
    std::vector<Tower> Opened;
    Zidavo::Client::PropertyNotifier Notifier;
};

// Serves one current event and records each request for details. Lookups by id and the currency
// toast answer null, as the tests here do not depend on them.
class FakeCommunity final : public Zidavo::Client::IProgressCommunityEvents {
public:
    using Event = std::shared_ptr<Duvevoze::Common::CommunityEventModel>;
    Event CurrentEvent() const override { return Current; }
    // The pointer is moved into the record, but it still points to the same event, so it can be
    // compared with Current afterwards.
    void OpenCommunityEventDetails(Event event) override { Opened.push_back(std::move(event)); }
    Event GetEvent(const std::string&) const override { return nullptr; }
    std::shared_ptr<Zidavo::Client::Toast> CurrencyEarnedToast(const Duvevoze::Common::CommunityEventModel&,
                                                               const Duvevoze::Common::RewardModel&) const override {
        return nullptr;
    }
    Event Current;
    std::vector<Event> Opened;
};

// Builds a tower in one of three states: true for never played, false for played, and nullopt for
// a tower with no status object at all.
std::shared_ptr<Duvevoze::Zidavo::Common::TowerInfoModel> PortTower(const char* id, std::optional<bool> neverPlayed) {
    auto tower = std::make_shared<Duvevoze::Zidavo::Common::TowerInfoModel>();
    tower->Tower = std::make_shared<Duvevoze::Zidavo::Common::TowerModel>();
    tower->Tower->Id = std::string(id);
    // This asks whether a value was given, not whether it is true: false still creates a status,
    // with NeverPlayed set to false.
    if (neverPlayed) {
        tower->Status = std::make_shared<Duvevoze::Zidavo::Common::TowerStatusModel>();
        tower->Status->NeverPlayed = *neverPlayed;
    }
    return tower;
}

// Registers the tournaments port before each test body and removes it afterwards. TearDown runs
// before the members are destroyed, so the world is still alive when the port leaves the registry.
class TournamentPortsTest : public ::testing::Test {
protected:
    // Declared before world and so destroyed after it: components going down with the world still
    // find the fake alive.
    std::shared_ptr<FakeTournaments> tournaments = std::make_shared<FakeTournaments>();
    Engine::World world;
    void SetUp() override { CommonServiceFactory::Register<Zidavo::Client::IProgressTournaments>(tournaments); }
    void TearDown() override { CommonServiceFactory::Unregister<Zidavo::Client::IProgressTournaments>(); }
};

TEST_F(TournamentPortsTest, TheSeasonPanelShowsThePlayersTotalsAndAnnouncesThemWithTheSeasons) {
    auto& panel = world.CreateObject("Tournaments").AddComponent<Zidavo::Client::StatsSeasonsTournamentViewModel>();
    std::vector<std::string> raised;
    // No property name is given, so this listener records every announcement of the panel; one
    // without a name is kept as an empty string.
    auto listening = panel.ListenOnPropertyChanged([&](KivoGUI::PropertyName name, const Engine::Value&) { raised.emplace_back(name.value_or("")); });
    EXPECT_EQ(panel.Trophies(), "--");
    EXPECT_FALSE(panel.HasActiveSeason());

    // Set without a notice. HasActiveSeason is true at once, which shows that the panel asks the
    // port on each read and keeps no copy.
    tournaments->Season = std::make_shared<TournamentSeasonDto>();
    EXPECT_TRUE(panel.HasActiveSeason());
    // A season and its player record can be missing separately, so the figures need a check of
    // their own beyond HasActiveSeason.
    EXPECT_EQ(panel.AvgScore(), "--") << "a season without the player's record";
    auto player = std::make_shared<TournamentSeasonPlayerDto>();
    player->TotalRewards = 3;
    player->AverageScore = 187.9;
    player->TotalEntries = 12;
    tournaments->Season->Player = player;
    // The totals have already changed here, yet this name must raise nothing: the panel filters on
    // the name and does not compare values.
    tournaments->Notifier.RaisePropertyChanged("Tournaments");
    EXPECT_TRUE(raised.empty()) << "only the seasons concern the panel";
    tournaments->Notifier.RaisePropertyChanged("Seasons");
    // The exact list is compared, so a repeated, missing or reordered announcement fails as well.
    EXPECT_EQ(raised, (std::vector<std::string>{"Trophies", "AvgScore", "GamesPlayed", "HasActiveSeason"}));
    EXPECT_EQ(panel.Trophies(), "3");
    // 187.9 is cut to 187, not rounded to 188.
    EXPECT_EQ(panel.AvgScore(), "187");
    EXPECT_EQ(panel.GamesPlayed(), "12");
}

TEST_F(TournamentPortsTest, TheAwardsScreenListsTheDailiesAndTheTournamentKindsOfRewards) {
    auto rewards = std::make_shared<FakeRewards>();
    // Registered before the menu is created, so the port is there from the menu's first read.
    CommonServiceFactory::Register<Zidavo::Client::IAwardsEventRewards>(rewards);
    auto& menu = world.CreateObject("AwardsMenu").AddComponent<Zidavo::Client::AwardsMenuViewModel>();
    // The port is present but holds no dailies, so the view must stay hidden: it depends on the
    // content and not on the service.
    EXPECT_FALSE(menu.ShowTournamentView());
    EXPECT_TRUE(menu.Tournaments().empty());

    auto daily = std::make_shared<ClientTournamentDto>();
    tournaments->Dailies = {daily};
    EXPECT_TRUE(menu.ShowTournamentView()) << "a daily to enter shows the view";
    ASSERT_EQ(menu.Tournaments().size(), 1u);
    // A value of another type would yield nullptr and fail the comparison. A match means the
    // screen passes on the port's own object.
    EXPECT_EQ(menu.Tournaments()[0].TryAs<std::shared_ptr<ClientTournamentDto>>().value_or(nullptr), daily);

    // The ids run from a to g in inbox order, so the resulting ids show both what was dropped and
    // whether the order was kept.
    auto entry = [](const char* id, RewardInboxItemType type) {
        auto e = std::make_shared<RewardInboxEntryModel>();
        e->RewardId = std::string(id);
        e->ItemType = type;
        return e;
    };
    // Of these seven, b (an end game reward) and e (ranked play) are left out. Customer service
    // and special event rewards stay although their names do not mention tournaments.
    rewards->List = RecordModel::MakeList<Duvevoze::Common::Ptr<RewardInboxEntryModel>>(
        {entry("a", RewardInboxItemType::SitAndGo), entry("b", RewardInboxItemType::EndGameReward),
         entry("c", RewardInboxItemType::RegularTournament), entry("d", RewardInboxItemType::CustomerService),
         entry("e", RewardInboxItemType::RankedPlay), entry("f", RewardInboxItemType::SpecialEvent),
         entry("g", RewardInboxItemType::PremiumTournament)});
    std::vector<std::string> ids;
    for (const Engine::Value& value : menu.SeasonsTournamentRewards())
        ids.push_back(value.TryAs<std::shared_ptr<RewardInboxEntryModel>>().value_or(nullptr)->RewardId.value_or(""));
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "c", "d", "f", "g"}));
    // Only the port this test added is removed here; the tournaments port is left to TearDown.
    CommonServiceFactory::Unregister<Zidavo::Client::IAwardsEventRewards>();
}

// The rewards page lists the towers the player has played (a tower without a
// status counts as played: its status does not say never), and hears the
// towers' changes only while it is on top.
TEST_F(TournamentPortsTest, TheAwardsScreenListsThePlayedTowersAndHearsTheirChangesOnTop) {
    auto towers = std::make_shared<FakeTowers>();
    CommonServiceFactory::Register<Zidavo::Client::IProgressTowers>(towers);
    auto& stack = world.CreateObject("Stack").AddComponent<KivoGUI::RootViewStack>();
    auto& menu = world.CreateObject("AwardsMenu").AddComponent<Zidavo::Client::AwardsMenuViewModel>();
    // The listener below refers to this property by its name as a string, so the name has to exist
    // on the type and not just as a C++ method.
    ASSERT_NE(menu.GetType().FindProperty("SeasonsDMSTowers"), nullptr);
    EXPECT_TRUE(menu.SeasonsDMSTowers().empty());
    const auto played = PortTower("1", false);
    const auto unknown = PortTower("3", std::nullopt);
    // Tower 2 is the only one whose status says never played, so 1 and 3 remain, in the order
    // held.
    towers->Held = {played, PortTower("2", true), unknown};
    std::vector<std::string> ids;
    for (const Engine::Value& value : menu.SeasonsDMSTowers())
        ids.push_back(*value.TryAs<FakeTowers::Tower>().value_or(nullptr)->Tower->Id);
    EXPECT_EQ(ids, (std::vector<std::string>{"1", "3"}));

    int raised = 0;
    auto listening = menu.ListenOnPropertyChanged("SeasonsDMSTowers", [&raised](KivoGUI::PropertyName, const Engine::Value&) { ++raised; });
    // The towers port is registered and the name is the right one, so silence here can only come
    // from the menu's place off the stack.
    towers->Notifier.RaisePropertyChanged("Towers");
    EXPECT_EQ(raised, 0) << "not on top of the stack";
    // Makes the menu the top view; from here on it hears the towers' changes.
    stack.Push(&menu, false, true);
    towers->Notifier.RaisePropertyChanged("Seasons");
    EXPECT_EQ(raised, 0) << "only the towers' notice";
    towers->Notifier.RaisePropertyChanged("Towers");
    // Exactly one: the notice raised before the push was not saved up and delivered later.
    EXPECT_EQ(raised, 1);
    CommonServiceFactory::Unregister<Zidavo::Client::IProgressTowers>();
}

// The stats page's tower button opens the first tower held, and nothing
// without one; its events button pushes the event screen and asks for the
// current event's details on it, and does nothing without that screen.
TEST_F(TournamentPortsTest, TheStatsPageOpensTheFirstTowerAndTheCurrentCommunityEvent) {
    auto& page = world.CreateObject("Stats").AddComponent<Zidavo::Client::PlayerStatsViewModel>();
    // Neither port is registered yet, so both buttons have to cope with a lookup that finds no
    // service.
    page.OpenDMSTower();
    page.OpenEvents();  // no ports: nothing happens

    auto towers = std::make_shared<FakeTowers>();
    auto community = std::make_shared<FakeCommunity>();
    CommonServiceFactory::Register<Zidavo::Client::IProgressTowers>(towers);
    CommonServiceFactory::Register<Zidavo::Client::IProgressCommunityEvents>(community);
    // A second empty case: now the port exists but holds no tower, so the page must check the list
    // before taking its first entry.
    page.OpenDMSTower();
    EXPECT_TRUE(towers->Opened.empty()) << "no tower held";
    const auto first = PortTower("1", false);
    // Two towers are held so that opening the last one, or all of them, would show up as a
    // failure.
    towers->Held = {first, PortTower("2", false)};
    page.OpenDMSTower();
    // Stops the test before the element is read if nothing was opened.
    ASSERT_EQ(towers->Opened.size(), 1u);
    EXPECT_EQ(towers->Opened[0], first);

    auto& stack = world.CreateObject("Stack").AddComponent<KivoGUI::RootViewStack>();
    auto& views = world.CreateObject("Views").AddComponent<KivoGUI::Views>();
    // The event is there but no screen is registered for it, so the next call isolates the missing
    // screen as the reason for doing nothing.
    community->Current = std::make_shared<Duvevoze::Common::CommunityEventModel>();
    page.OpenEvents();
    EXPECT_TRUE(community->Opened.empty()) << "no event screen: nothing to show the details on";
    // The stack is untouched too: the screen is looked up before anything is pushed, so a failed
    // lookup leaves no half-finished navigation.
    EXPECT_EQ(stack.Current(), nullptr);
    auto& screen = world.CreateObject("EventScreen").AddComponent<KivoGUI::ViewModel>();
    // The page finds its screen by this shared name, so any view model registered under it will
    // do; a plain one is enough here.
    views.SetNamed(Zidavo::Client::IProgressCommunityEvents::EventView, &screen);
    page.OpenEvents();
    EXPECT_EQ(stack.Current(), &screen);
    // One request after three presses: the press without ports and the one without a screen left
    // nothing waiting.
    ASSERT_EQ(community->Opened.size(), 1u);
    EXPECT_EQ(community->Opened[0], community->Current);
    CommonServiceFactory::Unregister<Zidavo::Client::IProgressTowers>();
    CommonServiceFactory::Unregister<Zidavo::Client::IProgressCommunityEvents>();
}

}  // namespace
