// The tree climb's games: free and paid entry, the board, the points of a
// finished game and the results screen.
#include "core/config/FeatureGate.h"
#include "core/registry/CommonServiceFactory.h"
#include "events/treeclimb/TreeClimbManager.h"
#include "events/treeclimb/TreeClimbSupport.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "gameplay/ports/IGamesManager.h"
#include "gameplay/ports/Registry.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/economy/InventoryService.h"
#include "store/ports/EconomyPorts.h"
#include "ui/framework/alerts/AlertEvent.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::InventoryService;
using Duvevoze::Common::GameMode;
using Duvevoze::Common::GameOutcome;
using Duvevoze::Common::GameStatus;
using Duvevoze::Common::LogLevel;
using Duvevoze::Zidavo::Common::GameGetResponse;
using Duvevoze::Zidavo::Common::GameInfoDto;
using Modules::Networking::DiceNetworkRequestFactory;

namespace {

// Gives null when the views registry is not there, so callers test the result before they push,
// remove or compare a screen.
KivoGUI::ViewModel* TreeClimbNamedView(const char* name) {
    auto* views = FindService<KivoGUI::Views>();
    return views ? views->GetNamed(name) : nullptr;
}

}  // namespace

// ---- entry ----

bool TreeClimbManager::FreeGameAvailable() const { return _currentTreeClimb && _currentTreeClimb->HasFreeEntry(Now()); }

// Zero stands both for no climb and for a climb without a price, so a zero here does not by itself
// mean that entry is free. StartTreeClimbGame tests the price separately for that reason.
int32_t TreeClimbManager::PaidGameCost() const {
    return _currentTreeClimb && _currentTreeClimb->EntryCost ? _currentTreeClimb->EntryCost->Quantity() : 0;
}

// What the player holds of the commodity the climb charges. An inventory that is not there counts
// as holding 0, so any positive cost then leads to the storefront and not to a paid entry.
int32_t TreeClimbManager::EntryCostCommodityQuantity() const {
    if (!_currentTreeClimb || !_currentTreeClimb->EntryCost) return 0;
    const auto inventory = InventoryService::Instance().Inventory();
    return inventory ? inventory->GetQuantity(_currentTreeClimb->EntryCost->CommodityKey().value_or("")) : 0;
}

// Combines the outcome of the stored finished game with the scores of the climb held now. It gives
// 0 until ShowConsequence or SetFinishedGame has stored a game, and for any outcome other than
// won, lost or tied.
int32_t TreeClimbManager::NewPoints() const {
    if (!_currentTreeClimb || !_finishedGame) return 0;
    switch (_finishedGame->Outcome) {
    case GameOutcome::Won: return _currentTreeClimb->WinScore;
    case GameOutcome::Lost: return _currentTreeClimb->LossScore;
    case GameOutcome::Tied: return _currentTreeClimb->TieScore;
    default: return 0;
    }
}

void TreeClimbManager::StartTreeClimbGame() {
    if (!_currentTreeClimb) return TreeClimbLog(LogLevel::Warn, "No tree climb is available!");
    // One entry at a time: the play button comes back before a slow reply
    // does, and a second tap must not start (or pay for) a second game. [dc:treeclimb-one-entry]
    if (_gameStartPending) return TreeClimbLog(LogLevel::Info, "A tree-climb game is being started already");
    // The free game is tried first, so a player who has one is not charged and never sees the
    // storefront.
    if (FreeGameAvailable()) return StartTreeClimbGameFree();
    // Without a cost, the quantity held and the price both come out as 0, and the shortfall test
    // below would let the entry through. This check has to come before it.
    const auto& cost = _currentTreeClimb->EntryCost;
    // Without a price there is no paid entry. [dc:treeclimb-no-entry-cost]
    if (!cost || cost->CommodityKey().value_or("").empty())
        return TreeClimbLog(LogLevel::Warn, "The tree climb has no entry cost and no free game");
    const int32_t held = EntryCostCommodityQuantity();
    // Holding exactly the price is enough. With 3 held and a price of 5, the storefront opens
    // asking for the missing 2 and no request is sent.
    if (held < PaidGameCost()) {
        if (auto* opener = FindService<IStorefrontOpener>())
            opener->ShowStorefrontWithMessage(
                PaidGameCost() - held, cost->CommodityKey().value_or(""),
                TreeClimbLocalized("InsufficientTreeClimbInventoryAction", "enter this Tree Climb game",
                                   "Shown as the action text when the user doesn't have enough inventory to enter a tree climb game"),
                StoreContext);
        return;
    }
    StartTreeClimbGamePaid();
}

