#pragma once
// The scratchers' part of the assembled client: the first version's manager
// (a registered singleton, wake-up step 24, which registers itself as the
// games' and consequence screens' IScratchersRefresh), the card screen's
// scene built in code and listed on the main scene's loader to load when the
// card is first asked for, the manager's presenter (load, set a card up,
// push), and the ports of the header, the storefronts and the main menu,
// which take the first version while the second version's switch reads
// false.
namespace Engine {
class World;
}

namespace Zidavo::Client {

class SceneLoader;

inline constexpr const char* ScratchersSceneName = "Scratchers";

void RegisterScratchersWakeUpSteps();
void RegisterScratchersScenes(Engine::World& world);
void ListScratchersScenes(SceneLoader& loader);

}  // namespace Zidavo::Client
