/*
 * Shows the managers' tiers and finished games through bound properties and steers the strip of
 * tier cards. Bus events, manager changes and newly arrived cards never move the strip themselves:
 * they set a due flag, which OnLateFrame acts on once the screen has stopped transitioning.
 * OnWillTransitionIn opens that cycle by clearing the settled state, and a successful
 * SettleTierStrip closes it until the next entry. Handlers hold an Engine::Ref and test it first,
 * so a call that comes after the view model is gone does nothing.
 */
#include "competition/wagering/WageringLobbyViewModel.h"

#include <algorithm>

#include "engine/BoxedLists.h"
#include "competition/CompetitionSupport.h"
#include "competition/wagering/PVPWageringManager.h"
#include "competition/wagering/PVPWageringMenuButton.h"
#include "competition/wagering/TierCardViewModel.h"
#include "competition/wagering/WageringEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/controls/ScrollRect.h"
#include "gameplay/ports/Registry.h"
#include "games/lobby/LobbyShownEvent.h"
#include "games/store/GamesManager.h"
#include "platform/DeepLinkRequestedEvent.h"
#include "records/game/GameReplies.h"
#include "services/economy/InventoryService.h"
#include "store/catalogue/StorefrontsManager.h"
#include "tutorial/lessons/FtueManager.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"
#include "ui/widgets/scrolling/ScrollStickyElement.h"
#include "ui/widgets/scrolling/StickyScrollRect.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::InventoryService;
using Duvevoze::Common::CommonServiceFactory;

namespace {

// Looked up afresh for each use and null until the feature has brought the manager, so callers
// test the result.
PVPWageringManager* WageringLobbyManager() { return FindService<PVPWageringManager>(); }

// Whether an active wagering menu button is among the loaded screens.
bool WageringLobbyButtonIn() {
    Engine::World* world = Engine::World::Current();
    if (!world) return false;
    for (auto* button : world->FindObjectsOfType<PVPWageringMenuButtonViewModel>())
        if (button->IsActiveAndEnabled()) return true;
    return false;
}

}  // namespace

void WageringLobbyViewModel::Describe(Engine::ClassBuilder<WageringLobbyViewModel>& c) {
    using V = WageringLobbyViewModel;
    // These names are the strings the RaisePropertyChanged calls below pass; renaming only one
    // side would cut a binding off from its updates.
    c.Namespace("Zidavo.Client")
        .Property("Tiers", [](const V& vm) { return Engine::BoxEach(vm.Tiers()); })
        .Property("CompletedGames", [](const V& vm) { return Engine::BoxEach(vm.CompletedGames()); })
        .Property("BonusRolls", &V::BonusRolls)
        .Property("IsLoading", &V::IsLoading)
        .Method("Close", &V::Close)
        .Method("ShowStore", &V::ShowStore)
        .Method("OnLoaded", &V::OnLoaded);
}

WageringLobbyViewModel* WageringLobbyViewModel::Registered() { return KivoGUI::Views::FromRegistry<WageringLobbyViewModel>(); }

void WageringLobbyViewModel::OnCreated() {
    ViewModel::OnCreated();
    const Engine::Ref<WageringLobbyViewModel> self(this);
    _onInventory = DomainEvents::Subscribe<Duvevoze::Client::Services::InventoryItemUpdatedEvent>([self](const auto&) {
        if (!self) return;
        self->RefreshHeaderInventory();
        // The featured tier follows the holdings.
        self->AskToSettle();
    });
    _onUnlocked = DomainEvents::Subscribe<PvpWageringUnlockedTierEvent>([self](const auto&) {
        if (self) self->TakeTiers();
    });
    _onLink = DomainEvents::Subscribe<DeepLinkRequestedEvent>([self](const DeepLinkRequestedEvent& e) {
        // The host must be exactly "game", while the path may differ in case:
        // "/PvPWagering/Lobby/Open" still opens the lobby.
        if (!self || e.Host != "game" || !DeepLinkRequestedEvent::EqualsIgnoringCase(e.AbsolutePath, LobbyLink)) return;
        if (WageringLobbyButtonIn()) self->OnWageringLobbyOpen();
    });
}

void WageringLobbyViewModel::OnLoaded() {
    // Guards the service registration against a repeated load, and tells OnTeardown whether there
    // is one to take back.
    if (!_registered) {
        _registered = true;
        CommonServiceFactory::Register<WageringLobbyViewModel>(*this);
    }
    if (auto* views = FindService<KivoGUI::Views>()) views->Set<WageringLobbyViewModel>(this);
    FollowManager();
}

void WageringLobbyViewModel::OnTeardown() {
    if (_registered) CommonServiceFactory::Unregister<WageringLobbyViewModel>(*this);
    _registered = false;
    _onGames = {};
    _onManager = {};
    ViewModel::OnTeardown();
}

