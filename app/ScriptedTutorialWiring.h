#pragma once
// The scripted tutorial in the assembled client: the scenes of its two boards
// ("TutorialGameboard", "TutorialNewGameboard", built in code and loaded when
// a board is asked for) and of its entry screen (loaded with the main scenes),
// listed in the main scene's scene loader; the main menu's tutorial link and
// the tablet layout's test for the tutorial's boards.
namespace Engine {
class World;
}

namespace Zidavo::Client {

class SceneLoader;

inline constexpr const char* TutorialEntrySceneName = "TutorialEntry";

void RegisterScriptedTutorialWakeUpSteps();
void RegisterScriptedTutorialScenes(Engine::World& world);
void ListScriptedTutorialScenes(SceneLoader& loader);
// The legacy tutorial board's scene is on the main scene loader's list.
bool IsTutorialBoardSceneListed();

}  // namespace Zidavo::Client
