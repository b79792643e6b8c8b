/*
 * Runs the end-of-game presentation as a chain of pages, each moving the machine on when its part
 * is done. The start page resets the shared steps, the tally plays them and chooses between the
 * reward cards and the rematch page, the cards page plays the sequencer, and two gift pages lead
 * to the rematch buttons. Pages take up their events on entering and drop them on leaving, so a
 * skip or continue reaches only the page that is showing. Callbacks check a reference to their
 * page first, because they can run after it is gone.
 */
#include "gameplay/endofgame/EndOfGameStates.h"

#include "core/config/FeatureGate.h"
#include "gameplay/endofgame/CardsSequencer.h"
#include "gameplay/endofgame/EndGameControlsManager.h"
#include "gameplay/endofgame/EndGameManager.h"
#include "gameplay/endofgame/EndOfGameViewModel.h"
#include "gameplay/endofgame/RewardShelf.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/views/GameboardViewEvents.h"
#include "ui/framework/bindings/BindingsHelpers.h"
#include "ui/widgets/scrolling/Marquee.h"

namespace Zidavo::Client::States::EndOfGame::PVP {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::FeatureGate;

namespace {

// Any step may be left unset. These helpers pass over a null one, so the pages need no checks of
// their own.
void ResetStep(const Engine::Ref<Sequenceable>& step)
{
    if (step) step->Reset();
}

void SkipStep(const Engine::Ref<Sequenceable>& step)
{
    if (step) step->Skip();
}

// Runs a step to its end; a missing step ends at once.
Engine::Routine RunStep(Engine::Ref<Sequenceable> step)
{
    // The step is taken by value on purpose: the routine goes on after the caller's expression has
    // ended, and the copy of the reference lives as long as the routine does.
    if (step) co_await step->Animate();
}

}  // namespace

// ---------------------------------------------------------------- start

void StartState::OnEnter(State* previous)
{
    State::OnEnter(previous);
    StartRoutine(StartOnceBindingComplete());
}

// Waits one frame before anything is touched, then runs the set-up as a routine of its own. The
// checker is optional and only started, so a slow or missing report cannot hold up the page.
Engine::Routine StartState::StartOnceBindingComplete()
{
    co_await Engine::WaitFrame();
    // The presentation does not wait for the bindings' report.
    if (_bindingsCompleteChecker) _bindingsCompleteChecker->StartChecking();
    StartRoutine(Initialize());
}

Engine::Routine StartState::Initialize()
{
    // The steps are used again for each presentation, so what the last one left behind is put back
    // before the tally plays them.
    for (const auto* step : {&_introAnimSequenceable, &_playerScoreSequenceable, &_opponentScoreSequenceable,
                             &_inventorySequenceable, &_rivalrySequenceable})
        ResetStep(*step);
    if (_controlsManager) _controlsManager->HideAll();
    co_await Engine::WaitFrame();
    // Skip is shown only after HideAll and a frame's wait; the other way round it would be hidden
    // again at once.
    if (_controlsManager) _controlsManager->Show(EndGameControlType::Skip);
    if (_cardsSequencer) _cardsSequencer->Hide();
    if (StateMachine* owner = Owner()) owner->GotoDefaultNextState();
}

// ---------------------------------------------------------------- score tally

void ScoreTallyState::OnEnter(State* previous)
{
    State::OnEnter(previous);
    // The count must be back at zero before the sequence starts. A 2 left from an earlier visit
    // would end the wait for the scores at once.
    _scoreIndex = 0;
    _routine = StartRoutine(Sequence());
    const Engine::Ref<ScoreTallyState> self(this);
    // Both events skip this page. This one also marks the next page to be skipped, while a tap
    // ends only the page on show.
    _skipHandler = DomainEvents::Subscribe<SkipEndOfGameEvent>([self](const auto&) {
        if (!self) return;
        self->_skipPageOnly = false;
        self->OnSkip();
    });
    _tapToSkipHandler = DomainEvents::Subscribe<TapToSkipEvent>([self](const auto&) {
        if (!self) return;
        self->_skipPageOnly = true;
        self->OnSkip();
    });
}

// Plays intro, both scores, then the winner, and moves the machine on. It is the unskipped way
// through the page; OnSkip stops it and lets SkipRoutine do the rest.
Engine::Routine ScoreTallyState::Sequence()
{
    const Engine::Ref<ScoreTallyState> self(this);
    co_await RunStep(_introAnimation);
    // Both totals count up side by side; the page goes on once both are done.
    const auto counted = [self](Sequenceable&) {
        if (self) ++self->_scoreIndex;
    };
    if (_opponentScoreAnimation) {
        // The completion is connected before the animation starts, so one that ends at once is
        // still counted.
        _opponentScoreDone = _opponentScoreAnimation->OnComplete.Connect(counted);
        StartRoutine(_opponentScoreAnimation->Animate());
    } else {
        // A missing score counts as finished. With no opponent step the count is 1 here, and the
        // player's completion makes it 2, which ends the wait below.
        ++_scoreIndex;
    }
    if (_playerScoreAnimation) {
        _playerScoreDone = _playerScoreAnimation->OnComplete.Connect(counted);
        StartRoutine(_playerScoreAnimation->Animate());
    } else {
        ++_scoreIndex;
    }
    auto both = Engine::WaitUntil([self] { return !self || self->_scoreIndex > 1; });
    // The wait also ends when the page is gone, so that it cannot wait forever. The check after it
    // then leaves before any member is touched.
    co_await both;
    if (!self) co_return;
    co_await RunStep(_winnerAnimation);
    GoToNextState();
}

void ScoreTallyState::StopFollowingScores()
{
    _playerScoreDone = {};
    _opponentScoreDone = {};
}

void ScoreTallyState::OnSkip()
{
    // One skip at a time: a second skip while one runs would move the machine twice. [dc:eog-tally-one-skip]
    if (_skipRoutine.IsRunning()) return;
    // Stops only the sequence. The score animations run as routines of their own and are brought
    // to their end by SkipRoutine. Without this stop the sequence could also reach GoToNextState
    // and move the machine a second time.
    StopRoutine(_routine);
    StopFollowingScores();
    _skipRoutine = StartRoutine(SkipRoutine());
}

// Ends the steps in the order they would have played, with a frame after the intro and after the
// scores, so each group's end can take effect before the next is skipped.
Engine::Routine ScoreTallyState::SkipRoutine()
{
    SkipStep(_introAnimation);
    co_await Engine::WaitFrame();
    SkipStep(_playerScoreAnimation);
    SkipStep(_opponentScoreAnimation);
    co_await Engine::WaitFrame();
    SkipStep(_winnerAnimation);
    SkipStep(_outroAnimation);
    // The mark must be set before the machine moves, because the next page reads it while
    // entering. EarningsCardsState clears it when it is left.
    if (!_skipPageOnly)
        if (State* next = DefaultNextState()) next->ShouldSkipOnEnter = true;
    GoToNextState();
}

// Chooses what follows the tally. Cards to show for an unclaimed reward come first, then the
// Rivalries way straight to the rematch page; only when neither applies does the multi-card
// setting decide.
void ScoreTallyState::GoToNextState()
{
    StateMachine* owner = Owner();
    if (!owner) return;
    const auto* manager = FindService<EndGameManager>();
    // The overlay's own claim has usually gone through by now: its reward
    // still plays (cards, flights). [dc:eog-presents-own-claim]
    const bool unclaimed = !manager || manager->IsPresentingUnclaimedReward();
    // Both conditions are needed: an empty list or a reward that no longer counts as unclaimed
    // passes over this branch. Without a manager the reward is taken as unclaimed, so the cards
    // alone decide.
    if (_cardsSequencer && !_cardsSequencer->CardsToAnimate().empty() && unclaimed) {
        owner->GotoDefaultNextState();
        return;
    }
    if (FeatureGate::IsOn("Rivalries")) {
        // The event is raised while the tally is still the page on show, before the jump that
        // leaves the earnings and gift pages out.
        DomainEvents::Raise(ContinueEndOfGameEvent{});
        owner->GotoState(_rematchState.Get());
        return;
    }
    // A missing manager counts as the single-card display. In the multi-card display this block is
    // passed over and only the two buttons below are shown.
    if (!(manager && manager->IsMultiCardDisplay)) {
        owner->GotoDefaultNextState();
        if (_controlsManager) _controlsManager->OnClickSkip();
    }
    if (_controlsManager) {
        _controlsManager->Show(EndGameControlType::Rematch);
        _controlsManager->Show(EndGameControlType::Close);
    }
}

void ScoreTallyState::OnExit(State* next)
{
    State::OnExit(next);
    // The outro is started and not awaited, so it plays on while the next page is already
    // entering.
    if (_outroAnimation) StartRoutine(_outroAnimation->Animate());
    _skipHandler = {};
    _tapToSkipHandler = {};
}

// ---------------------------------------------------------------- earnings cards

void EarningsCardsState::OnFirstFrame()
{
    State::OnFirstFrame();
    _endGameManager = Engine::Ref<EndGameManager>(FindService<EndGameManager>());
    // This subscription is made once and, unlike those in OnEnter, not dropped in OnExit, so the
    // inventory strip can be called in while another page is showing.
    _showInventoryHandler = DomainEvents::Subscribe<ShowInventoryEvent>(
        [self = Engine::Ref<EarningsCardsState>(this)](const auto&) {
            if (self && self->_inventorySequenceable) self->StartRoutine(self->_inventorySequenceable->Animate());
        });
}

bool EarningsCardsState::IsMultiCardDisplay() const
{
    // OnEnter may need the answer before the first frame has filled the cached reference, so an
    // empty one falls back to a lookup. Without a manager the answer is false.
    const EndGameManager* manager = _endGameManager ? _endGameManager.Get() : FindService<EndGameManager>();
    return manager && manager->IsMultiCardDisplay;
}

void EarningsCardsState::OnEnter(State* previous)
{
    State::OnEnter(previous);
    const Engine::Ref<EarningsCardsState> self(this);
    if (_cardsSequencer) {
        // The sequencer's signals are connected before StartAnimation, so a card or an end
        // reported straight away is not missed.
        _onRivalryCard = _cardsSequencer->OnRivalryCardShown.Connect([self] {
            if (self) self->ShowRivalryTrack();
        });
        _onSummaryCard = _cardsSequencer->OnSummaryCardShown.Connect([self] {
            if (self) self->OnSummaryCardShown();
        });
        _onComplete = _cardsSequencer->OnComplete.Connect([self](Sequenceable&) {
            if (self) self->OnSequenceComplete();
        });
    }
    _skipHandler = DomainEvents::Subscribe<SkipEndOfGameEvent>([self](const auto&) {
        if (self && self->_cardsSequencer) self->_cardsSequencer->Skip();
    });
    if (IsMultiCardDisplay() && _controlsManager) _controlsManager->Show(EndGameControlType::RewardShelf);
    if (_cardsSequencer) {
        _cardsSequencer->Show();
        _cardsSequencer->StartAnimation();
    }
    // The skip comes after the start, so the page still leaves in the usual way, through the
    // sequencer's OnComplete.
    if (ShouldSkipOnEnter && _cardsSequencer) _cardsSequencer->Skip();
}

void EarningsCardsState::OnSequenceComplete()
{
    // Close and Rematch appear here only in the single-card display; in the other, the rematch
    // page brings them.
    if (!IsMultiCardDisplay() && _controlsManager) {
        _controlsManager->Show(EndGameControlType::Close);
        _controlsManager->Show(EndGameControlType::Rematch);
    }
    if (StateMachine* owner = Owner()) owner->GotoDefaultNextState();
}

void EarningsCardsState::OnSummaryCardShown()
{
    if (_controlsManager) {
        _controlsManager->Hide(EndGameControlType::Skip);
        _controlsManager->Show(EndGameControlType::Continue);
        _controlsManager->Show(EndGameControlType::Close);
    }
    if (_inventorySequenceable) StartRoutine(_inventorySequenceable->Animate());
}

void EarningsCardsState::ShowRivalryTrack()
{
    // The track's step and the event for the gameboard start together; neither waits for the
    // other.
    if (_rivalrySequenceable) StartRoutine(_rivalrySequenceable->Animate());
    DomainEvents::Raise(GameboardEvents::ActivateTrackAnimationEvent{});
}

void EarningsCardsState::OnExit(State* next)
{
    State::OnExit(next);
    // Clearing the mark limits a skip to one visit. Left set, it would skip the cards of the next
    // game too.
    ShouldSkipOnEnter = false;
    _onRivalryCard = {};
    _onSummaryCard = {};
    _onComplete = {};
    _skipHandler = {};
}

// ---------------------------------------------------------------- gifts accepted

void GiftsAcceptState::Describe(Engine::ClassBuilder<GiftsAcceptState>& c)
{
    // Makes the method callable by its name, so renaming it here or in the class breaks callers
    // that use the name.
    c.Method("OnGiftingSequenceComplete", &GiftsAcceptState::OnGiftingSequenceComplete);
}

// Looks the manager up at first use and keeps the reference. A failed lookup is tried again at the
// next call, and the result can be null, so callers check it.
EndGameManager* GiftsAcceptState::Manager()
{
    if (!_eogManager) _eogManager = Engine::Ref<EndGameManager>(FindService<EndGameManager>());
    return _eogManager.Get();
}

void GiftsAcceptState::OnEnter(State* previous)
{
    State::OnEnter(previous);
    Manager();
    const Engine::Ref<GiftsAcceptState> self(this);
    _continueHandler = DomainEvents::Subscribe<ContinueEndOfGameEvent>([self](const auto&) {
        if (self && self->Owner()) self->Owner()->GotoDefaultNextState();
    });
    _openHandler = DomainEvents::Subscribe<GameboardEvents::OpenEndOfGameEvent>(
        [self](const GameboardEvents::OpenEndOfGameEvent& e) {
            // The key decides what opens: without one all gifts are claimed, with one only that
            // gift.
            if (self) self->OnOpen(e.CommodityKey);
        });
    if (_claimButton) _claimButton->SetActive(true);
}

void GiftsAcceptState::OnExit(State* next)
{
    State::OnExit(next);
    // The routine is not awaited. Its first part switches the claim button off, and the page goes
    // on leaving.
    StartRoutine(HideRewardShelf());
    _continueHandler = {};
    _openHandler = {};
}

void GiftsAcceptState::OnOpen(const std::optional<std::string>& commodityKey)
{
    EndGameManager* manager = Manager();
    // Gifts open only once the game's reward has been claimed.
    if (!manager || manager->IsGameUnclaimed()) return;
    if (!commodityKey || commodityKey->empty()) StartRoutine(StartGiftingSequence());
    else ClaimByKey(*commodityKey);
}

void GiftsAcceptState::ClaimByKey(const std::string& key)
{
    // Matches the word anywhere in the key, in this spelling only. Such a key opens the
    // scratchers' screen as well; either way the element leaves the shelf.
    if (key.find("Scratcher") != std::string::npos)
        if (EndGameManager* manager = Manager()) manager->OpenScratchersOverlay();
    if (_rewardTarget) _rewardTarget->RemoveElement(key);
}

Engine::Routine GiftsAcceptState::HideRewardShelf()
{
    if (_claimButton) _claimButton->SetActive(false);
    co_await Engine::WaitFrame();
}

Engine::Routine GiftsAcceptState::StartGiftingSequence()
{
    co_await HideRewardShelf();
    co_await ClaimAllSequence();
}

// Claims each special reward of each card in order through ClaimByKey. Null cards and cards
// without a list are passed over, and without a manager only the frame's wait remains.
Engine::Routine GiftsAcceptState::ClaimAllSequence()
{
    if (EndGameManager* manager = Manager()) {
        const auto cards = manager->RewardCardsData();
        for (const auto& card : cards) {
            if (!card || !card->SpecialRewards()) continue;
            for (const auto& special : *card->SpecialRewards()) ClaimByKey(special.CommodityKey);
        }
    }
    co_await Engine::WaitFrame();
}

void GiftsAcceptState::OnGiftingSequenceComplete()
{
    if (StateMachine* owner = Owner()) owner->GotoDefaultNextState();
}

// ---------------------------------------------------------------- gifts left

void GiftsIgnoreState::OnEnter(State* previous)
{
    State::OnEnter(previous);
    // The two routines run side by side, but only RewardsSequence moves the machine on; nothing
    // waits for GiftSequence.
    StartRoutine(GiftSequence());
    StartRoutine(RewardsSequence());
    if (_controlsManager) _controlsManager->Hide(EndGameControlType::Continue);
}

Engine::Routine GiftsIgnoreState::GiftSequence()
{
    co_await Engine::WaitFrame();  // the scratchers' step
    co_await Engine::WaitFrame();  // the gifting game's step
}

// Plays the last card of the marquee once more, then moves on. With no marquee, no items or no
// animation on the last one, a single frame's wait takes its place, so the page still ends.
Engine::Routine GiftsIgnoreState::RewardsSequence()
{
    const Engine::Ref<GiftsIgnoreState> self(this);
    CardSequenceableSequence* last = nullptr;
    if (_marquee && _marquee->NumberOfItems() > 0)
        if (MarqueeItem* item = _marquee->MarqueeItems().back()) last = item->GetComponent<CardSequenceableSequence>();
    if (last) {
        // The card has normally played on the cards page already, so it is put back to its start
        // before it plays again.
        last->Reset();
        co_await last->Animate();
    } else {
        co_await Engine::WaitFrame();
    }
    if (self && self->Owner()) self->Owner()->GotoDefaultNextState();
}

// ---------------------------------------------------------------- rematch

void RematchState::OnEnter(State* previous)
{
    State::OnEnter(previous);
    // Both buttons are asked for again whichever way led here, since the cards page leaves them
    // out in the multi-card display. The page starts no routine and moves nowhere: it is the end
    // of the chain.
    if (_controlsManager) {
        _controlsManager->Show(EndGameControlType::Close);
        _controlsManager->Show(EndGameControlType::Rematch);
    }
}

}  // namespace Zidavo::Client::States::EndOfGame::PVP
