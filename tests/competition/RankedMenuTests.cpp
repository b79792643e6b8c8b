// The Rure Rarur menu: its time texts, the tabs' bounds, the recent duels'
// order and cut, the play button and the countdown of the main tab, and the
// recent-game cell's status line; the season's picture as the marquee.
#include "CompetitionFixture.h"

#include <filesystem>
#include <fstream>

#include "competition/ranked/RankedLeaderboard.h"
#include "competition/ranked/RankedMenu.h"
#include "competition/ranked/RankedPlayManager.h"
#include "content/dlc/DownloadableContentManager.h"
#include "content/images/StaticImages.h"
#include "content/textures/TextureManager.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/ports/ISignedInUser.h"
#include "records/game/GameReplies.h"
#include "tests/content/ImageFixtures.h"
#include "vanity/VanityItemManager.h"

namespace CompetitionTests {
// Named: its helpers take names other files of the batch use.
namespace ranked_menu {

using Duvevoze::Zidavo::Common::GameInfoDto;
using Zidavo::Client::RankedPlayManager;
using Zidavo::Client::RankedTimeTexts;
using Zidavo::Client::RecentGameCellViewModel;
using Zidavo::Client::VizaDidavMainTabViewModel;
using Zidavo::Client::VizaDidavMenuViewModel;

// The signed-in player's id throughout these tests. In the status table 7 is the player and 99 the
// opponent.
constexpr int RankedMenuMe = 7;

// Registered as the signed-in user, so that a winner's or a resigner's id can be told apart as the
// player's or the opponent's without a login.
class MenuUser final : public Zidavo::Client::ISignedInUser {
public:
    std::optional<int> SignedInUserId() const override { return RankedMenuMe; }
};

// Fills just the fields that picking the recent duels depends on. A nullopt lastMove leaves the
// date unset, which the "undated" entry needs; tests that need more set it on the returned object.
std::shared_ptr<GameInfoDto> Summary(const std::string& id, bool ranked, std::optional<DateTime> lastMove) {
    auto summary = std::make_shared<GameInfoDto>();
    summary->GameId = id;
    summary->IsRanked = ranked;
    summary->LastMoveDate = lastMove;
    return summary;
}

// Starts from an idle manager and a player who may play. The season a test sees is the one it
// hands over through SetTestingData, and a test of the waiting state installs its own readiness
// test.
class RankedMenuTest : public CompetitionTest {
protected:
    RankedPlayManager* manager = nullptr;
    void SetUp() override {
        CompetitionTest::SetUp();
        // Answering false keeps the manager from starting by itself, so no season request runs
        // beside the tests' own seasons. It is set before the manager component is created below.
        RankedPlayManager::SetStartTest([] { return false; });
        CommonServiceFactory::Register<Zidavo::Client::ISignedInUser>(std::make_shared<MenuUser>());
        manager = &world->CreateObject("Singletons").AddComponent<RankedPlayManager>();
        VizaDidavMainTabViewModel::SetReadyToPlayTest([] { return true; });
    }
    void TearDown() override {
        // The readiness test is a static hook and may hold a lambda that captured a test's local
        // by reference. It is cleared before the base class takes the world down, so that nothing
        // calls it once that local is gone.
        VizaDidavMainTabViewModel::SetReadyToPlayTest(nullptr);
        CommonServiceFactory::Unregister<Zidavo::Client::ISignedInUser>();
        RankedPlayManager::SetStartTest(nullptr);
        CompetitionTest::TearDown();
    }
    template <class T>
    T& Screen(const char* name) {
        // The RectTransform goes on first, so the view model already finds it on its object when
        // it is added.
        auto& object = world->CreateObject(name);
        object.AddComponent<Engine::UI::RectTransform>();
        return object.AddComponent<T>();
    }
};

// The two texts agree for long spans and part near whole units. 3 * 86400 + 4 * 3600 + 5 * 60 is
// 273900 seconds, three days, four hours and five minutes in both; 90 seconds is "01m" of a season
// but "01m 30s" of the countdown.
TEST(RankedTimeTexts, SeasonLeftAndNextFree) {
    struct Case {
        int64_t seconds;
        const char* season;
        const char* nextFree;
    };
    // The trailing spaces belong to the expected texts: a unit that is followed by nothing keeps
    // its separator, as in "02h ". Zero and negative spans give an empty text.
    const Case cases[] = {
        {3 * 86400 + 4 * 3600 + 5 * 60, "03d 04h 05m", "03d 04h 05m"},
        {2 * 3600, "02h ", "02h "},
        {5400, "01h 30m", "01h 30m"},
        {3600, "01h ", "60m "},  // a whole hour of the countdown is sixty minutes, not nothing
        {90, "01m", "01m 30s"},
        {60, "60s ", "01m "},    // a whole minute of the season reads as its seconds
        {45, "45s ", "45s"},
        {0, "", ""},
        {-5, "", ""},
    };
    // The checks do not stop the loop, and the streamed seconds name the row that failed.
    for (const auto& c : cases) {
        EXPECT_EQ(RankedTimeTexts::SeasonLeft(c.seconds), c.season) << c.seconds;
        EXPECT_EQ(RankedTimeTexts::NextFree(c.seconds), c.nextFree) << c.seconds;
    }
}

// The states run from 0, the leaderboard, over 1, the main tab, to 2, the prizes. Going on from 2
// or back from 0 must stay put and not wrap around.
TEST_F(RankedMenuTest, TheTabsStayInTheirRange) {
    auto& menu = Screen<VizaDidavMenuViewModel>("Menu");
    menu.OnLoaded();
    EXPECT_EQ(menu.MenuState(), 1) << "the main tab first";
    menu.OpenPrizesMenu();
    menu.NextMenu();
    EXPECT_EQ(menu.MenuState(), 2);
    menu.OpenLeaderboardMenu();
    menu.PrevMenu();
    EXPECT_EQ(menu.MenuState(), 0);
    EXPECT_EQ(menu.SeasonSubtitle(), "Rure Rarur") << "before a season";
    EXPECT_EQ(menu.SeasonTitle(), "");
}

TEST_F(RankedMenuTest, TheRecentDuelsAreTheTwentyLatestRankedOnes) {
    std::vector<std::shared_ptr<GameInfoDto>> summaries;
    // The dates rise with the index, so the result has to be turned round: r24 comes first and the
    // twentieth is r5, since 24 - 19 = 5. r4 down to r0 are cut.
    for (int i = 0; i < 25; ++i) summaries.push_back(Summary("r" + std::to_string(i), true, clock->Now.AddMinutes(i)));
    // Later than all the others, so it would stand in front if unranked games were let through.
    summaries.push_back(Summary("plain", false, clock->Now.AddHours(5)));
    // Put at the head of the input, so that an entry without a date would show up if it kept its
    // place or counted as the newest.
    summaries.insert(summaries.begin(), Summary("undated", true, std::nullopt));
    const auto recent = VizaDidavMainTabViewModel::RecentRanked(summaries);
    // Stops the test here on a wrong size, because front() and back() below need a list that is
    // not empty.
    ASSERT_EQ(recent.size(), 20u);
    EXPECT_EQ(recent.front()->GameId, "r24");
    EXPECT_EQ(recent.back()->GameId, "r5");
    EXPECT_TRUE(VizaDidavMainTabViewModel::RecentRanked({Summary("plain", false, clock->Now)}).empty());
}

// The season's background picture comes in as the menu's marquee; a season
// whose picture cannot be read leaves it as it was.
TEST_F(RankedMenuTest, TheSeasonsPictureBecomesTheMarquee) {
    // The texture manager has to be in the world before the menu asks for a picture; the step lets
    // it start.
    world->CreateObject("Textures").AddComponent<Zidavo::Client::TextureManager>();
    Step(1);
    // The picture goes below the content root, because a file address outside that folder is
    // refused, as the last part of this test shows.
    const auto picture = dir / Zidavo::Client::DownloadableContentManager::RootFolderName / "Ranked" / "marquee.png";
    std::filesystem::create_directories(picture.parent_path());
    {
        const auto bytes = ContentTests::MakePng(6, 3);
        // The stream is a temporary, closed at the end of this statement, so the whole picture is
        // on disk before the menu reads it.
        std::ofstream(picture, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    auto& menu = Screen<VizaDidavMenuViewModel>("Menu");
    menu.OnLoaded();
    Step(1);
    EXPECT_TRUE(menu.TopMarquee().IsNull()) << "none before a season";
    auto season = std::make_shared<Duvevoze::Zidavo::Common::RankedPlaySeasonModel>();
    season->Season = std::make_shared<Duvevoze::Zidavo::Common::RankedPlaySeasonMetadataModel>();
    season->Season->BackgroundImageUrl = "file://" + picture.string();
    manager->SetTestingData(season);
    // The handler is called directly with the name the manager raises after a download, so no real
    // download is needed.
    menu.GetActiveSeason("SeasonsUpdated");
    // The picture takes an unknown number of steps to load. The loop ends as soon as it is there,
    // and the bound of 300 turns a picture that does not come into a failed check instead of an
    // endless test.
    for (int i = 0; i < 300 && menu.TopMarquee().IsNull(); ++i) Step(1);
    ASSERT_FALSE(menu.TopMarquee().IsNull());
    // Kept so that the end of the test can compare the very same sprite, not merely some picture.
    const auto shown = menu.TopMarquee().As<Zidavo::Client::TextureManager::Sprite>();
    ASSERT_TRUE(shown);

    season->Season->BackgroundImageUrl = "file:///no/such/folder/marquee.png";  // refused: outside the content folder
    menu.GetActiveSeason("SeasonsUpdated");
    // A refused picture gives no sign to wait for, so thirty steps leave time for a wrong change
    // to show.
    Step(30);
    EXPECT_EQ(menu.TopMarquee().As<Zidavo::Client::TextureManager::Sprite>(), shown) << "the last picture stays";
}

TEST_F(RankedMenuTest, ThePlayButtonAndTheCountdown) {
    auto& tab = Screen<VizaDidavMainTabViewModel>("MainTab");
    // Without a season the button asks to wait and the countdown's title ends after its colon.
    Step(1);
    EXPECT_EQ(tab.PlayText(), "Please wait");
    EXPECT_TRUE(tab.HasFreeDuel());
    EXPECT_EQ(tab.NextFreeTitle(), "Next FREE Varo Duel in: ");
    auto season = std::make_shared<Duvevoze::Zidavo::Common::RankedPlaySeasonModel>();
    season->Season = std::make_shared<Duvevoze::Zidavo::Common::RankedPlaySeasonMetadataModel>();
    auto tier = std::make_shared<Duvevoze::Zidavo::Common::RankedPlayTierModel>();
    tier->AnteCost = std::make_shared<Duvevoze::Zidavo::Common::CommodityAndQuantityModel>();
    // A key with no known name. The check below therefore compares the start of the button's text,
    // up to the quantity and the space after it.
    tier->AnteCost->CommodityKey = "Nothing.Known";
    tier->AnteCost->Quantity = 5;
    season->Season->Tiers = RecordModel::MakeArray<Ptr<Duvevoze::Zidavo::Common::RankedPlayTierModel>>({tier});
    season->Player = std::make_shared<Duvevoze::Zidavo::Common::RankedPlaySeasonPlayerModel>();
    season->Player->RemainingSecondsBeforeNextFreeAnte = 5400;
    manager->SetTestingData(season);
    tab.RankedPlayUpdate("SeasonsUpdated");
    // rfind with position 0 can match at the start alone, which makes this a prefix test; the text
    // is streamed to show what came instead.
    EXPECT_EQ(tab.PlayText().rfind("Play Ranked - 5 ", 0), 0u) << tab.PlayText();
    EXPECT_EQ(tab.NextFreeTitle(), "Next FREE Varo Duel in: 01h 30m");
    EXPECT_FALSE(tab.HasFreeDuel());
    // Half a second past the minute, so the tick is surely due: 5400 - 60 = 5340 seconds, which is
    // 01h 29m.
    world->Step(60.5f);
    EXPECT_EQ(tab.NextFreeTitle(), "Next FREE Varo Duel in: 01h 29m") << "a minute at a time";
    // The season object handed to the manager is changed in place and the tab told again. A free
    // ante replaces the price, and the negative remainder gives an empty time.
    season->Player->HasFreeAnte = true;
    season->Player->RemainingSecondsBeforeNextFreeAnte = -5;
    tab.RankedPlayUpdate("SeasonsUpdated");
    EXPECT_EQ(tab.PlayText(), "Play Ranked - FREE");
    EXPECT_EQ(tab.NextFreeTitle(), "Next FREE Varo Duel in: ");
    EXPECT_TRUE(tab.HasFreeDuel());
}

// The main tab shows the player's picture and frame once the player may play:
// the defaults first; its recent duels, picture and frame are bound by name.
TEST_F(RankedMenuTest, TheMainTabShowsThePlayersPortraitOnceThePlayerMayPlay) {
    bool mayPlay = false;
    // Captured by reference, so the test can flip the flag while the tab is already waiting.
    VizaDidavMainTabViewModel::SetReadyToPlayTest([&] { return mayPlay; });
    auto& images = world->CreateObject("Images").AddComponent<Zidavo::Client::StaticImages>();
    // A plain string stands in for the sprite; the test needs a value it can recognise, not a
    // picture.
    images._defaultVanityFrameSprite = Engine::Value(std::string("default frame"));
    auto& tab = Screen<VizaDidavMainTabViewModel>("MainTab");
    std::vector<std::string> raised;
    // The subscription is held in a local so that it lasts for the whole test. A notice may come
    // without a name, and those are skipped.
    auto listening = tab.ListenOnPropertyChanged([&](KivoGUI::PropertyName name, const Engine::Value&) {
        if (name) raised.emplace_back(*name);
    });
    Step(3);
    EXPECT_TRUE(tab.Frame().IsNull()) << "not before the player may play";
    EXPECT_EQ(std::count(raised.begin(), raised.end(), "Frame"), 0);
    mayPlay = true;
    // Two steps, yet one notice for each of the two names: the portrait is set once and not again
    // on every frame.
    Step(2);
    EXPECT_EQ(tab.Frame(), Engine::Value(std::string("default frame")));
    EXPECT_EQ(std::count(raised.begin(), raised.end(), "ProfileImage"), 1);
    EXPECT_EQ(std::count(raised.begin(), raised.end(), "Frame"), 1);
    // Screens reach these members through the type's property table, where a missing entry would
    // not fail to compile, so the names are looked up here.
    const Engine::TypeInfo& type = VizaDidavMainTabViewModel::StaticType();
    for (const char* name : {"ProfileImage", "Frame", "RankedGames"})
        EXPECT_NE(type.FindProperty(name), nullptr) << name << " is bound by name";
    ASSERT_NE(type.FindProperty("Frame"), nullptr);
    EXPECT_EQ(type.FindProperty("Frame")->Get(tab), Engine::Value(std::string("default frame")));
    EXPECT_NE(VizaDidavMenuViewModel::StaticType().FindProperty("ActiveSeason"), nullptr);
    // The hook refers to the local flag, so it is removed before that flag goes out of scope.
    VizaDidavMainTabViewModel::SetReadyToPlayTest(nullptr);
}

TEST_F(RankedMenuTest, TheRecentCellsStatusLine) {
    using Duvevoze::Common::GameStatus;
    struct Case {
        GameStatus status;
        std::optional<int> winner, resigner;
        const char* result;
        bool inProgress;
    };
    // A resignation without ids reads as won. That row tells a check for the player having
    // resigned from a check for the player having won, which would give a loss.
    const Case cases[] = {
        {GameStatus::Resigned, 99, 7, "You Lost!", false},   // resigned by the player
        {GameStatus::Resigned, 7, 99, "You Won!", false},    // by the opponent
        {GameStatus::Resigned, std::nullopt, std::nullopt, "You Won!", false},
        {GameStatus::Won, 7, std::nullopt, "You Won!", false},
        {GameStatus::Won, 99, std::nullopt, "You Lost!", false},
        {GameStatus::Tied, std::nullopt, std::nullopt, "You Tied!", false},
        {GameStatus::Expired, 99, 7, "You Lost!", false},
        {GameStatus::Searching, std::nullopt, std::nullopt, "Searching...", true},
    };
    // One cell serves all the rows, so each summary must fully replace what the row before it left
    // behind.
    auto& cell = Screen<RecentGameCellViewModel>("Cell");
    for (const auto& c : cases) {
        auto summary = Summary("g", true, clock->Now);
        summary->Status = c.status;
        summary->WinningPlayerId = c.winner;
        summary->ResigningPlayerId = c.resigner;
        cell.SetData(Engine::Value::BoxShared(summary));
        EXPECT_EQ(cell.Result(), c.result) << static_cast<int>(c.status);
        EXPECT_EQ(cell.InProgress(), c.inProgress) << static_cast<int>(c.status);
        // A running duel is opaque and a finished one drawn at half strength.
        EXPECT_FLOAT_EQ(cell.AlphaValue(), c.inProgress ? 1.0f : 0.5f);
    }
    // A running duel shows its clock, "Expired" once the deadline has passed; none without a limit.
    auto playing = Summary("p", true, clock->Now);
    playing->Status = GameStatus::Playing;
    cell.SetData(Engine::Value::BoxShared(playing));
    EXPECT_EQ(cell.TurnClock(), std::nullopt);
    // The turn began 40 minutes ago with 30 allowed, so its deadline passed ten minutes ago.
    playing->TimeLimitLastTurnDate = clock->Now.AddMinutes(-40);
    playing->TurnTimeLimitMinutes = 30;
    cell.SetData(Engine::Value::BoxShared(playing));
    EXPECT_EQ(cell.Result(), "Expired");
    EXPECT_TRUE(cell.InProgress()) << "opaque until the list gives a new summary";
}

TEST_F(RankedMenuTest, TheRecentCellsLineComesWhileTheVanityCatalogueLoads) {
    // Keeps the catalogue from finishing, so the cell is filled while the frames are still
    // pending.
    Zidavo::Client::VanityItemManager::SetReadyTest([] { return false; });
    auto& vanity = world->CreateObject("Vanity").AddComponent<Zidavo::Client::VanityItemManager>();
    Step(1);
    ASSERT_FALSE(vanity.HasFinishedLoadingItems());
    EXPECT_TRUE(Zidavo::Client::RankedVanityItemsPending());
    auto summary = Summary("g", true, clock->Now);
    summary->Status = Duvevoze::Common::GameStatus::Won;
    summary->WinningPlayerId = RankedMenuMe;
    summary->OpponentUserId = 99;
    // The opponent sits in the second seat, with the id that OpponentUserId names.
    summary->Player2 = std::make_shared<Duvevoze::Zidavo::Common::PlayerInfoDto>();
    summary->Player2->UserId = 99;
    auto& cell = Screen<RecentGameCellViewModel>("Cell");
    cell.SetData(Engine::Value::BoxShared(summary));
    Step(3);
    EXPECT_EQ(cell.Result(), "You Won!") << "the status line does not wait for the frames";
    EXPECT_TRUE(cell.OpponentVanityFrame().IsNull()) << "the frame waits for the catalogue";
    // The step after this lets the removal take effect. With the manager gone the wait must end,
    // or a world without one would wait for good.
    vanity.GetGameObject().Destroy();
    Step(1);
    EXPECT_FALSE(Zidavo::Client::RankedVanityItemsPending()) << "no vanity layer: nothing to wait for";
    // The fixture's TearDown does not reset this static hook, so the test does it itself.
    Zidavo::Client::VanityItemManager::SetReadyTest(nullptr);
}

// A recent cell given its duel before the player may play reads as running,
// with the default pictures, and shows the duel from the frame the player may.
TEST_F(RankedMenuTest, TheRecentCellWaitsUntilThePlayerMayPlay) {
    bool mayPlay = false;
    VizaDidavMainTabViewModel::SetReadyToPlayTest([&] { return mayPlay; });
    auto& images = world->CreateObject("Images").AddComponent<Zidavo::Client::StaticImages>();
    images._defaultRankIconSprite = Engine::Value(std::string("default rank"));
    auto summary = Summary("g", true, clock->Now);
    summary->Status = Duvevoze::Common::GameStatus::Tied;
    auto& cell = Screen<RecentGameCellViewModel>("Cell");
    Step(1);
    // Given while the player may not play yet. The duel is already tied, so reading as running
    // below comes from the wait and not from its status.
    cell.SetData(Engine::Value::BoxShared(summary));
    Step(3);
    EXPECT_EQ(cell.Result(), "") << "no status line before the player may play";
    EXPECT_TRUE(cell.InProgress());
    EXPECT_EQ(cell.OpponentRankIcon(), Engine::Value(std::string("default rank")));
    mayPlay = true;
    // One step is enough: the cell keeps the summary it was given and shows it without a second
    // SetData.
    Step(1);
    EXPECT_EQ(cell.Result(), "You Tied!");
    EXPECT_FALSE(cell.InProgress());

    // Ready, a new summary is shown at once.
    summary = Summary("h", true, clock->Now);
    summary->Status = Duvevoze::Common::GameStatus::Searching;
    // No step follows before the checks, so the new status has to be there when SetData returns.
    cell.SetData(Engine::Value::BoxShared(summary));
    EXPECT_EQ(cell.Result(), "Searching...");
    EXPECT_TRUE(cell.InProgress());
}

}  // namespace ranked_menu
}  // namespace CompetitionTests
