// The tutorial board's guidance: the hold hint, the roll-first hint, the roll
// counter, locked boxes, the delayed-action slot, the skip dialog's key, the
// upper-bonus hint of the free play and the last turn's texts.
#include "tests/tutorial/scripted_BoardFixture.h"

#include "engine/Input.h"

namespace TutorialTest {
namespace {

class TutorialGuidanceTest : public TutorialBoardTest {
protected:
    void ToTurn(int turn)
    {
        Open();
        for (int t = 1; t < turn && t <= 5; ++t) PlayGuidedTurn(t, t == 4 ? RollCategory::LargeStraight : RollCategory::FourOfAKind);
    }
    void ToLastTurn()
    {
        ToTurn(6);
        for (int gameTurn = 6; gameTurn <= 12; ++gameTurn) PlayFreeTurn();
    }
};

TEST_F(TutorialGuidanceTest, ARefusedRollPointsAtTheMissingDiceForFourSecondsThenRestores)
{
    ToTurn(2);
    Next();
    Roll();  // 5, 5, 3, 1, 2: the fives are to be held
    const std::string message = board->CurrentTutorialMessage();
    Hold({1});
    Roll();
    EXPECT_EQ(board->GetCurrentRollSequenceNumber(), 0) << "the roll was refused";
    EXPECT_TRUE(board->ShowDieArrows());
    EXPECT_TRUE(board->ShowDieArrow(2));
    EXPECT_FALSE(board->ShowDieArrow(1));
    EXPECT_EQ(board->CurrentTutorialMessage(), "Tap the dice to hold them between rolls.");
    StepSeconds(3.5f);  // the roll's own quarter second included
    EXPECT_TRUE(board->ShowDieArrow(2));
    StepSeconds(0.4f);
    EXPECT_FALSE(board->ShowDieArrows());
    EXPECT_EQ(board->CurrentTutorialMessage(), message);
}

TEST_F(TutorialGuidanceTest, ARollWithinTheHintRestoresAtOnce)
{
    ToTurn(2);
    Next();
    Roll();
    const std::string message = board->CurrentTutorialMessage();
    Roll();  // refused: nothing held
    EXPECT_EQ(board->CurrentTutorialMessage(), "Tap the dice to hold them between rolls.");
    Hold({1, 2});
    EXPECT_TRUE(board->IsBouncing(FooterButtons::ROLL));
    Hold({2});  // released: the bounce stops, the arrow comes back
    EXPECT_FALSE(board->IsBouncing(FooterButtons::ROLL));
    EXPECT_TRUE(board->ShowDieArrow(2));
    Hold({2});
    Roll();
    EXPECT_EQ(board->GetCurrentRollSequenceNumber(), 1);
    EXPECT_FALSE(board->HasDelayedAction());
    EXPECT_EQ(board->CurrentTutorialMessage(), message);
    // Only the new five may be held now.
    Hold({3});
    EXPECT_EQ(board->HeldDice()[2], 0);
}

TEST_F(TutorialGuidanceTest, TheRollFirstHintLastsTwoSeconds)
{
    ToTurn(2);
    Next();
    ASSERT_TRUE(board->DetectGameboardClick());
    const std::string message = board->CurrentTutorialMessage();
    board->PlayedDiceBeforeRoll();
    EXPECT_EQ(board->CurrentTutorialMessage(), "Please Roll first in order to unlock the game board");
    EXPECT_TRUE(board->ShowRollArrows());
    board->PlayedDiceBeforeRoll();  // ignored while the hint shows
    StepSeconds(1.9f);
    EXPECT_TRUE(board->ShowRollArrows());
    StepSeconds(0.2f);
    EXPECT_FALSE(board->ShowRollArrows());
    EXPECT_EQ(board->CurrentTutorialMessage(), message);
    EXPECT_TRUE(board->ShowHeader());
}

TEST_F(TutorialGuidanceTest, TapsBeforeTheFirstRollChangeNothing)
{
    ToTurn(2);
    Next();
    const int step = StepIndex();
    Tap(RollCategory::Fives);
    Play();
    EXPECT_EQ(StepIndex(), step);
    EXPECT_FALSE(board->HasScored());
    EXPECT_EQ(MyTotal(), 24);
}

TEST_F(TutorialGuidanceTest, TheCounterShowsThreeTwoOneAndFreeAndWithoutBonusRollsTheThirdRollEndsTheRolls)
{
    ToTurn(2);
    Next();
    std::vector<std::string> shown{board->RollsRemaining()};
    Roll();
    shown.push_back(board->RollsRemaining());
    Hold({1, 2});
    Roll();
    shown.push_back(board->RollsRemaining());
    Hold({5});
    Roll();
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_EQ(board->GetCurrentRollSequenceNumber(), 3);
    EXPECT_FALSE(board->HaveBonusRolls());
}

TEST_F(TutorialGuidanceTest, TheLastTurnsCounterEndsOnTheFreeBonusRoll)
{
    ToLastTurn();
    StepSeconds(4.2f);
    std::vector<std::string> shown{board->RollsRemaining()};
    Roll();
    shown.push_back(board->RollsRemaining());
    Hold({1, 2, 3});
    Roll();
    shown.push_back(board->RollsRemaining());
    Hold({5});
    Roll();
    shown.push_back(board->RollsRemaining());
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "FREE"}));
    Roll();
    EXPECT_EQ(board->GetCurrentRollSequenceNumber(), 3);
    const auto values = Values();
    EXPECT_TRUE(std::all_of(values.begin(), values.end(), [&](int v) { return v == values[0]; }));
}

