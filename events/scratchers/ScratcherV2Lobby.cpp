/*
 * Runs the lobby where a player works through a stack of scratch cards, keeping up to
 * _numScratchersToShow of the manager's cards in _displayed with the front card at index 0. Fill
 * builds that list step by step; afterwards domain events and the manager's own events drive it.
 * For one card the path is reveal, redeem, rewards screen, front card away, the others up, front
 * card erased. A redeem-all instead waits for both the request and the card animations before the
 * all-rewards screen is pushed. The static ScratcherV2Model::RedeemAllPressed decides which path a
 * rewards-screen event follows. Routine handles and _filling guard against two fills at once.
 */
#include "events/scratchers/ScratcherV2Lobby.h"

#include <algorithm>

#include "content/localization/LocalizationManager.h"
#include "core/config/AppConfig.h"
#include "core/logging/LogManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "core/startup/BuildPolicy.h"
#include "engine/BoxedLists.h"
#include "engine/GameObject.h"
#include "engine/ui/controls/Animator.h"
#include "events/scratchers/ScratchersV2AllRewards.h"
#include "events/scratchers/ScratchersV2Manager.h"
#include "events/scratchers/ScratchersV2Rewards.h"
#include "gameplay/ports/Registry.h"
#include "services/net/NetworkService.h"
#include "tutorial/lessons/FtueManager.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/segues/Segue.h"
#include "ui/widgets/feedback/IndeterminateOperation.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::ConnectivityChangedEvent;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;

namespace {

void ScratcherV2LobbyWarn(const std::string& message) {
    Duvevoze::Common::LogManager::GetLogger("ScratcherV2Lobby")->Log(Duvevoze::Common::LogLevel::Warn, message);
}

std::string ScratcherV2LobbyText(const char* key, const char* english, const char* comment) {
    using Modules::Localization::LocalizationManager;
    // GetString may return null; the English text then stands in, so a button is not left without
    // a label.
    const std::string* text = LocalizationManager::GetString(key, english, comment);
    return text ? *text : std::string(english);
}

}  // namespace

// The names given here are the strings RaisePropertyChanged sends elsewhere in the code, so a
// renamed property must change in both places. The quick-scratch and redeem-all buttons share one
// getter and are therefore enabled and disabled together.
void ScratcherV2Lobby::Describe(Engine::ClassBuilder<ScratcherV2Lobby>& c) {
    c.Namespace("Zidavo.Client")
        .Property("DisplayedScratchers",
                  [](const ScratcherV2Lobby& lobby) {
                      return Engine::BoxEach(lobby.DisplayedScratchers());
                  })
        .Property("CurrentDisplayedScratcher",
                  [](const ScratcherV2Lobby& lobby) {
                      const ModelPtr front = lobby.CurrentDisplayedScratcher();
                      // With no card in the stack the binding receives an empty Value, not a boxed
                      // null pointer.
                      return front ? Engine::Value::BoxShared(front) : Engine::Value();
                  })
        .Property("HasDisplayedScratchers", [](const ScratcherV2Lobby& lobby) { return !lobby.DisplayedScratchers().empty(); })
        .Property("DisplayedScratchersCount",
                  [](const ScratcherV2Lobby& lobby) { return static_cast<int>(lobby.DisplayedScratchers().size()); })
        .Property("ManagerScratchersCount", &ScratcherV2Lobby::ManagerScratchersCount)
        .Property("FormattedScratchersCount", &ScratcherV2Lobby::FormattedScratchersCount)
        .Property("RedeemButtonText", &ScratcherV2Lobby::RedeemButtonText)
        .Property("EnableQuickScratchButton", &ScratcherV2Lobby::EnableFooterButtons)
        .Property("EnableRedeemAllButton", &ScratcherV2Lobby::EnableFooterButtons)
        .Property("IsFooterActive", &ScratcherV2Lobby::IsFooterActive)
        .Property("EnableVerticalLayoutGroup", &ScratcherV2Lobby::EnableVerticalLayoutGroup)
        .Property("CollectionSpacing", &ScratcherV2Lobby::CollectionSpacing)
        .Property("CollectionOffsetForIpad", &ScratcherV2Lobby::CollectionOffsetForIpad)
        .Property("FooterButtonsOffsetForIpad", &ScratcherV2Lobby::FooterButtonsOffsetForIpad)
        .Method("QuickScratch", &ScratcherV2Lobby::QuickScratch)
        .Method("RedeemAll", &ScratcherV2Lobby::RedeemAll)
        .Method("Dismiss", &ScratcherV2Lobby::Dismiss);
}

