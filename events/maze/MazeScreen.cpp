/*
 * Drives the maze screen: loads its art, lays out tiles, borders and clouds, and takes an
 * exploration from tile selection to its result. Domain events subscribed in Loaded start much of
 * the work, and setters raise the property names that Describe binds. Opening runs through
 * PrepareToShow, OnMazeOpen and OnWillTransitionIn, which fetches the maze; its response starts
 * TileCompletion, which reveals the screen once tiles and art are there. The manager's explore
 * flag is inactive while an exploration runs, and IsExplorationInFlight reads it to decide whether
 * the screen must be brought to its final state.
 */
#include "events/maze/MazeScreen.h"

#include <algorithm>
#include <cctype>

#include "analytics/DiceAnalytics.h"
#include "core/commands/CommandRegistry.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/registry/ServiceUtility.h"
#include "core/startup/BuildPolicy.h"
#include "engine/BoxedLists.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/ScrollRect.h"
#include "events/maze/HexagonGridLayoutGroup.h"
#include "events/maze/MazeArtHolders.h"
#include "events/maze/MazeDialogViewModel.h"
#include "events/maze/MazeEvents.h"
#include "events/maze/MazeManager.h"
#include "events/maze/MazeScreenLayout.h"
#include "events/maze/MazeTexts.h"
#include "events/maze/MazeTileViewModel.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/ports/ServerClock.h"
#include "games/lobby/LobbyShownEvent.h"
#include "platform/DeepLinkRequestedEvent.h"
#include "platform/ScreenManager.h"
#include "progress/menu/AwardsMenuViewModel.h"
#include "records/economy/PurchaseEvents.h"
#include "records/events/MazeRecords.h"
#include "records/events/MazeUtility.h"
#include "services/economy/InventoryService.h"
#include "store/catalogue/StorefrontsManager.h"
#include "tutorial/lessons/FtueManager.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/bindings/collection/ValueSequence.h"
#include "ui/framework/events/FrameworkEvents.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/paging/TransitionButtons.h"
#include "ui/framework/views/Views.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::InventoryService;
using Duvevoze::Common::CommandArgs;
using Duvevoze::Common::CommandHandlerAttribute;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Zidavo::Common::Maze::MazeCellStatus;
using Duvevoze::Zidavo::Common::Maze::MazeCurrencyObtainedEvent;
using Duvevoze::Zidavo::Common::Maze::MazeUtility;

// Without an inventory the count is 0, so the header shows a number rather than nothing.
int MazeScreenInventoryQuantity(const char* key) {
    const auto inventory = InventoryService::Instance().Inventory();
    return inventory ? inventory->GetQuantity(key) : 0;
}

// The sizes are compared first, which keeps std::equal inside b. The casts are needed because
// std::tolower is undefined for negative char values other than EOF.
bool MazeScreenEqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

KivoGUI::RootViewStack* MazeScreenStack() { return FindService<KivoGUI::RootViewStack>(); }

}  // namespace

// The names given here are what bindings ask for, and the RaisePropertyChanged calls in this class
// repeat them as plain strings. Renaming a property means changing both places, as the compiler
// won't notice a mismatch.
void MazeViewModel::Describe(Engine::ClassBuilder<MazeViewModel>& c) {
    c.Property("MazeImage", &MazeViewModel::MazeImage)
        .Property("MazeNbrOfColumns", &MazeViewModel::MazeNbrOfColumns)
        .Property("MazeTiles", &MazeViewModel::MazeTiles)
        .Property("MazeTilesComparer", [](const MazeViewModel&) { return MazeTilesComparer(); })
        .Property("SelectedTile", [](const MazeViewModel& self) { return Engine::Value(self._selectedTile.Get()); })
        .Property("MazeTimer", &MazeViewModel::MazeTimer)
        .Property("TimerColour", &MazeViewModel::TimerColour)
        .Property("BonusRolls", &MazeViewModel::BonusRolls)
        .Property("Diamonds", &MazeViewModel::Diamonds)
        .Property("Coins", &MazeViewModel::Coins)
        .Property("IsCoinStoreActive", &MazeViewModel::IsCoinStoreActive)
        .Property("IsCountdownSaleVisible", &MazeViewModel::IsCountdownSaleVisible)
        .Property("IsMazeVisible", &MazeViewModel::IsMazeVisible)
        .Property("ShowMazeStoreHeader", &MazeViewModel::ShowMazeStoreHeader)
        .Property("IsNavigationLocked", [](const MazeViewModel& self) { return self.IsNavigationLocked(); })
        .Property("StartPosition", &MazeViewModel::StartPosition)
        .Property("CurrentViewTransitioning", &MazeViewModel::CurrentViewTransitioning)
        .Property("ExploreMapCheatIsOn", &MazeViewModel::ExploreMapCheatIsOn)
        .Property("RewardsList", &MazeViewModel::RewardsListValues)
        .Property("RewardsListComparer", [](const MazeViewModel&) { return RewardsListComparer(); })
        .Property("CoinsDeltaText", &MazeViewModel::CoinsDeltaText)
        .Property("CoinsDeltaColor", &MazeViewModel::CoinsDeltaColor);
    // The maze holder's art, none (or white) while it is not loaded.
#define DICE_MAZE_SCREEN_SPRITE(Name, Holder)                                             \
    c.Property(Name, [](const MazeViewModel& self) {                                       \
        const MazeAssetsManager* assets = self.HeldMazeAssets();                               \
        return assets ? assets->Holder() : Engine::Value();                                    \
    });
    // Each of these reads through the holder at the moment of the call and keeps no copy, so a
    // released holder leaves no sprite behind in this class.
    DICE_MAZE_SCREEN_SPRITE("CloudsSprite", CloudsSprite)
    DICE_MAZE_SCREEN_SPRITE("MazeCoin", MazeCurrencyIcon)
    DICE_MAZE_SCREEN_SPRITE("MazeHeaderBackground", HeaderBackground)
    DICE_MAZE_SCREEN_SPRITE("MazeHeaderHelpButton", HeaderHelpButton)
    DICE_MAZE_SCREEN_SPRITE("MazeTitle", MazeTitle)
    DICE_MAZE_SCREEN_SPRITE("MazeTimerBackground", HeaderTimerBackground)
    DICE_MAZE_SCREEN_SPRITE("MazeHeaderSaleBanner", HeaderSaleBanner)
    DICE_MAZE_SCREEN_SPRITE("MazeHeaderAddCoinButton", HeaderAddCoinButton)
    DICE_MAZE_SCREEN_SPRITE("MazeBackground", Background)
    DICE_MAZE_SCREEN_SPRITE("MazeRewardsTopBackground", RewardsTopBackground)
    DICE_MAZE_SCREEN_SPRITE("MazeRewardsBottomBackground", RewardsBottomBackground)
    DICE_MAZE_SCREEN_SPRITE("StartIcon", TileStartIcon)
#undef DICE_MAZE_SCREEN_SPRITE
    c.Property("MazeHeaderSaleTextColor", [](const MazeViewModel& self) {
        // Written out because the macro falls back to an empty value, while a colour needs a
        // usable default: white.
        const MazeAssetsManager* assets = self.HeldMazeAssets();
        return assets ? assets->HeaderSaleTextColor() : Engine::Color{1, 1, 1, 1};
    });
    c.Method("Close", &MazeViewModel::Close)
        .Method("ShowStore", &MazeViewModel::ShowStore)
        .Method("ShowCoinStore", &MazeViewModel::ShowCoinStore)
        .Method("ShowAwardsDice", &MazeViewModel::ShowAwardsDice)
        .Method("ShowHelp", &MazeViewModel::ShowHelp)
        .Method("HandleMazeTilesInstantiated", &MazeViewModel::HandleMazeTilesInstantiated)
        .Method("Reset", &MazeViewModel::Reset);
}

