#pragma once
// One hexagon of the maze map: the item view model the maze screen's tile
// collection makes for each TileData of the service's tile list. It shows its
// cell's state (hidden, explorable, explored), its cost, its reward when the
// reward may be seen, the exploration bubble and the pulsing and reveal
// animations. Taps reach it through the hexagon click detector; it reports
// them, and the bubble's confirmation, as domain events and never calls the
// server itself.
//
//   tile.SetData(Engine::Value::Box(tileData));   // the collection does this
//   tile.OnTap();            // → MazeTileSelectionEvent{tile}
//   tile.OnBubbleConfirm();  // → MazeConfirmExploreEvent{tileData}
//
// A map tile enters the service's tile view models at its grid place (x + C × y)
// when it gets its data; a place outside the grid is logged and skipped, and a
// second tile of one place replaces the first.
// Art comes from the maze art holder, requested once and released when the
// tile is disabled; until it arrives sprites are none and colours the
// service's transparent white. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "core/events/IDomainEvent.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/Value.h"
#include "events/maze/MazeViews.h"
#include "events/maze/TileData.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Engine::UI {
class Image;
}

namespace Zidavo::Client {

class MazeAssetsManager;
class MazeTileViewModel;
class Sequenceable;
class SequenceableAnimation;

// A tile was tapped (inside its inscribed circle).
struct MazeTileSelectionEvent : Duvevoze::Common::IDomainEvent {
    Engine::Ref<MazeTileViewModel> SelectedTile;
};
// The maze screen's developer commands that every tile follows.
struct ShowMazeTileCoordsEvent : Duvevoze::Common::IDomainEvent {};
struct ShowMazeTilesHiddenRewardsEvent : Duvevoze::Common::IDomainEvent {};

class MazeTileViewModel : public KivoGUI::ViewModel, public IMazeTileView {
    ENGINE_CLASS(MazeTileViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<MazeTileViewModel>& c);

    // --- Set with the tile's template -------------------------------------
    Engine::Ref<Engine::UI::Image> _rewardImage;
    Engine::Ref<Engine::UI::Image> _singleRewardImage;
    // Only map tiles enter the service's list (a sample or decoration does not).
    bool _isMapTile = true;
    Engine::Ref<SequenceableAnimation> _tileScaleAnimation;
    Engine::Ref<SequenceableAnimation> _prizeBoxOpenAnimation;
    Engine::Ref<SequenceableAnimation> _explorableOverlayFading;
    Engine::Ref<Engine::GameObject> _celebration;

    // --- Operations -------------------------------------------------------
    // A TileData (boxed); anything else is stored and otherwise ignored.
    void SetData(const Engine::Value& data) override;
    // The holder passed in serves the reward sprites when the tile holds none.
    void UpdateTile(const TileData& tileData, bool animate, MazeAssetsManager* mazeAssets);
    void OnTap();
    void OnBubbleConfirm();
    void OnSelect() { SetIsBubbleActive(true); }
    void OnDeselect() { SetIsBubbleActive(false); }
    // Clears the tile's IsPulsing and, while active, resets the pulsing.
    void StopPulsing() override;
    void StopScalingAnimation();
    void AnimateSingleRewardIcon() override;
    void PlayTileCelebrationAnim();

