#include "app/ScratchersV2Screens.h"

#include <memory>
#include <string>
#include <vector>

#include "content/scenes/LoadSource.h"
#include "core/scenes/SceneLoader.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/MeshRendering.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Animator.h"
#include "engine/ui/controls/Layout.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/controls/StyledText.h"
#include "events/scratchers/ScratchPads.h"
#include "events/scratchers/ScratcherRewardFlights.h"
#include "events/scratchers/ScratcherStage.h"
#include "events/scratchers/ScratcherV2Lobby.h"
#include "events/scratchers/ScratcherV2ViewModel.h"
#include "events/scratchers/ScratchersV2AllRewards.h"
#include "events/scratchers/ScratchersV2RewardCell.h"
#include "events/scratchers/ScratchersV2Rewards.h"
#include "ui/framework/bindings/BoundParts.h"
#include "ui/framework/bindings/PropertyToPropertyBinding.h"
#include "ui/framework/bindings/collection/CollectionBinding.h"
#include "ui/framework/bindings/effect/EffectBindings.h"
#include "ui/framework/segues/ConcreteSegues.h"
#include "ui/widgets/animation/RewardFlights.h"
#include "ui/widgets/animation/TweenTargets.h"
#include "ui/widgets/effects/SmoothGlare.h"
#include "ui/widgets/layout/LayoutGroups.h"
#include "ui/widgets/layout/PixelSizing.h"
#include "ui/widgets/scrolling/ScrollRectDrag.h"

