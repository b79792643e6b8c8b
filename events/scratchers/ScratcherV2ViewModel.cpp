/*
 * Runs one card of the stack and its cells: it deals the prizes and fillers onto the cells,
 * follows the scratching and starts the animations. A model enters through SetData, which sets the
 * card up once for each role it takes and raises the trigger for leaving or moving up. Pad hits go
 * to RevealCell; the third match cell, the last cell of a card without a match prize, or a quick
 * scratch leads to RevealEverything, which sets flags on cell models that the cell screens turn
 * into triggers. Progress and animation ends go out as domain events, while _status and
 * _isRedeemingRewards decide what the player may still do.
 */
#include "events/scratchers/ScratcherV2ViewModel.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <utility>

#include "core/logging/LogManager.h"
#include "engine/BoxedLists.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/controls/StyledText.h"
#include "events/scratchers/ScratchPads.h"
#include "events/scratchers/ScratcherViewModel.h"
#include "gameplay/ports/Registry.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::LogLevel;
using CellModel = ScratchersV2CellModel;

// These are defined outside their structs because a struct is still incomplete inside its own body
// and cannot hold an initialized constant of its own type there.
const ScratchersV2GoAwayAnimationCompleteEvent ScratchersV2GoAwayAnimationCompleteEvent::Instance{};
const ScratchersV2MoveUpAnimationCompleteEvent ScratchersV2MoveUpAnimationCompleteEvent::Instance{};
const ScratchersV2RedeemAllAnimationCompleteEvent ScratchersV2RedeemAllAnimationCompleteEvent::Instance{};
const ScratchersV2CellMatchAnimationCompleteEvent ScratchersV2CellMatchAnimationCompleteEvent::Instance{};

namespace {

// Each value stands here once, because removeFiller in LayOutCells erases a single occurrence of a
// prize's quantity.
constexpr int32_t ScratcherV2CardFillerValues[] = {1, 2, 5, 10, 20, 50, 100, 200};
// A filler cell draws its key independently of its value, so keys may repeat on a card and may
// equal a prize's key; it is the quantity that keeps a filler apart from a prize.
const char* const ScratcherV2CardFillerCommodities[] = {"BonusRoll", "ZizizevEdud", "Stars"};

void ScratcherV2CardLog(LogLevel level, const std::string& line) {
    Duvevoze::Common::LogManager::GetLogger("ScratcherV2ViewModel")->Log(level, line);
}

// A content without tags counts as no match prize, so LayOutCells deals it to a single cell as an
// instant prize.
bool ScratcherV2CardIsMatch(const Duvevoze::Common::PrizeBoxes::PrizeBoxContentDto& content) {
    if (!content.Tags) return false;
    return std::find(content.Tags->begin(), content.Tags->end(), ScratcherV2ViewModel::Match3Tag) != content.Tags->end();
}

}  // namespace

// ---- one cell ----

void ScratchersV2CellViewModel::Describe(Engine::ClassBuilder<ScratchersV2CellViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("Type", &ScratchersV2CellViewModel::Type)
        .Property("Winner", &ScratchersV2CellViewModel::Winner)
        .Property("QuantityText", &ScratchersV2CellViewModel::QuantityText)
        .Property("CommodityKey", &ScratchersV2CellViewModel::CommodityKey)
        .Property("QuantityColor", &ScratchersV2CellViewModel::QuantityColor)
        .Property("CommodityColor", &ScratchersV2CellViewModel::CommodityColor)
        .Property("WinningBackground", &ScratchersV2CellViewModel::WinningBackground)
        .Method("AnimateMatch3Complete", &ScratchersV2CellViewModel::AnimateMatch3Complete);
}

// May be called again with the same model after its flags change. The two fired marks let each
// animation start once per model, and only a different model clears them. A null model is accepted
// and leaves the cell empty.
void ScratchersV2CellViewModel::SetData(const Engine::Value& data) {
    const ModelPtr model = data.TryAs<ModelPtr>().value_or(nullptr);
    if (model != _model) {
        ViewModel::SetData(data);
        _model = model;
        _initialAnimationFired = false;
        _finalAnimationFired = false;
    }
    if (!_model) return RaiseAllPropertiesChanged();
    // Written into the shared model on each delivery, so a colour set there earlier is replaced by
    // this screen's default.
    _model->QuantityColor = _defaultQuantityColor;
    // Tested before the final animation, because the choice between Pop2 and Pop3 below depends on
    // whether Pop1 has been raised for this model.
    if (_model->TriggerInitialAnimation && !_initialAnimationFired && _model->Type == CellModel::RewardType::Match3) {
        _initialAnimationFired = true;
        RaiseTrigger("Match3_Pop1");
    }
    if (_model->TriggerFinalAnimation && !_finalAnimationFired) {
        _finalAnimationFired = true;
        switch (_model->Type) {
            case CellModel::RewardType::Instant: RaiseTrigger("InstantWin"); break;
            case CellModel::RewardType::None: RaiseTrigger("Lose"); break;
            case CellModel::RewardType::Match3:
                // On a card scratched cell by cell, the first two match cells have popped already
                // and go on with Pop2, while the third goes straight to Pop3. After a quick
                // scratch with no match cell uncovered, all three play Pop3.
                RaiseTrigger(_initialAnimationFired ? "Match3_Pop2" : "Match3_Pop3");
                break;
        }
    }
    RaiseAllPropertiesChanged();
}