// ---- life cycle ----

void ScratcherV2Lobby::OnCreated() {
    ViewModel::OnCreated();
    if (!CommonServiceFactory::ServiceExists<ScratcherV2Lobby>()) CommonServiceFactory::Register<ScratcherV2Lobby>(*this);
    // The clamp matters because a negative count cast to size_t would ask for an enormous
    // reservation.
    _displayed.reserve(static_cast<size_t>(std::max(_numScratchersToShow, 0)));
    float segueTime = 0.0f;
    // A segue without a positive time counts as one second; with no segue at all the time stays 0.
    if (const auto* segue = GetComponent<KivoGUI::Segue>()) segueTime = segue->segueTime > 0.0f ? segue->segueTime : 1.0f;
    // CleanUp waits this long, so the stack empties just before the way out ends. A 0.5 s segue
    // gives 0.4 s, an unset one 0.9 s, and anything up to 0.1 s gives 0.
    _timeBeforeTransitionCompletes = std::max(segueTime - 0.1f, 0.0f);
    ScratcherV2Model::IsIpad = DeviceQualityManager::IsIPad();
    if (ScratcherV2Model::IsIpad) {
        ScratcherV2Model::IpadScale = _ipadScale;
        // Scaled in place, so this must run once per lobby. Fill passes the scaled value to each
        // card it builds, which is why it is settled here, before the first fill.
        _collectionSpacing *= _ipadScale;
        RaisePropertyChanged("CollectionSpacing");
        RaisePropertyChanged("CollectionOffsetForIpad");
        RaisePropertyChanged("FooterButtonsOffsetForIpad");
    }
}

void ScratcherV2Lobby::OnTeardown() {
    CompleteBusyIndicator();
    UnregisterHandlers();
    UnregisterCommandHandlers();
    // OnCreated registers only when no lobby is registered yet, so a second lobby must not remove
    // the first one's entry.
    if (CommonServiceFactory::ServiceExists<ScratcherV2Lobby>() && &CommonServiceFactory::GetService<ScratcherV2Lobby>() == this)
        CommonServiceFactory::Unregister<ScratcherV2Lobby>(*this);
    ViewModel::OnTeardown();
}

void ScratcherV2Lobby::OnActivated() {
    ViewModel::OnActivated();
    if (!_manager) _manager = FindService<ScratchersV2Manager>();
    _isOnline = Duvevoze::Client::Services::NetworkService::IsOnline();
    _enableVerticalLayoutGroup = true;
    _moveUpCount = 0;
    SetFooterButtonsEnabled(true);
    SetIsFooterActive(false);
    RaisePropertyChanged("EnableVerticalLayoutGroup");
    RegisterCommandHandlers();
    // Cards kept from an earlier activation are shown again as they are; only an empty stack with
    // no fill under way starts a new one.
    if (_displayed.empty() && !_filling) _fillRoutine = StartRoutine(Fill());
}

void ScratcherV2Lobby::OnDeactivated() {
    UnregisterHandlers();
    UnregisterCommandHandlers();
    // A fill cut short (the scene hides the lobby as it loads) starts again
    // from an empty stack at the next activation.
    if (_filling) _displayed.clear();
    StopRoutine(_fillRoutine);
    StopRoutine(_cleanUpRoutine);
    // Stopping a routine skips the lines at its end that clear its handle and _filling, so both
    // are reset by hand. With _filling left true, OnActivated would not fill again.
    _fillRoutine = _cleanUpRoutine = {};
    _filling = false;
    // The flag is static and outlives this showing. Left set, it would send the next single card's
    // rewards event down the redeem-all path.
    ScratcherV2Model::RedeemAllPressed = false;
    ViewModel::OnDeactivated();
}

void ScratcherV2Lobby::OnWillTransitionIn() {
    ViewModel::OnWillTransitionIn();
    SetIsFooterActive(false);
    // Events are subscribed on the way in, not on activation, and stay subscribed until the lobby
    // is deactivated or torn down.
    RegisterHandlers();
    RaisePropertyChanged("RedeemButtonText");
}

// The clean-up belongs to the way out: run on the way in it would empty the
// stack just filled. [dc:scratcher-lobby-cleanup-on-the-way-out]
void ScratcherV2Lobby::OnWillTransitionOut() {
    ViewModel::OnWillTransitionOut();
    if (!IsActiveAndEnabled()) return;
    // Stopping the earlier clean-up first keeps two from running side by side.
    StopRoutine(_cleanUpRoutine);
    _cleanUpRoutine = StartRoutine(CleanUp());
}

