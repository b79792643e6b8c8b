/*
 * Builds the seven-turn script for one board and supplies helpers for its steps. CreateAllTurns
 * records the board and refills a shared turn list in game order; steps look the board up again
 * when they run, since it may be gone by then. HoldGate makes a rolling step that locks dice on
 * entry and asks CheckDiceHeld before the roll. The opponent helpers update the game's records and
 * tell the board about the change.
 */
#include "tutorial/scripted/TutorialCreation.h"

#include "core/events/DomainEvents.h"
#include "engine/Component.h"
#include "gameplay/game/Game.h"
#include "gameplay/rules/RollCategoryLocalizedNames.h"
#include "gameplay/support/LocalizedText.h"
#include "records/game/LastRollDto.h"
#include "records/game/PlayerDto.h"
#include "records/game/TurnRecords.h"
#include "records/gamestate/ClientGameState.h"
#include "tutorial/scripted/TutorialScriptSupport.h"
#include "ui/widgets/text/IntExtensions.h"

namespace Zidavo::Client {
namespace {

// There is one script per process: building it for another board replaces both the board and the
// turns for everyone who reads them through Turns() and Board().
struct TutorialScriptState {
    Engine::Ref<TutorialGameboardViewModel> gameboard;
    TutorialTurns turns;
};

TutorialScriptState& TutorialState()
{
    static TutorialScriptState state;
    return state;
}

}  // namespace

void TutorialCreation::CreateAllTurns(TutorialGameboardViewModel& board, std::function<void()> nextTurnCallback)
{
    // Built anew, never appended: a second board gets seven turns of its own.
    // [dc:tutorial-script-follows-board]
    TutorialState().gameboard = Engine::Ref<TutorialGameboardViewModel>(&board);
    // Append numbers a turn by the list's size, so the list must be empty here and the calls below
    // must stay in game order.
    TutorialState().turns.clear();
    CreateTurn1(nextTurnCallback);
    CreateTurn2(nextTurnCallback);
    CreateTurn3(nextTurnCallback);
    CreateTurn4(nextTurnCallback);
    CreateTurn5(nextTurnCallback);
    CreateTurn6(nextTurnCallback);
    CreateTurn7(nextTurnCallback);
}

// The reference is to the shared list, which the next CreateAllTurns clears. A caller that needs
// its turns beyond that keeps a copy, as TutorialFlow does.
const TutorialTurns& TutorialCreation::Turns() { return TutorialState().turns; }

TutorialGameboardViewModel* TutorialCreation::Board() { return TutorialState().gameboard.Get(); }

void TutorialCreation::Append(std::shared_ptr<TutorialTurn> turn)
{
    // The size is read before the push, so the first turn gets index 0 and the seventh gets 6.
    turn->SetTurnIndex(static_cast<int>(TutorialState().turns.size()));
    TutorialState().turns.push_back(std::move(turn));
}

bool TutorialCreation::CheckDiceHeld(const std::array<bool, 5>& diceToBeHeld)
{
    TutorialGameboardViewModel* board = Board();
    // Without a board there is nothing to check or to show a hint on, so the roll is let through.
    if (!board) return true;
    // What the board shows now is saved before the hint overwrites it; the delayed action below
    // puts it back.
    const std::string message = board->CurrentTutorialMessage();
    const bool header = board->ShowHeader();
    const bool headerMessage = board->ShowTutorialMessage();
    const bool cardMessage = board->ShowTutorialMessageGameboard();
    std::vector<int> missing;
    // Indices are 0 to 4 here. If dice 0 and 2 are wanted and only 0 is held, missing is {2}.
    // Extra held dice do not fail the check.
    for (size_t i = 0; i < diceToBeHeld.size(); ++i)
        if (diceToBeHeld[i] && board->HeldDice()[i] == 0) missing.push_back(static_cast<int>(i));
    if (missing.empty()) return true;
    board->ShowDiceArrows(missing);
    board->SetCurrentTutorialMessage(TutorialScript::Text("HoldDiceSuggestion", "Tap the dice to hold them between rolls.",
                                                          "Shown during the tutorial when the user hasn't selected the needed dice."));
    // A message already on the score card shows the hint in its place; otherwise the header is
    // brought up to carry it.
    if (!cardMessage) {
        board->SetShowOpponentsRoll(false);
        board->SetShowHeader(true);
        board->SetShowTutorialMessage(true);
    }
    // The saved values are captured by copy, since this function has returned by the time the
    // action runs. Each part is turned off only if it was off before the hint, so a header that
    // was already showing stays.
    board->DelayAction(4.0f, TutorialScript::Do([message, header, headerMessage, cardMessage](TutorialGameboardViewModel& b) {
        b.HideAllDieArrows();
        b.SetCurrentTutorialMessage(message);
        if (!header) b.SetShowHeader(false);
        if (!headerMessage) b.SetShowTutorialMessage(false);
        if (!cardMessage) b.SetShowTutorialMessageGameboard(false);
    }));
    return false;
}

namespace TutorialScript {

using Duvevoze::Zidavo::Common::ClientGameState;
using Duvevoze::Zidavo::Common::LastRollDto;
using Duvevoze::Zidavo::Common::RollCategoryWithPoints;

std::string Text(const char* key, const char* english, const char* comment)
{
    return GetLocalizedString(key, english, comment);
}

namespace {

std::string Banner(int points, RollCategory category)
{
    return FormatShownText(Text("DMSLastMoveText", "{0:n0} on {1}",
                                "Shown as the banner text on the gameboard for each player's previous move"),
                           IntExtensions::GroupedString(points), RollCategoryLocalizedNames::GetLocalizedName(category));
}

}  // namespace

// Records a move for show: the dice, the points and the banner. It adds nothing to the opponent's
// total itself; AddOpponentPoints does that separately.
void OpponentMove(TBoard& board, RollCategory category, int points, std::vector<int> dice)
{
    const auto game = board.GetGame();
    if (!game) return;
    RollCategoryWithPoints scored(category, points);
    auto varo = RecordModel::MakeArray<int32_t>();
    varo->assign(dice.begin(), dice.end());
    scored.SetVaro(varo);
    auto roll = std::make_shared<LastRollDto>(&scored);
    game->LastMove = Banner(points, category);
    board.SetOpponentLastRoll(roll);
}

void AddOpponentPoints(TBoard& board, int points)
{
    const auto game = board.GetGame();
    if (!game || !game->Player2) return;
    board.SetOpponentScore(game->Player2->Score + points);
    board.UpdateOpponentScore();
}

// Scores the roll already stored on the opponent: the category's cell, the total, the card and the
// banner. Call it once per roll, because the cell is overwritten but the total grows each time: a
// roll of 25 on a total of 100 gives 125, and a second call would give 150.
void ApplyOpponentLastRoll(TBoard& board)
{
    const auto game = board.GetGame();
    if (!game || !game->Player2 || !game->Player2->State || !game->Player2->LastRoll) return;
    const auto roll = game->Player2->LastRoll;
    auto& opponent = *game->Player2;
    opponent.State->SetCell(static_cast<int>(roll->Category), roll->Points);
    opponent.Score += roll->Points;
    // Copied after SetCell, so the card handed to the board includes the new points.
    std::vector<int> card(opponent.State->GameBoard->begin(), opponent.State->GameBoard->end());
    board.SetOpponentGameboard(card);
    board.UpdateOpponentScore();
    game->LastMove = Banner(roll->Points, roll->Category);
    board.SetOpponentLastRoll(roll);
}

std::vector<int> Card(std::initializer_list<std::pair<RollCategory, int>> filled)
{
    // Cells not listed hold -1, which keeps them apart from a category scored with 0. One pair of
    // category value 2 and 9 points gives 9 at index 2 and -1 in the other twelve. If a category
    // is listed twice, the last entry wins.
    std::vector<int> card(13, -1);
    for (const auto& [category, points] : filled) card[static_cast<size_t>(category)] = points;
    return card;
}

void StartRollingTurn(TBoard& board, std::vector<int> dealt, int turnCount, bool clearHolds)
{
    board.SetPlayerRolledDie(dealt);
    board.SetPlayerTurnCount(turnCount);
    board.SetRollsRemaining(3);
    board.SetCurrentRollSequenceNumber(-1);
    // Without clearHolds this function leaves the held dice as they are, so holds can carry over
    // from the step before.
    if (clearHolds) board.SetHeldDiceArray({0, 0, 0, 0, 0});
    board.SetBonusRollUsed(true);
    board.SetDisableBonusRolls(true);
}

TutorialStep HoldGate(std::vector<int> animate, std::vector<int> locked, std::vector<int> held,
                      std::function<void(TBoard&)> entry, std::function<void()> progress)
{
    // Slots in locked and held count from 1 to 5 and are turned into indices 0 to 4: {1, 3} sets
    // entries 0 and 2. Any other number would write outside the array.
    Holds locks{};
    for (int slot : locked) locks[static_cast<size_t>(slot - 1)] = true;
    Holds wanted{};
    for (int slot : held) wanted[static_cast<size_t>(slot - 1)] = true;
    TutorialStep step;
    // The animation and the locks are set before entry runs, so entry has the last word on the
    // board's state.
    step.Execute = Do([animate, locks, entry](TBoard& b) {
        b.SetGameboardDieAnimated(true, animate);
        b.SetDieHoldLocks(locks);
        if (entry) entry(b);
    });
    step.RollCheck = [wanted] { return TutorialCreation::CheckDiceHeld(wanted); };
    // The Roll button bounces only while all the wanted dice are selected, and stops again when
    // one is let go.
    step.AllDiceSelected = [](bool all) {
        if (TBoard* b = TutorialCreation::Board()) {
            if (all) b->StartBounce(FooterButtons::ROLL);
            else b->StopBounce(FooterButtons::ROLL);
        }
    };
    step.ProgressTutorial = std::move(progress);
    return step;
}

}  // namespace TutorialScript
}  // namespace Zidavo::Client
