#pragma once
// The legacy board of one-to-one games, online or pass-and-play on one
// device. It writes the device player's turn into its game state and, for a
// local game, finishes the turn itself: fresh dice for the player who just
// played, the last roll, the game over after thirteen turns each, and the turn
// handed to the other seat.
//
//   board.PrepareLocalGame(game);   // a stored local game on this board
//   board.Roll(); board.PlayDice(RollCategory::Chance); board.SubmitTurn();

#include <string>
#include <vector>

#include "core/commands/CommandRegistry.h"
#include "engine/Routine.h"
#include "gameplay/legacy/BaseGameBoardViewModel.h"
#include "gameplay/ports/IGamesManager.h"

namespace KivoGUI {
class ActiveBinding;
}

namespace Zidavo::Client {

class PvpWageringBubbleViewModel;
struct PushMessageReceivedEvent;

class PVPGameBoardViewModel : public BaseGameBoardViewModel, public Duvevoze::Common::ICommandHandler {
    ENGINE_CLASS(PVPGameBoardViewModel, BaseGameBoardViewModel)
public:
    static void Describe(Engine::ClassBuilder<PVPGameBoardViewModel>& c);

    // Scene settings: the wagering chat bubble, and the bindings whose
    // segues play only while the board is the current view.
    Engine::Ref<PvpWageringBubbleViewModel> chatBubble;
    std::vector<Engine::Ref<KivoGUI::ActiveBinding>> useSegueOnlyWhenActive;

    void OnLoaded() override;
    void Show(bool ignoreOngoingTransition) override;
    void OnGameSet() override;
    void HandleSegueComplete() override;
    void SetGame(std::shared_ptr<Game> game) override;
    int TurnsRemaining() const override;
    // A local game's seat to move, by its name, whoever is signed in.
    std::optional<std::string> PlayerName() const override;
    bool HaveBonusRolls() const override;
    bool CanSubmit() const override;
    void Roll() override;
    void SubmitTurn() override;

    // Shows an existing local pass-and-play game on this board.
    void PrepareLocalGame(std::shared_ptr<Game> game);
    // The wagering chat bubble: checked on every assignment and after the opponent's roll was shown.
    virtual void CheckForBubble(bool hasShownOpponentRollAnim);
    bool ShouldShowChatBubble(bool hasShownOpponentRollAnim) const;
    void DiscardBubble();
    void BubbleOn();
    int TurnsPlayed() const;
    // The game requests whose confirmation was shown (shared with the board service).
    static bool HasSeenConfirmationForGame(const Game& game);
    static void MarkGameShownConfirmation(const Game& game);
    virtual void OpenPlayerStats();
    virtual void OpenRivalStats();
    // The wagering manager opens its pre-game screen over this board.
    void PopUpWageringPreGame();
    int Level() const;
    SpritePtr LevelImage() const;
    std::string BadgeTitleColor() const;
    // "ShowGameStatus", "Bubbleon", "recvchat".
    std::vector<Duvevoze::Common::CommandHandlerAttribute> Commands() override;
    bool IsTurnClockRunning() const { return _updateTurnClockRoutine.IsRunning(); }

    bool IsLocalGameShown() const { return _isLocalGame; }
    bool IsRankedGame() const { return _isRankedGame; }
    bool IsPvpWagering() const { return _isPvpWagering; }
    int LocalTurnCount() const { return _localTurnCount; }
    bool IsWaitingForLocalGameSubmitTurn() const { return _isWaitingForLocalGameSubmitTurn; }

protected:
    void OnFirstFrame() override;
    void OnDeactivated() override;
    void OnTeardown() override;

    // The ranked turn clock: one routine, held in _updateTurnClockRoutine, that
    // checks the deadline each second and then downloads the game until the
    // server has decided it (or the check can go no further).
    Engine::Routine UpdateTurnClock();
    Engine::Routine DownloadGameDeferred(float t);
    void RestartTurnClock();
    bool HasTurnTimeLimit() const;

    // A copy of the game whose players and score cards are the copy's own.
    static std::shared_ptr<Game> DeepCopy(Game& game);
    // A ranked game whose turn clock ran out on the device player's turn.
    bool RankedDeadlinePassed() const;

private:
    void OnTurnReply(const IGamesManager::ErrorPtr& error, const std::shared_ptr<Game>& backup);
    Engine::Routine DelayForLocalGameSubmitEffect();
    void FinishLocalTurn();
    void ConfirmGameRequest();
    void DeclineGameRequest(std::shared_ptr<Game> game);
    void OnPushMessage(const PushMessageReceivedEvent& e);
    void ShowDailyAwardToasts();
    void OpenStats(bool scrollToRival);

    bool _isLocalGame = false;
    bool _isPvpWagering = false;
    bool _isRankedGame = false;
    int _localTurnCount = 0;
    std::string _lastRollGameId;
    bool _isWaitingForLocalGameSubmitTurn = false;
    Engine::RoutineHandle _updateTurnClockRoutine;
    bool _handlingPushMessages = false;
};

}  // namespace Zidavo::Client
