#include "app/AccountScreensWiring.h"

#include "accounts/screens/LoginViewModel.h"
#include "core/scenes/SceneLoader.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"

namespace Zidavo::Client {

namespace {

Engine::Ref<KivoGUI::ViewModel> SubView(Engine::Scene& scene, Engine::GameObject& parent, const char* name) {
    auto& object = scene.CreateObject(name);
    object.SetParent(&parent, false);
    object.AddComponent<Engine::UI::RectTransform>();
    auto& view = object.AddComponent<KivoGUI::ViewModel>();
    object.SetActive(false);  // comes in when pushed
    return Engine::Ref<KivoGUI::ViewModel>(&view);
}

}  // namespace

void RegisterAccountScreens(Engine::World& world) {
    RegisterAccountScreenTypes();
    world.RegisterScene(LoginViewModel::SceneName, [](Engine::Scene& scene) {
        auto& object = scene.CreateObject("Login");
        object.AddComponent<Engine::UI::RectTransform>();
        auto& login = object.AddComponent<LoginViewModel>();
        login._emailSignInViewModel = SubView(scene, object, "EmailSignIn");
        login._usernameViewModel = SubView(scene, object, "Username");
        login._overlayBackgroundViewModel = SubView(scene, object, "OverlayBackground");
        // The scene's load message: the screen joins the service registry.
        object.SendMessage("OnLoaded", {}, Engine::SendMessageOptions::DontRequireReceiver);
    });
}

void AddAccountScreenScenes(SceneLoader& loader) {
    SceneLoadingOptions login;
    login.sceneName = LoginViewModel::SceneName;
    login.lazyLoadViewModels = {LoginViewModel::StaticType().Name()};
    loader.scenesToLoad.push_back(login);
}

}  // namespace Zidavo::Client
