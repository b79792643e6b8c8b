#pragma once
// The second version's card screen: one card of the lobby's stack. The front
// card lays out a grid of prize cells under a scratchable surface (three equal
// match cells carry the card's main prize, instant cells win on their own,
// the rest are fillers with distinct amounts), the scratch pad reports the
// cells uncovered, and the card reports its progress (ScratchersV2StatusEvent)
// to the lobby, which redeems it once it reads Revealed. The card behind is a
// static picture, the rest compact cards scaled by their stack position; the
// card plays the stack animations the lobby asks for, turns to a help side
// and drives the scratching particles.
//
//   card.SetData(Engine::Value::BoxShared(model));   // a ScratcherV2Model; again on each change of the lobby's list
//   card.RevealCell(4);                               // what the pad reports once a cell's targets are all touched
//
// Each ScratchersV2CellViewModel shows one ScratchersV2CellModel of the card's
// ScratcherCells and plays its pops.
//
// Main thread.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/Math.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"
#include "engine/ui/Camera.h"
#include "engine/ui/controls/Assets.h"
#include "events/scratchers/ScratcherStage.h"
#include "events/scratchers/ScratcherV2Model.h"
#include "events/scratchers/ScratchersV2Manager.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Engine::UI {
class RawImage;
}

namespace Zidavo::Client {

class SketchPadV2;

struct ScratchersV2CellModel {
    // Filler, one of the three match cells, or an instant prize.
    enum class RewardType { None = 0, Match3 = 1, Instant = 2 };
    enum class CellRevealed { No = 0, JustRevealed = 1, Yes = 2 };

    RewardType Type = RewardType::None;
    CellRevealed Revealed = CellRevealed::No;
    // The quantity shown in the cell.
    int32_t Value = 0;
    // The commodity key whose icon the cell shows.
    std::string Commodity;
    std::shared_ptr<Engine::UI::Sprite> WinningBackground;
    bool TriggerInitialAnimation = false;
    bool TriggerFinalAnimation = false;
    Engine::Color QuantityColor{1, 1, 1, 1};
    Engine::Color CommodityColor{1, 1, 1, 1};
    // Bound by the cell view; nothing here sets it.
    bool Winner = false;
    int32_t Index = 0;
};

class ScratchersV2CellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(ScratchersV2CellViewModel, KivoGUI::ViewModel)
public:
    using ModelPtr = std::shared_ptr<ScratchersV2CellModel>;

    static void Describe(Engine::ClassBuilder<ScratchersV2CellViewModel>& c);

    // Template value: the colour of the cell's quantity text.
    Engine::Color _defaultQuantityColor{1, 1, 1, 1};

    // Takes a boxed ModelPtr; runs the cell's animations on every call.
    void SetData(const Engine::Value& data) override;
    const ModelPtr& Model() const { return _model; }

    int Type() const { return _model ? static_cast<int>(_model->Type) : 0; }
    bool Winner() const { return _model && _model->Winner; }
    std::string QuantityText() const { return std::to_string(_model ? _model->Value : 0); }
    std::string CommodityKey() const { return _model ? _model->Commodity : std::string(); }
    Engine::Color QuantityColor() const { return _model ? _model->QuantityColor : _defaultQuantityColor; }
    Engine::Color CommodityColor() const { return _model ? _model->CommodityColor : Engine::Color{1, 1, 1, 1}; }
    std::shared_ptr<Engine::UI::Sprite> WinningBackground() const { return _model ? _model->WinningBackground : nullptr; }

    // The end of a match animation.
    void AnimateMatch3Complete();

private:
    ModelPtr _model;
    bool _initialAnimationFired = false;
    bool _finalAnimationFired = false;
};