// Looked up on each call rather than kept, and null while the service is not there, so callers
// check the result every time they fetch it.
MazeManager* MazeViewModel::Manager() const { return FindService<MazeManager>(); }

MazeAssetsManager* MazeViewModel::HeldMazeAssets() const { return _mazeAssets.Get(); }

// --- loading ---------------------------------------------------------------------------------

void MazeViewModel::OnCreated() {
    KivoGUI::ViewModel::OnCreated();
    Loaded();
}

// Sets up what lasts as long as the view: its name, its commands and its event subscriptions,
// which are held in _handlers. The handlers that use the view capture a reference and check it
// before use, since an event can arrive after the view is gone.
void MazeViewModel::Loaded() {
    if (auto* views = FindService<KivoGUI::Views>()) views->SetNamed(MazeScreenViewName, this);
    // Made just for a forced landscape screen. PrepareToShow takes a reservation on it and
    // HandleSegueComplete releases that and drops the popup, so it serves the first opening alone.
    if (ScreenManager::ForceLandscape())
        _landscapeBusy = std::make_unique<IndeterminateOperationPopup>(
            MazeText("GeneralLoading", "Loading...", "Shown as an indeterminate progress message"), false);
    Duvevoze::Common::CommandRegistry::Instance().RegisterCommandHandler(this);
    const Engine::Ref<MazeViewModel> self(this);
    // The manager may be registered after this view is created. If the view is inactive at that
    // moment, OnActivated subscribes later.
    Duvevoze::Common::ServiceUtility::WaitForService<MazeManager>([self](MazeManager&) {
        if (self && self->GetGameObject().ActiveInHierarchy()) self->SubscribeToManager();
    });
    _handlers.push_back(DomainEvents::Subscribe<Duvevoze::Client::Services::InventoryItemUpdatedEvent>(
        [self](const auto&) {
            if (self) self->RefreshHeader();
        }));
    // A back press during an exploration finishes the animations at once, so the screen is not
    // left with a half played result.
    _handlers.push_back(DomainEvents::Subscribe<KivoGUI::HardwareBackEvent>([self](const auto&) {
        if (self && self->GetGameObject().ActiveInHierarchy() && self->Manager() && self->IsExplorationInFlight())
            self->BringToFinalState();
    }));
    // Raises both the shown count and the local maze record. If the record stayed behind, the next
    // RefreshHeader would compute the count from it and take the coins away again.
    _handlers.push_back(DomainEvents::Subscribe<MazeCurrencyObtainedEvent>([self](const MazeCurrencyObtainedEvent& e) {
        MazeManager* manager = self ? self->Manager() : nullptr;
        if (!manager) return;
        self->SetCoins(self->_coins + e.Quantity);
        if (const auto& maze = manager->MazeEventDto()) maze->Currency += e.Quantity;
    }));
    // Bought maze coins reach the maze on the server, not its copy here: the
    // maze is fetched again so that the header shows them. [dc:maze-coins-bought-refetch]
    _handlers.push_back(DomainEvents::Subscribe<PurchaseCreditedEvent>([self](const PurchaseCreditedEvent& e) {
        MazeManager* manager = self ? self->Manager() : nullptr;
        if (!manager || !self->GetGameObject().ActiveInHierarchy() || !e.Adjustments || !e.Adjustments->Adjustments) return;
        for (const auto& line : *e.Adjustments->Adjustments)
            if (line && line->CommodityKey().value_or("") == MazeManager::MazeCurrencyKey && line->Quantity() > 0) {
                // One fetch covers the whole purchase, so the loop ends at the first line that
                // credits maze coins.
                manager->GetMaze();
                return;
            }
    }));
    _handlers.push_back(DomainEvents::Subscribe<GetMazeResponseReadyEvent>([self](const auto&) {
        if (self) self->OnMazeResponse();
    }));
    _handlers.push_back(DomainEvents::Subscribe<ExploreMazeResponseReadyEvent>([self](const auto&) {
        if (self) self->OnExploreResponse();
    }));
    _handlers.push_back(DomainEvents::Subscribe<GetMazeRewardResponseReadyEvent>([self](const auto&) {
        if (!self) return;
        self->RefreshHeader();
        // Collecting a reward can change which entries are complete, so the strip is sorted again
        // here, unlike after a flight.
        self->UpdateRewardsList(true);
    }));
    _handlers.push_back(DomainEvents::Subscribe<MazeCelebrationDoneEvent>([self](const auto&) {
        if (self) self->RefreshModifiedTiles();
    }));
    _handlers.push_back(DomainEvents::Subscribe<MazeCoinsEarnedEvent>([self](const MazeCoinsEarnedEvent& e) {
        MazeManager* manager = self ? self->Manager() : nullptr;
        if (!manager || !manager->MazeEventDto()) return;
        // Shows the balance without the coins just earned, by the same subtraction as
        // RefreshHeader.
        self->SetCoins(manager->MazeEventDto()->Currency - e.CoinsEarned);
    }));
    _handlers.push_back(DomainEvents::Subscribe<UpdateRewardsEvent>([self](const auto&) {
        if (self) self->UpdateRewardsList(true);
    }));
    _handlers.push_back(DomainEvents::Subscribe<MazeCoinsDeltaEvent>([self](const MazeCoinsDeltaEvent& e) {
        if (!self) return;
        // The change to show comes from the event and overrides what the last SetCoins left. A 0
        // clears it and plays nothing.
        self->_coinsDelta = e.CoinsDelta;
        if (e.CoinsDelta != 0) self->PlayCoinsDeltaAnimation();
    }));
    _handlers.push_back(DomainEvents::Subscribe<MazeEndedEvent>([self](const auto&) {
        if (!self) return;
        auto* stack = MazeScreenStack();
        // The dialog belongs to the maze screen, so it is shown when that screen is the current
        // view and not over another one.
        if (!stack || stack->Current() != self.Get()) return;
        if (auto* dialog = MazeDialogViewModel::Find())
            dialog->Show(MazeDialogViewModel::Dialogs::General, MazeGeneralReason::MazeEnded);
    }));
    // Opens the maze from a link. The path is compared without regard to case, and a link that
    // comes before the maze is ready is dropped, not remembered. The push waits for PrepareToShow,
    // so the art has been asked for and answered first.
    _handlers.push_back(DomainEvents::Subscribe<DeepLinkRequestedEvent>([self](const DeepLinkRequestedEvent& link) {
        if (!self || link.Host != "game" || !MazeScreenEqualsIgnoringCase(link.AbsolutePath, MazeManager::OpenLinkPath))
            return;
        MazeManager* manager = self->Manager();
        if (!manager || !manager->IsMazeReady()) return;
        self->PrepareToShow([self] {
            if (self) self->OnMazeOpen();
        });
    }));
    _handlers.push_back(DomainEvents::Subscribe<MazeTileSelectionEvent>([self](const MazeTileSelectionEvent& e) {
        if (self) self->OnTileSelected(e.SelectedTile.Get());
    }));
    _handlers.push_back(DomainEvents::Subscribe<MazeConfirmExploreEvent>([self](const MazeConfirmExploreEvent& e) {
        if (self) self->OnConfirmExplore(e.TileData);
    }));
}

