/*
 * Builds the board in code as a tree of objects with fixed sizes and positions, and registers that
 * build as a scene. BuildGameboard makes the root first, then the panels, cells, dice and
 * overlays, and adds the component that broadcasts "OnLoaded" last. Parts from other layers wait
 * in two function-local statics that the build only reads, so a part set later shows in the next
 * board built, not in one that already stands. Siblings made later lie over earlier ones, so the
 * order of the calls is also the layering.
 */
#include "gameplay/views/GameboardScene.h"

#include <map>

#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Animator.h"
#include "engine/ui/controls/Layout.h"
#include "engine/ui/controls/LegacyAnimation.h"
#include "engine/ui/controls/Particles.h"
#include "gameplay/views/BoardCamera.h"
#include "gameplay/views/BoardMarkers.h"
#include "gameplay/views/BoardMenu.h"
#include "gameplay/views/BoardOverlays.h"
#include "gameplay/views/CelebrationEffects.h"
#include "gameplay/views/ContextualPrompts.h"
#include "gameplay/views/DiceAnimations.h"
#include "gameplay/views/DiceViewModels.h"
#include "gameplay/views/GameActionsViewModel.h"
#include "gameplay/views/GameboardViewModel.h"
#include "gameplay/views/GameplayPopups.h"
#include "gameplay/views/NewGameBoardPvpWageringBubbleViewModel.h"
#include "gameplay/views/OpponentRollViewModels.h"
#include "gameplay/views/ScoreCardViewModels.h"
#include "gameplay/views/ScorePresentation.h"
#include "gameplay/views/SubmitToolViewModels.h"
#include "gameplay/views/TripleReplayBanner.h"
#include "gameplay/views/UpperBonusTips.h"
#include "ui/framework/bindings/trigger/ActiveTriggerBinding.h"
#include "ui/widgets/effects/UIParticles.h"
#include "ui/widgets/layout/CanvasStack.h"

