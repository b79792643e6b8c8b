#pragma once
// The lobby's part of the assembled client: the game-cell template and the
// cell and list types, registered with the world before the scenes load; the
// lobby's scene (the main menu) on the main scene's loader list; the main
// menu's types named to the screens' registry.
namespace Engine {
class World;
}

namespace Zidavo::Client {

class SceneLoader;

inline constexpr const char* LobbySceneName = "Lobby";

void RegisterLobbyTemplates(Engine::World& world);
// The lobby's ports that a service of the client fills (the deep links);
// called by RegisterLobbyTemplates.
void InstallLobbyPorts();
// Puts the lobby's scene on the main scene's loader list.
void AddLobbyScenes(SceneLoader& loader);

}  // namespace Zidavo::Client
