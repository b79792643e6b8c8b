// The legacy tutorial board played through its script: the five guided
// turns, the free play, the last turn and the end of the game.
#include "tests/tutorial/scripted_BoardFixture.h"

#include "gameplay/views/GameboardViewEvents.h"

namespace TutorialTest {
namespace {

using Duvevoze::Common::FtueEvent;
using Duvevoze::Common::GameStatus;

// Plays the board from its opening to the game over and checks what the script deals, scores and
// announces. The script's turn index starts at 0: values 0 to 4 are the guided turns, 5 covers the
// whole free play and 6 is the last turn. Each test opens the board first and must play the turns
// in order, because totals and script position carry over from turn to turn.
class TutorialScriptTest : public TutorialBoardTest {};

TEST_F(TutorialScriptTest, TheBoardStartsWithTheDevicePlayerAgainstLadyTumblewick)
{
    Open();
    const auto game = board->GetGame();
    ASSERT_TRUE(game);
    EXPECT_EQ(game->Player1->DisplayName.value_or(""), "You");
    EXPECT_EQ(game->Player1->UserId, -1);
    EXPECT_EQ(game->Player1->Level, 1);
    EXPECT_EQ(game->Player2->DisplayName.value_or(""), "Lady Tumblewick");
    EXPECT_EQ(game->Player2->UserId, -2);
    for (const auto& player : {game->Player1, game->Player2}) {
        EXPECT_EQ(player->GameBonusRollCount, 1);
        // A cell value of -1 means the box is open, so 13 of them make an untouched board.
        EXPECT_EQ(std::count(player->State->GameBoard->begin(), player->State->GameBoard->end(), -1), 13);
    }
    EXPECT_EQ(TurnIndex(), 0);
    EXPECT_TRUE(board->ShowNext());
    EXPECT_EQ(board->CurrentTutorialMessage(), "The goal of the game is to score more points than your opponent!");
    EXPECT_TRUE(board->IsNavigationLocked());
}

TEST_F(TutorialScriptTest, TheGuidedTurnsDealTheScriptedDiceAndReachTheScriptedTotals)
{
    // Each inner list of rolls holds all five dice as they lie after one roll, held dice included.
    // The totals mine and theirs are running sums, not the points of the turn.
    struct TurnCase {
        int turn;
        std::vector<std::vector<int>> rolls;
        RollCategory box;
        int points;
        int mine;
        int theirs;
    };
    const TurnCase cases[] = {
        {1, {{6, 6, 6, 6, 1}}, RollCategory::Sixes, 24, 24, 18},
        {2, {{5, 5, 3, 1, 2}, {5, 5, 4, 3, 5}, {5, 5, 5, 1, 5}}, RollCategory::Fives, 20, 44, 48},
        {3, {{5, 1, 2, 5, 3}, {5, 5, 4, 5, 1}, {5, 5, 5, 5, 6}}, RollCategory::FourOfAKind, 26, 70, 88},
        {4, {{1, 2, 3, 1, 3}, {1, 2, 3, 4, 3}, {1, 2, 3, 4, 5}}, RollCategory::LargeStraight, 40, 110, 138},
        {5, {{4, 4, 1, 2, 4}, {4, 4, 3, 4, 4}, {4, 4, 4, 4, 4}}, RollCategory::Vuzezuv, 50, 160, 163},
    };
    Open();
    // All cases run on one board, so their order matters: 24, then 24 + 20 = 44, then 70, 110 and
    // 160. A wrong score in one turn also shows in the totals of later ones.
    for (const TurnCase& c : cases) {
        if (c.turn == 5) {
            // Turn 5 starts with no die held: its first step applies the game
            // again, which lets go of turn 4's holds.
            EXPECT_EQ(TurnIndex(), 4);
            EXPECT_EQ(StepIndex(), 0);
            for (int held : board->HeldDice()) EXPECT_EQ(held, 0);
        }
        EXPECT_EQ(PlayGuidedTurn(c.turn, c.box), c.rolls) << "turn " << c.turn;
        EXPECT_EQ(board->GetGame()->Player1->State->Cell(static_cast<int>(c.box)), c.points) << "turn " << c.turn;
        EXPECT_EQ(MyTotal(), c.mine) << "turn " << c.turn;
        EXPECT_EQ(TheirTotal(), c.theirs) << "turn " << c.turn;
    }
    EXPECT_EQ(TurnIndex(), 5);  // the free play
}

TEST_F(TutorialScriptTest, TheOtherBoxesOfTurnsThreeAndFourScoreTheirOwnPoints)
{
    Open();
    PlayGuidedTurn(1);
    PlayGuidedTurn(2);
    // The dice 5, 5, 5, 5 and 6 add up to 26 in this box as well, so the total matches the
    // FourOfAKind path.
    PlayGuidedTurn(3, RollCategory::ThreeOfAKind);
    EXPECT_EQ(MyTotal(), 70);
    // The small straight pays 30 where the large one pays 40, which leaves this game 10 points
    // behind from here on.
    PlayGuidedTurn(4, RollCategory::SmallStraight);
    EXPECT_EQ(MyTotal(), 100);
    PlayGuidedTurn(5);
    EXPECT_EQ(MyTotal(), 150);
}

TEST_F(TutorialScriptTest, TheWholeGameRaisesThirtyThreeStepEventsAndEndsOnTheGameOver)
{
    std::map<int, int> stepsPerTurn;
    // Subscribed before the board opens, so that steps raised during the opening are counted too.
    // The event numbers turns from 1, unlike TurnIndex.
    DomainEventSubscription onStep =
        DomainEvents::Subscribe<FtueEvent>([&](const FtueEvent& e) { ++stepsPerTurn[e.Step]; });
    std::vector<std::string> order;
    DomainEventSubscription onCompleted = DomainEvents::Subscribe<GameboardEvents::TutorialCompletedEvent>(
        [&](const auto& e) { order.push_back(e.Skipped ? "skipped" : "completed"); });
    std::shared_ptr<Duvevoze::Zidavo::Common::GameDto> over;
    DomainEventSubscription onOver = DomainEvents::Subscribe<GameboardEvents::TutorialGameOverEvent>([&](const auto& e) {
        order.push_back("over");
        over = e.Game;
    });
    Open();
    for (int turn = 1; turn <= 5; ++turn) PlayGuidedTurn(turn, turn == 4 ? RollCategory::LargeStraight : RollCategory::FourOfAKind);
    // Seven game turns pass while the script stays on index 5. Five guided turns, these seven and
    // the last one fill the 13 boxes.
    for (int gameTurn = 6; gameTurn <= 12; ++gameTurn) {
        ASSERT_EQ(TurnIndex(), 5) << gameTurn;
        PlayFreeTurn();
    }
    ASSERT_EQ(TurnIndex(), 6);
    PlayLastTurn();
    // The counts add up to the total: 6 + 6 + 5 + 5 + 4 + 1 + 6 = 33. The free play raises a
    // single step event although it lasts seven turns.
    EXPECT_EQ(stepsPerTurn, (std::map<int, int>{{1, 6}, {2, 6}, {3, 5}, {4, 5}, {5, 4}, {6, 1}, {7, 6}}));
    EXPECT_EQ(order, (std::vector<std::string>{"completed", "over"}));
    ASSERT_TRUE(over);
    const auto& me = *over->Player1;
    const auto& her = *over->Player2;
    EXPECT_EQ(me.State->TurnCount, 13);
    EXPECT_EQ(std::count(me.State->GameBoard->begin(), me.State->GameBoard->end(), -1), 0);
    // The status is Won whichever side is ahead; only WinningPlayerId tells who it was. The test
    // accepts either winner.
    EXPECT_EQ(over->Status, me.Score == her.Score ? GameStatus::Tied : GameStatus::Won);
    if (me.Score != her.Score) {
        // The fallback 0 is neither player's id, so a missing winner fails the check.
        EXPECT_EQ(over->WinningPlayerId.value_or(0), me.Score > her.Score ? -1 : -2);
    }
    EXPECT_EQ(TutorialGameboardViewModel::Flow()->CurrentStep(), nullptr);
}

TEST_F(TutorialScriptTest, ASecondShowingAfterTheStartPlaysAFreshGameFromTheFirstStep)
{
    Open();
    PlayGuidedTurn(1);
    const auto first = board->GetGame();
    // Hiding the board and showing it again is what starts the second game. The turn played before
    // it makes any leftover score or script position visible.
    board->GetGameObject().SetActive(false);
    board->Show(false);
    Step();
    EXPECT_NE(board->GetGame(), first);
    EXPECT_EQ(TurnIndex(), 0);
    EXPECT_EQ(StepIndex(), 0);
    EXPECT_EQ(MyTotal(), 0);
    EXPECT_TRUE(board->ShowNext());
    PlayGuidedTurn(1);
    // A total of 24 rather than 48 shows that nothing of the first game's score was kept.
    EXPECT_EQ(MyTotal(), 24);
}

}  // namespace
}  // namespace TutorialTest
