#pragma once
// The content managers the start-up creates as registered singletons (the
// texture manager, the downloadable content manager, the commodity art),
// made known to the engine's type registry.

namespace Engine {
class World;
}

namespace Zidavo::Client {

// The start-up's one asset bundle manager (registered as IAssetBundleManager), on its own lasting object.
void AddAssetBundleManager(Engine::World& world);

void RegisterContentManagerTypes();
// Process-wide state of the managers (the held profile picture), for tests.
void ResetContentManagersForTests();

}  // namespace Zidavo::Client
