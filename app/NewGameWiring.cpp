#include "app/NewGameWiring.h"

#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/InputField.h"
#include "gameplay/legacy/PVPGameBoardViewModel.h"
#include "games/create/CreateGameViewModel.h"
#include "games/create/RematchBuddyViewModel.h"
#include "games/lobby/MainMenuServices.h"
#include "social/suggested/SuggestedUsersDeck.h"
#include "ui/framework/bindings/active/ActiveBinding.h"
#include "ui/framework/bindings/input/InputBindings.h"
#include "ui/framework/bindings/text/TextBindings.h"
#include "ui/framework/commands/GestureBindings.h"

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

// The screens' bound parts, each a child named after its property or command.
Engine::GameObject& NewGamePart(KivoGUI::ViewModel& screen, const char* name) {
    auto& part = screen.GetWorld().CreateObject(name, &screen.GetGameObject());
    part.AddComponent<Engine::UI::RectTransform>();
    return part;
}

void NewGameText(KivoGUI::ViewModel& screen, const char* property) {
    auto& part = NewGamePart(screen, property);
    part.AddComponent<Engine::UI::Text>();
    part.AddComponent<KivoGUI::TextBinding>().propertyName = property;
}

// A flag switches the "Shown" child; the holder keeps the binding listening.
void NewGameFlag(KivoGUI::ViewModel& screen, const char* property) {
    auto& shown = screen.GetWorld().CreateObject("Shown", &NewGamePart(screen, property));
    shown.AddComponent<Engine::UI::RectTransform>();
    shown.AddComponent<KivoGUI::ActiveBinding>().propertyName = property;
}

void NewGameButton(KivoGUI::ViewModel& screen, const char* command) {
    NewGamePart(screen, command).AddComponent<KivoGUI::ClickBinding>().methodName = command;
}

void NewGameInput(KivoGUI::ViewModel& screen, const char* property) {
    auto& part = NewGamePart(screen, property);
    part.AddComponent<Engine::UI::InputField>();
    part.AddComponent<KivoGUI::InputFieldBinding>().propertyName = property;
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
        // The social-network cell's line and the promoted-buddies offer's button.
        NewGameText(*screens[0], "FacebookCellSubtitle");
        NewGameButton(*screens[0], "ActivatePromotedBuddies");
        // The name typed for the search; the search button shows once there is one.
        NewGameInput(*screens[1], "UsernameToSearchFor");
        NewGameFlag(*screens[1], "HasUsernameToSearchFor");
        NewGameText(*screens[2], "ChallengeText");
        // The friends header of the social-network mode, and the connect
        // button shown there while the network is not connected.
        NewGameFlag(*screens[3], "FacebookOnly");
        NewGameFlag(*screens[3], "ShowFacebookConnect");
        NewGameButton(*screens[3], "AttemptFacebookLogin");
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