// Called at the end of both directions: a lobby still active has just come in, an inactive one has
// gone out.
void ScratcherV2Lobby::HandleSegueComplete() {
    ViewModel::HandleSegueComplete();
    if (IsActiveAndEnabled()) {
        if (auto* lessons = FindService<FtueManager>()) lessons->CheckFtue(FtueManager::Trigger::ScratchersV2, false);
        return;
    }
    // Gone out: a card left half scratched is redeemed all the same.
    ScratchersV2Manager* manager = Manager();
    if (!manager) return;
    // Revealed is left out because HandleStatus already asked for that card's redemption when the
    // status arrived.
    if (_lastStatus == ScratchStatus::Scratched || _lastStatus == ScratchStatus::Revealing)
        manager->RedeemMyCurrentScratcher(ScratchersV2Manager::ContextPartialScratchAndClose);
    // The last-transaction mode ends with the visit: the flag is cleared first, then the manager's
    // list is fetched again.
    if (manager->IsRedeemingLastTransactionScratchers()) {
        manager->SetIsRedeemingLastTransactionScratchers(false);
        manager->GetCurrentScratchers();
    }
}

// Dropping the old handlers first makes a repeated call harmless: without it each event would be
// handled twice, and one move-up would count as two. The lambdas hold a Ref and test it before
// they touch the lobby.
void ScratcherV2Lobby::RegisterHandlers() {
    UnregisterHandlers();
    if (!_manager) _manager = FindService<ScratchersV2Manager>();
    const Engine::Ref<ScratcherV2Lobby> self(this);
    _events.push_back(DomainEvents::Subscribe<ScratchersV2StatusEvent>([self](const ScratchersV2StatusEvent& e) {
        if (self) self->HandleStatus(e.Status);
    }));
    _events.push_back(DomainEvents::Subscribe<ScratchersV2FlipEvent>([self](const ScratchersV2FlipEvent& e) {
        if (self) self->SetIsFooterActive(!e.IsFlipped);
    }));
    _events.push_back(DomainEvents::Subscribe<ScratchersV2GoAwayAnimationCompleteEvent>(
        [self](const ScratchersV2GoAwayAnimationCompleteEvent&) {
            if (self) self->HandleGoAwayComplete();
        }));
    _events.push_back(DomainEvents::Subscribe<ScratchersV2MoveUpAnimationCompleteEvent>(
        [self](const ScratchersV2MoveUpAnimationCompleteEvent&) {
            if (self) self->HandleMoveUpComplete();
        }));
    _events.push_back(DomainEvents::Subscribe<ScratchersV2RedeemAllAnimationCompleteEvent>(
        [self](const ScratchersV2RedeemAllAnimationCompleteEvent&) {
            if (self) self->HandleRedeemAllAnimationComplete();
        }));
    _events.push_back(DomainEvents::Subscribe<ScratchersV2RewardsViewSegueCompleteEvent>(
        [self](const ScratchersV2RewardsViewSegueCompleteEvent& e) {
            if (self) self->HandleRewardsSegue(e.Type == RewardsViewType::AllRewards, e.HasSeguedIn);
        }));
    _events.push_back(DomainEvents::Subscribe<ConnectivityChangedEvent>([self](const ConnectivityChangedEvent& e) {
        if (!self) return;
        self->_isOnline = e.IsOnline;
        // The button getter is shared with the footer's enabled state, so a change of connection
        // has to announce both button properties again.
        self->RaisePropertyChanged("EnableQuickScratchButton");
        self->RaisePropertyChanged("EnableRedeemAllButton");
    }));
    if (ScratchersV2Manager* manager = Manager()) {
        _onSingleRedeemed = manager->SingleScratcherRedeemed.Add([self] {
            if (self) self->HandleSingleRedeemed();
        });
        _onMultipleRedeemed = manager->MultipleScratchersRedeemed.Add([self] {
            if (self) self->HandleMultipleRedeemed();
        });
        _onMultipleRedeemFailed = manager->MultipleScratchersRedeemFailed.Add([self] {
            if (self) self->HandleMultipleRedeemFailed();
        });
    }
}

