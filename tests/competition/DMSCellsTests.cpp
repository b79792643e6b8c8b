// The towers' cells: the ladder's main-menu cell (its fallback until the
// first season, then the season's texts on "Seasons"); a defeated master's
// reward cell (another record's type clears it, the master's colours parsed,
// none without a theme); a tower's award cell (the chest of its streak); and
// a tower's main-menu cell (the master shown past the tier's last, a position
// off the tower, the status line by the clock, the prize line's first two
// rewards, one game download for two updates in one frame).
#include "CompetitionFixture.h"

#include <cstdlib>
#include <ctime>
#include <optional>

#include "competition/towers/DMSCellViewModel.h"
#include "competition/towers/DMSCells.h"
#include "competition/towers/DMSSeasonManager.h"
#include "competition/towers/TowerRules.h"
#include "competition/towers/TowersManager.h"
#include "core/time/DateTimeExtensions.h"
#include "records/rewards/RewardRecords.h"
#include "records/tower/TowerGameModels.h"
#include "services/economy/CommodityStringHelper.h"
#include "ui/widgets/text/TimeSpanExtensions.h"

namespace CompetitionTests {
namespace TowerCells {

using namespace Duvevoze::Zidavo::Common;
using Zidavo::Client::DMSCellViewModel;
using Zidavo::Client::TowersManager;

// The key is what the cells turn into a sprite, and the quantity is the number printed beside it.
Ptr<RewardModel> Prize(const std::string& key, int32_t quantity) {
    auto reward = std::make_shared<RewardModel>();
    reward->SetCommodityKey(key);
    reward->SetQuantity(quantity);
    return reward;
}

// A tower "cells" (its own id: the skins are kept per id for the process) of tiers of `masters[t]` masters ("Master 1", "Master 2"...), the player at (tier, master).
Ptr<TowerInfoModel> Ladder(std::vector<int> masters, int32_t tier, int32_t master) {
    auto info = std::make_shared<TowerInfoModel>();
    info->Tower = std::make_shared<TowerModel>();
    info->Tower->Id = "cells";
    info->Tower->Name = "The Cliff";
    info->Tower->Tiers = RecordModel::MakeArray<Ptr<TierModel>>({});
    // Runs on across the tiers, so a master's number tells its place on the whole tower: {2, 3, 1}
    // gives Master 1 and 2, then 3 to 5, then 6.
    int next = 0;
    for (size_t t = 0; t < masters.size(); ++t) {
        auto entry = std::make_shared<TierModel>();
        entry->Name = "Tier " + std::to_string(t + 1);
        // An empty array and not null, so a tier of 0 masters still has a list to read.
        entry->MasterChallenges = RecordModel::MakeArray<Ptr<MasterChallengeModel>>({});
        for (int m = 0; m < masters[t]; ++m) {
            auto challenge = std::make_shared<MasterChallengeModel>();
            challenge->Master = std::make_shared<MasterModel>();
            challenge->Master->Name = "Master " + std::to_string(++next);
            entry->MasterChallenges->push_back(challenge);
        }
        info->Tower->Tiers->push_back(entry);
    }
    info->Status = std::make_shared<TowerStatusModel>();
    // The position is stored unchecked, which lets a test put the player off the tower, such as
    // tier 7 of three.
    info->Status->SetTierIndex(tier);
    info->Status->SetMasterChallengeIndex(master);
    return info;
}

// Sends the requests of the tower and season managers into the fixture's own lists, where tests
// answer, fail or count them.
class DMSCellsTest : public CompetitionTest {
protected:
    void SetUp() override {
        CompetitionTest::SetUp();
        // The hooks are static and shared by the whole process, so each one set here has to be
        // undone in TearDown.
        TowersManager::SetRequestQueue([this](std::shared_ptr<NetworkRequest> r) {
            sent.push_back(r->MethodName);
            requests.push_back(std::move(r));
        });
        // The towers manager is told the player is never ready, while the season manager follows
        // the fixture's `ready` flag, so a test opens the second one by setting that flag.
        TowersManager::SetReadyToPlayTest([] { return false; });
        Zidavo::Client::DMSSeasonManager::SetRequestQueue([this](std::shared_ptr<NetworkRequest> r) {
            sent.push_back(r->MethodName);
            requests.push_back(std::move(r));
        });
        Zidavo::Client::DMSSeasonManager::SetReadyToPlayTest([this] { return ready; });
    }
    // The hooks capture this fixture and would outlive it, so they are cleared before the base
    // class is torn down.
    void TearDown() override {
        TowersManager::SetRequestQueue(nullptr);
        TowersManager::SetReadyToPlayTest(nullptr);
        Zidavo::Client::DMSSeasonManager::SetRequestQueue(nullptr);
        Zidavo::Client::DMSSeasonManager::SetReadyToPlayTest(nullptr);
        CompetitionTest::TearDown();
    }
    // Puts the cell on an object of its own and runs one frame before handing it back. A test that
    // needs a manager adds it before calling this, so the manager is there when the cell starts.
    template <class T>
    T& Cell(const char* name) {
        auto& cell = world->CreateObject(name).AddComponent<T>();
        Step(1);
        return cell;
    }
};

TEST_F(DMSCellsTest, TheLaddersCellReadsTheSeasonOnceItIsIn) {
    auto& seasons = world->CreateObject("Singletons").AddComponent<Zidavo::Client::DMSSeasonManager>();
    auto& cell = Cell<Zidavo::Client::DMSLobbyMainMenuCellViewModel>("Ladder");
    EXPECT_EQ(cell.SeasonsTournamentName(), "DMS Season Lobby");
    EXPECT_EQ(cell.SeasonsTournamentSubtitle(), "Play now");
    // Listening begins after the fallback texts were read, so the list holds just what the
    // season's arrival raises. A notification without a name is kept as "(all)" and would fail the
    // exact comparison below.
    std::vector<std::string> raised;
    auto listening = cell.ListenOnPropertyChanged([&](KivoGUI::PropertyName name, const Engine::Value&) {
        raised.push_back(name ? std::string(*name) : std::string("(all)"));
    });
    // The manager may ask for seasons from here on, and the two frames give it time to send the
    // request answered below.
    ready = true;
    Step(2);
    auto reply = std::make_shared<DmsSeasonsResponse>();
    auto season = std::make_shared<DmsSeasonDto>();
    season->Season = std::make_shared<DmsSeasonInfoDto>();
    season->Season->Name = "Season of the Cliff";
    season->Season->Subtitle = "Climb";
    reply->ActiveSeasons = RecordModel::MakeList<Ptr<DmsSeasonDto>>({season});
    Answer("dms/me/seasons", reply);
    ASSERT_TRUE(seasons.ActiveSeason());
    EXPECT_EQ(cell.SeasonsTournamentName(), "Season of the Cliff");
    EXPECT_EQ(cell.SeasonsTournamentSubtitle(), "Climb");
    // Compares the whole list, so a repeated, missing or reordered notification fails.
    EXPECT_EQ(raised, (std::vector<std::string>{"SeasonsTournamentName", "SeasonsTournamentSubtitle"}));
}

TEST_F(DMSCellsTest, ARewardCellShowsItsMasterAndAnotherRecordClearsIt) {
    auto& cell = Cell<Zidavo::Client::DMSRewardCellViewModel>("Reward");
    auto beaten = std::make_shared<DefeatedMasterModel>();
    beaten->Master = std::make_shared<MasterModel>();
    beaten->Master->Name = "Aveno";
    beaten->Master->ThemeSettings = std::make_shared<MasterThemeModel>();
    // Read as hexadecimal pairs: red 0x38 is 56 of 255, about 0.22, and blue 0x8B is 139 of 255,
    // about 0.55. The bottom colour is left unset on purpose, for the second stop of the gradient.
    beaten->Master->ThemeSettings->BackgroundTopColor = "#38708B";
    beaten->Master->ThemeSettings->BackgroundStrokeColor = "not a colour";
    beaten->PlayerScore = 150;
    beaten->MasterScore = 120;
    beaten->Rewards = RecordModel::MakeList<Ptr<Duvevoze::Common::RewardModel>>({Prize("BonusRoll", 120)});
    cell.SetData(Engine::Value::BoxShared(beaten));
    EXPECT_EQ(cell.DiceMasterName(), "Aveno");
    EXPECT_EQ(cell.DiceMasterScore(), "Won 150:120");
    // Looked up the way the cell would, so the test does not depend on how a sprite is spelled.
    const std::string sprite = Duvevoze::Client::Services::CommodityStringHelper::GetSprite(std::string("BonusRoll")).value_or("");
    EXPECT_EQ(cell.RewardString(), "120 " + sprite) << "the quantity, then the sprite";
    const auto gradient = cell.ProfileBackgroundGradient();
    ASSERT_EQ(gradient.size(), 2u);
    EXPECT_NEAR(gradient[0].r, 0x38 / 255.0f, 1e-4);
    EXPECT_NEAR(gradient[0].b, 0x8B / 255.0f, 1e-4);
    EXPECT_EQ(gradient[1].a, 0.0f) << "no bottom colour: transparent";
    EXPECT_EQ(cell.DMSProfileStroke().a, 0.0f) << "an unreadable colour: transparent";

    // A tower is a good record but not one this cell shows. The cell has to drop the defeated
    // master and not keep the old texts on screen.
    cell.SetData(Engine::Value::BoxShared(Ladder({1}, 0, 0)));
    EXPECT_EQ(cell.Data(), nullptr);
    EXPECT_EQ(cell.DiceMasterName(), "");
    EXPECT_EQ(cell.DiceMasterScore(), "");
    EXPECT_EQ(cell.RewardString(), "");
}

TEST_F(DMSCellsTest, AnAwardCellShowsItsTowersStreakAndChest) {
    auto& cell = Cell<Zidavo::Client::DMSAwardCellViewModel>("Award");
    // Ladder sets no streak, so the cell has to show zero for the text and for the chest.
    cell.SetData(Engine::Value::BoxShared(Ladder({2}, 0, 0)));
    EXPECT_EQ(cell.TowerName(), "The Cliff");
    EXPECT_EQ(cell.SubStreakText(), "You have a 0 Streak so far!");
    EXPECT_EQ(cell.StreakChestRank(), 0);
    // A plain string is no record at all, and it clears the cell just as a record of another type
    // does.
    cell.SetData(Engine::Value(std::string("not a tower")));
    EXPECT_EQ(cell.Data(), nullptr);
    EXPECT_EQ(cell.TowerName(), "");
}

TEST_F(DMSCellsTest, TheMenuCellShowsTheMasterFacedNext) {
    world->CreateObject("Singletons").AddComponent<TowersManager>();
    auto& cell = Cell<DMSCellViewModel>("Tower");
    // Tier and Master are the position in the status, while ShownTier and ShownMaster are where
    // the cell ends up after moving that position onto the tower.
    struct Case {
        const char* Name;
        int32_t Tier, Master;
        const char* Shown;
        // The number after the dash is the shown tier's count of masters less the status's own
        // master index. At (0, 2) the cell moves on to Tier 2 with 3 masters, and 3 - 2 gives
        // "-1"; at (2, 1) it stays in Tier 3, and 1 - 1 gives "-0".
        const char* TierText;
        int32_t ShownTier, ShownMaster;
    };
    // Tiers of 2, 3 and 1 masters: "Master 1".."Master 6".
    for (const Case& c : {Case{"at the tier's first", 0, 0, "Master 1", "Tier 1 -2", 0, 0},
                          Case{"past the tier's last: the next tier's first", 0, 2, "Master 3", "Tier 2 -1", 1, 0},
                          Case{"in the top tier", 2, 0, "Master 6", "Tier 3 -1", 2, 0},
                          Case{"past the top tier's last", 2, 1, "Master 6", "Tier 3 -0", 2, 0},
                          Case{"a tier off the tower", 7, 0, "Master 6", "Tier 3 -1", 2, 0}}) {
        SCOPED_TRACE(c.Name);
        // The same cell goes through the whole table, so each row also replaces what the row
        // before it left behind.
        cell.SetData(Engine::Value::BoxShared(Ladder({2, 3, 1}, c.Tier, c.Master)));
        EXPECT_EQ(cell.CurrentDMSName(), c.Shown);
        EXPECT_EQ(cell.TierIndex(), c.ShownTier);
        EXPECT_EQ(cell.DiceMasterIndex(), c.ShownMaster);
        EXPECT_EQ(cell.CurrentDMSTierText(), c.TierText);
    }
    // Reads what the loop's last row left, the status at tier 7. The name falls back to the top
    // master but the prizes do not, so a row added after that one would change what is checked
    // here.
    EXPECT_EQ(cell.MasterPrizes(), std::optional<std::string>("Play now")) << "the status's own master is off the tower";
    // The colour is chosen by a pointer to the settings member, so one method serves the different
    // menu colours.
    EXPECT_EQ(cell.MainMenuColor(&Zidavo::Client::DiceMasters::TowerMainMenuSettings::MainMenuTitleColor),
              Zidavo::Client::DiceMasters::TowerMainMenuSettings::DefaultMainMenuTitleColor)
        << "a tower without a skin: the default colours";
}

TEST_F(DMSCellsTest, TheMenuCellsStatusLineAndPrizes) {
    world->CreateObject("Singletons").AddComponent<TowersManager>();
    auto& cell = Cell<DMSCellViewModel>("Tower");
    auto tower = Ladder({2}, 0, 0);
    // The cell keeps this same tower object. The edits below reach it without another SetData, and
    // the status line is worked out anew at each call.
    cell.SetData(Engine::Value::BoxShared(tower));
    EXPECT_EQ(cell.GameInfo(), "Play Now!") << "no entry times: the subtitle";
    tower->Status->EntryStartTime = clock->Now.AddHours(3);
    tower->Status->MasterChallengeStatus = MasterChallengeStatus::Expired;
    EXPECT_EQ(cell.GameInfo(), "Expired") << "expired, though the next entry has a start";
    // Lifts the expired status again, as it would otherwise hide the start time tested next.
    tower->Status->MasterChallengeStatus = MasterChallengeStatus::NotStarted;
    {
        // The culture's short time of the local start, whatever the language.
        struct UtcZone {
            // Empty when TZ was not set, which differs from set to nothing, so the destructor
            // knows whether to restore the variable or remove it.
            std::optional<std::string> old;
            UtcZone() {
                if (const char* tz = std::getenv("TZ")) old = tz;
                // The last argument overwrites a value already there.
                setenv("TZ", "UTC", 1);
                // Has the C library read the changed variable, as the environment alone does not
                // move its local time.
                tzset();
            }
            // Runs at the end of the block, so the zone is back before the later checks and the
            // tests that follow.
            ~UtcZone() {
                if (old) setenv("TZ", old->c_str(), 1);
                else unsetenv("TZ");
                tzset();
            }
        } utc;
        // In UTC the local hour is the hour written here, so 18:30 reads as 6:30 PM. The date has
        // to lie after the fixture's clock for the line to speak of a start.
        tower->Status->EntryStartTime = Duvevoze::Common::DateTime(2026, 12, 29, 18, 30, 0, 0, Duvevoze::Common::DateTimeKind::Utc);
        EXPECT_EQ(cell.GameInfo(), "Starts at 6:30 PM");
        // German would write a 24-hour time, so an unchanged text shows that the language has no
        // say here.
        Zidavo::Client::TimeTextSources::SetLanguageCode([] { return std::string("de"); });
        EXPECT_EQ(cell.GameInfo(), "Starts at 6:30 PM");
        // The language source is static and would stay German for later tests.
        Zidavo::Client::TimeTextSources::Reset();
    }
    // The entry opened an hour ago and closes in 2 hours 5 minutes, which is the 125 minutes
    // expected below. The wording comes from the shared formatter, so just the span is tested.
    tower->Status->EntryStartTime = clock->Now.AddHours(-1);
    tower->Status->EntryEndTime = clock->Now.AddHours(2).AddMinutes(5);
    EXPECT_EQ(cell.GameInfo(), "Ends in " + Zidavo::Client::TimeSpanExtensions::FriendlyText(
                                                Duvevoze::Common::TimeSpan::FromMinutes(125)));
    // The status still says NotStarted, so it is the clock alone that makes this entry expired.
    tower->Status->EntryEndTime = clock->Now.AddMinutes(-1);
    EXPECT_EQ(cell.GameInfo(), "Expired");

    // The prize line: only the first two rewards.
    const auto& master = (*(*tower->Tower->Tiers)[0]->MasterChallenges)[0];
    // This is the master the status points at, first tier and first place. A single reward must
    // come without a " + ".
    master->SetRewards(RecordModel::MakeArray<Ptr<Duvevoze::Common::RewardModel>>({Prize("BonusRoll", 2)}));
    // The tinted sprite follows the quantity with no space, unlike the reward cell's text.
    const auto tinted = [](const char* key) {
        return Duvevoze::Client::Services::CommodityStringHelper::GetColoredSprite(std::string(key), DMSCellViewModel::CommodityColor)
            .value_or("");
    };
    EXPECT_EQ(cell.MasterPrizes(), std::optional<std::string>("Win: 2" + tinted("BonusRoll")));
    // The third reward has to vanish without a trace, and 1500 gets its thousands separator.
    master->SetRewards(RecordModel::MakeArray<Ptr<Duvevoze::Common::RewardModel>>(
        {Prize("BonusRoll", 2), Prize("Diamond", 1500), Prize("Scratcher", 9)}));
    EXPECT_EQ(cell.MasterPrizes(), std::optional<std::string>("Win: 2" + tinted("BonusRoll") + " + 1,500" + tinted("Diamond")));
}

TEST_F(DMSCellsTest, TwoUpdatesInOneFrameDownloadTheGameOnceAndAnEndedTowerRaisesNoAlert) {
    world->CreateObject("Singletons").AddComponent<TowersManager>();
    auto& cell = Cell<DMSCellViewModel>("Tower");
    auto tower = Ladder({2}, 0, 0);
    tower->Status->MasterChallengeStatus = MasterChallengeStatus::NotStarted;
    // A tower that was not active could make the counts below mean something else, so the test
    // stops here if this fails.
    ASSERT_TRUE(Zidavo::Client::DiceMasters::TowerInfoModelExtensions::IsActive(*tower));
    // No frame runs between the two calls, so the second has to be folded into the download the
    // first one asked for.
    cell.SetData(Engine::Value::BoxShared(tower));
    cell.SetData(Engine::Value::BoxShared(tower));
    EXPECT_EQ(RequestsTo("me/towers/cells"), 1);
    // Ends the frame that held the second download back. The count below is a running total, so 2
    // means one more request.
    Step(2);
    cell.SetData(Engine::Value::BoxShared(tower));
    EXPECT_EQ(RequestsTo("me/towers/cells"), 2) << "a later frame downloads again";
    // Two downloads were sent above and two failures follow. Code 52006 stays silent and 500
    // raises an alert, so the final count of 1 belongs to the second failure alone.
    Fail("me/towers/cells", 52006);
    EXPECT_TRUE(alerts.empty()) << "the tower has ended: no alert";
    Fail("me/towers/cells", 500);
    EXPECT_EQ(alerts.size(), 1u);
}

}  // namespace TowerCells
}  // namespace CompetitionTests
