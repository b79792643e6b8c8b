#include "app/LobbyWiring.h"

#include "engine/World.h"
#include "games/lobby/GameCellTemplate.h"
#include "games/lobby/GameCellViewModel.h"

namespace Zidavo::Client {

void RegisterLobbyTemplates(Engine::World& world) {
    RegisterGameCellTypes();
    RegisterGameCellListTypes();
    RegisterGameCellTemplate(world);
}

}  // namespace Zidavo::Client
