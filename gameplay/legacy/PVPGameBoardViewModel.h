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

#include "engine/Routine.h"
#include "gameplay/legacy/BaseGameBoardViewModel.h"
#include "gameplay/ports/IGamesManager.h"

namespace Zidavo::Client {

class PVPGameBoardViewModel : public BaseGameBoardViewModel {
    ENGINE_CLASS(PVPGameBoardViewModel, BaseGameBoardViewModel)
public:
    static void Describe(Engine::ClassBuilder<PVPGameBoardViewModel>& c);

    void OnLoaded() override;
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
    // The chat bubble after the opponent's roll was shown (the wagering bubble
    // comes with the board's chrome; nothing to check until then).
    virtual void CheckForBubble(bool hasShownOpponentRollAnim) { (void)hasShownOpponentRollAnim; }

    bool IsLocalGameShown() const { return _isLocalGame; }
    bool IsRankedGame() const { return _isRankedGame; }
    bool IsPvpWagering() const { return _isPvpWagering; }
    int LocalTurnCount() const { return _localTurnCount; }
    bool IsWaitingForLocalGameSubmitTurn() const { return _isWaitingForLocalGameSubmitTurn; }

protected:
    void OnDeactivated() override;
    void OnTeardown() override;

    // A copy of the game whose players and score cards are the copy's own.
    static std::shared_ptr<Game> DeepCopy(Game& game);
    // A ranked game whose turn clock ran out on the device player's turn.
    bool RankedDeadlinePassed() const;

private:
    void OnTurnReply(const IGamesManager::ErrorPtr& error, const std::shared_ptr<Game>& backup);
    Engine::Routine DelayForLocalGameSubmitEffect();
    void FinishLocalTurn();
    void WriteTurn(PlayerDto& me);

    bool _isLocalGame = false;
    bool _isPvpWagering = false;
    bool _isRankedGame = false;
    int _localTurnCount = 0;
    std::string _lastRollGameId;
    bool _isWaitingForLocalGameSubmitTurn = false;
};

}  // namespace Zidavo::Client
