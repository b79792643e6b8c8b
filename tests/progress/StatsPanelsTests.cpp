// The panels of the stats pages: a bar, the season panels without seasons, and the XP panel.
#include <gtest/gtest.h>

#include <memory>

#include "content/images/StaticImages.h"
#include "engine/World.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/ui/Signal.h"
#include "progress/TournamentPorts.h"
#include "progress/stats/StatsPanels.h"

namespace Zidavo::Client {
namespace {

// A bar takes its figures from a boxed StatsBarDto: 3 of 4 gives the ratio 0.75, and IsPercent
// turns the value text into "75%" instead of the bare 3.
TEST(StatsPanels, ABarShowsItsDataAndHidesForAnythingElse) {
    Engine::World world;
    auto& bar = world.CreateObject("Bar").AddComponent<StatsBarViewModel>();
    auto data = std::make_shared<LocalDtos::StatsBarDto>();
    data->BarHeader = std::string("Full House");
    data->CurrentValue = 3;
    data->MaxValue = 4;
    data->IsPercent = true;
    bar.SetData(Engine::Value::From(data));
    EXPECT_EQ(bar.BarHeader(), "Full House");
    EXPECT_FLOAT_EQ(bar.CurrentToMaxRatio(), 0.75f);
    EXPECT_EQ(bar.CurrentValue(), "75%");
    EXPECT_TRUE(bar.GetGameObject().ActiveSelf());
    // An integer holds no StatsBarDto, so the whole game object is switched off and the old
    // figures do not stay on show.
    bar.SetData(Engine::Value(7));
    EXPECT_FALSE(bar.GetGameObject().ActiveSelf());
}

// No season port is registered here, so each figure falls back to "--" and a panel can be shown
// before any service exists.
TEST(StatsPanels, SeasonPanelsWithoutSeasonsShowDashes) {
    Engine::World world;
    auto& dms = world.CreateObject("Dms").AddComponent<StatsDMSViewModel>();
    auto& tournaments = world.CreateObject("Tournaments").AddComponent<StatsSeasonsTournamentViewModel>();
    EXPECT_EQ(dms.Crowns(), "--");
    EXPECT_EQ(dms.AvgScore(), "--");
    EXPECT_EQ(dms.MastersDefeated(), "--");
    EXPECT_FALSE(dms.HasActiveSeason());
    EXPECT_EQ(tournaments.Trophies(), "--");
    EXPECT_EQ(tournaments.GamesPlayed(), "--");
    EXPECT_FALSE(tournaments.HasActiveSeason());
    // The average is cut toward zero: rounding would give 188 for 187.9, and a floor would give -4
    // for -3.7.
    EXPECT_EQ(SeasonAverageText(187.9), "187");
    EXPECT_EQ(SeasonAverageText(-3.7), "-3");
}

// The ladder's port with a season: the player's figures, re-read on "Seasons".
class LadderSeason final : public IProgressDmsSeason {
public:
    // Null until a test sets it. ActiveSeason hands out whatever is held at the time of the call,
    // so a change shows even without a notice.
    std::shared_ptr<Duvevoze::Zidavo::Common::DmsSeasonDto> Season;
    Engine::UI::Signal<const std::string&> Changed;
    std::shared_ptr<Duvevoze::Zidavo::Common::DmsSeasonDto> ActiveSeason() const override { return Season; }
    Engine::Subscription ListenOnChanges(std::function<void(const std::string&)> handler) override {
        return Changed.Connect(std::move(handler));
    }
};

TEST(StatsPanels, TheLaddersPanelReadsItsSeasonThroughThePort) {
    auto ladder = std::make_shared<LadderSeason>();
    Duvevoze::Common::CommonServiceFactory::Register<IProgressDmsSeason>(ladder);
    {
        // The inner scope destroys the world, and the panel with it, while the port is still
        // registered and the ladder still alive.
        Engine::World world;
        auto& dms = world.CreateObject("Dms").AddComponent<StatsDMSViewModel>();
        std::vector<std::string> raised;
        // Declared after raised, which it captures by reference, so the listener goes out of scope
        // before the vector it writes to.
        const auto listening = dms.ListenOnPropertyChanged("Crowns", [&](auto, const Engine::Value&) { raised.push_back("Crowns"); });
        EXPECT_EQ(dms.Crowns(), "--");
        ladder->Season = std::make_shared<Duvevoze::Zidavo::Common::DmsSeasonDto>();
        ladder->Season->Player = std::make_shared<Duvevoze::Zidavo::Common::DmsSeasonPlayerDto>();
        ladder->Season->Player->TotalRewards = 6;
        ladder->Season->Player->TotalMastersDefeated = 3;
        ladder->Season->Player->AverageScore = 187.9;
        // Filling in the season announced nothing by itself; this notice is what makes the panel
        // raise its properties.
        ladder->Changed.Invoke("Seasons");
        // Comparing the whole vector also proves that Crowns was announced exactly once.
        EXPECT_EQ(raised, std::vector<std::string>{"Crowns"});
        EXPECT_EQ(dms.Crowns(), "6");
        EXPECT_EQ(dms.MastersDefeated(), "3");
        EXPECT_EQ(dms.AvgScore(), "187");
        EXPECT_TRUE(dms.HasActiveSeason());
    }
    // The registry is shared by the whole process, so a port left in it would be seen by the tests
    // that run afterwards.
    Duvevoze::Common::CommonServiceFactory::Unregister<IProgressDmsSeason>();
}

TEST(StatsPanels, TheXpPanelWithoutAwardsShowsNothingToGo) {
    Engine::World world;
    auto& panel = world.CreateObject("Xp").AddComponent<StatsXPLevelViewModel>();
    EXPECT_FALSE(panel.IsLoaded());
    EXPECT_EQ(panel.XPToNextLevelInfo(), "");
    EXPECT_EQ(panel.TotalXPToNextLevel(), 0);
    EXPECT_FLOAT_EQ(panel.ProgressPercentage(), 0.0f);
    EXPECT_EQ(panel.PlayerXP(), std::nullopt);
    // Read by property name, the missing text comes out as a null value and not as an empty
    // string.
    EXPECT_TRUE(panel.GetType().FindProperty("PlayerXP")->Get(panel).IsNull());
    // The XP held is the stars in the inventory, not the stars ever earned.
    auto progress = std::make_shared<Duvevoze::Common::UserAchievementsV4Dto>();
    // The two star counts differ on purpose: a panel reading the wrong one would show 5000.
    progress->Stars = 5000;
    progress->StarsInInventory = 1234;
    panel.GetType().FindProperty("UserProgress")->Set(panel, Engine::Value::From(progress));
    EXPECT_EQ(panel.StarsInInventory(), 1234);
    EXPECT_EQ(panel.TotalXPEarnedThisLevel(), 1234);
    // The part before the bar is empty without a level, and the XP is written without a thousands
    // separator.
    EXPECT_EQ(panel.PlayerInformation(), " | 1234 XP");
    // The XP text is the awards manager's record: none without the manager.
    EXPECT_EQ(panel.PlayerXP(), std::nullopt);
    // The badge: none without the shared pictures, else level 1's.
    EXPECT_TRUE(panel.RankBadge().IsNull());
    auto& images = world.CreateObject("StaticImages").AddComponent<StaticImages>();
    // Each slot gets its own name as its picture, so comparing two strings tells which slot a
    // badge came from.
    images.ForEachSlot([](const std::string& name, StaticImages::Sprite& slot) { slot = Engine::Value(name); });
    world.Step(0.01f);
    // An ASSERT, because the next line dereferences the badge's string and must not run on a null
    // one.
    ASSERT_FALSE(panel.RankBadge().IsNull());
    EXPECT_EQ(*panel.RankBadge().AsStringExact(), *images.LevelBadgeImageSprite(1).AsStringExact());
}

// The competition screens as the panels ask for them: each ask, in order.
class AskedLobbies final : public IProgressSeasonsLobbies {
public:
    // One list for all three methods, so the order across the different screens can be checked
    // too.
    std::vector<std::string> Asked;
    void OpenTournamentLobby(From from) override { Asked.push_back(from == From::Stats ? "tournaments from stats" : "tournaments from an award"); }
    void OpenTowersLobby() override { Asked.push_back("towers"); }
    void OpenSeasonLeaderboard(Season season) override {
        Asked.push_back(season == Season::Tournament ? "tournament season" : "towers season");
    }
};

// The panels exist before the port is registered, so they have to look it up at the time of each
// ask and not once at creation.
TEST(StatsPanels, TheSeasonPanelsOpenTheirLobbyAndTheirSeasonsLeaderboard) {
    Engine::World world;
    auto& dms = world.CreateObject("Dms").AddComponent<StatsDMSViewModel>();
    auto& tournaments = world.CreateObject("Tournaments").AddComponent<StatsSeasonsTournamentViewModel>();
    dms.MoreGames();  // without the port: nothing to ask
    auto lobbies = std::make_shared<AskedLobbies>();
    Duvevoze::Common::CommonServiceFactory::Register<IProgressSeasonsLobbies>(lobbies);
    dms.MoreGames();
    dms.SeasonLeaderboard();
    tournaments.MoreTournaments();
    tournaments.SeasonLeaderboard();
    // Four entries for five calls: the ask made before the port was there is dropped and not
    // replayed later.
    EXPECT_EQ(lobbies->Asked,
              (std::vector<std::string>{"towers", "towers season", "tournaments from stats", "tournament season"}));
    Duvevoze::Common::CommonServiceFactory::Unregister<IProgressSeasonsLobbies>();
}

}  // namespace
}  // namespace Zidavo::Client