// The manager comes with its feature, maybe after the lobby loaded: it is followed once it is there.
void WageringLobbyViewModel::FollowManager() {
    // OnLoaded, OnFirstFrame and OnActivated all call this, and the first to find the manager
    // subscribes. The flag is set only after the lookup succeeds, so an early call leaves the
    // later ones free to try again.
    if (_followsManager) return;
    auto* manager = WageringLobbyManager();
    if (!manager) return;
    _followsManager = true;
    const Engine::Ref<WageringLobbyViewModel> self(this);
    _onManager = manager->ListenOnPropertyChanged([self](const std::string& name) {
        if (!self) return;
        // The notification carries only a name, so the value is read from the manager. This
        // property ends here because loading has no bearing on which tier is featured.
        if (name == "IsLobbyLoading") {
            if (const auto* held = WageringLobbyManager()) self->SetIsLoading(held->IsLobbyLoading());
            return;
        }
        // A new configuration may feature another tier.
        self->AskToSettle();
    });
}

void WageringLobbyViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    FollowManager();
    if (auto* games = FindService<GamesManager>()) {
        // Changes that come while the lobby is inactive are dropped here; the _gamesDue flag set
        // on activation makes up for them.
        _onGames = games->ListenOnPropertyChanged([self = Engine::Ref<WageringLobbyViewModel>(this)](const std::string&) {
            if (self && self->IsActiveAndEnabled()) self->RaiseCompletedGames();
        });
    }
    RaiseCompletedGames();
}

void WageringLobbyViewModel::OnActivated() {
    ViewModel::OnActivated();
    FollowManager();
    RaisePropertyChanged("BonusRolls", BonusRolls());
    // The games that ended while another screen covered the lobby (the board
    // of the last game) are listed when it is back: at the end of the frame,
    // when its lists listen again. [dc:wagering-lobby-games-on-return]
    _gamesDue = true;
    // The callback ignores its result, so the event goes out whichever value it is given.
    if (auto* manager = WageringLobbyManager())
        manager->UpdateStatsIfNeeded([](bool) { DomainEvents::Raise(PvpWageringUpdateCompletedGamesEvent{}); });
}

void WageringLobbyViewModel::OnDeactivated() {
    SetIsLoading(false);
    ViewModel::OnDeactivated();
}

void WageringLobbyViewModel::OnWageringLobbyOpen() {
    LobbyShownEvent shown;
    shown.LobbyType = LobbyShownEvent::ShownType::PvpWagering;
    DomainEvents::Raise(shown);
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Push(this, /*isIsolated=*/false, /*allowBack=*/true);
    TakeTiers();
}

void WageringLobbyViewModel::TakeTiers() {
    const auto* manager = WageringLobbyManager();
    _tiers = manager ? manager->Tiers() : nullptr;
    // From here on a missing list counts as no tiers: Tiers() returns an empty vector, no longer
    // the single null entry it gives before the first take.
    if (!_tiers) _tiers = RecordModel::MakeList<TierPtr>({});
    RaisePropertyChanged("Tiers", Engine::Value::From(Engine::BoxEach(Tiers())));
    AskToSettle();
}

void WageringLobbyViewModel::Close() {
    RaiseTrigger("CloseLobby");
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Pop(nullptr);
}

void WageringLobbyViewModel::ShowStore() {
    auto* stack = FindService<KivoGUI::RootViewStack>();
    // A press during a screen change is dropped before the trigger, so neither the trigger nor the
    // store follows. Without a stack or a current screen the press goes through.
    if (stack && stack->Current() && stack->Current()->IsTransitioning()) return;
    RaiseTrigger("HeaderButton");
    if (auto* storefronts = FindService<StorefrontsManager>()) storefronts->ShowMainStorefront(StoreName);
}

// With the list itself: a list binding takes the value a change carries.
void WageringLobbyViewModel::RaiseCompletedGames() {
    RaisePropertyChanged("CompletedGames", Engine::Value::From(Engine::BoxEach(CompletedGames())));
}

void WageringLobbyViewModel::RefreshHeaderInventory() { RaisePropertyChanged("BonusRolls", BonusRolls()); }

std::vector<WageringLobbyViewModel::TierPtr> WageringLobbyViewModel::Tiers() const {
    if (!_tiers) return {nullptr};
    return std::vector<TierPtr>(_tiers->begin(), _tiers->end());
}

std::vector<WageringLobbyViewModel::GamePtr> WageringLobbyViewModel::CompletedGames() const {
    const auto* games = FindService<GamesManager>();
    if (!games) return {};
    // Keeps the games manager's order and cuts from the end: of eight games the first five stay,
    // while three are returned as they are.
    auto completed = games->CompletedWageringGames();
    if (completed.size() > static_cast<std::size_t>(CompletedGamesCount)) completed.resize(CompletedGamesCount);
    return completed;
}

int WageringLobbyViewModel::BonusRolls() const {
    // An inventory that is not there yet reads as 0, the same as holding no rolls.
    const auto inventory = InventoryService::Instance().Inventory();
    return inventory ? inventory->GetQuantity(PVPWageringManager::WagerCommodity) : 0;
}

