/*
 * Runs the tutorial as a list of turns made of steps, and raises the events that report its
 * progress and its end. NextStep moves within a turn; past the last step the turn calls its finish
 * callback, which the script is given to lead back to NextTurn. NextTurn runs the following turn's
 * first step or, after the last turn, settles the game's result. Restart rebuilds the script if it
 * belongs to another board, then begins again at the first turn.
 */
#include "tutorial/scripted/TutorialFlow.h"

#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "gameplay/game/Game.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/support/GameplayLog.h"
#include "gameplay/views/GameboardViewEvents.h"
#include "records/events/LessonEvents.h"
#include "tutorial/scripted/TutorialCreation.h"
#include "tutorial/scripted/TutorialGameboardViewModel.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {
using namespace GameboardEvents;

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::GameStatus;

void TutorialTurn::AddSteps(std::vector<TutorialStep> steps)
{
    for (auto& step : steps) _steps.push_back(std::move(step));
}

TutorialStep* TutorialTurn::CurrentStep()
{
    // After the last step the index equals the step count, so a finished turn has no current step.
    if (_currentStepIndex < 0 || _currentStepIndex >= static_cast<int>(_steps.size())) return nullptr;
    return &_steps[static_cast<size_t>(_currentStepIndex)];
}

void TutorialTurn::NextStep()
{
    // The event counts turns from 1 and carries the step index after the increment: in the turn
    // with index 2, going from step 0 to 1 reports Step 3, SubStep 1. Moving past the end is
    // reported too, just before TurnFinished.
    ++_currentStepIndex;
    Duvevoze::Common::FtueEvent reached;
    reached.Step = _turnIndex + 1;
    reached.SubStep = _currentStepIndex;
    reached.FtueType = Duvevoze::Common::FtueEvent::FtueNameTutorial;
    DomainEvents::Raise(reached);
    if (_currentStepIndex > static_cast<int>(_steps.size()) - 1) {
        TurnFinished();
        return;
    }
    // A copy: the step's handler may rebuild the turn list under it.
    const auto execute = _steps[static_cast<size_t>(_currentStepIndex)].Execute;
    if (execute) execute();
}

void TutorialTurn::TurnFinished()
{
    if (OnTurnFinished) {
        // Called through a copy, because the callback may lead to a rebuild that drops this turn
        // and its OnTurnFinished with it.
        const auto finished = OnTurnFinished;
        finished();
    }
}

TutorialFlow::TutorialFlow(TutorialGameboardViewModel& board, bool useNewFlow)
    : _nextTurn(std::make_shared<std::function<void()>>())
{
    *_nextTurn = [this] { NextTurn(); };
    Build(board, useNewFlow);
    _game = board.GetGame();
}

// Leaves _nextTurn null, which tells Restart that these turns were handed in and must not be
// replaced by a built script.
TutorialFlow::TutorialFlow(TutorialTurns turns, std::shared_ptr<Game> game)
    : _game(std::move(game)), _tutorialTurns(std::move(turns))
{
}

void TutorialFlow::Build(TutorialGameboardViewModel& board, bool useNewFlow)
{
    // Weak, because the classic script's shared list can outlive this flow: once the flow is gone
    // the lock fails and a finishing turn does nothing.
    const std::weak_ptr<std::function<void()>> next = _nextTurn;
    auto callback = [next] {
        if (const auto call = next.lock()) (*call)();
    };
    if (useNewFlow) {
        if (auto* script = FindService<INewTutorialScript>()) {
            // Set only when the script was found. After falling back to the classic script,
            // Restart therefore follows the classic path as well.
            _useNewFlow = true;
            _tutorialTurns = script->CreateAllTurns(board, callback);
            return;
        }
        // Until the new board's own script is installed, the legacy script
        // guides the new board too.
        static bool logged = false;
        if (!std::exchange(logged, true))
            GameplayLog().Warn("The new board's tutorial script is not installed: the classic script runs.");
    }
    TutorialCreation::CreateAllTurns(board, callback);
    // The flow keeps its own list, so its turns stay alive when the shared one is cleared for
    // another board.
    _tutorialTurns = TutorialCreation::Turns();
}

bool TutorialFlow::TutorialStarted() const
{
    if (_currentTurnIndex != 0) return true;
    // Running the first step does not move the index, so the tutorial counts as started only once
    // that step has been passed.
    return !_tutorialTurns.empty() && _tutorialTurns.front()->CurrentStepIndex() != 0;
}