namespace Zidavo::Client {
namespace {

// The map is made on the first call, so a part can be set before anything else here has run.
// Because it is sorted by key, the build order doesn't depend on who registered first: a part "B"
// set before "A" is still built after it.
std::map<std::string, GameboardPopupPart>& BoardFeaturePopups()
{
    static std::map<std::string, GameboardPopupPart> parts;
    return parts;
}

// What the layers above add to each of the device player's dice.
GameboardPopupPart& BoardDiePart()
{
    static GameboardPopupPart part;
    return part;
}

// A canvas of its own that a highlight lifts above the dimmed board.
void AddLiftableCanvas(Engine::GameObject& object, BoardHighlight& highlight, bool underCanvas)
{
    // The order is stored even when no canvas follows. A board built without a canvas above it
    // still has its highlight components, just with no canvas of their own.
    highlight._sortingOrder = PromptHighlightSortingOrder;
    if (!underCanvas) return;
    object.AddComponent<Engine::UI::Canvas>();
    object.AddComponent<Engine::UI::GraphicRaycaster>();
}

// Hands back the binding so that the caller can add options, such as segues or a time limit, in
// the same statement. A caller that ignores the result keeps the binding's defaults, as the
// fresh-start overlay does.
KivoGUI::ActiveTriggerBinding& ShowOn(Engine::GameObject& object, const char* trigger)
{
    auto& binding = object.AddComponent<KivoGUI::ActiveTriggerBinding>();
    binding.bindingTag = trigger;
    return binding;
}

// The popups host and its overlays: the prompt dialog, the five-of-a-kind
// celebration and overlay, the restart-turn banner, the fresh start and the
// help drop-down, each shown by its trigger.
void AddPopups(Engine::World& world, Engine::GameObject& root)
{
    using P = GameplayPopupsViewModel;
    Engine::GameObject& popups = AddRectChild(world, root, "Popups", {1000, 2000}, {0, 0});
    popups.AddComponent<P>();

    // One dialog view per presentation: the plain one, the bonus-roll one,
    // the five-of-a-kind one, and two placed beside what they point at.
    for (const char* trigger :
         {P::ContextualPromptTrigger, P::BonusRollNUXTrigger, P::VuzezuvTrigger, P::RightSectionTrigger, P::ScoreTipsTrigger}) {
        // This compares addresses, not text, which works because the list above is made of the
        // same constants. The two pointing dialogs stand 450 above the centre and the other three
        // stand on it.
        const bool pointing = trigger == P::RightSectionTrigger || trigger == P::ScoreTipsTrigger;
        Engine::GameObject& prompt =
            AddRectChild(world, popups, std::string(trigger) + "Dialog", {800, 900}, {0, pointing ? 450.0f : 0.0f});
        prompt.AddComponent<GameboardContextualPromptViewModel>();
        // All five dialogs name the same source property. What tells them apart is the trigger
        // that shows each one and the place where it stands.
        prompt.AddComponent<ViewModelDataBinding>()._sourceProperty = "DialogDto";
        ShowOn(prompt, trigger)._useSegues = true;
    }

    Engine::GameObject& celebration = AddRectChild(world, popups, "FiveOfAKindCelebration", {1000, 400}, {0, 200});
    celebration.AddComponent<Engine::UI::Text>();
    AddFiveOfAKindCelebrationEffects(world, celebration);
    // Nothing here wires a closing trigger for the celebration; the binding's time limit of 2.5
    // seconds takes it down.
    ShowOn(celebration, P::RolledVuzezuvTrigger)._deactivateAfterSeconds = FiveOfAKindCelebrationSeconds;

    Engine::GameObject& overlay = AddRectChild(world, popups, "FiveOfAKindOverlay", {1000, 2000}, {0, 0});
    overlay.AddComponent<FiveOfKindOverlayViewModel>();
    ShowOn(overlay, P::RolledMultipleVuzezuvTrigger)._useSegues = true;

    Engine::GameObject& banner = AddRectChild(world, popups, "TripleReplay", {1000, 300}, {0, 0});
    banner.AddComponent<TripleReplayViewModel>();
    AddBannerSlideIn(banner);
    auto& bannerShow = ShowOn(banner, P::TripleReplayTrigger);
    // The banner uses both options: segues for its coming and going, and a limit of 2 seconds
    // after which it leaves without being asked.
    bannerShow._useSegues = true;
    bannerShow._deactivateAfterSeconds = TripleReplayBannerSeconds;

    Engine::GameObject& freshStart = AddRectChild(world, popups, "FreshStart", {1000, 2000}, {0, 0});
    freshStart.AddComponent<FreshStartViewModel>();
    ShowOn(freshStart, P::FreshStartTrigger);

    // A wagering game's chat bubble (whose move it is, with the countdown).
    AddRectChild(world, popups, "PvpWageringBubble", {400, 120}, {300, 900}).AddComponent<NewGameBoardPvpWageringBubbleViewModel>();

    Engine::GameObject& help = AddRectChild(world, popups, "HelpDropDown", {500, 400}, {250, 700});
    help.AddComponent<HelpDropDownViewModel>();
    // A toggle binding instead of ShowOn, because the same request has to open the drop-down and
    // close it again: GameplayHelpEvent carries no direction.
    help.AddComponent<ToggleTriggerBinding>().bindingTag = P::ToggleHelpDropDownTrigger;

    // Called without a test for an empty function, since SetGameboardFeaturePopup never stores
    // one. Coming last, these parts lie over the board's own overlays.
    for (const auto& [name, part] : BoardFeaturePopups()) part(world, popups);
}

// The menu button, the catcher behind the open menu and the menu with its
// score-tips section, which the score-tips prompt lifts.
void AddMenu(Engine::World& world, Engine::GameObject& root, bool underCanvas)
{
    // The order of these three matters. The catcher covers the whole board, so it must come before
    // the menu; made after it, the catcher would lie over the menu and take the taps meant for its
    // items.
    AddRectChild(world, root, "MenuButton", {120, 120}, {-420, 900}).AddComponent<MenuButtonViewModel>();
    AddRectChild(world, root, "MenuCatcher", {1000, 2000}, {0, 0}).AddComponent<DismissMenuScript>();
    Engine::GameObject& menu = AddRectChild(world, root, "Menu", {500, 600}, {-250, 550});
    menu.AddComponent<MenuViewModel>();
    Engine::GameObject& tips = AddRectChild(world, menu, "ScoreTipsSection", {500, 120}, {0, -200});
    AddLiftableCanvas(tips, tips.AddComponent<GameboardScoreTipsMenuHighlight>(), underCanvas);
}

}  // namespace

// The position is relative to the parent, so moving a panel moves everything below it: Cell1
// stands at 500 within a ScoreCard that itself stands at 50. Children are added in call order,
// which callers rely on for layering.
Engine::GameObject& AddRectChild(Engine::World& world, Engine::GameObject& parent, const std::string& name, Engine::Vec2 size,
                                 Engine::Vec2 position)
{
    Engine::GameObject& object = world.CreateObject(name, &parent);
    auto& rect = object.AddComponent<Engine::UI::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

// The broadcast goes out once, from here, so an object added to the board afterwards gets no
// "OnLoaded" from it. Whatever needs the message must be built within BuildGameboard. Objects with
// no handler for it are no error, hence DontRequireReceiver.
void GameboardSceneRoot::OnCreated()
{
    GetGameObject().BroadcastMessage("OnLoaded", {}, Engine::SendMessageOptions::DontRequireReceiver);
}

Engine::GameObject& BuildGameboard(Engine::World& world, Engine::GameObject* parent)
{
    // As a local the scope stays open until the function returns, so it spans all the objects made
    // below, including the GameboardSceneRoot added at the end. Keep it ahead of the first
    // CreateObject.
    Engine::World::BuildScope scope(world);
    Engine::GameObject& root = world.CreateObject("Gameboard", parent);
    root.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1000, 2000});
    // The highlights lift their objects on canvases of their own, nested in
    // the canvas the board is built under (without one there is nothing to
    // sort against, and a canvas of their own would cover the screen).
    const bool underCanvas = parent && parent->GetComponentInParent<Engine::UI::Canvas>(true);
    root.AddComponent<DiceRollCounts>();
    root.AddComponent<GameboardViewModel>();

