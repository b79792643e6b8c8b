// The Rure Rarur menu's leaderboard and prizes tabs: the community and Master
// texts (thin seasons included), the leaderboard button's flag, the prize
// texts of a reward list, the tier sections by the tier held, the wins to the
// next rank, the Masters singular and plural, and the time texts before,
// during and after a season.
#include "CompetitionFixture.h"

#include "competition/ranked/RankedMenuTabs.h"
#include "competition/ranked/RankedPlayManager.h"
#include "competition/tournaments/TournamentManager.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/ports/ISignedInUser.h"
#include "services/economy/CommodityService.h"
#include "services/economy/CommodityStringHelper.h"
#include "vanity/VanityItemManager.h"

namespace CompetitionTests {
// Named: its Tier and Season helpers take names other files of the batch use.
namespace ranked_tabs {

using Duvevoze::Client::Services::CommodityStringHelper;
using Duvevoze::Zidavo::Common::CommodityAndQuantityModel;
using Duvevoze::Zidavo::Common::RankedPlayLevelModel;
using Duvevoze::Zidavo::Common::RankedPlaySeasonModel;
using Duvevoze::Zidavo::Common::RankedPlayThresholdReward;
using Duvevoze::Zidavo::Common::RankedPlayTierModel;
using Duvevoze::Zidavo::Common::RankThresholdModel;
using Zidavo::Client::RankedPlayManager;
using Zidavo::Client::TournamentManager;
using Zidavo::Client::VizaDidavLeaderboardTabViewModel;
using Zidavo::Client::VizaDidavRewardsViewModel;

using Rewards = VizaDidavRewardsViewModel::Rewards;

// The category is set only when one is given. The prize text test leaves it out and relies on the
// key alone, while the frame test sets it.
Ptr<CommodityAndQuantityModel> Commodity(const std::string& key, int32_t quantity, const std::string& category = "") {
    auto commodity = std::make_shared<CommodityAndQuantityModel>();
    commodity->CommodityKey = key;
    commodity->Quantity = quantity;
    if (!category.empty()) commodity->CategoryKey = category;
    return commodity;
}

// Gives a list even for no items, so List({}) and nullptr are two different inputs; the prize text
// has to handle both.
Rewards List(std::vector<Ptr<CommodityAndQuantityModel>> items) {
    auto list = RecordModel::MakeArray<Ptr<CommodityAndQuantityModel>>({});
    for (auto& item : items) list->push_back(item);
    return list;
}

// Pairs what must be reached (wins and a win streak) with what is then paid. Tiers and levels
// share this shape, so FiveTiers uses it for both.
Ptr<RankedPlayThresholdReward> Threshold(int wins, int streak, Rewards rewards) {
    auto reward = std::make_shared<RankedPlayThresholdReward>();
    reward->Threshold = std::make_shared<RankThresholdModel>();
    reward->Threshold->Wins = wins;
    reward->Threshold->WinStreak = streak;
    reward->Rewards = std::move(rewards);
    return reward;
}

// The five tiers of the developer server's season: six levels two wins apart
// (the Master tier's four apart with a streak of 3), a tier 12 wins above the
// one before; a level pays 1 "Coins", a tier 5 × its number, a win 2.
Ptr<RankedPlaySeasonModel> FiveTiers(int wins, int streak = 0) {
    const char* names[] = {"Bronze", "Silver", "Gold", "Platinum", "Master"};
    auto season = std::make_shared<RankedPlaySeasonModel>();
    season->Season = std::make_shared<Duvevoze::Zidavo::Common::RankedPlaySeasonMetadataModel>();
    season->Season->SeasonKey = "ranked-1";
    season->Season->Name = "Varo Duel Season";
    season->Season->Tiers = RecordModel::MakeArray<Ptr<RankedPlayTierModel>>({});
    for (int t = 0; t < 5; ++t) {
        auto tier = std::make_shared<RankedPlayTierModel>();
        tier->Name = names[t];
        // Index 4 is the Master tier, the one place in this season where a streak is needed
        // besides wins.
        const int masterStreak = t == 4 ? 3 : 0;
        // The tiers start at 0, 12, 24, 36 and 48 wins and pay 5, 10, 15, 20 and 25 coins.
        tier->TierThresholdReward = Threshold(t * 12, masterStreak, List({Commodity("Coins", 5 * (t + 1))}));
        tier->WinRewards = List({Commodity("Coins", 2)});
        tier->Levels = RecordModel::MakeArray<Ptr<RankedPlayLevelModel>>({});
        for (int l = 0; l < 6; ++l) {
            auto level = std::make_shared<RankedPlayLevelModel>();
            // Level 0 has the same wins as its tier. Silver's levels lie at 12, 14, 16, 18, 20 and
            // 22 wins, just below Gold's 24; the Master levels run from 48 to 68 in steps of four.
            level->ThresholdRewards = Threshold(t * 12 + l * (t == 4 ? 4 : 2), masterStreak, List({Commodity("Coins", 1)}));
            tier->Levels->push_back(level);
        }
        season->Season->Tiers->push_back(tier);
    }
    season->Player = std::make_shared<Duvevoze::Zidavo::Common::RankedPlaySeasonPlayerModel>();
    season->Player->Rank = std::make_shared<Duvevoze::Zidavo::Common::RankedPlayRankModel>();
    season->Player->Rank->Wins = wins;
    season->Player->Rank->MasterWinStreak = streak;
    // The counts are left at their defaults; tests that read the community texts fill them in
    // before calling Use.
    season->Community = std::make_shared<Duvevoze::Zidavo::Common::RankedPlaySeasonCommunityStatsModel>();
    return season;
}

const std::string White = "FFFFFFFF";
const std::string Green = "00FF00FF";
// Calls can be nested: the inner colour closes first and the outer one goes on after it. The
// expected Masters text is a green number inside a white sentence.
std::string Tinted(const std::string& text, const std::string& colour) { return "<#" + colour + ">" + text + "</color>"; }

// Puts both tabs under one menu, with a manager that has no season yet. Tests can read the texts
// before a season first and then hand one over with Use.
class RankedMenuTabsTest : public CompetitionTest {
protected:
    RankedPlayManager* manager = nullptr;
    VizaDidavLeaderboardTabViewModel* board = nullptr;
    VizaDidavRewardsViewModel* prizes = nullptr;

