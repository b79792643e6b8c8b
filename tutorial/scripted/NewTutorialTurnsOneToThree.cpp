// Turns 1 to 3 of the new board's script: a prepared position into Sixes,
// three rolls with holds into Fives, and four of a kind in the lower section.
#include "gameplay/game/Game.h"
#include "records/game/TurnRecords.h"
#include "tutorial/scripted/NewTutorialScriptSupport.h"

namespace Zidavo::Client {

using namespace NewTutorialSteps;

namespace {

// The entry of turn 1's two Next steps.
void IntroEntry(TBoard& b, std::string message, bool scoreArrows)
{
    // Sets the whole intro view each time instead of relying on what is there, because
    // introProgress has hidden Next and brought back the roll before the second text starts.
    b.SetHideFullButtons(true);
    b.SetShowRoll(false);
    b.ShadeEntireBoard();
    b.SetShowHeader(true);
    b.SetShowTutorialMessage(true);
    b.SetCurrentTutorialMessage(std::move(message));
    b.SetShowNext(true);
    b.StartBounce(F::NEXT);
    b.SetScoreboardScrolls(false);
    b.SetShowOpponentsRoll(false);
    b.SetSubmitTurnsDisabled(true);
    b.SetShowScoreArrows(scoreArrows);
    b.SetShowDiceRoll(true);
}

}  // namespace

// Seven steps: two texts moved on by Next, a staged roll, the tap on Sixes, the submit, and two
// for the opponent's answer. Several switches are set in one step and undone in a later one, such
// as the hidden roll count, FreePlay and the disabled Next, so a step that is moved or removed
// must take its counterpart along.
void NewTutorialCreation::CreateTurn1(std::function<void()> nextTurn)
{
    auto turn = std::make_shared<TutorialTurn>(nextTurn);
    const auto next = Next(turn);
    std::vector<TutorialStep> steps(7);

    // Shared by both text steps. After the first text its changes last only until IntroEntry hides
    // the roll and shows Next again; after the second they stand and lead into the staged roll.
    const auto introProgress = Do([next](TBoard& b) {
        b.SetHideFullButtons(false);
        b.StartDevicePlayerTurn();
        b.SetShowRoll(true);
        b.SetShowNext(false);
        b.ClearAllArrows();
        next();
    });
    // The text is left to the localization data; its English default says the goal. [dc:new-tutorial-intro-text]
    steps[0].Execute = Do([](TBoard& b) {
        IntroEntry(b,
                   Text("FirstTurnIntroText", "The goal of the game is to score more points than your opponent!",
                        "First text that plays for the first turn of the tutorial"),
                   true);
    });
    steps[0].ProgressTutorial = introProgress;
    steps[1].Execute = Do([](TBoard& b) {
        IntroEntry(b,
                   Text("FirstTurnIntroText2", "Score points by rolling combinations of five dice.",
                        "Second text that plays for the first turn of the tutorial"),
                   false);
    });
    steps[1].ProgressTutorial = introProgress;

    // The staged roll: four Sixes kept from two earlier rolls, the last roll of the turn to make.
    steps[2].Execute = Do([](TBoard& b) {
        // The game is reapplied first, and the prepared card, counts, rolls and holds are then set
        // on the board.
        b.ReapplyGame();
        b.SetPlayerGameboard(std::vector<int>(13, -1));
        b.SetPlayerTurnCount(0);
        b.SetRollsRemaining(0);
        b.SetCurrentRollSequenceNumber(1);
        b.SetBonusRollUsed(true);
        b.SetDisableBonusRolls(true);
        b.StartBounce(F::ROLL);
        // The count is hidden because the turn starts at its last roll. The progress handler shows
        // it again.
        b.SetShowRollCount(false);
        std::vector<std::vector<TBoard::RollRecord>> rolls;
        // Three identical rolls, each with four Sixes kept and a One not kept, so the roll history
        // agrees with the held dice set below.
        for (int r = 0; r < 3; ++r) {
            std::vector<TBoard::RollRecord> dice(5);
            for (size_t d = 0; d < dice.size(); ++d) {
                dice[d].Die = d < 4 ? 6 : 1;
                dice[d].Kept = d < 4;
            }
            rolls.push_back(dice);
        }
        b.SetPlayerRolls(rolls);
        // From the fifth entry on every face is a One, so the die still to be rolled comes up 1
        // and the turn ends on 6 6 6 6 1, the 24 points that the later texts quote.
        b.SetPlayerRolledDie({6, 6, 6, 6, 1, 1, 1, 1, 1, 1, 1});
        // One entry for each die: its face while it is held, 0 while it is not. The next step
        // clears all five with zeros.
        b.SetHeldDiceArray({6, 6, 6, 6, 0});
        b.SetNumDieUsed(6);
        b.SetDetectGameboardClick(true);
        b.SetShowTutorialMessage(false);
        b.EnableSubmitTurns();
        b.SetCanRoll(true, true);
    });
    steps[2].ProgressTutorial = Do([next](TBoard& b) {
        b.SetDetectGameboardClick(false);
        b.SetShowRollCount(true);
        b.SetCanRoll(false, false);
        next();
    });

    // Choosing the box and submitting it are taught as two steps. Here Submit is off and Sixes is
    // the one box that can be tapped.
    steps[3].Execute = Do([](TBoard& b) {
        b.ScrollToScore(RollCategory::Sixes);
        b.SetHeldDiceArray({0, 0, 0, 0, 0});
        b.FreePlay = true;
        b.SetUpperShadeRollCategory(RollCategory::Sixes);
        b.SetLowerShadeRollCategory(RollCategory::Sixes);
        b.SetGameboardCellsAnimated(true, {RollCategory::Sixes});
        b.SetShowPlay(true);
        b.SetCurrentTutorialMessage(Text("FirstTurnSuggestSpotText",
                                         "Play your dice combination in a single box. Tap on the blue square!",
                                         "Text suggesting where the player should play their score on the firstTurn"));
        b.SetSubmitTurnsDisabled(true);
        b.LockAllCellsExcept({RollCategory::Sixes});
    });
    // The tap itself moves the script on, so this step has no progress handler. A tap on another
    // box is ignored.
    steps[3].OnScoreClicked = OnBox([next](TBoard& b, RollCategory category) {
        if (category != RollCategory::Sixes) return;
        b.SetGameboardCellsAnimated(false);
        next();
    });

    steps[4].Execute = Do([](TBoard& b) {
        // The box has been chosen by now, so Submit can come on without the risk of a turn sent
        // with no box.
        b.EnableSubmitTurns();
        b.SetCurrentTutorialMessage(Text(
            "FirstTurnPlayText",
            "This combo is worth 24 points! In this box, score all Sixes (6 + 6 + 6 + 6 = 24), but the One doesn't score.",
            "Shown during the tutorial when the player is about to play their first turn"));
    });
    steps[4].ProgressTutorial = Do([next](TBoard& b) {
        // The played box is locked against a second use, and FreePlay, switched on for the choice
        // of the box, goes off again.
        b.SetLockCell(RollCategory::Sixes, true);
        b.FreePlay = false;
        b.SetShowRoll(false);
        b.SetScoreboardScrolls(true);
        next();
    });

    steps[5].Execute = Do([](TBoard& b) {
        b.SetCurrentTutorialMessage(Text("FirstTurnOpponentText", "You're winning 24-0! Next, I'll roll my dice.",
                                         "Shown during the tutorial on the opponent's first turn."));
        b.SetForceHideRoll(true);
        b.SetShowPlay(false);
        b.SetShowNext(true);
        b.StartBounce(F::NEXT);
        b.SetSubmitTurnsDisabled(true);
        // Brings the player's 24 points into the score at the moment the message says 24-0.
        b.UpdatePlayerScore();
    });
    steps[5].ProgressTutorial = Do([next](TBoard& b) {
        // The dice 6 3 6 2 6 give 6 + 6 + 6 = 18. That number stands in the card, the move, the
        // added points and the next step's text, and all four have to change together.
        b.SetOpponentGameboard(Card({{RollCategory::Sixes, 18}}));
        OpponentMove(b, RollCategory::Sixes, 18, {6, 3, 6, 2, 6});
        AddOpponentPoints(b, 18);
        b.RefreshCells();
        b.SetWaitingForDMSTurn(true);
        b.SetShowHeader(false);
        // Next is still on view but disabled for the 1.5 second wait, so a tap cannot move the
        // script on ahead of the delay. The following step enables it again.
        b.SetDisableNext(true);
        b.DelayAction(1.5f, next);
    });

    steps[6].Execute = Do([](TBoard& b) {
        b.SetWaitingForDMSTurn(false);
        b.SetDisableNext(false);
        b.SetShowHeader(true);
        b.SetCurrentTutorialMessage(Text("FirstTurnEndText", "Only 18! You're winning 24-18!",
                                         "Shown during tutorial after opponent Lady Tumblewick makes her first move."));
        b.SetShowOpponentsRoll(true);
        b.SetShowNext(true);
    });
    steps[6].ProgressTutorial = Do([next](TBoard& b) {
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

// Three rolls with two holds, the Fives box, then the opponent's answer. The dealt faces are 5 5 3
// 1 2, then 4 3 5 for dice 3 to 5, then 5 and 1 for dice 3 and 4. That leaves 5 5 5 1 5, worth 20
// on Fives. With the wanted dice held, ten of the eleven faces are used.
void NewTutorialCreation::CreateTurn2(std::function<void()> nextTurn)
{
    auto turn = std::make_shared<TutorialTurn>(nextTurn);
    const auto next = Next(turn);
    std::vector<TutorialStep> steps(5);

    steps[0].Execute = Do([](TBoard& b) {
        SetUpPlayerTurn(b, {5, 5, 3, 1, 2, 4, 3, 5, 5, 1, 1}, 2);
        b.SetSubmitTurnsDisabled(true);
        // Staged now, shown in the turn's last step.
        OpponentMove(b, RollCategory::SmallStraight, 30, {2, 3, 4, 4, 5});
        // Comes after the opponent's move has been staged, so the game is reapplied with that move
        // in it. The bonus roll is then closed for this turn.
        b.ReapplyGame();
        b.SetBonusRollUsed(true);
        b.SetDisableBonusRolls(true);
        b.SetShowTutorialMessageGameboard(true);
        b.SetShowHeader(false);
        b.SetShowTutorialMessage(false);
        b.SetShowOpponentsRoll(false);
        b.SetScoreboardScrolls(true);
        b.SetHideFullButtons(false);
        b.SetShowNext(false);
        b.SetCanRoll(true, true);
        b.StartDevicePlayerTurn();
        b.SetShowRoll(true);
        b.SetCurrentTutorialMessage(Text("SecondTurnRollText",
                                         "Roll up to 3 times to make the best combo! The button shows how many Rolls you have left.",
                                         "Shown during the tutorial during the roll of the second turn"));
        b.SetLowerShadeRollCategory(RollCategory::Sixes);
        b.StartBounce(F::ROLL);
        b.SetDetectGameboardClick(true);
    });
    steps[0].ProgressTutorial = Do([next](TBoard& b) {
        b.SetCanRoll(false, true);
        b.ClearAllArrows();
        b.SetForceHideRoll(false);
        b.StopBounce(F::ROLL);
        next();
    });

    // The mask leaves just the two Fives free, so no other die can be held, and the roll waits for
    // both of them.
    steps[1] = HoldStep({1, 2}, Mask("FFTTT"), {1, 2}, [](TBoard& b) {
        b.SetCurrentTutorialMessage(Text("SecondTurnSuggestSpot", "You can tap dice to hold them between Rolls. Tap the Fives now!",
                                         "First suggestion shown during the tuturoial during the roll of the second turn after "
                                         "the first roll to suggest dice to hold"));
    }, Do([next](TBoard& b) {
        b.AdvanceDelayedAction();
        b.SetLowerShadeRollCategory(RollCategory::Sixes);
        b.ClearAllArrows();
        next();
    }));

    // The second roll turns die 5 into a Five. The nullptr means the step adds no entry action of
    // its own, so no new text is set here. The two Fives from before stay required along with the
    // new one.
    steps[2] = HoldStep({5}, Mask("FFTTF"), {1, 2, 5}, nullptr, Do([next](TBoard& b) {
        b.AdvanceDelayedAction();
        b.StopBounce(F::ROLL);
        next();
    }));

    steps[3].Execute = Do([](TBoard& b) {
        b.SetCurrentTutorialMessage(Text("SecondTurnHoldText", "Play your combo on Fives. It's worth 5 + 5 + 5 + 5 = 20 points!",
                                         "Shown during the tutorial on the second turn when the player is ready to submit they're score"));
        OpenOneCell(b, RollCategory::Fives);
        // Submit is off and Play appears with the tap on Fives, so the turn cannot be sent before
        // a box is chosen.
        b.SetSubmitTurnsDisabled(true);
    });
    steps[3].OnScoreClicked = OnBox([](TBoard& b, RollCategory category) {
        if (category != RollCategory::Fives) return;
        b.SetGameboardCellsAnimated(false);
        b.EnableSubmitTurns();
        b.SetShowPlay(true);
    });
    steps[3].ProgressTutorial = Do([next](TBoard& b) {
        b.SetLockCell(RollCategory::Fives, true);
        b.FreePlay = false;
        b.SetShowPlay(false);
        // The player now has 24 + 20 = 44. The opponent's 30 points are held back until the next
        // step shows the dice they belong to.
        b.UpdatePlayerScore();
        b.SetForceHideRoll(true);
        b.SetDisableNext(true);
        b.SetShowNext(true);
        b.SetShowTutorialMessageGameboard(false);
        b.SetShowHeader(false);
        b.SetWaitingForDMSTurn(true);
        // The handler ends without moving on; the delay calls next after the wait. Next is shown
        // but disabled meanwhile, so it cannot be used to skip ahead.
        b.DelayAction(1.5f, next);
    });

    steps[4].Execute = Do([](TBoard& b) {
        b.SetWaitingForDMSTurn(false);
        b.SetShowHeader(true);
        b.SetShowTutorialMessage(false);
        b.SetShowTutorialMessageGameboard(false);
        b.SetShowOpponentsRoll(true);
        // The Small Straight staged in this turn's first step is counted only now: 18 + 30 = 48.
        // The card is given whole each time, so the earlier Sixes must be listed again.
        AddOpponentPoints(b, 30);
        b.SetOpponentGameboard(Card({{RollCategory::Sixes, 18}, {RollCategory::SmallStraight, 30}}));
        b.RefreshCells();
        // Next has been disabled since the box was played. It comes on after 2 seconds, which
        // keeps the opponent's dice on view at least that long, and pressing it then ends the
        // turn.
        b.DelayAction(2.0f, Do([](TBoard& board) { board.SetDisableNext(false); }));
    });
    steps[4].ProgressTutorial = next;

    turn->AddSteps(std::move(steps));
    Append(turn);
}

// Built like turn 2, but it moves on to turn 4 by itself. The dealt faces are 5 1 2 5 3, then 5 4
// 1 for dice 2, 3 and 5, then 5 and 6 for dice 3 and 5. The result is 5 5 5 5 6, and since every
// die counts in the chosen box it scores 26.
void NewTutorialCreation::CreateTurn3(std::function<void()> nextTurn)
{
    auto turn = std::make_shared<TutorialTurn>(nextTurn);
    const auto next = Next(turn);
    std::vector<TutorialStep> steps(5);

    steps[0].Execute = Do([](TBoard& b) {
        SetUpPlayerTurn(b, {5, 1, 2, 5, 3, 5, 4, 1, 5, 6, 1}, 3);
        b.ReapplyGame();
        b.SetBonusRollUsed(true);
        b.SetDisableBonusRolls(true);
        b.SetSubmitTurnsDisabled(true);
        b.SetForceHideRoll(false);
        b.SetShowNext(false);
        b.SetDisableNext(false);
        b.SetShowPlay(false);
        b.SetShowOpponentsRoll(false);
        b.SetShowHeader(false);
        b.ClearShades();
        b.SetDetectGameboardClick(true);
        b.StartBounce(F::ROLL);
    });
    steps[0].ProgressTutorial = Do([next](TBoard& b) {
        b.ClearAllArrows();
        b.ClearDelayedAction();
        b.SetShowTutorialMessageGameboard(false);
        b.SetShowTutorialMessage(false);
        b.SetCanRoll(true, true);
        b.StartBounce(F::ROLL);
        next();
    });

    // The Fives of the first roll lie at positions 1 and 4, so the free letters of the mask are
    // not side by side. Mask and required list must follow the dealt faces.
    steps[1] = HoldStep({1, 4}, Mask("FTTFT"), {1, 4}, [](TBoard& b) { b.ClearShades(); }, Do([next](TBoard& b) {
        b.AdvanceDelayedAction();
        next();
    }));
    // Die 2 is the new Five and the one that wiggles. Dice 3 and 5 stay locked and make the last
    // roll.
    steps[2] = HoldStep({2}, Mask("FFTFT"), {1, 2, 4}, nullptr, Do([next](TBoard& b) {
        b.AdvanceDelayedAction();
        next();
    }));

    steps[3].Execute = Do([](TBoard& b) {
        b.FreePlay = true;
        b.SetShowPlay(true);
        b.SetShowHeader(true);
        b.SetShowTutorialMessageGameboard(false);
        b.SetShowTutorialMessage(true);
        b.SetCurrentTutorialMessage(Text("ThirdTurnSuggestSpot",
                                         "3 or 4 of a Kind scores ALL your dice! (5 + 5 + 5 + 5 + 6 = 26 points)",
                                         "Shown during the tutorial after player completes their 3rd turn, suggesting a spot to play the roll"));
        OpenOneCell(b, RollCategory::FourOfAKind);
    });
    // Submit has been off since the turn's first step, and the tap on the suggested box turns it
    // on. Other boxes are ignored without a hint.
    steps[3].OnScoreClicked = OnBox([](TBoard& b, RollCategory category) {
        if (category != RollCategory::FourOfAKind) return;
        b.SetGameboardCellsAnimated(false);
        b.EnableSubmitTurns();
    });
    steps[3].ProgressTutorial = Do([next](TBoard& b) {
        b.FreePlay = false;
        b.SetShowPlay(false);
        b.SetShowRoll(true);
        b.UpdatePlayerScore();
        // Closes the whole card while the opponent moves. The box step of the next turn opens a
        // single box again through OpenOneCell.
        b.SetLockAllCells(true);
        b.SetForceHideRoll(true);
        // The move is staged here for the next step to show. Its 40 points are added there,
        // together with the card.
        OpponentMove(b, RollCategory::LargeStraight, 40, {2, 3, 4, 5, 6});
        b.SetShowHeader(false);
        b.SetWaitingForDMSTurn(true);
        // This only queues next, so the two calls below still run before the last step begins.
        b.DelayAction(1.5f, next);
        b.ReapplyGame();
        b.SetCanRoll(true, false);
    });

    // There is no Next button to wait for here: after 2 seconds the delay starts turn 4, so the
    // step needs no progress handler. The opponent now has 18 + 30 + 40 = 88 against the player's
    // 24 + 20 + 26 = 70.
    steps[4].Execute = Do([next](TBoard& b) {
        b.SetWaitingForDMSTurn(false);
        b.SetShowHeader(true);
        b.SetShowTutorialMessage(false);
        b.SetShowOpponentsRoll(true);
        b.SetSubmitTurnsDisabled(true);
        AddOpponentPoints(b, 40);
        b.SetOpponentGameboard(
            Card({{RollCategory::Sixes, 18}, {RollCategory::SmallStraight, 30}, {RollCategory::LargeStraight, 40}}));
        b.RefreshCells();
        b.DelayAction(2.0f, next);
    });

    turn->AddSteps(std::move(steps));
    Append(turn);
}

}  // namespace Zidavo::Client