// Domain events end when their subscriptions are destroyed; the manager's events must be removed
// by the id that Add returned. The ids are reset afterwards, so a second call finds nothing to
// remove.
void ScratcherV2Lobby::UnregisterHandlers() {
    _events.clear();
    if (ScratchersV2Manager* manager = Manager()) {
        if (_onSingleRedeemed) manager->SingleScratcherRedeemed.Remove(*_onSingleRedeemed);
        if (_onMultipleRedeemed) manager->MultipleScratchersRedeemed.Remove(*_onMultipleRedeemed);
        if (_onMultipleRedeemFailed) manager->MultipleScratchersRedeemFailed.Remove(*_onMultipleRedeemFailed);
    }
    _onSingleRedeemed.reset();
    _onMultipleRedeemed.reset();
    _onMultipleRedeemFailed.reset();
}

// ---- filling the stack ----

Engine::Routine ScratcherV2Lobby::Fill() {
    // Set before the first wait, so that an activation or a late list change during the fill does
    // not start another one.
    _filling = true;
    auto ready = Engine::WaitUntil([this] {
        if (!_manager) _manager = FindService<ScratchersV2Manager>();
        return static_cast<bool>(_manager);
    });
    co_await ready;
    _displayed.clear();
    // The smaller number wins: with five to show and three held, three cards are built.
    const int shown = std::min(_numScratchersToShow, Manager()->ScratchersCount());
    for (int i = 0; i < shown; ++i) {
        ScratchersV2Manager* manager = Manager();
        // The manager and its list can change during each wait, so both are checked again before
        // indexing. A list that shrank simply ends the fill early.
        if (!manager || i >= manager->ScratchersCount()) break;
        _displayed.push_back(std::make_shared<ScratcherV2Model>(manager->Scratchers()[static_cast<size_t>(i)], i, _collectionSpacing));
        NotifyDisplayed();
        NotifyCounts();
        // One card is added per step, and the bindings are told after each, so the stack grows
        // visibly instead of appearing at once.
        co_await Engine::WaitSeconds(FillStepSeconds);
    }
    LoadRewardsScreens();
    if (auto* animator = GetComponent<Engine::UI::Animator>()) animator->SetTrigger("Scratcher_SlideIn");
    co_await Engine::WaitSeconds(_footerButtonsActiveDelay);
    SetIsFooterActive(true);
    // _filling covers the footer delay too, so the fill counts as finished only once the footer is
    // active.
    _filling = false;
    _fillRoutine = {};
}

// Loads both rewards scenes ahead of use and keeps them for later pushes. A view already held is
// not loaded again. Until a load's callback has stored its view, a push of that screen is skipped.
void ScratcherV2Lobby::LoadRewardsScreens() {
    auto* loader = FindService<SceneLoader>();
    if (!loader) return;
    const Engine::Ref<ScratcherV2Lobby> self(this);
    if (!_rewardsView)
        loader->LoadSceneForViewModel<ScratchersV2RewardsViewModel>([self](ScratchersV2RewardsViewModel& view) {
            if (self) self->_rewardsView = &view;
        });
    if (!_allRewardsView)
        loader->LoadSceneForViewModel<ScratchersV2AllRewardsViewModel>([self](ScratchersV2AllRewardsViewModel& view) {
            if (self) self->_allRewardsView = &view;
        });
}

Engine::Routine ScratcherV2Lobby::CleanUp() {
    co_await Engine::WaitSeconds(_timeBeforeTransitionCompletes);
    _displayed.clear();
    NotifyDisplayed();
    // The bindings get a frame to drop the cards before the rewards scenes are unloaded.
    co_await Engine::WaitFrame();
    if (auto* loader = FindService<SceneLoader>()) {
        if (auto* rewards = _rewardsView.Get()) loader->UnloadSceneForViewModel(*rewards);
        if (auto* all = _allRewardsView.Get()) loader->UnloadSceneForViewModel(*all);
    }
    // Cleared so that the next fill's LoadRewardsScreens loads both scenes anew.
    _rewardsView = nullptr;
    _allRewardsView = nullptr;
    _cleanUpRoutine = {};
}

// ---- one card ----

void ScratcherV2Lobby::HandleStatus(ScratchStatus status) {
    // The footer is locked from Revealing on, and HandleMoveUpComplete unlocks it when the next
    // card is in front. The redemption itself waits for Revealed, and its context tells a quick
    // scratch from a manual one.
    if (status == ScratchStatus::Revealing) SetFooterButtonsEnabled(false);
    if (status == ScratchStatus::Revealed) {
        const ModelPtr front = CurrentDisplayedScratcher();
        if (ScratchersV2Manager* manager = Manager())
            manager->RedeemMyCurrentScratcher(front && front->QuickScratchPressed ? ScratchersV2Manager::ContextQuickScratch
                                                                                  : ScratchersV2Manager::ContextManualScratch);
    }
    _lastStatus = status;
}

