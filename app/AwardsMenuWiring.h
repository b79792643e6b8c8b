#pragma once
// The awards screen's part of the assembled client: its scene part, built in
// code (a backdrop in the theme's colour, the header, the dice and frames collections, the awards list with
// the day's goals, the rewards page), loaded with the main scenes; and the
// lobby header's way to it (IHeaderScreens), installed once it has loaded.
namespace Engine {
class World;
}

namespace Zidavo::Client {

class SceneLoader;

// The screen's backdrop, painted from the active palette by its accessor.
inline constexpr const char* AwardsMenuBackdropName = "AwardsMenuBackdrop";
inline constexpr const char* AwardsMenuBackdropColorKey = "BVThemeColorAwardBackground";
// The rewards page's cell of one tower played.
inline constexpr const char* AwardsTowerCellTemplate = "DMSAwardCell";

void RegisterAwardsMenuWakeUpSteps();
void RegisterAwardsMenuScene(Engine::World& world);
// The main scene's loader lists the awards screen's scene part.
bool IsAwardsMenuListed();
void ListAwardsMenuScenes(SceneLoader& loader);

}  // namespace Zidavo::Client
