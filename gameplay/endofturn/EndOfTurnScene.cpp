#include "gameplay/endofturn/EndOfTurnScene.h"

#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/endofturn/EndOfTurnOverlayPvpViewModel.h"
#include "gameplay/endofturn/EndOfTurnPromotionCards.h"
#include "ui/framework/bindings/active/ActiveBinding.h"
#include "ui/framework/bindings/collection/CollectionBinding.h"
#include "gameplay/views/GameboardScene.h"
#include "ui/widgets/layout/CameraPlacement.h"
#include "ui/widgets/layout/CanvasStack.h"

namespace Zidavo::Client {

Engine::GameObject& BuildEndOfTurnOverlay(Engine::World& world, Engine::GameObject* parent,
                                          const EndOfTurnAvatarBuilder& addAvatar)
{
    Engine::World::BuildScope scope(world);
    Engine::GameObject& root = world.CreateObject("EndOfTurnOverlay", parent);
    root.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1000, 2000});
    Engine::GameObject& dark = AddRectChild(world, root, "DarkOverlay", {1000, 2000}, {0, 0});
    auto& darkOverlay = dark.AddComponent<EndOfTurnDarkOverlayViewModel>();
    Engine::GameObject& panel = AddRectChild(world, root, "Overlay", {1000, 900}, {0, -550});
    auto& overlay = panel.AddComponent<EndOfTurnOverlayPvpViewModel>();
    overlay._darkOverlayViewModel = Engine::Ref<KivoGUI::ViewModel>(&darkOverlay);
    Engine::GameObject& avatar = AddRectChild(world, panel, "DevicePlayerAvatar", {200, 200}, {-380, 330});
    if (addAvatar) addAvatar(avatar);
    // The games waiting for the player, one next-game cell each (the lobby
    // registers the cell's template), in either version of the overlay.
    for (const auto& [part, shownBy] : {std::pair{"NextGames", "ShowNextGames"}, std::pair{"NextGamesV2", "ShowNextGameV2"}}) {
        Engine::GameObject& games = AddRectChild(world, panel, part, {1000, 600}, {0, 0});
        games.AddComponent<KivoGUI::ActiveBinding>().propertyName = shownBy;
        auto& cells = AddRectChild(world, games, EndOfTurnNextGameCellsName, {1000, 600}, {0, 0})
                          .AddComponent<KivoGUI::CollectionBinding>();
        cells.propertyName = "YourTurnGames";
        cells.itemTemplate = "NextGameCell";
    }
    Engine::GameObject& promotions = AddRectChild(world, panel, "Promotions", {1000, 600}, {0, 0});
    promotions.AddComponent<KivoGUI::ActiveBinding>().propertyName = "ShowPromos";
    // Each card behind the overlay's property that says whether it has something to offer.
    const auto card = [&](const char* name, const char* shownBy) -> Engine::GameObject& {
        Engine::GameObject& slot = AddRectChild(world, promotions, name, {1000, 200}, {0, 0});
        slot.AddComponent<KivoGUI::ActiveBinding>().propertyName = shownBy;
        return AddRectChild(world, slot, "Card", {1000, 200}, {0, 0});
    };
    card("RankedPromo", "ShowVizaDidavPromo").AddComponent<EndOFTurnVizaDidavViewModel>();
    card("TowerPromo", "ShowDMSPromo").AddComponent<EndOfTurnDMSViewModel>();
    card("TournamentPromo", "ShowTournamentPromo").AddComponent<EndOfTurnTournamentTemplate>();
    card("MatchOfTheDayPromo", "ShowMatchOfTheDayPromo").AddComponent<EndOfTurnMatchOfTheDayViewModel>();
    card("RematchPromo", "ShowRematchPromo").AddComponent<EndOfTurnRematchViewModel>();
    // Fast play follows no property of the overlay: it is offered whenever the promotions are.
    AddRectChild(world, promotions, "FastPlayPromo", {1000, 200}, {0, 0}).AddComponent<EndOfTurnFastPlayViewModel>();
    // The scene's load step ("OnLoaded") reaches active objects only, and the
    // overlay waits hidden: it gets it here, before it is hidden.
    overlay.OnLoaded();
    dark.SetActive(false);
    panel.SetActive(false);
    return root;
}

void RegisterEndOfTurnOverlayScene(Engine::World& world, EndOfTurnAvatarBuilder addAvatar)
{
    world.RegisterScene(EndOfTurnOverlaySceneName, [addAvatar = std::move(addAvatar)](Engine::Scene& scene) {
        Engine::GameObject& canvas = Engine::UI::Canvas::CreateRoot(scene.GetWorld(), "EndOfTurnCanvas");
        CanvasStack::Place(canvas, CanvasStack::EndOfTurn);
        // Over the board: drawn by the camera that draws the screens.
        canvas.AddComponent<CanvasCameraWrangler>();
        BuildEndOfTurnOverlay(scene.GetWorld(), &canvas, addAvatar);
    });
}

}  // namespace Zidavo::Client
