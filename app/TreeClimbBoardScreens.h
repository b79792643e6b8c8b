#pragma once
// The tree climb's game screens in the assembled client: the legacy board
// (scene "TreeClimbGameboard", loaded when a tree-climb game is first shown
// on it), and the results screen, the vanity-dice popup and the autoplay
// command (scene "TreeClimbScreens", on the main scene's loader list, so the
// tree climb finds its results screen in Views as soon as a game ends).
namespace Engine {
class World;
}

namespace Zidavo::Client {

class SceneLoader;

inline constexpr const char* TreeClimbScreensSceneName = "TreeClimbScreens";

// The screens' types, created by name.
void RegisterTreeClimbBoardScreenTypes();
// Both scenes, registered with the world.
void RegisterTreeClimbBoardScenes(Engine::World& world);
// Puts the screens' scene on the main scene's loader list.
void ListTreeClimbBoardScenes(SceneLoader& loader);
// The tree-climb board is loaded, or its scene is registered to load when first asked for.
bool IsTreeClimbBoardReachable();
// The screens' scene is on the loader's list.
bool AreTreeClimbBoardScreensListed();

}  // namespace Zidavo::Client