// Neither of these two checks for a free game, the price or the quantity held; StartTreeClimbGame
// does that before choosing one. A direct caller gets only SendEntry's checks of the key and of a
// pending entry.
void TreeClimbManager::StartTreeClimbGameFree() { SendEntry(false); }
void TreeClimbManager::StartTreeClimbGamePaid() { SendEntry(true); }

void TreeClimbManager::SendEntry(bool paid) {
    const std::string key = CurrentKey();
    if (!IsUsableKey(key)) return TreeClimbLog(LogLevel::Warn, "The tree climb's key cannot be sent");  // [dc:treeclimb-usable-keys]
    if (_gameStartPending) return;  // [dc:treeclimb-one-entry]
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory) return;
    // Set only after the key and the factory have passed, since the reply is what clears it here:
    // an early return after this point would block later entries. It is set before the
    // notification so that listeners reading IsGameStartPending see true.
    _gameStartPending = true;
    RaisePropertyChanged("TreeClimbGameStartPending");
    const Engine::Ref<TreeClimbManager> self(this);
    const uint64_t signIn = _signIn;
    auto answered = [self, signIn, paid](const auto& error, const std::shared_ptr<Duvevoze::Common::Response<GameGetResponse>>& reply) {
        // The reply can arrive after the manager is gone or another player has signed in. Dropping
        // it here keeps the old player's entry from charging or opening a game for the new one.
        if (!self || !self->IsCurrentSignIn(signIn)) return;
        self->_gameStartPending = false;
        if (!reply || TreeClimbReplyError(error, reply) || !reply->Data) return self->EntryFailed();
        // Takes the price off the local inventory as soon as the entry is accepted, so a price of
        // 5 adjusts it by -5. Free entries skip this. The price is read from the climb held when
        // the reply arrives, and before EntrySucceeded starts a refresh of that climb.
        if (paid && self->PaidGameCost() > 0 && self->_currentTreeClimb && self->_currentTreeClimb->EntryCost) {
            const std::string commodity = self->_currentTreeClimb->EntryCost->CommodityKey().value_or("");
            if (!commodity.empty()) InventoryService::Instance().AdjustInventoryLocally(commodity, -self->PaidGameCost());
        }
        self->EntrySucceeded(reply->Data);
    };
    // Only one branch of the conditional runs, so the callback is moved once.
    TreeClimbQueue(paid ? factory->StartTreeClimbGamePaid(key, std::move(answered))
                        : factory->StartTreeClimbGameFree(key, std::move(answered)));
}

// The pending flag is already cleared when this runs, so a listener to the failure notification
// may start another entry at once.
void TreeClimbManager::EntryFailed() {
    KivoGUI::AlertEvent alert;
    alert.Title = TreeClimbLocalized("CreateGameErrorTitle", "Sorry!",
                                     "Shown as the title of a popup message when there's an error creating a game for a particular opponent id");
    alert.Message = TreeClimbLocalized("CreateGameErrorMessage",
                                       "We ran into an error while creating your game on our servers. Please try again in a moment.",
                                       "Shown as the body of a popup message when there's an error creating a game for a particular opponent id");
    DomainEvents::Raise(alert);
    RaisePropertyChanged("TreeClimbGameStartFailed");
}

void TreeClimbManager::EntrySucceeded(const Ptr<GameGetResponse>& response) {
    DisplayGameBoard(response);
    auto* stack = FindService<KivoGUI::RootViewStack>();
    KivoGUI::ViewModel* results = TreeClimbNamedView(ConsequenceViewName);
    const bool landscape = TreeClimbIsLandscape();
    // In landscape only the top screen is popped, and only if it is the results screen or, with
    // the V2 feature on, the V2 lobby container. Otherwise the results screen is removed wherever
    // it lies in the stack. The null tests matter because an unregistered screen is also null and
    // would equal an empty top.
    if (stack && landscape) {
        KivoGUI::ViewModel* current = stack->Current();
        if (current && current == results) stack->Pop(nullptr);
        else if (current && Duvevoze::Client::Services::FeatureGate::IsOn(FeatureNameV2) && current == TreeClimbNamedView(V2LobbyContainerViewName))
            stack->Pop(nullptr);
    } else if (stack && results && stack->IsViewInStack(results)) {
        stack->Remove(results, false);
    }
    RefreshCurrentTreeClimb();
    RaisePropertyChanged("TreeClimbGameStartSuccess");
}

