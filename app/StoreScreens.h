#pragma once
// The store screens of the assembled client: one lazily loaded scene
// ("StoreScreens") holding every screen the store's openers ask the scene
// loader for by class name (store/screens/StoreScreensScene.h builds them).

namespace Engine {
class World;
}

namespace Zidavo::Client {

class SceneLoader;

inline constexpr const char* StoreScreensSceneName = "StoreScreens";

void RegisterStoreScenes(Engine::World& world);
void ListStoreScenes(SceneLoader& loader);
bool AreStoreScreensListed();

}  // namespace Zidavo::Client
