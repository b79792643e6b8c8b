// Turns 1 to 3 of the tutorial game: a prepared position into Sixes, three
// rolls with holds into Fives, and three or four of a kind in the lower section.
#include "gameplay/game/Game.h"
#include "records/game/TurnRecords.h"
#include "tutorial/scripted/TutorialScriptSupport.h"

namespace Zidavo::Client {

using namespace TutorialScript;
using F = FooterButtons;

// Walks through one prepared result instead of three real rolls: step 1 plants the dice, and the
// later steps explain where they score and what the opponent does. Steps are left in three ways:
// through ProgressTutorial, through the tapped box in step 2, and through a timer started when
// step 4 is progressed.
void TutorialCreation::CreateTurn1(std::function<void()> nextTurn)
{
    auto turn = std::make_shared<TutorialTurn>(nextTurn);
    const auto next = Next(turn);
    std::vector<TutorialStep> steps(6);

    steps[0].Execute = Do([](TBoard& b) {
        b.SetHideFullButtons(true);
        b.SetShowRoll(false);
        b.ShadeEntireBoard();
        b.SetShowHeader(true);
        b.SetShowTutorialMessage(true);
        b.SetCurrentTutorialMessage(Text("FirstTurnIntroText", "The goal of the game is to score more points than your opponent!",
                                         "First text that plays for the first turn of the tutorial"));
        b.SetShowNext(true);
        b.StartBounce(F::NEXT);
        // Scrolling stays off until step 3 is progressed; in between, step 2 brings the wanted box
        // into view with ScrollToScore.
        b.SetScoreboardScrolls(false);
        b.SetShowOpponentsRoll(false);
        b.SetSubmitTurnsDisabled(true);
        b.SetShowScoreArrows(true);
        b.SetShowDiceRoll(true);
    });
    steps[0].ProgressTutorial = Do([next](TBoard& b) {
        b.SetHideFullButtons(false);
        b.SetShowRoll(true);
        b.SetShowNext(false);
        b.StopBounce(F::NEXT);
        b.ClearAllArrows();
        next();
    });

    steps[1].Execute = Do([](TBoard& b) {
        b.ReapplyGame();
        // A fresh card: thirteen boxes, each at -1 for open.
        b.SetPlayerGameboard(std::vector<int>(13, -1));
        b.SetPlayerTurnCount(0);
        b.SetRollsRemaining(0);
        b.SetCurrentRollSequenceNumber(1);
        b.SetBonusRollUsed(true);
        b.SetDisableBonusRolls(true);
        b.StartBounce(F::ROLL);
        // Rolls remaining was just set to 0 although the player is asked to roll, so the count is
        // hidden here and comes back when the step is progressed.
        b.SetShowRollCount(false);
        // Plants three equal rolls that agree with the dice set below. For d 0 to 3 the die is a
        // six and kept; for d 4 it is a one and not kept.
        std::vector<std::vector<TBoard::RollRecord>> rolls;
        for (int r = 0; r < 3; ++r) {
            std::vector<TBoard::RollRecord> dice(5);
            for (int d = 0; d < 5; ++d) {
                dice[static_cast<size_t>(d)].Die = d < 4 ? 6 : 1;
                dice[static_cast<size_t>(d)].Kept = d < 4;
            }
            rolls.push_back(dice);
        }
        b.SetPlayerRolls(rolls);
        b.SetPlayerRolledDie({6, 6, 6, 6, 1, 1, 1, 1, 1, 1, 1});
        // Holds are given here as face values, with 0 for a die that is not held: the four sixes
        // are held and the one is free. Step 2 lets them all go with five zeros.
        b.SetHeldDiceArray({6, 6, 6, 6, 0});
        b.SetNumDieUsed(6);
        b.SetDetectGameboardClick(true);
        b.SetCurrentTutorialMessage(
            Text("FirstTurnRollText", "Roll your dice to score points!", "Text shown on the roll of the first turn of the tutorial"));
        b.EnableSubmitTurns();
        b.SetCanRoll(true, true);
    });
    steps[1].ProgressTutorial = Do([next](TBoard& b) {
        b.SetDetectGameboardClick(false);
        b.SetShowRollCount(true);
        b.SetCanRoll(false, false);
        next();
    });

    steps[2].Execute = Do([](TBoard& b) {
        b.ScrollToScore(RollCategory::Sixes);
        b.SetHeldDiceArray({0, 0, 0, 0, 0});
        b.FreePlay = true;
        b.HighlightRollCategory(RollCategory::Sixes);
        b.SetGameboardCellsAnimated(true, {RollCategory::Sixes});
        b.SetShowPlay(true);
        b.SetCurrentTutorialMessage(Text("FirstTurnSuggestSpotText",
                                         "Play your dice combination in a single box. Tap on the blue square!",
                                         "Text suggesting where the player should play their score on the firstTurn"));
        b.SetSubmitTurnsDisabled(true);
        b.LockAllCellsExcept({RollCategory::Sixes});
    });
    // The tap itself calls next, so this step needs no progress handler. Submitting is shut in
    // this step's entry and opened in the entry of step 3, which means Sixes has to be chosen
    // before it can be played.
    steps[2].OnScoreClicked = OnBox([next](TBoard& b, RollCategory category) {
        if (category != RollCategory::Sixes) return;
        b.SetLockCell(RollCategory::Sixes, true);
        b.SetGameboardCellsAnimated(false);
        next();
    });

    steps[3].Execute = Do([](TBoard& b) {
        b.EnableSubmitTurns();
        b.SetCurrentTutorialMessage(Text(
            "FirstTurnPlayText",
            "This combo is worth 24 points! In this box, score all Sixes (6 + 6 + 6 + 6 = 24), but the One doesn't score.",
            "Shown during the tutorial when the player is about to play their first turn"));
    });
    steps[3].ProgressTutorial = Do([next](TBoard& b) {
        b.FreePlay = false;
        b.SetShowRoll(false);
        b.SetScoreboardScrolls(true);
        next();
    });

    steps[4].Execute = Do([](TBoard& b) {
        b.SetCurrentTutorialMessage(Text("FirstTurnOpponentText", "You're winning 24-0! Next, I'll roll my dice.",
                                         "Shown during the tutorial on the opponent's first turn."));
        b.SetForceHideRoll(true);
        b.SetShowPlay(false);
        b.SetShowNext(true);
        b.StartBounce(F::NEXT);
        b.SetSubmitTurnsDisabled(true);
        // The text announces 24-0, so the player's score is refreshed in the same step.
        b.UpdatePlayerScore();
    });
    steps[4].ProgressTutorial = Do([next](TBoard& b) {
        // The dice 6, 3, 6, 2, 6 hold three sixes, hence 18. The card is given whole each time, so
        // the cards of the later turns repeat this box; a changed value here must be changed there
        // too.
        b.SetOpponentGameboard(Card({{RollCategory::Sixes, 18}}));
        OpponentMove(b, RollCategory::Sixes, 18, {6, 3, 6, 2, 6});
        b.SetWaitingForDMSTurn(true);
        b.SetShowHeader(false);
        // Next is disabled for the 1.5 seconds before step 5, so a second press cannot make the
        // opponent's move again. Step 5 enables it.
        b.SetDisableNext(true);
        b.DelayAction(1.5f, next);
    });

    steps[5].Execute = Do([](TBoard& b) {
        b.SetWaitingForDMSTurn(false);
        b.SetDisableNext(false);
        b.SetShowHeader(true);
        b.SetCurrentTutorialMessage(Text("FirstTurnEndText", "Only 18! You're winning 24-18!",
                                         "Shown during tutorial after opponent Lady Tumblewick makes her first move."));
        b.SetShowOpponentsRoll(true);
        b.SetShowNext(true);
        // The box was filled when the move was made, but the score rises here, together with the
        // opponent's dice and the text that says 24-18.
        AddOpponentPoints(b, 18);
        b.RefreshAllProperties(true);
    });
    steps[5].ProgressTutorial = Do([next](TBoard& b) {
        b.ClearShades();
        b.SetShowHeader(false);
        b.StopBounce(F::NEXT);
        b.SetShowRoll(false);
        b.DelayNextEnable(1.0f);
        next();
    });

    turn->AddSteps(std::move(steps));
    Append(turn);
}

// Teaches holding: an introduction, a first roll, two hold gates, then the play into Fives and the
// opponent's result. The opponent's move is already made in step 0 but stays out of sight until
// step 5, so the dice, box and points of that move are spread over both ends of the turn.
void TutorialCreation::CreateTurn2(std::function<void()> nextTurn)
{
    auto turn = std::make_shared<TutorialTurn>(nextTurn);
    const auto next = Next(turn);
    std::vector<TutorialStep> steps(6);

    steps[0].Execute = Do([](TBoard& b) {
        // First roll 5, 5, 3, 1, 2; with slots 1 and 2 held, 4, 3, 5 go to slots 3 to 5; with slot
        // 5 held too, 5 and 1 go to slots 3 and 4. That leaves 5, 5, 5, 1, 5, the 20 points named
        // in step 4, so dice, gates and text must change together.
        StartRollingTurn(b, {5, 5, 3, 1, 2, 4, 3, 5, 5, 1, 1}, 1);
        b.SetSubmitTurnsDisabled(true);
        // 2, 3, 4, 4, 5 contains the run 2-3-4-5, hence a small straight for 30. Step 5 adds the
        // points and fills the box.
        OpponentMove(b, RollCategory::SmallStraight, 30, {2, 3, 4, 4, 5});
        b.ReapplyGame();
        b.SetHideFullButtons(true);
        b.SetShowRoll(false);
        b.SetShowOpponentsRoll(false);
        b.SetShowHeader(false);
        b.SetShowTutorialMessage(false);
        b.SetShowTutorialMessageGameboard(true);
        b.SetCurrentTutorialMessage(Text("SecondTurnInto",
                                         "Here in the UPPER SECTION, each box scores all dice that match that box's number.",
                                         "The intro text shown during the introduction of the second turn."));
        b.SetLockAllCells(true);
        // The board is brought to the upper section first and then kept there; the progress
        // handler below lets it scroll again.
        b.ScrollToScore(RollCategory::Ones);
        b.SetScoreboardScrolls(false);
        b.StartBounce(F::NEXT);
    });
    steps[0].ProgressTutorial = Do([next](TBoard& b) {
        b.SetScoreboardScrolls(true);
        b.StopBounce(F::NEXT);
        b.SetHideFullButtons(false);
        b.SetShowNext(false);
        b.SetCanRoll(true, true);
        next();
    });

    steps[1].Execute = Do([](TBoard& b) {
        b.SetShowRoll(true);
        b.SetCurrentTutorialMessage(Text("SecondTurnRollText",
                                         "Roll up to 3 times to make the best combo! The button shows how many Rolls you have left.",
                                         "Shown during the tutorial during the roll of the second turn"));
        b.SetLowerShadeRollCategory(RollCategory::Sixes);
        b.StartBounce(F::ROLL);
        b.SetDetectGameboardClick(true);
    });
    steps[1].ProgressTutorial = Do([next](TBoard& b) {
        b.SetCanRoll(false, true);
        b.ClearAllArrows();
        // Lifts the forced hiding of the roll that step 4 of turn 1 switched on.
        b.SetForceHideRoll(false);
        next();
    });

    steps[2] = HoldGate({1, 2}, {3, 4, 5}, {1, 2}, [](TBoard& b) {
        b.SetCurrentTutorialMessage(Text("SecondTurnSuggestSpot", "You can tap dice to hold them between Rolls. Tap the Fives now!",
                                         "First suggestion shown during the tuturoial during the roll of the second turn after "
                                         "the first roll to suggest dice to hold"));
    }, Do([next](TBoard& b) {
        b.AdvanceDelayedAction();
        b.SetLowerShadeRollCategory(RollCategory::Sixes);
        b.ClearAllArrows();
        next();
    }));

    // Slots 3 and 4 are the two dice still to be rolled, so they are locked against holding. This
    // gate adds no entry actions of its own.
    steps[3] = HoldGate({5}, {3, 4}, {1, 2, 5}, nullptr, Do([next](TBoard& b) {
        b.AdvanceDelayedAction();
        next();
    }));

    steps[4].Execute = Do([](TBoard& b) {
        b.SetCurrentTutorialMessage(Text("SecondTurnHoldText", "Play your combo on Fives. It's worth 5 + 5 + 5 + 5 = 20 points!",
                                         "Shown during the tutorial on the second turn when the player is ready to submit they're score"));
        b.SetGameboardCellsAnimated(true, {RollCategory::Fives});
        b.LockAllCellsExcept({RollCategory::Fives});
        b.ScrollToScore(RollCategory::Fives);
        b.SetSubmitTurnsDisabled(true);
        b.FreePlay = true;
    });
    // Unlike in turn 1, the tap does not move the script on: it opens submitting and shows Play,
    // and the step is left through its progress handler. Taps on other boxes are ignored.
    steps[4].OnScoreClicked = OnBox([](TBoard& b, RollCategory category) {
        if (category != RollCategory::Fives) return;
        b.SetLockCell(RollCategory::Fives, true);
        b.SetGameboardCellsAnimated(false);
        b.EnableSubmitTurns();
        b.SetShowPlay(true);
    });
    steps[4].ProgressTutorial = Do([next](TBoard& b) {
        b.FreePlay = false;
        b.SetShowPlay(false);
        b.UpdatePlayerScore();
        b.SetForceHideRoll(true);
        // Next is shown but disabled through the 1.5 second wait and for 2 more seconds in step 5,
        // so the opponent's result cannot be skipped before it has been seen.
        b.SetDisableNext(true);
        b.SetShowNext(true);
        b.SetShowHeader(false);
        b.SetWaitingForDMSTurn(true);
        b.DelayAction(1.5f, next);
    });

    steps[5].Execute = Do([](TBoard& b) {
        b.SetWaitingForDMSTurn(false);
        b.SetShowHeader(true);
        b.SetShowTutorialMessage(false);
        b.SetShowTutorialMessageGameboard(false);
        b.SetShowOpponentsRoll(true);
        // Brings the opponent to 18 + 30 = 48, which is also the sum of the two boxes on the card
        // set below.
        AddOpponentPoints(b, 30);
        b.SetOpponentGameboard(Card({{RollCategory::Sixes, 18}, {RollCategory::SmallStraight, 30}}));
        b.RefreshAllProperties(true);
        b.DelayAction(2.0f, Do([](TBoard& board) { board.SetDisableNext(false); }));
    });
    // Nothing on the board has to change here, so next is used without Do; its weak reference
    // already covers a turn that is gone.
    steps[5].ProgressTutorial = next;

    turn->AddSteps(std::move(steps));
    Append(turn);
}

// Leads the player to four fives and a six for the lower section, then shows the opponent's large
// straight. The last step needs no press: its timer carries the script into turn 4.
void TutorialCreation::CreateTurn3(std::function<void()> nextTurn)
{
    auto turn = std::make_shared<TutorialTurn>(nextTurn);
    const auto next = Next(turn);
    std::vector<TutorialStep> steps(5);

    steps[0].Execute = Do([](TBoard& b) {
        // First roll 5, 1, 2, 5, 3; with slots 1 and 4 held, 5, 4, 1 go to slots 2, 3 and 5; with
        // slot 2 held too, 5 and 6 go to slots 3 and 5. The result 5, 5, 5, 5, 6 adds up to the 26
        // points named in step 3.
        StartRollingTurn(b, {5, 1, 2, 5, 3, 5, 4, 1, 5, 6, 1}, 2);
        b.ReapplyGame();
        b.SetSubmitTurnsDisabled(true);
        b.SetForceHideRoll(false);
        b.SetShowNext(false);
        b.SetDisableNext(false);
        b.SetShowPlay(false);
        b.SetShowRoll(true);
        b.SetShowTutorialMessageGameboard(true);
        b.SetShowOpponentsRoll(false);
        b.SetShowHeader(false);
        b.ClearShades();
        b.ScrollToLowerSection();
        b.SetScoreboardScrolls(false);
        b.SetCanRoll(true, true);
        b.StartBounce(F::ROLL);
        b.SetDetectGameboardClick(true);
        b.SetCurrentTutorialMessage(Text("ThirdTurnRollText", "Here in the LOWER SECTION, special combos are worth lots of points!",
                                         "Shown during the tutorial on the third turn when the player is making the first roll"));
    });
    steps[0].ProgressTutorial = Do([next](TBoard& b) {
        b.SetScoreboardScrolls(true);
        b.ClearAllArrows();
        // Drops a delayed action that may still be waiting, so that it cannot fire in the middle
        // of the hold steps.
        b.ClearDelayedAction();
        b.SetShowTutorialMessageGameboard(false);
        b.SetShowTutorialMessage(false);
        next();
    });

    steps[1] = HoldGate({1, 4}, {2, 3, 5}, {1, 4}, [](TBoard& b) { b.ClearShades(); }, Do([next](TBoard& b) {
        b.AdvanceDelayedAction();
        next();
    }));
    // Slot 2 became a five on the second roll and joins slots 1 and 4. Slots 3 and 5 stay locked,
    // since they are the ones to be rolled again.
    steps[2] = HoldGate({2}, {3, 5}, {1, 2, 4}, nullptr, Do([next](TBoard& b) {
        b.AdvanceDelayedAction();
        next();
    }));

    steps[3].Execute = Do([](TBoard& b) {
        b.FreePlay = true;
        b.SetShowPlay(true);
        b.SetShowHeader(true);
        b.SetShowTutorialMessage(true);
        b.SetShowTutorialMessageGameboard(false);
        b.SetCurrentTutorialMessage(Text("ThirdTurnSuggestSpot",
                                         "3 or 4 of a Kind scores ALL your dice! (5 + 5 + 5 + 5 + 6 = 26 points)",
                                         "Shown during the tutorial after player completes their 3rd turn, suggesting a spot to play the roll"));
        b.ScrollToScore(RollCategory::FourOfAKind);
        b.SetGameboardCellsAnimated(true, {RollCategory::ThreeOfAKind, RollCategory::FourOfAKind});
        b.LockAllCellsExcept({RollCategory::ThreeOfAKind, RollCategory::FourOfAKind});
    });
    // Both boxes are accepted because four equal dice also count as three of a kind, and either
    // one scores the full 26.
    steps[3].OnScoreClicked = OnBox([](TBoard& b, RollCategory category) {
        if (category != RollCategory::ThreeOfAKind && category != RollCategory::FourOfAKind) return;
        b.SetGameboardCellsAnimated(false);
        b.EnableSubmitTurns();
    });
    steps[3].ProgressTutorial = Do([next](TBoard& b) {
        b.FreePlay = false;
        b.SetShowPlay(false);
        b.SetShowRoll(true);
        b.UpdatePlayerScore();
        b.SetLockAllCells(true);
        // The roll stays hidden through the opponent's move; the first step of turn 4 lifts this
        // again.
        b.SetForceHideRoll(true);
        OpponentMove(b, RollCategory::LargeStraight, 40, {2, 3, 4, 5, 6});
        b.SetShowHeader(false);
        b.SetWaitingForDMSTurn(true);
        // Calls next after 1.5 seconds. The lines below still run first, so the game is applied
        // again before step 4 shows the result.
        b.DelayAction(1.5f, next);
        b.ReapplyGame();
        b.SetCanRoll(true, false);
    });

    steps[4].Execute = Do([next](TBoard& b) {
        b.SetWaitingForDMSTurn(false);
        b.SetShowHeader(true);
        b.SetShowTutorialMessage(false);
        b.SetShowOpponentsRoll(true);
        b.SetSubmitTurnsDisabled(true);
        // Brings the opponent to 48 + 40 = 88, matching 18 + 30 + 40 on the card below.
        AddOpponentPoints(b, 40);
        b.SetOpponentGameboard(
            Card({{RollCategory::Sixes, 18}, {RollCategory::SmallStraight, 30}, {RollCategory::LargeStraight, 40}}));
        b.RefreshAllProperties(true);
        // The result stays for 2 seconds and then the turn ends by itself, which is why this step
        // has no progress handler.
        b.DelayAction(2.0f, next);
    });

    turn->AddSteps(std::move(steps));
    Append(turn);
}

}  // namespace Zidavo::Client
