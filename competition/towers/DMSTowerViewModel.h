#pragma once
// DMSTowerViewModel: the screen of one Vuzo Vadevi tower. Its tiers listed
// from the top down, each master with its flags (you, done, locked, the one
// above the highest ever beaten), level, average, difficulty and prizes; the
// player's position, streak and masters defeated; the timers of the next
// match and of the tower's end (re-announced every second); and the
// challenge button, which opens the game against the current master or, while
// the next entry has not opened, pays ahead to play now.
//
//   towers.OpenTowerScreen(tower);      // the manager sets `Tower` and pushes the screen
//   screen.IssueChallenge();            // the button: pay ahead, or download and open the game
//
// The game opens through the games manager (the board of the tower game with
// the tower turn submitter); `TowerScreenGameOpener` replaces that road. The
// screen stores itself in `Views` as "DMSTowerView" and in the registry when
// its view has loaded, and shows the tutorial's tower prompt
// (`IDmsTowerPrompt`). Its timed sequences (DMSTowerSequences.cpp): the
// start-up five frames after it is enabled, the focus that sends every tier
// and master its `DMSElementTarget` state, the one-second texts, the streak
// hand-off to the overlay, the player's picture and frame, the first-use
// prompt, the layout blink and its link "/dicemaster/open". Main thread.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "competition/towers/DMSElementTargets.h"
#include "competition/towers/TowerRules.h"
#include "competition/towers/TowersPorts.h"
#include "competition/towers/skins/TowerSkins.h"
#include "core/events/DomainEvents.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/ui/controls/ScrollRect.h"
#include "records/competition/TowerRecords.h"
#include "records/tower/TowerGameModels.h"
#include "tutorial/ports/TutorialFeaturePorts.h"
#include "ui/framework/bindings/collection/ElementComparer.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Duvevoze::Client::Services {
class NetworkRequest;
}

namespace Zidavo::Client {

class IndeterminateOperationPopup;
class DMSPrePostViewModel;
struct DeepLinkRequestedEvent;

// One master of a tier as the tower screen shows it.
struct DMSMasterRow {
    std::string Name;
    std::string LevelText;     // "{tier} -{n}": n, n-1, ... 1 from the tier's first master up
    std::string AverageScore;  // "???" while locked
    float Difficulty = 0;      // the average against the top master's best, 0.1..0.95
    std::string Prizes;
    bool IsCurrentMaster = false;
    bool IsComplete = false;
    bool IsLocked = false;
    bool IsHighestReached = false;
};

// One tier of the tower screen, top tier first.
struct DMSTierRow {
    int32_t Index = 0;
    std::string Name;
    std::string Prizes;
    bool IsComplete = false;
    std::vector<DMSMasterRow> Masters;
};

class DMSTowerViewModel : public KivoGUI::ViewModel, public ITowerScreen, public IDmsTowerPrompt {
    ENGINE_CLASS(DMSTowerViewModel, KivoGUI::ViewModel)
public:
    using TowerPtr = std::shared_ptr<Duvevoze::Zidavo::Common::TowerInfoModel>;
    using GamePtr = std::shared_ptr<Duvevoze::Zidavo::Common::GameModel>;
    using RequestQueue = std::function<void(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest>)>;
    // Where a downloaded tower game was put: on the board of the tower game
    // (the screen then shows the overlay before the first turn), on the
    // tower's own board (which shows that overlay itself), or nowhere.
    enum class OpenedOn { Nowhere, GameBoard, TowerBoard };
    // Puts a downloaded tower game on a board; `pushView` false leaves the
    // tower's own board where it stands (a fresh start taken over it).
    using GameOpener = std::function<OpenedOn(const GamePtr& game, const TowerPtr& tower, bool pushView, bool isFreshStart)>;

    struct NewTowerSetEvent : Duvevoze::Common::IDomainEvent {
        TowerPtr Tower;
    };
    // The focus has sent every element its state (`Tower` left unset).
    struct TowerViewReadyEvent : Duvevoze::Common::IDomainEvent {
        TowerPtr Tower;
    };
    // The animation flag of the current master's cell set by the focus.
    static constexpr const char* PayAheadNecessaryFlag = "PayAheadNecessary";

    static void Describe(Engine::ClassBuilder<DMSTowerViewModel>& c);
    static void SetRequestQueue(RequestQueue queue);
    static void SetGameOpener(GameOpener opener);

    DMSTowerViewModel();
    ~DMSTowerViewModel() override;

    // --- the tower ---------------------------------------------------------
    const TowerPtr& Tower() const { return _tower; }
    void SetTower(TowerPtr tower) override;
    std::vector<DiceMasters::Tier> Tiers() const;
    // The tiers as shown, top tier first, with their masters.
    std::vector<DMSTierRow> TierRows() const;
    std::string TowerName() const;
    bool IsLoading() const { return _isLoading; }
    void SetIsLoading(bool loading);
    bool ChallengeButtonInteractive() const;
    bool CanPlay() const;
    bool CanPayAhead() const;
    bool HasStarted() const;
    bool IsExpired() const;
    int32_t TowerHeight() const;
    int32_t MastersDefeated() const;
    float MastersDefeatedPercentage() const;
    std::string MastersDefeatedString() const;
    int32_t StreakLength() const;

