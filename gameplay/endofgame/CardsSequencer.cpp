/*
 * Plays the end-of-game cards as nested coroutines: the sequencer walks the carousel and awaits
 * each card, and a card awaits its reveal, its reward flights and its toasters. The sequencer
 * pairs carousel items with card data by index, so both lists must keep the same order. Show only
 * resets the row; StartAnimation sets it going. Waits are polls on flags or on the carousel's
 * focus, which is how a tap or a skip lets them go on. Objects can vanish during a wait, so the
 * main routines hold a Ref to themselves and test it after resuming.
 */
#include "gameplay/endofgame/CardsSequencer.h"

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "gameplay/endofgame/EndGameManager.h"
#include "gameplay/endofgame/EndOfGameViewModel.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/support/GameplayLog.h"
#include "services/economy/CommodityDefinitions.h"
#include "ui/widgets/scrolling/Marquee.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using Source = RewardCardData::RewardSource;

namespace {

bool MultiCardDisplay()
{
    // Without a manager the display counts as single-card.
    const auto* manager = FindService<EndGameManager>();
    return manager && manager->IsMultiCardDisplay;
}

bool IsScratcherKey(const std::optional<std::string>& key)
{
    return key && Duvevoze::Client::Services::CommodityDefinitions::IsScratcher(*key);
}

}  // namespace

// ---------------------------------------------------------------- one card

void CardSequenceableSequence::Describe(Engine::ClassBuilder<CardSequenceableSequence>& c)
{
    c.Property("ToastersToShow", &CardSequenceableSequence::ToastersToShow);
}

// A key that matches none of the three flies to the reward header.
TweenTargetType CardSequenceableSequence::GetTargetType(const std::string& commodityKey)
{
    if (commodityKey == "BonusRoll") return TweenTargetType::BonusRoll;
    if (commodityKey == "ZizizevEdud") return TweenTargetType::Diamond;
    if (commodityKey == "Stars") return TweenTargetType::Stats;
    return TweenTargetType::RewardHeader;
}

void CardSequenceableSequence::OnFirstFrame()
{
    Sequenceable::OnFirstFrame();
    if (_sequenceCardAnim)
        _onRevealComplete = _sequenceCardAnim->OnComplete.Connect(
            [self = Engine::Ref<CardSequenceableSequence>(this)](Sequenceable&) {
                if (self) self->OnSequenceCardAnimComplete();
            });
}

void CardSequenceableSequence::OnSequenceCardAnimComplete()
{
    // The connection is dropped after one use; the flag is what Animate polls for.
    _onRevealComplete = {};
    _isSequenceCardAnimComplete = true;
}

void CardSequenceableSequence::Reset()
{
    // If several layouts are active the last one wins. If none is, the layout found by an earlier
    // Reset stays in use.
    for (const auto& layout : _rewardLayout)
        if (layout && layout->ActiveSelf()) _activeLayout = layout;
    if (_activeLayout) {
        // The list is rebuilt from the layout's children, so flights always match the layout on
        // show.
        _sequenceables.clear();
        for (auto* doober : _activeLayout->GetComponentsInChildren<DooberSequenceable>()) {
            _sequenceables.emplace_back(doober);
            doober->Reset();
        }
    } else {
        GameplayLog().Info("There is no active Reward Layout");
    }
    if (_sequenceCardAnim) _sequenceCardAnim->Reset();
    _currentToaster = 0;
    if (_toasterTween) _toasterTween->Reset();
    HideCurrentToaster();
}

Engine::Routine CardSequenceableSequence::Animate() { return Animate(false); }

Engine::Routine CardSequenceableSequence::Animate(bool tweenRewards)
{
    const Engine::Ref<CardSequenceableSequence> self(this);
    // The tap handler is in place before the reveal starts, so a tap can cut it short from its
    // first frame. It is dropped once the reveal is over.
    _tapToSkipHandler = DomainEvents::Subscribe<TapToSkipEvent>([self](const TapToSkipEvent& e) {
        if (self) self->SkipSequenceCardAnim(e);
    });
    // A card without a reveal sets the flag itself, or the wait below would never end.
    if (_sequenceCardAnim) _sequenceCardAnimRoutine = StartRoutine(_sequenceCardAnim->Animate());
    else _isSequenceCardAnimComplete = true;
    // Polled once a frame rather than followed by a callback.
    auto revealed = Engine::WaitUntil([self] { return !self || self->_isSequenceCardAnimComplete; });
    co_await revealed;
    if (!self) co_return;
    _tapToSkipHandler = {};
    const bool multi = MultiCardDisplay();
    if (!multi) DomainEvents::Raise(ShowInventoryEvent{});
    if (tweenRewards) {
        // AnimateWithRewards reports completion on its own, so this routine returns here to avoid
        // reporting it twice.
        co_await AnimateWithRewards();
        co_return;
    }
    // A card without toasters is held for _showCardForSeconds. With toasters, multi-card display
    // plays them, while single-card display goes straight to completion.
    if (ToastersToShow == 0) {
        co_await Engine::WaitSeconds(_showCardForSeconds);
    } else if (multi) {
        co_await AnimateToasters();
    }
    DispatchCompletion();
}

