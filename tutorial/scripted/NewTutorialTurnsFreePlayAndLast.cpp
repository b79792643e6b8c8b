// Turns 6 and 7 of the new board's script: the free play of game turns 6 to
// 12 against the generated opponent (with the one upper-bonus hint), and the
// guided last turn with the bonus roll and a second five of a kind.
#include "gameplay/game/Game.h"
#include "gameplay/support/LocalizedText.h"
#include "records/game/PlayerDto.h"
#include "records/gamestate/ClientGameState.h"
#include "tutorial/scripted/NewTutorialScriptSupport.h"
#include "tutorial/scripted/TutorialRoll.h"
#include "ui/widgets/text/IntExtensions.h"

namespace Zidavo::Client {

using namespace NewTutorialSteps;

namespace {

// A missing player or state counts as 0 turns, which the free play treats as an ordinary turn well
// before its end.
int TurnCountOf(const Ptr<Duvevoze::Zidavo::Common::PlayerDto>& player)
{
    return player && player->State ? player->State->TurnCount : 0;
}

// The player's turn handed back: the roll (switched off by the progress
// handler) and Play come on, the opponent's dice go.
void HandBackTheRoll(TBoard& b)
{
    b.StartDevicePlayerTurn();
    b.SetCanRoll(false, false);
    b.EnableSubmitTurns();
    b.SetShowOpponentsRoll(false);
}

// Starts one free turn, and runs again after each turn played. The opponent's move is shown
// through delays, while the settings after the branch are made at once. Without the hint the wait
// begins at 0 seconds, the dice appear at 1 and the roll returns at 4; with the hint these become
// 4, 5 and 8.
void FreePlayEntry(TBoard& b)
{
    const auto game = b.GetGame();
    if (game && game->Player2 && game->Player2->State && game->Player2->LastRoll) {
        // Counts the staged move for the opponent. A new move has to be staged before this entry
        // runs again, or the same one would count twice.
        ApplyOpponentLastRoll(b);
        float wait = 0;
        const int upper = b.PlayerUpperTotal();
        // Both ends are included: 50 and 61 bring the hint, 49 and 62 do not. The guided turns
        // leave 24 on Sixes and 20 on Fives, 44 together, so the first free turn does not show it.
        // The flag limits the hint to one showing.
        if (upper >= 50 && upper <= 61 && !b.HasShownBonusHint) {
            b.HasShownBonusHint = true;
            b.SetCurrentTutorialMessage(FormatShownText(
                Text("UpperHint",
                     "You have {0:n0} Upper Section points! If you score 63 or higher in the Upper Section, you earn 35 bonus points!",
                     "Show during the tutorial when the player is close to the Upper Bonus score."),
                IntExtensions::GroupedString(upper)));
            b.SetShowHeader(true);
            b.DelayAction(4.0f, Do([](TBoard& board) { board.SetShowHeader(false); }));
            // Pushes the opponent's whole sequence back until the hint has had its 4 seconds.
            wait = 4;
        }
        b.DelayAction(wait, Do([](TBoard& board) { board.SetWaitingForDMSTurn(true); }));
        b.DelayAction(wait + 1, Do([](TBoard& board) {
            board.SetWaitingForDMSTurn(false);
            board.SetShowHeader(true);
            board.SetShowOpponentsRoll(true);
        }));
        b.DelayAction(wait + 4, Do(HandBackTheRoll));
    } else {
        // No move to show: nothing would hand the roll back later, so it
        // comes back now. [dc:new-tutorial-free-play-roll-back]
        HandBackTheRoll(b);
    }
    b.ReapplyGame();
    b.SetForceHideRoll(false);
    b.SetCurrentRollSequenceNumber(-1);
    b.SetDetectGameboardClick(true);
    b.SetBonusRollUsed(true);
    b.SetDisableBonusRolls(true);
    b.SetShowDiceRoll(true);
    // Three rolls with nothing held take 5 + 5 + 5 = 15 faces, and the bonus roll is off, so
    // twenty are enough whatever the player holds.
    std::vector<int> dealt;
    for (int i = 0; i < 20; ++i) dealt.push_back(TutorialRoll::Draw(1, 6));
    b.SetPlayerRolledDie(dealt);
    b.EnableSubmitTurns();
    // A roll must not progress the script here, because the progress handler stands for a whole
    // played turn and would stage another opponent move at every roll. The handler lifts this when
    // the free play ends, since the last turn's hold steps move on by rolling.
    b.SetDisableProgressTutorialOnRoll(true);
}

}  // namespace

// One step covers the whole free play. Its progress handler stages the opponent's next move
// according to the player's turn count and runs FreePlayEntry itself, without calling next. A
// count below 11 gets a random move and 11 a special one; 12 gets the last move of the free play
// and ends it.
void NewTutorialCreation::CreateTurn6(std::function<void()> nextTurn)
{
    auto turn = std::make_shared<TutorialTurn>(nextTurn);
    const auto next = Next(turn);
    std::vector<TutorialStep> steps(1);
    steps[0].Execute = Do(FreePlayEntry);
    // Each played turn of the free play runs the entry again, without a step event.
    steps[0].ProgressTutorial = Do([next](TBoard& b) {
        // The roll stays off until HandBackTheRoll brings it back, either at once or after the
        // opponent's dice have been shown.
        b.SetCanRoll(true, false);
        b.ClearAllArrows();
        const auto game = b.GetGame();
        if (!game) return;
        const int count = TurnCountOf(game->Player1);
        if (count >= 12) {
            // At 12 or more: a count past 12 would otherwise keep the free
            // play going for ever. [dc:new-tutorial-free-play-end]
            TutorialRoll::GeneratePenultimateLastRoll(*game);
            b.SetDisableProgressTutorialOnRoll(false);
            // The move just staged is not applied here. The last turn's first step does that, so
            // applying it here too would count it twice.
            next();
            return;
        }
        if (count == 11) TutorialRoll::GenerateAntePenultimateLastRoll(*game);
        else TutorialRoll::GenerateRandomLastRoll(*game);
        FreePlayEntry(b);
    });
    turn->AddSteps(std::move(steps));
    Append(turn);
}

// The guided thirteenth turn. The first step settles the opponent's pending move and then prepares
// the player's roll by delay; two hold steps, the bonus roll, the box and the closing view of the
// opponent's dice follow.
void NewTutorialCreation::CreateTurn7(std::function<void()> nextTurn)
{
    auto turn = std::make_shared<TutorialTurn>(nextTurn);
    const auto next = Next(turn);
    std::vector<TutorialStep> steps(6);

    steps[0].Execute = Do([](TBoard& b) {
        b.SetLockAllCells(true);
        b.SetShowNext(false);
        b.SetCanRoll(true, false);
        // Skipped without the opponent's card or move: nothing to read them
        // through. [dc:new-tutorial-last-moves-tested]
        ApplyOpponentLastRoll(b);
        b.SetWaitingForDMSTurn(true);
        b.DelayAction(1.0f, Do([](TBoard& board) {
            board.ReapplyGame();
            board.SetWaitingForDMSTurn(false);
            board.SetShowHeader(true);
            board.SetShowOpponentsRoll(true);
        }));
        b.DelayAction(4.0f, Do([](TBoard& board) {
            board.EnableSubmitTurns();
            board.SetShowOpponentsRoll(false);
            board.FreePlay = false;
            // Submit was enabled a few lines up, but this later call decides: it is off when the
            // guided rolls begin, and the box step enables it again.
            board.SetSubmitTurnsDisabled(true);
            const auto game = board.GetGame();
            if (!game) return;
            // The generated turn goes into the game, so ReapplyGame has to follow to bring it to
            // the board. The counts, holds and bonus flags are set after that.
            TutorialRoll::GenerateLastTurn(*game);
            board.ReapplyGame();
            board.SetPlayerTurnCount(12);
            board.SetRollsRemaining(3);
            board.SetCurrentRollSequenceNumber(-1);
            board.SetHeldDiceArray({0, 0, 0, 0, 0});
            board.SetBonusRollUsed(false);
            board.SetDisableBonusRolls(false);
            board.SetShowHeader(true);
            board.StartDevicePlayerTurn();
            board.SetShowRoll(true);
            board.ClearShades();
            board.ClearAllArrows();
            // Only a strictly higher opponent score counts as losing. At 210 against 210 the
            // close-game text is used, and also when either player is missing.
            const bool losing = game->Player1 && game->Player2 && game->Player2->Score > game->Player1->Score;
            board.SetCurrentTutorialMessage(
                losing ? Text("LastTurnRollLosingTextKey",
                              "I've got more points! You need a 5 of a Kind bonus in the last box to have a chance to win.",
                              "Text that plays for the last turn of the tutorial if the player is losing")
                       : Text("LastTurnRollWinTiedTextKey",
                              "It's a close game! Playing a 5 of a Kind bonus in the last box could help.",
                              "Text that plays for the last turn of the tutorial if the player is winning or tied"));
            board.SetShowTutorialMessageGameboard(true);
            board.SetCanRoll(false, true);
        }));
    });
    steps[0].ProgressTutorial = Do([next](TBoard& b) {
        b.ClearShades();
        b.ClearAllArrows();
        next();
    });

    const auto clearAndNext = Do([next](TBoard& b) {
        b.AdvanceDelayedAction();
        b.ClearShades();
        b.ClearAllArrows();
        next();
    });
    const auto clearEntry = [](TBoard& b) {
        b.ClearShades();
        b.ClearAllArrows();
    };
    // This step holds dice 1 to 3 and the next one adds die 5, which leaves die 4 for both the
    // third roll and the bonus roll.
    steps[1] = HoldStep({1, 2, 3}, Mask("FFFTT"), {1, 2, 3}, clearEntry, clearAndNext);
    steps[2] = HoldStep({5}, Mask("FFFTF"), {1, 2, 3, 5}, clearEntry, clearAndNext);
    // The bonus roll is offered again before the third roll's check.
    steps[2].RollCheck = [] {
        // This check takes the place of any that HoldStep gave the step, so it has to be assigned
        // after the step is built. It is not wrapped in Do because it must return an answer: with
        // the board gone the flags are skipped and the check below still decides.
        if (TBoard* b = NewTutorialCreation::Board()) {
            b->SetBonusRollUsed(false);
            b->SetDisableBonusRolls(false);
        }
        // These flags must name the same dice as the step's required list: 1, 2, 3 and 5.
        return NewTutorialCreation::CheckDiceHeld({true, true, true, false, true});
    };
    // No die wiggles, as the four wanted dice are held already. They stay required for the bonus
    // roll, and die 4 stays locked against being held.
    steps[3] = HoldStep({}, Mask("FFFTF"), {1, 2, 3, 5}, [](TBoard& b) {
        b.SetCurrentTutorialMessage(Text("LastTurnBonusRollTextKey",
                                         "So Close! You need a BONUS ROLL! You get a free bonus roll each game.",
                                         "Shown during the tuturoial in the last turn to teach bonus rolls"));
    }, Do([next](TBoard& b) {
        b.AdvanceDelayedAction();
        b.ClearShades();
        b.ClearAllArrows();
        b.SetCanRoll(true, false);
        b.FreePlay = true;
        next();
    }));

    steps[4].Execute = Do([](TBoard& b) {
        b.SetGameboardCellsAnimated(true, {RollCategory::Vuzezuv});
        b.SetShowPlay(true);
        b.SetCurrentTutorialMessage(Text("LastTurnSuggestSpotTextKey",
                                         "Playing an additional 5 of Kind in another box scores 50 bonus points!",
                                         "Text informs the player how to play multiple five of a kinds."));
        b.EnableSubmitTurns();
        // Undoes the lock set in the turn's first step. One box wiggles as a suggestion but the
        // choice is left to the player, so this step has no score-click handler and Submit is on
        // from the start.
        b.SetLockAllCells(false);
    });
    steps[4].ProgressTutorial = Do([next](TBoard& b) {
        b.SetSubmitTurnsDisabled(true);
        b.SetWaitingForDMSTurn(true);
        b.SetShowTutorialMessageGameboard(false);
        b.UpdatePlayerScore();
        ApplyOpponentLastRoll(b);  // [dc:new-tutorial-last-moves-tested]
        b.ReapplyGame();
        // The opponent's move is already counted at this point; its dice are shown by the next
        // step, once this wait is over.
        b.DelayAction(1.5f, next);
    });

    // There is no progress handler: the 2 second delay ends the turn by itself.
    steps[5].Execute = Do([next](TBoard& b) {
        b.SetHideFullButtons(true);
        b.SetWaitingForDMSTurn(false);
        b.SetShowTutorialMessage(false);
        b.SetShowOpponentsRoll(true);
        b.SetShowHeader(true);
        b.SetShowPlay(false);
        b.DelayAction(2.0f, next);
    });

    turn->AddSteps(std::move(steps));
    Append(turn);
}

}  // namespace Zidavo::Client
