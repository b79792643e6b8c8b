#pragma once
// The vanity layer's part of the assembled client: the vanity item manager
// (a registered singleton of step 24, which installs the vanity ports of the
// lower layers while it lives), the level-up overlay's and the item overlay's
// scene parts.
namespace Engine {
class World;
}

namespace Zidavo::Client {

class SceneLoader;

void RegisterVanityWakeUpSteps();
void RegisterVanityScenes(Engine::World& world);
void ListVanityScenes(SceneLoader& loader);

}  // namespace Zidavo::Client
