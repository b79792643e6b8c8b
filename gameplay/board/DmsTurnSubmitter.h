#pragma once

#include "gameplay/board/DmsGameData.h"
#include "gameplay/board/ITurnSubmitter.h"
#include "gameplay/ports/IDiceNetworkRequestFactory.h"

namespace Zidavo::Client {

// Plays the turns of a tower game. Changes nothing locally before the server
// answers: sends the rolls and the chosen category, then takes the new game
// state and tower status from the reply. No forfeit in tower games.
class DmsTurnSubmitter final : public AbstractTurnSubmitter {
public:
    explicit DmsTurnSubmitter(std::shared_ptr<Zidavo::Client::GameData> gameData);

    void SubmitTurn(const TurnData& turnData, RollCategory rollCategory, int score, int vuzezuvBonus) override;
    void SubmitForfeit() override {}
    void SubmitTripleReplay() override;
    void SubmitFreshStart() override;

    // Asks the tower to play the game out to a win or a loss: only before the
    // first turn (the server refuses it later, 52008); the reply is a turn's.
    void SubmitAutoPlay(bool win);
    void HandleReply(const IDiceNetworkRequestFactory::PlayTurnReply& reply);

private:
    DmsGameData* Dms() const { return dynamic_cast<DmsGameData*>(GameData().get()); }
    void ShowSubmitError(const Duvevoze::Common::Error* error) const;

    bool _tripleReplayInProgress = false;
    int submittedScore = 0;
    int submittedVuzezuvBonus = 0;
    RollCategory submittedCategory{};
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Zidavo::Client
