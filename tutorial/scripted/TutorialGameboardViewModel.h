#pragma once
// The board the scripted tutorial game is played on (the legacy board; the
// tutorial on the new board derives from it). The player rolls, holds, taps
// a box and plays as on a normal board, but the game is built on the device
// (the device player against Lady Tumblewick), every turn is scored on the
// board only, each action is first handed to the flow's current step, and the
// script guides the player through the properties and operations below
// (messages, buttons, arrows, locks, shades, delays). The player may leave
// through a skip dialog.
//
//   board.Show(false);                 // pushed; the shared flow restarts on it
//   board.SetDieHoldLocks({false, false, true, true, true});
//   board.DelayAction(1.5f, [&] { turn->NextStep(); });

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/Routine.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/legacy/DMSGameBoardViewModel.h"
#include "records/game/LastRollDto.h"
#include "records/game/TurnRecords.h"

namespace Zidavo::Client {

class TutorialFlow;
class PVPGameConsequenceViewModel;

// The tutorial's end-of-game consequence screen, when its scene is loaded.
PVPGameConsequenceViewModel* TutorialConsequenceScreen();
// Sets the switch that says the scripted tutorial runs (the new-user experience holds it).
void SetTutorialRunning(bool running);

enum class FooterButtons { ROLL = 0, PLAY = 1, NEXT = 2 };

class TutorialGameboardViewModel : public DMSGameBoardViewModel {
    ENGINE_CLASS(TutorialGameboardViewModel, DMSGameBoardViewModel)
public:
    using LastRollDto = Duvevoze::Zidavo::Common::LastRollDto;
    using RollRecord = Duvevoze::Zidavo::Common::Roll;
    static void Describe(Engine::ClassBuilder<TutorialGameboardViewModel>& c);

    TutorialGameboardViewModel();

    // Public flags of the script.
    bool FreePlay = false;
    bool HasShownBonusHint = false;
    // Scene setting: how long the roll-first hint stays.
    float _beforeRollMsgDuration = 2.0f;
    // Scene elements: the dimming panels above and below the lit box and the
    // area they cover (the upper panel hangs from the area's top, the lower
    // one stands on its bottom).
    Engine::Ref<Engine::UI::RectTransform> _upperShade;
    Engine::Ref<Engine::UI::RectTransform> _lowerShade;
    Engine::Ref<Engine::UI::RectTransform> _totalShadeArea;

    // The one flow of the process, shared with the new tutorial board.
    static TutorialFlow* Flow();
    // Forgets the flow (a new process, as the tests start each case).
    static void ResetFlow();

    // ---- life cycle ----
    void OnLoaded() override;
    void Show(bool ignoreOngoingTransition) override;
    void OnWillTransitionIn() override;
    virtual std::unique_ptr<TutorialFlow> CreateTutorialFlow();
    void CreateBasicGameData();

    // ---- overridden queries ----
    bool CanRoll() const override;
    bool CanSubmit() const override;
    bool HaveBonusRolls() const override;
    bool DevicePlayerHasRolled() const override;
    void SetIsSubmittingTurn(bool value) override;
    std::string RollsRemaining() const override;
    std::optional<std::string> LastTurnPlayed() const override;
    void LoadImages(bool isTutorial) override;
    void ScrollToScore(RollCategory category) override;
    virtual double OpponentUpperBonusProgress() const { return 0; }
    virtual std::string OpponentUpperBonusProgressText() const { return {}; }
    bool ShowRemainingTurns() const { return TurnsRemaining() < MaxTurns; }
    RollCategory FocusCategory() const { return _focusCategory; }

    // ---- player actions ----
    void Roll() override;
    void ToggleDieHeld(int index) override;
    void HoldDie(int index, bool isHeld) override;
    void RaiseHeldDiceChanged() override;
    int PlayDice(RollCategory category) override;
    void LockedCellClicked(RollCategory category) override;
    void SubmitTurn() override;
    void SubmitTurnWithFlag(bool submitToServer, bool isTutorial, std::optional<bool> autoplayWin) override;
    virtual void ProgressTutorial();
    // The roll for the current step without the hide callback; false when
    // the step or the board's rules refused it.
    bool RollForStep();
    // The turn scored on the board only; false when no turn was played.
    bool ScoreTurnOnBoard();
    virtual void TrySkip() { SetShowSkipDialog(true); }
    void CancelSkip() { SetShowSkipDialog(false); }
    virtual void Skip();
    void OrientationChange();
    void DMSTurnFinished();