Engine::Routine CardSequenceableSequence::AnimateWithRewards()
{
    for (const auto& doober : _sequenceables) {
        // Scratchers get no sprite or destination here and are passed over again in
        // AnimateSequences, so they stay on the card.
        if (!doober || IsScratcherKey(doober->DooberCommodityKey)) continue;
        if (auto* image = doober->GetComponent<Engine::UI::Image>()) doober->SetDooberSprite(image->Sprite());
        doober->SetDestination(TweenTargetsProvider::GetDestinationByContextAndType(
            TweenTargetContext::EndOfGame, GetTargetType(doober->DooberCommodityKey.value_or("")), true));
        doober->Reset();
    }
    co_await AnimateSequences();
    if (MultiCardDisplay()) co_await AnimateToasters();
    DispatchCompletion();
}

Engine::Routine CardSequenceableSequence::AnimateSequences()
{
    // Works on a copy, because Reset can rebuild _sequenceables while this routine is waiting.
    const auto doobers = _sequenceables;
    for (std::size_t i = 0; i < doobers.size(); ++i) {
        const auto& doober = doobers[i];
        if (!doober || IsScratcherKey(doober->DooberCommodityKey)) continue;
        const bool last = i + 1 == doobers.size();
        // With three icons, a delay of 1 second and the wait for the last one switched on, the
        // first two start a second apart and the third is awaited to its end. With the delay
        // switched off each flight is awaited in turn. With the delay on and no wait for the last,
        // the routine can end while icons are still flying.
        if ((last && _waitForLastSequenceBeforeComplete) || !_useDelayBetweenAnimate) {
            co_await doober->Animate();
        } else {
            StartRoutine(doober->Animate());
            co_await Engine::WaitSeconds(_delayBetweenAnimate);
        }
    }
}

Engine::Routine CardSequenceableSequence::AnimateToasters()
{
    // ShowNextToaster advances the counter, which ends the loop: with ToastersToShow at 2 the
    // messages carry 0 and 1. Reset sets it back to 0.
    while (_currentToaster < ToastersToShow) {
        ShowNextToaster();
        co_await Engine::WaitSeconds(_hideToasterDelay);
        if (_toasterTween) co_await _toasterTween->Animate();
        HideCurrentToaster();
        co_await Engine::WaitSeconds(_showToasterDelay);
    }
}

void CardSequenceableSequence::SkipSequenceCardAnim(const TapToSkipEvent&)
{
    // The connection goes first, so a completion raised by the reveal's own Skip is not handled
    // here again. Setting the flag releases the wait in Animate, so a tap skips only the reveal
    // and the rest of the card still plays.
    _onRevealComplete = {};
    _isSequenceCardAnimComplete = true;
    StopRoutine(_sequenceCardAnimRoutine);
    if (_sequenceCardAnim) _sequenceCardAnim->Skip();
    _tapToSkipHandler = {};
}

void CardSequenceableSequence::ShowNextToaster()
{
    // The index is sent before it is advanced, and an object with no handler for the message is
    // accepted.
    GetGameObject().SendMessage("ShowToaster", Engine::Value(_currentToaster), Engine::SendMessageOptions::DontRequireReceiver);
    ++_currentToaster;
}

void CardSequenceableSequence::HideCurrentToaster()
{
    if (_toasterTween && _toasterTween->IsActiveAndEnabled())
        GetGameObject().SendMessage("HideToaster", {}, Engine::SendMessageOptions::DontRequireReceiver);
}

void CardSequenceableSequence::Skip()
{
    // Stops the card without reporting completion; that is left to CardsSequencer::Skip.
    StopAllRoutines();
    _tapToSkipHandler = {};
    HideCurrentToaster();
    if (_sequenceCardAnim) _sequenceCardAnim->Skip();
    for (const auto& doober : _sequenceables)
        if (doober) doober->Reset();
}

// ---------------------------------------------------------------- the row of cards

