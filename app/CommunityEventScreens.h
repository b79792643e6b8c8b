#pragma once
// The community event's screens in the assembled client: the scene
// "CommunityEvent", built in code, holding the event screen (which the
// community event manager's OpenCommunityEventDetails pushes by its `Views`
// name), its help pages and its leaderboard, loaded with the main scenes.
namespace Engine {
class World;
}

namespace Zidavo::Client {

class SceneLoader;

inline constexpr const char* CommunityEventSceneName = "CommunityEvent";

void RegisterCommunityEventScenes(Engine::World& world);
void ListCommunityEventScenes(SceneLoader& loader);
// The scene is on the main scene's loader list.
bool AreCommunityEventScreensListed();

}  // namespace Zidavo::Client