void TreeClimbManager::DisplayGameBoard(const Ptr<GameGetResponse>& response) {
    if (!response) return;
    IGamesManager* games = FindGamesManager();
    if (!games) return;
    // Outside the legacy mode the games manager opens the reply itself. The legacy path builds two
    // Game objects from the same reply, so the games list and the board do not share one.
    if (games->CurrentBoardMode() != IGamesManager::BoardMode::Legacy) {
        games->TryToOpenGame(response);
        return;
    }
    auto* boards = FindService<ICellLegacyBoards>();
    if (!boards) return;
    auto game = std::make_shared<Game>(response.get());
    games->UpdateGameSummary(std::make_shared<Game>(response.get()));
    boards->ShowGame(ICellLegacyBoards::Board::TreeClimb, std::move(game));
}

// ---- the end of a game ----

void TreeClimbManager::GameOver(const GameOverEvent& over) {
    if (!over.GameDto || over.GameDto->GameMode != GameMode::TreeClimb) return;
    // A game of another tree (or of no tree) adds nothing to this one.
    if (_currentTreeClimb && over.GameDto->Status != GameStatus::Finalizing) {
        // Moves the projected score ahead of the server's: at 40 with a WinScore of 10, a win
        // makes it 50. A game still finalizing is kept out by the test above, yet its results
        // screen is shown all the same.
        switch (over.GameDto->Outcome) {
        case GameOutcome::Tied: _realTimeScore += _currentTreeClimb->TieScore; break;
        case GameOutcome::Lost: _realTimeScore += _currentTreeClimb->LossScore; break;
        case GameOutcome::Won: _realTimeScore += _currentTreeClimb->WinScore; break;
        default: break;
        }
    }
    SwapToTreeClimbConsequence(std::make_shared<Game>(over.GameDto.get(), over.EndGameReward, over.RewardsDto));
}

void TreeClimbManager::SwapToTreeClimbConsequence(std::shared_ptr<Game> game) { ShowConsequence(std::move(game), true); }
void TreeClimbManager::EnterTreeClimbConsequence(std::shared_ptr<Game> game) { ShowConsequence(std::move(game), false); }

void TreeClimbManager::ShowConsequence(std::shared_ptr<Game> game, bool replaceCurrent) {
    RefreshCurrentTreeClimb();
    // Stored before the results screen is pushed, so that NewPoints already answers for this game
    // when the screen appears. It stays stored even if there is no screen to show.
    _finishedGame = std::move(game);
    auto* stack = FindService<KivoGUI::RootViewStack>();
    KivoGUI::ViewModel* results = TreeClimbNamedView(ConsequenceViewName);
    if (!stack || !results) return;
    // Read before the push, because afterwards the top is the results screen. The old screen is
    // removed only after the push, only in portrait and only when replacing, and never if it is
    // the results screen itself.
    KivoGUI::ViewModel* before = stack->Current();
    stack->Push(results, false, true);
    const bool landscape = TreeClimbIsLandscape();
    if (replaceCurrent && !landscape && before && before != results) stack->Remove(before, false);
}

bool TreeClimbManager::IsUnfinalizedTreeClimbGame(const GameInfoDto& game) const {
    return game.IsTreeClimb() && game.Status == GameStatus::Finalizing && game.IsGameOver() && !IsTreeClimbEventExpired();
}

// Goes by Status, not by Outcome as NewPoints does: only Won and Tied count, so a lost game gives
// false, as does any game once the event has expired.
bool TreeClimbManager::IsFinishedTreeClimbGame(const GameInfoDto& game) const {
    return game.IsTreeClimb() && game.IsGameOver() && (game.Status == GameStatus::Won || game.Status == GameStatus::Tied) &&
           !IsTreeClimbEventExpired();
}

}  // namespace Zidavo::Client
