#pragma once
// The script of the legacy tutorial board: the seven turns of the tutorial
// game (five guided turns, the free-play loop of game turns 6 to 12, the
// guided last turn), each a list of steps whose handlers drive the board
// through its public guidance operations. The script keeps the board it was
// built on as a reference: once that board is gone its steps do nothing.
//
//   TutorialCreation::CreateAllTurns(board, [&] { flow.NextTurn(); });
//   const TutorialTurns& turns = TutorialCreation::Turns();   // seven turns, TurnIndex 0 to 6

#include <array>
#include <functional>

#include "tutorial/scripted/TutorialFlow.h"

namespace Zidavo::Client {

class TutorialGameboardViewModel;

class TutorialCreation {
public:
    // Builds the seven turns on the board, each ending with nextTurnCallback.
    // The list is built anew: turns of an earlier board are dropped.
    static void CreateAllTurns(TutorialGameboardViewModel& board, std::function<void()> nextTurnCallback);
    static const TutorialTurns& Turns();
    // The board the steps drive; null once it is gone.
    static TutorialGameboardViewModel* Board();
    // The hold check of a rolling step: true when every wanted die is held;
    // otherwise the hint over the missing dice for 4 s, and false.
    static bool CheckDiceHeld(const std::array<bool, 5>& diceToBeHeld);

private:
    static void CreateTurn1(std::function<void()> next);
    static void CreateTurn2(std::function<void()> next);
    static void CreateTurn3(std::function<void()> next);
    static void CreateTurn4(std::function<void()> next);
    static void CreateTurn5(std::function<void()> next);
    static void CreateTurn6(std::function<void()> next);
    static void CreateTurn7(std::function<void()> next);
    static void Append(std::shared_ptr<TutorialTurn> turn);
};

}  // namespace Zidavo::Client
