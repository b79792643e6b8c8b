#pragma once
// The tutorial layer in the assembled client: its managers join the
// registered singletons of wake-up step 24, and its screens (the lesson
// screen, the new-user overlay, the highlighter) come in a scene built in
// code on the main scene's loader list.
namespace Engine {
class World;
}

namespace Zidavo::Client {

class SceneLoader;

inline constexpr const char* TutorialSceneName = "TutorialScreens";

void RegisterTutorialWakeUpSteps();
void RegisterTutorialScenes(Engine::World& world);
void AddTutorialScenes(SceneLoader& loader);

}  // namespace Zidavo::Client