    // ---- guidance properties ----
    const std::string& CurrentTutorialMessage() const { return _currentTutorialMessage; }
    void SetCurrentTutorialMessage(std::string message);
    bool ShowTutorialMessage() const { return _showTutorialMessage; }
    void SetShowTutorialMessage(bool v) { SetFlag(_showTutorialMessage, "ShowTutorialMessage", v); }
    bool ShowTutorialMessageGameboard() const { return _showTutorialMessageGameboard; }
    void SetShowTutorialMessageGameboard(bool v) { SetFlag(_showTutorialMessageGameboard, "ShowTutorialMessageGameboard", v); }
    bool ShowHeader() const { return _showHeader; }
    void SetShowHeader(bool v);
    bool ShowOpponentsRoll() const { return _showOpponentsRoll; }
    void SetShowOpponentsRoll(bool v) { SetFlag(_showOpponentsRoll, "ShowOpponentsRoll", v); }
    bool ShowDiceRoll() const { return _showDiceRoll; }
    void SetShowDiceRoll(bool v) { SetFlag(_showDiceRoll, "ShowDiceRoll", v); }
    bool ShowRollCount() const { return _showRollCount; }
    void SetShowRollCount(bool v) { SetFlag(_showRollCount, "ShowRollCount", v); }
    bool ShowRoll() const { return _showRoll; }
    void SetShowRoll(bool v) { SetFlag(_showRoll, "ShowRoll", v); }
    bool ShowPlay() const { return _showPlay; }
    void SetShowPlay(bool v) { SetFlag(_showPlay, "ShowPlay", v); }
    bool ShowNext() const { return _showNext; }
    void SetShowNext(bool v) { SetFlag(_showNext, "ShowNext", v); }
    bool HideFullButtons() const { return _hideFullButtons || ShowPlayButton(); }
    void SetHideFullButtons(bool v);
    bool DisableNext() const { return _disableNext; }
    void SetDisableNext(bool v);
    bool NextButtonOverlay() const { return _nextButtonOverlay; }
    void SetNextButtonOverlay(bool v) { SetFlag(_nextButtonOverlay, "NextButtonOverlay", v); }
    bool RollButtonOverlay() const { return _rollButtonOverlay; }
    void SetRollButtonOverlay(bool v) { SetFlag(_rollButtonOverlay, "RollButtonOverlay", v); }
    bool SubmitTurnsDisabled() const { return _disableSubmitTurns; }
    void SetSubmitTurnsDisabled(bool v);
    bool ForceHideRoll() const { return _forceHideRoll; }
    void SetForceHideRoll(bool v);
    bool DetectGameboardClick() const { return _detectPlayFirstTurn; }
    void SetDetectGameboardClick(bool v);
    bool DisableProgressTutorialOnRoll() const { return _disableProgressTutorialOnRoll; }
    void SetDisableProgressTutorialOnRoll(bool v) { SetFlag(_disableProgressTutorialOnRoll, "DisableProgressTutorialOnRoll", v); }
    bool ScoreboardScrolls() const { return _scoreboardScrolls; }
    void SetScoreboardScrolls(bool v) { SetFlag(_scoreboardScrolls, "ScoreboardScrolls", v); }
    bool ShowScoreArrows() const { return _showScoreArrows; }
    void SetShowScoreArrows(bool v) { SetFlag(_showScoreArrows, "ShowScoreArrows", v); }
    bool ShowRollArrows() const { return _showRollArrows; }
    void SetShowRollArrows(bool v) { SetFlag(_showRollArrows, "ShowRollArrows", v); }
    bool ShowDieArrows() const { return _showDieArrows; }
    void SetShowDieArrows(bool v) { SetFlag(_showDieArrows, "ShowDieArrows", v); }
    bool ShowDieArrow(int slot) const;
    bool ShowSkipDialog() const { return _showSkipDialog; }
    void SetShowSkipDialog(bool v) { SetFlag(_showSkipDialog, "ShowSkipDialog", v); }
    bool DisableBonusRolls() const { return _disableBonusRolls; }

