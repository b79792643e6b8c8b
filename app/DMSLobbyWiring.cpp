#include "app/DMSLobbyWiring.h"

#include <memory>

#include "app/CompetitionWiring.h"
#include "competition/towers/DMSCellViewModel.h"
#include "competition/towers/DMSCells.h"
#include "competition/towers/EventsDMSViewmodel.h"
#include "competition/towers/FirstDMSGameOverlayViewModel.h"
#include "competition/towers/TowerExpiredPromptViewModel.h"
#include "content/scenes/LoadSource.h"
#include "core/registry/ApplicationRoutines.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/registry/ServiceUtility.h"
#include "core/scenes/SceneLoader.h"
#include "core/startup/WakeUpSteps.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "games/lobby/HeaderView.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/views/GameboardScene.h"
#include "games/lobby/DMSLobbyPorts.h"
#include "ui/framework/bindings/collection/CollectionBinding.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Common::CommonServiceFactory;

// The main menu's way into the lobby: pushed once the lobby has loaded and
// the screen on top has settled (the stack refuses a push during a segue).
class MenuDMSLobby final : public IMenuDMSLobby {
public:
    void ShowDMSLobby() override {
        Duvevoze::Common::ServiceUtility::WaitForService<EventsDMSViewmodel>([](EventsDMSViewmodel& found) {
            const Engine::Ref<EventsDMSViewmodel> lobby(&found);
            Duvevoze::Common::ApplicationRoutines::Start([lobby] {
                auto* stack = FindService<KivoGUI::RootViewStack>();
                if (!lobby || !stack) return true;
                if (stack->Current() == lobby.Get()) return true;
                if (stack->Current() && stack->Current()->IsTransitioning()) return false;
                stack->Push(lobby.Get(), /*isIsolated=*/false, /*allowBack=*/true);
                return true;
            });
        });
    }
};

// A screen of the lobby's scene: a root of its own, told it has loaded and hidden.
template <class T>
T& AddDMSLobbyScreen(Engine::Scene& scene, const char* name) {
    auto& object = scene.CreateObject(name);
    object.AddComponent<Engine::UI::RectTransform>();
    auto& screen = object.AddComponent<T>();
    object.AddComponent<LoadSource>();
    return screen;
}

// A list of the lobby bound to one of its properties, one row per element.
void AddDMSLobbyList(Engine::Scene& scene, Engine::GameObject& lobby, const char* name, const char* property, const char* row) {
    auto& list = scene.CreateObject(name);
    list.SetParent(&lobby, false);
    list.AddComponent<Engine::UI::RectTransform>();
    auto& binding = list.AddComponent<KivoGUI::CollectionBinding>();
    binding.propertyName = property;
    binding.itemTemplate = row;
}

}  // namespace

void RegisterDMSLobbyWakeUpSteps() {
    RegisterEventsDMSTypes();
    RegisterTowerExpiredPromptTypes();
    RegisterFirstDMSGameOverlayTypes();
    WakeUpProviders::Provide(WakeUpStep::Singletons, [](Bootstrap&) {
        if (!CommonServiceFactory::ServiceExists<IMenuDMSLobby>())
            CommonServiceFactory::Register<IMenuDMSLobby>(std::make_shared<MenuDMSLobby>());
    });
}

void RegisterDMSLobbyScenes(Engine::World& world) {
    world.RegisterScene(DMSLobbySceneName, [](Engine::Scene& scene) {
        auto& lobby = AddDMSLobbyScreen<EventsDMSViewmodel>(scene, "EventsDMS");
        AddDMSLobbyList(scene, lobby.GetGameObject(), "ActiveDMSList", "ActiveDMS", TowerMenuCellTemplate);
        AddDMSLobbyList(scene, lobby.GetGameObject(), "DefeatedMastersList", "DefeatedMasters", DMSRewardCellTemplate);
        // A lobby screen: its own header bar.
        AddHeaderView(scene.GetWorld(), lobby.GetGameObject(), false);
        AddDMSLobbyScreen<TowerExpiredPromptViewModel>(scene, "TowerExpiredPrompt");
    });
    world.RegisterTemplate(DMSRewardCellTemplate, [](Engine::GameObject& cell) {
        cell.SetName("DMSRewardCell");
        cell.AddComponent<Engine::UI::RectTransform>();
        cell.AddComponent<DMSRewardCellViewModel>();
    });
    // The first tower game's explanation, among the new board's popups.
    SetGameboardFeaturePopup("FirstDMSGameOverlay", [](Engine::World& world, Engine::GameObject& popups) {
        auto& overlay = world.CreateObject("FirstDMSGameOverlay", &popups);
        overlay.AddComponent<Engine::UI::RectTransform>();
        overlay.AddComponent<FirstDMSGameOverlayViewModel>();
    });
}

void ListDMSLobbyScenes(SceneLoader& loader) {
    // In the background after the main scenes: the prompt listens from then on.
    SceneLoadingOptions lobby;
    lobby.sceneName = DMSLobbySceneName;
    lobby.loadImportance = 5;
    loader.scenesToLoad.push_back(lobby);
}

bool IsDMSLobbyReachable() {
    Engine::World* world = Engine::World::Current();
    return FindService<EventsDMSViewmodel>() != nullptr || (world && world->HasScene(DMSLobbySceneName));
}

}  // namespace Zidavo::Client
