#include "app/StoreScreens.h"

#include <algorithm>

#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "engine/Console.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "store/screens/StoreScreensScene.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Common::CommonServiceFactory;

// One stand-in per screen class: the scene loader finds a screen by the
// name of its class.
#define STORE_SCREEN(Name)                                      \
    class Name final : public StoreScreenStandIn {              \
        ENGINE_CLASS(Name, StoreScreenStandIn)                  \
    };
STORE_SCREEN(InsufficientInventoryViewModel)
STORE_SCREEN(InsufficientInventoryLegacyViewModel)
#undef STORE_SCREEN

}  // namespace

void StoreScreenStandIn::OnCreated() {
    Component::OnCreated();
    if (CommonServiceFactory::ServiceExists<SceneLoader>())
        CommonServiceFactory::GetService<SceneLoader>().HandleViewModelLoaded(*this);
}

void StoreScreenStandIn::Shown(const std::string& what) {
    _lastShown = GetType().Name() + ": " + what;
    GetWorld().GetConsole().Log("Store screen " + _lastShown, this);
}

void StoreScreenStandIn::Show(const std::string& storefront) { Shown(storefront); }

void StoreScreenStandIn::Show(const std::string& storefront, const InsufficientInventoryMessage& message) {
    Shown(storefront + ", " + std::to_string(message.QuantityLacking) + " " + message.CommodityKeyLacking + " lacking " +
          message.ActionText);
}

void StoreScreenStandIn::Show(int quantityLacking) { Shown(std::to_string(quantityLacking) + " lacking"); }

void StoreScreenStandIn::Show(int quantityLacking, const std::string& commodityKeyLacking, const std::string& actionText,
                              const std::string& context) {
    Shown(context + ", " + std::to_string(quantityLacking) + " " + commodityKeyLacking + " lacking " + actionText);
}

void RegisterStoreScenes(Engine::World& world) {
    RegisterStorefrontEntryTemplate(world);
    world.RegisterScene(StoreScreensSceneName, [](Engine::Scene& scene) {
        auto& screens = scene.CreateObject("StoreScreens");
        BuildStorefrontScreens(scene.GetWorld(), screens);
        screens.AddComponent<InsufficientInventoryViewModel>();
        screens.AddComponent<InsufficientInventoryLegacyViewModel>();
        screens.AddComponent<StoreScreensRoot>();
    });
}

void ListStoreScenes(SceneLoader& loader) {
    SceneLoadingOptions screens;
    screens.sceneName = StoreScreensSceneName;
    screens.lazyLoadViewModels = {StorefrontScreenClasses::Main,     StorefrontScreenClasses::MainLegacy,
                                  StorefrontScreenClasses::Popup,    StorefrontScreenClasses::PopupLegacy,
                                  StorefrontScreenClasses::Embedded, StorefrontScreenClasses::EmbeddedLegacy};
    loader.RawScenesToLoad().push_back(screens);
}

bool AreStoreScreensListed() {
    if (!CommonServiceFactory::ServiceExists<SceneLoader>()) return false;
    const auto& scenes = CommonServiceFactory::GetService<SceneLoader>().RawScenesToLoad();
    return std::any_of(scenes.begin(), scenes.end(),
                       [](const SceneLoadingOptions& s) { return s.sceneName == StoreScreensSceneName; });
}

}  // namespace Zidavo::Client
