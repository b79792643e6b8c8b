#pragma once
// What the turns of the tutorial script share: the guarded handlers (a step
// whose board is gone does nothing), the texts, the opponent's scripted moves
// and the start of a rolling turn.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "records/game/RollCategory.h"
#include "tutorial/scripted/TutorialCreation.h"
#include "tutorial/scripted/TutorialGameboardViewModel.h"

namespace Zidavo::Client::TutorialScript {

using RollCategory = Duvevoze::Zidavo::Common::RollCategory;
using TBoard = TutorialGameboardViewModel;
using Holds = std::array<bool, 5>;

// An action on the script's board, skipped once the board is gone.
inline std::function<void()> Do(std::function<void(TBoard&)> action)
{
    return [action = std::move(action)] {
        if (TBoard* board = TutorialCreation::Board()) action(*board);
    };
}
inline std::function<void(RollCategory)> OnBox(std::function<void(TBoard&, RollCategory)> action)
{
    return [action = std::move(action)](RollCategory category) {
        if (TBoard* board = TutorialCreation::Board()) action(*board, category);
    };
}
// The turn's next step, through a weak reference (the turn owns its steps).
inline std::function<void()> Next(const std::shared_ptr<TutorialTurn>& turn)
{
    return [weak = std::weak_ptr<TutorialTurn>(turn)] {
        if (const auto t = weak.lock()) t->NextStep();
    };
}

std::string Text(const char* key, const char* english, const char* comment);

// Builds the opponent's scripted move, sets the game's banner for it and plays it on the board.
void OpponentMove(TBoard& board, RollCategory category, int points, std::vector<int> dice);
// Shows the opponent's last move: its points in its box and in its score, the card and the banner.
void ApplyOpponentLastRoll(TBoard& board);
// Adds the opponent's last move's points to its score and refreshes the total.
void AddOpponentPoints(TBoard& board, int points);
// A score card with the given boxes filled, the others open.
std::vector<int> Card(std::initializer_list<std::pair<RollCategory, int>> filled);
// The dealt dice, turn count, three rolls, no roll made, no bonus roll.
void StartRollingTurn(TBoard& board, std::vector<int> dealt, int turnCount, bool clearHolds = true);
// The hold gate of a rolling step: the wanted dice wiggle, only they may be
// tapped, the roll waits for them, and Roll bounces once they are held.
// Die slots are 1-based: `animate` wiggle, `locked` may not be tapped, `held`
// must be held before the roll. The entry's own actions run after the gate's.
TutorialStep HoldGate(std::vector<int> animate, std::vector<int> locked, std::vector<int> held,
                      std::function<void(TBoard&)> entry, std::function<void()> progress);

}  // namespace Zidavo::Client::TutorialScript