// Gives back what the view took: the command registration, both art holders and the border tiles,
// which were instantiated by this class. The base teardown comes last, after the view's own
// references have been dealt with.
void MazeViewModel::OnTeardown() {
    Duvevoze::Common::CommandRegistry::Instance().UnregisterCommandHandler(this);
    if (_mazeAssets) MazeManager::ReleaseMazeAssets(_mazeAssets);
    if (_pervasiveAssets) MazeManager::ReleaseMazePervasiveAssets(_pervasiveAssets);
    // An entry may be empty when the tile was destroyed from elsewhere, for instance along with
    // the grid.
    for (auto& tile : _borderTiles)
        if (tile) tile->Destroy();
    _borderTiles.clear();
    KivoGUI::ViewModel::OnTeardown();
}

// Runs when the manager first appears and again on each activation. Besides listening, it brings
// columns, header and tiles up to the manager's present state, because changes may have happened
// while nothing was listening.
void MazeViewModel::SubscribeToManager() {
    MazeManager* manager = Manager();
    if (!manager) return;
    // One subscription at a time: a new one replaces the last.
    _onManager = manager->ListenOnPropertyChanged([self = Engine::Ref<MazeViewModel>(this)](const std::string& name) {
        // The time text is computed by the manager and not stored here, so its change is passed on
        // under this class's own property name.
        if (self && name == MazeManager::TimeLeftProperty) self->RaisePropertyChanged("MazeTimer", self->MazeTimer());
    });
    ApplyColumns();
    RefreshHeader();
    RefreshModifiedTiles();
    ResetAnimations();
}

// Without a manager nothing is done here; the wait set up in Loaded handles its arrival.
void MazeViewModel::OnActivated() {
    KivoGUI::ViewModel::OnActivated();
    if (Manager()) SubscribeToManager();
}

// --- opening -----------------------------------------------------------------------------------

void MazeViewModel::PrepareToShow(std::function<void()> ready) {
    const Engine::Ref<MazeViewModel> self(this);
    // The flag stops a second request while one is pending. It is cleared when the answer comes,
    // also for an empty holder, so a failed load can be tried at the next opening.
    if (!_pervasiveAssets && !_pervasiveRequested) {
        _pervasiveRequested = true;
        MazeManager::GetMazePervasiveAssets([self](Engine::Ref<MazePervasiveAssetsManager> holder) {
            // The view can be gone when the load ends. The holder is then handed back here, as
            // nobody else would release it.
            if (!self) {
                MazeManager::ReleaseMazePervasiveAssets(holder);
                return;
            }
            self->_pervasiveRequested = false;
            if (!holder) return;
            self->_pervasiveAssets = holder;
            self->RaisePropertyChanged("MazeImage", self->MazeImage());
        });
    }
    // With the art already held the caller goes on at once, and visibility and lock are left as
    // they are.
    if (_mazeAssets) {
        if (ready) ready();
        return;
    }
    // Until the art is there the maze is hidden and navigation locked. TileCompletion or
    // DeferredVisibility undoes these settings.
    SetIsMazeVisible(false);
    SetIsNavigationLocked(true);
    SetShowMazeStoreHeader(false);
    if (_landscapeBusy) _landscapeBusy->AddReservation();
    MazeManager::GetMazeAssets([self, ready = std::move(ready)](Engine::Ref<MazeAssetsManager> holder) {
        if (!self) {
            MazeManager::ReleaseMazeAssets(holder);
            return;
        }
        self->OnMazeAssetsArrived(holder);
        // Runs for an empty holder too, so the caller's push does not depend on a successful load.
        if (ready) ready();
    });
}

// Takes over a loaded holder. The first load just records that it happened, since TileCompletion
// reveals the screen once the tiles are made. On later loads the strip and every bound property
// are refreshed, because the art behind them is new, and the reveal follows after a short wait.
void MazeViewModel::OnMazeAssetsArrived(Engine::Ref<MazeAssetsManager> holder) {
    // A holder that could not be loaded still opens the screen, without art.
    if (!holder) return;
    if (_mazeAssets) MazeManager::ReleaseMazeAssets(_mazeAssets);
    _mazeAssets = holder;
    if (_mazeAssetsLoadedOnce) {
        UpdateRewardsList(true);
        RaiseAllPropertiesChanged();
        // Run by the application, not by this view, because the routine has to wait for a view
        // that may still be inactive.
        KivoGUI::KivoApplication::StartApplicationRoutine(DeferredVisibility(Engine::Ref<MazeViewModel>(this)));
    } else {
        _mazeAssetsLoadedOnce = true;
    }
}