void ScratcherV2Lobby::HandleSingleRedeemed() {
    const ModelPtr front = CurrentDisplayedScratcher();
    // A card redeemed because the lobby closed on it half scratched has neither mark, so no
    // rewards screen is pushed for it. A lobby in transition does not push one either.
    const bool revealed = _lastStatus == ScratchStatus::Revealed || (front && front->QuickScratchPressed);
    if (!revealed || IsTransitioning()) return;
    if (auto* rewards = _rewardsView.Get()) PushIsolated(rewards);
    NotifyCounts();
}

void ScratcherV2Lobby::HandleRewardsSegue(bool isAllRewards, bool hasSeguedIn) {
    if (ScratcherV2Model::RedeemAllPressed) {
        // During a redeem-all the single-card screen's events are ignored. Once the all-rewards
        // screen covers the lobby, the stack is emptied behind it; when that screen leaves, the
        // lobby closes too.
        if (!isAllRewards) return;
        if (hasSeguedIn) {
            _displayed.clear();
            NotifyDisplayed();
        } else {
            StopRoutine(_dismissRoutine);
            _dismissRoutine = StartRoutine(DismissWhenOnTop());
        }
        return;
    }
    // The all-rewards screen can also be pushed without a redeem-all, by ShowCustomRedeemUI; its
    // events then leave the stack alone.
    if (isAllRewards) return;
    if (hasSeguedIn) return;
    // The rewards screen has gone: the card that now ends the stack joins it,
    // and the redeemed card leaves.
    ScratchersV2Manager* manager = Manager();
    // Example with three shown and six still held after the redemption: the card at list index 2
    // joins at stack index 3, making four until the front card is erased. With only two held,
    // nothing joins.
    const int shown = _numScratchersToShow;
    if (manager && shown > 0 && manager->ScratchersCount() >= shown)
        _displayed.push_back(std::make_shared<ScratcherV2Model>(manager->Scratchers()[static_cast<size_t>(shown - 1)],
                                                                static_cast<int>(_displayed.size()), _collectionSpacing));
    // Renumber clears the triggers of all cards, so it has to come before the front card's trigger
    // is set.
    Renumber();
    if (!_displayed.empty()) _displayed.front()->TriggerCompletedAnimation = true;
    NotifyDisplayed();
}

// Second half of a single card's exit: the front card has left the screen but stays in _displayed
// while the cards behind it move up. If the manager holds no more cards, the lobby closes instead.
void ScratcherV2Lobby::HandleGoAwayComplete() {
    ScratchersV2Manager* manager = Manager();
    if (manager && !manager->HasScratchers()) {
        StopRoutine(_dismissRoutine);
        _dismissRoutine = StartRoutine(DismissWhenOnTop());
        return;
    }
    Renumber();
    // Starts at 1 because the front card is already gone from view. In a stack of four, cards 1 to
    // 3 are triggered, and HandleMoveUpComplete expects three reports.
    for (size_t i = 1; i < _displayed.size(); ++i) _displayed[i]->TriggerCompletedAnimation = true;
    NotifyDisplayed();
    // A front card alone has nothing behind it to move up, and nothing would
    // report a move. [dc:scratcher-lobby-nothing-to-animate]
    if (_displayed.size() <= 1) HandleMoveUpComplete();
}

// Dismiss does nothing while another view is on top, so a call made as the rewards screen is still
// leaving would be lost. This waits until the lobby is the current root view.
Engine::Routine ScratcherV2Lobby::DismissWhenOnTop() {
    auto onTop = Engine::WaitUntil([this] { return IsCurrentRootView(); });
    co_await onTop;
    _dismissRoutine = {};
    Dismiss();
}

