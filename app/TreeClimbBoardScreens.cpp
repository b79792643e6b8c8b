#include "app/TreeClimbBoardScreens.h"

#include <algorithm>

#include "content/scenes/LoadSource.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "events/treeclimb/TreeClimbAutoplay.h"
#include "events/treeclimb/TreeClimbConsequenceViewModel.h"
#include "events/treeclimb/TreeClimbGameBoardViewModel.h"
#include "events/treeclimb/TreeClimbVanityDiceRewardInfos.h"
#include "gameplay/legacy/LegacyBoardSlots.h"
#include "gameplay/legacy/LegacyGameboardScene.h"
#include "gameplay/views/GameboardScene.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;

namespace {

Engine::GameObject& BuildTreeClimbGameboard(Engine::World& world) {
    Engine::World::BuildScope scope(world);
    Engine::GameObject& root = world.CreateObject("TreeClimbGameboard");
    root.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1000, 2000});
    auto& board = root.AddComponent<TreeClimbGameBoardViewModel>();
    AddNoAlternateTurnsBoardParts(world, root, board);
    // Last: the board is told it has loaded, hides and is reported to the scene loader.
    root.AddComponent<LoadSource>();
    return root;
}

// A screen of its own root: told it has loaded, then hidden until pushed.
template <class T>
T& AddTreeClimbScreen(Engine::Scene& scene, const char* name) {
    auto& object = scene.CreateObject(name);
    object.AddComponent<Engine::UI::RectTransform>();
    auto& screen = object.AddComponent<T>();
    object.AddComponent<LoadSource>();
    return screen;
}

}  // namespace

void RegisterTreeClimbBoardScreenTypes() {
    RegisterTreeClimbGameBoardTypes();
    RegisterTreeClimbConsequenceTypes();
    RegisterTreeClimbVanityDiceRewardInfosTypes();
    RegisterTreeClimbAutoplayTypes();
}

void RegisterTreeClimbBoardScenes(Engine::World& world) {
    world.RegisterScene(TreeClimbGameBoardViewModel::SceneName,
                        [](Engine::Scene& scene) { BuildTreeClimbGameboard(scene.GetWorld()); });
    world.RegisterScene(TreeClimbScreensSceneName, [](Engine::Scene& scene) {
        AddTreeClimbScreen<TreeClimbConsequenceViewModel>(scene, "TreeClimbConsequence");
        AddTreeClimbScreen<TreeClimbVanityDiceRewardInfosViewModel>(scene, "TreeClimbVanityDiceRewardInfos");
        // Stays active (no LoadSource): its routine plays a game across the screens' changes.
        auto& autoplay = scene.CreateObject("TreeClimbAutoplay");
        autoplay.AddComponent<TreeClimbAutoplay>();
    });
}

void ListTreeClimbBoardScenes(SceneLoader& loader) {
    // In the background after the main scenes, whatever the features say: a
    // tree climb switched on later still finds its results screen.
    SceneLoadingOptions screens;
    screens.sceneName = TreeClimbScreensSceneName;
    screens.loadImportance = 5;
    loader.scenesToLoad.push_back(screens);
}

bool IsTreeClimbBoardReachable() {
    Engine::World* world = Engine::World::Current();
    return FindLegacyBoard(LegacyBoardKind::TreeClimb) != nullptr ||
           (world && world->HasScene(TreeClimbGameBoardViewModel::SceneName));
}

bool AreTreeClimbBoardScreensListed() {
    if (!CommonServiceFactory::ServiceExists<SceneLoader>()) return false;
    const auto& scenes = CommonServiceFactory::GetService<SceneLoader>().RawScenesToLoad();
    return std::any_of(scenes.begin(), scenes.end(),
                       [](const SceneLoadingOptions& s) { return s.sceneName == TreeClimbScreensSceneName; });
}

}  // namespace Zidavo::Client