// Holds a reference instead of relying on the object, as the view may be destroyed during either
// wait. It first waits a fixed time, then until the view is active and enabled, and finally lifts
// what PrepareToShow set.
Engine::Routine MazeViewModel::DeferredVisibility(Engine::Ref<MazeViewModel> self) {
    co_await Engine::WaitSeconds(DeferredVisibilitySeconds);
    // A destroyed view also ends the wait; otherwise the routine would go on polling for ever.
    auto shown = Engine::WaitUntil([self] { return !self || self->IsActiveAndEnabled(); });
    co_await shown;
    if (!self) co_return;
    self->SetIsMazeVisible(true);
    self->SetIsNavigationLocked(false);
    self->SetShowMazeStoreHeader(true);
}

void MazeViewModel::OnMazeOpen() {
    LobbyShownEvent shown;
    shown.LobbyType = LobbyShownEvent::ShownType::Maze;
    // Announced before the push, so listeners hear of the maze before the stack starts to change.
    DomainEvents::Raise(shown);
    if (auto* stack = MazeScreenStack()) stack->Push(this, /*isIsolated=*/false, /*allowBack=*/true);
}

// --- entering and leaving ---------------------------------------------------------------------

void MazeViewModel::OnWillTransitionIn() {
    KivoGUI::ViewModel::OnWillTransitionIn();
    MazeManager* manager = Manager();
    if (!manager) return;
    Engine::PlayerPrefs& prefs = GetWorld().GetPrefs();
    // The first visit just stores the preference. Coins are acknowledged on entering from the
    // second visit on.
    if (prefs.HasKey(VisitedPreference)) {
        manager->AcknowledgeCoins(true);
    } else {
        prefs.SetInt(VisitedPreference, 1);
        prefs.Save();
    }
    // Fetched on every entry. The response leads to OnMazeResponse, which fills the screen.
    manager->GetMaze();
}

// Undoes what would look stale at the next entry: the highlighted neighbours and a coin label
// caught in mid-move.
void MazeViewModel::OnWillTransitionOut() {
    KivoGUI::ViewModel::OnWillTransitionOut();
    if (MazeManager* manager = Manager()) manager->AcknowledgeCoins(false);
    HighlightNeighbours(false);
    HideCoinsDeltaLabel();
}

// A segue that begins in landscape during an exploration would carry running animations with it,
// so the end state is shown first. An inactive view is left alone.
void MazeViewModel::HandleSegueBegin() {
    KivoGUI::ViewModel::HandleSegueBegin();
    auto* screens = FindService<ScreenManager>();
    if (GetGameObject().ActiveInHierarchy() && screens && screens->IsLandscape() && Manager() && IsExplorationInFlight())
        BringToFinalState();
}

// Runs after entering as well as after leaving, and tells the two apart by whether the view is
// active in the hierarchy.
void MazeViewModel::HandleSegueComplete() {
    KivoGUI::ViewModel::HandleSegueComplete();
    if (_landscapeBusy) {
        // The reservation is the one taken in PrepareToShow. Dropping the popup as well means
        // later openings go without it.
        _landscapeBusy->ReleaseReservation();
        _landscapeBusy.reset();
    }
    if (!GetGameObject().ActiveInHierarchy()) {
        // The screen has been left, so its art is given back. The holder behind MazeImage is kept
        // until teardown.
        if (_mazeAssets) MazeManager::ReleaseMazeAssets(_mazeAssets);
        return;
    }
    // The false marks a check made on entering; ShowHelp passes true for the same trigger.
    if (auto* lessons = FindService<FtueManager>()) lessons->CheckFtue(Duvevoze::Common::ScreenTrigger::Maze, false);
}

// --- properties ------------------------------------------------------------------------------

IMazeTileView* MazeViewModel::SelectedTile() const { return _selectedTile.Get(); }

int MazeViewModel::MazeNbrOfColumns() const {
    const MazeManager* manager = Manager();
    return manager ? manager->MazeNbrOfColumns() : 0;
}

std::vector<Engine::Value> MazeViewModel::MazeTiles() const {
    const MazeManager* manager = Manager();
    if (!manager) return {};
    return Engine::BoxEach(manager->MazeTiles());
}

// Lets a bound collection recognise a tile across updates by its id. A value that is not a tile
// equals nothing, not even another such value, and hashes to -1 as an unsigned number. For tiles,
// equal ids must give equal hashes, so Id and Hash have to be changed together.
KivoGUI::ElementComparer TileDataComparer() {
    return {[](const Engine::Value& a, const Engine::Value& b) {
                const auto first = a.TryAs<std::shared_ptr<TileData>>().value_or(nullptr);
                const auto second = b.TryAs<std::shared_ptr<TileData>>().value_or(nullptr);
                return first && second && first->Id() == second->Id();
            },
            [](const Engine::Value& v) {
                const auto tile = v.TryAs<std::shared_ptr<TileData>>().value_or(nullptr);
                return tile ? tile->Hash() : static_cast<std::size_t>(-1);
            }};
}

std::string MazeViewModel::MazeTimer() const {
    const MazeManager* manager = Manager();
    return manager ? manager->MazeSceneTimeLeft() : std::string();
}

// White is the fallback when either the manager or the art is missing, as the period comes from
// one and the colours from the other.
Engine::Color MazeViewModel::TimerColour() const {
    const MazeManager* manager = Manager();
    const MazeAssetsManager* assets = HeldMazeAssets();
    if (!manager || !assets) return {1, 1, 1, 1};
    return manager->IsInWarningPeriod() ? assets->HeaderTimerWarningColor() : assets->HeaderTimerColor();
}

// The current view need not be this one: the header buttons also stay quiet while another view on
// the stack is moving.
bool MazeViewModel::CurrentViewTransitioning() const {
    auto* stack = MazeScreenStack();
    return stack && stack->Current() && stack->Current()->IsTransitioning();
}

Engine::Value MazeViewModel::MazeImage() const {
    const MazePervasiveAssetsManager* assets = _pervasiveAssets.Get();
    return assets ? assets->MazeMainMenuSprite() : Engine::Value();
}

