#include "app/NewGameWiring.h"

#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/legacy/PVPGameBoardViewModel.h"
#include "games/create/CreateGameViewModel.h"
#include "games/create/RematchBuddyViewModel.h"
#include "games/lobby/MainMenuServices.h"
#include "social/suggested/SuggestedUsersDeck.h"

namespace Zidavo::Client {

namespace {

// The lobby opens the screens through this port; the legacy board is the PvP
// board of its scene, none until that scene has loaded.
class NewGameScreens : public IMenuScreens {
public:
    KivoGUI::ViewModel* CreateGameView() const override { return FindCellService<CreateGameViewModel>(); }
    KivoGUI::ViewModel* LegacyGameBoardView() const override { return FindCellService<PVPGameBoardViewModel>(); }
    KivoGUI::ViewModel* SocialFriendsRematchView() override {
        auto* rematch = FindCellService<RematchBuddyViewModel>();
        if (rematch) rematch->SetFacebookOnly(true);
        return rematch;
    }
};

template <class T>
T& AddNewGameScreen(Engine::Scene& scene, const char* name) {
    auto& object = scene.CreateObject(name);
    object.AddComponent<Engine::UI::RectTransform>();
    return object.AddComponent<T>();
}

}  // namespace

void InstallNewGamePorts() {
    Duvevoze::Common::CommonServiceFactory::Register<IMenuScreens>(std::make_shared<NewGameScreens>());
}

void RegisterNewGameScenes(Engine::World& world) {
    RegisterCreateGameTypes();
    RegisterRematchTypes();
    RegisterSuggestedUsersDeckTypes();
    InstallNewGamePorts();
    world.RegisterScene(NewGameSceneName, [](Engine::Scene& scene) {
        // The order of the loads is the order of the link handlers: the
        // rematch screen answers "/challenge/open" after the create-game screen.
        KivoGUI::ViewModel* screens[] = {
            &AddNewGameScreen<CreateGameViewModel>(scene, "CreateGame"),
            &AddNewGameScreen<SearchBuddyUsernameViewModel>(scene, "SearchBuddyUsername"),
            &AddNewGameScreen<PvpConfirmationViewModel>(scene, "PvpConfirmation"),
            &AddNewGameScreen<RematchBuddyViewModel>(scene, "RematchBuddy"),
        };
        // The suggestions deck lives inside the create-game screen.
        AddSuggestedUsersDeck(scene.GetWorld(), screens[0]->GetGameObject());
        for (KivoGUI::ViewModel* screen : screens)
            screen->GetGameObject().SendMessage("OnLoaded", {}, Engine::SendMessageOptions::DontRequireReceiver);
        // Off screen until pushed: its subtitle routine runs only while it is shown.
        screens[0]->GetGameObject().SetActive(false);
    });
}

void AddNewGameScenes(SceneLoader& loader) {
    SceneLoadingOptions scene;
    scene.sceneName = NewGameSceneName;
    loader.scenesToLoad.push_back(scene);
}

}  // namespace Zidavo::Client
