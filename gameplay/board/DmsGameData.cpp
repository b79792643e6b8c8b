/*
 * Turns a server tower game, with the status of its tower, into the general fields the board
 * reads. UpdateGameData does the work for the first constructor as well as for later replies: it
 * copies the plain values, has SetDmsGamePlayers rebuild both players, and then lets
 * SetDmsGameStatusAndOutcome translate the tower status. The steps depend on each other, since the
 * last one reads Player1 and may replace the winner copied just before it. ConvertToGameDto goes
 * the other way and packs the current fields into a general game record.
 */
#include "gameplay/board/DmsGameData.h"

#include "gameplay/game/Game.h"
#include "gameplay/support/GameplayLog.h"

namespace Zidavo::Client {

using Duvevoze::Zidavo::Common::PvEGameStatus;
using Duvevoze::Zidavo::Common::TowerInfoModel;

DmsGameData::DmsGameData(const Duvevoze::Zidavo::Common::GameModel& dmsGameModel, Ptr<TowerInfoModel> tower)
    : TowerModel(std::move(tower))
{
    GameType = GameType::DMS;
    if (TowerModel && TowerModel->Tower) TowerId = TowerModel->Tower->Id.value_or("");
    GameId = dmsGameModel.Id.value_or("");
    // The model's own id set above is only the fallback: a status that names a game replaces it in
    // this call. Inside a constructor the call runs this class's UpdateGameData, even when a
    // subclass overrides it.
    UpdateGameData(dmsGameModel, TowerModel ? TowerModel->Status : nullptr);
}

// TowerModel stays null here, so a later update has no tower to write the status into, though a
// status with a game id still changes GameId.
DmsGameData::DmsGameData(std::string gameId, std::string towerId) : TowerId(std::move(towerId))
{
    GameId = std::move(gameId);
    GameType = GameType::DMS;
}

void DmsGameData::UpdateGameData(const Duvevoze::Zidavo::Common::GameModel& model,
                                 const Ptr<Duvevoze::Zidavo::Common::TowerStatusModel>& towerStatus)
{
    LastGameModel = RecordModel::Make<Duvevoze::Zidavo::Common::GameModel>(model);
    if (towerStatus) {
        if (TowerModel) TowerModel->Status = towerStatus;
        // The tower's requests name the game the status holds.
        if (towerStatus->GameId) GameId = *towerStatus->GameId;
    }
    SetDmsGamePlayers(model);
    // SetDmsGamePlayers has just replaced both players, so these two must be pointed at the new
    // ones; otherwise they would still refer to the players of the previous update.
    DevicePlayer = Player1;
    OpponentPlayer = Player2;
    GameOverDate = model.GameOverDate;
    LastMoveDate = model.LastMoveDate;
    // A new object on each update, left empty when the model has no last roll. A record made
    // earlier by ConvertToGameDto therefore keeps the roll it was given.
    LastRoll = RecordModel::Make<LastRollDto>();
    if (model.LastRoll) {
        LastRoll->Category = model.LastRoll->Category;
        LastRoll->Varo = model.LastRoll->Varo;
        LastRoll->Points = model.LastRoll->Points;
    }
    CurrentPlayerId = model.CurrentPlayerId;
    WinningPlayerId = model.WinningPlayerId;
    // Must follow the winner copied above, because a won or lost game overwrites it.
    SetDmsGameStatusAndOutcome(model);
    IsGiftingGame = false;
    FreshStartCost = model.RewindCost;
    FreshStartCostKey = model.RewindCostKey;
    ShowFreshStartPrompt = model.ShowRewindPrompt;
    CreateDevicePlayerClientGameStateIfNull();
}

void DmsGameData::SetDmsGamePlayers(const Duvevoze::Zidavo::Common::GameModel& model)
{
    // The game model's players as the client game builds them: the signed-in
    // user against the master at the player's position.
    static const TowerInfoModel noTower;
    const Game game(model, TowerModel ? *TowerModel : noTower);
    Player1 = game.Player1;
    Player2 = game.Player2;
    if (Player1 && !Player1->LastRoll) Player1->LastRoll = RecordModel::Make<LastRollDto>();
    if (Player1 && !Player1->State) Player1->State = RecordModel::Make<ClientGameState>();
}

void DmsGameData::SetDmsGameStatusAndOutcome(const Duvevoze::Zidavo::Common::GameModel& model)
{
    using Outcome = Duvevoze::Common::GameOutcome;
    using Status = Duvevoze::Common::GameStatus;
    switch (model.Status) {
    case PvEGameStatus::NotStarted:
        GameStatus = Status::Requested;
        GameOutcome = Outcome::Unknown;
        break;
    case PvEGameStatus::Playing:
        GameStatus = Status::Playing;
        GameOutcome = Outcome::Unknown;
        break;
    case PvEGameStatus::Won:
        GameStatus = Status::Won;
        GameOutcome = Outcome::Won;
        // The device player is the signed-in user.
        if (Player1) WinningPlayerId = Player1->UserId;
        break;
    case PvEGameStatus::Tied:
        GameStatus = Status::Tied;
        GameOutcome = Outcome::Tied;
        break;
    case PvEGameStatus::Lost:
        // The general status says only that the game ended with a winner; the
        // outcome is the device player's side, and 0 names the master.
        GameStatus = Status::Won;
        GameOutcome = Outcome::Lost;
        WinningPlayerId = 0;
        break;
    // An unknown status leaves GameStatus and GameOutcome at their previous values, and the winner
    // as the model gave it.
    default:
        GameplayLog().Warn("Unhandled game status [" + std::to_string(static_cast<int32_t>(model.Status)) + "]");
        break;
    }
}

Ptr<GameDto> DmsGameData::ConvertToGameDto() const
{
    auto dto = RecordModel::Make<GameDto>();
    dto->AcceptedDate = CreatedDate;
    dto->CurrentPlayerId = CurrentPlayerId;
    dto->GameId = GameId;
    dto->GameOverDate = GameOverDate;
    dto->LastMoveDate = LastMoveDate;
    dto->LastRoll = LastRoll;
    dto->Player1 = Player1;
    dto->Player2 = Player2;
    dto->SitAndGoTierId = SitAndGoTierId;
    dto->TournamentId = TournamentId;
    dto->WinningPlayerId = WinningPlayerId;
    dto->Outcome = GameOutcome;
    return dto;
}

}  // namespace Zidavo::Client
