#pragma once
// The rivalries of the assembled client: the "Rivalries" scene (behind the
// feature of that name, on the main scene's list), whose RivalriesActivator
// makes the rivalries manager; the rivalry assets scene "RivalryAssets" with
// the templates provider, which the manager loads after its first download;
// the rivalry pieces of the "Stats" scene (the head-to-head screen beside the
// player page, the rivalry stats panel with its track and the rivals carousel
// on the page, handed the page's player as the page's bindings would); and
// the new-game screens' INewGameRivalries, installed at the singletons' step.
namespace Engine {
class GameObject;
class World;
}

namespace Zidavo::Client {

class SceneLoader;

inline constexpr const char* RivalriesSceneName = "Rivalries";
inline constexpr const char* RivalryAssetsSceneName = "RivalryAssets";

void RegisterRivalriesWakeUpSteps();
void RegisterRivalriesScenes(Engine::World& world);
void ListRivalriesScenes(SceneLoader& loader);
// Inside the "Stats" scene's build: the head-to-head screen under the stats
// screen, the rivalry panels on the page's content.
void AddRivalryStatsPieces(Engine::World& world, Engine::GameObject& screen, Engine::GameObject& page,
                           Engine::GameObject& pageContent);

}  // namespace Zidavo::Client