namespace Zidavo::Client {

namespace {

Engine::GameObject& ScratchersV2Rect(Engine::World& world, Engine::GameObject& parent, const char* name, Engine::Vec2 size) {
    auto& child = world.CreateObject(name, &parent);
    child.AddComponent<Engine::UI::RectTransform>().SetSizeDelta(size);
    return child;
}

// The headless lengths of the cards' animations: each ends by calling its
// screen's action, as the clips of a real card do.
constexpr float ScratchersV2CardMoveSeconds = 0.4f;
constexpr float ScratchersV2CardFlipSeconds = 0.3f;
constexpr float ScratchersV2CellPopSeconds = 0.3f;
// The rewards screen's two rows, stacked.
constexpr float ScratchersV2RewardRowHeight = 600.0f;
// The card's scratch surface is 3 wide for 2 tall.
constexpr float ScratchersV2SurfaceAspectRatio = 1.5f;
// The rewards screen's turn into view and away.
constexpr float ScratchersV2RewardsFlipSeconds = 0.4f;
// The lobby's footer, in device-independent units.
constexpr int ScratchersV2FooterUnits = 96;

// A trigger the view model raises starts a timed state whose end calls `endEvent`.
// `nextState`, when given, follows the timed state.
void ScratchersV2TimedTrigger(Engine::GameObject& object, Engine::UI::Animator& animator, const std::string& trigger,
                              float seconds, const std::string& endEvent, const std::string& nextState = {}) {
    auto& binding = object.AddComponent<KivoGUI::AnimatorTriggerBinding>();
    binding.bindingTag = trigger;
    binding.triggerName = trigger;
    animator.AddTriggerTransition(trigger, trigger);
    animator.SetClip(trigger, {seconds, endEvent, nextState});
}

// One flight of icons, each icon made from the doober template.
DooberSequenceable& ScratchersV2Flight(Engine::GameObject& object) {
    auto& flight = object.AddComponent<DooberSequenceable>();
    flight._dooberTemplate = ScratchersV2DooberTemplate;
    return flight;
}

void ScratchersV2DooberTemplateOf(Engine::GameObject& doober) {
    doober.SetName("ScratchersV2Doober");
    doober.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({60, 60});
    doober.AddComponent<Engine::UI::Image>();
}

// A move up tells the card it is moving as it starts (its scale then follows
// its height) and that it has arrived as it ends.
void ScratchersV2MoveUp(Engine::GameObject& card, Engine::UI::Animator& animator, const std::string& trigger) {
    const std::string rising = trigger + "Rising";
    ScratchersV2TimedTrigger(card, animator, trigger, 0.0f, "AnimationIsMoving", rising);
    animator.SetClip(rising, {ScratchersV2CardMoveSeconds, "HandleAnimationMoveUpComplete", {}});
}

void ScratchersV2CardTemplate(Engine::GameObject& card) {
    Engine::World& world = card.GetWorld();
    card.SetName("ScratcherV2Card");
    card.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({600, 800});
    auto& animator = card.AddComponent<Engine::UI::Animator>();
    // Each card slides into the stack as it is made; a card further back
    // turns compact once it has.
    animator.SetClip("ScratcherSlideIn", {ScratchersV2CardMoveSeconds, "HandleAnimationSlideInComplete", {}});
    animator.Play("ScratcherSlideIn");
    ScratchersV2TimedTrigger(card, animator, "ScratcherGoAway", ScratchersV2CardMoveSeconds, "AnimationGoAwayComplete");
    ScratchersV2MoveUp(card, animator, "ScratcherMoveUpBackground");
    ScratchersV2MoveUp(card, animator, "ScratcherMoveUpCompact");
    ScratchersV2TimedTrigger(card, animator, "ScratcherFlipToBack", ScratchersV2CardFlipSeconds, "ScratcherFlipComplete");
    ScratchersV2TimedTrigger(card, animator, "ScratcherFlipToFront", ScratchersV2CardFlipSeconds, "ScratcherFinishedFlipping");
    // The stack never shows more cards than the lobby's template asks for.
    for (int index = 0; index < 8; ++index)
        ScratchersV2TimedTrigger(card, animator, "ScratcherRedeemAll" + std::to_string(index), ScratchersV2CardMoveSeconds,
                                 "HandleAnimationRedeemAllComplete");
    // The first child is the animated root.
    ScratchersV2Rect(world, card, "Root", {600, 800});
    auto& padObject = ScratchersV2Rect(world, card, "SketchPad", {600, 400});
    padObject.AddComponent<Engine::UI::BoxCollider>().size = {600, 400, 0};
    padObject.AddComponent<SketchPadV2>();
    auto& area = ScratchersV2Rect(world, card, "ScratchableArea", {600, 400});
    area.AddComponent<Engine::UI::RawImage>();
    // The surface keeps its shape: never shorter than its width allows.
    area.AddComponent<AspectRatioMinHeight>()._aspectRatio = ScratchersV2SurfaceAspectRatio;
    auto& particles = ScratchersV2Rect(world, card, "ScratchParticles", {10, 10});
    auto& cells = ScratchersV2Rect(world, card, "Cells", {600, 400});
    // The cells cover the surface they are scratched out of.
    auto& cover = cells.AddComponent<DependentExpandingRectTransform>();
    cover._expansionType = DependentExpandingRectTransform::ExpansionTypes::Both;
    cover._transformsToFit = {Engine::Ref<Engine::UI::RectTransform>(area.GetComponent<Engine::UI::RectTransform>())};
    auto& list = cells.AddComponent<KivoGUI::CollectionBinding>();
    list.propertyName = "ScratcherCells";
    list.itemTemplate = ScratcherV2CellTemplate;
    auto& screen = card.AddComponent<ScratcherV2ViewModel>();
    // The sparkle follows the finger; the cells stay where they are.
    screen._particleTransform = Engine::Ref<Engine::GameObject>(&particles);
}

void ScratchersV2CellTemplateOf(Engine::GameObject& cell) {
    cell.SetName("ScratcherV2Cell");
    cell.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({200, 130});
    auto& animator = cell.AddComponent<Engine::UI::Animator>();
    // The two pops that end a match cell report their end; the others only play.
    ScratchersV2TimedTrigger(cell, animator, "Match3_Pop2", ScratchersV2CellPopSeconds, "AnimateMatch3Complete");
    ScratchersV2TimedTrigger(cell, animator, "Match3_Pop3", ScratchersV2CellPopSeconds, "AnimateMatch3Complete");
    for (const char* trigger : {"Match3_Pop1", "InstantWin", "Lose"})
        ScratchersV2TimedTrigger(cell, animator, trigger, ScratchersV2CellPopSeconds, {});
    cell.AddComponent<ScratchersV2CellViewModel>();
}

void ScratchersV2RewardCellTemplateOf(Engine::GameObject& cell) {
    Engine::World& world = cell.GetWorld();
    cell.SetName("ScratchersV2RewardCell");
    cell.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({300, 300});
    cell.AddComponent<Engine::UI::Animator>();
    auto& icon = ScratchersV2Rect(world, cell, "Icon", {120, 120});
    auto& image = icon.AddComponent<Engine::UI::Image>();
    // A band of light sweeps across the prize: every vertex carries its place
    // in the icon and the glare's settings for the glare shader.
    icon.AddComponent<SmoothUIGlare>();
    auto& flight = ScratchersV2Flight(icon);
    auto& view = cell.AddComponent<ScratchersV2RewardCellViewModel>();
    view._commodityImage = &image;
    view._flight = &flight;
    cell.AddComponent<ScratchersV2RewardCellInstantiated>();
}

// The card art of each type: a material for the capture stage and the
// pictures the card binds, named after the type.
ScratcherV2TypeResources ScratchersV2Art(ScratcherV2Type type, const std::string& name) {
    auto sprite = [&name](const char* part) {
        return Engine::UI::Sprite::Create(Engine::UI::Texture2D::Create(64, 64, name + part), {0, 0, 64, 64}, {0.5f, 0.5f}, 100, {});
    };
    ScratcherV2TypeResources art;
    art.Type = type;
    art.Material = std::make_shared<Engine::UI::Material>("Unlit/Texture");
    art.Material->name = name + "ScratchSurface";
    art.ScratchableSurfaceImage = sprite("ScratchableSurface");
    art.ScratchableBackground = sprite("ScratchableBackground");
    art.Background = sprite("Background");
    art.HelpBackground = sprite("HelpBackground");
    art.CloseButton = sprite("CloseButton");
    art.HelpButton = sprite("HelpButton");
    art.BackButton = sprite("BackButton");
    art.BottomStub = sprite("BottomStub");
    art.WinningCellBackground = sprite("WinningCell");
    art.StaticImage = sprite("StaticImage");
    return art;
}

// The capture stage: a quad 6 by 4 units under an off-screen camera, with
// nine cell targets in three rows of three, three points along each cell.
void AddScratchersV2Stage(Engine::World& world, Engine::GameObject& root) {
    auto& stageObject = world.CreateObject("ScratcherV2Stage", &root);
    auto& quad = world.CreateObject("Quad", &stageObject);
    auto& filter = quad.AddComponent<Engine::UI::MeshFilter>();
    filter.bounds = {{0, 0, 0}, {6, 4, 0}};
    auto& renderer = quad.AddComponent<Engine::UI::MeshRenderer>();
    renderer.SetEnabled(false);
    auto& camera = world.CreateObject("StageCamera", &stageObject).AddComponent<Engine::UI::Camera>();
    camera.targetTexture = std::make_shared<Engine::UI::RenderTexture>();
    camera.clearFlags = Engine::UI::CameraClearFlags::Nothing;
    camera.SetEnabled(false);
    auto& stage = stageObject.AddComponent<ScratcherV2StageViewModel>();
    stage._meshFilter = &filter;
    stage._meshRenderer = &renderer;
    stage._camera = &camera;
    stage._strokeStartObject = &world.CreateObject("StrokeStart", &stageObject);
    stage._strokeEndObject = &world.CreateObject("StrokeEnd", &stageObject);
    stage._strokeLineObject = &world.CreateObject("StrokeLine", &stageObject);
    for (int cell = 0; cell < 9; ++cell) {
        const float x = -2.0f + 2.0f * static_cast<float>(cell % 3);
        const float y = 4.0f / 3.0f - (4.0f / 3.0f) * static_cast<float>(cell / 3);
        CellTargets targets;
        for (float dx : {-0.4f, 0.0f, 0.4f}) {
            auto& target = world.CreateObject("CellTarget", &quad);
            target.GetTransform().SetLocalPosition({x + dx, y});
            targets.Targets.emplace_back(&target);
        }
        stage._cellTargets.push_back(std::move(targets));
    }
}

void BuildScratchersV2Lobby(Engine::Scene& scene) {
    Engine::World& world = scene.GetWorld();
    auto& root = scene.CreateObject("ScratcherV2Lobby");
    root.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1080, 1920});
    root.AddComponent<Engine::UI::Animator>();
    auto& stack = ScratchersV2Rect(world, root, "Stack", {1080, 1400});
    auto& list = stack.AddComponent<KivoGUI::CollectionBinding>();
    list.propertyName = "DisplayedScratchers";
    list.itemTemplate = ScratcherV2CardTemplate;
    // The footer bar keeps one physical height on any screen.
    auto& footer = ScratchersV2Rect(world, root, "Footer", {1080, 300});
    footer.AddComponent<Engine::UI::LayoutElement>();
    footer.AddComponent<PixelRectSizer>()._heightDevicePixelsAndroid = ScratchersV2FooterUnits;
    AddScratchersV2Stage(world, root);
    auto& art = world.CreateObject("ScratchersV2StaticImages", &root).AddComponent<ScratchersV2StaticImages>();
    art.Scratchers = {ScratchersV2Art(ScratcherV2Type::Common, "Common"), ScratchersV2Art(ScratcherV2Type::Super, "Super"),
                      ScratchersV2Art(ScratcherV2Type::Mega, "Mega"), ScratchersV2Art(ScratcherV2Type::Event, "Event")};
    root.AddComponent<ScratcherV2Lobby>();
    root.AddComponent<LoadSource>();
}

