#pragma once
// The tutorial boards' scenes, built in code: "TutorialGameboard" holds the
// legacy tutorial board (score card, dice rows, roll-and-play panel, the
// guidance views' anchors, the skip dialog); "TutorialNewGameboard" holds the
// tutorial on the new board. Each root reports its board to the scene loader
// when it wakes and waits hidden until the board is shown.
#include "engine/GameObject.h"
#include "engine/World.h"

namespace Zidavo::Client {

inline constexpr const char* TutorialGameboardSceneName = "TutorialGameboard";
inline constexpr const char* TutorialNewGameboardSceneName = "TutorialNewGameboard";

// Builds a tutorial board under `parent` (a root of the current scene when
// null): the new board's when `newBoard`, else the legacy one.
Engine::GameObject& BuildTutorialGameboard(Engine::World& world, bool newBoard, Engine::GameObject* parent = nullptr);
void RegisterTutorialBoardScenes(Engine::World& world);

}  // namespace Zidavo::Client