    // --- texts (re-read on each call) --------------------------------------
    std::string NextMatchTimeText() const;
    std::optional<std::string> ChallengeButtonText() const;
    std::optional<std::string> ChallengeEndTimer() const;
    std::optional<std::string> WinStreakText() const;

    // --- the challenge road ------------------------------------------------
    void IssueChallenge();
    void IssueFreshStart() { IssueDMSChallenge(false, true, true); }
    void OpenGame() { OpenDMSGame(true, false); }
    void IssueDMSChallenge(bool pushGameView, bool skipPayAhead, bool isFreshStart);
    void OpenDMSGame(bool pushView, bool isFreshStart);
    void DMSPayAhead();
    // The overlay before the first turn (state None for a fresh start, which shows nothing).
    void ShowDmsPrePostOverlay(const GamePtr& game, const TowerPtr& tower, bool isFreshStart);
    // The streak and its chest on the overlay (the screen on top only).
    void OpenStreakInfo();
    // The help slides of the tower, once their pages are in.
    bool CanEnterHelp() const;
    void ShowHelp();
    void NavigateBack();
    void Refresh();
    void RebuildTower();
    void OnTowerPositionChanged();
    void OnLoaded();
    void FinishedScrollToMe() { _hasFinishedScrollToMe = true; }
    void OnAnyMasterCompletedAnimationFinished() { RaiseTrigger("OtherMasterCompletedFinished"); }
    // The tier rows' data, top tier first (each a boxed `DiceMasters::Tier`).
    std::vector<Engine::Value> TierValues() const;
    // Tier rows are the same row when their towers' ids and their indices
    // are equal (two absent rows too); anything but a tier row is unequal.
    static KivoGUI::ElementComparer TiersComparer();

    // --- the sequences (DMSTowerSequences.cpp) ----------------------------
    // Every tier (master -1) and then each of its masters, from the first
    // tier up, in the state the move from `previous` to the status's position
    // gives it. Empty without a status.
    static std::vector<DMSElementTarget> ElementStates(const Duvevoze::Zidavo::Common::TowerInfoModel& tower,
                                                       int32_t previousTier, int32_t previousMaster);
    bool ShouldCoreographStatus() const { return _shouldCoreographStatus; }
    void SetShouldCoreographStatus(bool value) { _shouldCoreographStatus = value; }
    bool IsCoreographing() const { return _isCoreographing; }
    // The states the last focus sent, in the order sent.
    const std::vector<DMSElementTarget>& ElementStatesSent() const { return _elementStatesSent; }
    bool IsWaitingToStartNUX() const { return _waitingToStartNUX; }
    bool HasFinishedScrollToMe() const { return _hasFinishedScrollToMe; }
    bool IsLoadingThemeAndCells() const { return _isLoadingThemeAndCells; }
    void SetIsLoadingThemeAndCells(bool value);
    bool ShowDMSTowerNUX() const { return _showDMSTowerNUX; }
    void SetShowDMSTowerNUX(bool show) override;
    // The first-use overlay that ShowDMSTowerNUX transitions in and out.
    void SetDMSTowerNUXViewModel(KivoGUI::ViewModel* overlay) { _DMSTowerNUXVM = Engine::Ref<KivoGUI::ViewModel>(overlay); }
    void SetTowerScrollRect(Engine::UI::ScrollRect* scroll) { _towerScrollRect = Engine::Ref<Engine::UI::ScrollRect>(scroll); }
    // Editor setting: the standard screen (pushed, registered, following the
    // towers, the log-in, the layout and the links), or the copy inside the
    // tower board, which takes the board's tower and follows only the help.
    void SetIsStandardView(bool standard) { _isStandardView = standard; }
    bool IsStandardView() const { return _isStandardView; }
    const Engine::Value& DMSNUXMasterImage() const { return _dmsNUXMasterImage; }
    const std::string& DMSNUXPopupMessage() const { return _dmsNUXPopupMessage; }
    Engine::Value ProfilePicture();
    const Engine::Value& EquippedVanityFrame() const { return _equippedVanityFrame; }
    void LoadNUXFirstMasterImage();