// Besides the count this sets the delta that OnFlightLanded checks. Going from 40 to 52 leaves 12,
// and writing 52 again leaves 0, so a repeated refresh has nothing to animate.
void MazeViewModel::SetCoins(int coins) {
    // Every write sets the delta, 0 when unchanged.
    _coinsDelta = coins - _coins;
    // The first write is announced even if it equals the initial value, so that a binding gets a
    // count from the start.
    const bool changed = coins != _coins || !_hasCoins;
    _coins = coins;
    _hasCoins = true;
    if (changed) RaisePropertyChanged("Coins", coins);
}

void MazeViewModel::SetBonusRolls(int value) {
    if (value == _bonusRolls) return;
    _bonusRolls = value;
    RaisePropertyChanged("BonusRolls", value);
}

void MazeViewModel::SetDiamonds(int value) {
    if (value == _diamonds) return;
    _diamonds = value;
    RaisePropertyChanged("Diamonds", value);
}

void MazeViewModel::SetIsCoinStoreActive(bool value) {
    if (value == _isCoinStoreActive) return;
    _isCoinStoreActive = value;
    RaisePropertyChanged("IsCoinStoreActive", value);
}

void MazeViewModel::SetIsCountdownSaleVisible(bool value) {
    if (value == _isCountdownSaleVisible) return;
    _isCountdownSaleVisible = value;
    RaisePropertyChanged("IsCountdownSaleVisible", value);
}

void MazeViewModel::SetIsMazeVisible(bool value) {
    if (value == _isMazeVisible) return;
    _isMazeVisible = value;
    RaisePropertyChanged("IsMazeVisible", value);
}

// Raises on every call, also for an unchanged value, unlike the setters above.
void MazeViewModel::SetShowMazeStoreHeader(bool value) {
    _showMazeStoreHeader = value;
    RaisePropertyChanged("ShowMazeStoreHeader", value);
}

// The value goes to the base class as well as to the member here. Setting just one would let the
// two disagree.
void MazeViewModel::SetIsNavigationLocked(bool value) {
    _isNavigationLockedHere = value;
    KivoGUI::ViewModel::SetIsNavigationLocked(value);
    RaisePropertyChanged("IsNavigationLocked", value);
}

void MazeViewModel::SetStartPosition(Engine::Vec2 value) {
    if (value == _startPosition) return;
    _startPosition = value;
    RaisePropertyChanged("StartPosition", Engine::Value::From(value));
}

void MazeViewModel::SetSelectedTile(MazeTileViewModel* tile) {
    if (tile == _selectedTile.Get()) return;
    _selectedTile = tile;
    RaisePropertyChanged("SelectedTile", Engine::Value(tile));
}

// The manager's flag goes inactive in OnConfirmExplore. It becomes active again in OnFlightLanded,
// or in OnExploreResponse when nothing was earned. Without a manager nothing counts as in flight.
bool MazeViewModel::IsExplorationInFlight() const {
    const MazeManager* manager = Manager();
    return manager && !manager->IsExploreActive();
}

// Shows the result without waiting for animations. They are reset last because
// RefreshModifiedTiles updates tiles with animation on, and ResetAnimations then stops the scaling
// that may have started.
void MazeViewModel::BringToFinalState() {
    RefreshHeader();
    RefreshModifiedTiles();
    ResetAnimations();
}

// --- refreshes -------------------------------------------------------------------------------

void MazeViewModel::RefreshHeader() {
    MazeManager* manager = Manager();
    if (!manager || !manager->IsMazeReady()) return;
    SetBonusRolls(MazeScreenInventoryQuantity("BonusRoll"));
    SetDiamonds(MazeScreenInventoryQuantity("ZizizevEdud"));
    // Coins the manager still counts as earned are held back: a balance of 120 with 20 earned
    // shows 100.
    SetCoins(manager->MazeEventDto() ? manager->MazeEventDto()->Currency - manager->CoinsEarned() : 0);
    SetIsCoinStoreActive(manager->IsCoinStoreActive());
    bool sale = false;
    if (auto* storefronts = FindService<StorefrontsManager>()) {
        const auto mapping = storefronts->GetStorefrontMapping("MazeCurrencyStore");
        // A store without an end date, or whose end date has passed, shows no countdown.
        sale = mapping && mapping->EndDate && *mapping->EndDate > ApproximateServerTime();
    }
    SetIsCountdownSaleVisible(sale);
}

// Gives null for an index outside the grid, for a place not filled yet and for a view of another
// type, so callers can pass on a computed index unchecked.
MazeTileViewModel* MazeViewModel::TileViewModelAt(int index) const {
    const MazeManager* manager = Manager();
    if (!manager || index < 0 || static_cast<std::size_t>(index) >= manager->MazeTileViewModels().size()) return nullptr;
    return dynamic_cast<MazeTileViewModel*>(manager->MazeTileViewModels()[static_cast<std::size_t>(index)].Get());
}

// Updates the tiles whose keys the manager lists as changed. The list is not cleared here, so a
// second call goes over the same tiles again.
void MazeViewModel::RefreshModifiedTiles() {
    MazeManager* manager = Manager();
    if (!manager) return;
    const int columns = manager->MazeNbrOfColumns();
    // A copy: a tile's update may reach the service.
    const std::vector<std::string> keys = manager->ModifiedTilesKeys();
    for (const std::string& key : keys) {
        const int index = MazeManager::KeyToIndex(key, columns);
        // A key may not fit the present grid; it is skipped before the tile list is read, as that
        // access has no check of its own.
        if (index < 0 || static_cast<std::size_t>(index) >= manager->MazeTiles().size()) continue;
        if (MazeTileViewModel* tile = TileViewModelAt(index))
            tile->UpdateTile(manager->MazeTiles()[static_cast<std::size_t>(index)], /*animate=*/true, _mazeAssets.Get());
    }
}

// --- the tiles -------------------------------------------------------------------------------

void MazeViewModel::HandleMazeTilesInstantiated() {
    const MazeManager* manager = Manager();
    // An empty grid also reports that it is done, but that doesn't count: TileCompletion needs
    // real tiles.
    if (manager && !manager->MazeTiles().empty()) _tilesInstantiated = true;
}

void MazeViewModel::ApplyColumns() {
    // The grid lays its tiles out by the maze's column count.
    Engine::UI::RectTransform* content = _gridContent.Get();
    auto* layout = content ? content->GetGameObject().GetComponent<HexagonGridLayoutGroup>() : nullptr;
    if (layout && layout->NbrOfColumns() != MazeNbrOfColumns()) layout->SetNbrOfColumns(MazeNbrOfColumns());
}

