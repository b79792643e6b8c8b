#include "app/TabletLayoutWiring.h"

#include "app/ApplicationRootPagesWiring.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "games/lobby/ApplicationRootViewModel.h"
#include "games/lobby/MenuOverlayViewModel.h"
#include "games/lobby/PortraitTabletViewModel.h"
#include "platform/ScreenManager.h"
#include "ui/framework/commands/GestureBindings.h"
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

// A menu button of the tablet's bar: its tap toggles its menu, its place is
// the menu's anchor.
Engine::UI::RectTransform* AddMenuButton(Engine::Scene& scene, const char* name, Engine::GameObject& bar, float x,
                                         const char* toggle) {
    auto& button = AddRect(scene, name, &bar, {x, -900});
    button.AddComponent<KivoGUI::ClickBinding>().methodName = toggle;
    return button.GetComponent<Engine::UI::RectTransform>();
}

// The menu bar along the bottom of the tablet screen, the panel above it.
void AddTabletLayout(Engine::Scene& scene, Engine::GameObject& root) {
    auto& layout = AddRect(scene, "TabletLayout", &root, {0, 0});
    layout.AddComponent<TabletPortraitActive>()._isActiveInTabletPortrait = true;
    auto& tabletObject = AddRect(scene, "PortraitTablet", &layout, {0, 0});
    auto& tablet = tabletObject.AddComponent<PortraitTabletViewModel>();
    tablet._gamesMenuAnchor = AddMenuButton(scene, "GamesMenuButton", tabletObject, -360, "ToggleGamesMenu");
    tablet._newGameMenuAnchor = AddMenuButton(scene, "NewGameMenuButton", tabletObject, -120, "ToggleNewGameMenu");
    tablet._eventsMenuAnchor = AddMenuButton(scene, "EventsMenuButton", tabletObject, 120, "ToggleEventsMenu");
    tablet._settingsMenuAnchor = AddMenuButton(scene, "SettingsMenuButton", tabletObject, 360, "ToggleSettingsMenu");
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
        AddRootPageSwitcher(scene, root);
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
