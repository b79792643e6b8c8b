#pragma once
// MazeViewModel: the maze event's screen. A scrollable map of hexagon tiles
// framed by border tiles and cloud strips, a header (bonus rolls, diamonds,
// maze coins, the time left, the store buttons) and a strip of reward cells
// under the map. A tapped explorable tile opens its bubble; its confirmation
// has the maze service explore the cell, and the answer plays the reward's
// flight to its counter or cell and refreshes tiles, header and strip.
//
//   if (auto* screen = MazeScreenView()) screen->PrepareToShow([screen] { screen->OnMazeOpen(); });
//
// The screen stores itself in `Views` as "MazeViewModel" when its scene has
// loaded; all maze data and every request belong to `MazeManager`. The
// border tiles are made once per grid and only moved when the grid changes.
// [dc:maze-border-tiles-once] Its six developer commands exist outside
// release builds only. [dc:maze-screen-commands-outside-release]
//
// The strip's list and the reward animations are in MazeRewardsStrip.cpp.
// Main thread.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/commands/CommandRegistry.h"
#include "core/events/DomainEvents.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"
#include "engine/Value.h"
#include "events/maze/MazeRewardsList.h"
#include "events/maze/MazeViews.h"
#include "ui/widgets/feedback/IndeterminateOperation.h"
#include "ui/framework/bindings/collection/ElementComparer.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Engine::UI {
class RectTransform;
class ScrollRect;
}  // namespace Engine::UI

namespace Zidavo::Client {

class DooberSequenceable;
class HexagonGridLayoutGroup;
class MazeAssetsManager;
class MazeManager;
class MazePervasiveAssetsManager;
class MazeRewardCellViewModel;
class MazeTileViewModel;
class SequenceableTween;
class TweenTarget;
struct TileData;

// The tile collection's comparer: two tiles are equal when their ids are; the
// hash is the id, -1 for anything that is not a tile.
KivoGUI::ElementComparer TileDataComparer();

class MazeViewModel : public KivoGUI::ViewModel, public IMazeScreen, public Duvevoze::Common::ICommandHandler {
    ENGINE_CLASS(MazeViewModel, KivoGUI::ViewModel)
public:
    static constexpr const char* VisitedPreference = "HasAlreadyVisitedMaze";
    static constexpr double DeferredVisibilitySeconds = 4.0;
    // How long an earned reward's flight waits for its pictures before it
    // flies without them.
    static constexpr double RewardSpritesWaitSeconds = 2.0;

    static void Describe(Engine::ClassBuilder<MazeViewModel>& c);

    // --- set with the template ------------------------------------------------
    Engine::Ref<TweenTarget> _defaultDestination;
    Engine::Ref<TweenTarget> _diamondDestination;
    Engine::Ref<TweenTarget> _bonusRollDestination;
    Engine::Ref<DooberSequenceable> _rewardFlight;
    std::string _fakeTileTemplate;
    Engine::Ref<Engine::UI::RectTransform> _gridContent;
    Engine::Ref<Engine::UI::ScrollRect> _mazeScrollView;
    Engine::Ref<Engine::UI::ScrollRect> _rewardsScrollView;
    Engine::Ref<Engine::UI::RectTransform> _rewardsMask;
    Engine::Ref<Engine::UI::RectTransform> _rewardsContainer;
    // Slides the container (a TweenPositionInWorldSpace under it).
    Engine::Ref<SequenceableTween> _rewardsContainerTween;
    float _gainedRewardAnimationDuration = 1.0f;
    Engine::Ref<Engine::GameObject> _coinsDeltaLabel;
    // The label's TweenPosition.
    Engine::Ref<SequenceableTween> _coinsDeltaTween;
    Engine::Ref<TweenTarget> _leftRewardsDestination;
    Engine::Ref<TweenTarget> _rightRewardsDestination;
    Engine::Ref<Engine::UI::RectTransform> _leftClouds;
    Engine::Ref<Engine::UI::RectTransform> _rightClouds;
    Engine::Ref<Engine::UI::RectTransform> _topClouds;
    Engine::Ref<Engine::UI::RectTransform> _bottomClouds;
    Engine::Ref<Engine::GameObject> _mazeStoreIcon;

