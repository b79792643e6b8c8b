#include "app/EventsWiring.h"

#include "core/scenes/SceneLoader.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "events/lobby/EventCells.h"
#include "events/lobby/EventManager.h"
#include "events/lobby/EventsMenuCell.h"
#include "events/weekly/WeeklyChallengeManager.h"

namespace Zidavo::Client {

void RegisterEventsWakeUpSteps() {
    RegisterEventTypes();
    RegisterEventCellTypes();
    RegisterEventsMenuCellTypes();
    RegisterWeeklyChallengeTypes();
}

void RegisterEventScenes(Engine::World& world) {
    world.RegisterScene(EventScreensSceneName, [](Engine::Scene& scene) {
        auto& object = scene.CreateObject("EventDetails");
        object.AddComponent<Engine::UI::RectTransform>();
        auto& details = object.AddComponent<DiceEventDetailsViewModel>();
        details.GetGameObject().SendMessage("OnLoaded", {}, Engine::SendMessageOptions::DontRequireReceiver);
        // Off screen until the event manager pushes it.
        object.SetActive(false);
    });
}

void ListEventScenes(SceneLoader& loader) {
    SceneLoadingOptions scene;
    scene.sceneName = EventScreensSceneName;
    loader.scenesToLoad.push_back(scene);
}

void AddEventsMenuCells(Engine::World& world, MainMenuViewModel& menu) { AddEventsMenuCell(world, menu); }

}  // namespace Zidavo::Client
