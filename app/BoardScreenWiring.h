#pragma once
// The new board screen in the assembled client: its scene ("Gameboard",
// built in code) registered with the world and listed in the main scene's
// scene loader, and the screen port filled from the platform's screen manager.

namespace Engine {
class World;
}

namespace Zidavo::Client {

class SceneLoader;

// Each of the device player's dice holds the equipped skin's effect: the
// template DiceVfxAssetName of the bundle the skin names, under DiceVfxPartName.
inline constexpr const char* DiceVfxPartName = "DiceVfx";
inline constexpr const char* DiceVfxAssetName = "DiceVfx";
// The effect template a skin's bundle may name: sparkles around the die.
inline constexpr const char* DiceSparklesTemplateName = "DiceSparkles";

void RegisterBoardScreenWakeUpSteps();
void RegisterBoardScreenScenes(Engine::World& world);
void ListBoardScreenScenes(SceneLoader& loader);
// The scene loader of the running client lists the board scene.
bool IsBoardScreenListed();
void ResetBoardScreenForTests();

}  // namespace Zidavo::Client
