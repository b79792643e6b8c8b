// One maze tile: its state from the cell's status and the developer
// displays, when its reward may be seen, its texts, its taps and its place in
// the service's list of tile view models.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/ui/RectTransform.h"
#include "events/maze/MazeTileViewModel.h"
#include "records/economy/CommodityRecords.h"
#include "services/economy/CommodityService.h"
#include "tests/events/MazeUiFixture.h"
#include "ui/widgets/animation/Sequenceable.h"

namespace MazeUiTests {
namespace {

using Duvevoze::Client::Services::DomainEvents;
using Zidavo::Client::MazeTileViewModel;
using Zidavo::Client::TileData;
using S = Maze::MazeCellStatus;

// Builds tiles in the fixture's world, feeds them cell data and reads back what they would
// display. Control reaches a tile in three ways: direct calls such as SetData and OnTap, developer
// events raised through DomainEvents, and the maze service. Tests of pure display logic use a
// loose tile whose cell needs no running maze, while tests of grid places, taps and the
// celebration call StartMaze first and take their data from TileAt. Work that a tile does over
// frames becomes visible only after Step, so creation, data and checks have to keep their order.
class MazeTileTest : public MazeUiTest {
protected:
    // A tile of the screen's collection, given its data.
    MazeTileViewModel& MakeTile(const TileData& data, bool mapTile = true) {
        auto& object = world->CreateObject("Tile", nullptr);
        object.AddComponent<Engine::UI::RectTransform>();
        auto& tile = object.AddComponent<MazeTileViewModel>();
        // Set before the first step and before the data, so the tile already knows whether it is a
        // map tile when its cell arrives. The grid test relies on this: a tile made with false
        // must leave its place empty.
        tile._isMapTile = mapTile;
        Step();  // started: it follows the developer displays from here on
        tile.SetData(Engine::Value::Box(data));
        Step();
        return tile;
    }
    // The default coordinate matters to the test that expects the text "x:4 y:2"; changing it here
    // breaks that check.
    static TileData Loose(std::shared_ptr<Maze::UserMazeCellDto> cell, Engine::Vec2 coord = {4, 2}) {
        return TileData(coord, std::move(cell), false);
    }
};

TEST_F(MazeTileTest, StateAndRewardFollowTheStatusTheHiddenFlagAndTheDeveloperDisplays) {
    struct Case {
        S status;
        bool hiddenReward;
        bool exploreCheat;
        bool showHidden;
        bool explorable, hidden, showsReward;
    };
    // Each row gives status, hidden reward, explore-map, show-hidden, then the expected
    // explorable, hidden and reward results. The last row fixes the precedence: with both displays
    // on, a hidden reward stays unseen, so the explore-map rule wins over the hidden-reward one.
    // With show-hidden alone, the explorable cell with a hidden reward does show it.
    const Case cases[] = {
        // Plain: the status alone; the reward of an explorable cell unless it is hidden.
        {S::Hidden, false, false, false, false, true, false},
        {S::Explorable, false, false, false, true, false, true},
        {S::Explorable, true, false, false, true, false, false},
        {S::Explored, false, false, false, false, false, false},
        // The explore-map display: hidden cells read as explorable and not hidden,
        // and every reward that is not hidden shows, whatever the status.
        {S::Hidden, false, true, false, true, false, true},
        {S::Hidden, true, true, false, true, false, false},
        {S::Explorable, false, true, false, true, false, true},
        {S::Explored, false, true, false, false, false, true},
        // The hidden-reward display: every explorable cell shows its reward, hidden or not.
        {S::Explorable, true, false, true, true, false, true},
        {S::Hidden, false, false, true, false, true, false},
        {S::Explored, false, false, true, false, false, false},
        {S::Hidden, true, true, true, true, false, false},
    };
    // Each row gets a fresh tile because the display events flip a state that the tile holds. Rows
    // 5 and 6 both raise the explore-map event once and both expect it on, which works only if
    // nothing carries over from the previous tile.
    for (const Case& c : cases) {
        auto& tile = MakeTile(Loose(Cell(c.status, 3, "BonusRoll", 2, c.hiddenReward)));
        if (c.exploreCheat) DomainEvents::Raise(Zidavo::Client::ExploreMazeCheatEvent{});
        if (c.showHidden) DomainEvents::Raise(Zidavo::Client::ShowMazeTilesHiddenRewardsEvent{});
        const std::string what = std::to_string(static_cast<int>(c.status)) + (c.hiddenReward ? " hidden reward" : "") +
                                 (c.exploreCheat ? " explore-map" : "") + (c.showHidden ? " show-hidden" : "");
        EXPECT_EQ(tile.IsExplorable(), c.explorable) << what;
        EXPECT_EQ(tile.IsHidden(), c.hidden) << what;
        EXPECT_EQ(tile.ShouldShowReward(), c.showsReward) << what;
        // BonusRoll is an ordinary reward, so the single-reward element stays off in every row,
        // even where the reward itself shows.
        EXPECT_FALSE(tile.ShouldShowSingleReward()) << what;
        // The tile goes before the next row raises its events, and the step lets the world process
        // the removal.
        tile.GetGameObject().Destroy();
        Step();
    }
}

TEST_F(MazeTileTest, SwitchingTheExploreMapDisplayOffRestoresTheStatesOfTheCells) {
    auto& hidden = MakeTile(Loose(Cell(S::Hidden, 5, "Stars", 5)));
    auto& explorable = MakeTile(Loose(Cell(S::Explorable, 5)));
    // One event reaches both tiles, and raising it again turns the display off, so the same call
    // serves as on and off.
    DomainEvents::Raise(Zidavo::Client::ExploreMazeCheatEvent{});
    EXPECT_TRUE(hidden.IsExplorable());
    EXPECT_FALSE(hidden.IsHidden());
    EXPECT_TRUE(hidden.ShouldShowReward());
    DomainEvents::Raise(Zidavo::Client::ExploreMazeCheatEvent{});
    EXPECT_FALSE(hidden.IsExplorable());
    EXPECT_TRUE(hidden.IsHidden());
    EXPECT_FALSE(hidden.ShouldShowReward()) << "a hidden cell never shows its reward";
    EXPECT_TRUE(explorable.IsExplorable());
    EXPECT_FALSE(explorable.ShouldShowReward()) << "a cell without a reward shows none";

    DomainEvents::Raise(Zidavo::Client::ShowMazeTileCoordsEvent{});
    EXPECT_TRUE(hidden.ShowCoords());
    EXPECT_EQ(hidden.CoordText(), "x:4 y:2");
}

TEST_F(MazeTileTest, ShardsAndPrizeBoxesShowInTheSingleRewardElement) {
    // Both keys are explorable cells with a visible reward, so the two elements exclude each
    // other: what the single-reward element shows, the ordinary one must not repeat. The BonusRoll
    // tile below is the opposite case.
    for (const char* key : {"Maze.Paws.VanityDice.Shard", "PrizeBox.Gold"}) {
        auto& tile = MakeTile(Loose(Cell(S::Explorable, 1, key)));
        EXPECT_TRUE(tile.IsSingleReward()) << key;
        EXPECT_TRUE(tile.ShouldShowSingleReward()) << key;
        EXPECT_FALSE(tile.ShouldShowReward()) << key;
    }
    auto& rolls = MakeTile(Loose(Cell(S::Explorable, 1, "BonusRoll", 3)));
    EXPECT_FALSE(rolls.IsSingleReward());
    EXPECT_TRUE(rolls.ShouldShowReward());
    EXPECT_EQ(rolls.RewardQtyText(), "3");
}

TEST_F(MazeTileTest, CostsShowAsTextAndNothingAboveOneIsFree) {
    // Zero and below read as "Free", so -4 never appears as a negative price; from 1 up the number
    // is printed as it is.
    const std::pair<int, std::string> cases[] = {{0, "Free"}, {-4, "Free"}, {3, "3"}, {30, "30"}};
    for (const auto& [cost, text] : cases) EXPECT_EQ(MakeTile(Loose(Cell(S::Explorable, cost))).CostText(), text) << cost;
}

TEST_F(MazeTileTest, WithoutItsArtTheTileStillShowsItsCellInTransparentWhite) {
    // No asset bundles here: the holder's load is answered with none.
    auto& tile = MakeTile(Loose(Cell(S::Explorable, 3)));
    // Null assets must not stop the cell data from being applied: the tile is still set and
    // explorable, while the colours fall back to alpha 0 and the sprites to null.
    EXPECT_EQ(tile.HeldMazeAssets(), nullptr);
    ASSERT_TRUE(tile.Tile());
    EXPECT_TRUE(tile.IsExplorable());
    EXPECT_EQ(tile.CostTextColor(), Zidavo::Client::MazeManager::EmptyColor);
    EXPECT_EQ(tile.AmountTextColor(), (Engine::Color{1, 1, 1, 0}));
    EXPECT_TRUE(tile.HiddenOverlay().IsNull());
    EXPECT_TRUE(tile.CostBkg().IsNull());
}

TEST_F(MazeTileTest, MapTilesTakeTheirGridPlaceInTheServiceAndASecondTileOfOnePlaceReplacesTheFirst) {
    auto& service = StartMaze();
    ASSERT_EQ(service.MazeNbrOfColumns(), 3);
    // Three columns and six places make two rows. A place is x + columns × y, so the valid indexes
    // run from 0 to 5.
    ASSERT_EQ(service.MazeTileViewModels().size(), 6u);
    auto& first = MakeTile(TileAt(2, 1));
    auto& decoration = MakeTile(TileAt(0, 0), /*mapTile=*/false);
    // Held by reference, so the later checks see the service's current list and not a snapshot.
    const auto& list = service.MazeTileViewModels();
    EXPECT_EQ(list[5].Get(), &first) << "(2, 1) is at 2 + 3 × 1";
    EXPECT_EQ(list[0].Get(), nullptr) << "a tile that is no map tile takes no place";
    auto& second = MakeTile(TileAt(2, 1));
    EXPECT_EQ(list[5].Get(), &second);
    // Exactly one filled place shows that the second tile overwrote the first instead of being
    // added beside it.
    EXPECT_EQ(std::count_if(list.begin(), list.end(), [](const auto& t) { return t.Get() != nullptr; }), 1);
    // A tile whose cell lies outside the grid is turned away, not written past the list.
    auto& outside = MakeTile(Loose(Cell(S::Hidden), {7, 1}));
    EXPECT_EQ(list.size(), 6u);
    EXPECT_EQ(std::count_if(list.begin(), list.end(), [&](const auto& t) { return t.Get() == &outside; }), 0);
    (void)decoration;
}

TEST_F(MazeTileTest, ATapReportsTheTileWithTheServicesExploreFlagAndTheBubbleConfirmsItsCell) {
    auto& service = StartMaze();
    auto& tile = MakeTile(TileAt(1, 0));
    // Declared before the subscriptions because the handlers capture these vectors by reference;
    // locals are destroyed in reverse order, so the vectors outlive the handles.
    std::vector<MazeTileViewModel*> selected;
    std::vector<Engine::Vec2> confirmed;
    auto onSelected = DomainEvents::Subscribe<Zidavo::Client::MazeTileSelectionEvent>(
        [&](const Zidavo::Client::MazeTileSelectionEvent& e) { selected.push_back(e.SelectedTile.Get()); });
    auto onConfirmed = DomainEvents::Subscribe<Zidavo::Client::MazeConfirmExploreEvent>(
        [&](const Zidavo::Client::MazeConfirmExploreEvent& e) { confirmed.push_back(e.TileData.Coord); });

    // The flag is changed between two taps on the same tile: the tile copies it from the service
    // when tapped, and both taps must be reported whatever its value.
    service.SetIsExploreActive(true);
    tile.OnTap();
    EXPECT_TRUE(tile.IsExploreActive());
    service.SetIsExploreActive(false);
    tile.OnTap();
    EXPECT_FALSE(tile.IsExploreActive()) << "taken afresh at each tap";
    EXPECT_EQ(selected, (std::vector<MazeTileViewModel*>{&tile, &tile}));

    // Selecting opens the bubble, and confirming raises the event with the tile's own data, hence
    // the coordinate (1, 0).
    tile.OnSelect();
    EXPECT_TRUE(tile.IsBubbleActive());
    tile.OnBubbleConfirm();
    EXPECT_EQ(confirmed, (std::vector<Engine::Vec2>{{1, 0}}));
    tile.UpdateTile(TileAt(1, 0), false, nullptr);
    EXPECT_FALSE(tile.IsBubbleActive()) << "an update closes the bubble";
    tile.SetIsHiddenAndAdjacentToSelected(true);
    EXPECT_TRUE(tile.IsHiddenAndAdjacentToSelected());
}

TEST_F(MazeTileTest, TheCelebrationNamesTheFirstEarnedRewardButNotAShard) {
    auto record = SmallMaze();
    auto earned = [](const std::string& key, int quantity) {
        auto reward = std::make_shared<Duvevoze::Common::GrantedLineItemAdjustmentDto>();
        reward->SetCommodityKey(key);
        reward->SetQuantity(quantity);
        return reward;
    };
    // Order counts: only the first entry is named, so "Stars" with 9 must not appear in the texts.
    record->EarnedRewards = RecordModel::MakeList<std::shared_ptr<Duvevoze::Common::GrantedLineItemAdjustmentDto>>(
        {earned("BonusRoll", 3), earned("Stars", 9)});
    using Duvevoze::Zidavo::Common::DiceCommodityDto;
    using Commodities = Duvevoze::Client::Services::CommodityService<DiceCommodityDto>;
    auto rolls = std::make_shared<DiceCommodityDto>();
    rolls->Key = "BonusRoll";
    rolls->Name = "Bonus Roll";
    rolls->PluralName = "Bonus Rolls";
    // The manifest sits on a shared instance and must be in place before the celebration looks up
    // the reward's name.
    Commodities::Instance().SetCommodityManifest(std::make_shared<Duvevoze::Client::Services::CommodityManifest<DiceCommodityDto>>(
        RecordModel::MakeMap<std::string, std::shared_ptr<DiceCommodityDto>>({{"BonusRoll", rolls}})));
    StartMaze(record);
    auto& tile = MakeTile(TileAt(1, 0));
    auto& celebration = world->CreateObject("Celebration", &tile.GetGameObject());
    // Starts inactive so that the later active check can only pass if playing the celebration
    // switched it on.
    celebration.SetActive(false);
    tile._celebration = Engine::Ref<Engine::GameObject>(&celebration);
    tile.PlayTileCelebrationAnim();
    EXPECT_EQ(tile.RewardQuantity(), "+3");
    EXPECT_EQ(tile.RewardName(), "Bonus Rolls") << "the commodity's plural name";
    EXPECT_TRUE(celebration.ActiveSelf());

    // Replaces the first reward in the live event data. The next play has to read it afresh and
    // clear both texts, or "+3" and "Bonus Rolls" would remain from the first run.
    maze->MazeEventDto()->EarnedRewards->front() = earned("Maze.Paws.VanityDice.Shard", 1);
    tile.PlayTileCelebrationAnim();
    EXPECT_EQ(tile.RewardQuantity(), "");
    EXPECT_EQ(tile.RewardName(), "");
    tile.GetGameObject().SetActive(false);
    EXPECT_FALSE(celebration.ActiveSelf()) << "a disabled tile hides its celebration";
    // Clears the shared instance so that later tests don't find this manifest. The checks above
    // are EXPECTs, which carry on after a failure, so this line is still reached.
    Commodities::Instance().SetCommodityManifest(nullptr);
}

TEST_F(MazeTileTest, APrizeBoxTileAlwaysTellsTheScreenTheAnswerIsReady) {
    // Counts across all three cases, so the expected 1, 2 and 3 mean exactly one event per call: a
    // missing one would leave the screen waiting, and a doubled one would show in the next count.
    int ready = 0;
    auto onReady = DomainEvents::Subscribe<Zidavo::Client::ExploreMazeResponseReadyEvent>([&](const auto&) { ++ready; });
    auto& bare = MakeTile(Loose(Cell(S::Explored, 0, "PrizeBox.Gold")));
    bare.AnimateSingleRewardIcon();
    EXPECT_EQ(ready, 1) << "no animation: at once";

    // An animation whose clip cannot play ends its run without a completion.
    auto& tile = MakeTile(Loose(Cell(S::Explored, 0, "PrizeBox.Gold")));
    auto& box = world->CreateObject("PrizeBoxOpen", &tile.GetGameObject());
    tile._prizeBoxOpenAnimation = Engine::Ref<Zidavo::Client::SequenceableAnimation>(&box.AddComponent<Zidavo::Client::SequenceableAnimation>());
    // Lets the newly added animation component start before it is asked to play.
    Step();
    tile.AnimateSingleRewardIcon();
    // This path answers over frames, unlike the other two, which are checked straight after the
    // call without a step.
    Step(3);
    EXPECT_EQ(ready, 2);
    box.SetActive(false);
    tile.AnimateSingleRewardIcon();
    EXPECT_EQ(ready, 3) << "a hidden animation: at once";
}

}  // namespace
}  // namespace MazeUiTests