    void SetUp() override {
        CompetitionTest::SetUp();
        // Set before the manager is added and reset in TearDown, because the hook is static and
        // would carry over into the next test.
        RankedPlayManager::SetStartTest([] { return false; });
        manager = &world->CreateObject("Singletons").AddComponent<RankedPlayManager>();
        auto& menu = world->CreateObject("Menu");
        menu.AddComponent<Engine::UI::RectTransform>();
        board = &Tab<VizaDidavLeaderboardTabViewModel>(menu, "LeaderboardTab");
        prizes = &Tab<VizaDidavRewardsViewModel>(menu, "PrizesTab");
        Step(1);
    }
    void TearDown() override {
        RankedPlayManager::SetStartTest(nullptr);
        CompetitionTest::TearDown();
    }
    // The name is only a label for the object; the type decides which tab is built. The returned
    // reference belongs to the world's object, so it must not be used after the world is gone.
    template <class T>
    T& Tab(Engine::GameObject& menu, const char* name) {
        auto& object = world->CreateObject(name, &menu);
        object.AddComponent<Engine::UI::RectTransform>();
        return object.AddComponent<T>();
    }
    // Both steps are needed: the first swaps the season in the manager, the second tells the tabs
    // that already exist. A test may change a season it still holds and pass it again, or pass
    // null to take the season away.
    void Use(Ptr<RankedPlaySeasonModel> season) {
        manager->SetTestingData(std::move(season));
        manager->RaisePropertyChanged("SeasonsUpdated");
    }
};

TEST_F(RankedMenuTabsTest, TheCommunityAndHowToReachMaster) {
    // The text for no season keeps its sentence, with the streak falling back to 3 and the second
    // icon left empty. The thin seasons below must give exactly the same text.
    const std::string none = "Reach <size=35><sprite name=\"RankMaster\"></size> by winning 3 matches in a row while at <size=35></size>";
    EXPECT_EQ(board->ReachMasterTier(), none) << "no season: no icon, a streak of 3";
    EXPECT_EQ(board->RankedCommunityProgress(),
              "<b>0</b> Rure Rarur played this month \n<b>0</b> Players have Reached Master Tier");
    auto season = FiveTiers(0);
    (*season->Season->Tiers)[4]->Levels->back()->ThresholdRewards->Threshold->WinStreak = 4;
    season->Community->TotalMatchesPlayed = 460;
    Use(season);
    // The sprite name is built from zero-based indexes: tier 3, level 5 is the last level below
    // Master. The 4 was set on the last Master level alone, the others keep 3, so the streak is
    // read from that last level.
    EXPECT_EQ(board->ReachMasterTier(),
              "Reach <size=35><sprite name=\"RankMaster\"></size> by winning 4 matches in a row while at "
              "<size=35><sprite name=\"Rank_3_5\"></size>");
    EXPECT_EQ(board->RankedCommunityProgress(),
              "<b>460</b> Rure Rarur played this month \n<b>0</b> Players have Reached Master Tier");
    // Thin seasons: one tier, or a tier without levels, read as no season.
    auto one = FiveTiers(0);
    // With a single tier there is no tier below the last one to name, so the text falls back.
    one->Season->Tiers->resize(1);
    Use(one);
    EXPECT_EQ(board->ReachMasterTier(), none);
    auto empty = FiveTiers(0);
    (*empty->Season->Tiers)[3]->Levels->clear();
    // The Master tier still has its levels here, but the tier below it has none, so there is no
    // last level to show an icon for.
    Use(empty);
    EXPECT_EQ(board->ReachMasterTier(), none);
    auto bare = FiveTiers(0);
    bare->Season->Tiers->clear();
    Use(bare);
    EXPECT_EQ(board->ReachMasterTier(), none);
    EXPECT_TRUE(prizes->SilverTierRewardsString().empty());
    EXPECT_TRUE(prizes->MasterTierRewardsString().empty());
    // A season without tiers must not count as finished, although no level is left to reach in it.
    EXPECT_FALSE(prizes->IsMasterTierFinished());
}

TEST_F(RankedMenuTabsTest, TheLeaderboardButtonSetsTheFlagThatStays) {
    auto& tournaments = world->CreateObject("Tournaments").AddComponent<TournamentManager>();
    board->OpenRankedLeaderboard();
    EXPECT_TRUE(tournaments.HasOpenedRankedPlayLeaderboardMenu);
    // A second press must leave the flag on: the button sets it and does not toggle it. The ranked
    // board asks for nothing while this flag is off.
    board->OpenRankedLeaderboard();
    EXPECT_TRUE(tournaments.HasOpenedRankedPlayLeaderboardMenu);
    Use(FiveTiers(0));
    // Gives the tab several steps with a season but no vanity manager, to show that it neither
    // loads frames nor fails while there is none.
    Step(3);
    EXPECT_FALSE(board->FramesLoaded()) << "no vanity layer: no frames, the defaults stay";
    EXPECT_EQ(board->DuelMasterFrameName(), "");
    EXPECT_EQ(board->DuelChampionFrameName(), "");
}

TEST_F(RankedMenuTabsTest, ThePrizeTextOfARewardList) {
    // The expected sprites come from the helper itself, so the test checks how the text is put
    // together and not how a sprite is spelled.
    const std::string stars = CommodityStringHelper::GetSprite("Stars").value_or("");
    const std::string frames = CommodityStringHelper::GetColoredSprite("VanityFrames", Engine::Color::White()).value_or("");
    const std::string dice = CommodityStringHelper::GetColoredSprite("VanityDice", Engine::Color::White()).value_or("");
    const std::string rolls = CommodityStringHelper::GetColoredSprite("BonusRoll", Engine::Color::White()).value_or("");
    const std::string plus = Tinted(" + ", White);
    // Three forms in one list: stars have a green number with the sprite outside the colour, the
    // single frame shows its sprite without a number, and the rolls have number and sprite inside
    // one white tag. The plus signs stand between items, so a list of one has none.
    EXPECT_EQ(prizes->GenerateRewardsString(List({Commodity("Stars", 100), Commodity("Legendary.VF.2", 1), Commodity("BonusRoll", 5)})),
              Tinted("100", Green) + " " + stars + plus + Tinted(frames, White) + plus + Tinted("5 " + rolls, White));
    EXPECT_EQ(prizes->GenerateRewardsString(List({Commodity("Gold.VanityDice.3", 1)})), Tinted(dice, White));
    EXPECT_EQ(prizes->GenerateRewardsString(List({})), "");
    EXPECT_EQ(prizes->GenerateRewardsString(nullptr), "");
}

TEST_F(RankedMenuTabsTest, TheTierSectionsByTheTierHeld) {
    // Wins and streak choose the tier through the thresholds of FiveTiers; the three flags tell
    // which sections are then expected to show.
    struct Case {
        int wins, streak;
        bool silver, gold, emerald;
    };
    // A section stays while its own tier is held and goes once a higher one is reached. At 12 wins
    // Silver is held and its section still shows; at 24 Gold is held and Silver's is gone. The
    // last case needs the streak of 3 as well as 48 wins.
    const Case cases[] = {
        {0, 0, true, true, true},     // the starting tier
        {12, 0, true, true, true},    // tier 1
        {24, 0, false, true, true},   // tier 2
        {36, 0, false, false, true},  // tier 3
        {48, 3, false, false, false}, // the Master tier
    };
    for (const auto& c : cases) {
        // Each case replaces the season on the same tab, so flags left over from the case before
        // would be noticed.
        Use(FiveTiers(c.wins, c.streak));
        EXPECT_EQ(prizes->ShowSilverTier(), c.silver) << c.wins;
        EXPECT_EQ(prizes->ShowGoldTier(), c.gold) << c.wins;
        EXPECT_EQ(prizes->ShowEmeraldTier(), c.emerald) << c.wins;
        EXPECT_FALSE(prizes->MasterTierRewardsString().empty()) << "the Master section is not switched";
    }
    // At 24 wins the Silver section is hidden, yet its text is still filled: hiding a section and
    // building its text are separate matters.
    Use(FiveTiers(24));
    // Silver is the second tier, so it pays 5 × 2 = 10 coins. The 2 below is the reward for a
    // single win, and the 12 in the text is the tier's threshold.
    const std::string coins = Tinted("10 " + CommodityStringHelper::GetColoredSprite("Coins", Engine::Color::White()).value_or(""), White);
    const std::string win = Tinted("2 " + CommodityStringHelper::GetColoredSprite("Coins", Engine::Color::White()).value_or(""), White);
    EXPECT_EQ(prizes->SilverTierRewardsString(),
              "<b>Reach Silver to win " + coins + "</b>\n<color=#2E658AFF>Starts at 12 Total Wins\nEarn up to " + win + "</color>");
    EXPECT_NE(prizes->CurrentRankPrizeString(), "");
    EXPECT_NE(prizes->NextRankPrizeString(), "");
}

TEST_F(RankedMenuTabsTest, TheWinsToTheNextRankAndTheEndOfTheClimb) {
    // Without a season the texts still have to read sensibly: one win to go and no progress, not
    // an empty or broken line.
    Use(nullptr);
    EXPECT_EQ(prizes->WinsToNextRankString(), "1 Win to Next Rank") << "without a season";
    EXPECT_EQ(prizes->CurrentProgressToNextRank(), 0.0f);
    // Bronze is cut to two levels, at 0 and 5 wins. With 3 wins the progress is 3 of 5 and 2 are
    // left. As the lower level starts at 0, wins in total and wins since that level are the same
    // number here.
    auto season = FiveTiers(0);
    (*season->Season->Tiers)[0]->Levels->resize(2);
    (*(*season->Season->Tiers)[0]->Levels)[1]->ThresholdRewards->Threshold->Wins = 5;
    season->Player->Rank->Wins = 3;
    Use(season);
    EXPECT_EQ(prizes->CurrentProgressToNextRankString(), "3/5");
    EXPECT_EQ(prizes->WinsToNextRankString(), "2 Wins to Next Rank");
    // The same season object is changed and handed over again, so the text has to be worked out
    // anew. One win is left, which also turns the plural into the singular.
    season->Player->Rank->Wins = 4;
    Use(season);
    EXPECT_EQ(prizes->WinsToNextRankString(), "1 Win to Next Rank");
    // Every level reached: no next place, no sections, nothing left to win.
    Use(FiveTiers(100, 3));
    EXPECT_TRUE(prizes->IsMasterTierFinished());
    EXPECT_EQ(prizes->WinsToNextRankString(), "");
    EXPECT_EQ(prizes->NextRankPrizeString(), "");
    EXPECT_EQ(prizes->SilverTierRewardsString(), "");
    EXPECT_EQ(prizes->MasterTierRewardsString(), "");
    EXPECT_EQ(prizes->CongratulationsMessage(), Tinted("Congratulations You're Amazing!", White));
}

TEST_F(RankedMenuTabsTest, TheMastersAndTheTimes) {
    EXPECT_EQ(prizes->PlayersReachedMasterString(), "");
    EXPECT_EQ(prizes->RankedPrizesAvailibleTimeString(), "") << "no raw {0} before a season";
    EXPECT_EQ(prizes->MarqueeTimeRemainingString(), "");
    auto season = FiveTiers(0);
    // The 30 seconds appear in neither text. The marquee shows three units, 3d 4h 5m, while the
    // prizes line stops after two, 3d 4h.
    season->Season->EndDate = clock->Now.AddDays(3).AddHours(4).AddMinutes(5).AddSeconds(30);
    season->Community->NumMasters = 1;
    Use(season);
    // With one Master the noun is singular but "have" stays, so the expected text copies the
    // wording exactly as the tab builds it.
    EXPECT_EQ(prizes->PlayersReachedMasterString(),
              Tinted(Tinted("1", Green) + " player have reached Master Tier this season", White));
    EXPECT_EQ(prizes->MarqueeTimeRemainingString(), "3d 4h 5m");
    EXPECT_EQ(prizes->RankedPrizesAvailibleTimeString(), "Rank Prizes Awarded In: 3d 4h");
    EXPECT_EQ(prizes->MarqueeTitle(), "Varo Duel Season");
    // Zero takes the plural. The count is still shown after the season has ended; the two time
    // texts are the ones that go empty.
    season->Community->NumMasters = 0;
    season->Season->EndDate = clock->Now.AddHours(-3);
    Use(season);
    EXPECT_EQ(prizes->PlayersReachedMasterString(),
              Tinted(Tinted("0", Green) + " players have reached Master Tier this season", White));
    EXPECT_EQ(prizes->MarqueeTimeRemainingString(), "") << "an ended season reads nothing, not -1d";
    EXPECT_EQ(prizes->RankedPrizesAvailibleTimeString(), "");
}

TEST_F(RankedMenuTabsTest, TheTwoFramesAndTheirNamesOnceTheCatalogueIsIn) {
    using Duvevoze::Zidavo::Common::DiceCommodityDto;
    using Manifest = Duvevoze::Client::Services::CommodityService<DiceCommodityDto>;
    // The map is keyed by the same commodity keys that the season refers to. That is how a reward
    // or the season's top frame key leads to a frame's name.
    auto frames = RecordModel::MakeMap<std::string, RecordModel::Ptr<DiceCommodityDto>>();
    for (const auto& [key, name] : std::vector<std::pair<std::string, std::string>>{
             {"Champion.VF.1", "Champion"}, {"Master.VF.1", "Duel Master"}, {"Second.VF.1", "Second"}}) {
        auto dto = std::make_shared<DiceCommodityDto>();
        dto->Key = key;
        dto->CategoryKey = "VanityFrames";
        dto->FrameName = name;
        dto->FrameLevel = 1;
        (*frames)[key] = dto;
    }
    // The manifest lives in a shared instance, not in the test's world, so it has to be taken out
    // again at the end.
    Manifest::Instance().SetCommodityManifest(std::make_shared<Duvevoze::Client::Services::CommodityManifest<DiceCommodityDto>>(frames));
    // Set before the vanity manager is added. The catalogue then stays unfinished until the test
    // fetches it by hand, which makes the state of still loading visible.
    Zidavo::Client::VanityItemManager::SetReadyTest([] { return false; });
    auto& vanity = world->CreateObject("Vanity").AddComponent<Zidavo::Client::VanityItemManager>();
    auto season = FiveTiers(0);
    season->Season->TopRankFrameCommodityKey = "Champion.VF.1";
    // A commodity first, then two frames: the first frame is the Master tier's.
    (*season->Season->Tiers)[4]->TierThresholdReward->Rewards =
        List({Commodity("Coins", 5), Commodity("Master.VF.1", 1, "VanityFrames"), Commodity("Second.VF.1", 1, "VanityFrames")});
    Use(season);
    // The season already names its frames and the manifest knows them, but the tab has to wait for
    // the vanity manager to finish loading.
    Step(3);
    EXPECT_FALSE(board->FramesLoaded()) << "the catalogue is still loading";
    EXPECT_EQ(board->DuelChampionFrameName(), "");
    vanity.FetchAllVanityItems("VanityFrames");
    ASSERT_TRUE(vanity.HasFinishedLoadingItems());
    // The season is not handed over a second time. The tab has to notice by itself, over the next
    // steps, that the catalogue has finished.
    Step(3);
    EXPECT_TRUE(board->FramesLoaded());
    // The champion's name comes from the season's own frame key, the other from the Master tier's
    // rewards. There the coins are passed over and the first frame wins, so "Second" appears
    // nowhere.
    EXPECT_EQ(board->DuelChampionFrameName(), "Champion");
    EXPECT_EQ(board->DuelMasterFrameName(), "Duel Master");
    // The hook and the manifest both outlive this test's objects, so they are put back to null for
    // the tests that follow.
    Zidavo::Client::VanityItemManager::SetReadyTest(nullptr);
    Manifest::Instance().SetCommodityManifest(nullptr);
}

}  // namespace ranked_tabs
}  // namespace CompetitionTests
