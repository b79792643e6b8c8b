#pragma once
// The end-of-turn overlay's scene, built in code: the dimmed background and
// the overlay over it, both hidden until the overlay shows itself. The
// promotion cards sit in the overlay's promotions part.

#include "engine/World.h"

namespace Zidavo::Client {

inline constexpr const char* EndOfTurnOverlaySceneName = "EndOfTurnOverlay";

// Builds the overlay under `parent` (a root of the current scene when null) and returns its root.
Engine::GameObject& BuildEndOfTurnOverlay(Engine::World& world, Engine::GameObject* parent = nullptr);
// Registers the scene with the world: the overlay on a root canvas of its own.
void RegisterEndOfTurnOverlayScene(Engine::World& world);

}  // namespace Zidavo::Client
