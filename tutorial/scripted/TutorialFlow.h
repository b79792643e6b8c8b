#pragma once
// The scripted tutorial game: a list of turns, each an ordered list of steps.
// A step is a small record of handlers; the tutorial board calls the handlers
// of the current step when the player taps Next, rolls, changes the held dice,
// taps a score cell or plays a turn, and a step's handlers move the script on
// through their turn's NextStep. The flow owns the list of turns, passes from
// one turn to the next and ends the tutorial game.
//
//   TutorialFlow flow(board, /*useNewFlow=*/false);  // builds the legacy script on the board
//   flow.Begin();                                  // the first step of the first turn
//   if (TutorialStep* step = flow.CurrentStep(); step && step->ProgressTutorial) step->ProgressTutorial();

#include <functional>
#include <memory>
#include <vector>

#include "core/events/IDomainEvent.h"
#include "records/game/GameDto.h"
#include "records/game/RollCategory.h"

namespace Zidavo::Client {

class Game;
class TutorialGameboardViewModel;

struct TutorialStep {
    using RollCategory = Duvevoze::Zidavo::Common::RollCategory;
    std::function<void()> Execute;
    std::function<void(RollCategory)> OnScoreClicked;
    std::function<void()> ProgressTutorial;
    std::function<void(bool)> AllDiceSelected;
    std::function<bool()> RollCheck;
};

class TutorialTurn {
public:
    TutorialTurn() = default;
    explicit TutorialTurn(std::function<void()> onTurnFinished) : OnTurnFinished(std::move(onTurnFinished)) {}

    std::function<void()> OnTurnFinished;

    void AddSteps(std::vector<TutorialStep> steps);
    const std::vector<TutorialStep>& Steps() const { return _steps; }
    int TurnIndex() const { return _turnIndex; }
    void SetTurnIndex(int index) { _turnIndex = index; }
    int CurrentStepIndex() const { return _currentStepIndex; }
    // None once the turn has finished.
    TutorialStep* CurrentStep();
    bool StepStarted() const { return _currentStepIndex != 0; }
    // Reports the step reached and runs it, or ends the turn after its last step.
    void NextStep();
    void Reset() { _currentStepIndex = 0; }
    void TurnFinished();

private:
    std::vector<TutorialStep> _steps;
    int _turnIndex = 0;
    int _currentStepIndex = 0;
};

using TutorialTurns = std::vector<std::shared_ptr<TutorialTurn>>;

// The new board's script, which another part of the tutorial installs; none:
// the legacy board's script stands in for it (logged once).
class INewTutorialScript {
public:
    virtual ~INewTutorialScript() = default;
    virtual TutorialTurns CreateAllTurns(TutorialGameboardViewModel& board, std::function<void()> nextTurnCallback) = 0;
    // Whether the last build drives this board (false: the flow builds again on it).
    virtual bool IsBuiltOn(const TutorialGameboardViewModel& board) const
    {
        (void)board;
        return true;
    }
};

class TutorialFlow {
public:
    TutorialFlow(TutorialGameboardViewModel& board, bool useNewFlow);
    // A flow over turns built elsewhere (tests, and the scripts themselves).
    TutorialFlow(TutorialTurns turns, std::shared_ptr<Game> game);

    const TutorialTurns& Turns() const { return _tutorialTurns; }
    bool TutorialStarted() const;
    TutorialStep* CurrentStep();
    int CurrentTurnIndex() const { return _currentTurnIndex; }
    void Begin();
    void Restart(TutorialGameboardViewModel& board);
    void Restart(std::shared_ptr<Game> game);
    void NextTurn();
    void TutorialFinished();
    // Pops the legacy tutorial board off the view stack, once its scene is there.
    void OnSkip();

private:
    void Build(TutorialGameboardViewModel& board, bool useNewFlow);
    void RunFirstStep(size_t turn);

    int _currentTurnIndex = 0;
    bool _useNewFlow = false;
    std::shared_ptr<Game> _game;
    TutorialTurns _tutorialTurns;
    // Every turn's end callback reaches the flow through it: the turns may
    // outlive a flow replaced by a later one.
    std::shared_ptr<std::function<void()>> _nextTurn;
};

}  // namespace Zidavo::Client
