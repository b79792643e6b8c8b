#include "app/TutorialWiring.h"

#include "core/scenes/SceneLoader.h"
#include "core/startup/WakeUpSteps.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "tutorial/highlight/HighlighterViewModel.h"
#include "tutorial/TutorialTypes.h"

namespace Zidavo::Client {

void RegisterTutorialWakeUpSteps() {
    // The managers are found by name among the registered singletons of step 24.
    RegisterTutorialTypes();
    WakeUpProviders::Provide(WakeUpStep::Singletons, [](Bootstrap&) {});
}

void RegisterTutorialScenes(Engine::World& world) {
    world.RegisterScene(TutorialSceneName, [](Engine::Scene& scene) {
        auto& highlighter = scene.CreateObject("Highlighter");
        highlighter.AddComponent<Engine::UI::RectTransform>();
        highlighter.AddComponent<HighlighterViewModel>();
    });
}

void AddTutorialScenes(SceneLoader& loader) {
    SceneLoadingOptions scene;
    scene.sceneName = TutorialSceneName;
    loader.scenesToLoad.push_back(scene);
}

}  // namespace Zidavo::Client