class ScratcherV2ViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(ScratcherV2ViewModel, KivoGUI::ViewModel)
public:
    using ModelPtr = std::shared_ptr<ScratcherV2Model>;
    using CellPtr = std::shared_ptr<ScratchersV2CellModel>;
    using CellList = std::vector<CellPtr>;

    static constexpr const char* Match3Tag = "Match";
    static constexpr int NumRequiredMatchCells = 3;

    static void Describe(Engine::ClassBuilder<ScratcherV2ViewModel>& c);

    // --- set in the template -------------------------------------------------
    // Seconds between the end of the third match animation and Revealed.
    float _revealEventDelay = 1.0f;
    // The scale step per stack position, in percent.
    float _scaleFactor = 5.0f;
    // Carries the scratch particles.
    Engine::Ref<Engine::GameObject> _particleTransform;
    // The pad; when empty it is looked up among the card's children.
    Engine::Ref<SketchPadV2> _sketchPad;

    // --- called by the lobby -------------------------------------------------
    // Takes a boxed ModelPtr (see the file's head).
    void SetData(const Engine::Value& data) override;
    const ModelPtr& Model() const { return _model; }

    // --- what views bind -----------------------------------------------------
    ScratcherMode Mode() const { return _model ? _model->Mode : ScratcherMode::FrontScratcher; }
    const CellList& ScratcherCells() const { return _cells; }
    ScratchStatus Status() const { return _status; }
    bool ShowScratchableSurface() const { return _showScratchableSurface; }
    bool ShowStaticScratchableSurface() const { return _showStaticScratchableSurface; }
    bool IsScratching() const { return _isScratching; }
    bool InitialLoad() const { return _initialLoad; }
    bool IsFlipped() const { return _isFlipped; }
    bool IsFrontScratcher() const { return Mode() == ScratcherMode::FrontScratcher; }
    bool IsCompactMode() const { return Mode() == ScratcherMode::Compact; }
    bool TransitionComplete() const { return !_segueInProgress; }
    ScratchersV2Manager::ScratcherPtr CurrentScratcher() const;
    float CollectionSpacing() const { return _model ? _model->CollectionSpacing : 0.0f; }
    Engine::UI::RawImage* ScratchableArea() const;
    // The card type of the art in use (Unknown without art).
    ScratcherV2Type ScratcherType() const { return _typeResources ? _typeResources->Type : ScratcherV2Type::Unknown; }
    std::shared_ptr<Engine::UI::Sprite> BottomStub() const { return Art(&ScratcherV2TypeResources::BottomStub); }
    std::shared_ptr<Engine::UI::Sprite> ScratchableBackground() const {
        return Art(&ScratcherV2TypeResources::ScratchableBackground);
    }
    std::shared_ptr<Engine::UI::Sprite> CloseButton() const { return Art(&ScratcherV2TypeResources::CloseButton); }
    std::shared_ptr<Engine::UI::Sprite> HelpButton() const { return Art(&ScratcherV2TypeResources::HelpButton); }
    std::shared_ptr<Engine::UI::Sprite> BackButton() const { return Art(&ScratcherV2TypeResources::BackButton); }
    std::shared_ptr<Engine::UI::Sprite> StaticScratchSurface() const {
        return Art(&ScratcherV2TypeResources::ScratchableSurfaceImage);
    }
    std::shared_ptr<Engine::UI::Sprite> StaticScratcherImage() const { return Art(&ScratcherV2TypeResources::StaticImage); }
    // What the capture stage rendered for the front card (none before).
    const std::shared_ptr<Engine::UI::RenderTexture>& ScratchableTexture() const { return _scratchableTexture; }
    // The art of the card's type; none when the art has no entry for it.
    const std::optional<ScratcherV2TypeResources>& TypeResources() const { return _typeResources; }
    // Whether the pad takes strokes.
    bool IsScratchingEnabled() const { return _scratchingEnabled; }

    // --- actions of the buttons and animation ends ---------------------------
    // Only while Intact or Scratched.
    void HowToPlay();
    void BackToScratcher();
    void ScratcherFinishedFlipping();
    void ScratcherFlipComplete();
    void AnimationIsMoving();
    void HandleAnimationMoveUpComplete();
    void HandleAnimationSlideInComplete();
    void AnimationGoAwayComplete();
    void HandleAnimationRedeemAllComplete();

    // --- the pad's reports ---------------------------------------------------
    // A cell whose targets have all been touched (front card only).
    void RevealCell(int cell);
    // The pad's "scratched" report: Scratched, or Intact for false.
    void SetScratched(bool scratched);
    // Hides the surfaces, ends every cell and reads Revealing (the third match
    // cell, or quick scratch).
    void RevealEverything();

    // A prize's display name through the localization.
    static std::string GetCommodityDisplayName(const std::string& commodityKey, int quantity);
    // The stack scale in percent of the card at `index` whose root sits at
    // local height `rootHeight` (100 for the front card).
    static float StackScalePercent(int32_t index, float spacing, float scaleFactor, float rootHeight);

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnFrame() override;
    void OnWillTransitionOut() override;
    void HandleSegueBegin() override;
    void HandleSegueComplete() override;

private:
    std::shared_ptr<Engine::UI::Sprite> Art(std::shared_ptr<Engine::UI::Sprite> ScratcherV2TypeResources::*member) const {
        return _typeResources ? (*_typeResources).*member : nullptr;
    }
    void SetStatus(ScratchStatus status);
    void SetIsFlipped(bool value);
    void SetIsScratching(bool value);
    void SetInitialLoad(bool value);
    void EnableScratching(bool enabled);
    void TakeTypeResources();
    void ScaleForStackPosition();
    void LayOutCells();
    void SetUpFront();
    void ParticleStep();
    void StartArtNotification();
    static Engine::Routine NotifyArt(Engine::Ref<ScratcherV2ViewModel> self);
    static Engine::Routine ReportRevealed(Engine::Ref<ScratcherV2ViewModel> self, float delay);
    void OnMatchAnimationComplete();
    void OnRefreshing(bool refreshing);

    ModelPtr _model;
    CellList _cells;
    std::vector<int32_t> _fillerValues;
    std::vector<CellPtr> _revealedMatchCells;
    int _finishedMatchAnimations = 0;
    ScratchStatus _status = ScratchStatus::Intact;
    bool _setUpAsFront = false;
    bool _setUpAsBackground = false;
    bool _setUpAsCompact = false;
    bool _showScratchableSurface = true;
    bool _showStaticScratchableSurface = false;
    bool _initialLoad = true;
    bool _segueInProgress = false;
    bool _isScratching = false;
    bool _isRedeemingRewards = false;
    bool _isMovingUp = false;
    bool _isFlipped = false;
    bool _scratchingEnabled = false;
    bool _hasMatchPrize = false;
    std::optional<ScratcherV2TypeResources> _typeResources;
    std::optional<std::map<ScratcherV2Type, ScratcherV2TypeResources>> _resourcesByType;
    std::shared_ptr<Engine::UI::RenderTexture> _scratchableTexture;
    Engine::Ref<Engine::UI::RawImage> _scratchableArea;
    Engine::Ref<Engine::GameObject> _animatedRoot;
    Engine::Ref<Engine::UI::Camera> _mainCamera;
    std::mt19937 _random;
    Engine::RoutineHandle _revealReport;
    Duvevoze::Client::Services::DomainEventSubscription _onMatchAnimationComplete;
    Duvevoze::Client::Services::DomainEventSubscription _onRefreshing;
    Engine::Subscription _onCellHit;
    Engine::Subscription _onScratched;
};

}  // namespace Zidavo::Client