    Engine::GameObject& theming = AddRectChild(world, root, "Theming", {1000, 200}, {0, 900});
    theming.AddComponent<GameboardThemingViewModel>();
    AddRectChild(world, root, "SubHeader", {1000, 60}, {0, 780}).AddComponent<GameboardSubHeaderViewModel>();

    Engine::GameObject& scores = AddRectChild(world, root, "Scores", {1000, 160}, {0, 680});
    scores.AddComponent<GameboardScoresViewModel>();
    // The scoring values the weekly challenges read.
    scores.AddComponent<ScoreService>();
    for (const bool devicePlayer : {true, false}) {
        Engine::GameObject& total =
            AddRectChild(world, scores, devicePlayer ? "PlayerTotal" : "OpponentTotal", {200, 80}, {devicePlayer ? -300.0f : 300.0f, 0});
        total.AddComponent<Engine::UI::Text>();
        total.AddComponent<TweeningIntOverText>();
        // The flag has to match the side the total stands for: ScoreChangedEvent names a side, and
        // the animator of that side counts up to the new score.
        total.AddComponent<ScoreAnimator>()._isDevicePlayer = devicePlayer;
    }

    Engine::GameObject& card = AddRectChild(world, root, "ScoreCard", {1000, 1100}, {0, 50});
    for (int i = 0; i < 13; ++i) {
        // Rows are 80 apart, and the last seven drop by one more row to leave room for the bonus
        // section. Cell6 (i = 5) stands at 500 - 400 = 100, Cell7 (i = 6) at 500 - 480 - 80 = -60,
        // and the bonus section lies midway at 20. Changing the spacing means moving that section
        // too.
        const float y = 500.0f - 80.0f * static_cast<float>(i) - (i >= 6 ? 80.0f : 0.0f);
        Engine::GameObject& cell = AddRectChild(world, card, "Cell" + std::to_string(i + 1), {900, 70}, {0, y});
        auto& viewModel = cell.AddComponent<GameboardCellViewModel_New>();
        AddLiftableCanvas(cell, cell.AddComponent<GameCellHighlight>(), underCanvas);
        // The loop index becomes the category directly, so the rows follow the numbering of
        // RollCategory. Reordering that enum would reorder the card.
        viewModel._rollCategory = static_cast<RollCategory>(i);
        // The bottom rows open their tips upwards.
        viewModel._showScoreTipAtTop = i < 9;
        for (const bool devicePlayer : {true, false}) {
            Engine::GameObject& score = AddRectChild(world, cell, devicePlayer ? "PlayerScore" : "OpponentScore", {120, 60},
                                              {devicePlayer ? 150.0f : 350.0f, 0});
            score.AddComponent<ScoreTipTargetLocationSetter>()._isDevicePlayerScore = devicePlayer;
            // Both sides carry a target for the score tip, but only the opponent's score gets a
            // text, its count-up and the replay adapter here.
            if (!devicePlayer) {
                score.AddComponent<Engine::UI::Text>();
                score.AddComponent<TweeningIntOverText>();
                // Takes the category from the view model, so the assignment above has to come
                // first; otherwise the adapter would be handed the field's default.
                score.AddComponent<OpponentScoreAnimationAdapter>().SetCurrentCellRollCategory(viewModel._rollCategory);
            }
        }
    }
    Engine::GameObject& bonus = AddRectChild(world, card, "BonusSection", {900, 70}, {0, 20});
    bonus.AddComponent<Engine::UI::LayoutElement>();
    bonus.AddComponent<BonusSectionLayoutAdapter>();
    bonus.AddComponent<BonusSectionViewModel>();
    for (const bool devicePlayer : {true, false}) {
        // The celebrations use the x positions of the score columns, 150 and 350, so that each
        // plays in its own side's column.
        Engine::GameObject& celebration =
            AddRectChild(world, bonus, devicePlayer ? "PlayerBonus" : "OpponentBonus", {120, 70}, {devicePlayer ? 150.0f : 350.0f, 0});
        celebration.AddComponent<Engine::UI::LegacyAnimation>().AddClip({"Bonus", BonusCelebrationSeconds}, "Bonus");
        celebration.AddComponent<BonusAnimationAdapter>()._isDevicePlayer = devicePlayer;
    }