TutorialStep* TutorialFlow::CurrentStep()
{
    if (_currentTurnIndex < 0 || _currentTurnIndex >= static_cast<int>(_tutorialTurns.size())) return nullptr;
    return _tutorialTurns[static_cast<size_t>(_currentTurnIndex)]->CurrentStep();
}

void TutorialFlow::RunFirstStep(size_t turn)
{
    if (turn >= _tutorialTurns.size()) return;
    // The turn is held and the handler copied, because the handler may replace the turn list while
    // it runs. The step runs without NextStep, so no progress event is raised for it.
    const auto keep = _tutorialTurns[turn];
    if (keep->Steps().empty()) return;
    const auto execute = keep->Steps().front().Execute;
    if (execute) execute();
}

void TutorialFlow::Begin() { RunFirstStep(0); }

void TutorialFlow::Restart(TutorialGameboardViewModel& board)
{
    // The script drives the board it was built on: on another board (or once
    // that one is gone) it is built again there. [dc:tutorial-script-follows-board]
    // The new board's script the same way. [dc:new-tutorial-script-follows-board]
    if (_useNewFlow) {
        auto* script = FindService<INewTutorialScript>();
        // The script is rebuilt only for a different board; on the same board its turns are reused
        // and just reset below.
        if (_nextTurn && script && !script->IsBuiltOn(board)) Build(board, true);
        Restart(board.GetGame());
        return;
    }
    if (_nextTurn && TutorialCreation::Board() != &board) {
        TutorialCreation::CreateAllTurns(board, [next = std::weak_ptr<std::function<void()>>(_nextTurn)] {
            if (const auto call = next.lock()) (*call)();
        });
        _tutorialTurns = TutorialCreation::Turns();
    }
    Restart(board.GetGame());
}

void TutorialFlow::Restart(std::shared_ptr<Game> game)
{
    _game = std::move(game);
    _currentTurnIndex = 0;
    // Every turn is reset, not only the first: turns already played stand past their last step,
    // and NextTurn does not reset a turn before starting it.
    for (const auto& turn : _tutorialTurns) turn->Reset();
    RunFirstStep(0);
}

void TutorialFlow::NextTurn()
{
    // With seven turns, a call at index 6 ends the tutorial and leaves the index at 6.
    if (_currentTurnIndex + 1 >= static_cast<int>(_tutorialTurns.size())) {
        TutorialFinished();
        return;
    }
    ++_currentTurnIndex;
    RunFirstStep(static_cast<size_t>(_currentTurnIndex));
}

void TutorialFlow::TutorialFinished()
{
    // Completion is announced even without a game; the result and the game-over event need both
    // players.
    TutorialCompletedEvent completed;
    completed.Skipped = false;
    DomainEvents::Raise(completed);
    if (!_game) return;
    const auto me = _game->DevicePlayer();
    const auto opponent = _game->Player2;
    if (!me || !opponent) return;
    if (me->Score > opponent->Score) {
        _game->Status = GameStatus::Won;
        _game->WinningPlayerId = me->UserId;
    } else if (opponent->Score > me->Score) {
        _game->Status = GameStatus::Won;
        _game->WinningPlayerId = opponent->UserId;
    } else {
        // A tie, such as 200 to 200, leaves WinningPlayerId untouched.
        _game->Status = GameStatus::Tied;
    }
    // Raised last, so listeners find the status and any winner already set on the game.
    TutorialGameOverEvent over;
    over.Game = _game;
    DomainEvents::Raise(over);
}

void TutorialFlow::OnSkip()
{
    // Skipping only takes the board off the view stack: no completion event is raised and no
    // result is set here.
    if (!CommonServiceFactory::ServiceExists<SceneLoader>()) return;
    CommonServiceFactory::GetService<SceneLoader>().LoadSceneForViewModel<TutorialGameboardViewModel>(
        [](TutorialGameboardViewModel& board) {
            // The board leaves the stack wherever it stands: popped from the
            // top, or taken out from under the views above it.
            auto* stack = FindService<KivoGUI::RootViewStack>();
            // Tested inside the callback, so it reflects the stack at the time the board is
            // delivered, not when the skip was asked for.
            if (!stack || !stack->IsViewInStack(&board)) return;
            if (stack->Current() == &board) stack->Pop(nullptr);
            else stack->Remove(&board, false);
        });
}

}  // namespace Zidavo::Client
