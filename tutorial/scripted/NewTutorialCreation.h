#pragma once
// The script of the tutorial on the new board: seven turns (Sixes, Fives,
// four of a kind, the large straight and five of a kind with fixed dice, the
// free play that fills the card against the generated opponent, the last turn
// with the bonus roll and the extra five of a kind). Each turn is a list of
// steps whose handlers drive the board through its guidance operations.
//
// The script keeps its board as a reference: a step whose board is gone (its
// scene unloaded) does nothing, delayed actions included, and every build
// starts a fresh list of seven turns on the board it is given.
//
//   NewTutorialCreation::CreateAllTurns(board, [&] { flow.NextTurn(); });
//   const TutorialTurns& turns = NewTutorialCreation::Turns();   // seven turns, TurnIndex 0 to 6

#include <array>
#include <functional>

#include "tutorial/scripted/TutorialFlow.h"

namespace Zidavo::Client {

class TutorialGameboardViewModel;

class NewTutorialCreation {
public:
    // Builds the seven turns on the board, each ending with nextTurnCallback;
    // the turns of an earlier call are dropped.
    static void CreateAllTurns(TutorialGameboardViewModel& board, std::function<void()> nextTurnCallback);
    static const TutorialTurns& Turns();
    // The board the steps drive; null once it is gone.
    static TutorialGameboardViewModel* Board();
    // The hold check of a rolling step: true when every wanted die is held;
    // otherwise arrows over the missing dice and the hold hint for 4 s, and false.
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

// The new board's script as the tutorial flow finds it in the registry.
class NewTutorialScript final : public INewTutorialScript {
public:
    TutorialTurns CreateAllTurns(TutorialGameboardViewModel& board, std::function<void()> nextTurnCallback) override;
    bool IsBuiltOn(const TutorialGameboardViewModel& board) const override;
};

}  // namespace Zidavo::Client