// The event names no cell or card. The front card simply counts these until it has one for each
// match cell, in OnMatchAnimationComplete.
void ScratchersV2CellViewModel::AnimateMatch3Complete() {
    DomainEvents::Raise(ScratchersV2CellMatchAnimationCompleteEvent::Instance);
}

// ---- the card ----

void ScratcherV2ViewModel::Describe(Engine::ClassBuilder<ScratcherV2ViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("Mode", &ScratcherV2ViewModel::Mode)
        .Property("ScratcherCells",
                  [](const ScratcherV2ViewModel& vm) {
                      return Engine::BoxEach(vm.ScratcherCells());
                  })
        .Property("ShowScratchableSurface", &ScratcherV2ViewModel::ShowScratchableSurface)
        .Property("ShowStaticScratchableSurface", &ScratcherV2ViewModel::ShowStaticScratchableSurface)
        .Property("IsScratching", &ScratcherV2ViewModel::IsScratching)
        .Property("InitialLoad", &ScratcherV2ViewModel::InitialLoad)
        .Property("IsFlipped", &ScratcherV2ViewModel::IsFlipped)
        // The card announces "CanScratch" (true) at the end of a flip and before
        // it leaves; the name must be registered for the announcement to be
        // heard, and reading it says what the announcements say (the pad's own
        // switch is IsScratchingEnabled).
        .Property("CanScratch", [](const ScratcherV2ViewModel&) { return true; })
        .Property("IsFrontScratcher", &ScratcherV2ViewModel::IsFrontScratcher)
        .Property("IsCompactMode", &ScratcherV2ViewModel::IsCompactMode)
        .Property("TransitionComplete", &ScratcherV2ViewModel::TransitionComplete)
        .Property("CurrentScratcher", &ScratcherV2ViewModel::CurrentScratcher)
        .Property("CollectionSpacing", &ScratcherV2ViewModel::CollectionSpacing)
        .Property("ScratchableArea", &ScratcherV2ViewModel::ScratchableArea)
        .Property("ScratcherType", &ScratcherV2ViewModel::ScratcherType)
        .Property("BottomStub", &ScratcherV2ViewModel::BottomStub)
        .Property("ScratchableBackground", &ScratcherV2ViewModel::ScratchableBackground)
        .Property("CloseButton", &ScratcherV2ViewModel::CloseButton)
        .Property("HelpButton", &ScratcherV2ViewModel::HelpButton)
        .Property("BackButton", &ScratcherV2ViewModel::BackButton)
        .Property("StaticScratchSurface", &ScratcherV2ViewModel::StaticScratchSurface)
        .Property("StaticScratcherImage", &ScratcherV2ViewModel::StaticScratcherImage)
        .Method("HowToPlay", &ScratcherV2ViewModel::HowToPlay)
        .Method("BackToScratcher", &ScratcherV2ViewModel::BackToScratcher)
        .Method("ScratcherFinishedFlipping", &ScratcherV2ViewModel::ScratcherFinishedFlipping)
        .Method("ScratcherFlipComplete", &ScratcherV2ViewModel::ScratcherFlipComplete)
        .Method("AnimationIsMoving", &ScratcherV2ViewModel::AnimationIsMoving)
        .Method("HandleAnimationMoveUpComplete", &ScratcherV2ViewModel::HandleAnimationMoveUpComplete)
        .Method("HandleAnimationSlideInComplete", &ScratcherV2ViewModel::HandleAnimationSlideInComplete)
        .Method("AnimationGoAwayComplete", &ScratcherV2ViewModel::AnimationGoAwayComplete)
        .Method("HandleAnimationRedeemAllComplete", &ScratcherV2ViewModel::HandleAnimationRedeemAllComplete);
}

// This is the manager's current card, not the one in this screen's model, so a card further back
// in the stack reports the same one. It is null while there is no manager.
ScratchersV2Manager::ScratcherPtr ScratcherV2ViewModel::CurrentScratcher() const {
    const auto* manager = FindService<ScratchersV2Manager>();
    return manager ? manager->CurrentScratcher() : nullptr;
}

Engine::UI::RawImage* ScratcherV2ViewModel::ScratchableArea() const { return _scratchableArea.Get(); }

std::string ScratcherV2ViewModel::GetCommodityDisplayName(const std::string& commodityKey, int quantity) {
    return ScratcherViewModel::GetCommodityDisplayName(commodityKey, quantity);
}

