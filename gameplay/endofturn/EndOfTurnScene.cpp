#include "gameplay/endofturn/EndOfTurnScene.h"

#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/endofturn/EndOfTurnOverlayPvpViewModel.h"
#include "gameplay/views/GameboardScene.h"

namespace Zidavo::Client {

Engine::GameObject& BuildEndOfTurnOverlay(Engine::World& world, Engine::GameObject* parent)
{
    Engine::World::BuildScope scope(world);
    Engine::GameObject& root = world.CreateObject("EndOfTurnOverlay", parent);
    root.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1000, 2000});
    Engine::GameObject& dark = AddRectChild(world, root, "DarkOverlay", {1000, 2000}, {0, 0});
    auto& darkOverlay = dark.AddComponent<EndOfTurnDarkOverlayViewModel>();
    Engine::GameObject& panel = AddRectChild(world, root, "Overlay", {1000, 900}, {0, -550});
    auto& overlay = panel.AddComponent<EndOfTurnOverlayPvpViewModel>();
    overlay._darkOverlayViewModel = Engine::Ref<KivoGUI::ViewModel>(&darkOverlay);
    AddRectChild(world, panel, "NextGames", {1000, 600}, {0, 0});
    AddRectChild(world, panel, "Promotions", {1000, 600}, {0, 0});
    // The scene's load step ("OnLoaded") reaches active objects only, and the
    // overlay waits hidden: it gets it here, before it is hidden.
    overlay.OnLoaded();
    dark.SetActive(false);
    panel.SetActive(false);
    return root;
}

void RegisterEndOfTurnOverlayScene(Engine::World& world)
{
    world.RegisterScene(EndOfTurnOverlaySceneName, [](Engine::Scene& scene) {
        BuildEndOfTurnOverlay(scene.GetWorld(), &Engine::UI::Canvas::CreateRoot(scene.GetWorld(), "EndOfTurnCanvas"));
    });
}

}  // namespace Zidavo::Client
