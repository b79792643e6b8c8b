/*
 * Builds the PvP, tutorial and ranked end-of-game screens as hidden siblings under one root, and
 * registers the scene that puts them on a canvas of their own. Registering only stores the
 * callback; the canvas and screens are made when it runs.
 */
#include "gameplay/consequence/ConsequenceScene.h"

#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/consequence/PVPGameConsequenceViewModel.h"
#include "gameplay/consequence/RankedGameConsequenceViewModel.h"
#include "gameplay/views/GameboardScene.h"
#include "ui/widgets/layout/CameraPlacement.h"
#include "ui/widgets/layout/CanvasStack.h"

namespace Zidavo::Client {

Engine::GameObject& BuildGameConsequenceScreens(Engine::World& world, Engine::GameObject* parent)
{
    // Lives until the function returns, so it spans the building, the load steps and the hiding.
    Engine::World::BuildScope scope(world);
    Engine::GameObject& root = world.CreateObject("GameConsequence", parent);
    root.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1000, 2000});
    Engine::GameObject& pvp = AddRectChild(world, root, "PVPGameConsequence", {1000, 2000}, {0, 0});
    auto& pvpScreen = pvp.AddComponent<PVPGameConsequenceViewModel>();
    Engine::GameObject& tutorial = AddRectChild(world, root, "TutorialGameConsequence", {1000, 2000}, {0, 0});
    auto& tutorialScreen = tutorial.AddComponent<PVPGameConsequenceViewModel>();
    // The tutorial shares the PvP screen's class and differs by this flag, which is set before
    // OnLoaded so that the load step already finds it.
    tutorialScreen._isTutorialConsequence = true;
    Engine::GameObject& ranked = AddRectChild(world, root, "RankedGameConsequence", {1000, 2000}, {0, 0});
    auto& rankedScreen = ranked.AddComponent<RankedGameConsequenceViewModel>();
    // The scene's load step ("OnLoaded") reaches active objects only, and the
    // screens wait hidden: each gets it here, before it is hidden.
    pvpScreen.OnLoaded();
    tutorialScreen.OnLoaded();
    rankedScreen.OnLoaded();
    // Only the three screens are hidden; the root stays active, so activating one screen's object
    // is enough to show it if the parents are active.
    for (Engine::GameObject* screen : {&pvp, &tutorial, &ranked}) screen->SetActive(false);
    return root;
}

void RegisterGameConsequenceScene(Engine::World& world)
{
    world.RegisterScene(GameConsequenceSceneName, [](Engine::Scene& scene) {
        Engine::GameObject& canvas = Engine::UI::Canvas::CreateRoot(scene.GetWorld(), "GameConsequenceCanvas");
        CanvasStack::Place(canvas, CanvasStack::Consequence);
        // Over the board: drawn by the camera that draws the screens.
        canvas.AddComponent<CanvasCameraWrangler>();
        BuildGameConsequenceScreens(scene.GetWorld(), &canvas);
    });
}

}  // namespace Zidavo::Client