void ScratcherV2Lobby::HandleMoveUpComplete() {
    ++_moveUpCount;
    // Each card behind the front reports once. With four cards the first two reports return here
    // and the third goes on. A lone front card needs none, so the direct call from
    // HandleGoAwayComplete passes at once.
    if (_moveUpCount < static_cast<int>(_displayed.size()) - 1) return;
    if (!_displayed.empty()) _displayed.erase(_displayed.begin());
    // Erasing the front shifts the others down by one, so their modes and indexes are set again;
    // the old card 1 becomes the front.
    Renumber();
    _enableVerticalLayoutGroup = true;
    for (const ModelPtr& model : _displayed) model->RecenterRoot = true;
    NotifyDisplayed();
    RaisePropertyChanged("EnableVerticalLayoutGroup");
    // Reset for the next card; a count carried over would erase that front card before its
    // followers had moved.
    _moveUpCount = 0;
    SetFooterButtonsEnabled(true);
    // The leaving card was the last one shown while more are held.
    if (_displayed.empty() && Manager() && Manager()->HasScratchers() && !_filling && IsActiveAndEnabled())
        _fillRoutine = StartRoutine(Fill());
}

// Brings each card's index in line with its place in _displayed and clears its triggers. Call it
// after a change of order and before setting new triggers.
void ScratcherV2Lobby::Renumber() {
    for (size_t i = 0; i < _displayed.size(); ++i) {
        _displayed[i]->ResetTriggers();
        _displayed[i]->SetModeAndIndex(static_cast<int>(i));
    }
}

// ---- buttons ----

void ScratcherV2Lobby::QuickScratch() {
    // Only marks the front card and tells the bindings. The redemption follows when the Revealed
    // status reaches HandleStatus, which reads this mark to choose the context.
    const ModelPtr front = CurrentDisplayedScratcher();
    if (!front) return;
    front->QuickScratchPressed = true;
    SetFooterButtonsEnabled(false);
    NotifyDisplayed();
}

void ScratcherV2Lobby::RedeemAll() {
    ScratchersV2Manager* manager = Manager();
    if (!manager) return;
    // The lobby may be shown again without being made anew: a redeem-all
    // starts with neither half done. [dc:scratcher-lobby-redeem-all-flags]
    _redeemAllRequestCompleted = false;
    _redeemAllAnimationCompleted = false;
    manager->RedeemAllOrLastTransactionScratchers();
    ScratcherV2Model::RedeemAllPressed = true;
    // Each shown card gets its trigger, but the first reported end is enough for the animation
    // half of the redeem-all.
    for (const ModelPtr& model : _displayed) model->TriggerCompletedAnimation = true;
    SetFooterButtonsEnabled(false);
    NotifyDisplayed();
    // No card to animate: nothing would ever report the animations' end.
    // [dc:scratcher-lobby-nothing-to-animate]
    if (_displayed.empty()) HandleRedeemAllAnimationComplete();
}

void ScratcherV2Lobby::Dismiss() {
    auto* stack = FindService<KivoGUI::RootViewStack>();
    // The check keeps the lobby from popping a view that lies on top of it.
    if (stack && stack->Current() == this) stack->Pop(nullptr);
}

// ---- redeem-all ----

void ScratcherV2Lobby::HandleRedeemAllAnimationComplete() {
    // Late ends of the animations of a redeem-all that already failed.
    if (_redeemAllAnimationCompleted || !ScratcherV2Model::RedeemAllPressed) return;
    _redeemAllAnimationCompleted = true;
    // The animations may end before the request does; passing true lets the busy indicator cover
    // that wait.
    ShowAllRewards(true);
}

void ScratcherV2Lobby::HandleMultipleRedeemed() {
    _redeemAllRequestCompleted = true;
    // Passes false: while the cards are still moving, their animation already fills the wait and
    // no indicator is needed.
    ShowAllRewards(false);
}

// The service gave up on a redeem-all and fetched its list again: the busy
// indicator ends, the footer answers again and the stack shows what the
// server still holds. [dc:scratcher-lobby-redeem-all-failed]
void ScratcherV2Lobby::HandleMultipleRedeemFailed() {
    // A failure that arrives after deactivation finds the flag already cleared and changes
    // nothing.
    if (!ScratcherV2Model::RedeemAllPressed) return;
    CompleteBusyIndicator();
    ScratcherV2Model::RedeemAllPressed = false;
    _redeemAllRequestCompleted = false;
    _redeemAllAnimationCompleted = false;
    // A fill still running is stopped and its flag cleared, and the stack is emptied, because
    // RebuildStack's handler starts a fill only when all of that holds.
    StopRoutine(_fillRoutine);
    _fillRoutine = {};
    _filling = false;
    _displayed.clear();
    NotifyDisplayed();
    SetFooterButtonsEnabled(true);
    RebuildStack();
}

