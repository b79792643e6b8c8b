/*
 * Passes type and scene registration on to the vanity layer's own functions and lists its two
 * overlay scenes for loading.
 */
#include "app/VanityWiring.h"

#include "core/scenes/SceneLoader.h"
#include "vanity/VanityItemManager.h"
#include "vanity/VanityOverlayViewModel.h"
#include "vanity/levelup/LevelUpOverlayViewModel.h"
#include "vanity/themes/ThemeColorAccessors.h"

namespace Zidavo::Client {

void RegisterVanityWakeUpSteps() {
    RegisterVanityTypes();
    RegisterThemeColorAccessorTypes();
}

void RegisterVanityScenes(Engine::World& world) {
    RegisterLevelUpOverlayScene(world);
    RegisterVanityOverlayScene(world);
}

void ListVanityScenes(SceneLoader& loader) {
    // A scene listed here needs its builder registered in RegisterVanityScenes, so a new overlay
    // goes in both.
    for (const char* name : {LevelUpOverlaySceneName, VanityOverlaySceneName}) {
        SceneLoadingOptions overlay;
        overlay.sceneName = name;
        overlay.loadImportance = 0;  // with the main scenes, in the first frame
        loader.RawScenesToLoad().push_back(overlay);
    }
}

}  // namespace Zidavo::Client
