#pragma once

#include "gameplay/board/ITurnSubmitter.h"
#include "gameplay/rules/IRulesService.h"

namespace Zidavo::Client {

// Plays the turns of a local pass-and-play game: two people share one device
// and no server is involved. Writes each turn into the local game record,
// decides the end of the game, hands the turn to the other seat and stores the
// game through the games manager.
class LocalTurnSubmitter final : public AbstractTurnSubmitter {
public:
    LocalTurnSubmitter(std::shared_ptr<Zidavo::Client::GameData> gameData, const IRulesService& rulesService);

    void SubmitTurn(const TurnData& turnData, RollCategory rollCategory, int score, int vuzezuvBonus) override;
    // Asks for confirmation (a confirm alert), then resigns for the device player.
    void SubmitForfeit() override;
    // Refused with an error log line: local games have no triple replay.
    void SubmitTripleReplay() override;

private:
    PassAndPlayGameData* PassAndPlay() const;
    void FinishGame(GameDto& record, const PlayerDto& device, const PlayerDto& opponent) const;
    void AcceptForfeit();

    const IRulesService& _rulesService;
};

}  // namespace Zidavo::Client