    // --- the skin (DMSTowerSkin.cpp) ----------------------------------------
    // The screen's images, in their declared order.
    enum class ThemeImage {
        TowerBackground, ChallengeButtonBackground, ChallengeButtonBackgroundHighlight, HighestReachedBanner, WinStreakBanner,
        ProfileHubImage, ProfileHubImageComplete, FtueImage1, FtueImage2, FtueImage3, TowerCellTitleHeaderImage,
        TowerCellParticleImagePath, FtueImageAd, FtuePage2Image, ArrowImage, ArrowHighlight, InfoImage, InfoImageHighlight,
        HeaderTitle, HeaderBackButton, HeaderBackButtonHighlight, TierBackgroundImage, TierPrizesBackgroundImage, TierHeaderImage,
        TierHeaderChevronImage, TierHeaderBackgroundImage, AvatarSlotImage, Count
    };
    static const char* ThemeImageName(ThemeImage image);
    static void DescribeSkin(Engine::ClassBuilder<DMSTowerViewModel>& c);
    void ApplyTowerTheme();
    void SetDefaultTowerImages();
    void DownloadImages(const DiceMasters::TowerSkinImagePaths& paths);
    void RefreshChallengeButtonImages();
    bool IsLoadingThemeImages() const { return _numLoadingThemeImages != 0; }
    int32_t LoadingThemeImages() const { return _numLoadingThemeImages; }
    const Engine::Value& ThemeImageValue(ThemeImage image) const { return _themeImages[static_cast<size_t>(image)]; }
    // The skin's colour, opaque white while no skin is applied.
    Engine::Color ThemeColor(Engine::Color DiceMasters::TowerSkinColorSettings::*color) const;
    // Two colours each, none while no skin is applied.
    Engine::Value TowerGradient() const;
    Engine::Value StreakCircleGradient() const;

    void HandleSegueComplete() override;

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnTeardown() override;

private:
    Engine::Routine UpdateTimings();
    Engine::Routine DeferLoadDependentUpdates();
    static Engine::Routine Blink(Engine::Ref<DMSTowerViewModel> screen);
    Engine::Routine CoreographFocus();
    Engine::Routine UpdateStreakWhenReady();
    Engine::Routine UpdateUserProfileImages();
    Engine::Routine ShowNUXDeferred();
    void StartFocus();
    void SendElementStates();
    void SubscribeToSequenceEvents();
    void HandleTowerLink(const DeepLinkRequestedEvent& link);
    void OpenLinkedTower(const TowerPtr& tower);
    void RememberGameStartPosition();
    void ReleaseSequencePictures();
    Engine::Routine PushOverlayWhenSettled(Engine::Ref<DMSPrePostViewModel> overlay);
    bool IsCurrentRootView() const;
    void LoadThemeImage(const DiceMasters::Text& path, ThemeImage image, Engine::Value defaultTex);
    void SetThemeImage(ThemeImage image, Engine::Value value, bool fromTextures);
    void ReleaseThemeImage(ThemeImage image);
    void ExpiredAlert(const std::string& titleKey, const std::string& messageKey, const std::string& title,
                      const std::string& message);

    TowerPtr _tower;
    bool _isLoading = false;
    bool _registered = false;
    std::unique_ptr<IndeterminateOperationPopup> _busy;
    Engine::RoutineHandle _timings;
    Engine::RoutineHandle _deferred;
    Duvevoze::Client::Services::DomainEventSubscription _onTowerReceived;
    Duvevoze::Client::Services::DomainEventSubscription _onLoggedIn;
    Duvevoze::Client::Services::DomainEventSubscription _onHelpLoaded;
    static constexpr size_t ThemeImageCount = static_cast<size_t>(ThemeImage::Count);
    std::shared_ptr<const DiceMasters::TowerSkinColorSettings> _colorSettings;
    std::array<Engine::Value, ThemeImageCount> _themeImages;
    // Which images the texture manager handed out (the only ones given back to it).
    std::array<bool, ThemeImageCount> _themeImageFromTextures{};
    int32_t _numLoadingThemeImages = 0;
    bool _themeDirty = true;

    // The sequences' state.
    bool _shouldCoreographStatus = false;
    bool _isCoreographing = false;
    bool _hasFinishedScrollToMe = false;
    bool _onEnableFromBlink = false;
    bool _isLoadingThemeAndCells = false;
    bool _waitingToStartNUX = false;
    bool _showDMSTowerNUX = false;
    Engine::Value _profilePicture;
    bool _profilePictureFromTextures = false;
    Engine::Value _equippedVanityFrame;
    Engine::Value _dmsNUXMasterImage;
    std::string _dmsNUXPopupMessage;
    std::vector<DMSElementTarget> _elementStatesSent;
    bool _isStandardView = true;
    Engine::Ref<KivoGUI::ViewModel> _DMSTowerNUXVM;
    Engine::Ref<Engine::UI::ScrollRect> _towerScrollRect;
    bool _promptRegistered = false;
    Duvevoze::Client::Services::DomainEventSubscription _onRootViewChanged;
    Duvevoze::Client::Services::DomainEventSubscription _onLayoutChanged;
    Duvevoze::Client::Services::DomainEventSubscription _onScrolledToMe;
    Duvevoze::Client::Services::DomainEventSubscription _onLink;
};

void RegisterDMSTowerTypes();

}  // namespace Zidavo::Client
