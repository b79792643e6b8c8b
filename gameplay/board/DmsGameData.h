#pragma once

#include "gameplay/board/GameData.h"
#include "records/tower/TowerGameModels.h"

namespace Zidavo::Client {

// The game data of a Vuzo Vadevi tower game, as far as the board and the tower
// submitter need it: the tower the game belongs to and the refresh from a
// tower game model. The tower feature derives from it to convert the players.
class DmsGameData : public GameData {
public:
    DmsGameData(std::string gameId, std::string towerId);

    std::string TowerId;

    // Takes the status, outcome, winner, current player, dates and the
    // fresh-start fields of a tower game model.
    virtual void UpdateGameData(const Duvevoze::Zidavo::Common::GameModel& dmsGameModel,
                                const Ptr<Duvevoze::Zidavo::Common::TowerStatusModel>& towerStatus);
    using GameData::UpdateGameData;

    Ptr<Duvevoze::Zidavo::Common::GameModel> LastGameModel;
};

// A tower game has ended.
struct DMSGameOverEvent : Duvevoze::Common::IDomainEvent {
    std::optional<int> WinningPlayerId;
    std::string TowerId;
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