// Returns a percentage that shrinks with the place in the stack and grows as the animated root
// rises. With a factor of 5 and a spacing of 120, index 2 gives 100 - (5 + 5) = 90 at root height
// 0 and 100 - (5 + 0) = 95 at height 120, which is just what index 1 has at height 0, so a card
// that moves up one place ends at its new size without a jump.
float ScratcherV2ViewModel::StackScalePercent(int32_t index, float spacing, float scaleFactor, float rootHeight) {
    if (index < 1) return 100.0f;
    // With no spacing the card has no height to follow: the step of its
    // position alone. [dc:scratcher-v2-zero-spacing]
    const float risen = spacing != 0.0f ? (spacing - rootHeight) / spacing * scaleFactor : 0.0f;
    return 100.0f - (static_cast<float>(index - 1) * scaleFactor + risen);
}

// ---- status and flags ----

void ScratcherV2ViewModel::SetStatus(ScratchStatus status) {
    // Unlike the setters below, this has no check for an equal value: setting Intact again still
    // raises the event. The field is written first, so a listener that leads back into this card
    // meets the new status.
    _status = status;
    ScratchersV2StatusEvent e;
    e.Status = status;
    DomainEvents::Raise(e);
}

void ScratcherV2ViewModel::SetIsFlipped(bool value) {
    // The check keeps the flip event to real changes, so a second call with the same side is
    // silent.
    if (_isFlipped == value) return;
    _isFlipped = value;
    RaisePropertyChanged("IsFlipped");
    ScratchersV2FlipEvent e;
    e.IsFlipped = value;
    DomainEvents::Raise(e);
}

void ScratcherV2ViewModel::SetIsScratching(bool value) {
    if (_isScratching == value) return;
    _isScratching = value;
    RaisePropertyChanged("IsScratching");
}

void ScratcherV2ViewModel::SetInitialLoad(bool value) {
    if (_initialLoad == value) return;
    _initialLoad = value;
    RaisePropertyChanged("InitialLoad");
}

void ScratcherV2ViewModel::EnableScratching(bool enabled) {
    // The wish is kept in the field even when no pad has been found, and the pad is switched only
    // if there is one.
    _scratchingEnabled = enabled;
    if (auto* pad = _sketchPad.Get()) pad->SetEnabled(enabled);
}

// ---- receiving a model ----

void ScratcherV2ViewModel::SetData(const Engine::Value& data) {
    // A value that holds no model is ignored and the card keeps the model it has, unlike a cell,
    // which takes the null.
    ModelPtr model = data.TryAs<ModelPtr>().value_or(nullptr);
    if (!model) return;
    ViewModel::SetData(data);
    _model = std::move(model);
    if (!_sketchPad) _sketchPad = GetComponentInChildren<SketchPadV2>(true);
    // The root that the animations move is taken to be the first child of the card's object, so
    // the order of children in the template matters.
    if (!_animatedRoot) {
        const auto children = GetGameObject().Children();
        if (!children.empty()) _animatedRoot = children.front();
    }
    TakeTypeResources();
    // The size is set from the index only until the card has been set up in some role. After that
    // OnFrame follows the root while the card moves up.
    if (!_setUpAsFront && !_setUpAsBackground && !_setUpAsCompact) ScaleForStackPosition();

    // Each role has its own set-up mark, so a card that goes from compact to background to front
    // is set up once in each, while a repeated model for the same role does not start the art
    // notifications again.
    switch (_model->Mode) {
        case ScratcherMode::BackgroundScratcher:
            _showScratchableSurface = false;
            _showStaticScratchableSurface = true;
            RaisePropertyChanged("ShowScratchableSurface");
            RaisePropertyChanged("ShowStaticScratchableSurface");
            EnableScratching(false);
            if (!_setUpAsBackground) {
                _setUpAsBackground = true;
                RaisePropertyChanged("Mode");
                StartArtNotification();
            }
            break;
        case ScratcherMode::FrontScratcher:
            // The first front model only sets the card up; a quick scratch is acted on when the
            // model is delivered again after that.
            if (!_setUpAsFront)
                SetUpFront();
            else if (_model->QuickScratchPressed)
                RevealEverything();
            break;
        case ScratcherMode::CompactButLooksFull:
        case ScratcherMode::Compact:
            if (!_setUpAsCompact) {
                _setUpAsCompact = true;
                RaisePropertyChanged("Mode");
                RaisePropertyChanged("BottomStub");
                StartArtNotification();
            }
            EnableScratching(false);
            break;
        case ScratcherMode::StaticImage: break;
    }

    // Comes after the role switch, so the card is already set up when its animation starts. The
    // order of the tests matters: a redeem-all wins over the animation for the card's role.
    if (_model->TriggerCompletedAnimation) {
        if (ScratcherV2Model::RedeemAllPressed) {
            // The model is shared with the lobby, so the lobby sees this mode too. The trigger
            // name ends in the card's index: the front card gets ScratcherRedeemAll0 and the one
            // behind it ScratcherRedeemAll1.
            _model->Mode = ScratcherMode::StaticImage;
            RaisePropertyChanged("Mode");
            RaiseTrigger("ScratcherRedeemAll" + std::to_string(_model->Index));
        } else if (_model->Mode == ScratcherMode::Compact || _model->Mode == ScratcherMode::CompactButLooksFull) {
            RaiseTrigger("ScratcherMoveUpCompact");
        } else if (_model->Mode == ScratcherMode::BackgroundScratcher) {
            RaiseTrigger("ScratcherMoveUpBackground");
        } else if (_model->Mode == ScratcherMode::FrontScratcher) {
            RaiseTrigger("ScratcherGoAway");
        }
    }

    // Moves the card to where its root has been animated to and then sets the root's offset back
    // to zero, so the picture stays in place. Both steps are needed: moving the card carries its
    // child along, and without the reset the root would be shifted by the same distance twice.
    if (_model->RecenterRoot && _animatedRoot) {
        Engine::Transform& card = GetTransform();
        Engine::Transform& root = _animatedRoot->GetTransform();
        card.SetPosition(card.Position() + (root.Position() - card.Position()));
        root.SetLocalPosition({0.0f, 0.0f});
    }
}

