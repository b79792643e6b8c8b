#include "app/TabletLayoutWiring.h"

#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "games/lobby/ApplicationRootViewModel.h"
#include "games/lobby/MenuOverlayViewModel.h"
#include "games/lobby/PortraitTabletViewModel.h"
#include "platform/ScreenManager.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

namespace {

Engine::GameObject& AddRect(Engine::Scene& scene, const char* name, Engine::GameObject* parent, Engine::Vec2 position) {
    auto& object = scene.CreateObject(name);
    if (parent) object.SetParent(parent, false);
    object.AddComponent<Engine::UI::RectTransform>();
    object.GetTransform().SetLocalPosition(position);
    return object;
}

// The menu bar along the bottom of the tablet screen, the panel above it.
void AddTabletLayout(Engine::Scene& scene, Engine::GameObject& root) {
    auto& layout = AddRect(scene, "TabletLayout", &root, {0, 0});
    layout.AddComponent<TabletPortraitActive>()._isActiveInTabletPortrait = true;
    auto& tabletObject = AddRect(scene, "PortraitTablet", &layout, {0, 0});
    auto& tablet = tabletObject.AddComponent<PortraitTabletViewModel>();
    tablet._gamesMenuAnchor = AddRect(scene, "GamesMenuButton", &tabletObject, {-360, -900}).GetComponent<Engine::UI::RectTransform>();
    tablet._newGameMenuAnchor = AddRect(scene, "NewGameMenuButton", &tabletObject, {-120, -900}).GetComponent<Engine::UI::RectTransform>();
    tablet._eventsMenuAnchor = AddRect(scene, "EventsMenuButton", &tabletObject, {120, -900}).GetComponent<Engine::UI::RectTransform>();
    tablet._settingsMenuAnchor = AddRect(scene, "SettingsMenuButton", &tabletObject, {360, -900}).GetComponent<Engine::UI::RectTransform>();
    auto& panelObject = AddRect(scene, "MenuOverlay", &tabletObject, {0, 0});
    tablet._menuOverlayViewModel = &panelObject.AddComponent<MenuOverlayViewModel>();
    panelObject.SetActive(false);  // out until the first menu is presented
}

}  // namespace

void RegisterTabletLayoutScene(Engine::World& world) {
    RegisterTabletLayoutTypes();
    world.RegisterScene(TabletLayoutSceneName, [](Engine::Scene& scene) {
        auto& root = AddRect(scene, "ApplicationRoot", nullptr, {0, 0});
        root.AddComponent<ApplicationRootViewModel>();
        AddTabletLayout(scene, root);
    });
}

void AddTabletLayoutScene(SceneLoader& loader) {
    SceneLoadingOptions scene;
    scene.sceneName = TabletLayoutSceneName;
    loader.scenesToLoad.push_back(scene);
}

bool TabletPushFilterInstalled() {
    using Duvevoze::Common::CommonServiceFactory;
    // Only a tablet root that is up (a tablet portrait screen, its scene loaded) installs one.
    Engine::World* world = Engine::World::Current();
    const PortraitTabletViewModel* root = world ? world->FindObjectOfType<PortraitTabletViewModel>() : nullptr;
    if (!root || !root->HasStarted()) return true;
    return CommonServiceFactory::ServiceExists<KivoGUI::RootViewStack>() &&
           static_cast<bool>(CommonServiceFactory::GetService<KivoGUI::RootViewStack>().PrepareToPush);
}

}  // namespace Zidavo::Client
