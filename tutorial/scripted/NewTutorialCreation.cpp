/*
 * Holds the script's state in one place: the current board, its turns, the hold hint and a refusal
 * counter. CreateAllTurns stores the board and then fills the list through the turn builders and
 * Append. Steps made by HoldStep find the board again through Board() when they run, and their
 * roll check calls CheckDiceHeld, which refuses the roll and puts the screen back after a delay.
 * The helpers at the end set up a turn's dice, holds and open cell.
 */
#include "tutorial/scripted/NewTutorialCreation.h"

#include "engine/Component.h"
#include "tutorial/scripted/NewTutorialScriptSupport.h"

namespace Zidavo::Client {
namespace {

// What the hold hint replaced, put back when it goes.
struct HintRestore {
    std::string message;
    // These flags hold the values from before the first refusal; the restore switches off only
    // those that were false.
    bool header = false;
    bool headerMessage = false;
    bool cardMessage = false;
};

struct ScriptState {
    Engine::Ref<TutorialGameboardViewModel> gameboard;
    TutorialTurns turns;
    // What the hint now showing replaced, and the number of the latest refusal.
    std::shared_ptr<HintRestore> hint;
    // Only ever grows. With refusals at 0 s and 2 s numbered 1 and 2, the restore due at 4 s sees
    // 2 and does nothing, and the one due at 6 s puts the message back.
    int hintGeneration = 0;
};

ScriptState& State()
{
    static ScriptState state;
    return state;
}

}  // namespace

void NewTutorialCreation::CreateAllTurns(TutorialGameboardViewModel& board, std::function<void()> nextTurnCallback)
{
    // The board through a reference and the turns built anew: a board whose
    // scene went and came back gets seven turns of its own, and the old
    // board's steps do nothing. [dc:new-tutorial-script-follows-board]
    State().gameboard = Engine::Ref<TutorialGameboardViewModel>(&board);
    State().turns.clear();
    // A hint kept from the previous build would count as still showing, and the first refusal here
    // would then reuse the old message and flags.
    State().hint.reset();
    CreateTurn1(nextTurnCallback);
    CreateTurn2(nextTurnCallback);
    CreateTurn3(nextTurnCallback);
    CreateTurn4(nextTurnCallback);
    CreateTurn5(nextTurnCallback);
    CreateTurn6(nextTurnCallback);
    CreateTurn7(nextTurnCallback);
}

const TutorialTurns& NewTutorialCreation::Turns() { return State().turns; }

TutorialGameboardViewModel* NewTutorialCreation::Board() { return State().gameboard.Get(); }

void NewTutorialCreation::Append(std::shared_ptr<TutorialTurn> turn)
{
    // Must precede push_back: the size before adding is the turn's index, 0 for the first.
    turn->SetTurnIndex(static_cast<int>(State().turns.size()));
    State().turns.push_back(std::move(turn));
}

bool NewTutorialCreation::CheckDiceHeld(const std::array<bool, 5>& diceToBeHeld)
{
    TutorialGameboardViewModel* board = Board();
    // Without a board there is nothing to compare, so the roll is not refused.
    if (!board) return true;
    // Zero-based positions: wanting the first two dice with only the first held gives {1}. Extra
    // held dice are not refused.
    std::vector<int> missing;
    for (size_t i = 0; i < diceToBeHeld.size(); ++i)
        if (diceToBeHeld[i] && board->HeldDice()[i] == 0) missing.push_back(static_cast<int>(i));
    auto& hint = State().hint;
    if (missing.empty()) {
        hint.reset();
        return true;
    }
    // A second refused roll while the hint shows keeps what the first one
    // replaced, and only the latest refusal's restore puts it back: restoring
    // the hint's own text and flags would leave the hint up for good.
    // [dc:new-tutorial-hold-hint-once]
    if (!hint) {
        hint = std::make_shared<HintRestore>();
        hint->message = board->CurrentTutorialMessage();
        hint->header = board->ShowHeader();
        hint->headerMessage = board->ShowTutorialMessage();
        hint->cardMessage = board->ShowTutorialMessageGameboard();
    }
    const int generation = ++State().hintGeneration;
    board->ShowDiceArrows(missing);
    board->SetCurrentTutorialMessage(NewTutorialSteps::Text(
        "HoldDiceSuggestion", "Tap the dice to hold them between rolls.",
        "Shown during the tutorial when the user hasn't selected the needed dice."));
    // With the message already showing on the game board, changing its text is enough and the
    // header stays as it was.
    if (!hint->cardMessage) {
        board->SetShowOpponentsRoll(false);
        board->SetShowHeader(true);
        board->SetShowTutorialMessage(true);
    }
    // The lambda shares ownership of the saved values, so they survive State().hint being reset
    // before the delay ends.
    board->DelayAction(4.0f, NewTutorialSteps::Do([shown = hint, generation](TutorialGameboardViewModel& b) {
        if (generation != State().hintGeneration) return;
        if (State().hint == shown) State().hint.reset();
        b.HideAllDieArrows();
        b.SetCurrentTutorialMessage(shown->message);
        if (!shown->header) b.SetShowHeader(false);
        if (!shown->headerMessage) b.SetShowTutorialMessage(false);
        if (!shown->cardMessage) b.SetShowTutorialMessageGameboard(false);
    }));
    return false;
}

TutorialTurns NewTutorialScript::CreateAllTurns(TutorialGameboardViewModel& board, std::function<void()> nextTurnCallback)
{
    NewTutorialCreation::CreateAllTurns(board, std::move(nextTurnCallback));
    // The caller gets its own copy of the list, but the turns in it are shared with State().
    return NewTutorialCreation::Turns();
}

// Compares identity; once the script's board is gone Board() is null and the answer is false for
// any board.
bool NewTutorialScript::IsBuiltOn(const TutorialGameboardViewModel& board) const { return NewTutorialCreation::Board() == &board; }

namespace NewTutorialSteps {

Holds Mask(std::string_view letters)
{
    Holds mask{};
    // Only a capital T sets a slot. "TTF" gives true, true, false, false, false: missing letters
    // stay false and surplus ones are ignored.
    for (size_t i = 0; i < mask.size() && i < letters.size(); ++i) mask[i] = letters[i] == 'T';
    return mask;
}

void SetUpPlayerTurn(TBoard& board, std::vector<int> dealt, int n)
{
    board.SetPlayerRolledDie(dealt);
    // n counts from one and the board's count from zero, so n = 3 stores 2.
    board.SetPlayerTurnCount(n - 1);
    board.SetRollsRemaining(3);
    board.SetCurrentRollSequenceNumber(-1);
    board.SetHeldDiceArray({0, 0, 0, 0, 0});
}

TutorialStep HoldStep(std::vector<int> animate, Holds locks, std::vector<int> required, std::function<void(TBoard&)> entry,
                      std::function<void()> progress)
{
    Holds wanted{};
    // Slots are numbered from 1 to 5 here, unlike the mask: {1, 3} sets positions 0 and 2. A
    // number outside that range has no position in the mask.
    for (int slot : required) wanted[static_cast<size_t>(slot - 1)] = true;
    TutorialStep step;
    // The entry action runs last, so it can change the animation and locks set just before it.
    step.Execute = Do([animate, locks, entry](TBoard& b) {
        if (!animate.empty()) b.SetGameboardDieAnimated(true, animate);
        b.SetDieHoldLocks(locks);
        if (entry) entry(b);
    });
    step.RollCheck = [wanted] { return NewTutorialCreation::CheckDiceHeld(wanted); };
    step.AllDiceSelected = [](bool all) {
        // This handler is given no board, so it looks up the current one and does nothing once
        // that is gone.
        if (TBoard* b = NewTutorialCreation::Board()) {
            if (all) b->StartBounce(F::ROLL);
            else b->StopBounce(F::ROLL);
        }
    };
    step.ProgressTutorial = std::move(progress);
    return step;
}

void OpenOneCell(TBoard& board, RollCategory category)
{
    board.ScrollToScore(category);
    board.SetGameboardCellsAnimated(true, {category});
    // The list names the exceptions, so the given category remains the one cell left unlocked.
    board.LockAllCellsExcept({category});
    board.FreePlay = true;
}

}  // namespace NewTutorialSteps
}  // namespace Zidavo::Client