// A place the scratchers' collected icons fly to.
void AddScratchersV2FlightTarget(Engine::GameObject& object, TweenTargetType type) {
    auto& target = object.AddComponent<TweenTarget>();
    target._context = TweenTargetContext::Scratchers;
    target._type = type;
}

// The counters header of the rewards screens, at their top: the diamonds,
// the bonus rolls and, while there are any, the awards ready to claim. The
// diamonds and bonus rolls fly into their counters, every other reward into
// the header itself.
void AddScratchersV2CountersHeader(Engine::World& world, Engine::GameObject& root) {
    auto& header = ScratchersV2Rect(world, root, "CountersHeader", {1080, 160});
    header.GetComponent<Engine::UI::RectTransform>()->SetAnchoredPosition({0, 880});
    for (TweenTargetType type : {TweenTargetType::RewardHeader, TweenTargetType::Stats})
        AddScratchersV2FlightTarget(header, type);
    const struct {
        const char* count;
        TweenTargetType type;
        float x;
    } counters[] = {{"DiamondCount", TweenTargetType::Diamond, -360.0f}, {"BonusRollCount", TweenTargetType::BonusRoll, 0.0f}};
    for (const auto& counter : counters) {
        Engine::GameObject& label = KivoGUI::AddBoundText(world, header, counter.count).GetGameObject();
        label.GetComponent<Engine::UI::RectTransform>()->SetAnchoredPosition({counter.x, 0});
        AddScratchersV2FlightTarget(label, counter.type);
    }
    Engine::GameObject& awards = KivoGUI::AddPartShownBy(world, header, "Awards", "ShowAwardCount");
    awards.GetComponent<Engine::UI::RectTransform>()->SetAnchoredPosition({360, 0});
    KivoGUI::AddBoundText(world, awards, "AwardCount");
}

