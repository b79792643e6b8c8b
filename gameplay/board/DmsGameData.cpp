#include "gameplay/board/DmsGameData.h"

namespace Zidavo::Client {

using Duvevoze::Zidavo::Common::PvEGameStatus;

DmsGameData::DmsGameData(std::string gameId, std::string towerId) : TowerId(std::move(towerId))
{
    GameId = std::move(gameId);
    GameType = GameType::DMS;
}

void DmsGameData::UpdateGameData(const Duvevoze::Zidavo::Common::GameModel& model,
                                 const Ptr<Duvevoze::Zidavo::Common::TowerStatusModel>&)
{
    LastGameModel = RecordModel::Make<Duvevoze::Zidavo::Common::GameModel>(model);
    CurrentPlayerId = model.CurrentPlayerId;
    WinningPlayerId = model.WinningPlayerId;
    LastMoveDate = model.LastMoveDate;
    GameOverDate = model.GameOverDate;
    switch (model.Status) {
    case PvEGameStatus::Won: GameOutcome = GameOutcome::Won; break;
    case PvEGameStatus::Lost: GameOutcome = GameOutcome::Lost; break;
    case PvEGameStatus::Tied: GameOutcome = GameOutcome::Tied; break;
    default: GameOutcome = GameOutcome::Unknown; break;
    }
    FreshStartCost = model.RewindCost;
    FreshStartCostKey = model.RewindCostKey;
    ShowFreshStartPrompt = model.ShowRewindPrompt;
}

}  // namespace Zidavo::Client
