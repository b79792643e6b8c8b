/*
 * Builds the object trees of the legacy boards in code. A shared step hangs the score card, dice
 * rows and roll panel under a root and wires them into the board component passed in, so that
 * component has to exist first. The PvP builder and the builder for boards without alternating
 * turns wrap this step with their own pieces and their own list of panel states. The PvP reward
 * popup stands outside the board's root, so a companion component on that root destroys it along
 * with the board.
 */
#include "gameplay/legacy/LegacyGameboardScene.h"

#include <memory>
#include <string>

#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Animator.h"
#include "engine/ui/Graphic.h"
#include "gameplay/legacy/GameBoardCellViewModel.h"
#include "gameplay/legacy/PVPGameBoardViewModel.h"
#include "gameplay/legacy/PlayerRollsViewModel.h"
#include "gameplay/legacy/PvpWageringBubbleViewModel.h"
#include "gameplay/legacy/RollPlayAnimationViewModel.h"
#include "gameplay/legacy/TripleReplayRewardViewModel.h"
#include "gameplay/ports/BoardScreenPorts.h"
#include "gameplay/views/GameboardScene.h"
#include "gameplay/views/TripleReplayBanner.h"

namespace Zidavo::Client {
namespace {

// Both rows have the same structure; the flag decides the name, the height on the screen, whose
// rolls the row follows and whether a roll activates it.
void AddDiceRow(Engine::World& world, Engine::GameObject& root, bool devicePlayer)
{
    Engine::GameObject& row =
        AddRectChild(world, root, devicePlayer ? "PlayerDice" : "OpponentDice", {1000, 200}, {0, devicePlayer ? -650.0f : 800.0f});
    auto& rolls = row.AddComponent<PlayerRollsViewModel>();
    rolls._isDevicePlayer = devicePlayer;
    rolls._activateOnRolled = !devicePlayer;
    for (int i = 0; i < 5; ++i) {
        // The dice stand 200 apart and centred on the row: x runs -400, -200, 0, 200, 400.
        Engine::GameObject& die = AddRectChild(world, row, "Die" + std::to_string(i + 1), {150, 150}, {-400.0f + 200.0f * i, 0});
        die.AddComponent<Engine::UI::Animator>();
        die.AddComponent<PlayerRolledReanimateOnEnable>().stateName = "Roll";
        auto& stagger = die.AddComponent<PlayerRollsActivateChildrenWithDelay>();
        stagger._dieIndex = i;
        // Each die waits 0.05 s longer than the one before it, from 0 s for the first to 0.2 s for
        // the fifth.
        stagger.delaySeconds = 0.05f * static_cast<float>(i);
        AddRectChild(world, die, "Face", {150, 150}, {0, 0}).AddComponent<Engine::UI::Image>();
    }
}

}  // namespace

// Expects `board` to be a component that outlives this call, since references to the panel and the
// die skin are stored in its fields. The state names are moved into the panel, so the caller's
// list is used up.
void AddLegacyBoardParts(Engine::World& world, Engine::GameObject& root, BaseGameBoardViewModel& board,
                         std::vector<std::string> rollPlayStates)
{
    board._dieSkin = ClassicDieSkin();

    Engine::GameObject& card = AddRectChild(world, root, "ScoreCard", {1000, 1100}, {0, 50});
    for (int i = 0; i < 13; ++i) {
        // Rows are 80 apart, with one extra 80 before the seventh to separate the upper cells from
        // the lower ones. Index 5 lands at 500 - 400 = 100, index 6 at 500 - 480 - 80 = -60, and
        // index 12 at -540.
        const float y = 500.0f - 80.0f * static_cast<float>(i) - (i >= 6 ? 80.0f : 0.0f);
        Engine::GameObject& cell = AddRectChild(world, card, "Cell" + std::to_string(i + 1), {900, 70}, {0, y});
        auto& viewModel = cell.AddComponent<GameBoardCellViewModel>();
        // The loop index is the category's numeric value, so the order of the cells on the card
        // follows the order of the enum. Reordering the enum would move the rows and change which
        // ones count as upper cells.
        viewModel._rollCategory = static_cast<RollCategory>(i);
        // Where the scored dice fly to: the device player's score.
        Engine::GameObject& target = AddRectChild(world, cell, "ScoreTarget", {120, 60}, {150, 0});
        viewModel._inputScoreTargetTransform =
            Engine::Ref<Engine::UI::RectTransform>(target.GetComponent<Engine::UI::RectTransform>());
    }

    AddDiceRow(world, root, true);
    AddDiceRow(world, root, false);

    Engine::GameObject& popup = AddRectChild(world, root, "RollPlayPopup", {1000, 150}, {0, -850});
    auto& animator = popup.AddComponent<Engine::UI::Animator>();
    auto& panel = popup.AddComponent<RollPlayAnimationViewModel>();
    panel._rollPlayPopupAnimator = Engine::Ref<Engine::UI::Animator>(&animator);
    panel._possibleStates = std::move(rollPlayStates);
    // Shown in the roll states only.
    AddRectChild(world, popup, RollPlayAnimationViewModel::RollButtonName, {300, 150}, {0, 0})
        .AddComponent<RollButtonActiveBinding>()
        .propertyName = "CurrentState";
    // The board reaches the panel through this reference, not by searching its children, so a
    // board built without this step has no panel to drive.
    board._rollPlayAnimationVM = Engine::Ref<RollPlayAnimationViewModel>(&panel);
}

// The header is created before the shared parts and the footer after them, which also fixes their
// order among the root's children.
void AddNoAlternateTurnsBoardParts(Engine::World& world, Engine::GameObject& root, BaseGameBoardViewModel& board) {
    AddRectChild(world, root, "Header", {1000, 200}, {0, 900});
    AddLegacyBoardParts(world, root, board,
                        {"RollFullToRollPlay", "RollPlayToPlayFull", "RollPlayToBonusRoll", "BonusRollToPlayFull",
                         "PlayFullToRollFull"});
    Engine::GameObject& footer = AddRectChild(world, root, "Footer", {1000, 150}, {0, -950});
    for (const char* button : {"RollButton", "PlayButton"}) AddRectChild(world, footer, button, {300, 150}, {0, 0});
}

Engine::GameObject& BuildLegacyGameboard(Engine::World& world, Engine::GameObject* parent)
{
    Engine::World::BuildScope scope(world);
    Engine::GameObject& root = world.CreateObject("LegacyGameboard", parent);
    root.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1000, 2000});
    auto& board = root.AddComponent<PVPGameBoardViewModel>();
    AddLegacyBoardParts(world, root, board,
                        {"RollFullToRollPlay", "RollPlayToPlayFull", "RollPlayToBonusRoll", "RollPlayToBuyPlay",
                         "RollPlayToBuyWatch", "BonusRollToPlayFull", "PlayFullToRollFull"});

    Engine::GameObject& bubble = AddRectChild(world, root, "ChatBubble", {400, 120}, {300, 900});
    // The chat bubble code on the PvP board tests this reference and does nothing when it is
    // unset.
    board.chatBubble = Engine::Ref<PvpWageringBubbleViewModel>(&bubble.AddComponent<PvpWageringBubbleViewModel>());

    AddRectChild(world, root, "TripleReplayBanner", {1000, 200}, {0, 0}).AddComponent<TripleReplayViewModel>();

    // Last: its OnCreated runs after every view model below has been created.
    root.AddComponent<GameboardSceneRoot>();

    // The reward popup is a view of its own beside the board: pushed isolated, it stays up while the board is hidden.
    Engine::GameObject& reward = world.CreateObject("TripleReplayRewardPopup", parent);
    reward.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1000, 2000});
    reward.AddComponent<TripleReplayRewardViewModel>();
    reward.AddComponent<GameboardSceneRoot>();
    // The popup is a sibling under `parent`, not a child of the root, so destroying the board
    // would leave it behind without this entry.
    root.AddComponent<LegacyBoardCompanions>().companions.emplace_back(&reward);
    return root;
}

void LegacyBoardCompanions::OnTeardown()
{
    Component::OnTeardown();
    // A companion may already have been destroyed by the time the board goes; its reference then
    // tests false and is skipped.
    for (auto& companion : companions)
        if (companion) companion->Destroy();
}

std::shared_ptr<const DieSkinHolder> ClassicDieSkin()
{
    auto skin = std::make_shared<DieSkinHolder>();
    for (int face = 1; face <= 6; ++face) {
        // Faces are numbered from 1 and the arrays from 0, so face 6 is stored at index 5, in the
        // plain and the held set alike.
        skin->Faces[static_cast<size_t>(face - 1)] = PlaceholderSprite("Die" + std::to_string(face));
        skin->HeldFaces[static_cast<size_t>(face - 1)] = PlaceholderSprite("DieHeld" + std::to_string(face));
    }
    return skin;
}

void RegisterLegacyGameboardScene(Engine::World& world)
{
    // No parent is passed, so the board and its reward popup become roots of the scene being
    // built.
    world.RegisterScene(LegacyGameboardSceneName, [](Engine::Scene& scene) { BuildLegacyGameboard(scene.GetWorld()); });
}

}  // namespace Zidavo::Client