void ScratcherV2ViewModel::TakeTypeResources() {
    // The table is built once. While the art service is absent the table stays unset, which is
    // what makes the next model try again.
    if (!_resourcesByType) {
        const auto* art = FindService<ScratchersV2StaticImages>();
        if (!art) return;  // the art is not in yet: the next model looks again
        _resourcesByType.emplace();
        for (const auto& resources : art->Scratchers) _resourcesByType->emplace(resources.Type, resources);
        const auto common = _resourcesByType->find(ScratcherV2Type::Common);
        if (common != _resourcesByType->end()) _typeResources = common->second;
    }
    const auto& card = _model ? _model->Scratcher : nullptr;
    // A missing card or type id is passed on as an empty id, so the conversion decides which type
    // it stands for.
    const ScratcherV2Type type = ConvertTypeIdToEnum(card ? card->PrizeBoxTypeId : std::nullopt);
    if (_typeResources && _typeResources->Type == type) return;
    // A type without an entry ends with no resources at all, not with the common ones or those of
    // the previous card. Code that reads _typeResources therefore tests it first.
    const auto found = _resourcesByType->find(type);
    if (found != _resourcesByType->end())
        _typeResources = found->second;
    else
        _typeResources.reset();
}

void ScratcherV2ViewModel::ScaleForStackPosition() {
    // The front card returns here and keeps the scale it has; on an iPad that includes the one
    // given in OnCreated. For the others the iPad factor is multiplied in below, because
    // SetLocalScale replaces the earlier scale.
    if (!_model || _model->Index < 1) return;
    const float rootHeight = _animatedRoot ? _animatedRoot->GetTransform().LocalPosition().y : 0.0f;
    float scale = StackScalePercent(_model->Index, _model->CollectionSpacing, _scaleFactor, rootHeight) / 100.0f;
    if (ScratcherV2Model::IsIpad) scale *= ScratcherV2Model::IpadScale;
    GetTransform().SetLocalScale({scale, scale});
}

void ScratcherV2ViewModel::SetUpFront() {
    // Set before anything else and not cleared in this method, so later front models go to the
    // quick-scratch test instead of dealing the cells anew.
    _setUpAsFront = true;
    SetIsScratching(false);
    _segueInProgress = false;
    LayOutCells();
    if (auto* stage = FindService<ScratcherV2StageViewModel>(); stage && _typeResources && _typeResources->Material)
        stage->CaptureScratcherImage(_typeResources->Material,
                                     [self = Engine::Ref<ScratcherV2ViewModel>(this)](const auto& texture) {
                                         // The texture may arrive after the card has gone, so the
                                         // callback holds an engine reference and tests it before
                                         // touching the card.
                                         if (!self) return;
                                         self->_scratchableTexture = texture;
                                         self->RaisePropertyChanged("ScratchableArea");
                                     });
    EnableScratching(true);
    // Intact is the state from which scratching, the help side and the reveal are all allowed. The
    // cells are dealt before it is reported, so a listener finds them ready.
    SetStatus(ScratchStatus::Intact);
    RaiseTrigger("ScratcherEnable_VFX");
    RaisePropertyChanged("Mode");
    StartArtNotification();
}

