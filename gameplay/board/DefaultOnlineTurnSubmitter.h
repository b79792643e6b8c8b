#pragma once

#include <optional>

#include "gameplay/board/ITurnSubmitter.h"
#include "gameplay/ports/IGamesManager.h"

namespace Zidavo::Client {

// Plays the turns of every server game that is not a tower game. Writes the
// turn into the device player's client game state first (the server receives
// the whole state), sends it through the games manager, and then accepts the
// server's record or puts the state - and the cached turn in progress - back
// as they were. Also sends forfeits and triple replays.
class DefaultOnlineTurnSubmitter final : public AbstractTurnSubmitter {
public:
    explicit DefaultOnlineTurnSubmitter(std::shared_ptr<Zidavo::Client::GameData> gameData);

    void SubmitTurn(const TurnData& turnData, RollCategory rollCategory, int score, int vuzezuvBonus) override;
    void SubmitForfeit() override;
    void SubmitTripleReplay() override;

    // What one submission changed in the client game state, for the undo.
    struct BackupClientGameState {
        int _score = ClientGameState::UnscoredCell;
        RollCategory _submittedCategory{};
        bool _needsToPlay = false;
        bool _turnOver = false;
        int _turnCount = 0;
        RecordModel::Bytes _timestamp;
        RecordModel::Array<int32_t> _currentTurn;

        BackupClientGameState() = default;
        BackupClientGameState(RollCategory submittedCategory, const ClientGameState& state);
        void RevertClientGameState(ClientGameState& state) const;
    };

    // The alert of a failed turn (an expired game has its own) and the
    // inventory refresh after a sent one; the legacy PvP board shows the same.
    static void ShowSubmitError(const Duvevoze::Common::Error& error);
    static void RefreshInventory();

private:
    void HandleTurnReply(const IGamesManager::ErrorPtr& error, const IGamesManager::GameResponsePtr& response);
    void HandleForfeitReply(const IGamesManager::ErrorPtr& error, const IGamesManager::GameResponsePtr& response);
    void HandleTripleReplayReply(const IGamesManager::GameResponsePtr& response, const IGamesManager::ErrorPtr& error);
    void AcceptForfeit();

    bool _tripleReplayInProgress = false;
    int submittedScore = 0;
    int submittedVuzezuvBonus = 0;
    RollCategory submittedCategory{};
    std::optional<BackupClientGameState> _backup;
    // Cleared when the submitter is destroyed, so a late reply is dropped.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Zidavo::Client
