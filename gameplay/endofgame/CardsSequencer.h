#pragma once
// The reward cards of the end-of-game overlay, played one after another in
// the overlay's carousel. CardsSequencer focuses a card, lets it play,
// announces the rivalry and summary cards, moves on and reports completion
// when the last card is done; an input blocker stops touches meanwhile.
// CardSequenceableSequence is one card's animation: its reveal, then for the
// last card the reward icons flying to their targets, then its toasters.

#include <memory>
#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/Subscription.h"
#include "engine/ui/Signal.h"
#include "gameplay/endofgame/RewardCardData.h"
#include "ui/widgets/animation/RewardFlights.h"
#include "ui/widgets/animation/Sequenceable.h"
#include "ui/widgets/animation/TweenTargets.h"

namespace Zidavo::Client {

class Marquee;
struct TapToSkipEvent;

// Raised when a card's reveal is done in single-card display: the pages play
// the inventory strip's animation.
struct ShowInventoryEvent : Duvevoze::Common::IDomainEvent {};

class CardSequenceableSequence : public Sequenceable {
    ENGINE_CLASS(CardSequenceableSequence, Sequenceable)
public:
    static void Describe(Engine::ClassBuilder<CardSequenceableSequence>& c);

    float _delayBetweenAnimate = 1.0f;
    bool _useDelayBetweenAnimate = false;
    bool _waitForLastSequenceBeforeComplete = false;
    std::vector<Engine::Ref<Engine::GameObject>> _rewardLayout;
    Engine::Ref<SequenceableTween> _toasterTween;
    float _showCardForSeconds = 1.0f;
    float _hideToasterDelay = 1.0f;
    float _showToasterDelay = 0.25f;
    Engine::Ref<SequenceCardAnim> _sequenceCardAnim;
    int32_t ToastersToShow = 0;

    void Skip() override;
    Engine::Routine Animate() override;
    void Reset() override;
    Engine::Routine Animate(bool tweenRewards);

    void SkipSequenceCardAnim(const TapToSkipEvent&);
    void ShowNextToaster();
    void HideCurrentToaster();
    static TweenTargetType GetTargetType(const std::string& commodityKey);

    bool IsSequenceCardAnimComplete() const { return _isSequenceCardAnimComplete; }
    const std::vector<Engine::Ref<DooberSequenceable>>& Doobers() const { return _sequenceables; }

protected:
    void OnFirstFrame() override;

private:
    Engine::Routine AnimateSequences();
    Engine::Routine AnimateToasters();
    Engine::Routine AnimateWithRewards();
    void OnSequenceCardAnimComplete();

    std::vector<Engine::Ref<DooberSequenceable>> _sequenceables;
    Engine::Ref<Engine::GameObject> _activeLayout;
    int32_t _currentToaster = 0;
    Duvevoze::Client::Services::DomainEventSubscription _tapToSkipHandler;
    Engine::RoutineHandle _sequenceCardAnimRoutine;
    Engine::Subscription _onRevealComplete;
    bool _isSequenceCardAnimComplete = false;
};

class CardsSequencer : public Sequenceable {
    ENGINE_CLASS(CardsSequencer, Sequenceable)
public:
    using CardList = std::vector<std::shared_ptr<RewardCardData>>;
    static void Describe(Engine::ClassBuilder<CardsSequencer>& c);

    Engine::Ref<Engine::GameObject> _inputBlocker;
    Engine::Ref<Engine::GameObject> _cardsContainer;
    Engine::UI::Signal<> OnRivalryCardShown;
    Engine::UI::Signal<> OnSummaryCardShown;

    const CardList& CardsToAnimate() const { return _cardsToAnimate; }
    void SetCardsToAnimate(const CardList& cards) { _cardsToAnimate = cards; }

    void Show();
    void Hide();
    void StartAnimation();
    void Reset() override;
    void Skip() override;
    Engine::Routine Animate() override;
    void DispatchCardEvents(const std::shared_ptr<RewardCardData>& card);
    // Open to a control or an animation event of the scene.
    void CardSequencerDispatchCompletion() { DispatchCompletion(); }

    Marquee* Carousel() const { return _marquee.Get(); }
    bool IsPlaying() const { return _animationRoutine.IsRunning(); }

protected:
    void OnCreated() override;

private:
    bool IsMultiCardDisplay() const;

    Engine::Ref<Marquee> _marquee;
    Engine::RoutineHandle _animationRoutine;
    std::vector<Engine::Ref<CardSequenceableSequence>> _sequenceables;
    CardList _cardsToAnimate;
};

}  // namespace Zidavo::Client