void ScratcherV2ViewModel::LayOutCells() {
    // The pad decides the number of cells, because RevealCell uses the pad's target number
    // directly as an index into _cells. Without a pad there are no cells, and no prize can be
    // placed.
    const int count = _sketchPad ? _sketchPad->NumberOfTargets() : 0;
    _cells.clear();
    for (int i = 0; i < count; ++i) {
        auto cell = std::make_shared<CellModel>();
        cell->Index = i;
        _cells.push_back(std::move(cell));
    }
    _fillerValues.assign(std::begin(ScratcherV2CardFillerValues), std::end(ScratcherV2CardFillerValues));
    _hasMatchPrize = false;
    const auto card = _model ? _model->Scratcher : nullptr;
    // Without a card the cells stay blank, but the screen is still told, since the previous cells
    // are gone.
    if (!card) return RaisePropertyChanged("ScratcherCells");

    using Content = std::shared_ptr<Duvevoze::Common::PrizeBoxes::PrizeBoxContentDto>;
    Content match;
    std::vector<Content> instants;
    if (!card->Contents) ScratcherV2CardLog(LogLevel::Warn, "Scratcher " + card->Id.value_or("") + " has no contents");
    if (card->Contents)
        for (const auto& content : *card->Contents) {
            if (!content) {
                ScratcherV2CardLog(LogLevel::Warn, "Scratcher " + card->Id.value_or("") + " holds an empty content");
                continue;
            }
            if (!content->CommodityKey)
                ScratcherV2CardLog(LogLevel::Warn, "Scratcher " + card->Id.value_or("") + " holds a content without a key");
            if (ScratcherV2CardIsMatch(*content))
                match = content;  // the last one counts
            else
                instants.push_back(content);
        }

    _random.seed(static_cast<std::mt19937::result_type>(std::chrono::steady_clock::now().time_since_epoch().count()));
    // Shuffles the cell positions by giving each a random key and sorting by it; equal keys fall
    // back to the position. Keys 70, 10 and 40 for positions 0, 1 and 2 give the order 1, 2, 0.
    std::vector<std::pair<uint32_t, int>> keyed;
    for (int i = 0; i < count; ++i) keyed.emplace_back(static_cast<uint32_t>(_random()), i);
    std::sort(keyed.begin(), keyed.end());
    std::vector<int> order;
    for (const auto& [key, position] : keyed) order.push_back(position);

    // Takes a prize's quantity out of the fillers, so that no filler shows the same number as a
    // placed prize. A prize of 5 removes the 5; a prize of 7, or a second prize of 5, finds
    // nothing to remove.
    const auto removeFiller = [this](int32_t value) {
        const auto at = std::find(_fillerValues.begin(), _fillerValues.end(), value);
        if (at != _fillerValues.end()) _fillerValues.erase(at);
    };
    std::vector<int32_t> prizeQuantities;
    // One cursor runs through the shuffled order for both kinds of prize, so no two share a cell.
    // With nine cells, a match prize takes order[0] to order[2] and the first instant prize takes
    // order[3].
    size_t next = 0;
    if (match) {
        _hasMatchPrize = true;
        removeFiller(match->Quantity);
        prizeQuantities.push_back(match->Quantity);
        for (; next < order.size() && next < NumRequiredMatchCells; ++next) {
            auto& cell = *_cells[static_cast<size_t>(order[next])];
            cell.Value = match->Quantity;
            cell.Commodity = match->CommodityKey.value_or("");
            cell.Type = CellModel::RewardType::Match3;
        }
    }
    for (const auto& instant : instants) {
        // More prizes than cells: the rest are not placed. [dc:scratcher-v2-extra-instants]
        if (next >= order.size()) {
            ScratcherV2CardLog(LogLevel::Warn, "Scratcher " + card->Id.value_or("") + " holds more prizes than cells");
            break;
        }
        removeFiller(instant->Quantity);
        prizeQuantities.push_back(instant->Quantity);
        auto& cell = *_cells[static_cast<size_t>(order[next++])];
        cell.Value = instant->Quantity;
        cell.Commodity = instant->CommodityKey.value_or("");
        cell.Type = CellModel::RewardType::Instant;
    }

    // The fillers take distinct values until every value has been shown once;
    // then the round starts again. [dc:scratcher-v2-filler-rounds]
    std::set<int32_t> used(prizeQuantities.begin(), prizeQuantities.end());
    const auto allUsed = [&] {
        return std::all_of(_fillerValues.begin(), _fillerValues.end(), [&](int32_t v) { return used.count(v) > 0; });
    };
    // Needs the prizes to be placed already: it fills the cells whose type is still None and
    // relies on the prize quantities being out of _fillerValues.
    for (auto& cellPtr : _cells) {
        auto& cell = *cellPtr;
        cell.Revealed = CellModel::CellRevealed::No;
        // Stands before the skip below, so prize cells get their winning background as well.
        cell.WinningBackground = _typeResources ? _typeResources->WinningCellBackground : nullptr;
        // If the prizes have used up every filler value, the remaining cells keep the model's
        // default value and commodity.
        if (cell.Type != CellModel::RewardType::None || _fillerValues.empty()) continue;
        // A random start, then a walk forward to the first unused value, wrapping at the end. With
        // 1, 2, 20, 50, 100, 200 left and 50 already shown, a start at 50 yields 100.
        size_t at = std::uniform_int_distribution<size_t>(0, _fillerValues.size() - 1)(_random);
        // Must come before the walk, which would not end if every value were used. After the reset
        // only prize quantities count as used, and those have been erased from the list, so a free
        // value exists.
        if (allUsed()) {
            used.clear();
            used.insert(prizeQuantities.begin(), prizeQuantities.end());
        }
        while (used.count(_fillerValues[at]) > 0) at = (at + 1) % _fillerValues.size();
        cell.Value = _fillerValues[at];
        used.insert(cell.Value);
        cell.Commodity =
            ScratcherV2CardFillerCommodities[std::uniform_int_distribution<size_t>(0, std::size(ScratcherV2CardFillerCommodities) - 1)(_random)];
    }
    RaisePropertyChanged("ScratcherCells");
}

