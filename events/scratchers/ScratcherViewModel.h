#pragma once
// ScratcherViewModel: the first version's card screen. One card of six prize
// cells under a scratchable cover, set up from the scratchers manager's
// current scratcher: a winning card shows its prize in three cells and
// filler amounts in the other three, a losing card six bonus-roll amounts
// with no amount three times. The scratch pad reports the cells uncovered;
// once every deciding cell is (the three prize cells, or all six), a pop-up
// tells the result and the scratcher is redeemed, once per card. From the
// pop-up the player plays the next card (the used one is captured and curls
// away, UsedScratcherViewModel) or goes to the scratchers' store.
//
//   loader.LoadSceneForViewModel<ScratcherViewModel>([](ScratcherViewModel& s) { s.ResetScratcher(true); ... });
//
// While the manager has no manifest the card is not set up and scratching is
// off: the screen says the cards are loading and sets a card up as soon as
// the manifest is in.
//
// ScratchersStaticImages holds the pictures the screen and the used-card
// page use; the first registered copy stays.
//
// Main thread.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/Math.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Assets.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class ScratchersManager;
class SketchPad;
class UsedScratcherViewModel;

class ScratchersStaticImages : public Engine::Component {
    ENGINE_CLASS(ScratchersStaticImages, Engine::Component)
public:
    std::shared_ptr<Engine::UI::Sprite> ScratcherHowToPlay;
    std::shared_ptr<Engine::UI::Sprite> ScratcherHowToPlayHighlight;
    std::shared_ptr<Engine::UI::Texture2D> DefaultScratcher;

protected:
    void OnFirstFrame() override;
    void OnTeardown() override;
};

class ScratcherViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(ScratcherViewModel, KivoGUI::ViewModel)
public:
    static constexpr int CellCount = 6;
    static constexpr std::array<int, 8> FillerAmounts{1, 2, 5, 10, 20, 50, 100, 200};
    static constexpr double PopUpLockSeconds = 0.5;

    static void Describe(Engine::ClassBuilder<ScratcherViewModel>& c);

    // --- set in the template -------------------------------------------------
    Engine::Ref<Engine::GameObject> _sketchStage;
    Engine::Ref<SketchPad> _sketchPad;
    Engine::Ref<Engine::GameObject> _particalEffectPos;
    Engine::Ref<Engine::UI::RectTransform> _scratcherArea;
    Engine::Ref<UsedScratcherViewModel> _usedScratcherViewModel;
    float _particleSystemActivationThresholdDistance = 100.0f;
    Engine::Color _commonColor{255.0f / 255, 214.0f / 255, 0.0f, 1.0f};
    Engine::Color _winningColor{243.0f / 255, 250.0f / 255, 1.0f, 1.0f};

    // --- what views bind -----------------------------------------------------
    bool CanScratch() const;
    bool ShowScratchBlocker() const;
    bool HasScratchers() const;
    int ScratcherCount() const;
    bool IsLoading() const { return _awaitingManifest; }
    bool IsScratching() const { return _isScratching; }
    bool IsWinner() const { return _isWinner; }
    bool ShowPopUp() const { return _showPopUp; }
    bool ShowWinningScratcherParticleEffect() const { return _showWinningScratcherParticleEffect; }
    bool PopUpButtonLockout() const { return _popUpButtonLockout; }
    bool EnableParticles() const { return _enableParticles; }
    bool ShowUsedScratcherImage() const { return _showUsedScratcherImage; }
    void SetShowUsedScratcherImage(bool value) { _showUsedScratcherImage = value; }
    bool InitialLoad() const { return _initialLoad; }
    void SetInitialLoad(bool value);
    bool TransitionComplete() const { return !_segueInProgress; }
    const std::shared_ptr<Engine::UI::Texture2D>& UsedScratcher() const { return _usedScratcherTexture; }
    const std::shared_ptr<Engine::UI::Sprite>& HowToPlayIcon() const { return _howToPlayIcon; }
    std::string BannerTitle() const;
    std::string PrizeLabel() const;
    std::string CallToActionLabel() const;
    std::string LoadingLabel() const;
    int CellValue(int cell) const { return _cellValue[Index(cell)]; }
    const std::string& CellCommodity(int cell) const { return _cellCommodity[Index(cell)]; }
    bool CellWinner(int cell) const { return _cellWinner[Index(cell)]; }
    bool CellRevealed(int cell) const { return _cellRevealed[Index(cell)]; }
    bool CellDeciding(int cell) const { return _targetsNeededForCompletion[Index(cell)]; }
    Engine::Color CellTextColor(int cell) const;
    bool IsScratcherRevealed() const { return _scratcherRevealed; }
    bool IsHelpShowing() const { return _isHelpShowing; }
    bool IsFlipping() const { return _isFlipping; }
    bool IsOnline() const { return _isOnline; }

    // --- commands ------------------------------------------------------------
    void Dismiss();
    void HowToPlay();
    void BackToScratcher();
    void PlayAnotherScratcher();
    void GetMoreScratchers();

    // --- called by others ----------------------------------------------------
    // Sets a card up from the manager's current scratcher.
    void ResetScratcher(bool resetUsedScratcher);
    // The used card's page has slid away.
    void ScratcherFlipComplete();
    // The pad reported a cell uncovered.
    void UncoverCell(int cell);

    // Removes from `pool` every value occurring at least `maxRepeats` times in `values`.
    static void RemoveDuplicates(const std::vector<int>& values, std::vector<int>& pool, int maxRepeats);
    static std::string GetCommodityDisplayName(const std::string& commodityKey, int quantity);

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnFrame() override;
    void OnTeardown() override;
    void OnAppPaused(bool paused) override;
    void HandleSegueBegin() override;
    void HandleSegueComplete() override;
    void OnWillTransitionOut() override;

