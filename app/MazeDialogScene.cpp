/*
 * Builds the maze dialog from a host object and one child per content, and registers and lists its
 * scene. Contents given to SetMazeDialogContent gather in one map shared by the whole process,
 * which BuildMazeDialogScene reads only when the scene is built. Registering gives the world the
 * builder and listing gives the loader the name, so both are needed.
 */
#include "app/MazeDialogScene.h"

#include <algorithm>
#include <map>
#include <utility>

#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "events/maze/MazeDialogViewModel.h"
#include "events/maze/MazeGenericDialogViewModel.h"
#include "events/maze/MazeManager.h"
#include "events/maze/MazeOutOfCoinsViewModel.h"
#include "ui/framework/bindings/active/ActiveBinding.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;

namespace {

struct MazeDialogContentEntry {
    std::string activeProperty;
    MazeDialogContentBuilder build;
};

// A local static is made on first use, so contents can be set at any point of start-up without
// depending on the order of global initialisation.
std::map<std::string, MazeDialogContentEntry>& MazeDialogContents() {
    static std::map<std::string, MazeDialogContentEntry> contents;
    return contents;
}

// The binding is in place before the caller adds the content's own components to the returned
// object.
Engine::GameObject& AddMazeDialogChild(Engine::Scene& scene, Engine::GameObject& host, const std::string& name,
                                       const std::string& activeProperty) {
    auto& content = scene.CreateObject(name);
    content.SetParent(&host, /*worldPositionStays=*/false);
    content.AddComponent<Engine::UI::RectTransform>();
    content.AddComponent<KivoGUI::ActiveBinding>().propertyName = activeProperty;
    return content;
}

void BuildMazeDialogScene(Engine::Scene& scene) {
    auto& host = scene.CreateObject("MazeDialog");
    host.AddComponent<Engine::UI::RectTransform>();
    auto& dialog = host.AddComponent<MazeDialogViewModel>();
    auto& generic = AddMazeDialogChild(scene, host, "MazeGenericDialog", "IsGeneralDialog").AddComponent<MazeGenericDialogViewModel>();
    auto& outOfCoins = AddMazeDialogChild(scene, host, "MazeOutOfCoins", "IsOutOfCoins").AddComponent<MazeOutOfCoinsViewModel>();
    // The map is walked in order of name, not of registration: "MazeCompletedReward" is built
    // before "MazeIncompleteReward" even if it was set second. An entry with an empty builder gets
    // no child.
    for (const auto& [name, entry] : MazeDialogContents())
        if (entry.build) entry.build(AddMazeDialogChild(scene, host, name, entry.activeProperty));
    // Called only when all the children exist, the host last. Contents from the map get no such
    // call here.
    generic.OnLoaded();
    outOfCoins.OnLoaded();
    dialog.OnLoaded();
    // Off screen until it shows a kind.
    host.SetActive(false);
}

}  // namespace

// Replacing an entry replaces its flag too, and setting an empty builder takes the content out of
// the next build.
void SetMazeDialogContent(const std::string& name, const std::string& activeProperty, MazeDialogContentBuilder build) {
    MazeDialogContents()[name] = {activeProperty, std::move(build)};
}

void RegisterMazeDialogScene(Engine::World& world) { world.RegisterScene(MazeDialogSceneName, BuildMazeDialogScene); }

void ListMazeDialogScene(SceneLoader& loader) {
    SceneLoadingOptions scene;
    scene.sceneName = MazeDialogSceneName;
    scene.featureGateIdentifier = MazeManager::FeatureName;
    loader.scenesToLoad.push_back(scene);
}

// Also false while no loader is registered. Only names are compared, so true does not mean that
// the scene has loaded.
bool IsMazeDialogSceneListed() {
    if (!CommonServiceFactory::ServiceExists<SceneLoader>()) return false;
    const auto& scenes = CommonServiceFactory::GetService<SceneLoader>().RawScenesToLoad();
    return std::any_of(scenes.begin(), scenes.end(), [](const SceneLoadingOptions& s) { return s.sceneName == MazeDialogSceneName; });
}

}  // namespace Zidavo::Client
