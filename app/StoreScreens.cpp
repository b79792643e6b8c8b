/*
 * Puts the store's screens in a single scene, names that scene to the loader together with the
 * screen classes it serves, and tells whether it has been listed. The scene's name ties the three
 * functions together.
 */
#include "app/StoreScreens.h"

#include <algorithm>

#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "store/catalogue/StorefrontScreens.h"
#include "store/screens/StoreScreensScene.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;

void RegisterStoreScenes(Engine::World& world) {
    // The entry template goes in first, so it is known before a screen can ask for an entry.
    RegisterStorefrontEntryTemplate(world);
    world.RegisterScene(StoreScreensSceneName, [](Engine::Scene& scene) {
        auto& screens = scene.CreateObject("StoreScreens");
        BuildStorefrontScreens(scene.GetWorld(), screens);
        // Added last, when the screens under this object are already built.
        screens.AddComponent<StoreScreensRoot>();
    });
}

void ListStoreScenes(SceneLoader& loader) {
    SceneLoadingOptions screens;
    screens.sceneName = StoreScreensSceneName;
    // A screen class missing here would not be tied to this scene for lazy loading.
    screens.lazyLoadViewModels = {StorefrontScreenClasses::Main,     StorefrontScreenClasses::MainLegacy,
                                  StorefrontScreenClasses::Popup,    StorefrontScreenClasses::PopupLegacy,
                                  StorefrontScreenClasses::Embedded, StorefrontScreenClasses::EmbeddedLegacy};
    loader.RawScenesToLoad().push_back(screens);
}

// False without a loader too, so the answer is useful only after start-up has registered one.
bool AreStoreScreensListed() {
    if (!CommonServiceFactory::ServiceExists<SceneLoader>()) return false;
    const auto& scenes = CommonServiceFactory::GetService<SceneLoader>().RawScenesToLoad();
    return std::any_of(scenes.begin(), scenes.end(),
                       [](const SceneLoadingOptions& s) { return s.sceneName == StoreScreensSceneName; });
}

}  // namespace Zidavo::Client
