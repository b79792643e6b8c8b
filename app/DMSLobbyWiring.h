#pragma once
// The Vuzo Vadevi lobby's part of the assembled client: the lobby screen and
// the expired-tower prompt in the scene "DMSLobbyScreens" (built in code,
// loaded in the background after the main scenes), the main menu's
// `IMenuDMSLobby`, and the first tower game's overlay among the new board's
// popups. Called from the competition wiring (app/CompetitionWiring.cpp).
namespace Engine {
class World;
}

namespace Zidavo::Client {

class SceneLoader;

inline constexpr const char* DMSLobbySceneName = "DMSLobbyScreens";
// One defeated master of the lobby's history, as its list makes them.
inline constexpr const char* DMSRewardCellTemplate = "DMS/RewardCell";

void RegisterDMSLobbyWakeUpSteps();
void RegisterDMSLobbyScenes(Engine::World& world);
void ListDMSLobbyScenes(SceneLoader& loader);
// The lobby (and the prompt) are registered, or their scene is registered to load.
bool IsDMSLobbyReachable();

}  // namespace Zidavo::Client
