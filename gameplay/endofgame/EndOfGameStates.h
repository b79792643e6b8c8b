#pragma once
// The pages of the end-of-game overlay for two-player games, each a State of
// the overlay's machine: the start page prepares everything, the score tally
// counts both totals up and shows the winner, the earnings page plays the
// reward cards, the gifts pages claim or leave the won gifts, and the rematch
// page offers rematch and close. The skip control skips the whole
// presentation; a tap on the overlay skips the running animation only.

#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/Subscription.h"
#include "gameplay/endofgame/StateMachine.h"
#include "ui/widgets/animation/Sequenceable.h"

namespace Zidavo::Client {

class CardsSequencer;
class EndGameControlsManager;
class EndGameManager;
class Marquee;
class RewardShelfTweenTarget;
}  // namespace Zidavo::Client
namespace KivoGUI {
class BindingsCompleteChecker;
}
namespace Zidavo::Client {

namespace States::EndOfGame::PVP {

class StartState : public State {
    ENGINE_CLASS(StartState, State)
public:
    Engine::Ref<Sequenceable> _introAnimSequenceable;
    Engine::Ref<Sequenceable> _playerScoreSequenceable;
    Engine::Ref<Sequenceable> _opponentScoreSequenceable;
    Engine::Ref<Sequenceable> _inventorySequenceable;
    Engine::Ref<Sequenceable> _rivalrySequenceable;
    Engine::Ref<EndGameControlsManager> _controlsManager;
    Engine::Ref<CardsSequencer> _cardsSequencer;
    Engine::Ref<KivoGUI::BindingsCompleteChecker> _bindingsCompleteChecker;

    void OnEnter(State* previous) override;

private:
    Engine::Routine StartOnceBindingComplete();
    Engine::Routine Initialize();
};

class ScoreTallyState : public State {
    ENGINE_CLASS(ScoreTallyState, State)
public:
    Engine::Ref<Sequenceable> _introAnimation;
    Engine::Ref<Sequenceable> _playerScoreAnimation;
    Engine::Ref<Sequenceable> _opponentScoreAnimation;
    Engine::Ref<Sequenceable> _winnerAnimation;
    Engine::Ref<Sequenceable> _outroAnimation;
    Engine::Ref<EndGameControlsManager> _controlsManager;
    Engine::Ref<CardsSequencer> _cardsSequencer;
    Engine::Ref<State> _rematchState;

    void OnEnter(State* previous) override;
    void OnExit(State* next) override;
    bool IsSkipping() const { return _skipRoutine.IsRunning(); }

private:
    Engine::Routine Sequence();
    Engine::Routine SkipRoutine();
    void OnSkip();
    void GoToNextState();
    void StopFollowingScores();

    int _scoreIndex = 0;
    bool _skipPageOnly = false;
    Engine::RoutineHandle _routine;
    Engine::RoutineHandle _skipRoutine;
    Engine::Subscription _playerScoreDone;
    Engine::Subscription _opponentScoreDone;
    Duvevoze::Client::Services::DomainEventSubscription _skipHandler;
    Duvevoze::Client::Services::DomainEventSubscription _tapToSkipHandler;
};

class EarningsCardsState : public State {
    ENGINE_CLASS(EarningsCardsState, State)
public:
    Engine::Ref<Sequenceable> _inventorySequenceable;
    Engine::Ref<Sequenceable> _rivalrySequenceable;
    Engine::Ref<CardsSequencer> _cardsSequencer;
    Engine::Ref<EndGameControlsManager> _controlsManager;

    void OnEnter(State* previous) override;
    void OnExit(State* next) override;

protected:
    void OnFirstFrame() override;

private:
    void OnSequenceComplete();
    void OnSummaryCardShown();
    void ShowRivalryTrack();
    bool IsMultiCardDisplay() const;

    Engine::Ref<EndGameManager> _endGameManager;
    Duvevoze::Client::Services::DomainEventSubscription _showInventoryHandler;
    Duvevoze::Client::Services::DomainEventSubscription _skipHandler;
    Engine::Subscription _onRivalryCard;
    Engine::Subscription _onSummaryCard;
    Engine::Subscription _onComplete;
};

class GiftsAcceptState : public State {
    ENGINE_CLASS(GiftsAcceptState, State)
public:
    static void Describe(Engine::ClassBuilder<GiftsAcceptState>& c);

    Engine::Ref<Engine::GameObject> _claimButton;
    Engine::Ref<RewardShelfTweenTarget> _rewardTarget;

    void OnEnter(State* previous) override;
    void OnExit(State* next) override;
    // Moves on; open to the scene (an animation or control may call it).
    void OnGiftingSequenceComplete();

private:
    void OnOpen(const std::optional<std::string>& commodityKey);
    void ClaimByKey(const std::string& key);
    Engine::Routine HideRewardShelf();
    Engine::Routine StartGiftingSequence();
    Engine::Routine ClaimAllSequence();
    EndGameManager* Manager();

    Engine::Ref<EndGameManager> _eogManager;
    Duvevoze::Client::Services::DomainEventSubscription _continueHandler;
    Duvevoze::Client::Services::DomainEventSubscription _openHandler;
};

class GiftsIgnoreState : public State {
    ENGINE_CLASS(GiftsIgnoreState, State)
public:
    Engine::Ref<EndGameControlsManager> _controlsManager;
    Engine::Ref<Marquee> _marquee;

    void OnEnter(State* previous) override;

private:
    Engine::Routine GiftSequence();
    Engine::Routine RewardsSequence();
};

class RematchState : public State {
    ENGINE_CLASS(RematchState, State)
public:
    Engine::Ref<EndGameControlsManager> _controlsManager;

    void OnEnter(State* previous) override;
};

}  // namespace States::EndOfGame::PVP
}  // namespace Zidavo::Client