TEST_F(TutorialGuidanceTest, ALockedBoxInTurnFourAsksForABoxAndPlayStaysOff)
{
    ToTurn(4);
    Roll();
    Hold({1, 2, 3});
    Roll();
    Hold({4});
    Roll();
    Tap(RollCategory::Chance);
    EXPECT_EQ(board->CurrentTutorialMessage(), "Choose a box before tapping Play.");
    EXPECT_FALSE(board->CanSubmit());
    Tap(RollCategory::SmallStraight);
    EXPECT_TRUE(board->CanSubmit());
}

TEST_F(TutorialGuidanceTest, TheDelayedActionSlotRunsOnceAndNothingAfterItIsCleared)
{
    Open();
    int ran = 0;
    board->DelayAction(5.0f, [&] { ++ran; });
    board->AdvanceDelayedAction();
    board->AdvanceDelayedAction();
    StepSeconds(5.5f);
    EXPECT_EQ(ran, 1);
    board->DelayAction(1.0f, [&] { ++ran; });
    board->ClearDelayedAction();
    board->AdvanceDelayedAction();
    StepSeconds(1.5f);
    EXPECT_EQ(ran, 1);
    board->DelayNextEnable(1.5f);
    EXPECT_TRUE(board->DisableNext());
    EXPECT_TRUE(board->NextButtonOverlay());
    StepSeconds(1.6f);
    EXPECT_FALSE(board->DisableNext());
    EXPECT_FALSE(board->NextButtonOverlay());
}

TEST_F(TutorialGuidanceTest, EscapeTogglesTheSkipDialog)
{
    Open();
    world.GetInput().PressKey(Engine::KeyCode::Back);
    Step();
    EXPECT_TRUE(board->ShowSkipDialog());
    Step();
    world.GetInput().PressKey(Engine::KeyCode::Back);
    Step();
    EXPECT_FALSE(board->ShowSkipDialog());
}

TEST_F(TutorialGuidanceTest, ABoardDestroyedDuringADelayOrAHintLeavesNothingRunning)
{
    ToTurn(2);
    Next();
    Roll();
    Roll();  // refused: the 4 s hint is waiting
    PlayGuidedTurn(0);
    world.DestroyImmediate(*root);
    root = nullptr;
    board = nullptr;
    StepSeconds(5.0f);
    // The flow's steps find no board and do nothing.
    if (TutorialStep* step = TutorialGameboardViewModel::Flow()->CurrentStep(); step && step->Execute) step->Execute();
    EXPECT_EQ(TutorialCreation::Board(), nullptr);
}

TEST_F(TutorialGuidanceTest, TheUpperBonusHintShowsOnceForUpperTotalsFromFiftyToSixtyOne)
{
    struct Case {
        int upper;
        bool hint;
    };
    const Case cases[] = {{49, false}, {50, true}, {61, true}, {62, false}};
    ToTurn(6);
    ASSERT_EQ(TurnIndex(), 5);
    for (const Case& c : cases) {
        board->HasShownBonusHint = false;
        board->SetShowTutorialMessage(false);
        std::vector<int> card(13, -1);
        card[0] = c.upper;  // one upper box holds the whole upper total
        board->SetPlayerGameboard(card);
        board->ClearDelayedAction();
        StepSeconds(9.0f);
        board->SetCanRoll(true, false);  // as the played turn before leaves it
        Flow().CurrentStep()->Execute();
        EXPECT_EQ(board->HasShownBonusHint, c.hint) << c.upper;
        if (c.hint) {
            EXPECT_EQ(board->CurrentTutorialMessage(),
                      "You have " + std::to_string(c.upper) +
                          " Upper Section points! If you score 63 or higher in the Upper Section, you earn 35 bonus points!");
            EXPECT_TRUE(board->ShowTutorialMessage());
        }
        const float start = c.hint ? 4.0f : 0.0f;
        StepSeconds(start + 0.1f);
        EXPECT_TRUE(board->WaitingForDMSTurn()) << c.upper;
        StepSeconds(1.0f);
        EXPECT_FALSE(board->WaitingForDMSTurn()) << c.upper;
        EXPECT_FALSE(board->CanRoll()) << c.upper;
        StepSeconds(3.0f);
        EXPECT_TRUE(board->CanRoll()) << c.upper;
    }
    // Shown once: a later turn in range says nothing.
    board->HasShownBonusHint = false;
    std::vector<int> card(13, -1);
    card[0] = 55;
    board->SetPlayerGameboard(card);
    Flow().CurrentStep()->Execute();
    EXPECT_TRUE(board->HasShownBonusHint);
    board->SetCurrentTutorialMessage("");
    card[0] = 56;
    board->SetPlayerGameboard(card);
    Flow().CurrentStep()->Execute();
    EXPECT_EQ(board->CurrentTutorialMessage(), "");
}

TEST_F(TutorialGuidanceTest, TheLastTurnTellsALosingPlayerAndALevelOrLeadingOneApart)
{
    for (bool losing : {true, false}) {
        if (root) {
            world.DestroyImmediate(*root);
            root = nullptr;
            TutorialGameboardViewModel::ResetFlow();
        }
        ToLastTurn();
        ASSERT_EQ(TurnIndex(), 6);
        StepSeconds(2.0f);
        board->GetGame()->Player1->Score = board->GetGame()->Player2->Score + (losing ? -1 : 0);
        StepSeconds(2.2f);
        EXPECT_EQ(board->CurrentTutorialMessage(),
                  losing ? "I've got more points! You need a 5 of a Kind bonus in the last box to have a chance to win."
                         : "It's a close game! Playing a 5 of a Kind bonus in the last box could help.")
            << losing;
    }
}

}  // namespace
}  // namespace TutorialTest
