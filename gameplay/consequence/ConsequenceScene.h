#pragma once
// The consequence screens' scene, built in code: the two-player screen, the
// tutorial's instance of it and the ranked screen, each hidden until a
// finished game brings it in.

#include "engine/World.h"

namespace Zidavo::Client {

inline constexpr const char* GameConsequenceSceneName = "GameConsequence";

// Builds the screens under `parent` (a root of the current scene when null) and returns their root.
Engine::GameObject& BuildGameConsequenceScreens(Engine::World& world, Engine::GameObject* parent = nullptr);
// Registers the scene with the world: the screens on a root canvas of their own.
void RegisterGameConsequenceScene(Engine::World& world);

}  // namespace Zidavo::Client