void ScratcherV2ViewModel::StartArtNotification() { StartRoutine(NotifyArt(Engine::Ref<ScratcherV2ViewModel>(this))); }

// Announces the art in three batches over successive frames, so the bound images are not all asked
// for in one. The reference is passed by value so that the coroutine keeps its own copy, and it is
// tested after each wait because the card may be gone by then.
Engine::Routine ScratcherV2ViewModel::NotifyArt(Engine::Ref<ScratcherV2ViewModel> self) {
    if (!self) co_return;
    self->RaisePropertyChanged("ScratcherType");
    self->RaisePropertyChanged("CloseButton");
    self->RaisePropertyChanged("HelpButton");
    co_await Engine::WaitFrame();
    if (!self) co_return;
    self->RaisePropertyChanged("ScratchableBackground");
    self->RaisePropertyChanged("BackButton");
    co_await Engine::WaitFrame();
    if (!self) co_return;
    self->RaisePropertyChanged("StaticScratchSurface");
    self->RaisePropertyChanged("StaticScratcherImage");
}

// ---- revealing ----

void ScratcherV2ViewModel::RevealCell(int cell) {
    // A target number outside the dealt cells, or a hit on a card that is not in front, is
    // dropped.
    if (!IsFrontScratcher() || cell < 0 || static_cast<size_t>(cell) >= _cells.size()) return;
    // Ages the previous hit from JustRevealed to Yes, so at most one cell is JustRevealed at a
    // time. This runs before the repeat test, so hitting an uncovered cell again also ends that
    // state.
    for (auto& each : _cells)
        if (each->Revealed == CellModel::CellRevealed::JustRevealed) each->Revealed = CellModel::CellRevealed::Yes;
    const CellPtr hit = _cells[static_cast<size_t>(cell)];
    // Without this a second stroke over the same match cell would be counted as another one, and
    // two cells could complete the match.
    if (hit->Revealed != CellModel::CellRevealed::No) return;
    hit->Revealed = CellModel::CellRevealed::JustRevealed;
    if (hit->Type == CellModel::RewardType::Instant) hit->TriggerFinalAnimation = true;
    if (hit->Type == CellModel::RewardType::Match3) {
        _revealedMatchCells.push_back(hit);
        // The test for exactly two starts the first pop on both cells together; one match cell
        // alone shows nothing yet. The third cell skips that pop and ends the card.
        if (_revealedMatchCells.size() == 2)
            for (auto& match : _revealedMatchCells) match->TriggerInitialAnimation = true;
        if (_revealedMatchCells.size() == static_cast<size_t>(NumRequiredMatchCells)) RevealEverything();
    }
    // A card without a match prize ends once every cell is uncovered.
    // [dc:scratcher-v2-no-match-reveals]
    if (!_hasMatchPrize && std::none_of(_cells.begin(), _cells.end(), [](const CellPtr& c) {
            return c->Revealed == CellModel::CellRevealed::No;
        }))
        RevealEverything();
    RaiseAllPropertiesChanged();
}

void ScratcherV2ViewModel::RevealEverything() {
    // Once per card: a quick scratch after the third match cell (or the
    // reverse) does not report Revealing again. [dc:scratcher-v2-status-forward]
    if (_status == ScratchStatus::Revealing || _status == ScratchStatus::Revealed) return;
    // Both surfaces go, the scratchable one and its static picture, so that nothing covers the
    // cells while they animate.
    _showScratchableSurface = false;
    _showStaticScratchableSurface = false;
    RaisePropertyChanged("ShowScratchableSurface");
    RaisePropertyChanged("ShowStaticScratchableSurface");
    // The flags are set before ScratcherCells is announced, so cells refreshed by it find them.
    // The Revealed values are left alone: after a quick scratch a cell may still read No.
    for (auto& cell : _cells) cell->TriggerFinalAnimation = true;
    RaisePropertyChanged("ScratcherCells");
    SetStatus(ScratchStatus::Revealing);
    // Without a match prize no match animation will end the card: it reads
    // Revealed after the delay. [dc:scratcher-v2-no-match-reveals]
    if (!_hasMatchPrize) _revealReport = StartRoutine(ReportRevealed(Engine::Ref<ScratcherV2ViewModel>(this), _revealEventDelay));
}

void ScratcherV2ViewModel::SetScratched(bool scratched) {
    // Once the card is revealing, a late report of the pad does not take it
    // back. [dc:scratcher-v2-status-forward]
    if (_status != ScratchStatus::Intact && _status != ScratchStatus::Scratched) return;
    // The pad's report works both ways here: a card that was Scratched can go back to Intact.
    SetStatus(scratched ? ScratchStatus::Scratched : ScratchStatus::Intact);
}

