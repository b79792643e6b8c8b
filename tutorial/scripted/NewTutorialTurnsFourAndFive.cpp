// Turns 4 and 5 of the new board's script: the large straight, then the
// opponent's five of a kind and the player's own.
#include "gameplay/game/Game.h"
#include "gameplay/rules/RollCategoryLocalizedNames.h"
#include "gameplay/support/LocalizedText.h"
#include "records/game/LastRollDto.h"
#include "records/game/PlayerDto.h"
#include "tutorial/scripted/NewTutorialScriptSupport.h"
#include "ui/widgets/text/IntExtensions.h"

namespace Zidavo::Client {

using namespace NewTutorialSteps;

// Five steps: the roll, two hold steps, the box, and the opponent's move. Dice that are not held
// take the dealt faces in order: 1 2 3 1 3 first, then 4 and 3 for dice 4 and 5, then 5 for die 5,
// which makes 1-2-3-4-5. The faces, lock masks, required dice and texts describe one sequence, so
// a changed face means changing the others too.
void NewTutorialCreation::CreateTurn4(std::function<void()> nextTurn)
{
    auto turn = std::make_shared<TutorialTurn>(nextTurn);
    const auto next = Next(turn);
    std::vector<TutorialStep> steps(5);

    steps[0].Execute = Do([](TBoard& b) {
        SetUpPlayerTurn(b, {1, 2, 3, 1, 3, 4, 3, 5, 1, 1, 1}, 4);
        b.EnableSubmitTurns();
        b.ReapplyGame();
        // The bonus roll counts as used and is disabled, so this turn has just its three rolls.
        // The guided last turn is where it is given back.
        b.SetBonusRollUsed(true);
        b.SetDisableBonusRolls(true);
        b.SetForceHideRoll(false);
        b.SetShowHeader(false);
        b.SetShowNext(false);
        b.SetShowOpponentsRoll(false);
        b.StartDevicePlayerTurn();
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
        // Submit goes off with the first roll. The tap on Large Straight in the box step turns it
        // on again.
        b.SetSubmitTurnsDisabled(true);
        next();
    });

    // Both hold steps share this handler. The call to next sits inside the guarded action, so once
    // the board is gone the script does not move on either.
    const auto clearAndNext = Do([next](TBoard& b) {
        b.AdvanceDelayedAction();
        b.ClearShades();
        b.ClearAllArrows();
        next();
    });
    // Builds a hold step's entry action from its text. The text is captured by value because the
    // action runs after this function has returned.
    const auto holdMessage = [](std::string text) {
        return [text](TBoard& b) {
            b.SetCurrentTutorialMessage(text);
            b.SetShowHeader(true);
            b.SetShowTutorialMessage(true);
            b.ClearShades();
            b.ClearAllArrows();
        };
    };
    // Dice 1 to 3 show 1, 2 and 3 and are free to hold. Dice 4 and 5 are locked, so the player
    // cannot hold a wrong one.
    steps[1] = HoldStep({1, 2, 3}, Mask("FFFTT"), {1, 2, 3},
                        [message = holdMessage(Text("FourthTurnHoldTextKey",
                                                    "1-2-3! Not far from a Large Straight, which is five in a row.",
                                                    "Shown during the tutorial on the fourth turn after the first roll"))](TBoard& b) {
                            b.SetCanRoll(false, false);
                            message(b);
                        },
                        clearAndNext);
    // Die 4 is the new one, so it alone wiggles and die 5 alone stays locked. Dice 1 to 3 are
    // still required: letting go of one of them holds back the roll.
    steps[2] = HoldStep({4}, Mask("FFFFT"), {1, 2, 3, 4},
                        holdMessage(Text("FourthTurnSecondHoldTextKey", "You rolled a 4! Hold it and keep rolling for a 5!",
                                         "Shown during the tutorial on the fourth turn after the second roll")),
                        clearAndNext);

    steps[3].Execute = Do([](TBoard& b) {
        OpenOneCell(b, RollCategory::LargeStraight);
        b.SetShowPlay(true);
        b.SetCurrentTutorialMessage(Text("FourthTurnSuggestSpotTextKey", "1-2-3-4-5! A Large Straight is worth 40 points!",
                                         "Shown during the tutorial on the fourth turn when the large straight is made"));
    });
    // The right box turns Submit on and stops the wiggling. Another category leaves Submit as it
    // was and replaces the message with a hint.
    steps[3].OnScoreClicked = OnBox([](TBoard& b, RollCategory category) {
        if (category == RollCategory::LargeStraight) {
            b.EnableSubmitTurns();
            b.SetGameboardCellsAnimated(false);
            return;
        }
        b.SetCurrentTutorialMessage(Text("HintChooseSlotToSubmit", "Choose a box before tapping Submit.",
                                         "Shown during the tutorial when the player taps a box other than the suggested one"));
    });
    steps[3].ProgressTutorial = Do([next](TBoard& b) {
        b.SetLockCell(RollCategory::LargeStraight, true);
        b.SetSubmitTurnsDisabled(true);
        b.SetShowTutorialMessage(false);
        b.FreePlay = false;
        b.SetShowPlay(false);
        b.SetForceHideRoll(true);
        next();
    });

    // This step has no progress handler and runs on its delays alone. The move is staged here, but
    // its 50 points are not added until turn 5 reads them from the opponent's last roll.
    steps[4].Execute = Do([next](TBoard& b) {
        OpponentMove(b, RollCategory::Vuzezuv, 50, {5, 5, 5, 5, 5});
        b.SetWaitingForDMSTurn(true);
        // At 1.5 seconds turn 5 takes over and shows the opponent's dice. The second delay counts
        // from the same moment, so at 4 seconds the dice have been on view for about 2.5 seconds.
        b.DelayAction(1.5f, Do([next](TBoard& board) {
            board.SetWaitingForDMSTurn(false);
            next();
        }));
        // Runs in turn 5: the opponent's dice go, the message box comes.
        b.DelayAction(4.0f, Do([](TBoard& board) {
            board.SetShowOpponentsRoll(false);
            board.SetShowTutorialMessage(true);
        }));
    });

    turn->AddSteps(std::move(steps));
    Append(turn);
}

// The first step combines the opponent's result with the player's first roll; two hold steps and
// the box follow. The dealt faces are 4 4 1 2 4, then 3 and 4 for dice 3 and 4, then 4 for die 3,
// which gives five Fours.
void NewTutorialCreation::CreateTurn5(std::function<void()> nextTurn)
{
    auto turn = std::make_shared<TutorialTurn>(nextTurn);
    const auto next = Next(turn);
    std::vector<TutorialStep> steps(4);

    steps[0].Execute = Do([](TBoard& b) {
        b.SetCurrentTutorialMessage(Text("TutorialFifthTurnRollText", "5 of a Kind! I score 50 Points with five of the same number!",
                                         "Shown during the tutorial when the opponent scores a 5 of a kind"));
        b.SetShowTutorialMessage(true);
        const auto game = b.GetGame();
        // The points are those of the move staged at the end of turn 4, here 50. They have to be
        // added before this step's progress handler stages the Full House in its place. Without a
        // game, an opponent or a last roll nothing is added.
        if (game && game->Player2 && game->Player2->LastRoll) AddOpponentPoints(b, game->Player2->LastRoll->Points);
        b.SetShowOpponentsRoll(true);
        b.SetShowHeader(true);
        b.SetPlayerTurnCount(4);
        b.SetRollsRemaining(3);
        b.SetCurrentRollSequenceNumber(-1);
        // 18 + 30 + 40 + 50 = 138, the same as the points added to the opponent so far. The card
        // and the additions are separate calls, so a change to one needs the same change to the
        // other.
        b.SetOpponentGameboard(Card({{RollCategory::Sixes, 18},
                                     {RollCategory::SmallStraight, 30},
                                     {RollCategory::LargeStraight, 40},
                                     {RollCategory::Vuzezuv, 50}}));
        b.ReapplyGame();
        b.SetBonusRollUsed(true);
        b.SetDisableBonusRolls(true);
        b.ClearShades();
        b.ClearAllArrows();
        b.SetPlayerRolledDie({4, 4, 1, 2, 4, 3, 4, 4, 1, 1, 1});
        b.StartDevicePlayerTurn();
        b.SetShowRoll(true);
        b.SetCanRoll(true, true);
        b.SetLockAllCells(true);
        b.StartBounce(F::ROLL);
        b.SetDetectGameboardClick(true);
        b.SetForceHideRoll(false);
    });
    steps[0].ProgressTutorial = Do([next](TBoard& b) {
        // Its points are added when the free play starts.
        OpponentMove(b, RollCategory::FullHouse, 25, {1, 1, 4, 4, 4});
        b.ClearAllArrows();
        // The player may roll before turn 4's 4 second delay has hidden the opponent's dice, so
        // they are hidden here as well.
        b.SetShowOpponentsRoll(false);
        b.SetShowDiceRoll(true);
        next();
    });

    steps[1] = HoldStep({1, 2, 5}, Mask("FFTTF"), {1, 2, 5}, [](TBoard& b) {
        b.SetShowTutorialMessage(true);
        b.ClearAllArrows();
    }, Do([next](TBoard& b) {
        b.AdvanceDelayedAction();
        next();
    }));
    // Die 4 has become a Four, which leaves die 3 as the one locked die and the one still to roll.
    steps[2] = HoldStep({4}, Mask("FFTFF"), {1, 2, 4, 5}, [](TBoard& b) { b.ClearAllArrows(); }, Do([next](TBoard& b) {
        b.AdvanceDelayedAction();
        next();
    }));

    steps[3].Execute = Do([](TBoard& b) {
        b.SetCurrentTutorialMessage(Text("TutorialFifthTurnSuggestText",
                                         "A 5 of a Kind is the best combo! Roll as many 5 of a Kinds as you can!",
                                         "Shown during the tutorial when the player makes a 5 of a kind"));
        OpenOneCell(b, RollCategory::Vuzezuv);
        b.SetShowPlay(true);
        // Submit stays off until the handler below sees a tap on the open box. Taps on other boxes
        // change nothing.
        b.SetSubmitTurnsDisabled(true);
    });
    steps[3].OnScoreClicked = OnBox([](TBoard& b, RollCategory category) {
        if (category != RollCategory::Vuzezuv) return;
        b.SetGameboardCellsAnimated(false);
        b.EnableSubmitTurns();
    });
    steps[3].ProgressTutorial = Do([next](TBoard& b) {
        b.SetLockCell(RollCategory::Vuzezuv, true);
        b.SetDieHoldLocks(Mask("FFFFT"));
        b.SetRollsRemaining(3);
        b.SetForceHideRoll(true);
        b.RefreshCells();
        b.StopBounce(F::NEXT);
        b.StopBounce(F::PLAY);
        b.SetShowPlay(false);
        b.SetGameboardCellsAnimated(false);
        b.SetSubmitTurnsDisabled(true);
        // The banner is written by hand, so its 25 and its box must match the Full House staged in
        // this turn's first step.
        if (const auto game = b.GetGame())
            game->LastMove = FormatShownText(Text("DMSLastMoveText", "{0:n0} on {1}",
                                                  "Shown as the banner text on the gameboard for each player's previous move"),
                                             IntExtensions::GroupedString(25),
                                             RollCategoryLocalizedNames::GetLocalizedName(RollCategory::FullHouse));
        b.ClearShades();
        b.SetLockAllCells(false);
        // This later mask is the one that stands when the handler ends: all five dice can be held
        // in the free play.
        b.SetDieHoldLocks(Mask("FFFFF"));
        b.SetScoreboardScrolls(true);
        b.SetShowHeader(false);
        b.SetShowTutorialMessage(false);
        b.SetShowTutorialMessageGameboard(false);
        b.UpdateOpponentScore();
        // The Full House box is filled now, while its 25 points follow when the free play applies
        // the staged move: 138 + 25 = 163.
        b.SetOpponentGameboard(Card({{RollCategory::Sixes, 18},
                                     {RollCategory::FullHouse, 25},
                                     {RollCategory::SmallStraight, 30},
                                     {RollCategory::LargeStraight, 40},
                                     {RollCategory::Vuzezuv, 50}}));
        // Both delays come due during the free play. The message box returns for 3 seconds,
        // shortly after the roll has been handed back at 4 seconds.
        b.DelayAction(4.5f, Do([](TBoard& board) { board.SetShowTutorialMessage(true); }));
        b.DelayAction(7.5f, Do([](TBoard& board) { board.SetShowTutorialMessage(false); }));
        b.SetCanRoll(true, false);
        next();
    });

    turn->AddSteps(std::move(steps));
    Append(turn);
}

}  // namespace Zidavo::Client
