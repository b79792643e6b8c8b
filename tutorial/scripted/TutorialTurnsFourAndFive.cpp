// Turns 4 and 5 of the tutorial game: the straights, then the five of a kind
// (first the opponent's, then the player's own).
#include "gameplay/game/Game.h"
#include "records/game/LastRollDto.h"
#include "records/game/PlayerDto.h"
#include "tutorial/scripted/TutorialScriptSupport.h"

namespace Zidavo::Client {

using namespace TutorialScript;
using F = FooterButtons;

// Leads the player to 1-2-3-4-5 over three rolls, then plays the opponent's five of a kind. Steps
// 0 to 3 have a progress handler; step 4 has none and moves on by a timer. The steps are built in
// a local vector that is moved into the turn at the end, so a handler has to be set before
// AddSteps.
void TutorialCreation::CreateTurn4(std::function<void()> nextTurn)
{
    auto turn = std::make_shared<TutorialTurn>(nextTurn);
    const auto next = Next(turn);
    std::vector<TutorialStep> steps(5);

    steps[0].Execute = Do([](TBoard& b) {
        // The dice are dealt in the order they are rolled: 1, 2, 3, 1, 3 first; with slots 1 to 3
        // held, 4 and 3 go to slots 4 and 5; with slot 4 held too, 5 goes to slot 5. The holds
        // wanted in steps 1 and 2 must change together with this list.
        StartRollingTurn(b, {1, 2, 3, 1, 3, 4, 3, 5, 1, 1, 1}, 3);
        b.EnableSubmitTurns();
        b.ReapplyGame();
        b.SetForceHideRoll(false);
        b.SetShowHeader(false);
        b.SetShowNext(false);
        b.SetShowOpponentsRoll(false);
        b.SetShowRoll(true);
        b.StartBounce(F::ROLL);
        b.ClearShades();
        b.ClearAllArrows();
        b.SetDetectGameboardClick(true);
        b.SetCanRoll(true, true);
    });
    steps[0].ProgressTutorial = Do([next](TBoard& b) {
        b.StopBounce(F::ROLL);
        b.ClearDelayedAction();
        b.ClearShades();
        b.ClearAllArrows();
        // Submitting was open during the first roll and is closed from here until a straight is
        // tapped in step 3.
        b.SetSubmitTurnsDisabled(true);
        next();
    });

    const auto clearAndNext = Do([next](TBoard& b) {
        b.AdvanceDelayedAction();
        b.ClearShades();
        b.ClearAllArrows();
        next();
    });
    steps[1] = HoldGate({1, 2, 3}, {4, 5}, {1, 2, 3}, [](TBoard& b) {
        b.SetCanRoll(false, false);
        b.SetCurrentTutorialMessage(Text("FourthTurnHoldTextKey", "1-2-3! Not far from a Large Straight, which is five in a row.",
                                         "Show during the tuturoial during the roll of the fourth turn after the first roll to "
                                         "suggest dice to hold"));
        b.SetShowHeader(true);
        b.SetShowTutorialMessage(true);
        b.ClearShades();
        b.ClearAllArrows();
    }, clearAndNext);
    // Slots 1 to 3 are listed again as held, so the roll waits for the whole run 1-2-3-4 and not
    // just for the new die.
    steps[2] = HoldGate({4}, {5}, {1, 2, 3, 4}, [](TBoard& b) {
        b.SetCurrentTutorialMessage(Text("FourthTurnSecondHoldTextKey", "You rolled a 4! Hold it and keep rolling for a 5!",
                                         "Show during the tuturoial during the roll of the fourth turn after the second roll to "
                                         "suggest dice to hold"));
        b.SetShowHeader(true);
        b.SetShowTutorialMessage(true);
        b.ClearShades();
        b.ClearAllArrows();
    }, clearAndNext);

    steps[3].Execute = Do([](TBoard& b) {
        b.ScrollToScore(RollCategory::LargeStraight);
        b.SetGameboardCellsAnimated(true, {RollCategory::SmallStraight, RollCategory::LargeStraight});
        b.LockAllCellsExcept({RollCategory::SmallStraight, RollCategory::LargeStraight});
        b.SetShowPlay(true);
        b.SetCurrentTutorialMessage(Text("FourthTurnSuggestSpotTextKey", "1-2-3-4-5! A Large Straight is worth 40 points!",
                                         "Text suggesting where the player should play their score on the fourth turn."));
        b.FreePlay = true;
    });
    // Either straight is accepted, since 1-2-3-4-5 fits both boxes, though the text names the
    // large one. A tap elsewhere changes the message and leaves submitting as it was.
    steps[3].OnScoreClicked = OnBox([](TBoard& b, RollCategory category) {
        if (category == RollCategory::LargeStraight || category == RollCategory::SmallStraight) {
            b.EnableSubmitTurns();
            b.SetGameboardCellsAnimated(false);
            return;
        }
        b.SetCurrentTutorialMessage(Text("HintChooseSlot", "Choose a box before tapping Play.",
                                         "Text suggesting to select a box to play their score on the fourth turn."));
    });
    steps[3].ProgressTutorial = Do([next](TBoard& b) {
        b.SetSubmitTurnsDisabled(true);
        b.SetShowTutorialMessage(false);
        b.FreePlay = false;
        b.SetShowPlay(false);
        next();
    });

    // The move is made here, but its 50 points are added in step 0 of turn 5, which reads them
    // back from the opponent's LastRoll.
    steps[4].Execute = Do([next](TBoard& b) {
        OpponentMove(b, RollCategory::Vuzezuv, 50, {5, 5, 5, 5, 5});
        b.SetWaitingForDMSTurn(true);
        // The waiting flag is cleared before next(), because this is the last step and that call
        // leaves the turn.
        b.DelayAction(1.5f, Do([next](TBoard& board) {
            board.SetWaitingForDMSTurn(false);
            next();
        }));
        // Runs on into turn 5: the opponent's dice go and the message comes back.
        b.DelayAction(4.0f, Do([](TBoard& board) {
            board.SetShowOpponentsRoll(false);
            board.SetShowTutorialMessage(true);
        }));
    });

    turn->AddSteps(std::move(steps));
    Append(turn);
}

// Opens with the opponent's result, leads the player to five fours, and in its last step takes off
// the script's locks for the play that follows. Unlike turns 2 to 4 it sets the rolling state by
// hand instead of calling StartRollingTurn.
void TutorialCreation::CreateTurn5(std::function<void()> nextTurn)
{
    auto turn = std::make_shared<TutorialTurn>(nextTurn);
    const auto next = Next(turn);
    std::vector<TutorialStep> steps(4);

    steps[0].Execute = Do([](TBoard& b) {
        b.SetCurrentTutorialMessage(Text("TutorialFifthTurnRollText", "5 of a Kind! I score 50 Points with five of the same number!",
                                         "First text that plays for the fifth turn of the tutorial"));
        const auto game = b.GetGame();
        // The points belong to the move made at the end of turn 4, so they must be read before
        // this step's progress handler makes the next move. A missing game, player or roll adds
        // nothing.
        if (game && game->Player2 && game->Player2->LastRoll) AddOpponentPoints(b, game->Player2->LastRoll->Points);
        b.SetShowOpponentsRoll(true);
        b.SetShowHeader(true);
        b.SetShowTutorialMessage(true);
        // The script counts turns from 0, so the fifth turn is 4.
        b.SetPlayerTurnCount(4);
        b.SetRollsRemaining(3);
        b.SetCurrentRollSequenceNumber(-1);
        b.SetBonusRollUsed(true);
        b.SetDisableBonusRolls(true);
        // A card gives the whole board, so earlier boxes are repeated. 18 + 30 + 40 + 50 = 138,
        // the same sum as the points added turn by turn.
        b.SetOpponentGameboard(Card({{RollCategory::Sixes, 18},
                                     {RollCategory::SmallStraight, 30},
                                     {RollCategory::LargeStraight, 40},
                                     {RollCategory::Vuzezuv, 50}}));
        // The game applied again starts the turn afresh: this is where the
        // holds of turn 4 are let go.
        b.ReapplyGame();
        b.ClearShades();
        b.ClearAllArrows();
        // First roll 4, 4, 1, 2, 4; with slots 1, 2 and 5 held, 3 and 4 go to slots 3 and 4; with
        // slot 4 held too, the next 4 goes to slot 3 and makes five fours.
        b.SetPlayerRolledDie({4, 4, 1, 2, 4, 3, 4, 4, 1, 1, 1});
        b.SetShowRoll(true);
        b.SetCanRoll(true, true);
        b.SetLockAllCells(true);
        b.StartBounce(F::ROLL);
        b.SetDetectGameboardClick(true);
    });
    steps[0].ProgressTutorial = Do([next](TBoard& b) {
        // The opponent's reply is made as the player starts to roll, while the box with its 25
        // points goes on the card in the last step.
        OpponentMove(b, RollCategory::FullHouse, 25, {1, 1, 4, 4, 4});
        b.ClearAllArrows();
        b.SetShowOpponentsRoll(false);
        b.SetShowDiceRoll(true);
        next();
    });

    steps[1] = HoldGate({1, 2, 5}, {3, 4}, {1, 2, 5}, [](TBoard& b) {
        b.SetShowTutorialMessage(true);
        b.ClearAllArrows();
    }, Do([next](TBoard& b) {
        b.AdvanceDelayedAction();
        next();
    }));
    steps[2] = HoldGate({4}, {3}, {1, 2, 4, 5}, [](TBoard& b) { b.ClearAllArrows(); }, Do([next](TBoard& b) {
        b.AdvanceDelayedAction();
        next();
    }));

    steps[3].Execute = Do([](TBoard& b) {
        b.SetCurrentTutorialMessage(Text("TutorialFifthTurnSuggestText",
                                         "A 5 of a Kind is the best combo! Roll as many 5 of a Kinds as you can!",
                                         "Text that plays for the fifth turn of the tutorial when the user rolls a 5 of a kind"));
        b.SetShowTutorialMessageGameboard(true);
        b.SetGameboardCellsAnimated(true, {RollCategory::Vuzezuv});
        b.LockAllCellsExcept({RollCategory::Vuzezuv});
        b.ScrollToScore(RollCategory::Vuzezuv);
        b.SetShowPlay(true);
        b.FreePlay = true;
    });
    // This tap opens submitting, not the step's entry, so seeing the Play button is not enough to
    // play before the box is chosen.
    steps[3].OnScoreClicked = OnBox([](TBoard& b, RollCategory category) {
        if (category != RollCategory::Vuzezuv) return;
        b.SetLockCell(RollCategory::Vuzezuv, true);
        b.SetGameboardCellsAnimated(false);
        b.EnableSubmitTurns();
    });
    steps[3].ProgressTutorial = Do([next](TBoard& b) {
        b.SetRollsRemaining(3);
        b.SetForceHideRoll(true);
        b.RefreshAllProperties(true);

        b.StopBounce(F::NEXT);
        b.StopBounce(F::PLAY);
        b.SetShowPlay(false);
        b.SetGameboardCellsAnimated(false);
        b.SetSubmitTurnsDisabled(true);

        b.ClearShades();
        b.SetLockAllCells(false);
        // One entry per die: this takes off the tap locks that the hold gates of this turn put on.
        b.SetDieHoldLocks({false, false, false, false, false});
        b.SetScoreboardScrolls(true);

        b.SetShowHeader(false);
        b.SetShowTutorialMessage(false);
        b.SetShowTutorialMessageGameboard(false);
        // The text is set while the message is hidden. The timer below shows it after 4.5 seconds,
        // and the hide action takes it away again.
        b.SetCurrentTutorialMessage(Text("TutorialFifthTurnFinalText", "Nice work! Keep on playing and see if you can beat me!",
                                         "Final text that plays for the fifth turn of the tutorial"));

        b.UpdateOpponentScore();
        // The full house joins the card here, which brings the boxes to 18 + 25 + 30 + 40 + 50 =
        // 163.
        b.SetOpponentGameboard(Card({{RollCategory::Sixes, 18},
                                     {RollCategory::FullHouse, 25},
                                     {RollCategory::SmallStraight, 30},
                                     {RollCategory::LargeStraight, 40},
                                     {RollCategory::Vuzezuv, 50}}));

        b.DelayAction(4.5f, Do([](TBoard& board) { board.SetShowTutorialMessage(true); }));
        b.SetHideAction(Do([](TBoard& board) { board.SetShowTutorialMessage(false); }));

        b.SetCanRoll(true, false);
        next();
    });

    turn->AddSteps(std::move(steps));
    Append(turn);
}

}  // namespace Zidavo::Client
