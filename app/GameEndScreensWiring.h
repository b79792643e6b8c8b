#pragma once
// The end-of-turn overlay and the consequence screens in the assembled
// client: their scenes (built in code) registered with the world and listed
// in the main scene's scene loader, and the start of a new two-player game
// (a games-layer event) closing the overlay.

namespace Engine {
class Scene;
class World;
}

namespace Zidavo::Client {

class SceneLoader;

void RegisterGameEndScreenScenes(Engine::World& world);
void ListGameEndScreenScenes(SceneLoader& loader);
// The main scene's object that closes the end-of-turn overlay on a new two-player game.
void AddGameEndScreenObjects(Engine::Scene& scene);
// The scene loader of the running client lists both scenes.
bool AreGameEndScreensListed();

}  // namespace Zidavo::Client