void ScratcherV2Lobby::RebuildStack() {
    ScratchersV2Manager* manager = Manager();
    if (!manager) return;
    // The refetch the service started ends in ScratchersCountChanged; the
    // fill waits for it.
    const Engine::Ref<ScratcherV2Lobby> self(this);
    // The handler must remove itself after one call, but its id exists only once Add has returned.
    // The shared holder lets the lambda read the id that is stored after its creation.
    auto once = std::make_shared<std::optional<size_t>>();
    *once = manager->ScratchersCountChanged.Add([self, once] {
        if (!self) return;
        if (ScratchersV2Manager* m = self->Manager(); m && *once) m->ScratchersCountChanged.Remove(**once);
        once->reset();
        // Checked when the event arrives, not when it is subscribed: by then the lobby may be
        // hidden, or another fill may have started.
        if (self->IsActiveAndEnabled() && self->_displayed.empty() && !self->_filling)
            self->_fillRoutine = self->StartRoutine(self->Fill());
    });
}

// Meeting point of the two halves of a redeem-all, called as each one finishes. Whichever comes
// second finds both flags set and pushes the screen, so their order does not matter. The first
// call shows at most the busy indicator.
void ScratcherV2Lobby::ShowAllRewards(bool allowBusyIndicator) {
    if (_redeemAllRequestCompleted && _redeemAllAnimationCompleted) {
        if (auto* all = _allRewardsView.Get()) PushIsolated(all);
        CompleteBusyIndicator();
        return;
    }
    if (!allowBusyIndicator) return;
    // One operation is kept for the whole wait, and none is created while the lobby's object is
    // inactive in the hierarchy.
    if (!_busy && GetGameObject().ActiveInHierarchy()) _busy = std::make_shared<IndeterminateOperation>("");
    if (_busy) DomainEvents::Raise(IndeterminateOperationChangedEvent(_busy));
}

void ScratcherV2Lobby::CompleteBusyIndicator() {
    if (!_busy) return;
    // The status changes before the event is raised, so listeners read Complete from the shared
    // operation. The pointer is then dropped, which turns further calls into no-ops and gives the
    // next redeem-all a new operation.
    _busy->CurrentStatus = IndeterminateOperation::Status::Complete;
    DomainEvents::Raise(IndeterminateOperationChangedEvent(_busy));
    _busy.reset();
}

bool ScratcherV2Lobby::IsBusy() const { return _busy && _busy->CurrentStatus == IndeterminateOperation::Status::Underway; }

// ---- properties ----

int ScratcherV2Lobby::ManagerScratchersCount() const {
    // Until a manager has been found, the count reads as 0 and the formatted count as "0".
    const ScratchersV2Manager* manager = _manager.Get();
    return manager ? manager->ScratchersCount() : 0;
}

std::string ScratcherV2Lobby::FormattedScratchersCount() const {
    const ScratchersV2Manager* manager = _manager.Get();
    return manager ? manager->FormattedScratchersCount() : std::string("0");
}

std::string ScratcherV2Lobby::RedeemButtonText() const {
    const ScratchersV2Manager* manager = _manager.Get();
    // The last-transaction mode has its own labels, chosen by whether those cards came from the
    // store. OnWillTransitionIn announces this property so that the label fits the mode at each
    // entry.
    if (manager && manager->IsRedeemingLastTransactionScratchers()) {
        if (manager->AreLastTransactionScratchersFromStore())
            return ScratcherV2LobbyText("RedeemBought", "Redeem Bought",
                                        "ScratchersV2 Redeem All button text when the user has just bought scratchers");
        return ScratcherV2LobbyText("RedeemEarned", "Redeem Earned",
                                    "ScratchersV2 Redeem All button text when the user has just earned scratchers");
    }
    return ScratcherV2LobbyText("RedeemAll", "Redeem All", "ScratchersV2 Redeem All button text");
}

float ScratcherV2Lobby::CollectionOffsetForIpad() const {
    return ScratcherV2Model::IsIpad && IsActiveAndEnabled() ? _collectionOffsetForIpad : 0.0f;
}

float ScratcherV2Lobby::FooterButtonsOffsetForIpad() const {
    return ScratcherV2Model::IsIpad && IsActiveAndEnabled() ? _footerButtonsOffsetForIpad : 0.0f;
}