    AddRectChild(world, card, "UpperBonusTip", {600, 120}, {0, 120}).AddComponent<GameboardUpperSectionBonusTipViewModel>();

    Engine::GameObject& marker = AddRectChild(world, scores, "TurnMarker", {200, 20}, {0, -70});
    auto& markerAnimator = marker.AddComponent<Engine::UI::Animator>();
    // Both transitions are in place before CurrentPlayerMarker is added, so whichever trigger it
    // sets first already has a state to go to.
    markerAnimator.AddTriggerTransition(CurrentPlayerMarker::AnimationTriggerCurrentPlayer, "AtPlayer");
    markerAnimator.AddTriggerTransition(CurrentPlayerMarker::AnimationTriggerOpponent, "AtOpponent");
    marker.AddComponent<CurrentPlayerMarker>();

    Engine::GameObject& dice = AddRectChild(world, root, "Dice", {1000, 200}, {0, -650});
    dice.AddComponent<DevicePlayerDiceRollsViewModel>();
    for (int i = 0; i < 5; ++i) {
        // Five dice of width 150 at steps of 200 run from -400 to 400, with gaps of 50 between
        // them. The opponent's dice below use the same spacing.
        Engine::GameObject& die = AddRectChild(world, dice, "Die" + std::to_string(i + 1), {150, 150}, {-400.0f + 200.0f * i, 0});
        die.AddComponent<DiceGameboardSlotViewModel>()._index = i;
        die.AddComponent<Engine::UI::Image>();
        auto& animator = die.AddComponent<Engine::UI::Animator>();
        AddDieRollClips(animator, DieRollSeconds);
        // Must be the same index as the slot's above, so that the animation and the value shown
        // belong to the same die of the roll.
        die.AddComponent<DiceAnimationAdapater>()._index = i;
        die.AddComponent<DiceSubmitAnimation>()._isDevicePlayer = true;
        // Drawn within the board: on the board's sorting layer, at its scale.
        Engine::GameObject& sparkle = AddRectChild(world, die, "Sparkle", {150, 150}, {0, 0});
        sparkle.AddComponent<Engine::UI::ParticleSystem>();
        sparkle.AddComponent<Engine::UI::ParticleSystemRenderer>();
        // Its spawn circle fits the die.
        sparkle.AddComponent<ParticleSystemUI>()._scaleEmitter = true;
        // The part is optional, and calling an empty std::function throws, so it is tested for
        // each die.
        if (BoardDiePart()) BoardDiePart()(world, die);
    }

