/*
 * Builds the maze screen's scene and the templates of its repeated parts, and adds the two reward
 * contents to the maze dialog. The scene's builder makes the root and its MazeViewModel, then
 * three helpers build the map, the reward strip and the header, each writing pointers to its parts
 * into the view model. Tiles, border tiles, reward cells and flying rewards are not built with the
 * scene: they are referred to by template name and made from the builders in MazeWiringTemplates.
 * RegisterMazeScreenTypesForClient must run before the dialog's scene is built, since the dialog
 * reads its contents then.
 */
#include "app/MazeScreenWiring.h"

#include <utility>

#include "app/MazeDialogScene.h"
#include "content/scenes/LoadSource.h"
#include "core/scenes/SceneLoader.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Animator.h"
#include "engine/ui/controls/Layout.h"
#include "engine/ui/controls/LegacyAnimation.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/controls/ScrollRect.h"
#include "events/maze/HexagonClickDetector.h"
#include "events/maze/HexagonGridLayoutGroup.h"
#include "games/lobby/SubMenuHeaderView.h"
#include "events/maze/MazeManager.h"
#include "events/maze/MazeRewardCell.h"
#include "events/maze/MazeRewardDialogs.h"
#include "events/maze/MazeScreen.h"
#include "events/maze/MazeTileViewModel.h"
#include "ui/framework/bindings/collection/CollectionBinding.h"
#include "ui/framework/bindings/image/ImageBindings.h"
#include "ui/framework/bindings/layout/LayoutBindings.h"
#include "ui/widgets/animation/DooberParts.h"
#include "ui/widgets/animation/RewardFlights.h"
#include "ui/widgets/animation/Sequenceable.h"
#include "ui/widgets/animation/TweenPosition.h"
#include "ui/widgets/animation/TweenTargets.h"
#include "ui/widgets/animation/Tweens.h"
#include "ui/widgets/layout/CanvasStack.h"
#include "ui/widgets/layout/SortingLayerManager.h"