// Bindings take the value sent with a change: each change carries its property's value.
void ScratcherV2Lobby::NotifyDisplayed() {
    // All four values come from _displayed, so they are announced together. This is also called
    // when only a card's fields changed, as in QuickScratch, for the bindings to pick up the new
    // triggers.
    RaisePropertyChanged("DisplayedScratchers");
    RaisePropertyChanged("CurrentDisplayedScratcher");
    RaisePropertyChanged("HasDisplayedScratchers");
    RaisePropertyChanged("DisplayedScratchersCount");
}

void ScratcherV2Lobby::NotifyCounts() {
    RaisePropertyChanged("ManagerScratchersCount");
    RaisePropertyChanged("FormattedScratchersCount");
}

void ScratcherV2Lobby::SetFooterButtonsEnabled(bool enabled) {
    // No test for an unchanged value here, unlike SetIsFooterActive: both properties are announced
    // on each call.
    _footerButtonsEnabled = enabled;
    RaisePropertyChanged("EnableQuickScratchButton");
    RaisePropertyChanged("EnableRedeemAllButton");
}

void ScratcherV2Lobby::SetIsFooterActive(bool active) {
    if (_isFooterActive == active) return;
    _isFooterActive = active;
    RaisePropertyChanged("IsFooterActive");
}

bool ScratcherV2Lobby::IsCurrentRootView() const {
    const auto* stack = FindService<KivoGUI::RootViewStack>();
    return stack && stack->Current() == this;
}

void ScratcherV2Lobby::PushIsolated(KivoGUI::ViewModel* view) {
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Push(view, /*isIsolated=*/true, /*allowBack=*/true);
}

// ---- developer hooks ----

void ScratcherV2Lobby::ShowCustomCompletedUI(int numTypeRewards) {
    // Counts above the limit are refused with a warning before mock rewards are loaded. The screen
    // is pushed directly, without a redemption.
    if (numTypeRewards > MaxCustomCompletedRewards) {
        ScratcherV2LobbyWarn("Unable to load mock rewards for CompletedUI. numTypeRewards has to be less than or equal to " +
                             std::to_string(MaxCustomCompletedRewards) + ".");
        return;
    }
    ScratchersV2Manager* manager = Manager();
    if (!manager || !manager->LoadMockRewards(numTypeRewards)) return;
    if (auto* rewards = _rewardsView.Get()) PushIsolated(rewards);
}

void ScratcherV2Lobby::ShowRedeemUI() {
    ScratchersV2IsRefreshingEvent refreshing;
    refreshing.IsRefreshing = true;
    DomainEvents::Raise(refreshing);
    ShowCustomRedeemUI(RedeemUIMockRewards);
}

void ScratcherV2Lobby::ShowCustomRedeemUI(int numTypeRewards) {
    ScratchersV2IsRefreshingEvent refreshing;
    refreshing.IsRefreshing = true;
    DomainEvents::Raise(refreshing);
    ScratchersV2Manager* manager = Manager();
    if (!manager || !manager->LoadMockRewards(numTypeRewards)) return;
    // Both halves are marked done by hand, so ShowAllRewards pushes the screen at once. RedeemAll
    // clears the flags again before a real run.
    _redeemAllRequestCompleted = true;
    _redeemAllAnimationCompleted = true;
    ShowAllRewards(false);
}

std::vector<Duvevoze::Common::CommandHandlerAttribute> ScratcherV2Lobby::Commands() {
    // Release builds get an empty list, so none of these commands exists there.
    if (BuildPolicy::FromBuildSettings().ReleaseBuild) return {};
    const Engine::Ref<ScratcherV2Lobby> self(this);
    return {
        {"cheat_ExitMenu", "Close the scratcher lobby", [self](auto) {
             if (self) self->Dismiss();
         }},
        {"ShowCompletedUI", "Show the scratcher rewards screen with three mock rewards", [self](auto) {
             if (self) self->ShowCompletedUI();
         }},
        {"ShowCustomCompletedUI", "Show the scratcher rewards screen with N mock rewards (ShowCustomCompletedUI N)",
         [self](Duvevoze::Common::CommandHandlerAttribute::Args args) {
             if (!self) return;
             int n = 0;
             // std::stoi throws on text that does not begin with a number and on values outside
             // int; both end as 0. "x" gives 0, while "3x" gives 3.
             try {
                 n = args.empty() ? 0 : std::stoi(args[0]);
             } catch (...) {
                 n = 0;
             }
             self->ShowCustomCompletedUI(n);
         }},
        {"ShowRedeemUI", "Show the all-rewards screen with eleven mock rewards", [self](auto) {
             if (self) self->ShowRedeemUI();
         }},
    };
}

}  // namespace Zidavo::Client
