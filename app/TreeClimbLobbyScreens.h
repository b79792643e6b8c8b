#pragma once
// The tree-climb lobbies' part of the assembled client: the scene built in
// code that holds both lobbies (the first with its column, slider and
// progress bar; the second's container), the reward popup with the feature's
// static art, and the milestone prize popup; the second lobby's templates of
// the package "treeclimb" (the content and the cell content); the main
// menu's IMenuTreeClimbLobbies, answering for the lobby in force.
namespace Engine {
class World;
}

namespace Zidavo::Client {

class SceneLoader;

inline constexpr const char* TreeClimbLobbySceneName = "TreeClimbLobbyScreens";
// The column's cell of the first lobby, and the second lobby's cell holder.
inline constexpr const char* TreeClimbLobbyCellTemplate = "TreeClimbLobbyCell";
inline constexpr const char* TreeClimbV2LobbyCellHolderTemplate = "TreeClimbV2LobbyCellHolder";
// The objects of the scene, by name.
inline constexpr const char* TreeClimbLobbyObjectName = "TreeClimbLobby";
inline constexpr const char* TreeClimbV2LobbyContainerObjectName = "TreeClimbV2LobbyContainer";
inline constexpr const char* TreeClimbRewardInfosObjectName = "TreeClimbRewardInfos";
inline constexpr const char* TreeClimbMilestonePrizeObjectName = "TreeClimbMilestonePrize";

// The classes of both lobbies created by name, and the main menu's port (wake-up).
void RegisterTreeClimbLobbyWakeUpSteps();
// The scene and the package's templates.
void RegisterTreeClimbLobbyScenes(Engine::World& world);
// On the main scene's loader, behind the feature "TreeClimb".
void ListTreeClimbLobbyScenes(SceneLoader& loader);
bool IsTreeClimbLobbySceneListed();

}  // namespace Zidavo::Client
