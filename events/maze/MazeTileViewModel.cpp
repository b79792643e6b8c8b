/*
 * Turns one cell's data into the bound values and animations of a map tile. Data enters through
 * SetData, which holds it back until the request for art is answered, with or without a holder;
 * UpdateTile then stores the tile's own copy, from which cell state, reward visibility and sprites
 * are derived. The developer flags feed the same derivation, so toggling one derives the affected
 * values again from the stored cell. Taps and confirmations leave as domain events. A holder that
 * arrives is either kept until deactivation, teardown or replacement, or released at once.
 */
#include "events/maze/MazeTileViewModel.h"

#include <string>

#include "core/registry/CommonServiceFactory.h"
#include "core/text/CompositeFormat.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "events/maze/MazeManager.h"
#include "events/maze/MazeTexts.h"
#include "gameplay/ports/Registry.h"
#include "services/economy/CommodityStringHelper.h"
#include "ui/widgets/animation/Sequenceable.h"

namespace Zidavo::Client {

namespace Maze = Duvevoze::Zidavo::Common::Maze;
using Duvevoze::Client::Services::DomainEvents;

namespace {

// Decides between the two reward elements from the commodity key alone. A reward without a key is
// tested as an empty string, which cannot contain the prize box marker.
bool MazeTileRewardIsSingle(const Maze::UserMazeCellDto& cell) {
    if (!cell.Reward) return false;
    const std::string key = cell.Reward->CommodityKey().value_or("");
    return MazeManager::IsShardKey(key) || key.find("PrizeBox.") != std::string::npos;
}

}  // namespace

// The strings here are the same names that the setters pass to RaisePropertyChanged, so renaming a
// property means changing both places. TileData reads as an empty Value until the tile has data.
void MazeTileViewModel::Describe(Engine::ClassBuilder<MazeTileViewModel>& c) {
    using V = MazeTileViewModel;
    c.Namespace("Zidavo.Client")
        .Property("IsExplorable", &V::IsExplorable)
        .Property("IsHidden", &V::IsHidden)
        .Property("TileData", [](const V& vm) { return vm._tileData ? Engine::Value::Box(*vm._tileData) : Engine::Value(); })
        .Property("IsHiddenAndAdjacentToSelected", &V::IsHiddenAndAdjacentToSelected, &V::SetIsHiddenAndAdjacentToSelected)
        .Property("IsBubbleActive", &V::IsBubbleActive)
        .Property("IsExploreActive", &V::IsExploreActive)
        .Property("CoordText", [](const V& vm) { return vm.CoordText(); })
        .Property("CostText", [](const V& vm) { return vm.CostText(); })
        .Property("RewardQtyText", [](const V& vm) { return vm.RewardQtyText(); })
        .Property("RewardIcon", &V::RewardIcon)
        .Property("ShouldShowReward", &V::ShouldShowReward)
        .Property("ShouldShowSingleReward", &V::ShouldShowSingleReward)
        .Property("RewardName", [](const V& vm) { return vm.RewardName(); })
        .Property("RewardQuantity", [](const V& vm) { return vm.RewardQuantity(); })
        .Property("ShowCoords", &V::ShowCoords)
        .Property("ExploreMapCheatIsOn", &V::ExploreMapCheatIsOn)
        .Property("ShowHiddenRewards", &V::ShowHiddenRewards)
        .Property("CostBkg", &V::CostBkg)
        .Property("IsSingleReward", &V::IsSingleReward)
        .Property("Reward", &V::Reward)
        .Property("RewardAmountBubble", &V::RewardAmountBubble)
        .Property("HiddenOverlay", &V::HiddenOverlay)
        .Property("ExplorableOverlay", &V::ExplorableOverlay)
        .Property("AdjacentToSelectedOverlay", &V::AdjacentToSelectedOverlay)
        .Property("MazeCurrencyIcon", &V::MazeCurrencyIcon)
        .Property("ExploreButton", &V::ExploreButton)
        .Property("AmountTextColor", &V::AmountTextColor)
        .Property("CostTextColor", &V::CostTextColor)
        .Method("OnTap", &V::OnTap)
        .Method("OnBubbleConfirm", &V::OnBubbleConfirm)
        .Method("OnSelect", &V::OnSelect)
        .Method("OnDeselect", &V::OnDeselect);
}

// --- Data -------------------------------------------------------------------

void MazeTileViewModel::SetData(const Engine::Value& data) {
    // The base call comes first because the data may not be applied in this call: once the art is
    // answered, OnMazeAssetsArrived passes PreviousData() back into this method.
    ViewModel::SetData(data);
    // Either flag means that the art request has been answered. UpdateTile must run before
    // PlaceInServiceList, which takes the grid place from the stored tile data.
    if (_mazeAssets || _artMissing) {
        if (auto tile = data.TryAs<Zidavo::Client::TileData>()) {
            UpdateTile(*tile, false, nullptr);
            if (_isMapTile) PlaceInServiceList();
        }
        _costBkg = _mazeAssets ? _mazeAssets->TileCostBkg() : Engine::Value{};
        RaisePropertyChanged("CostBkg", _costBkg);
        return;
    }
    // Further data that comes in while the request is pending starts no second one; the answer
    // picks up whatever PreviousData() gives at that time.
    if (_assetsRequested) return;
    _assetsRequested = true;
    RequestMazeAssets(/*reapplyData=*/true);
}

void MazeTileViewModel::PlaceInServiceList() {
    auto* maze = FindService<MazeManager>();
    if (maze == nullptr || !_tileData) return;
    // A place outside the grid is logged and skipped by the service, and a
    // second tile of one place replaces the first. [dc:maze-tiles-by-index]
    maze->BindTileViewModel(_tileData->Coord, MazeManager::TileViewRef(static_cast<IMazeTileView*>(this)));
}

void MazeTileViewModel::UpdateTile(const Zidavo::Client::TileData& tileData, bool animate, MazeAssetsManager* mazeAssets) {
    // Stored before anything else, since ApplyCellState, RewardVisibility, IsSingleReward and
    // RequestRewardSprites all read the member and not the parameter.
    _tileData = tileData;
    // New data closes an open bubble, so a tile that is updated while selected has to be selected
    // again to show it.
    SetIsBubbleActive(false);
    const Maze::UserMazeCellDto* cell = _tileData->UserMazeCellDto.get();
    _coordText = Duvevoze::Common::Format("x:{0} y:{1}", static_cast<int>(tileData.Coord.x), static_cast<int>(tileData.Coord.y));
    RaisePropertyChanged("CoordText", _coordText);
    // A tile without a cell counts as cost 0. Zero and negative costs show the localized "Free",
    // while a cost of 5 shows "5".
    const int cost = cell ? cell->Cost : 0;
    _costText = cost <= 0 ? MazeText("Free", "Free", nullptr) : std::to_string(cost);
    RaisePropertyChanged("CostText", _costText);
    if (cell && cell->Reward) {
        SetShouldShowReward(RewardVisibility());
        _rewardQtyText = std::to_string(cell->Reward->Quantity());
        RaisePropertyChanged("RewardQtyText", _rewardQtyText);
        // The tile's own holder takes precedence over the one passed in. SetData passes null, so
        // without art the request goes out with a null holder.
        if (cell->Reward->CommodityKey()) RequestRewardSprites(_mazeAssets ? _mazeAssets.Get() : mazeAssets);
    } else {
        SetShouldShowReward(false);
    }
    ApplyCellState();
    // Everything above also applies to an inactive tile; only the animations need it active.
    if (!IsActiveAndEnabled()) return;
    // Pulsing takes precedence: a tile whose data asks for it does not play the scale animation,
    // even when animate is true.
    if (_tileData->IsPulsing) {
        if (SequenceableAnimation* fading = _explorableOverlayFading.Get(); fading && fading->IsActiveAndEnabled())
            fading->StartRoutine(fading->Animate());
    } else if (animate) {
        if (SequenceableAnimation* scale = _tileScaleAnimation.Get(); scale && scale->IsActiveAndEnabled()) {
            _onScaleComplete = scale->OnComplete.Connect([self = Engine::Ref<MazeTileViewModel>(this)](Sequenceable&) {
                if (self) self->OnScaleAnimationComplete();
            });
            // Set before the routine starts: a run that completed at once would clear the flag in
            // OnScaleAnimationComplete, and setting it afterwards would leave it true with nothing
            // playing.
            _isScaleAnimating = true;
            _scaleRun = scale->StartRoutine(scale->Animate());
        }
    }
}

// A missing cell is treated as Hidden. With the explore cheat on, a Hidden cell is presented as
// explorable instead; Explorable cells look the same either way.
void MazeTileViewModel::ApplyCellState() {
    const Maze::UserMazeCellDto* cell = _tileData ? _tileData->UserMazeCellDto.get() : nullptr;
    const Maze::MazeCellStatus status = cell ? cell->Status : Maze::MazeCellStatus::Hidden;
    if (_exploreMapCheatIsOn && status == Maze::MazeCellStatus::Hidden) {
        SetIsExplorable(true);
        SetIsHidden(false);
        return;
    }
    SetIsExplorable(status == Maze::MazeCellStatus::Explorable);
    SetIsHidden(!_exploreMapCheatIsOn && status == Maze::MazeCellStatus::Hidden);
}

// The flags are tested in order, so showing hidden rewards wins over the explore cheat. An
// Explorable cell whose HiddenReward is set shows its reward only with the first flag. A Hidden
// cell whose HiddenReward is not set shows it under the cheat alone, but not when both flags are
// on, because the first test then asks for Explorable.
bool MazeTileViewModel::RewardVisibility() const {
    const Maze::UserMazeCellDto* cell = _tileData ? _tileData->UserMazeCellDto.get() : nullptr;
    if (cell == nullptr) return false;
    const bool explorable = cell->Status == Maze::MazeCellStatus::Explorable;
    if (_showHiddenRewards) return explorable;
    if (_exploreMapCheatIsOn) return !cell->HiddenReward;
    return explorable && !cell->HiddenReward;
}

// Splits one visibility into two exclusive flags: a visible shard gives single = true and group =
// false, a visible ordinary reward the reverse, and an invisible one gives false for both. The
// kind is read from the stored cell, so _tileData must already be the new one; both flags then
// change when the kind does.
void MazeTileViewModel::SetShouldShowReward(bool visible) {
    const bool single = IsSingleReward();
    const bool showSingle = single && visible;
    const bool show = !single && visible;
    if (_shouldShowSingleReward != showSingle) {
        _shouldShowSingleReward = showSingle;
        RaisePropertyChanged("ShouldShowSingleReward", showSingle);
    }
    if (_shouldShowReward != show) {
        _shouldShowReward = show;
        RaisePropertyChanged("ShouldShowReward", show);
    }
}

bool MazeTileViewModel::IsSingleReward() const {
    const Maze::UserMazeCellDto* cell = _tileData ? _tileData->UserMazeCellDto.get() : nullptr;
    return cell != nullptr && MazeTileRewardIsSingle(*cell);
}

Engine::UI::Image* MazeTileViewModel::Reward() const {
    return IsSingleReward() ? _singleRewardImage.Get() : _rewardImage.Get();
}

void MazeTileViewModel::RequestRewardSprites(MazeAssetsManager* assets) {
    auto* maze = FindService<MazeManager>();
    const Maze::UserMazeCellDto* cell = _tileData ? _tileData->UserMazeCellDto.get() : nullptr;
    if (maze == nullptr || cell == nullptr || !cell->Reward) return;
    const std::string key = cell->Reward->CommodityKey().value_or("");
    // The answer may come after the tile is gone, hence the check of the captured reference. Only
    // the first sprite is used, and an empty answer leaves the present icon in place.
    maze->RetrieveMazeRewardSprites(assets, key, [self = Engine::Ref<MazeTileViewModel>(this)](const MazeManager::Sprites& sprites) {
        if (self && !sprites.empty()) self->SetRewardIcon(sprites.front());
    });
}

// Raises on each call without comparing, unlike the flag setters below.
void MazeTileViewModel::SetRewardIcon(Engine::Value sprite) {
    _rewardIcon = std::move(sprite);
    RaisePropertyChanged("RewardIcon", _rewardIcon);
}

// --- Flags ------------------------------------------------------------------

void MazeTileViewModel::SetIsExplorable(bool value) {
    // This setter and the four after it return early on an unchanged value, so applying the same
    // data again raises no needless notifications.
    if (_isExplorable == value) return;
    _isExplorable = value;
    RaisePropertyChanged("IsExplorable", value);
}

void MazeTileViewModel::SetIsHidden(bool value) {
    if (_isHidden == value) return;
    _isHidden = value;
    RaisePropertyChanged("IsHidden", value);
}

void MazeTileViewModel::SetIsHiddenAndAdjacentToSelected(bool value) {
    if (_isHiddenAndAdjacentToSelected == value) return;
    _isHiddenAndAdjacentToSelected = value;
    RaisePropertyChanged("IsHiddenAndAdjacentToSelected", value);
}

void MazeTileViewModel::SetIsBubbleActive(bool value) {
    if (_isBubbleActive == value) return;
    _isBubbleActive = value;
    RaisePropertyChanged("IsBubbleActive", value);
}

void MazeTileViewModel::SetIsExploreActive(bool value) {
    if (_isExploreActive == value) return;
    _isExploreActive = value;
    RaisePropertyChanged("IsExploreActive", value);
}

// --- Taps -------------------------------------------------------------------

void MazeTileViewModel::OnTap() {
    // Refreshed before the event is raised, so that a listener reading the selected tile finds the
    // service's current explore state. Without the service the earlier value stays.
    if (auto* maze = FindService<MazeManager>()) SetIsExploreActive(maze->IsExploreActive());
    MazeTileSelectionEvent selected;
    selected.SelectedTile = Engine::Ref<MazeTileViewModel>(this);
    DomainEvents::Raise(selected);
}

void MazeTileViewModel::OnBubbleConfirm() {
    // A tile without data has no cell to confirm, so no event is raised.
    if (!_tileData) return;
    DomainEvents::Raise(MazeConfirmExploreEvent(*_tileData));
}

// --- Animations ---------------------------------------------------------------

void MazeTileViewModel::StopPulsing() {
    // The flag is cleared in the tile's own copy even while the tile is inactive; only resetting
    // the animation needs both the tile and the animation active.
    if (_tileData) _tileData->IsPulsing = false;
    if (!IsActiveAndEnabled()) return;
    if (SequenceableAnimation* fading = _explorableOverlayFading.Get(); fading && fading->IsActiveAndEnabled()) fading->Reset();
}

void MazeTileViewModel::OnScaleAnimationComplete() {
    // Dropping the connection makes it serve one run only; UpdateTile connects again for the next.
    _onScaleComplete = {};
    _isScaleAnimating = false;
}

void MazeTileViewModel::StopScalingAnimation() {
    // Flag and connection are cleared here by hand before Skip, so a completion raised by skipping
    // does not call OnScaleAnimationComplete as well. Skip itself is called whether or not a run
    // is marked as playing.
    if (_isScaleAnimating && IsActiveAndEnabled()) {
        _onScaleComplete = {};
        _isScaleAnimating = false;
    }
    if (SequenceableAnimation* scale = _tileScaleAnimation.Get()) {
        // A skipped step's run is stopped first: it would complete later otherwise.
        scale->StopRoutine(_scaleRun);
        scale->Skip();
    }
}

void MazeTileViewModel::AnimateSingleRewardIcon() {
    SequenceableAnimation* open = _prizeBoxOpenAnimation.Get();
    // The screen handles the explore answer once this is heard, so it is
    // raised when the run ends however it ends: without an animation, with
    // one hidden or without a clip player (whose run ends without a
    // completion), at once. [dc:maze-prize-box-answer]
    if (open == nullptr || !open->IsActiveAndEnabled() || !IsActiveAndEnabled()) {
        DomainEvents::Raise(ExploreMazeResponseReadyEvent{});
        return;
    }
    StartRoutine(OpenPrizeBox(Engine::Ref<SequenceableAnimation>(open)));
}

// The reference is taken by value because a coroutine keeps its parameters in its own frame; a
// reference parameter could outlive its argument across the wait. The event is raised after the
// wait, or directly when the animation is gone by the time the body runs.
Engine::Routine MazeTileViewModel::OpenPrizeBox(Engine::Ref<SequenceableAnimation> open) {
    if (open) {
        // Kept in a named local so that the animation's routine lives for the whole wait.
        auto run = open->Animate();
        co_await run;
    }
    DomainEvents::Raise(ExploreMazeResponseReadyEvent{});
}

void MazeTileViewModel::PlayTileCelebrationAnim() {
    auto* maze = FindService<MazeManager>();
    // The conditional yields a temporary, whose life the const reference extends to the end of the
    // method.
    const auto& record = maze ? maze->MazeEventDto() : nullptr;
    // Only the first earned reward is described. When the record, the list or that entry is
    // missing, the texts keep their former values and the celebration is still shown.
    if (record && record->EarnedRewards && !record->EarnedRewards->empty() && record->EarnedRewards->front()) {
        const auto& earned = *record->EarnedRewards->front();
        const std::string key = earned.CommodityKey().value_or("");
        // A shard celebrates without text. Another reward with quantity 3 gets "+3" and a name
        // looked up for that same quantity.
        if (key.find(".Shard") != std::string::npos) {
            _rewardQuantity.clear();
            _rewardName.clear();
        } else {
            _rewardQuantity = Duvevoze::Common::Format("+{0}", earned.Quantity());
            _rewardName = Duvevoze::Client::Services::CommodityStringHelper::GetCommodityName(key, earned.Quantity());
        }
        RaisePropertyChanged("RewardQuantity", _rewardQuantity);
        RaisePropertyChanged("RewardName", _rewardName);
    }
    if (Engine::GameObject* celebration = _celebration.Get()) celebration->SetActive(true);
}

// --- Developer displays ---------------------------------------------------------

void MazeTileViewModel::OnExploreMazeCheat() {
    const bool wasOn = _exploreMapCheatIsOn;
    // Flipped before the reward is re-evaluated below, because RewardVisibility reads the flag as
    // it stands.
    _exploreMapCheatIsOn = !wasOn;
    const Maze::UserMazeCellDto* cell = _tileData ? _tileData->UserMazeCellDto.get() : nullptr;
    // Switching off derives both flags from the cell's real status again, since the shown ones may
    // have been overridden. Switching on changes only a tile that is shown as hidden.
    if (wasOn) {
        const Maze::MazeCellStatus status = cell ? cell->Status : Maze::MazeCellStatus::Hidden;
        SetIsExplorable(status == Maze::MazeCellStatus::Explorable);
        SetIsHidden(status == Maze::MazeCellStatus::Hidden);
    } else if (_isHidden) {
        SetIsHidden(false);
        SetIsExplorable(true);
    }
    if (cell && cell->Reward) SetShouldShowReward(RewardVisibility());
}

void MazeTileViewModel::OnShowCoords() {
    _showCoords = !_showCoords;
    RaisePropertyChanged("ShowCoords", _showCoords);
}

void MazeTileViewModel::OnShowHiddenRewards() {
    _showHiddenRewards = !_showHiddenRewards;
    const Maze::UserMazeCellDto* cell = _tileData ? _tileData->UserMazeCellDto.get() : nullptr;
    // Only a cell with a reward needs re-evaluating; UpdateTile has already hidden both reward
    // elements for the others.
    if (cell && cell->Reward) SetShouldShowReward(RewardVisibility());
}

// --- Art ----------------------------------------------------------------------

void MazeTileViewModel::RequestMazeAssets(bool reapplyData) {
    MazeManager::GetMazeAssets([self = Engine::Ref<MazeTileViewModel>(this), reapplyData](Engine::Ref<MazeAssetsManager> assets) {
        // The answer hands over a holder that has to be given back. With the tile gone nobody else
        // would do it, so the callback releases it.
        if (!self) {
            MazeManager::ReleaseMazeAssets(assets);
            return;
        }
        self->OnMazeAssetsArrived(std::move(assets), reapplyData);
    });
}

void MazeTileViewModel::OnMazeAssetsArrived(Engine::Ref<MazeAssetsManager> assets, bool reapplyData) {
    // An answer that reaches an inactive tile comes after OnDeactivated has done its release, so
    // it is returned here. _assetsRequested stays true, which makes OnActivated ask again.
    if (!IsActiveAndEnabled()) {
        MazeManager::ReleaseMazeAssets(assets);
        return;
    }
    // A holder that could not be loaded still lets the tile show its cell,
    // without art: the map must not wait for it. [dc:maze-failed-holder-answers]
    ReleaseHeldMazeAssets();
    _mazeAssets = std::move(assets);
    // Must be set before SetData runs: with neither a holder nor this flag, SetData would take the
    // request as still pending and leave the data unapplied.
    _artMissing = !_mazeAssets;
    if (reapplyData) {
        SetData(PreviousData());
        return;
    }
    // On reactivation the data has already been through SetData, so only the art is renewed.
    // UpdateTile is not run, as it would also close the bubble and could start animations.
    _costBkg = _mazeAssets ? _mazeAssets->TileCostBkg() : Engine::Value{};
    const Maze::UserMazeCellDto* cell = _tileData ? _tileData->UserMazeCellDto.get() : nullptr;
    if (cell && cell->Reward && cell->Reward->CommodityKey()) RequestRewardSprites(_mazeAssets.Get());
    RaiseAllPropertiesChanged();
}

// Clearing the member makes a repeated call do nothing, so a teardown that follows a deactivation
// does not release the same holder twice.
void MazeTileViewModel::ReleaseHeldMazeAssets() {
    if (_mazeAssets) MazeManager::ReleaseMazeAssets(_mazeAssets);
    _mazeAssets = nullptr;
}

MazeAssetsManager* MazeTileViewModel::HeldMazeAssets() const { return _mazeAssets.Get(); }

// These getters read the holder at each call and store nothing, so a newly arrived holder shows
// only once their properties are raised, which OnMazeAssetsArrived does for all of them. CostBkg
// differs: it is a stored value and has to be assigned from the holder.
Engine::Value MazeTileViewModel::RewardAmountBubble() const { return _mazeAssets ? _mazeAssets->TileRewardAmountBubble() : Engine::Value{}; }
Engine::Value MazeTileViewModel::HiddenOverlay() const { return _mazeAssets ? _mazeAssets->HiddenTile() : Engine::Value{}; }
Engine::Value MazeTileViewModel::ExplorableOverlay() const { return _mazeAssets ? _mazeAssets->ExplorableTile() : Engine::Value{}; }
Engine::Value MazeTileViewModel::AdjacentToSelectedOverlay() const {
    return _mazeAssets ? _mazeAssets->AdjacentExplorableTile() : Engine::Value{};
}
Engine::Value MazeTileViewModel::MazeCurrencyIcon() const { return _mazeAssets ? _mazeAssets->MazeCurrencyIcon() : Engine::Value{}; }
Engine::Value MazeTileViewModel::ExploreButton() const { return _mazeAssets ? _mazeAssets->TileExploreButton() : Engine::Value{}; }
Engine::Color MazeTileViewModel::AmountTextColor() const { return _mazeAssets ? _mazeAssets->TileAmountColor() : MazeManager::EmptyColor; }
Engine::Color MazeTileViewModel::CostTextColor() const { return _mazeAssets ? _mazeAssets->TileCostColor() : MazeManager::EmptyColor; }

// --- Life -----------------------------------------------------------------------

void MazeTileViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    const Engine::Ref<MazeTileViewModel> self(this);
    // The subscriptions are held in members and OnDeactivated does not drop them, so a disabled
    // tile keeps following the developer toggles and its flags stay in step with the other tiles.
    _onExploreCheat = DomainEvents::Subscribe<ExploreMazeCheatEvent>([self](const ExploreMazeCheatEvent&) {
        if (self) self->OnExploreMazeCheat();
    });
    _onShowCoords = DomainEvents::Subscribe<ShowMazeTileCoordsEvent>([self](const ShowMazeTileCoordsEvent&) {
        if (self) self->OnShowCoords();
    });
    _onShowHiddenRewards = DomainEvents::Subscribe<ShowMazeTilesHiddenRewardsEvent>([self](const ShowMazeTilesHiddenRewardsEvent&) {
        if (self) self->OnShowHiddenRewards();
    });
}

void MazeTileViewModel::OnActivated() {
    ViewModel::OnActivated();
    // Before the first SetData there is nothing to renew, and SetData makes the first request
    // itself. Later activations need a new request because OnDeactivated gave the holder back.
    if (!_assetsRequested) return;
    RaiseAllPropertiesChanged();
    RequestMazeAssets(/*reapplyData=*/false);
}

void MazeTileViewModel::OnDeactivated() {
    // Switched off here so that a tile enabled again does not come back with an old celebration
    // still showing.
    if (Engine::GameObject* celebration = _celebration.Get()) celebration->SetActive(false);
    ReleaseHeldMazeAssets();
    ViewModel::OnDeactivated();
}

void MazeTileViewModel::OnTeardown() {
    // Covers a tile that still holds its art at teardown; after a deactivation there is nothing
    // left to release.
    ReleaseHeldMazeAssets();
    ViewModel::OnTeardown();
}

Engine::Vec2 MazeTileViewModel::LocalPosition() const {
    return GetGameObject().GetTransform().LocalPosition();
}

}  // namespace Zidavo::Client
