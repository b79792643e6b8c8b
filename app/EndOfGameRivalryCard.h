#pragma once
// The rivalry card of the end-of-game overlay in the assembled client. The
// overlay is built below the rivalries, so the app adds to its scene the
// rivalry track panel with the card's track animation (node images with
// their bursts, the track bar's fill, the streak bar and its markers) and a
// host that hands the panel the overlay's opponent and copies the panel's
// rivalry and fill index into the animation, as the card's bindings would.
// It also installs the overlay's IEndOfGameRivalries, read from the
// rivalries manager's cache and the templates provider.
namespace Engine {
class GameObject;
class World;
}

namespace Zidavo::Client {

// The "EndOfGame" scene: the overlay with its rivalry card.
void RegisterEndOfGameSceneWithRivalryCard(Engine::World& world);
// Adds the card under the overlay built by BuildEndOfGameOverlay (its root).
void AddEndOfGameRivalryCard(Engine::World& world, Engine::GameObject& endOfGameRoot);
void InstallEndOfGameRivalries();

}  // namespace Zidavo::Client