void WageringLobbyViewModel::SetIsLoading(bool loading) {
    if (_isLoading == loading) return;
    _isLoading = loading;
    RaisePropertyChanged("IsLoading", loading);
}

// ---- the tier strip ----

void WageringLobbyViewModel::OnWillTransitionIn() {
    ViewModel::OnWillTransitionIn();
    RaiseTransition(true);
    if (auto* vertical = _verticalScroller.Get()) vertical->SetVerticalNormalizedPosition(1.0f);
    _tierScrollerInitialized = false;
    _featuredElement = {};
    // Set outright because _cardsSeen keeps its count from the last visit: if four cards were seen
    // then and four are there now, OnLateFrame would find no difference and never try.
    _settleDue = true;
}

void WageringLobbyViewModel::OnWillTransitionOut() {
    ViewModel::OnWillTransitionOut();
    // Puts the strip back on the featured card before the screen leaves. If no attempt succeeded
    // during this visit, the reference is empty and the strip stays where it is.
    if (auto* strip = _tierScroller.Get())
        if (auto* featured = _featuredElement.Get()) strip->GotoStickyElement(featured);
    RaiseTransition(true);
}

void WageringLobbyViewModel::HandleSegueComplete() {
    ViewModel::HandleSegueComplete();
    if (IsActiveAndEnabled())
        if (auto* lessons = FindService<FtueManager>()) lessons->CheckFtue(Duvevoze::Common::ScreenTrigger::PvpWagering, false);
}

void WageringLobbyViewModel::OnLateFrame() {
    ViewModel::OnLateFrame();
    // Handled ahead of the return below, so the games are listed even when the strip has already
    // settled or the screen is still moving.
    if (_gamesDue) {
        _gamesDue = false;
        RaiseCompletedGames();
    }
    if (_tierScrollerInitialized || IsTransitioning()) return;
    // The cards come a frame or more after the tiers: new cards are a reason to try again.
    const auto* strip = _tierScroller.Get();
    const std::size_t cards = strip ? strip->StickyElements().size() : 0;
    // An attempt with 0 cards fails and clears the due flag; when the count goes from 0 to 4, this
    // sets it again. Cards replaced by the same number go unnoticed here, and for those the
    // request from TakeTiers counts.
    if (cards != _cardsSeen) {
        _cardsSeen = cards;
        _settleDue = true;
    }
    if (_settleDue) SettleTierStrip();
}

void WageringLobbyViewModel::AskToSettle() {
    // Once settled, requests are ignored until the next entry, so an inventory or configuration
    // change does not pull the strip away from where the player scrolled it.
    if (!_tierScrollerInitialized) _settleDue = true;
}

// Brings the strip to the featured card. An attempt that finds none, or that
// the strip refuses, waits for a change of the tiers, of their cards or of the
// featured tier instead of running every frame, and the cards hear the end of
// the move once, not after every attempt. [dc:wagering-lobby-strip-retried-on-change]
void WageringLobbyViewModel::SettleTierStrip() {
    // Cleared before the attempt, so a failure does not repeat each frame and a request made
    // during the attempt survives for the next one.
    _settleDue = false;
    auto* strip = _tierScroller.Get();
    const auto* manager = WageringLobbyManager();
    if (strip && manager) {
        // Sorts a copy, leaving the strip's own list in its order. With the cards in sibling
        // order, the first featured one is the one chosen.
        std::vector<ScrollStickyElement*> elements(strip->StickyElements().begin(), strip->StickyElements().end());
        std::sort(elements.begin(), elements.end(), ScrollStickyElementSiblingIndexComparer());
        for (ScrollStickyElement* element : elements) {
            auto* card = element ? element->GetGameObject().GetComponent<TierCardViewModel>() : nullptr;
            if (!card || !manager->IsFeaturedTier(card->TierKey())) continue;
            // Only an accepted move marks the strip as settled. After a refusal the loop still
            // stops, without trying another card.
            if (strip->GotoStickyElement(element)) {
                _featuredElement = Engine::Ref<ScrollStickyElement>(element);
                _tierScrollerInitialized = true;
            }
            break;
        }
    }
    RaiseTransition(false);
}

void WageringLobbyViewModel::RaiseTransition(bool isTransitioning) {
    // The optional starts empty, so the first value is raised whichever it is. After that only
    // changes pass: entry raises true, the first attempt false, a second attempt nothing, and
    // leaving raises true, which the next entry then does not repeat.
    if (_transitionRaised == isTransitioning) return;
    _transitionRaised = isTransitioning;
    DomainEvents::Raise(PvpWageringLobbyTransitionEvent(isTransitioning));
}

void RegisterWageringLobbyTypes() { Engine::TypeRegistry::Instance().Register<WageringLobbyViewModel>("Competition"); }

}  // namespace Zidavo::Client