    AddRectChild(world, root, "Actions", {1000, 150}, {0, -850}).AddComponent<GameActionsViewModel>();

    // The opponent's last roll: hidden until a replay; its dice fly to the chosen cell.
    Engine::GameObject& opponentDice = AddRectChild(world, root, "OpponentDice", {1000, 400}, {0, -200});
    opponentDice.AddComponent<OpponentDiceRollsViewModel>();
    opponentDice.AddComponent<OpponentRollTransitionOutLater>();
    for (int i = 0; i < 5; ++i) {
        Engine::GameObject& die =
            AddRectChild(world, opponentDice, "OpponentDie" + std::to_string(i + 1), {150, 150}, {-400.0f + 200.0f * i, 0});
        die.AddComponent<Engine::UI::Image>();
        auto& flight = die.AddComponent<DiceSubmitAnimation>();
        flight._isDevicePlayer = false;
        // Only the opponent's dice are told to publish an event when their flight ends; the device
        // player's flights above keep the default.
        flight._publishEventWhenComplete = true;
    }

    Engine::GameObject& tool = AddRectChild(world, root, "SubmitTool", {500, 300}, {0, 0});
    tool.AddComponent<GameboardSubmitToolViewModel>();
    tool.AddComponent<ScoreTip>();

    AddMenu(world, root, underCanvas);
    // Over everything else of the board.
    AddPopups(world, root);

    // These two cover the whole board and come after the popups, so the still shown during a swap
    // also hides an open prompt.
    AddRectChild(world, root, "SwapTransition", {1000, 2000}, {0, 0}).AddComponent<GameboardSwapTransitionViewModel>();
    AddRectChild(world, root, "Intro", {1000, 2000}, {0, 0}).AddComponent<GameboardIntroOverlay>();
    // Last: its OnCreated runs after every view model below has been created.
    root.AddComponent<GameboardSceneRoot>();
    return root;
}

// An empty part erases its name instead of being stored, which keeps the map free of functions
// that can't be called. Erasing a name that was never set does nothing.
void SetGameboardFeaturePopup(const std::string& name, GameboardPopupPart part)
{
    if (part) BoardFeaturePopups()[name] = std::move(part);
    else BoardFeaturePopups().erase(name);
}

// Tells whether a part is set now, not whether the standing board was built with it.
bool HasGameboardFeaturePopup(const std::string& name) { return BoardFeaturePopups().count(name) != 0; }

// There is one slot and no name, so a second caller replaces the first one's part. An empty
// function clears it.
void SetGameboardDiePart(GameboardPopupPart part) { BoardDiePart() = std::move(part); }

// Registering builds nothing. The lambda runs when the scene loads and the parts are read then, so
// they can be set at any time up to that point.
void RegisterGameboardScene(Engine::World& world)
{
    world.RegisterScene(GameboardSceneName, [](Engine::Scene& scene) {
        // First: what the board builds takes the main camera when it is made.
        Engine::GameObject& camera = AddBoardCamera(scene.GetWorld());
        // On the screen's canvas, as every screen of the client.
        Engine::GameObject& canvas = Engine::UI::Canvas::CreateRoot(scene.GetWorld(), "GameboardCanvas");
        // The canvas gets its place in the stack before the board is built under it. Passing it as
        // the parent is also what gives the cells and score tips canvases of their own.
        CanvasStack::Place(canvas, CanvasStack::Gameboard);
        // BuildGameboard runs first, as an argument, so AddBoardModels receives the camera and a
        // board that is already complete.
        AddBoardModels(scene.GetWorld(), camera, BuildGameboard(scene.GetWorld(), &canvas));
    });
}

}  // namespace Zidavo::Client
