#pragma once
// What the turns of the new board's script share: the guarded handlers (a
// step or delayed action whose board is gone does nothing), the hold step,
// the set-up of a rolling turn, and the opponent's moves and texts of the
// legacy script's support, which take the board they act on.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "records/game/RollCategory.h"
#include "tutorial/scripted/NewTutorialCreation.h"
#include "tutorial/scripted/TutorialGameboardViewModel.h"
#include "tutorial/scripted/TutorialScriptSupport.h"

namespace Zidavo::Client::NewTutorialSteps {

using RollCategory = Duvevoze::Zidavo::Common::RollCategory;
using TBoard = TutorialGameboardViewModel;
using Holds = std::array<bool, 5>;
using F = FooterButtons;
using TutorialScript::AddOpponentPoints;
using TutorialScript::ApplyOpponentLastRoll;
using TutorialScript::Card;
using TutorialScript::Next;
using TutorialScript::OpponentMove;
using TutorialScript::Text;

// An action on the script's board, skipped once the board is gone: a delayed
// action too, when it comes due after the board. [dc:new-tutorial-delays-test-board]
inline std::function<void()> Do(std::function<void(TBoard&)> action)
{
    return [action = std::move(action)] {
        if (TBoard* board = NewTutorialCreation::Board()) action(*board);
    };
}
inline std::function<void(RollCategory)> OnBox(std::function<void(TBoard&, RollCategory)> action)
{
    return [action = std::move(action)](RollCategory category) {
        if (TBoard* board = NewTutorialCreation::Board()) action(*board, category);
    };
}

// A lock mask written as five letters, T for a die the player may not touch:
// Mask("FFTTT") leaves dice 1 and 2 to hold.
Holds Mask(std::string_view letters);

// The first part of a rolling turn n (2 to 5): its dealt dice, n - 1 turns
// played, three rolls, no roll made yet, no die held.
void SetUpPlayerTurn(TBoard& board, std::vector<int> dealt, int n);

// A hold step: the dice `animate` (positions 1 to 5) wiggle, the lock mask
// leaves the wanted dice free, the roll waits for the `required` dice, and
// Roll bounces while all of them are held. `entry` runs after the step's own
// entry actions.
TutorialStep HoldStep(std::vector<int> animate, Holds locks, std::vector<int> required, std::function<void(TBoard&)> entry,
                      std::function<void()> progress);

// The score-cell step's entry for one box: scrolled to, wiggling, the only
// open box, and every die free.
void OpenOneCell(TBoard& board, RollCategory category);

}  // namespace Zidavo::Client::NewTutorialSteps
