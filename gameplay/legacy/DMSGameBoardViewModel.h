#pragma once
// The Vuzo Vadevi board: the legacy board of a master challenge. The device
// player plays the thirteen turns against the master at the player's
// position in a tower; each turn goes straight to the tower ("me/towers/{id}/turns",
// or its autoplay), and the reply brings the master's answering turn and the
// player's new tower status. The triple replay goes through the games
// manager, the fresh start through the towers (`IDmsFreshStart`); the overlay
// around the challenge and the board's lessons are the features' ports
// (DMSBoardPorts.h). The scripted tutorial derives from this board and keeps
// its turns on the device:
//
//   board.SetDMSGame(game, tower, /*isInitialState=*/true, /*isFreshStart=*/false);
//   board.Show(false);
//   class MyBoard : public DMSGameBoardViewModel { void SubmitTurn() override { SubmitTurnWithFlag(false, true, {}); } };
//
// The board registers as the legacy board of tower games (LegacyBoardSlots.h)
// when loaded. Main thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/legacy/DMSBoardPorts.h"
#include "core/commands/CommandRegistry.h"
#include "gameplay/legacy/BaseGameBoardViewModel.h"
#include "gameplay/ports/IDiceNetworkRequestFactory.h"
#include "records/competition/TowerRecords.h"
#include "records/tower/TowerGameModels.h"

namespace Zidavo::Client {

class DMSGameBoardViewModel : public BaseGameBoardViewModel, public Duvevoze::Common::ICommandHandler {
    ENGINE_CLASS(DMSGameBoardViewModel, BaseGameBoardViewModel)
public:
    using GameModelPtr = std::shared_ptr<Duvevoze::Zidavo::Common::GameModel>;
    using TowerPtr = std::shared_ptr<Duvevoze::Zidavo::Common::TowerInfoModel>;
    static void Describe(Engine::ClassBuilder<DMSGameBoardViewModel>& c);

    DMSGameBoardViewModel();

    // --- the game ----------------------------------------------------------
    // Puts a tower game on the board; at the game's beginning the position is
    // remembered and the overlay given the game (closing itself after a fresh start).
    void SetDMSGame(GameModelPtr gameModel, TowerPtr towerModel, bool isInitialState, bool isFreshStart);
    const GameModelPtr& DMSGameModel() const { return _dmsGameModel; }
    const TowerPtr& GameboardTower() const { return _tower; }
    // Cells of the challenger's board in the tower game that are scored (0 without a game).
    virtual int GetTurnCount() const;
    int CurrentGameInitialMasterTierIndex() const { return _initialTierIndex; }
    int CurrentGameInitialMasterIndex() const { return _initialMasterIndex; }

    // --- life cycle --------------------------------------------------------
    void OnLoaded() override;
    // The base board's showing; then the board becomes the active handler of
    // its class's developer commands (it declares none of its own).
    void Show(bool ignoreOngoingTransition) override;
    std::vector<Duvevoze::Common::CommandHandlerAttribute> Commands() override { return {}; }
    void HandleSegueComplete() override;
    void LoadImages(bool isTutorial) override;
    bool ConsequenceEnabled() const { return _dmsConsequenceEnabled; }

    // --- turns -------------------------------------------------------------
    bool WaitingForDMSTurn() const { return _waitingForDMSTurn; }
    void SetWaitingForDMSTurn(bool waiting);
    // The submitting mark outlasts the tower's reply by two seconds, so the
    // master's answering turn is seen before the next roll; the board's
    // navigation stays locked with it.
    bool IsSubmittingTurn() const override;
    bool IsNavigationLocked() const override;
    bool IsGamePlayable() const override;
    void Roll() override;
    void SubmitTurn() override { SubmitTurnWithFlag(true, false, std::nullopt); }
    // The tower plays the game out to a win or a loss (only before the first turn).
    void DmsAutoplayWin() { SubmitTurnWithFlag(true, false, true); }
    void DmsAutoplayLose() { SubmitTurnWithFlag(true, false, false); }
    // Scores the picked box and writes the turn into the device player's
    // state; outside the tutorial it also goes into the tower game and, when
    // `submitToServer`, to the tower.
    virtual void SubmitTurnWithFlag(bool submitToServer, bool isTutorial, std::optional<bool> autoplayWin);
    void RaiseBonusRollUsedEvent(bool isFree) override;

    // --- triple replay and fresh start ----------------------------------------
    using BaseGameBoardViewModel::OnSuccessfulTripleReplay;
    void OnSuccessfulTripleReplay(Ptr<Duvevoze::Zidavo::Common::MutateGameResponse> reply,
                                  std::shared_ptr<const Duvevoze::Common::Error> error);
    void RequestRewindDMSGame();
    bool IsRequestingRewind() const { return _isRequestingRewind; }
    // The player declines the mid-game fresh-start offer.
    void PressRiskIt();
    void ShowFreshStart() { RaiseTrigger("FreshStart"); }
    bool CanRewind() const { return _dmsGameModel && _dmsGameModel->ShowRewindPrompt; }
    bool FreeRewindAvailable() const;
    std::string FreshStartCost() const;
    std::string FreshStartNuxText() const;
    std::string FreshStartText() const;

    // --- texts ---------------------------------------------------------------
    std::optional<std::string> DiceMasterIsPlaying() const;
    std::optional<std::string> StreakText() const;
    Engine::Value StreakPrizeBannerTexture() const;
    // The tower's skin, read on first use for the tower played.
    Engine::Color BlurColor();
    Engine::Color DifficultyContainerBackgroundColor();
    Engine::Value MasterBackgroundTexture();

    // --- the fresh-start first-use overlay -----------------------------------
    // Shown or hidden while the board is active and the overlay not moving.
    void TransitionFreshStartNux(bool show);
    bool IsFreshStartNuxShown() const { return _freshStartNuxShown; }
    // The overlay object the scene gives the board (none: only the flag changes).
    Engine::Ref<KivoGUI::ViewModel> _freshStartNux;

protected:
    void OnFirstFrame() override;
    void OnTeardown() override;
    bool _dmsConsequenceEnabled = true;

private:
    void HandleTurnReply(const IDiceNetworkRequestFactory::PlayTurnReply& reply);
    void RestoreAfterFailedTurn(const Duvevoze::Common::Error* error);
    // Clears the waiting mark at once and holds the submitting mark for the
    // two seconds after a reply (the hold of the latest reply only ends it).
    void HoldSubmittingAfterReply();
    static Engine::Routine ClearSubmittingAfterReply(Engine::Ref<DMSGameBoardViewModel> self, uint64_t hold);
    Engine::Routine PushOverlayNextFrame();
    void ShowPreGameOverlay();

    GameModelPtr _dmsGameModel;
    TowerPtr _tower;
    const DmsBoardSkin& Skin();
    std::shared_ptr<DmsBoardSkin> _skin;
    // The game before the turn was written into it: restored when the tower refuses the turn.
    std::shared_ptr<Game> _backupGame;
    GameModelPtr _backupGameModel;
    bool _waitingForDMSTurn = false;
    bool _holdingSubmittingMark = false;
    uint64_t _submittingHold = 0;
    bool _isRequestingRewind = false;
    bool _freshStartNuxShown = false;
    int _initialTierIndex = 0;
    int _initialMasterIndex = 0;
    Engine::Subscription _onAnyProperty;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Zidavo::Client
