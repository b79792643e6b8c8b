#pragma once
// The account screens' part of the assembled client: their classes named to
// the registry, the scenes "Login" (the login screen with its e-mail and
// user-name views and the overlay behind them) and "Settings", their entries
// on the main scene's loader list, loaded only when a screen is asked for,
// and the store port of the header and the settings screen.
namespace Engine {
class World;
}

namespace Zidavo::Client {

class SceneLoader;

void RegisterAccountScreens(Engine::World& world);
void AddAccountScreenScenes(SceneLoader& loader);

}  // namespace Zidavo::Client
