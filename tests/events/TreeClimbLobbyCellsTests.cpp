// The tree-climb lobby cells over the fixture's tree (score 10 unless said):
// the flags of each kind of cell, the reward's picture and texts, the time a
// timed milestone has left, and the tap that opens the reward's details (the
// general popup, or the vanity-dice screen reached by name), which marks a
// timed reward seen when the climb reaches it.
#include "tests/events/TreeClimbClimbFixture.h"

#include "events/treeclimb/TreeClimbVanityDiceRewardInfos.h"
#include "store/ports/EconomyPorts.h"

namespace TreeClimbTests {
namespace {

using Zidavo::Client::TreeClimbLobbyCellViewModel;

// Test pictures are values holding a string, so a sprite is compared by its name; null, or a value
// of any other type, reads as "(none)".
std::string TreeClimbCellArt(const Engine::Value& sprite) {
    if (sprite.IsNull()) return "(none)";
    const auto name = sprite.TryAs<std::string>();
    return name ? *name : "(none)";
}

// Builds a cell whose reward has exactly one line, of the given key and quantity. The reward is
// made here and not taken from the manager's tree, and its key comes from the score: 12 gives
// "t12" for a timed cell, 15 gives "f15" for any other type.
CellModel TreeClimbCellWith(CellType type, int score, const std::string& key, int32_t quantity) {
    CellModel cell(type, score);
    if (type == CellType::TimedMilestone) {
        // No expiry is set, so a cell built here has no time left to tell.
        cell.TimedReward = Timed("t" + std::to_string(score), score, std::nullopt);
        cell.TimedReward->Rewards = RecordModel::MakeList<Ptr<LineItemAdjustmentDto>>({Line(key, quantity)});
    } else {
        cell.FixedReward = Fixed("f" + std::to_string(score), score);
        cell.FixedReward->Rewards = RecordModel::MakeList<Ptr<LineItemAdjustmentDto>>({Line(key, quantity)});
    }
    return cell;
}

// Starts every test with the player at score 10: the fixed rewards at 5 and 10 are reached, while
// the timed one at 12, the fixed one at 15 and the goal at 20 still lie ahead.
class TreeClimbLobbyCellsTest : public TreeClimbClimbTest {
protected:
    void SetUp() override {
        TreeClimbClimbTest::SetUp();
        StartWith(Tree(10));
    }
};

TEST_F(TreeClimbLobbyCellsTest, EachKindOfCellShowsItsFlags) {
    struct Case {
        CellType type;
        int score;
        // The rows are filled by position, so this order must match the columns below. At score 10
        // the cell at 5 is granted without glowing, the one at 10 is granted and glows, and the
        // one at 12 is neither.
        bool milestone, padding, endGoal, fixed, timed, glowing, granted, timedPadding;
    };
    // Score 10, timed reward at 12 active (not expired, not seen).
    const Case cases[] = {
        {CellType::FixedMilestone, 5, true, false, false, true, false, false, true, false},
        {CellType::FixedMilestone, 10, true, false, false, true, false, true, true, false},
        {CellType::TimedMilestone, 12, true, false, false, false, true, false, false, false},
        {CellType::EndGoal, 20, false, false, true, false, false, false, false, false},
        {CellType::Padding, 0, false, true, false, false, false, false, true, true},
    };
    for (const Case& c : cases) {
        TreeClimbLobbyCellViewModel& cell = AddCell(CellModel(c.type, c.score));
        SCOPED_TRACE(c.score);
        EXPECT_EQ(cell.IsMilestone(), c.milestone);
        EXPECT_EQ(cell.IsPadding(), c.padding);
        EXPECT_EQ(cell.IsEndGoal(), c.endGoal);
        EXPECT_EQ(cell.IsFixedMilestone(), c.fixed);
        EXPECT_EQ(cell.IsTimedMilestone(), c.timed);
        EXPECT_EQ(cell.IsGlowing(), c.glowing);
        EXPECT_EQ(cell.IsRewardGranted(), c.granted);
        EXPECT_EQ(cell.IsTimedRewardPadding(), c.timedPadding);
        EXPECT_FALSE(cell.IsMe());
        EXPECT_TRUE(cell.IsDataReady());
        EXPECT_EQ(cell.ScoreInt(), c.score);
        EXPECT_EQ(cell.Score(), std::to_string(c.score) + " pts");
    }
    // Any other value leaves the cell without a record.
    TreeClimbLobbyCellViewModel& cell = *cells.front();
    // The reused cell goes from a record to a plain string, so the checks below also prove that
    // nothing of the earlier record lingers: its score falls back to 0.
    cell.SetData(Engine::Value::From(std::string("not a cell")));
    EXPECT_FALSE(cell.IsDataReady());
    EXPECT_FALSE(cell.IsMilestone());
    EXPECT_EQ(cell.ScoreInt(), 0);
    // A boxed copy of a record (as a lobby's list hands its entries) is taken too.
    cell.SetData(Engine::Value::Box(CellModel(CellType::EndGoal, 20)));
    EXPECT_TRUE(cell.IsEndGoal());
    EXPECT_EQ(cell.ScoreInt(), 20);
}

TEST_F(TreeClimbLobbyCellsTest, AMilestoneShowsItsRewardsPictureAndQuantity) {
    struct Case {
        CellType type;
        std::string key;
        int32_t quantity;
        std::string art, text;
    };
    // Below 1000 the quantity is written in full, from 1000 on in thousands with a decimal just
    // where it is needed: 999 gives "x999", 1000 gives "x1k", 1500 gives "x1.5k" and 20000 gives
    // "x20k".
    const Case cases[] = {
        {CellType::FixedMilestone, "BonusRoll", 5, "bonus roll", "x5"},
        {CellType::FixedMilestone, "ZizizevEdud", 999, "diamond", "x999"},
        {CellType::TimedMilestone, "ZizizevEdud", 1000, "diamond", "x1k"},
        {CellType::FixedMilestone, "BonusRoll", 1500, "bonus roll", "x1.5k"},
        {CellType::FixedMilestone, "BonusRoll", 20000, "bonus roll", "x20k"},
        // a vanity item has no quantity (nor a picture without its manifest item)
        {CellType::FixedMilestone, "Legendary.VF.1", 1, "(none)", ""},
        {CellType::TimedMilestone, "Paws.VanityDice", 1, "(none)", ""},
    };
    for (const Case& c : cases) {
        TreeClimbLobbyCellViewModel& cell = AddCell(TreeClimbCellWith(c.type, 7, c.key, c.quantity));
        EXPECT_EQ(TreeClimbCellArt(cell.RewardSprite()), c.art) << c.key;
        EXPECT_EQ(cell.RewardText(), c.text) << c.key << " " << c.quantity;
        EXPECT_EQ(cell.PointsText(), "7") << "the score and the snowflake's inline sprite (none without a manifest)";
    }
    // No reward line: a mystery.
    CellModel mystery(CellType::FixedMilestone, 15);
    // This milestone has no reward record at all; the next one has a record with an empty list of
    // lines. Both must end as the mystery picture with no quantity text.
    TreeClimbLobbyCellViewModel& unknown = AddCell(mystery);
    EXPECT_EQ(TreeClimbCellArt(unknown.RewardSprite()), "mystery");
    EXPECT_EQ(unknown.RewardText(), "");
    mystery.FixedReward = Fixed("f15", 15);
    mystery.FixedReward->Rewards = RecordModel::MakeList<Ptr<LineItemAdjustmentDto>>({});
    TreeClimbLobbyCellViewModel& empty = AddCell(mystery);
    EXPECT_EQ(TreeClimbCellArt(empty.RewardSprite()), "mystery");
    EXPECT_EQ(empty.RewardText(), "");
    // A cell that is no milestone sets up no reward.
    EXPECT_EQ(AddCell(CellModel(CellType::EndGoal, 20)).PointsText(), "");
    // The formatter returns the bare number; the "x" seen in the texts above is not part of its
    // result.
    EXPECT_EQ(TreeClimbLobbyCellViewModel::FormatQuantity(250), "250");
}

TEST_F(TreeClimbLobbyCellsTest, TheMazeCoinsPictureArrivesWithTheMazeArtForTheRecordStillShown) {
    // Stands in for the maze art and keeps the callback instead of answering, so the test chooses
    // when the picture arrives and can change the cell's record first.
    struct TreeClimbCellMazeArt final : Zidavo::Client::IMazeAssets {
        void GetMazePervasiveAssets(std::function<void(const Engine::Value&)> answer) override {
            ++asked;
            // A later request replaces the stored callback, and calling it does not clear it, so
            // the test can answer more than once.
            pending = std::move(answer);
        }
        std::function<void(const Engine::Value&)> pending;
        int asked = 0;
    } maze;
    CommonServiceFactory::Register<Zidavo::Client::IMazeAssets>(maze);
    TreeClimbLobbyCellViewModel& cell = AddCell(TreeClimbCellWith(CellType::FixedMilestone, 5, "Maze.Currency", 30));
    // The quantity does not wait for the art: "x30" is there while the picture is still missing.
    EXPECT_EQ(TreeClimbCellArt(cell.RewardSprite()), "(none)");
    EXPECT_EQ(cell.RewardText(), "x30");
    ASSERT_TRUE(maze.pending);
    std::vector<std::string> raised;
    // Listening starts after the cell is set up, so the list holds just what the arriving art
    // announces. A change without a name is skipped.
    Engine::Subscription onRaised = cell.ListenOnPropertyChanged([&](KivoGUI::PropertyName name, const Engine::Value& value) {
        if (name && *name == "RewardSprite") raised.push_back(TreeClimbCellArt(value));
    });
    maze.pending(Engine::Value::From(std::string("maze coin")));
    EXPECT_EQ(TreeClimbCellArt(cell.RewardSprite()), "maze coin");
    EXPECT_EQ(raised, (std::vector<std::string>{"maze coin"})) << "announced with its value";
    // A second maze record on the same cell shows the coin at once, with no further answer from
    // the test.
    cell.SetData(Engine::Value::BoxShared(std::make_shared<CellModel>(TreeClimbCellWith(CellType::FixedMilestone, 10, "Maze.Currency", 3))));
    EXPECT_EQ(TreeClimbCellArt(cell.RewardSprite()), "maze coin");
    EXPECT_EQ(maze.asked, 1) << "the art is asked for once";

    // An answer for an earlier record leaves the picture of the one shown now.
    TreeClimbLobbyCellViewModel& other = AddCell(TreeClimbCellWith(CellType::FixedMilestone, 5, "Maze.Currency", 30));
    // The record is swapped while the art is still awaited; the late coin must not replace the
    // bonus roll.
    other.SetData(Engine::Value::BoxShared(std::make_shared<CellModel>(TreeClimbCellWith(CellType::FixedMilestone, 5, "BonusRoll", 1))));
    maze.pending(Engine::Value::From(std::string("late coin")));
    EXPECT_EQ(TreeClimbCellArt(other.RewardSprite()), "bonus roll");
    onRaised = {};
    CommonServiceFactory::Unregister<Zidavo::Client::IMazeAssets>(maze);
}

TEST_F(TreeClimbLobbyCellsTest, ATimedMilestoneTellsItsTimeLeftInTotalHours) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Hours are not carried into days: 26 * 3600 + 30 * 60 is 95400 seconds, which gives 26 hours
    // and 1800 seconds over, so "26h 30m 0s". An expiry already 5 seconds past stops at zero and
    // never shows a negative time.
    const Case cases[] = {{26 * 3600 + 30 * 60, "26h 30m 0s"}, {24 * 3600, "24h 0m 0s"}, {23 * 3600 + 59 * 60, "23h 59m 0s"},
                          {59, "0h 0m 59s"}, {-5, "0h 0m 0s"}};
    for (const Case& c : cases) {
        CellModel timed(CellType::TimedMilestone, 12);
        // The expiry is counted from the fixture's fixed clock, so the text can be compared to the
        // second.
        timed.TimedReward = Timed("t12", 12, clock.now.AddSeconds(c.seconds));
        EXPECT_EQ(AddCell(timed).TimedRewardTimeLeft(), c.text) << c.seconds;
    }
    // A missing expiry and a cell that is not timed both give an empty text, which keeps them
    // apart from an expired reward's "0h 0m 0s".
    CellModel noExpiry(CellType::TimedMilestone, 12);
    noExpiry.TimedReward = Timed("t12", 12, std::nullopt);
    EXPECT_EQ(AddCell(noExpiry).TimedRewardTimeLeft(), "");
    CellModel fixed(CellType::FixedMilestone, 12);
    EXPECT_EQ(AddCell(fixed).TimedRewardTimeLeft(), "");
}

TEST_F(TreeClimbLobbyCellsTest, ATapOpensTheRewardPopupUnlessTheLobbyClimbs) {
    CellModel five(CellType::FixedMilestone, 5);
    five.FixedReward = manager->GetFixedRewardByScore(5);
    TreeClimbLobbyCellViewModel& cell = AddCell(five);
    manager->RaiseBeginClimbingEvent();
    cell.TapShowMilestoneInfos();
    // The same number of steps brings the popup up further down, so its absence here means the tap
    // was refused and not merely that the popup is late.
    Step(4);
    EXPECT_FALSE(PopupShowing()) << "a tap during a climb does nothing";
    manager->RaiseEndClimbingEvent();
    cell.TapShowMilestoneInfos();
    Step(4);
    ASSERT_TRUE(PopupShowing());
    EXPECT_EQ(popup->Type(), Zidavo::Client::TreeClimbRewardType::Fixed);
    EXPECT_TRUE(popup->IsRewardGranted()) << "score 10 reached 5";
    EXPECT_EQ(TreeClimbCellArt(popup->RewardImage()), "bonus roll");

    // Another cell while the popup shows: the popup takes the new reward in place.
    CellModel twelve(CellType::TimedMilestone, 12);
    twelve.TimedReward = manager->GetTimedRewardByScore(12);
    EXPECT_TRUE(AddCell(twelve).ShowMilestoneInfos());
    Step(4);
    EXPECT_TRUE(PopupShowing());
    EXPECT_EQ(popup->Type(), Zidavo::Client::TreeClimbRewardType::Timed);
    EXPECT_FALSE(manager->IsTimedRewardClaimed(*twelve.TimedReward)) << "a tap outside a climb marks nothing seen";
}

TEST_F(TreeClimbLobbyCellsTest, AVanityDieOpensTheVanityScreenInPlaceOfThePopup) {
    auto& vanityObject = world->CreateObject("TreeClimbVanityDice");
    auto& vanity = vanityObject.AddComponent<Zidavo::Client::TreeClimbVanityDiceRewardInfosViewModel>();
    vanityObject.SetActive(false);
    vanity.OnLoaded();

    CellModel five(CellType::FixedMilestone, 5);
    five.FixedReward = manager->GetFixedRewardByScore(5);
    AddCell(five).ShowMilestoneInfos();
    Step(4);
    ASSERT_TRUE(PopupShowing());
    // This cell is a fixed milestone like the one before it, so the choice of screen comes from
    // the reward's key and not from the kind of cell.
    TreeClimbLobbyCellViewModel& dice = AddCell(TreeClimbCellWith(CellType::FixedMilestone, 15, "Paws.VanityDice", 1));
    EXPECT_TRUE(dice.ShowMilestoneInfos());
    Step(4);
    EXPECT_EQ(stack->Current(), &vanity) << "the popup went, the vanity screen came";
    // The popup must leave the stack altogether, not just lie covered by the vanity screen; the
    // way back below asks the same of the vanity screen.
    EXPECT_FALSE(stack->IsViewInStack(popup));
    EXPECT_EQ(vanity.Type(), Zidavo::Client::TreeClimbRewardType::Fixed);
    ASSERT_TRUE(vanity.Reward());
    EXPECT_EQ(vanity.Reward()->CommodityKey().value_or(""), "Paws.VanityDice");
    TreeClimbLobbyCellViewModel& timedDice = AddCell(TreeClimbCellWith(CellType::TimedMilestone, 12, "Frost.VanityDice", 1));
    EXPECT_TRUE(timedDice.ShowMilestoneInfos());
    Step(4);
    EXPECT_EQ(stack->Current(), &vanity);
    EXPECT_EQ(vanity.Type(), Zidavo::Client::TreeClimbRewardType::Timed) << "filled in place";
    EXPECT_EQ(vanity.Reward()->CommodityKey().value_or(""), "Frost.VanityDice");
    // And back: a plain reward swaps the vanity screen for the popup.
    // Once the popup is all the way out (a screen on its way refuses to come back).
    ASSERT_TRUE(StepUntil([&] { return !popup->IsTransitioning(); }, 40));
    // This call returns the outcome itself where ShowMilestoneInfos gives a bool, so the test can
    // insist on Shown.
    EXPECT_EQ(AddCell(five).OpenMilestoneInfos(), TreeClimbLobbyCellViewModel::InfosOpening::Shown);
    Step(4);
    EXPECT_TRUE(PopupShowing());
    EXPECT_FALSE(stack->IsViewInStack(&vanity));
}

TEST_F(TreeClimbLobbyCellsTest, ATimedMilestoneReachedInAClimbIsMarkedSeenForThisPlayer) {
    CellModel twelve(CellType::TimedMilestone, 12);
    // The reward comes from the manager because it is compared with the manager's active one
    // below; one built by hand would not be that object.
    twelve.TimedReward = manager->GetTimedRewardByScore(12);
    TreeClimbLobbyCellViewModel& cell = AddCell(twelve);
    ASSERT_EQ(manager->GetActiveTimedReward(), twelve.TimedReward);
    // The climb must have begun first: the same call outside a climb marks nothing, as the popup
    // test above checks.
    manager->RaiseBeginClimbingEvent();
    EXPECT_TRUE(cell.ShowMilestoneInfos());
    EXPECT_TRUE(manager->IsTimedRewardClaimed(*twelve.TimedReward));
    // The preference's name joins a prefix, the user's id 42 and the reward's key t12, so what one
    // player has seen does not count for another.
    EXPECT_TRUE(world->GetPrefs().HasKey("TreeClimb.TimedRewardSeen.42.t12"));
    EXPECT_FALSE(world->GetPrefs().HasKey("t12")) << "never the bare key";
    // Once seen, the reward stops being the active one even though its time has not run out.
    EXPECT_EQ(manager->GetActiveTimedReward(), nullptr);

    // A key that cannot name a preference is not written.
    CellModel bad(CellType::TimedMilestone, 13);
    // The climb is still on and the reward has a day left, so neither of these can be why it stays
    // unmarked; the slash in its key is what differs.
    bad.TimedReward = Timed("a/b", 13, clock.now.AddDays(1));
    AddCell(bad).ShowMilestoneInfos();
    EXPECT_FALSE(manager->IsTimedRewardClaimed(*bad.TimedReward));
    EXPECT_FALSE(world->GetPrefs().HasKey("a/b"));
}

TEST_F(TreeClimbLobbyCellsTest, WithoutAPopupInViewsATapOpensNothing) {
    // With the popup's name cleared from the registry the call must report false and leave the
    // stack empty, with no half-opened screen.
    views->SetNamed(Zidavo::Client::TreeClimbRewardInfosViewModel::ViewName, nullptr);
    CellModel five(CellType::FixedMilestone, 5);
    five.FixedReward = manager->GetFixedRewardByScore(5);
    EXPECT_FALSE(AddCell(five).ShowMilestoneInfos());
    EXPECT_EQ(stack->Current(), nullptr);
}

}  // namespace
}  // namespace TreeClimbTests
