#include "tutorial/scripted/TutorialBoardScenes.h"

#include <memory>
#include <string>

#include "content/scenes/LoadSource.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Animator.h"
#include "gameplay/legacy/GameBoardCellViewModel.h"
#include "gameplay/legacy/LegacyGameboardScene.h"
#include "gameplay/legacy/PlayerRollsViewModel.h"
#include "gameplay/legacy/RollPlayAnimationViewModel.h"
#include "gameplay/ports/BoardScreenPorts.h"
#include "gameplay/views/DiceViewModels.h"
#include "gameplay/views/GameboardScene.h"
#include "tutorial/scripted/GameBoardCellTutorialViewModel.h"
#include "tutorial/scripted/TutorialBoardWidgets.h"
#include "tutorial/scripted/TutorialGameboardViewModel.h"
#include "tutorial/scripted/TutorialNewGameboardViewModel.h"
#include "tutorial/scripted/TutorialSubmitToolViewModel.h"

namespace Zidavo::Client {
namespace {

void AddDiceRow(Engine::World& world, Engine::GameObject& root, bool devicePlayer)
{
    Engine::GameObject& row =
        AddRectChild(world, root, devicePlayer ? "PlayerDice" : "OpponentDice", {1000, 200}, {0, devicePlayer ? -650.0f : 800.0f});
    // The tutorial's rows: held dice follow the tutorial board's changes, and
    // the popups stay up while the tutorial's header shows.
    auto& rolls = row.AddComponent<TutorialPlayerRollsViewModel>();
    rolls._isDevicePlayer = devicePlayer;
    rolls._activateOnRolled = !devicePlayer;
    rolls._isTutorial = true;
    for (int i = 0; i < 5; ++i) {
        Engine::GameObject& die = AddRectChild(world, row, "Die" + std::to_string(i + 1), {150, 150}, {-400.0f + 200.0f * i, 0});
        die.AddComponent<Engine::UI::Animator>();
        AddRectChild(world, die, "Face", {150, 150}, {0, 0});
        // The arrow the script points at this die with.
        AddRectChild(world, die, "Arrow", {60, 60}, {0, 120});
    }
}

}  // namespace

Engine::GameObject& BuildTutorialGameboard(Engine::World& world, bool newBoard, Engine::GameObject* parent)
{
    Engine::World::BuildScope scope(world);
    Engine::GameObject& root = world.CreateObject(newBoard ? "TutorialNewGameboard" : "TutorialGameboard", parent);
    root.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1000, 2000});
    TutorialGameboardViewModel& board = newBoard ? root.AddComponent<TutorialNewGameboardViewModel>()
                                                 : root.AddComponent<TutorialGameboardViewModel>();
    board._dieSkin = ClassicDieSkin();

    AddRectChild(world, root, "Header", {1000, 200}, {0, 900});
    Engine::GameObject& card = AddRectChild(world, root, "ScoreCard", {1000, 1100}, {0, 50});
    if (newBoard) card.AddComponent<TutorialThemingViewModel>();
    for (int i = 0; i < 13; ++i) {
        const float y = 500.0f - 80.0f * static_cast<float>(i) - (i >= 6 ? 80.0f : 0.0f);
        Engine::GameObject& cell = AddRectChild(world, card, "Cell" + std::to_string(i + 1), {900, 70}, {0, y});
        if (!newBoard) {
            cell.AddComponent<GameBoardCellViewModel>()._rollCategory = static_cast<RollCategory>(i);
            continue;
        }
        // The new board's cells open a score tip at the player's score: above
        // the cell, or below it for the top rows, where above is off the card.
        auto& tutorialCell = cell.AddComponent<GameBoardCellTutorialViewModel>();
        tutorialCell._rollCategory = static_cast<RollCategory>(i);
        tutorialCell._showScoreTipAtTop = i < 2;
        Engine::GameObject& score = AddRectChild(world, cell, "PlayerScore", {200, 70}, {250, 0});
        tutorialCell.SetDevicePlayerScoreLocation(score.GetComponent<Engine::UI::RectTransform>());
    }
    // The dimming panels above and below the lit box, over the whole card:
    // the upper one hangs from the area's top, the lower one stands on its
    // bottom, and the script sizes both.
    Engine::GameObject& shadeArea = AddRectChild(world, card, "TotalShadeArea", {1000, 1100}, {0, 0});
    board._totalShadeArea = Engine::Ref<Engine::UI::RectTransform>(shadeArea.GetComponent<Engine::UI::RectTransform>());
    const auto addPanel = [&](const char* name, float anchorY) {
        Engine::GameObject& panel = AddRectChild(world, shadeArea, name, {0, 0}, {0, 0});
        auto* rect = panel.GetComponent<Engine::UI::RectTransform>();
        rect->SetAnchors({0, anchorY}, {1, anchorY});
        rect->SetPivot({0.5f, anchorY});
        rect->SetSizeDelta({0, 0});
        rect->SetAnchoredPosition({0, 0});
        return Engine::Ref<Engine::UI::RectTransform>(rect);
    };
    board._upperShade = addPanel("UpperShade", 1.0f);
    board._lowerShade = addPanel("LowerShade", 0.0f);
    // The new board dims the whole card by showing the area itself.
    if (newBoard) shadeArea.SetActive(false);

    AddDiceRow(world, root, true);
    AddDiceRow(world, root, false);

    Engine::GameObject& popup = AddRectChild(world, root, "RollPlayPopup", {1000, 150}, {0, -850});
    auto& animator = popup.AddComponent<Engine::UI::Animator>();
    auto& panel = popup.AddComponent<RollPlayAnimationViewModel>();
    panel._rollPlayPopupAnimator = Engine::Ref<Engine::UI::Animator>(&animator);
    panel._possibleStates = {"RollFullToRollPlay", "RollPlayToPlayFull", "RollPlayToBonusRoll", "BonusRollToPlayFull",
                             "PlayFullToRollFull"};
    board._rollPlayAnimationVM = Engine::Ref<RollPlayAnimationViewModel>(&panel);

    // The footer's three buttons and the skip dialog bind the board by name.
    Engine::GameObject& footer = AddRectChild(world, root, "Footer", {1000, 150}, {0, -950});
    for (const char* button : {"RollButton", "PlayButton", "NextButton"}) AddRectChild(world, footer, button, {300, 150}, {0, 0});
    AddRectChild(world, root, "SkipDialog", {800, 400}, {0, 0});
    if (newBoard) {
        AddRectChild(world, root, "ScoreTip", {600, 300}, {0, 0}).AddComponent<TutorialSubmitToolViewModel>();
        // The upper-bonus tip the board opens for the tutorial (not the normal boards' tip).
        AddRectChild(world, root, "UpperBonusTip", {800, 300}, {0, 300}).AddComponent<TutorialUpperBonusTipViewModel>()._isTutorial =
            true;
    }

    // Last: the board is told it has loaded, hides and is reported to the scene loader.
    root.AddComponent<LoadSource>();
    return root;
}

void RegisterTutorialBoardScenes(Engine::World& world)
{
    world.RegisterScene(TutorialGameboardSceneName, [](Engine::Scene& scene) { BuildTutorialGameboard(scene.GetWorld(), false); });
    world.RegisterScene(TutorialNewGameboardSceneName,
                        [](Engine::Scene& scene) { BuildTutorialGameboard(scene.GetWorld(), true); });
}

}  // namespace Zidavo::Client
