#include "app/LobbyWiring.h"

#include "core/scenes/SceneLoader.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "games/lobby/GameCellTemplate.h"
#include "games/lobby/GameCellViewModel.h"
#include "games/lobby/GameListCells.h"
#include "games/lobby/LobbyPanels.h"
#include "games/lobby/MainMenuScene.h"
#include "games/lobby/MainMenuViewModel.h"
#include "ui/framework/views/Views.h"

namespace Zidavo::Client {

void RegisterLobbyTemplates(Engine::World& world) {
    RegisterGameCellTypes();
    RegisterGameCellListTypes();
    RegisterMainMenuTypes();
    RegisterGameListCellTypes();
    RegisterLobbyPanelTypes();
    RegisterGameCellTemplate(world);
    RegisterGameListCellTemplates(world);
    KivoGUI::Views::SetMainMenuTypes<MainMenuViewModel, MainLobbyViewModel>();
    world.RegisterScene(LobbySceneName, [&world](Engine::Scene& scene) {
        auto& lobby = scene.CreateObject("Lobby");
        lobby.AddComponent<Engine::UI::RectTransform>();
        MainMenuViewModel& menu = AddMainMenu(world, &lobby);
        // The scene's load message: the menu joins the service registry.
        menu.GetGameObject().SendMessage("OnLoaded", {}, Engine::SendMessageOptions::DontRequireReceiver);
    });
}

void AddLobbyScenes(SceneLoader& loader) {
    SceneLoadingOptions lobby;
    lobby.sceneName = LobbySceneName;
    loader.scenesToLoad.push_back(lobby);
}

}  // namespace Zidavo::Client