    // --- IMazeScreen ---------------------------------------------------------------
    // Makes sure the art holders are loaded, then calls `ready` once.
    void PrepareToShow(std::function<void()> ready) override;
    // The maze art holder arrived.
    bool IsPrepared() const override { return static_cast<bool>(_mazeAssets); }
    // LobbyShownEvent (Maze), then onto the root view stack.
    void OnMazeOpen() override;
    IMazeTileView* SelectedTile() const override;

    // --- bound ------------------------------------------------------------------
    MazeTileViewModel* SelectedTileViewModel() const { return _selectedTile.Get(); }
    int MazeNbrOfColumns() const;
    std::vector<Engine::Value> MazeTiles() const;
    static KivoGUI::ElementComparer MazeTilesComparer() { return TileDataComparer(); }
    std::string MazeTimer() const;
    Engine::Color TimerColour() const;
    int BonusRolls() const { return _bonusRolls; }
    int Diamonds() const { return _diamonds; }
    int Coins() const { return _coins; }
    int CoinsDelta() const { return _coinsDelta; }
    bool IsCoinStoreActive() const { return _isCoinStoreActive; }
    bool IsCountdownSaleVisible() const { return _isCountdownSaleVisible; }
    bool IsMazeVisible() const { return _isMazeVisible; }
    bool ShowMazeStoreHeader() const { return _showMazeStoreHeader; }
    bool IsNavigationLocked() const override { return _isNavigationLockedHere; }
    void SetIsNavigationLocked(bool value) override;
    Engine::Vec2 StartPosition() const { return _startPosition; }
    bool CurrentViewTransitioning() const;
    bool ExploreMapCheatIsOn() const { return _exploreMapCheatIsOn; }
    Engine::Value MazeImage() const;
    const std::vector<MazeRewardsList::Reward>& RewardsList() const { return _rewardsList; }
    std::vector<Engine::Value> RewardsListValues() const;
    static KivoGUI::ElementComparer RewardsListComparer() { return UserMazeRewardProgressDtoComparer(); }
    const std::string& CoinsDeltaText() const { return _coinsDeltaText; }
    Engine::Color CoinsDeltaColor() const { return _coinsDeltaColor; }
    bool IsCoinsDeltaShown() const;
    bool AreTilesInstantiated() const { return _tilesInstantiated; }
    MazeAssetsManager* HeldMazeAssets() const;
    // The border tiles made for the current grid.
    std::size_t BorderTileCount() const { return _borderTiles.size(); }
    const std::vector<Engine::Ref<Engine::GameObject>>& BorderTiles() const { return _borderTiles; }

    // --- commands -----------------------------------------------------------------
    void Close();
    void ShowStore();
    void ShowCoinStore();
    void ShowAwardsDice();
    void ShowHelp();
    void HandleMazeTilesInstantiated();
    void Reset();

    // --- the strip and the animations (MazeRewardsStrip.cpp) ----------------
    void UpdateRewardsList(bool reorder);
    void PlaceRewardsDestinations();
    void PlayGainedRewardAnimation();
    bool IsRewardIconVisible(std::size_t cell) const;
    void PlayCoinsDeltaAnimation();
    void ResetAnimations();
    // What the last explore answer earned first, and its art.
    const std::string& AnimatedCommodityKey() const { return _animatedCommodityKey; }
    int NumberOfEarnedRewards() const { return _numberOfEarnedRewards; }
    bool IsGainedRewardAnimationPlaying() const { return static_cast<bool>(_flightLanding); }
    bool AreRewardsDestinationsPlaced() const { return _destinationsPlaced; }

    // --- developer commands -------------------------------------------------------
    std::vector<Duvevoze::Common::CommandHandlerAttribute> Commands() override;