void MazeViewModel::OnMazeResponse() {
    ApplyColumns();
    // A new response replaces a wait still running for the last one, so the screen is not filled
    // twice. It is stopped even if the view is hidden and no new wait follows.
    StopRoutine(_tileCompletion);
    if (!IsVisible() || !GetGameObject().ActiveInHierarchy()) return;
    _tileCompletion = StartRoutine(TileCompletion());
}

// Finishes the screen after a maze response. Response, tile creation and art can arrive in
// different orders, so it waits for all three before touching anything that depends on them.
Engine::Routine MazeViewModel::TileCompletion() {
    auto complete = Engine::WaitUntil([this] {
        const MazeManager* manager = Manager();
        if (!manager || !_tilesInstantiated || !_mazeAssets) return false;
        // Every place of the grid holds its tile's view model.
        const auto& views = manager->MazeTileViewModels();
        // During a change of grid size the views and the tiles can differ in number for a while;
        // filling the screen then would pair the wrong ones.
        if (views.size() != manager->MazeTiles().size()) return false;
        return std::all_of(views.begin(), views.end(), [](const auto& view) { return static_cast<bool>(view); });
    });
    co_await complete;
    // Fetched again after the wait, since the service may have gone in the meantime.
    MazeManager* manager = Manager();
    if (!manager) co_return;
    RefreshHeader();
    UpdateRewardsList(true);
    SetStartPosition(manager->StartPosition().value_or(Engine::Vec2{}));
    // The scroll is set while the maze is still hidden, so the jump isn't seen. A later fetch with
    // the maze on show leaves the player's scroll position alone.
    if (!_isMazeVisible) {
        SetInitialScrollPosition();
        SetIsMazeVisible(true);
    }
    // Needs the tiles in place, because borders are computed from the tiles' own positions.
    PlaceBordersAndClouds();
    RaisePropertyChanged("MazeTiles", Engine::Value::Box(MazeTiles()));
    SetShowMazeStoreHeader(true);
    // The lock from PrepareToShow is lifted last, once everything is in place.
    SetIsNavigationLocked(false);
}

// Opens the view near the manager's last position. The layout helper turns that tile and the
// grid's size into the two scroll fractions.
void MazeViewModel::SetInitialScrollPosition() {
    const MazeManager* manager = Manager();
    Engine::UI::ScrollRect* scroll = _mazeScrollView.Get();
    if (!manager || !scroll) return;
    const MazeScrollFractions fractions =
        MazeScreenLayout::InitialScroll(manager->LastPosition(), manager->MazeNbrOfColumns(), manager->MazeNbrOfRows());
    scroll->SetHorizontalNormalizedPosition(fractions.Horizontal);
    scroll->SetVerticalNormalizedPosition(fractions.Vertical);
}

// Surrounds the grid with filler tiles and cloud strips. All positions are derived from the laid
// out tiles and the content's size, so it can run again after each fetch and gives the same
// picture for the same grid.
void MazeViewModel::PlaceBordersAndClouds() {
    MazeManager* manager = Manager();
    Engine::UI::RectTransform* content = _gridContent.Get();
    if (!manager || !content) return;
    auto* layout = content->GetGameObject().GetComponent<HexagonGridLayoutGroup>();
    const int columns = manager->MazeNbrOfColumns();
    const int rows = manager->MazeNbrOfRows();
    if (!layout || columns < 1 || rows < 1) return;
    // A place without a tile view or rectangle counts as 0, 0.
    const auto positionOf = [this](int index) {
        const MazeTileViewModel* tile = TileViewModelAt(index);
        const auto* rect = tile ? tile->GetGameObject().GetComponent<Engine::UI::RectTransform>() : nullptr;
        return rect ? rect->AnchoredPosition() : Engine::Vec2{};
    };
    MazeBorderInput grid;
    grid.CellSize = layout->CellSize();
    // Uses the layout group's own coefficient, so the border rows keep the same distance as the
    // rows of the grid.
    grid.RowPitch = HexagonGridLayoutGroup::VerticalOffsetCoefficient * grid.CellSize.y;
    grid.ContentWidth = content->Size().x;
    grid.Columns = columns;
    grid.Rows = rows;
    // Goes from column and row to a key and on to an index, so the manager's numbering is used and
    // not repeated here. The callback captures locals by reference and must not outlive this call.
    grid.TileAt = [&](int column, int row) {
        return positionOf(MazeManager::KeyToIndex(MazeManager::VectorToKey({static_cast<float>(column), static_cast<float>(row)}), columns));
    };
    grid.First = positionOf(0);
    // With no tile views the index is -1, which TileViewModelAt answers with null, giving 0, 0.
    grid.Last = positionOf(static_cast<int>(manager->MazeTileViewModels().size()) - 1);
    const std::vector<Engine::Vec2> positions = MazeScreenLayout::BorderTilePositions(grid);
    // Made once per grid and moved when it changes: a later maze fetch finds
    // them made. [dc:maze-border-tiles-once]
    std::erase_if(_borderTiles, [](const Engine::Ref<Engine::GameObject>& tile) { return !tile; });
    // A smaller grid needs fewer border tiles; the surplus is destroyed before its reference is
    // dropped.
    while (_borderTiles.size() > positions.size()) {
        _borderTiles.back()->Destroy();
        _borderTiles.pop_back();
    }
    while (_borderTiles.size() < positions.size() && !_fakeTileTemplate.empty()) {
        Engine::GameObject* tile = GetWorld().Instantiate(_fakeTileTemplate, &content->GetGameObject());
        // Without this exit a failing instantiation would keep the loop running for ever.
        if (!tile) break;
        _borderTiles.emplace_back(tile);
    }
    // There can be fewer tiles than positions when the template is not set or could not be
    // instantiated, so both lengths bound the loop.
    for (std::size_t i = 0; i < _borderTiles.size() && i < positions.size(); ++i) {
        auto& rect = Engine::UI::RectTransform::Ensure(*_borderTiles[i]);
        // Both anchors are the same point, so the size set next is the tile's full size and does
        // not stretch with the content.
        rect.SetAnchors({0, 1}, {0, 1});
        rect.SetSizeDelta(grid.CellSize);
        rect.SetAnchoredPosition(positions[i]);
    }

    // The strips' present size and position are the starting values for the layout helper. A strip
    // that is not set gives default values, and apply skips it later.
    const auto current = [](const Engine::Ref<Engine::UI::RectTransform>& strip) {
        MazeCloudStrip now;
        if (const auto* rect = strip.Get()) {
            now.Size = rect->SizeDelta();
            now.Position = rect->AnchoredPosition();
        }
        return now;
    };
    // Left, right, top, bottom here, which is not the order in which they are applied below.
    MazeCloudStrips strips{current(_leftClouds), current(_rightClouds), current(_topClouds), current(_bottomClouds)};
    const MazeCloudStrips placed = MazeScreenLayout::PlaceClouds(strips, content->Size(), layout->padding.top, layout->padding.bottom);
    const auto apply = [](const Engine::Ref<Engine::UI::RectTransform>& strip, const MazeCloudStrip& place) {
        Engine::UI::RectTransform* rect = strip.Get();
        if (!rect) return;
        rect->SetSizeDelta(place.Size);
        rect->SetAnchoredPosition(place.Position);
        rect->GetGameObject().GetTransform().SetLocalRotation(place.Rotation);
        // Puts the strip above the border tiles and the strips handled before it, so the order of
        // the calls below is the drawing order.
        rect->GetGameObject().SetAsLastSibling();
    };
    // Left, top, right, bottom: the bottom strip is drawn last.
    apply(_leftClouds, placed.Left);
    apply(_topClouds, placed.Top);
    apply(_rightClouds, placed.Right);
    apply(_bottomClouds, placed.Bottom);
}