private:
    static std::size_t Index(int cell) { return static_cast<std::size_t>(cell < 0 ? 0 : cell >= CellCount ? CellCount - 1 : cell); }
    void SetIsScratching(bool value);
    void NotifyCells();
    void NotifyPopUp();
    void RevealedTest();
    void ShowThePopUp();
    void ClearCards();
    void GiveFiller(std::size_t cell, std::vector<int>& pool, const std::string& nameKey);
    ScratchersManager* Manager() const;
    Engine::Routine NextCard();
    void CaptureUsedCard();
    static Engine::Routine UnlockPopUp(Engine::Ref<ScratcherViewModel> self);

    std::array<int, CellCount> _cellValue{};
    std::array<std::string, CellCount> _cellCommodity{};
    std::array<bool, CellCount> _cellWinner{};
    std::array<bool, CellCount> _cellRevealed{};
    std::array<bool, CellCount> _targetsNeededForCompletion{};
    std::shared_ptr<Engine::UI::Sprite> _howToPlayIcon;
    std::shared_ptr<Engine::UI::Texture2D> _usedScratcherTexture;
    Engine::Ref<Engine::UI::Camera> _mainCamera;
    int _commodityValue = 0;
    std::string _commodityKey;
    std::string _commodityDisplayName;
    bool _canRedeemScratcher = true;
    bool _canScratch = true;
    bool _initialLoad = true;
    bool _isWinner = false;
    bool _showPopUp = false;
    bool _scratcherRevealed = false;
    bool _showUsedScratcherImage = false;
    bool _popUpButtonLockout = false;
    bool _showWinningScratcherParticleEffect = false;
    bool _segueInProgress = false;
    bool _isScratching = false;
    bool _isLastScratcher = false;
    bool _isHelpShowing = false;
    bool _isFlipping = false;
    bool _isOnline = true;
    bool _enableParticles = true;
    // A card was set up from a scratcher (and not yet redeemed or replaced).
    bool _hasCard = false;
    // No manifest yet: the card waits for it.
    bool _awaitingManifest = false;
    Engine::Vec2 _lastParticleSystemActivationPosition;
    Engine::Subscription _onManager;
    Engine::Subscription _onCell;
    Duvevoze::Client::Services::DomainEventSubscription _onConnectivity;
};


}  // namespace Zidavo::Client
