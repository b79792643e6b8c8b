#pragma once
// The tower's legacy board in the assembled client: its scene ("DMSGameboard",
// built in code) registered with the world and loaded when a tower game is
// first opened on it; the tower screen's road to it (while the client's board
// mode is the legacy board; the new board otherwise); and the ports the board
// reads and gives: the overlay around a master challenge, the board's lessons,
// and the tutorial's `IDmsGameboardPrompts`.
//
//   RegisterDmsBoardWakeUpSteps();        // with the other legacy board steps
//   RegisterDmsBoardScene(world);
#include <memory>

#include "records/competition/TowerRecords.h"
#include "records/tower/TowerGameModels.h"

namespace Engine {
class World;
}

namespace Zidavo::Client {

void RegisterDmsBoardWakeUpSteps();
void RegisterDmsBoardScene(Engine::World& world);
// Puts a tower game on the tower's legacy board (its scene loaded when first
// asked for) and shows the board unless `show` is false (the game replaced
// on the board where it stands). False when there is no board.
bool ShowOnDmsBoard(const std::shared_ptr<Duvevoze::Zidavo::Common::GameModel>& game,
                    const std::shared_ptr<Duvevoze::Zidavo::Common::TowerInfoModel>& tower, bool isFreshStart, bool show = true);
// The board is loaded, or its scene is registered to load on demand.
bool IsDmsBoardReachable();

}  // namespace Zidavo::Client