// --- selection and exploring -----------------------------------------------------------------

void MazeViewModel::OnTileSelected(MazeTileViewModel* tile) {
    MazeTileViewModel* selected = _selectedTile.Get();
    // HighlightNeighbours works from _selectedTile, so the old neighbours are cleared before the
    // selection moves on.
    if (selected && selected != tile) {
        HighlightNeighbours(false);
        selected->SetIsBubbleActive(false);
    }
    // A tile that can't be explored gets no bubble and does not become the selection. The earlier
    // tile stays in _selectedTile, though its bubble and highlight are off.
    if (tile && tile->IsExplorable()) {
        SetSelectedTile(tile);
        tile->SetIsBubbleActive(true);
        HighlightNeighbours(true);
    }
}

// Switches the marking of the tiles next to the selected one. Off reaches every neighbour, while
// on marks just those still hidden, so a tile revealed in the meantime is unmarked either way.
void MazeViewModel::HighlightNeighbours(bool on) {
    MazeTileViewModel* selected = _selectedTile.Get();
    MazeManager* manager = Manager();
    if (!selected || !manager || !manager->MazeEventDto() || !selected->GetTileData()) return;
    const auto& map = manager->MazeEventDto()->Map;
    if (!map) return;
    const std::string key = MazeManager::VectorToKey(selected->GetTileData()->Coord);
    const int columns = manager->MazeNbrOfColumns();
    for (const std::string& neighbour : MazeUtility::GetAdjacentCoordinateKeys(*map, key)) {
        if (MazeTileViewModel* tile = TileViewModelAt(MazeManager::KeyToIndex(neighbour, columns)))
            tile->SetIsHiddenAndAdjacentToSelected(on && tile->IsHidden());
    }
}

// Starts the exploration if the balance covers the cost, otherwise offers a way to get coins. A
// cost of 30 with 22 coins reports 8 as missing. A tile without cell data costs 0. Nothing happens
// while a purchase is active.
void MazeViewModel::OnConfirmExplore(const TileData& tile) {
    MazeManager* manager = Manager();
    if (!manager || manager->IsPurchaseActive()) return;
    const auto& maze = manager->MazeEventDto();
    const int currency = maze ? maze->Currency : 0;
    const int cost = tile.UserMazeCellDto ? tile.UserMazeCellDto->Cost : 0;
    if (currency >= cost) {
        // Set before the request goes out, so the exploration counts as in flight by the time any
        // answer can come.
        manager->SetIsExploreActive(false);
        const auto& reward = tile.UserMazeCellDto ? tile.UserMazeCellDto->Reward : nullptr;
        const bool isPrizeBox = reward && reward->CommodityKey().value_or("").find("PrizeBox.") != std::string::npos;
        const bool isHidden = tile.UserMazeCellDto && tile.UserMazeCellDto->HiddenReward;
        manager->ExploreMaze(static_cast<int>(tile.Coord.x), static_cast<int>(tile.Coord.y), isPrizeBox, isHidden);
    } else {
        if (auto* dialog = MazeDialogViewModel::Find()) {
            dialog->SetCoinDifference(cost - currency);
            dialog->SetCell(tile);
            // The dialog that leads to the coin store makes sense when that store is active;
            // otherwise a general message gives the reason.
            if (_isCoinStoreActive) dialog->Show(MazeDialogViewModel::Dialogs::OutOfCoins);
            else dialog->Show(MazeDialogViewModel::Dialogs::General, MazeGeneralReason::ShortOfCoins);
        }
        // Raised whether or not the dialog was found, so listeners learn of the shortage in both
        // cases.
        EventNeedsInventoryEvent needs;
        needs.Context = "MazeNeedsMoreCurrency";
        needs.CostKey = maze && maze->CurrencyName ? *maze->CurrencyName : std::string();
        needs.CostQuantity = cost;
        needs.CostShortBy = cost - currency;
        DomainEvents::Raise(needs);
    }
    // Done on both paths, but _selectedTile itself is kept.
    HighlightNeighbours(false);
    if (MazeTileViewModel* selected = _selectedTile.Get()) selected->SetIsBubbleActive(false);
}

// Shows the outcome. With nothing earned the screen is refreshed and exploring is active again at
// once; with a reward those steps wait for OnFlightLanded.
void MazeViewModel::OnExploreResponse() {
    MazeManager* manager = Manager();
    if (!manager) return;
    const auto& maze = manager->MazeEventDto();
    if (!maze || !maze->EarnedRewards || maze->EarnedRewards->empty()) {
        RefreshHeader();
        RefreshModifiedTiles();
        UpdateRewardsList(false);
        manager->SetIsExploreActive(true);
        return;
    }
    const auto& first = maze->EarnedRewards->front();
    // The first reward alone is animated. Its key and quantity are stored because the flight
    // starts later, when its sprites arrive or the wait runs out.
    _animatedCommodityKey = first ? first->CommodityKey().value_or(std::string()) : std::string();
    _numberOfEarnedRewards = first ? first->Quantity() : 0;
    if (IsTransitioning() || !GetGameObject().ActiveInHierarchy()) return;
    const Engine::Ref<MazeViewModel> self(this);
    // A reward without art still flies (with no picture), so an exploration
    // never stays in flight for want of a sprite. [dc:maze-flight-without-sprites]
    _animatedRewardSprite = Engine::Value();
    // Set before the request, as the callback may run at once. Whichever comes first, sprites or
    // timeout, clears the flag, and the other then does nothing, so one flight is played.
    _awaitingRewardSprites = true;
    manager->RetrieveMazeRewardSprites(_mazeAssets.Get(), _animatedCommodityKey, [self](const MazeManager::Sprites& sprites) {
        if (!self || !self->_awaitingRewardSprites) return;
        self->_awaitingRewardSprites = false;
        self->_animatedRewardSprite = sprites.empty() ? Engine::Value() : sprites.front();
        self->PlayGainedRewardAnimation();
    });
    // If the sprites were there immediately the flag is already cleared and no timeout is needed.
    if (_awaitingRewardSprites) StartRoutine(PlayWithoutSprites());
    if (auto* explored = dynamic_cast<MazeTileViewModel*>(manager->ExploredTile().Get())) explored->PlayTileCelebrationAnim();
}

