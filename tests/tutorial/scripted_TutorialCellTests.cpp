// The score cells of the tutorial on the new board: the icon of each
// category, the tip that the first tap opens and the next one closes, one
// tip at a time, locked cells, the tip's Submit, and the events that close it.
#include "tests/tutorial/scripted_NewScriptFixture.h"

#include <algorithm>
#include <vector>

#include "content/images/StaticImages.h"
#include "gameplay/board/GameboardEvents.h"
#include "ui/framework/events/FrameworkEvents.h"

namespace TutorialTest {
namespace {

// Taps score cells on the new board and follows three things that must agree: the cell's own
// tooltip flag, the shared tip and the pending score. Most tests first play through the guided
// turns, because in the free play the player may choose a box. Opening a tip on an open box after
// a roll sets a pending score, and closing the tip must clear it. Tips can be closed by a cell, by
// the tool, by the back key or by an event, so the tests check each of these ways.
class TutorialCellTest : public NewScriptTest {
protected:
    // Into the free play, rolled: every cell open, any box may be tapped.
    void RollInFreePlay()
    {
        Open();
        for (int turn = 1; turn <= 5; ++turn) PlayNewGuidedTurn(turn);
        // Waits frame by frame until the player may roll again, for at most 60 * 12 = 720 frames,
        // so a board that gets stuck cannot hang the test.
        for (int frame = 0; frame < 60 * 12 && !board->CanRoll(); ++frame) Step();
        Roll();
    }
    // Asks all 13 cells, so a pending score left behind on a cell other than the tapped one is
    // found as well.
    int Pending()
    {
        int count = 0;
        for (int i = 0; i < 13; ++i) count += TipCell(static_cast<RollCategory>(i)).HasPendingScore() ? 1 : 0;
        return count;
    }
};

TEST_F(TutorialCellTest, EachCellShowsItsCategorysIcon)
{
    // The images must exist, and a frame must have run, before the board opens, so that the
    // service can be found when the cells look for their icons.
    auto& holder = world.CreateObject("Images");
    auto& images = holder.AddComponent<StaticImages>();
    images._onesCellIcon = Engine::Value(std::string("ones"));
    images._fullHouseCellIcon = Engine::Value(std::string("full house"));
    images._chanceCellIcon = Engine::Value(std::string("chance"));
    Step();
    ASSERT_NE(FindService<StaticImages>(), nullptr);
    Open();
    EXPECT_EQ(TipCell(RollCategory::Ones).NewCellIcon().As<std::string>(), "ones");
    EXPECT_EQ(TipCell(RollCategory::FullHouse).NewCellIcon().As<std::string>(), "full house");
    EXPECT_EQ(TipCell(RollCategory::Chance).NewCellIcon().As<std::string>(), "chance");
    EXPECT_FALSE(TipCell(RollCategory::Ones).IsOrvikStyle());
    // Every cell has its tip's target, the top rows open below.
    for (int i = 0; i < 13; ++i) {
        auto& cell = TipCell(static_cast<RollCategory>(i));
        EXPECT_NE(cell.ScoreTipTarget(), nullptr) << i;
        // Cells 0 and 1 have the arrow on top of the tip, which therefore hangs below them; the
        // other cells have their tip above.
        EXPECT_EQ(cell.ScoreTipArrowLocation(), i < 2 ? ArrowLocation::Top : ArrowLocation::Bottom) << i;
    }
}

TEST_F(TutorialCellTest, TheFirstTapOpensTheTipWithThePendingScoreAndTheSecondClosesBoth)
{
    RollInFreePlay();
    std::vector<GameboardEvents::ScoreTipsDisplayedEvent> placed;
    // Listens before the first tap, since the tip's position is announced only through this event.
    DomainEventSubscription onPlaced = DomainEvents::Subscribe<GameboardEvents::ScoreTipsDisplayedEvent>(
        [&](const auto& e) { placed.push_back(e); });
    Tap(RollCategory::Chance);
    EXPECT_TRUE(TipCell(RollCategory::Chance).IsTooltipVisible());
    EXPECT_TRUE(TipCell(RollCategory::Chance).HasPendingScore());
    ASSERT_NE(Tip(), nullptr);
    EXPECT_TRUE(Tip()->ShowTip);
    EXPECT_TRUE(Tip()->ShowSubmit);
    EXPECT_TRUE(Tip()->EnableSubmit);
    EXPECT_EQ(Tip()->MessageText(), "");
    EXPECT_TRUE(New().IsScoreTipDisplayed());
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_TRUE(placed[0].DisplayAboveTarget);
    const auto* target = TipCell(RollCategory::Chance).ScoreTipTarget();
    // The tip is anchored half the target's height above its position. With a position of 10 and a
    // height of 2, the expected y is 11.
    EXPECT_FLOAT_EQ(placed[0].TargetPosition.y, target->GetGameObject().GetTransform().Position().y + 0.5f * target->Size().y);

    Tap(RollCategory::Chance);
    EXPECT_FALSE(TipCell(RollCategory::Chance).IsTooltipVisible());
    EXPECT_FALSE(Tip()->ShowTip);
    EXPECT_EQ(Pending(), 0);

    // Another cell: the first tip closes, only the new cell has a pending score.
    Tap(RollCategory::Ones);
    Tap(RollCategory::Twos);
    EXPECT_FALSE(TipCell(RollCategory::Ones).IsTooltipVisible());
    EXPECT_TRUE(TipCell(RollCategory::Twos).IsTooltipVisible());
    EXPECT_EQ(Pending(), 1);
    EXPECT_TRUE(TipCell(RollCategory::Twos).HasPendingScore());

    // A scored cell: the tip says so and offers no Submit; no pending score.
    Tap(RollCategory::Sixes);
    EXPECT_TRUE(TipCell(RollCategory::Sixes).IsTooltipVisible());
    EXPECT_FALSE(Tip()->ShowSubmit);
    EXPECT_EQ(Tip()->MessageText(), "*Combination committed!");
    EXPECT_EQ(Pending(), 0);

    // The tip's Submit plays the box.
    Tap(RollCategory::Twos);
    const int count = TurnCount();
    Submit();
    EXPECT_EQ(TurnCount(), count + 1);
    // A played box may be worth 0, so the check is for any value other than the open mark of -1.
    EXPECT_GE(Cell1(RollCategory::Twos), 0);
    EXPECT_FALSE(Tip()->ShowTip);
}

TEST_F(TutorialCellTest, TheToolsSubmitPlaysTheBoxAndTheNextTapOpensATipAgain)
{
    RollInFreePlay();
    Tap(RollCategory::Chance);
    const int count = TurnCount();
    // Submits through the tip object itself instead of the fixture's Submit, and must have the
    // same result: one more turn, a filled box and no tip or pending score left.
    Tip()->SubmitTurn();
    Step();
    EXPECT_EQ(TurnCount(), count + 1);
    EXPECT_GE(Cell1(RollCategory::Chance), 0);
    EXPECT_FALSE(Tip()->ShowTip);
    EXPECT_FALSE(TipCell(RollCategory::Chance).IsTooltipVisible());
    EXPECT_EQ(Pending(), 0);
    // A tap beside the tip closes it too; the cell's next tap opens it again.
    for (int frame = 0; frame < 60 * 12 && !board->CanRoll(); ++frame) Step();
    Roll();
    Tap(RollCategory::Ones);
    // Closing from outside must reset the cell's own state too. Otherwise the next tap would count
    // as the closing one and no tip would appear.
    New().Dismiss();
    EXPECT_FALSE(TipCell(RollCategory::Ones).IsTooltipVisible());
    Tap(RollCategory::Ones);
    EXPECT_TRUE(TipCell(RollCategory::Ones).IsTooltipVisible());
    EXPECT_TRUE(Tip()->ShowTip);
    EXPECT_TRUE(TipCell(RollCategory::Ones).HasPendingScore());
}

TEST_F(TutorialCellTest, SubmitBeforeARollOnlyClosesTheTip)
{
    RollInFreePlay();
    Tap(RollCategory::Chance);
    // Playing Chance ends the rolled turn, so that the wait below leads to a new turn in which no
    // dice have been rolled.
    Submit();
    for (int frame = 0; frame < 60 * 12 && !board->CanRoll(); ++frame) Step();
    // The wait can also end by running out of frames, so this makes sure that the turn has really
    // come.
    ASSERT_TRUE(board->CanRoll());
    const int count = TurnCount();
    Tap(RollCategory::Ones);
    EXPECT_TRUE(TipCell(RollCategory::Ones).IsTooltipVisible());
    EXPECT_FALSE(TipCell(RollCategory::Ones).HasPendingScore());
    EXPECT_FALSE(Tip()->EnableSubmit);
    EXPECT_EQ(Tip()->MessageText(), "*Roll your dice first");
    // Called on the cell directly, because the tip's own button is disabled at this point. The tip
    // must close while the turn count and the box stay as they were.
    TipCell(RollCategory::Ones).Submit();
    Step();
    EXPECT_FALSE(TipCell(RollCategory::Ones).IsTooltipVisible());
    EXPECT_EQ(TurnCount(), count);
    EXPECT_EQ(Cell1(RollCategory::Ones), -1);
}

TEST_F(TutorialCellTest, ALockedCellOpensNoTipAndHandsItsCategoryToTheStep)
{
    Open();
    Next();
    Next();
    Roll();
    std::vector<RollCategory> heard;
    TutorialStep* step = Flow().CurrentStep();
    ASSERT_NE(step, nullptr);
    // A copy is needed because the handler is replaced next. The wrapper notes the category and
    // then calls this copy, so the script still reacts to the tap as usual.
    const auto original = step->OnScoreClicked;
    step->OnScoreClicked = [&heard, original](RollCategory c) {
        heard.push_back(c);
        original(c);
    };
    Tap(RollCategory::Threes);
    EXPECT_EQ(heard, std::vector<RollCategory>{RollCategory::Threes});
    EXPECT_FALSE(TipCell(RollCategory::Threes).IsTooltipVisible());
    EXPECT_FALSE(TipCell(RollCategory::Threes).HasPendingScore());
    EXPECT_FALSE(Tip()->ShowTip);
}

TEST_F(TutorialCellTest, TheToolClosingClearsThePendingScoresAndTheUpperBonusTipClosesTheTip)
{
    RollInFreePlay();
    Tap(RollCategory::Chance);
    ASSERT_EQ(Pending(), 1);
    New().Dismiss();  // raises the tool's closing
    EXPECT_EQ(Pending(), 0);
    EXPECT_FALSE(Tip()->ShowTip);

    // Three taps open, close and open the tip again, which shows that the tool's closing left the
    // cell in step with the tip.
    Tap(RollCategory::Ones);
    Tap(RollCategory::Ones);
    Tap(RollCategory::Ones);
    ASSERT_TRUE(TipCell(RollCategory::Ones).IsTooltipVisible());
    New().OpenUpperBonusTip();
    EXPECT_FALSE(TipCell(RollCategory::Ones).IsTooltipVisible());
    EXPECT_FALSE(Tip()->ShowTip);
    EXPECT_EQ(Pending(), 0);
    // The board's own upper-bonus tip (not the tutorial's) leaves it alone.
    Tap(RollCategory::Ones);
    GameboardEvents::OpenUpperBonusTipEvent other;
    // Only the flag differs from the tutorial's event. The tip opened just before must survive it.
    other.IsTutorial = false;
    DomainEvents::Raise(other);
    EXPECT_TRUE(TipCell(RollCategory::Ones).IsTooltipVisible());
}

TEST_F(TutorialCellTest, TheBackKeyNavigatesBackAndClosesAnOpenTip)
{
    RollInFreePlay();
    // Counts the way back separately from the tip's toggles, because the back key raises the first
    // whether or not a tip is open.
    int back = 0;
    std::vector<bool> toggles;
    DomainEventSubscription onBack =
        DomainEvents::Subscribe<GameboardEvents::NavigateBackEvent>([&](const auto&) { ++back; });
    DomainEventSubscription onToggle = DomainEvents::Subscribe<GameboardEvents::ToggleSubmitToolEvent>(
        [&](const auto& e) { toggles.push_back(e.shouldDisplay); });
    // No tip open: the way back, and no tip comes up.
    DomainEvents::Raise(KivoGUI::HardwareBackEvent{});
    EXPECT_EQ(back, 1);
    EXPECT_FALSE(New().IsScoreTipDisplayed());
    Tap(RollCategory::Chance);
    ASSERT_TRUE(New().IsScoreTipDisplayed());
    ASSERT_TRUE(Tip()->ShowTip);
    // Drops what opening the tip recorded, so that the checks below see only what the back key
    // caused: at least one false and no true.
    toggles.clear();
    DomainEvents::Raise(KivoGUI::HardwareBackEvent{});
    EXPECT_EQ(back, 2);
    EXPECT_NE(std::find(toggles.begin(), toggles.end(), false), toggles.end()) << "the tip is told to close";
    EXPECT_EQ(std::find(toggles.begin(), toggles.end(), true), toggles.end());
    EXPECT_FALSE(New().IsScoreTipDisplayed());
    EXPECT_FALSE(Tip()->ShowTip);
    EXPECT_EQ(Pending(), 0) << "the closed tip takes its pending score with it";
}

}  // namespace
}  // namespace TutorialTest