    // --- Properties -------------------------------------------------------
    const std::optional<Zidavo::Client::TileData>& GetTileData() const { return _tileData; }
    const Zidavo::Client::TileData* Tile() const override { return _tileData ? &*_tileData : nullptr; }
    Engine::Vec2 LocalPosition() const override;
    bool IsExplorable() const { return _isExplorable; }
    bool IsHidden() const { return _isHidden; }
    bool IsHiddenAndAdjacentToSelected() const { return _isHiddenAndAdjacentToSelected; }
    void SetIsHiddenAndAdjacentToSelected(bool value);
    bool IsBubbleActive() const { return _isBubbleActive; }
    void SetIsBubbleActive(bool value);
    bool IsExploreActive() const { return _isExploreActive; }
    void SetIsExploreActive(bool value) override;
    const std::string& CoordText() const { return _coordText; }
    const std::string& CostText() const { return _costText; }
    const std::string& RewardQtyText() const { return _rewardQtyText; }
    Engine::Value RewardIcon() const { return _rewardIcon; }
    bool ShouldShowReward() const { return _shouldShowReward; }
    bool ShouldShowSingleReward() const { return _shouldShowSingleReward; }
    const std::string& RewardName() const { return _rewardName; }
    const std::string& RewardQuantity() const { return _rewardQuantity; }
    bool ShowCoords() const { return _showCoords; }
    bool ExploreMapCheatIsOn() const { return _exploreMapCheatIsOn; }
    bool ShowHiddenRewards() const { return _showHiddenRewards; }
    // A shard or a prize box: shown in the single-reward element.
    bool IsSingleReward() const;
    // The single-reward image for a single reward, else the reward image.
    Engine::UI::Image* Reward() const;
    Engine::Value CostBkg() const { return _costBkg; }
    Engine::Value RewardAmountBubble() const;
    Engine::Value HiddenOverlay() const;
    Engine::Value ExplorableOverlay() const;
    Engine::Value AdjacentToSelectedOverlay() const;
    Engine::Value MazeCurrencyIcon() const;
    Engine::Value ExploreButton() const;
    Engine::Color AmountTextColor() const;
    Engine::Color CostTextColor() const;
    // The art holder while one is held.
    MazeAssetsManager* HeldMazeAssets() const;
    bool IsScaleAnimationPlaying() const { return _isScaleAnimating; }

    // Shows or hides the tile's reward (the single icon or the group); the
    // screen hides the explored tile's while its reward flies off.
    void SetShouldShowReward(bool visible);

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    void RequestMazeAssets(bool reapplyData);
    void OnMazeAssetsArrived(Engine::Ref<MazeAssetsManager> assets, bool reapplyData);
    void ReleaseHeldMazeAssets();
    void PlaceInServiceList();
    void ApplyCellState();
    void RequestRewardSprites(MazeAssetsManager* assets);
    // Reward visibility with the developer flags as they stand now.
    bool RewardVisibility() const;
    void SetIsExplorable(bool value);
    void SetIsHidden(bool value);
    void SetRewardIcon(Engine::Value sprite);
    void OnExploreMazeCheat();
    void OnShowCoords();
    void OnShowHiddenRewards();
    void OnScaleAnimationComplete();
    Engine::Routine OpenPrizeBox(Engine::Ref<SequenceableAnimation> open);

    std::optional<Zidavo::Client::TileData> _tileData;
    Engine::Ref<MazeAssetsManager> _mazeAssets;
    bool _assetsRequested = false;
    // The last answer to a request brought no holder: data is shown without art.
    bool _artMissing = false;
    bool _isScaleAnimating = false;
    bool _isExplorable = false;
    bool _isHidden = false;
    bool _isHiddenAndAdjacentToSelected = false;
    bool _isBubbleActive = false;
    bool _isExploreActive = false;
    std::string _coordText;
    std::string _costText;
    std::string _rewardQtyText;
    Engine::Value _rewardIcon;
    bool _shouldShowReward = false;
    bool _shouldShowSingleReward = false;
    std::string _rewardName;
    std::string _rewardQuantity;
    bool _showCoords = false;
    bool _exploreMapCheatIsOn = false;
    bool _showHiddenRewards = false;
    Engine::Value _costBkg;
    Engine::RoutineHandle _scaleRun;
    Engine::Subscription _onScaleComplete;
    Duvevoze::Client::Services::DomainEventSubscription _onExploreCheat;
    Duvevoze::Client::Services::DomainEventSubscription _onShowCoords;
    Duvevoze::Client::Services::DomainEventSubscription _onShowHiddenRewards;
};

}  // namespace Zidavo::Client
