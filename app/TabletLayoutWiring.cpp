#include "app/TabletLayoutWiring.h"

#include "app/ApplicationRootPagesWiring.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/controls/Layout.h"
#include "engine/ui/RectTransform.h"
#include "games/lobby/ApplicationRootViewModel.h"
#include "games/lobby/MenuOverlayViewModel.h"
#include "games/lobby/PortraitTabletViewModel.h"
#include "platform/ScreenManager.h"
#include "ui/framework/commands/GestureBindings.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/widgets/layout/LayoutGroups.h"
#include "ui/widgets/layout/Orientation.h"
#include "ui/widgets/layout/PixelSizing.h"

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
    // The panel comes in over the bar's buttons and stays behind the last of
    // them however the bar is reordered.
    panelObject.AddComponent<SiblingIndexOnEnable>()._siblingIndexWhenEnabled = MenuOverlaySiblingIndex;
    auto& order = panelObject.AddComponent<MaintainRelativeOrdering>();
    order._relativeTo = Engine::Ref<Engine::GameObject>(&tablet._settingsMenuAnchor->GetGameObject());
    for (auto* anchor : {tablet._gamesMenuAnchor.Get(), tablet._newGameMenuAnchor.Get(), tablet._eventsMenuAnchor.Get()})
        order._relativeToAdditional.emplace_back(&anchor->GetGameObject());
    panelObject.SetActive(false);  // out until the first menu is presented
}

// The side column a wide screen gives the root: along the right edge in
// landscape with a gutter each side, the full width in portrait. Its panel
// docks into the port the orientation offers (each port is up only in its
// own orientation), and the camera that draws the column on demand keeps to
// the column's strip and draws nothing while the column is folded away.
void AddSideColumn(Engine::Scene& scene, Engine::GameObject& root) {
    auto& column = AddRect(scene, "SideColumn", &root, {0, 0});
    auto& dock = column.AddComponent<Dock>();
    dock._anchorMinLandscape = {SideColumnLeft, 0};
    dock._anchorMaxLandscape = {1, 1};
    auto& gutter = column.AddComponent<OrientationSizer>();
    gutter._offsetMinLandscape = {SideColumnGutter, 0};
    gutter._offsetMaxLandscape = {-SideColumnGutter, 0};
    Engine::GameObject* portraitPort = nullptr;
    for (const bool landscape : {true, false}) {
        auto& portObject = AddRect(scene, landscape ? "SidePanelLandscapePort" : "SidePanelPortraitPort", &column, {0, 0});
        auto& port = portObject.AddComponent<OrientationDockingPort>();
        port._dockingPortName = SidePanelPortName;
        port._isLandscape = landscape;
        portObject.AddComponent<LandscapeActive>()._isActiveInLandscape = landscape;
        if (landscape) portObject.AddComponent<ZeroOffsetter>();  // clear of the screen's top and bottom bars
        if (!landscape) portraitPort = &portObject;
    }
    auto& panel = AddRect(scene, "SidePanel", portraitPort, {0, 0});
    auto& docker = panel.AddComponent<OrientationDocker>();
    docker._dockingPortName = SidePanelPortName;
    docker._stayActiveInPortrait = true;
    panel.AddComponent<LandscapeScale>()._landscapeScale = SidePanelLandscapeScale;
    panel.AddComponent<Engine::UI::LayoutElement>().preferredHeight = SidePanelPortraitHeight;
    panel.AddComponent<LandscapeLayoutHeight>()._landscapeHeight = SidePanelLandscapeHeight;
    // The hairline along the column's top: one screen pixel on any screen.
    auto& rule = AddRect(scene, "SideColumnRule", &column, {0, 0});
    rule.AddComponent<AbsolutePixelHeight>()._numPixels = 1;
    rule.AddComponent<MinimumPhysicalPixelHeight>()._height = 1;
    auto& cameraObject = scene.CreateObject("SideColumnCamera");
    cameraObject.SetParent(&column, false);
    auto& camera = cameraObject.AddComponent<Engine::UI::Camera>();
    camera.SetEnabled(false);  // renders on demand, never the main camera
    cameraObject.AddComponent<LandscapeViewport>()._landscapeRect = {SideColumnLeft, 0, 1 - SideColumnLeft, 1};
    auto& layers = cameraObject.AddComponent<OrientationCameraLayersMask>();
    layers._portraitMask = 0;
    // What the camera draws is laid out for the portrait screen and scaled to
    // the strip's width.
    auto& canvasObject = scene.CreateObject("SideColumnCanvas");
    canvasObject.SetParent(&cameraObject, false);
    canvasObject.AddComponent<Engine::UI::RectTransform>();
    canvasObject.AddComponent<Engine::UI::Canvas>().worldCamera = &camera;
    auto& scaler = canvasObject.AddComponent<ViewportCanvasScaler>();
    scaler.referenceResolution = SideColumnReferenceResolution;
    scaler.matchWidthOrHeight = 0;  // match the width
}

}  // namespace

void RegisterTabletLayoutScene(Engine::World& world) {
    RegisterTabletLayoutTypes();
    world.RegisterScene(TabletLayoutSceneName, [](Engine::Scene& scene) {
        auto& root = AddRect(scene, "ApplicationRoot", nullptr, {0, 0});
        root.AddComponent<ApplicationRootViewModel>();
        AddRootPageSwitcher(scene, root);
        AddTabletLayout(scene, root);
        AddSideColumn(scene, root);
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