namespace Zidavo::Client {

namespace {

// The object always has a RectTransform on return, so the callers dereference GetComponent for it
// without a check. Position, anchors and pivot are left for them to set.
Engine::GameObject& MazeWiringRect(Engine::Scene& scene, const char* name, Engine::GameObject& parent, Engine::Vec2 size) {
    auto& object = scene.CreateObject(name);
    object.SetParent(&parent, /*worldPositionStays=*/false);
    object.AddComponent<Engine::UI::RectTransform>().SetSizeDelta(size);
    return object;
}

// Drawn by the grid's content but placed by the screen, not by its layout.
void MazeWiringKeepOutOfLayout(Engine::GameObject& object) {
    object.AddComponent<Engine::UI::LayoutElement>().ignoreLayout = true;
}

// A picture over a tile; the tile under it takes the touch.
Engine::UI::Image& MazeWiringTilePicture(Engine::GameObject& tile, const char* name, Engine::Vec2 size) {
    // The child is made through the tile's own world, because a template's builder is given only
    // the object and no scene.
    auto& object = tile.GetWorld().CreateObject(name, &tile);
    Engine::UI::RectTransform::Ensure(object).SetSizeDelta(size);
    auto& image = object.AddComponent<Engine::UI::Image>();
    image.SetRaycastTarget(false);
    return image;
}

// Builds one playable step on a child of its own: the clip player and the step sit side by side,
// and the returned step is what the view model keeps. The size repeats that of the tile template,
// so the two should be changed together.
SequenceableAnimation& MazeWiringTileClip(Engine::GameObject& tile, const char* name, Engine::UI::AnimationClip clip) {
    auto& object = tile.GetWorld().CreateObject(name, &tile);
    Engine::UI::RectTransform::Ensure(object).SetSizeDelta({90, 103.5f});
    object.AddComponent<Engine::UI::LegacyAnimation>();
    auto& step = object.AddComponent<SequenceableAnimation>();
    step._clip = std::move(clip);
    return step;
}

// Makes a point that rewards fly to. The context is Maze for every one of them, so only the type
// tells them apart in a lookup by context and type.
TweenTarget& MazeWiringDestination(Engine::Scene& scene, const char* name, Engine::GameObject& parent, TweenTargetType type,
                                   Engine::Vec2 at) {
    auto& object = MazeWiringRect(scene, name, parent, {60, 60});
    object.GetComponent<Engine::UI::RectTransform>()->SetAnchoredPosition(at);
    auto& target = object.AddComponent<TweenTarget>();
    target._context = TweenTargetContext::Maze;
    target._type = type;
    return target;
}

// Builds the scrolling map: a scroll view, within it the content that carries grid, size fitter,
// click detector and tile collection, and within that the clouds and the start marker. The order
// in which the children are created matters, as it decides what lies over what.
void MazeWiringMap(Engine::Scene& scene, Engine::GameObject& root, MazeViewModel& screen) {
    auto& view = MazeWiringRect(scene, "MazeScroll", root, {1080, 1300});
    // With centred anchors and pivots on the 1080 by 1920 root, the map reaches from 100 - 650 =
    // -550 up to 750, the strip from -940 to -660, and the header from 720 to 960, the root's top
    // edge. Moving or resizing one of them means checking the others.
    view.GetComponent<Engine::UI::RectTransform>()->SetAnchoredPosition({0, 100});
    auto& scroll = view.AddComponent<Engine::UI::ScrollRect>();
    auto& content = MazeWiringRect(scene, "GridContent", view, {0, 0});
    auto& rect = *content.GetComponent<Engine::UI::RectTransform>();
    // Anchors and pivot share the top left corner, so the content grows to the right and downwards
    // as tiles arrive, and the first corner stays where it is.
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    auto& grid = content.AddComponent<HexagonGridLayoutGroup>();
    grid.padding.top = 80;
    grid.padding.bottom = 0;
    // The content starts with a size of zero and takes its real one from the grid's preferred
    // size, in both directions. The scroll range follows from it.
    auto& fitter = content.AddComponent<Engine::UI::ContentSizeFitter>();
    fitter.horizontalFit = Engine::UI::FitMode::PreferredSize;
    fitter.verticalFit = Engine::UI::FitMode::PreferredSize;
    auto& detector = content.AddComponent<HexagonClickDetector>();
    // The same template as the collection's items below, so that clicks are measured against the
    // hexagon that is really shown.
    detector._hexagonSample = MazeTileTemplate;
    // The clouds first: the tiles' rows follow them among the children.
    const auto cloud = [&](const char* name) {
        // The strip is anchored to the middle of the content and lets touches through to the
        // tiles. Its size is only a starting value.
        auto& strip = MazeWiringRect(scene, name, content, {60, 100});
        strip.GetComponent<Engine::UI::RectTransform>()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        strip.AddComponent<Engine::UI::Image>().SetRaycastTarget(false);
        MazeWiringKeepOutOfLayout(strip);
        return Engine::Ref<Engine::UI::RectTransform>(strip.GetComponent<Engine::UI::RectTransform>());
    };
    screen._leftClouds = cloud("LeftClouds");
    screen._rightClouds = cloud("RightClouds");
    screen._topClouds = cloud("TopClouds");
    screen._bottomClouds = cloud("BottomClouds");
    // Property, template and message are all joined by name, so a renamed property or handler is
    // not caught by the compiler. The message goes out once the collection has made its tiles.
    auto& tiles = content.AddComponent<KivoGUI::CollectionBinding>();
    tiles.propertyName = "MazeTiles";
    tiles.itemTemplate = MazeTileTemplate;
    tiles.broadcastMessageOnComplete = "HandleMazeTilesInstantiated";
    // The start marker over the tiles: the tiles come in after it, so the
    // grid moves it last among its children whenever its size changes.
    auto& marker = MazeWiringRect(scene, "StartMarker", content, {60, 60});
    // Anchored to the same corner as the content's pivot, so the bound StartPosition is an offset
    // from the map's top left corner.
    marker.GetComponent<Engine::UI::RectTransform>()->SetAnchors({0, 1}, {0, 1});
    marker.AddComponent<Engine::UI::Image>().SetRaycastTarget(false);
    marker.AddComponent<KivoGUI::ImageBinding>().propertyName = "StartIcon";
    marker.AddComponent<KivoGUI::RectAnchoredPositionBinding>().propertyName = "StartPosition";
    MazeWiringKeepOutOfLayout(marker);
    // The listener lives on the marker, but the grid calls it, so it has to be entered in the
    // grid's list here.
    grid.listeners.emplace_back(&marker.AddComponent<AvatarMazeGridListener>());
    scroll.content = &rect;
    screen._mazeScrollView = &scroll;
    screen._gridContent = &rect;
    // Border tiles are no items of the collection; the screen gets only the name of their
    // template.
    screen._fakeTileTemplate = MazeBorderTileTemplate;
}

// Builds the row of reward cells as view, mask and container. The container is both what the
// scroll view moves and what the slide tween moves.
void MazeWiringStrip(Engine::Scene& scene, Engine::GameObject& root, MazeViewModel& screen) {
    auto& view = MazeWiringRect(scene, "RewardsScroll", root, {1000, 280});
    view.GetComponent<Engine::UI::RectTransform>()->SetAnchoredPosition({0, -800});
    auto& scroll = view.AddComponent<Engine::UI::ScrollRect>();
    scroll.vertical = false;
    auto& mask = MazeWiringRect(scene, "RewardsMask", view, {1000, 280});
    // The width starts at zero and is set by the fitter below, while the height stays at 260, that
    // of a reward cell.
    auto& container = MazeWiringRect(scene, "RewardsContainer", mask, {0, 260});
    auto& rect = *container.GetComponent<Engine::UI::RectTransform>();
    rect.SetAnchors({0, 0.5f}, {0, 0.5f});
    rect.SetPivot({0, 0.5f});
    // The row places the cells but leaves their size alone, as both control flags are off. With
    // cells 220 wide and a spacing of 10, four need 4 * 220 + 3 * 10 = 910 and fit the view's
    // 1000; five need 1140 and have to scroll.
    auto& row = container.AddComponent<Engine::UI::HorizontalLayoutGroup>();
    row.spacing = 10;
    row.childControlWidth = false;
    row.childControlHeight = false;
    container.AddComponent<Engine::UI::ContentSizeFitter>().horizontalFit = Engine::UI::FitMode::PreferredSize;
    auto& cells = container.AddComponent<KivoGUI::CollectionBinding>();
    cells.propertyName = "RewardsList";
    cells.itemTemplate = MazeRewardCellTemplate;
    auto& slide = container.AddComponent<TweenPositionInWorldSpace>();
    // The cells slide sideways into view; y and z have no curve and stay.
    slide._xPositionAnimationCurve = KivoGUI::AnimationCurve::EaseInOut(0, 0, 1, 1);
    // The step wraps the tween so that it can take its place in a sequence; the screen is given
    // the step, not the tween.
    auto& step = container.AddComponent<SequenceableTween>();
    step._tween = &slide;
    scroll.content = &rect;
    screen._rewardsScrollView = &scroll;
    screen._rewardsMask = mask.GetComponent<Engine::UI::RectTransform>();
    screen._rewardsContainer = &rect;
    screen._rewardsContainerTween = &step;
    // Both destinations hang on the view and not on the container, so they stay in place while the
    // cells scroll or slide. At 400 to either side with a width of 60 they end at 430, inside the
    // view's half width of 500.
    screen._leftRewardsDestination = &MazeWiringDestination(scene, "LeftRewardsDestination", view, TweenTargetType::RewardShelf, {-400, 0});
    screen._rightRewardsDestination = &MazeWiringDestination(scene, "RightRewardsDestination", view, TweenTargetType::RewardHeader, {400, 0});
}

// Builds the header's counters as flight destinations, the label for a change in coins, the store
// icon, and the flight that carries rewards.
void MazeWiringHeader(Engine::Scene& scene, Engine::GameObject& root, MazeViewModel& screen) {
    auto& header = MazeWiringRect(scene, "MazeHeader", root, {1080, 240});
    header.GetComponent<Engine::UI::RectTransform>()->SetAnchoredPosition({0, 840});
    screen._bonusRollDestination = &MazeWiringDestination(scene, "BonusRollsCounter", header, TweenTargetType::BonusRoll, {-350, 0});
    screen._diamondDestination = &MazeWiringDestination(scene, "DiamondsCounter", header, TweenTargetType::Diamond, {-100, 0});
    // The coins counter is the default destination, yet its type is Xp: a lookup by type has to
    // ask for that one.
    screen._defaultDestination = &MazeWiringDestination(scene, "CoinsCounter", header, TweenTargetType::Xp, {150, 0});
    auto& label = MazeWiringRect(scene, "CoinsDeltaLabel", header, {120, 50});
    auto& move = label.AddComponent<TweenPosition>();
    move.SetDuration(0.6f);
    auto& step = label.AddComponent<SequenceableTween>();
    step._tween = &move;
    // Hidden from the start. The screen gets the object as well as its step, since the label has
    // to be switched on for the movement to be seen.
    label.SetActive(false);
    screen._coinsDeltaLabel = &label;
    screen._coinsDeltaTween = &step;
    auto& icon = MazeWiringRect(scene, "MazeStoreIcon", header, {80, 80});
    icon.AddComponent<Engine::UI::Canvas>();
    // The icon's canvas follows the maze's layer: the awards screen opened
    // from the header is lifted into it.
    icon.AddComponent<CanvasSortingOrder>();
    screen._mazeStoreIcon = &icon;
    // A child of the root, not of the header, and created after map, strip and header, so that the
    // flying rewards pass over all three.
    auto& flight = MazeWiringRect(scene, "RewardFlight", root, {10, 10});
    auto& doobers = flight.AddComponent<DooberSequenceable>();
    doobers._dooberTemplate = MazeRewardDooberTemplate;
    doobers._blastTime = 0.3f;
    doobers._collectTime = 0.4f;
    doobers._waitTime = 0.2f;
    screen._rewardFlight = &doobers;
}

// Registers the builders behind the four template names used above. Each builder runs once for
// every instance, so the pointers it stores lead to parts of that same instance and never to a
// shared one.
void MazeWiringTemplates(Engine::World& world) {
    // One hexagon: its pivot at its centre (the click detector measures from
    // there), its picture taking the hits.
    world.RegisterTemplate(MazeTileTemplate, [](Engine::GameObject& tile) {
        auto& rect = Engine::UI::RectTransform::Ensure(tile);
        rect.SetSizeDelta({90, 103.5f});
        rect.SetPivot({0.5f, 0.5f});
        tile.AddComponent<Engine::UI::Image>();
        auto& model = tile.AddComponent<MazeTileViewModel>();
        // Both pictures are always made; which of them is filled is left to the tile's view model.
        model._rewardImage = &MazeWiringTilePicture(tile, "Reward", {56, 56});
        model._singleRewardImage = &MazeWiringTilePicture(tile, "SingleReward", {70, 70});
        // The reveal, the prize box's opening and the pulse of a fresh maze:
        // each its own clip player, so the pulse is not stopped by a reveal.
        model._tileScaleAnimation = &MazeWiringTileClip(tile, "TileScale", {"MazeTileReveal", 0.35f});
        model._prizeBoxOpenAnimation = &MazeWiringTileClip(tile, "PrizeBoxOpen", {"MazePrizeBoxOpen", 0.8f});
        model._explorableOverlayFading = &MazeWiringTileClip(tile, "ExplorableOverlay", {"MazeExplorablePulse", 1.0f});
        auto& celebration = tile.GetWorld().CreateObject("Celebration", &tile);
        Engine::UI::RectTransform::Ensure(celebration).SetSizeDelta({90, 103.5f});
        // Starts switched off, so a new tile shows no celebration.
        celebration.SetActive(false);
        model._celebration = &celebration;
    });
    // A tile for looks only: the size of a real one, but without view model or touches. As the
    // layout skips it, its position is set by hand, measured from the content's top left corner.
    world.RegisterTemplate(MazeBorderTileTemplate, [](Engine::GameObject& tile) {
        auto& rect = Engine::UI::RectTransform::Ensure(tile);
        rect.SetAnchors({0, 1}, {0, 1});
        rect.SetSizeDelta({90, 103.5f});
        tile.AddComponent<Engine::UI::Image>().SetRaycastTarget(false);
        MazeWiringKeepOutOfLayout(tile);
    });
    world.RegisterTemplate(MazeRewardCellTemplate, [](Engine::GameObject& cell) {
        // The lambda captures nothing, so the world comes from the cell and not from the outer
        // function's parameter of the same name.
        Engine::World& world = cell.GetWorld();
        Engine::UI::RectTransform::Ensure(cell).SetSizeDelta({220, 260});
        auto& icon = world.CreateObject("Icon", &cell);
        Engine::UI::RectTransform::Ensure(icon).SetSizeDelta({120, 120});
        icon.AddComponent<Engine::UI::Image>();
        auto& bar = world.CreateObject("ProgressBar", &cell);
        Engine::UI::RectTransform::Ensure(bar).SetSizeDelta({180, 20});
        // The bar's progress is shown by scaling: the tween scales the bar, the step wraps the
        // tween, and the view model keeps the step.
        auto& fill = bar.AddComponent<TweenScale>();
        fill.SetDuration(0.5f);
        auto& barStep = bar.AddComponent<SequenceableTween>();
        barStep._tween = &fill;
        // A child of the icon, so rewards still land on it when the cell moves. Every cell's
        // target has the same context and type, so a lookup by these two cannot tell the cells
        // apart; the pointer kept in the view model can.
        auto& target = world.CreateObject("IconTarget", &icon);
        Engine::UI::RectTransform::Ensure(target);
        auto& tween = target.AddComponent<TweenTarget>();
        tween._context = TweenTargetContext::Maze;
        tween._type = TweenTargetType::Stats;
        auto& model = cell.AddComponent<MazeRewardCellViewModel>();
        model._iconTransform = icon.GetComponent<Engine::UI::RectTransform>();
        model._progressBarTween = &barStep;
        model._tweenTarget = &tween;
    });
    // Registered under the name that the header's flight puts into _dooberTemplate.
    world.RegisterTemplate(MazeRewardDooberTemplate, [](Engine::GameObject& root) { AddDooberParts(root); });
}

}  // namespace

void RegisterMazeScreenTypesForClient() {
    RegisterMazeRewardTypes();
    // The second argument names a flag of the dialog's host. Each content needs its own first
    // argument, as a repeated name would replace the earlier entry.
    SetMazeDialogContent("MazeIncompleteReward", "IsIncompleteReward", [](Engine::GameObject& content) {
        content.AddComponent<MazeIncompleteRewardViewModel>();
    });
    SetMazeDialogContent("MazeCompletedReward", "IsCompleteReward", [](Engine::GameObject& content) {
        // The animator is added before the view model, so it already exists when the pointer to it
        // is taken.
        content.AddComponent<Engine::UI::Animator>();
        auto& completed = content.AddComponent<MazeCompletedRewardViewModel>();
        completed._animator = content.GetComponent<Engine::UI::Animator>();
    });
}

void RegisterMazeScreenScene(Engine::World& world) {
    MazeWiringTemplates(world);
    world.RegisterScene(MazeScreenSceneName, [](Engine::Scene& scene) {
        auto& root = scene.CreateObject("Maze");
        root.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1080, 1920});
        // Its own canvas takes the taps on its tiles, while it shows.
        root.AddComponent<Engine::UI::Canvas>();
        root.AddComponent<Engine::UI::GraphicRaycaster>();
        CanvasStack::Place(root, CanvasStack::Maze);
        root.AddComponent<Engine::UI::EventSystem>();
        // The view model must exist before the three helpers run, because they write straight into
        // its fields.
        auto& screen = root.AddComponent<MazeViewModel>();
        MazeWiringMap(scene, root, screen);
        MazeWiringStrip(scene, root, screen);
        MazeWiringHeader(scene, root, screen);
        // A sub-menu screen: the lighter header with the maze coins.
        AddSubMenuHeaderView(scene.GetWorld(), root, false);
        root.AddComponent<LoadSource>();
        // Off screen until the root view stack shows it.
        root.SetActive(false);
    });
}

void ListMazeScreenScene(SceneLoader& loader) {
    // In the background after the main scenes: the main-menu entry and the
    // deep link find the screen registered.
    SceneLoadingOptions maze;
    maze.sceneName = MazeScreenSceneName;
    // The maze dialog's entry leaves this at its default; only the screen sets it.
    maze.loadImportance = 5;
    // The same feature as the dialog's scene, so that screen and dialog are switched on and off
    // together.
    maze.featureGateIdentifier = MazeManager::FeatureName;
    loader.scenesToLoad.push_back(maze);
}

}  // namespace Zidavo::Client
