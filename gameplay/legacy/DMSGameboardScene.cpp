/*
 * Builds the tower board's object tree in code and hooks it to a scene name. The root gets its
 * size and its board view model first, the header, the legacy parts and the replay banner are hung
 * under it, and the scene root component closes the build. Registration itself creates nothing:
 * the tree is made when the scene is loaded.
 */
#include "gameplay/legacy/DMSGameboardScene.h"

#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/legacy/DMSGameBoardViewModel.h"
#include "gameplay/legacy/LegacyGameboardScene.h"
#include "gameplay/views/GameboardScene.h"
#include "gameplay/views/TripleReplayBanner.h"

namespace Zidavo::Client {

Engine::GameObject& BuildDMSGameboard(Engine::World& world, Engine::GameObject* parent)
{
    Engine::World::BuildScope scope(world);
    Engine::GameObject& root = world.CreateObject("DMSGameboard", parent);
    root.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1000, 2000});
    auto& board = root.AddComponent<DMSGameBoardViewModel>();
    AddRectChild(world, root, "MasterHeader", {1000, 200}, {0, 900});
    // The board has to exist by now, since the parts are built against a reference to it.
    AddLegacyBoardParts(world, root, board,
                        {"RollFullToRollPlay", "RollPlayToPlayFull", "RollPlayToBonusRoll", "RollPlayToBuyPlay",
                         "RollPlayToBuyWatch", "BonusRollToPlayFull", "PlayFullToRollFull"});
    AddRectChild(world, root, "TripleReplayBanner", {1000, 200}, {0, 0}).AddComponent<TripleReplayViewModel>();
    // Last: its OnCreated runs after every view model below has been created.
    root.AddComponent<GameboardSceneRoot>();
    return root;
}

void RegisterDMSGameboardScene(Engine::World& world)
{
    world.RegisterScene(DMSGameboardSceneName, [](Engine::Scene& scene) { BuildDMSGameboard(scene.GetWorld()); });
}

}  // namespace Zidavo::Client
