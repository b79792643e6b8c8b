// The maze screen's strip of reward cells and the animations after an
// exploration: the strip's list kept in order, the earned reward's icons
// flying from the explored tile to their counter or cell (a clipped cell
// slides into view first), and the coin counter's change label.
#include "engine/GameObject.h"
#include "engine/BoxedLists.h"
#include "engine/ui/RectTransform.h"
#include "events/maze/MazeArtHolders.h"
#include "events/maze/MazeManager.h"
#include "events/maze/MazeRewardCell.h"
#include "events/maze/MazeRewardsStripGeometry.h"
#include "events/maze/MazeScreen.h"
#include "events/maze/MazeTileViewModel.h"
#include "gameplay/ports/Registry.h"
#include "ui/widgets/animation/RewardFlights.h"
#include "ui/widgets/animation/Sequenceable.h"
#include "ui/widgets/animation/TweenPosition.h"
#include "ui/widgets/animation/TweenTargets.h"

namespace Zidavo::Client {

namespace {

// The mask, the icons and the container are compared in world X, so their different parents and
// anchors don't matter.
float MazeStripWorldX(const Engine::GameObject& object) { return object.GetTransform().Position().x; }

}  // namespace

std::vector<Engine::Value> MazeViewModel::RewardsListValues() const { return Engine::BoxEach(_rewardsList); }

// Looks the cells up once and keeps the result. The flag is set before the container is checked,
// so a missing container also leaves an empty list in place until UpdateRewardsList clears the
// flag. Cells that are inactive at the time of the lookup are not included.
const std::vector<Engine::Ref<MazeRewardCellViewModel>>& MazeViewModel::RewardCells() {
    if (_rewardCellsLookedUp) return _rewardCells;
    _rewardCellsLookedUp = true;
    _rewardCells.clear();
    Engine::UI::RectTransform* container = _rewardsContainer.Get();
    if (!container) return _rewardCells;
    for (auto* cell : container->GetGameObject().GetComponentsInChildren<MazeRewardCellViewModel>(/*includeInactive=*/false))
        _rewardCells.emplace_back(cell);
    return _rewardCells;
}

// Merges the maze record's progress into the strip's list and announces it. Nothing is raised when
// the manager, the record or its reward progress is missing. With reorder false the entries keep
// their places, which is what a landing flight needs: the cell it flew to must not jump elsewhere.
void MazeViewModel::UpdateRewardsList(bool reorder) {
    MazeManager* manager = Manager();
    if (!manager || !manager->MazeEventDto() || !manager->MazeEventDto()->RewardProgress) return;
    // Registration comes first because the lookup below reads the manager's cell map, and a hit
    // there decides whether an entry is matched by piece key or by id.
    for (const auto& cell : RewardCells())
        if (cell) cell->Register();
    const auto hasCell = [manager](const std::string& id) {
        const auto& cells = manager->RewardCellViewModels();
        const auto found = cells.find(id);
        return found != cells.end() && static_cast<bool>(found->second);
    };
    MazeRewardsList::Update(_rewardsList, *manager->MazeEventDto(), hasCell, reorder);
    RaisePropertyChanged("RewardsList", Engine::Value::Box(RewardsListValues()));
    // The raised list may add or replace cells, so the kept ones are dropped and the next
    // RewardCells call looks them up again. Until then IsRewardIconVisible finds no cell at any
    // index.
    _rewardCells.clear();
    _rewardCellsLookedUp = false;
}

// Measures a cell, derives the mask's edges and moves the two end targets to the slots a flight
// can aim at. Without a mask it returns before _destinationsPlaced is set, so the next reward
// animation tries again.
void MazeViewModel::PlaceRewardsDestinations() {
    const auto& cells = RewardCells();
    // A width of 0 means not measured yet; once a cell has given a width it is kept.
    if (_rewardCellWidth == 0.0f && !cells.empty() && cells.front())
        if (const auto* rect = cells.front()->GetGameObject().GetComponent<Engine::UI::RectTransform>())
            _rewardCellWidth = rect->Size().x;
    const Engine::UI::RectTransform* mask = _rewardsMask.Get();
    if (!mask) return;
    const MazeMaskEdges edges = MazeRewardsStripGeometry::Edges(MazeStripWorldX(mask->GetGameObject()), mask->Size().x, _rewardCellWidth);
    _maskLeftBorder = edges.LeftBorder;
    _leftMostCellX = edges.LeftMostCellX;
    _rightMostCellX = edges.RightMostCellX;
    const auto move = [](const Engine::Ref<TweenTarget>& target, float x) {
        if (TweenTarget* t = target.Get()) {
            Engine::Transform& transform = t->GetGameObject().GetTransform();
            // The target changes its X alone; its height is the one set up in the layout.
            transform.SetPosition({x, transform.Position().y});
        }
    };
    move(_leftRewardsDestination, _leftMostCellX);
    move(_rightRewardsDestination, _rightMostCellX);
    _destinationsPlaced = true;
}

// Reads the kept cells without looking them up, so RewardCells has to be called first. A cell
// without an icon is judged by its own X.
bool MazeViewModel::IsRewardIconVisible(std::size_t cell) const {
    const Engine::UI::RectTransform* mask = _rewardsMask.Get();
    if (cell >= _rewardCells.size() || !_rewardCells[cell] || !mask) return false;
    const Engine::UI::RectTransform* icon = _rewardCells[cell]->IconTransform();
    const float iconX = icon ? MazeStripWorldX(icon->GetGameObject()) : MazeStripWorldX(_rewardCells[cell]->GetGameObject());
    return MazeRewardsStripGeometry::IsIconVisible(iconX, MazeStripWorldX(mask->GetGameObject()), mask->Size().x);
}

// Chooses where the earned reward flies to, slides the strip if that cell is clipped, and starts
// the flight. _animatedCommodityKey, _numberOfEarnedRewards and _animatedRewardSprite must be set
// beforehand, as OnExploreResponse does. The sequence ends in OnFlightLanded, which makes
// exploring active again.
void MazeViewModel::PlayGainedRewardAnimation() {
    MazeManager* manager = Manager();
    if (!manager) return;
    if (!_destinationsPlaced) PlaceRewardsDestinations();
    const std::string& key = _animatedCommodityKey;
    const auto rootOf = [](const Engine::Ref<TweenTarget>& target) {
        const TweenTarget* t = target.Get();
        return t ? t->RootPosition() : Engine::Vec2{};
    };
    // Serves keys without a target of their own. A target that is not set counts as the point 0,
    // 0.
    Engine::Vec2 destination = rootOf(_defaultDestination);
    if (key == "ZizizevEdud") {
        destination = rootOf(_diamondDestination);
    } else if (key == "BonusRoll") {
        destination = rootOf(_bonusRollDestination);
    } else if (MazeManager::IsShardKey(key)) {
        const auto& cells = RewardCells();
        // If no cell asks for this key the index stays 0 and the first cell is used.
        std::size_t index = 0;
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (cells[i] && cells[i]->UnlockCostCommodityKey() == key) {
                index = i;
                break;
            }
        if (index < cells.size() && cells[index]) {
            if (const TweenTarget* target = cells[index]->CellTweenTarget()) destination = target->RootPosition();
            // The flight can't aim at a clipped cell's present place, because the strip moves
            // while it is in the air. It aims at the end slot where the slide brings the cell.
            if (!IsRewardIconVisible(index)) {
                // The destinations may have been placed before there was a cell to measure. With
                // width 0 the slots lie on the mask's borders, half a cell too far out, so they
                // are worked out again.
                if (_rewardCellWidth == 0.0f) PlaceRewardsDestinations();
                const Engine::UI::RectTransform* icon = cells[index]->IconTransform();
                const float iconX = icon ? MazeStripWorldX(icon->GetGameObject()) : MazeStripWorldX(cells[index]->GetGameObject());
                // RightBorder keeps its default here, since SlideIntoView does not read it.
                MazeMaskEdges edges;
                edges.LeftBorder = _maskLeftBorder;
                edges.LeftMostCellX = _leftMostCellX;
                edges.RightMostCellX = _rightMostCellX;
                Engine::UI::RectTransform* container = _rewardsContainer.Get();
                const Engine::Vec2 at = container ? container->GetGameObject().GetTransform().Position() : Engine::Vec2{};
                const MazeStripSlide slide = MazeRewardsStripGeometry::SlideIntoView(iconX, at.x, edges);
                destination = rootOf(slide.ToLeftEnd ? _leftRewardsDestination : _rightRewardsDestination);
                SequenceableTween* step = _rewardsContainerTween.Get();
                auto* tween = step ? dynamic_cast<TweenPositionInWorldSpace*>(step->_tween.Get()) : nullptr;
                if (tween) {
                    tween->destination = {slide.ContainerX, at.y, 0.0f};
                    tween->SetDuration(_gainedRewardAnimationDuration);
                    step->Reset();
                    step->StartRoutine(step->Animate());
                } else if (container) {
                    // Without a tween the container jumps to the same X, so the cell still ends up
                    // at the slot the flight aims for.
                    container->GetGameObject().GetTransform().SetPosition({slide.ContainerX, at.y});
                }
            }
        }
    }
    const bool stars = key == "Stars";
    auto* explored = dynamic_cast<MazeTileViewModel*>(manager->ExploredTile().Get());
    DooberSequenceable* flight = _rewardFlight.Get();
    // With nothing to fly, the landing runs straight away; skipping it would leave exploring
    // inactive.
    if (!flight) return OnFlightLanded();
    if (explored) {
        flight->GetGameObject().GetTransform().SetPosition(explored->GetGameObject().GetTransform().Position());
        // Stars burst around the tile and come back to it.
        if (stars) {
            Engine::GameObject& tile = explored->GetGameObject();
            // The tile's world position is turned into the local space of its hierarchy root, and
            // replaces the destination picked above.
            destination = HierarchyRoot(tile).GetTransform().InverseTransformPoint(tile.GetTransform().Position());
        }
    }
    flight->SetDooberSprite(_animatedRewardSprite);
    flight->SetDestination(destination);
    flight->SetNbrOfDoobers(_numberOfEarnedRewards);
    flight->SetShouldTweenAlpha(stars);
    flight->SetShouldUseLargeRadius(stars);
    flight->Reset();
    // The flight starts at this tile, so the tile's own picture is taken away as the flight
    // leaves.
    if (explored) explored->SetShouldShowReward(false);
    // Connected before the routine starts, so that even a flight that ends at once is noticed. The
    // reference is checked because the screen may be gone by then.
    _flightLanding = flight->OnComplete.Connect([self = Engine::Ref<MazeViewModel>(this)](Sequenceable&) {
        if (self) self->OnFlightLanded();
    });
    flight->StartRoutine(flight->Animate());
}

// Brings the screen up to date once the reward has arrived. RefreshHeader has to come before the
// delta check: it goes through SetCoins, which works out _coinsDelta. A counter going from 40 to
// 52 sets 12 and plays "+12". Exploring is made active last, when header, tiles and strip already
// show the result.
void MazeViewModel::OnFlightLanded() {
    _flightLanding = {};
    RefreshHeader();
    RefreshModifiedTiles();
    UpdateRewardsList(false);
    if (_coinsDelta != 0) PlayCoinsDeltaAnimation();
    MazeManager* manager = Manager();
    if (!manager) return;
    if (manager->HasDelayedRewardAnimation()) manager->SetHasDelayedRewardAnimation(false);
    manager->SetIsExploreActive(true);
}

// --- the coins label ---------------------------------------------------------------------------

bool MazeViewModel::IsCoinsDeltaShown() const {
    const Engine::GameObject* label = _coinsDeltaLabel.Get();
    return label && label->ActiveSelf();
}

void MazeViewModel::SetCoinsDeltaText(std::string text, Engine::Color color) {
    if (text != _coinsDeltaText) {
        _coinsDeltaText = std::move(text);
        RaisePropertyChanged("CoinsDeltaText", _coinsDeltaText);
    }
    if (!(color == _coinsDeltaColor)) {
        _coinsDeltaColor = color;
        RaisePropertyChanged("CoinsDeltaColor", Engine::Value::From(color));
    }
}

// Moves the label from where it stands: a delta of 12 shows "+12" and ends 30 higher, a delta of
// -5 shows "-5" and ends 30 lower. Text and colour are set before the label and tween are checked,
// so they change even when nothing can move.
void MazeViewModel::PlayCoinsDeltaAnimation() {
    const MazeAssetsManager* assets = HeldMazeAssets();
    if (!assets || _coinsDelta == 0) return;
    const MazeCoinsDeltaLabel label = MazeRewardsStripGeometry::CoinsDelta(_coinsDelta);
    SetCoinsDeltaText(label.Text, label.Lost ? assets->CoinsLostTextColor() : assets->CoinsGainedTextColor());
    Engine::GameObject* object = _coinsDeltaLabel.Get();
    SequenceableTween* step = _coinsDeltaTween.Get();
    auto* tween = step ? dynamic_cast<TweenPosition*>(step->_tween.Get()) : nullptr;
    if (!object || !step || !tween) return;
    const auto* rect = object->GetComponent<Engine::UI::RectTransform>();
    const Engine::Vec2 from = rect ? rect->AnchoredPosition() : object->GetTransform().LocalPosition();
    tween->SetStartPosition(from);
    tween->SetDestination({from.x, from.y + label.Rise});
    object->SetActive(true);
    _coinsDeltaDone = step->OnComplete.Connect([self = Engine::Ref<MazeViewModel>(this)](Sequenceable&) {
        if (!self) return;
        self->_coinsDeltaDone = {};
        // The change has been shown, so it is cleared along with its connection.
        self->_coinsDelta = 0;
        self->HideCoinsDeltaLabel();
    });
    step->Reset();
    step->StartRoutine(step->Animate());
}

// Returns the label to its origin as well as hiding it, because PlayCoinsDeltaAnimation starts
// from the label's present position and would otherwise climb further with each play.
void MazeViewModel::HideCoinsDeltaLabel() {
    Engine::GameObject* object = _coinsDeltaLabel.Get();
    if (!object) return;
    if (auto* rect = object->GetComponent<Engine::UI::RectTransform>()) rect->SetAnchoredPosition({0, 0});
    if (SequenceableTween* step = _coinsDeltaTween.Get()) step->Reset();
    object->SetActive(false);
}

void MazeViewModel::ResetAnimations() {
    if (DooberSequenceable* flight = _rewardFlight.Get()) flight->Reset();
    // The connection is dropped before the tween is reset, so the completion handler can't run for
    // an animation that was cut short.
    _coinsDeltaDone = {};
    HideCoinsDeltaLabel();
    MazeManager* manager = Manager();
    if (!manager) return;
    for (const auto& view : manager->MazeTileViewModels())
        if (auto* tile = dynamic_cast<MazeTileViewModel*>(view.Get())) tile->StopScalingAnimation();
}

}  // namespace Zidavo::Client