void BuildScratchersV2Rewards(Engine::Scene& scene) {
    Engine::World& world = scene.GetWorld();
    auto& root = scene.CreateObject("ScratchersV2Rewards");
    root.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1080, 1920});
    root.AddComponent<Engine::UI::Animator>();
    // The card's rewards turn over into view like the card itself, about its top edge.
    root.AddComponent<KivoGUI::FlipSegue>().segueTime = ScratchersV2RewardsFlipSeconds;
    // The header counts from the screen's own transitions: a view model beside it.
    root.AddComponent<ScratchersV2RewardsHeaderViewModel>();
    AddScratchersV2CountersHeader(world, root);
    // The top row first; the swap puts it after the other.
    // The rows stack downward, each as tall as it declares.
    auto& rows = ScratchersV2Rect(world, root, "Rows", {1080, 1200});
    rows.AddComponent<SimpleStackLayout>();
    auto& topRow = ScratchersV2Rect(world, rows, "TopRow", {1080, 600});
    topRow.AddComponent<SimpleStackLayoutHeight>()._height = ScratchersV2RewardRowHeight;
    auto& sideRow = ScratchersV2Rect(world, rows, "SideRow", {1080, 600});
    sideRow.AddComponent<SimpleStackLayoutHeight>()._height = ScratchersV2RewardRowHeight;
    rows.AddComponent<ScratcherV2RewardSwapBinding>().propertyName = "Swapped";
    auto& flights = root.AddComponent<ScratcherFixedLengthRewardsDoobersController>();
    // Each slot shows its reward through a reward cell bound to the slot's
    // data; the slot's own flight is the collect's, so the cell has none.
    auto slot = [&world](Engine::GameObject& row, const char* name, const char* data) {
        auto& object = ScratchersV2Rect(world, row, name, {300, 300});
        auto& image = object.AddComponent<Engine::UI::Image>();
        object.AddComponent<Engine::UI::Animator>();
        object.AddComponent<ScratchersV2RewardCellViewModel>()._commodityImage = &image;
        object.AddComponent<KivoGUI::ViewModelDataBinding>().propertyName = data;
        return Engine::Ref<DooberSequenceable>(&ScratchersV2Flight(object));
    };
    flights._topRewardDoober = slot(topRow, "TopReward", "TopRewardData");
    flights._leftRewardDoober = slot(sideRow, "LeftReward", "LeftRewardData");
    flights._rightRewardDoober = slot(sideRow, "RightReward", "RightRewardData");
    root.AddComponent<ScratchersV2RewardsViewModel>();
    root.AddComponent<LoadSource>();
}

