#pragma once
// The new-game screens in the assembled client: the create-game, user-name
// search, confirmation and rematch screens in one scene on the main scene's
// loader list, and the lobby's port that opens them.
namespace Engine {
class World;
}

namespace Zidavo::Client {

class SceneLoader;

inline constexpr const char* NewGameSceneName = "NewGames";

void RegisterNewGameScenes(Engine::World& world);
// The lobby's IMenuScreens, reading the screens from the service registry.
void InstallNewGamePorts();
void AddNewGameScenes(SceneLoader& loader);

}  // namespace Zidavo::Client