    // ---- attention animations and arrows ----
    void StartBounce(FooterButtons button);
    void StopBounce(FooterButtons button);
    bool IsBouncing(FooterButtons button) const { return _bouncing[static_cast<size_t>(button)]; }
    void SetGameboardCellsAnimated(bool animated, std::vector<RollCategory> categories = {});
    const std::vector<RollCategory>& AnimatedCells() const { return _animatedCells; }
    void SetGameboardDieAnimated(bool animated, std::vector<int> slots);
    const std::set<int>& AnimatedDice() const { return _animatedDice; }
    void ShowDiceArrows(const std::vector<int>& dice);
    void ShowDiceArrow(int slot, bool show);
    void HideAllDieArrows();
    void ClearAllArrows();
    void ScrollToLowerSection();
    void StartDevicePlayerTurn();

    // ---- roll permission and turn controls ----
    void SetCanRoll(bool ignoreBase, bool canRollOverride);
    void EnableSubmitTurns() { SetSubmitTurnsDisabled(false); }

    // ---- locks ----
    void LockAllCellsExcept(const std::vector<RollCategory>& categories);
    void SetLockAllCells(bool locked);
    void SetLockCell(RollCategory category, bool locked);
    bool IsCellLocked(RollCategory category);
    void SetDieHoldLocks(const std::array<bool, NumDice>& locks);
    const std::array<bool, NumDice>& DieHoldLocks() const { return _heldDiceLocks; }
    void SetDieHeldStates(const std::vector<bool>& held);
    void SetGameboardLock(const std::vector<bool>& locks) { _gameboardLocks = locks; }
    void SetGameboardLock(RollCategory category, bool locked);

    // ---- shades ----
    virtual void HighlightRollCategory(RollCategory category);
    virtual void SetUpperShadeRollCategory(RollCategory category);
    virtual void SetLowerShadeRollCategory(RollCategory category);
    virtual void ShadeEntireBoard();
    virtual void ClearShades();
    void TestShade() { HighlightRollCategory(RollCategory::Sixes); }
    // The layout rectangle of the score cell at the category's place among
    // the cells; none when there is no such cell.
    virtual Engine::UI::RectTransform* GetLayoutRectOfScoreCell(RollCategory category);
    // The lit box between the two panels, when both stand around one box.
    std::optional<RollCategory> HighlightedCategory() const;
    bool IsBoardShaded() const { return _entireShade; }
    std::optional<RollCategory> UpperShadeCategory() const { return _upperShadeCategory; }
    std::optional<RollCategory> LowerShadeCategory() const { return _lowerShadeCategory; }

    // ---- delayed actions ----
    void DelayAction(float seconds, std::function<void()> callback);
    void AdvanceDelayedAction();
    void ClearDelayedAction();
    bool HasDelayedAction() const { return static_cast<bool>(_delayedCallback); }
    void DelayNextEnable(float seconds);
    void SetHideAction(std::function<void()> callback);

    // ---- roll-first hint ----
    void PlayedDiceBeforeRoll();
    void ClearRollReset();