    // The screen's refreshes.
    void RefreshHeader();
    void RefreshModifiedTiles();

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnTeardown() override;
    void HandleSegueBegin() override;
    void HandleSegueComplete() override;
    void OnWillTransitionIn() override;
    void OnWillTransitionOut() override;

private:
    MazeManager* Manager() const;
    void Loaded();
    void SubscribeToManager();
    void SetCoins(int coins);
    void SetBonusRolls(int value);
    void SetDiamonds(int value);
    void SetIsCoinStoreActive(bool value);
    void SetIsCountdownSaleVisible(bool value);
    void SetIsMazeVisible(bool value);
    void SetShowMazeStoreHeader(bool value);
    void SetStartPosition(Engine::Vec2 value);
    void SetSelectedTile(MazeTileViewModel* tile);
    void BringToFinalState();
    bool IsExplorationInFlight() const;

    // The steps of the screen.
    void OnMazeResponse();
    void ApplyColumns();
    Engine::Routine TileCompletion();
    void SetInitialScrollPosition();
    void PlaceBordersAndClouds();
    void OnTileSelected(MazeTileViewModel* tile);
    void HighlightNeighbours(bool on);
    void OnConfirmExplore(const TileData& tile);
    void OnExploreResponse();
    Engine::Routine PlayWithoutSprites();
    void OnMazeAssetsArrived(Engine::Ref<MazeAssetsManager> holder);
    static Engine::Routine DeferredVisibility(Engine::Ref<MazeViewModel> self);
    MazeTileViewModel* TileViewModelAt(int index) const;

    // The strip's.
    const std::vector<Engine::Ref<MazeRewardCellViewModel>>& RewardCells();
    void OnFlightLanded();
    void SetCoinsDeltaText(std::string text, Engine::Color color);
    void HideCoinsDeltaLabel();

    Engine::Ref<MazeAssetsManager> _mazeAssets;
    Engine::Ref<MazePervasiveAssetsManager> _pervasiveAssets;
    // Only in forced landscape, until the first completed segue: shown while
    // the first showings wait for the maze art.
    std::unique_ptr<IndeterminateOperationPopup> _landscapeBusy;
    bool _pervasiveRequested = false;
    bool _mazeAssetsRequested = false;
    bool _mazeAssetsLoadedOnce = false;
    Engine::Ref<MazeTileViewModel> _selectedTile;
    int _bonusRolls = 0;
    int _diamonds = 0;
    int _coins = 0;
    int _coinsDelta = 0;
    bool _hasCoins = false;
    Engine::Vec2 _startPosition;
    bool _isMazeVisible = true;
    bool _showMazeStoreHeader = true;
    bool _isNavigationLockedHere = false;
    bool _isCoinStoreActive = false;
    bool _isCountdownSaleVisible = false;
    bool _exploreMapCheatIsOn = false;
    bool _tilesInstantiated = false;
    Engine::RoutineHandle _tileCompletion;
    std::vector<Engine::Ref<Engine::GameObject>> _borderTiles;

    std::vector<MazeRewardsList::Reward> _rewardsList;
    std::vector<Engine::Ref<MazeRewardCellViewModel>> _rewardCells;
    bool _rewardCellsLookedUp = false;
    float _rewardCellWidth = 0.0f;
    float _maskLeftBorder = 0.0f;
    float _leftMostCellX = 0.0f;
    float _rightMostCellX = 0.0f;
    bool _destinationsPlaced = false;
    std::string _animatedCommodityKey;
    int _numberOfEarnedRewards = 0;
    Engine::Value _animatedRewardSprite;
    bool _awaitingRewardSprites = false;
    std::string _coinsDeltaText;
    Engine::Color _coinsDeltaColor{1, 1, 1, 1};
    Engine::Subscription _flightLanding;
    Engine::Subscription _coinsDeltaDone;

    Engine::Subscription _onManager;
    std::vector<Duvevoze::Client::Services::DomainEventSubscription> _handlers;
};

}  // namespace Zidavo::Client