void ScratcherV2ViewModel::OnMatchAnimationComplete() {
    if (!IsFrontScratcher() || !_hasMatchPrize) return;
    // Compares for exactly the required number, so the third finished cell starts the report and
    // any later event does not start a second one.
    if (++_finishedMatchAnimations != NumRequiredMatchCells) return;
    _revealReport = StartRoutine(ReportRevealed(Engine::Ref<ScratcherV2ViewModel>(this), _revealEventDelay));
}

Engine::Routine ScratcherV2ViewModel::ReportRevealed(Engine::Ref<ScratcherV2ViewModel> self, float delay) {
    // The card may be destroyed during the wait, hence the test afterwards. Both callers keep the
    // routine's handle in _revealReport so that OnDeactivated can stop it.
    co_await Engine::WaitSeconds(delay);
    if (self) self->SetStatus(ScratchStatus::Revealed);
}

void ScratcherV2ViewModel::OnRefreshing(bool refreshing) {
    if (!IsFrontScratcher()) return;
    if (refreshing) {
        // Besides the pad, this flag also stops ParticleStep in OnFrame. For a card already
        // revealing it stays set when the refresh ends and is cleared in AnimationGoAwayComplete.
        _isRedeemingRewards = true;
        EnableScratching(false);
        return;
    }
    // A refresh that was not this card's redeem (cards obtained meanwhile)
    // gives a card not yet revealing its strokes back; otherwise the card
    // could never be scratched again. [dc:scratcher-v2-refresh-gives-back]
    if (_isRedeemingRewards && (_status == ScratchStatus::Intact || _status == ScratchStatus::Scratched)) {
        _isRedeemingRewards = false;
        // A card showing its help side stays locked; BackToScratcher unlocks it when the player
        // turns it back.
        EnableScratching(!_isFlipped);
    }
}

// ---- actions ----

void ScratcherV2ViewModel::HowToPlay() {
    // Once the card is revealing it can no longer be turned over, so its closing animations are
    // not mixed with a flip.
    if (_status != ScratchStatus::Intact && _status != ScratchStatus::Scratched) return;
    SetIsFlipped(true);
    EnableScratching(false);
    RaiseTrigger("ScratcherFlipToBack");
}

void ScratcherV2ViewModel::BackToScratcher() {
    // The pad is enabled as the turn back starts, but IsFlipped stays true until
    // ScratcherFinishedFlipping is called.
    EnableScratching(true);
    RaiseTrigger("ScratcherFlipToFront");
}

void ScratcherV2ViewModel::ScratcherFinishedFlipping() { SetIsFlipped(false); }

void ScratcherV2ViewModel::ScratcherFlipComplete() {
    // Swaps the static picture for the live surface, so strokes show again after a flip.
    _showScratchableSurface = true;
    _showStaticScratchableSurface = false;
    RaisePropertyChanged("ShowScratchableSurface");
    RaisePropertyChanged("ShowStaticScratchableSurface");
    RaisePropertyChanged("CanScratch", true);
}

// From here until HandleAnimationMoveUpComplete, OnFrame recomputes the card's scale from the
// height of its root.
void ScratcherV2ViewModel::AnimationIsMoving() { _isMovingUp = true; }

void ScratcherV2ViewModel::HandleAnimationMoveUpComplete() {
    _isMovingUp = false;
    DomainEvents::Raise(ScratchersV2MoveUpAnimationCompleteEvent::Instance);
}

void ScratcherV2ViewModel::HandleAnimationSlideInComplete() {
    // Changes the model shared with the lobby, and only from the full-looking mode. A card that
    // has since become background or front keeps its mode, though Mode is announced either way.
    if (_model && _model->Mode == ScratcherMode::CompactButLooksFull) _model->Mode = ScratcherMode::Compact;
    RaisePropertyChanged("Mode");
}

void ScratcherV2ViewModel::AnimationGoAwayComplete() {
    DomainEvents::Raise(ScratchersV2GoAwayAnimationCompleteEvent::Instance);
    // Undoes what OnRefreshing(true) did for a card whose rewards were being redeemed; a card that
    // left for another reason has nothing to give back.
    if (!_isRedeemingRewards) return;
    EnableScratching(true);
    _isRedeemingRewards = false;
}

void ScratcherV2ViewModel::HandleAnimationRedeemAllComplete() {
    DomainEvents::Raise(ScratchersV2RedeemAllAnimationCompleteEvent::Instance);
}

// ---- life cycle ----

void ScratcherV2ViewModel::OnCreated() {
    ViewModel::OnCreated();
    if (ScratcherV2Model::IsIpad) GetTransform().SetLocalScale({ScratcherV2Model::IpadScale, ScratcherV2Model::IpadScale});
    // The scratchable image is found by its object's name, so renaming that object in the template
    // would leave _scratchableArea null. The first match is taken.
    for (auto* image : GetComponentsInChildren<Engine::UI::RawImage>(true))
        if (image->GetGameObject().Name() == "ScratchableArea") {
            _scratchableArea = image;
            break;
        }
}

