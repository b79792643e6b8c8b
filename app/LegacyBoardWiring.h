#pragma once
// The legacy board in the assembled client: its scene ("LegacyGameboard",
// built in code) registered with the world and, while the client's board mode
// is the legacy board, listed in the main scene's scene loader; and the games
// manager's legacy board screen, which shows a game on the PvP board.

namespace Engine {
class World;
}

namespace Zidavo::Client {

class SceneLoader;

void RegisterLegacyBoardWakeUpSteps();
void RegisterLegacyBoardScenes(Engine::World& world);
// Lists the scene when the stored board mode is the legacy board.
void ListLegacyBoardScenes(SceneLoader& loader, Engine::World& world);
bool IsLegacyBoardListed();

}  // namespace Zidavo::Client