void CardsSequencer::Describe(Engine::ClassBuilder<CardsSequencer>& c)
{
    c.Method("CardSequencerDispatchCompletion", &CardsSequencer::CardSequencerDispatchCompletion);
}

void CardsSequencer::OnCreated()
{
    Sequenceable::OnCreated();
    _marquee = Engine::Ref<Marquee>(GetComponent<Marquee>());
}

bool CardsSequencer::IsMultiCardDisplay() const { return MultiCardDisplay(); }

void CardsSequencer::Show()
{
    if (_cardsContainer) _cardsContainer->SetActive(true);
    Reset();
}

void CardsSequencer::Hide()
{
    if (_cardsContainer) _cardsContainer->SetActive(false);
}

// The handle is what Reset and Skip stop and what IsPlaying asks, so a running animation has to be
// stopped before another is started.
void CardsSequencer::StartAnimation() { _animationRoutine = StartRoutine(Animate()); }

void CardsSequencer::Reset()
{
    StopRoutine(_animationRoutine);
    _sequenceables.clear();
    if (!_marquee) return;
    for (MarqueeItem* item : _marquee->MarqueeItems()) {
        auto* card = item ? item->GetComponent<CardSequenceableSequence>() : nullptr;
        // An item without a card component still adds an empty entry, which keeps the indexes in
        // step with _cardsToAnimate.
        _sequenceables.emplace_back(card);
        if (card) card->Reset();
    }
    if (_marquee->NumberOfItems() > 0) _marquee->FocusItem(_marquee->MarqueeItems().front());
}

Engine::Routine CardsSequencer::Animate()
{
    const Engine::Ref<CardsSequencer> self(this);
    if (_inputBlocker) _inputBlocker->SetActive(true);
    // An empty carousel has no focus movement to wait for.
    auto focused = Engine::WaitUntil([self] {
        return !self || !self->_marquee || self->_marquee->NumberOfItems() == 0 || self->_marquee->FocusComplete();
    });
    co_await focused;
    if (!self) co_return;
    // An empty row still reports completion, so whoever waits for the cards can go on.
    if (!_marquee || _marquee->NumberOfItems() == 0) {
        if (_inputBlocker) _inputBlocker->SetActive(false);
        DispatchCompletion();
        co_return;
    }
    for (std::size_t i = 0; i < _sequenceables.size(); ++i) {
        // A carousel item beyond the end of the card data passes null, which announces nothing.
        DispatchCardEvents(i < _cardsToAnimate.size() ? _cardsToAnimate[i] : nullptr);
        // Only the last card flies its rewards: with three cards the argument is false, false,
        // true.
        if (const auto card = _sequenceables[i]) co_await card->Animate(i + 1 == _sequenceables.size());
        if (!self || !_marquee) co_return;
        _marquee->FocusNextItem(1);
        auto moved = Engine::WaitUntil([self] { return !self || !self->_marquee || self->_marquee->FocusComplete(); });
        co_await moved;
        if (!self) co_return;
    }
    // Touches are let through again before completion is reported, so listeners find the input
    // open.
    if (_inputBlocker) _inputBlocker->SetActive(false);
    DispatchCompletion();
}

void CardsSequencer::Skip()
{
    StopRoutine(_animationRoutine);
    for (const auto& card : _sequenceables)
        if (card) card->Skip();
    // Single-card display finishes at once. Multi-card display jumps to the last card and replays
    // it through the plain Animate, so without reward flights, and reports completion without
    // waiting for it.
    if (!IsMultiCardDisplay()) {
        DispatchCompletion();
    } else if (_marquee && _marquee->NumberOfItems() > 0) {
        _marquee->FocusItem(_marquee->MarqueeItems().back());
        if (const auto last = _sequenceables.empty() ? Engine::Ref<CardSequenceableSequence>() : _sequenceables.back())
            StartRoutine(last->Animate());
        // Cards passed over by the skip are not announced; only the last one is.
        DispatchCardEvents(_cardsToAnimate.empty() ? nullptr : _cardsToAnimate.back());
        DispatchCompletion();
    }
    if (_inputBlocker) _inputBlocker->SetActive(false);
}

void CardsSequencer::DispatchCardEvents(const std::shared_ptr<RewardCardData>& card)
{
    // The empty entry of a game without cards announces nothing.
    if (!card) return;
    // Cards from any other source pass without a signal.
    if (card->source == Source::Summary && !OnSummaryCardShown.Empty()) OnSummaryCardShown.Invoke();
    else if (card->source == Source::Rivalries && !OnRivalryCardShown.Empty()) OnRivalryCardShown.Invoke();
}

}  // namespace Zidavo::Client
