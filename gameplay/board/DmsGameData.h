#pragma once
// The board's game record of one Vuzo Vadevi game: the device player against
// the master at the player's position in a tower. Filled from the server's
// tower game and the tower it belongs to, so that the board, the tower turn
// submitter and the end of game treat it as any other game.
//
//   auto data = std::make_shared<DmsGameData>(*gameModel, tower);   // tower: TowerInfoModel
//   data->UpdateGameData(*reply->Game, reply->TowerStatus);          // after each turn
//
// The game id is the tower status's (not the game's); a lost game has the
// general status Won, the outcome Lost and the winner 0 (the master).
#include <memory>

#include "gameplay/board/GameData.h"
#include "records/competition/TowerRecords.h"
#include "records/tower/TowerGameModels.h"

namespace Zidavo::Client {

class DmsGameData : public GameData {
public:
    // A game of a tower: the players, status and the rest from the game, the
    // id from the tower's status. The tower is shared with its holder: each
    // update writes the new status into it.
    DmsGameData(const Duvevoze::Zidavo::Common::GameModel& dmsGameModel,
                Ptr<Duvevoze::Zidavo::Common::TowerInfoModel> tower);
    // A game known only by its ids (the scripted tutorial, tests).
    DmsGameData(std::string gameId, std::string towerId);

    Ptr<Duvevoze::Zidavo::Common::TowerInfoModel> TowerModel;
    // The tower's id, as its requests carry it.
    std::string TowerId;

    // Refreshes the whole record from a newer copy of the game and of the
    // player's tower status (none keeps the status held).
    virtual void UpdateGameData(const Duvevoze::Zidavo::Common::GameModel& dmsGameModel,
                                const Ptr<Duvevoze::Zidavo::Common::TowerStatusModel>& towerStatus);
    using GameData::UpdateGameData;

    void SetDmsGamePlayers(const Duvevoze::Zidavo::Common::GameModel& dmsGameModel);
    void SetDmsGameStatusAndOutcome(const Duvevoze::Zidavo::Common::GameModel& dmsGameModel);
    // The general game record of this game (no game status).
    Ptr<GameDto> ConvertToGameDto() const;

    // The game as last received.
    Ptr<Duvevoze::Zidavo::Common::GameModel> LastGameModel;
};

// A tower game has ended.
struct DMSGameOverEvent : Duvevoze::Common::IDomainEvent {
    std::optional<int> WinningPlayerId;
    std::string TowerId;
    Ptr<Duvevoze::Zidavo::Common::TowerInfoModel> Tower;
    // The tower has timed chest rewards.
    bool IsDms2 = false;
};

// Who presents a finished tower game: the end-of-game overlay (when it is on
// for tower games) or the tower's post-game screen. Registered by the tower
// feature; without one a finished tower game goes to the overlay.
class IDmsEndOfGame {
public:
    virtual ~IDmsEndOfGame() = default;
    virtual bool IsNewEndOfGameOverlayActive() const = 0;
    virtual void ShowPostGameScreen(const Ptr<Duvevoze::Zidavo::Common::GameModel>& gameModel) = 0;
};

// The rewind ("fresh start") of a tower game, which the towers manager runs:
// it checks the inventory, opens the store when the price is missing, shows
// its own progress and errors, and completes with success and the new game.
class IDmsFreshStart {
public:
    virtual ~IDmsFreshStart() = default;
    virtual void RequestRewindDMSGame(
        const std::string& towerId, const RecordModel::Text& rewindCostKey, std::optional<int> rewindCost,
        std::function<void(bool success, Ptr<Duvevoze::Zidavo::Common::GameModel> game)> onComplete) = 0;
};

}  // namespace Zidavo::Client
