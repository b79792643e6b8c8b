#pragma once
// The end-of-turn overlay's scene, built in code: the dimmed background and
// the overlay over it, both hidden until the overlay shows itself. The games
// waiting for the player are next-game cells (template "NextGameCell") in
// the list part of the overlay's version ("NextGames/Cells" or
// "NextGamesV2/Cells"); the promotion cards sit in the overlay's promotions part; the device player's
// avatar sits in a slot of the overlay, filled by the layer that has the
// avatar view (the vanity items), which the client hands in.

#include <functional>

#include "engine/World.h"

namespace Zidavo::Client {

inline constexpr const char* EndOfTurnOverlaySceneName = "EndOfTurnOverlay";
// The list child of each next-games part.
inline constexpr const char* EndOfTurnNextGameCellsName = "Cells";

// Adds the avatar view's components to its slot; none leaves the slot empty.
using EndOfTurnAvatarBuilder = std::function<void(Engine::GameObject& slot)>;

// Builds the overlay under `parent` (a root of the current scene when null) and returns its root.
Engine::GameObject& BuildEndOfTurnOverlay(Engine::World& world, Engine::GameObject* parent = nullptr,
                                          const EndOfTurnAvatarBuilder& addAvatar = {});
// Registers the scene with the world: the overlay on a root canvas of its own.
void RegisterEndOfTurnOverlayScene(Engine::World& world, EndOfTurnAvatarBuilder addAvatar = {});

}  // namespace Zidavo::Client