void BuildScratchersV2AllRewards(Engine::Scene& scene) {
    Engine::World& world = scene.GetWorld();
    auto& root = scene.CreateObject("ScratchersV2AllRewards");
    root.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1080, 1920});
    root.AddComponent<ScratchersV2RewardsHeaderViewModel>();
    AddScratchersV2CountersHeader(world, root);
    auto& scrollObject = ScratchersV2Rect(world, root, "List", {1080, 600});
    // Forbids the player's swipes until the revealed rewards allow them.
    auto& scroll = scrollObject.AddComponent<ScrollRectDragBlocker>();
    scroll.horizontal = true;
    auto& content = ScratchersV2Rect(world, scrollObject, "Content", {3300, 600});
    scroll.content = content.GetComponent<Engine::UI::RectTransform>();
    scroll.viewport = scrollObject.GetComponent<Engine::UI::RectTransform>();
    auto& cells = content.AddComponent<KivoGUI::CollectionBinding>();
    cells.propertyName = "RewardCells";
    cells.itemTemplate = ScratchersV2RewardCellTemplate;
    auto& screen = root.AddComponent<ScratchersV2AllRewardsViewModel>();
    screen._scrollView = &scroll;
    root.AddComponent<LoadSource>();
}

void ListScratchersV2Scene(SceneLoader& loader, const char* sceneName, std::string viewModel) {
    SceneLoadingOptions scene;
    scene.sceneName = sceneName;
    scene.lazyLoadViewModels = {std::move(viewModel)};
    loader.scenesToLoad.push_back(scene);
}

}  // namespace

void RegisterScratchersV2Scenes(Engine::World& world) {
    world.RegisterTemplate(ScratcherV2CardTemplate, ScratchersV2CardTemplate);
    world.RegisterTemplate(ScratcherV2CellTemplate, ScratchersV2CellTemplateOf);
    world.RegisterTemplate(ScratchersV2RewardCellTemplate, ScratchersV2RewardCellTemplateOf);
    world.RegisterTemplate(ScratchersV2DooberTemplate, ScratchersV2DooberTemplateOf);
    world.RegisterScene(ScratchersV2LobbySceneName, BuildScratchersV2Lobby);
    world.RegisterScene(ScratchersV2RewardsSceneName, BuildScratchersV2Rewards);
    world.RegisterScene(ScratchersV2AllRewardsSceneName, BuildScratchersV2AllRewards);
}

void ListScratchersV2Scenes(SceneLoader& loader) {
    ListScratchersV2Scene(loader, ScratchersV2LobbySceneName, ScratcherV2Lobby::StaticType().Name());
    ListScratchersV2Scene(loader, ScratchersV2RewardsSceneName, ScratchersV2RewardsViewModel::StaticType().Name());
    ListScratchersV2Scene(loader, ScratchersV2AllRewardsSceneName, ScratchersV2AllRewardsViewModel::StaticType().Name());
}

void AddScratchersV2AwardsMenuCell(Engine::World& world, Engine::GameObject& parent) {
    ScratchersV2Rect(world, parent, "ScratchersV2AwardsMenuCell", {1000, 200}).AddComponent<ScratchersV2AwardsMenuCell>();
}

}  // namespace Zidavo::Client