    // ---- game state of the two players ----
    void SetPlayerRolledDie(const std::vector<int>& dice);
    void SetHeldDiceArray(const std::array<int, NumDice>& dice) { _heldDice = dice; }
    void SetNumDieUsed(int n) { _numDieUsed = n; }
    int GetCurrentRollSequenceNumber() const { return _currentRollSequenceNumber; }
    virtual void SetCurrentRollSequenceNumber(int n) { _currentRollSequenceNumber = n; }
    void SetRollsRemaining(int remaining);
    void SetDisableBonusRolls(bool disabled) { _disableBonusRolls = disabled; }
    void SetBonusRollUsed(bool used);
    void SetPlayerTurnCount(int n);
    void SetOpponentTurnCount(int n);
    void SetPlayerScore(int n);
    void SetOpponentScore(int n);
    void SetPlayerGameboard(const std::vector<int>& cells);
    void SetOpponentGameboard(const std::vector<int>& cells);
    void SetPlayerGameboardScore(RollCategory category, int score);
    void SetOpponentGameboardScore(RollCategory category, int score);
    void SetPlayerRolls(const std::vector<std::vector<RollRecord>>& rolls);
    void SetPlayerState(Ptr<Duvevoze::Zidavo::Common::ClientGameState> state);
    void SetOpponentState(Ptr<Duvevoze::Zidavo::Common::ClientGameState> state);
    virtual void SetOpponentLastRoll(Ptr<LastRollDto> lastRoll);
    void SetOpponentName(const std::string& name);
    // Re-applies the board's own game to it (the base setter's refresh).
    void ReapplyGame() { SetGame(GetGame()); }
    void UpdatePlayerScore();
    void UpdateOpponentScore();
    void RefreshCells() { RefreshAllProperties(true); }
    void ResetProperties();

protected:
    void OnFirstFrame() override;
    void OnDeactivated() override;
    void OnFrame() override;
    void SetFlag(bool& field, const char* name, bool value);
    void CheckAllDiceHeld();
    // The display name of the player who is not to move, as the banner puts it in.
    std::string OtherPlayerBannerName() const;
    // The record of which boxes the panels stand around (not their sizes).
    void RecordShades(std::optional<RollCategory> upper, std::optional<RollCategory> lower, bool entire)
    {
        _upperShadeCategory = upper;
        _lowerShadeCategory = lower;
        _entireShade = entire;
    }

    std::array<bool, NumDice> _heldDiceLocks{};
    std::array<bool, NumDice> _desiredDiceState{};
    bool _hasHoldLocks = false;

private:
    Engine::Routine DelayRoutine(float seconds, std::shared_ptr<std::function<void()>> callback);
    Engine::Routine NextEnableRoutine(float seconds);
    Engine::Routine RollResetRoutine(float seconds);

    bool _disableBonusRolls = false;
    std::function<void()> _hideTutorialCallback;
    RollCategory _focusCategory = RollCategory::Ones;

    std::string _currentTutorialMessage;
    bool _showTutorialMessage = false;
    bool _showTutorialMessageGameboard = false;
    bool _showHeader = false;
    bool _showOpponentsRoll = false;
    bool _showDiceRoll = false;
    bool _showRollCount = true;
    bool _showRoll = false;
    bool _showPlay = false;
    bool _showNext = false;
    bool _hideFullButtons = false;
    bool _disableNext = false;
    bool _nextButtonOverlay = false;
    bool _rollButtonOverlay = false;
    bool _disableSubmitTurns = false;
    bool _forceHideRoll = false;
    bool _detectPlayFirstTurn = false;
    bool _disableProgressTutorialOnRoll = false;
    bool _scoreboardScrolls = true;
    bool _showScoreArrows = false;
    bool _showRollArrows = false;
    bool _showDieArrows = false;
    std::array<bool, NumDice> _showDieArrow{};
    bool _showSkipDialog = false;

    bool _ignoreBaseCanRoll = false;
    bool _canRollOverride = false;
    std::array<bool, 3> _bouncing{};
    std::vector<int> _shownArrow;
    std::vector<RollCategory> _animatedCells;
    std::set<int> _animatedDice;
    std::vector<bool> _gameboardLocks;
    void SetShadeHeight(Engine::UI::RectTransform* panel, float height);
    // The cell's height and its centre's vertical place below the shade
    // area's top (negative downwards); none without the cell or the area.
    std::optional<std::pair<float, float>> ShadeMeasure(RollCategory category);

    std::optional<RollCategory> _upperShadeCategory;
    std::optional<RollCategory> _lowerShadeCategory;
    bool _entireShade = false;

    Engine::RoutineHandle _delayedAction;
    std::shared_ptr<std::function<void()>> _delayedCallback;
    std::function<void()> _rollReset;
    Engine::RoutineHandle _rollResetDelay;

    Duvevoze::Client::Services::DomainEventSubscription _onLayoutChanged;
};

}  // namespace Zidavo::Client