// The timeout for the sprite request. When it wins, the flight uses the empty picture set by
// OnExploreResponse, and sprites arriving later are ignored.
Engine::Routine MazeViewModel::PlayWithoutSprites() {
    co_await Engine::WaitSeconds(RewardSpritesWaitSeconds);
    if (!_awaitingRewardSprites) co_return;
    _awaitingRewardSprites = false;
    PlayGainedRewardAnimation();
}

// --- header buttons ---------------------------------------------------------------------------

void MazeViewModel::Close() {
    // The final state is shown before the pop, so the view does not slide out with animations
    // running. The trigger below is raised even if this view was not on top and nothing was
    // popped.
    if (IsExplorationInFlight()) BringToFinalState();
    auto* stack = MazeScreenStack();
    if (stack && stack->Current() == this) stack->Pop(nullptr);
    RaiseTrigger("CloseMaze");
}

void MazeViewModel::ShowStore() {
    if (auto* storefronts = FindService<StorefrontsManager>()) storefronts->ShowStorefrontPopup("BonusRollStore");
}

void MazeViewModel::ShowCoinStore() {
    // A tap is ignored during a transition, while the store is inactive, and when another view
    // covers this one, which keeps a second popup from opening over the first.
    if (CurrentViewTransitioning() || !_isCoinStoreActive || !KivoGUI::ViewModelExtensions::IsActiveAndOnTopOfViewStack(this))
        return;
    if (auto* storefronts = FindService<StorefrontsManager>()) storefronts->ShowStorefrontPopup("MazeCurrencyStore");
}

// Opens the dice menu over the maze. The menu's service may not exist yet, so the work sits in a
// callback that runs once it does, by which time this view may be gone.
void MazeViewModel::ShowAwardsDice() {
    if (CurrentViewTransitioning()) return;
    const Engine::Ref<MazeViewModel> self(this);
    Duvevoze::Common::ServiceUtility::WaitForService<AwardsMenuViewModel>([self](AwardsMenuViewModel& awards) {
        if (!self) return;
        self->RaiseTrigger("HeaderButton");
        // Stays empty when the store icon or its canvas is missing.
        std::optional<int> layer;
        if (Engine::GameObject* icon = self->_mazeStoreIcon.Get())
            if (const auto* canvas = icon->GetComponent<Engine::UI::Canvas>()) layer = canvas->SortingLayerId();
        // The sorting is settled before the menu is opened and pushed, so it appears on the right
        // layer from the start.
        awards.SetTemporarySortingLayer(3, layer);
        awards.OpenDiceMenu(true);
        if (auto* stack = MazeScreenStack()) stack->Push(&awards, /*isIsolated=*/true, /*allowBack=*/true);
    });
}

void MazeViewModel::ShowHelp() {
    if (CurrentViewTransitioning()) return;
    // Passing true sets this request by the player apart from the check made on entering the
    // screen.
    if (auto* lessons = FindService<FtueManager>()) lessons->CheckFtue(Duvevoze::Common::ScreenTrigger::Maze, true);
}

void MazeViewModel::Reset() { BringToFinalState(); }

// --- developer commands ----------------------------------------------------------------------

std::vector<CommandHandlerAttribute> MazeViewModel::Commands() {
    // Cheats that explore without paying or end the maze are for development
    // only. [dc:maze-screen-commands-outside-release]
    if (BuildPolicy::FromBuildSettings().ReleaseBuild) return {};
    const Engine::Ref<MazeViewModel> self(this);
    return {
        {"ExploreMaze", "Shows Explorable Maze",
         [self](CommandHandlerAttribute::Args) {
             if (!self) return;
             // Each run flips the state, and the event follows the flip so that listeners reading
             // ExploreMapCheatIsOn get the new value.
             self->_exploreMapCheatIsOn = !self->_exploreMapCheatIsOn;
             DomainEvents::Raise(ExploreMazeCheatEvent{});
         }},
        {"ShowHiddenMazeRewards", "Shows Hidden Rewards",
         [](CommandHandlerAttribute::Args) { DomainEvents::Raise(ShowMazeTilesHiddenRewardsEvent{}); }},
        {"ShowMazeCoords", "", [](CommandHandlerAttribute::Args) { DomainEvents::Raise(ShowMazeTileCoordsEvent{}); }},
        {"ExploreMazeTile", "Input X and Y to unlock that Tile",
         [self](CommandHandlerAttribute::Args args) {
             const int x = CommandArgs::Int(args, 0);
             const int y = CommandArgs::Int(args, 1);
             MazeManager* manager = self ? self->Manager() : nullptr;
             if (!manager) return;
             // Tiles are numbered row by row: in a maze of 7 columns, X 2 and Y 3 give 2 + 3 * 7 =
             // 23. An index beyond the grid yields null and clears the selection. The balance is
             // not checked here, unlike in OnConfirmExplore.
             self->SetSelectedTile(self->TileViewModelAt(x + y * manager->MazeNbrOfColumns()));
             manager->ExploreMaze(x, y, false, false);
         }},
        {"MazeEnd", "Simulates the end of maze",
         [self](CommandHandlerAttribute::Args) {
             if (MazeManager* manager = self ? self->Manager() : nullptr) manager->EndMaze();
         }},
        {"MazeRewardsDebugs", "Shows content of prizeboxes in the console when exploring them",
         [self](CommandHandlerAttribute::Args) {
             if (MazeManager* manager = self ? self->Manager() : nullptr) manager->SetIsRewardsDebugCheatActive(true);
         }},
    };
}

}  // namespace Zidavo::Client