void ScratcherV2ViewModel::OnActivated() {
    ViewModel::OnActivated();
    _mainCamera = Engine::UI::Camera::Main(GetWorld());
    // The handlers capture an engine reference rather than a raw pointer and test it, since an
    // event can outlast the card.
    const Engine::Ref<ScratcherV2ViewModel> self(this);
    _onMatchAnimationComplete = DomainEvents::Subscribe<ScratchersV2CellMatchAnimationCompleteEvent>([self](const auto&) {
        if (self) self->OnMatchAnimationComplete();
    });
    _onRefreshing = DomainEvents::Subscribe<ScratchersV2IsRefreshingEvent>([self](const ScratchersV2IsRefreshingEvent& e) {
        if (self) self->OnRefreshing(e.IsRefreshing);
    });
    // SetData makes the same search, so whichever runs first finds the pad. The pad's signals are
    // connected here alone, and only if a pad is found by now.
    if (!_sketchPad) _sketchPad = GetComponentInChildren<SketchPadV2>(true);
    if (auto* pad = _sketchPad.Get()) {
        _onCellHit = pad->OnTargetCellHit().Connect([self](int cell) {
            if (self) self->RevealCell(cell);
        });
        _onScratched = pad->OnScratched().Connect([self](bool scratched) {
            if (self) self->SetScratched(scratched);
        });
    }
}

void ScratcherV2ViewModel::OnDeactivated() {
    _initialLoad = true;
    // Stops a Revealed report still waiting out its delay, so a card that has been switched off
    // does not announce itself later.
    if (_revealReport) StopRoutine(_revealReport);
    _revealReport = {};
    _onMatchAnimationComplete = {};
    _onRefreshing = {};
    _onCellHit = {};
    _onScratched = {};
    ViewModel::OnDeactivated();
}

void ScratcherV2ViewModel::OnWillTransitionOut() {
    ViewModel::OnWillTransitionOut();
    _showScratchableSurface = true;
    _showStaticScratchableSurface = false;
    RaisePropertyChanged("ShowScratchableSurface");
    RaisePropertyChanged("ShowStaticScratchableSurface");
    RaisePropertyChanged("CanScratch", true);
}

void ScratcherV2ViewModel::HandleSegueBegin() {
    ViewModel::HandleSegueBegin();
    _segueInProgress = true;
    RaisePropertyChanged("TransitionComplete");
}

void ScratcherV2ViewModel::HandleSegueComplete() {
    ViewModel::HandleSegueComplete();
    _segueInProgress = false;
    RaisePropertyChanged("TransitionComplete");
}

void ScratcherV2ViewModel::OnFrame() {
    ViewModel::OnFrame();
    // The particle step rests while rewards are being redeemed, so a press then neither moves the
    // particles nor changes IsScratching.
    if (!_isRedeemingRewards) ParticleStep();
    if (_isMovingUp) ScaleForStackPosition();
}

// Raises the particle triggers only on a change: On when a press enters the pad's area, Off when
// it leaves the area, is released, or the card can no longer be scratched. _isScratching remembers
// which was raised last, so holding still does not repeat a trigger every frame.
void ScratcherV2ViewModel::ParticleStep() {
    const Engine::Input& input = GetWorld().GetInput();
    const bool down = input.GetMouseButton(0) || input.GetMouseButtonDown(0) || input.TouchCount() > 0;
    auto* rect = _sketchPad ? _sketchPad->GetGameObject().GetComponent<Engine::UI::RectTransform>() : nullptr;
    if (!down || !_showScratchableSurface || !IsFrontScratcher() || !rect) {
        if (_isScratching) {
            RaiseTrigger("ScratcherParticleOff");
            SetIsScratching(false);
        }
        return;
    }
    // Any press while the front card's surface is showing ends the initial state, even one outside
    // the pad; OnDeactivated sets it again.
    SetInitialLoad(false);
    // The first touch gives the position only when the mouse button is not held; otherwise the
    // mouse position is used.
    const Engine::Vec2 screen =
        input.TouchCount() > 0 && !input.GetMouseButton(0) ? input.GetTouch(0).position : input.MousePosition();
    Engine::Vec2 local;
    const bool onPlane =
        Engine::UI::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screen, _mainCamera.Get(), local);
    const Engine::Rect area = rect->GetRect();
    // The comparisons are strict, so a point on the edge counts as outside: with an area from -100
    // to 100, x = 99 scratches and x = 100 does not.
    if (onPlane && local.x > area.XMin() && local.x < area.XMax() && local.y > area.YMin() && local.y < area.YMax()) {
        // The point is in the pad's own space and is used unchanged as the particles' local
        // position, so their parent must share that origin and scale for them to sit under the
        // finger.
        if (_particleTransform) _particleTransform->GetTransform().SetLocalPosition(local);
        if (!_isScratching) {
            RaiseTrigger("ScratcherParticleOn");
            SetIsScratching(true);
        }
    } else if (_isScratching) {
        RaiseTrigger("ScratcherParticleOff");
        SetIsScratching(false);
    }
}

}  // namespace Zidavo::Client
