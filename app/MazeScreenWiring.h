#pragma once
// The maze screen's part of the assembled client: the screen's scene built in
// code (the map's scroll view with the hexagon grid, its tiles' collection
// and click detector, the border tile, the clouds, the reward strip and its
// cells, the flights, the coin label and the header's destinations), listed
// on the main scene's loader behind the feature "Maze"; the reward contents
// of the maze dialog; and the classes of the screen and the reward
// screens created by name.
namespace Engine {
class World;
}

namespace Zidavo::Client {

class SceneLoader;

inline constexpr const char* MazeScreenSceneName = "MazeScreen";
inline constexpr const char* MazeTileTemplate = "MazeTile";
inline constexpr const char* MazeBorderTileTemplate = "MazeBorderTile";
inline constexpr const char* MazeRewardCellTemplate = "MazeRewardCell";
inline constexpr const char* MazeRewardDooberTemplate = "MazeRewardDoober";

void RegisterMazeScreenTypesForClient();
void RegisterMazeScreenScene(Engine::World& world);
void ListMazeScreenScene(SceneLoader& loader);

}  // namespace Zidavo::Client
