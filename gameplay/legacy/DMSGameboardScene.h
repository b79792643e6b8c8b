#pragma once
// The tower's legacy board scene, built in code: the Vuzo Vadevi board at its
// root with the legacy board's parts (score cells, both dice rows, the
// roll-and-play panel) and the triple replay banner. The root broadcasts "OnLoaded" when it wakes, and the
// board registers as the legacy board of tower games.
//
//   RegisterDMSGameboardScene(world);
//   world.LoadScene(DMSGameboardSceneName, Engine::LoadSceneMode::Additive);

#include "engine/GameObject.h"
#include "engine/World.h"

namespace Zidavo::Client {

inline constexpr const char* DMSGameboardSceneName = "DMSGameboard";

// Builds the board under `parent` (a root of the current scene when null) and returns its root.
Engine::GameObject& BuildDMSGameboard(Engine::World& world, Engine::GameObject* parent = nullptr);
void RegisterDMSGameboardScene(Engine::World& world);

}  // namespace Zidavo::Client
