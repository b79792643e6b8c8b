#pragma once
// The account screens' part of the assembled client: their classes named to
// the registry, the scene "Login" (the login screen with its e-mail and
// user-name views and the overlay behind them), and its entry on the main
// scene's loader list, loaded only when the screen is asked for.
namespace Engine {
class World;
}

namespace Zidavo::Client {

class SceneLoader;

void RegisterAccountScreens(Engine::World& world);
void AddAccountScreenScenes(SceneLoader& loader);

}  // namespace Zidavo::Client
