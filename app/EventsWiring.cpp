#include "app/EventsWiring.h"

#include "app/EventsHubWiring.h"
#include "app/CommunityEventScreens.h"
#include "app/MazeDialogScene.h"
#include "app/TreeClimbMenuEntries.h"
#include "app/TreeClimbLobbyScreens.h"

#include "content/features/FeatureGatedTemplates.h"
#include "core/scenes/SceneLoader.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/ScrollRect.h"
#include "games/lobby/SubMenuHeaderView.h"
#include "events/community/CommunityEventManager.h"
#include "events/gifting/GiftDuplicateManager.h"
#include "events/gifting/GiftCompleteScreens.h"
#include "events/gifting/GiftingScreens.h"
#include "competition/CompetitionSupport.h"
#include "competition/wagering/PVPWageringManager.h"
#include "competition/wagering/SelectBuddyPVPWagering.h"
#include "social/buddies/SelectBuddiesChallengeManager.h"
#include "social/buddies/SelectBuddyViewModel.h"
#include "events/lobby/EventCells.h"
#include "events/lobby/EventManager.h"
#include "events/lobby/EventsMenuCell.h"
#include "app/MazeScreenWiring.h"
#include "app/TreeClimbBoardScreens.h"
#include "events/maze/MazeArtHolders.h"
#include "events/maze/MazeCoinDisplayer.h"
#include "events/maze/MazeMainMenuEntry.h"
#include "engine/ui/controls/Layout.h"
#include "events/treeclimb/TreeClimbManager.h"
// tree climb: the lobbies' cells and climb scrollers
#include "events/treeclimb/TreeClimbLobbyScrollers.h"
#include "events/weekly/VerticalGlueElement.h"
#include "events/weekly/WeeklyChallengeLobbyScroller.h"
#include "events/weekly/WeeklyChallengeManager.h"
#include "events/weekly/WeeklyChallengeScreens.h"
#include "events/weekly/WeeklyChallengeStaticImages.h"
#include "games/lobby/MainMenuCellsOrderingManager.h"
#include "games/lobby/MainMenuScene.h"
#include "games/lobby/MainMenuViewModel.h"
#include "ui/framework/bindings/active/ActiveBinding.h"
#include "ui/framework/bindings/collection/CollectionBinding.h"
#include "ui/widgets/scroll/ScrollHelpers.h"
#include "ui/widgets/layout/CameraPlacement.h"
#include "ui/widgets/layout/GrabTransform.h"

namespace Zidavo::Client {

namespace {

bool& WeeklySceneListed() {
    static bool listed = false;
    return listed;
}

bool& GiftingSceneListed() {
    static bool listed = false;
    return listed;
}

// A 16 by 16 placeholder picture, named for what it stands for.
Engine::Value Placeholder(const std::string& name) {
    auto sprite = Engine::UI::Sprite::Create(Engine::UI::Texture2D::Create(16, 16, name), {0, 0, 16, 16}, {0.5f, 0.5f}, 100, {});
    sprite->name = name;
    return Engine::Value::BoxShared(std::move(sprite));
}

void AssignWeeklyPlaceholders(WeeklyChallengeStaticImages& images) {
    for (int i = 0; i < 4; ++i) {
        images._weeklyChallengeMountainTiles.push_back(Placeholder("WeeklyMountainTile" + std::to_string(i)));
        images._weeklyChallengeMountainTilesCaretPosition.push_back(0.25f * static_cast<float>(i));
    }
    for (int i = 0; i < 3; ++i) {
        images._weeklyChallengeSkyTiles.push_back(Placeholder("WeeklySkyTile" + std::to_string(i)));
        images._weeklyChallengeRainbowTiles.push_back(Placeholder("WeeklyRainbowTile" + std::to_string(i)));
        images._weeklyChallengeRainbowTilesCaretPosition.push_back(0.3f * static_cast<float>(i));
    }
    for (const char* rank : {"WeeklyRankGold", "WeeklyRankSilver", "WeeklyRankBronze"})
        images._weeklyChallengeRanks.push_back(Placeholder(rank));
    images._mysteryDiceSpriteWithShadow = Placeholder("WeeklyMysteryDiceWithShadow");
    images._mysteryDiceSpriteWithFrame = Placeholder("WeeklyMysteryDiceWithFrame");
    images._megaBoxSprite = Placeholder("WeeklyMegaBox");
    images._milestonePrizeForfeitWithFrame = Placeholder("WeeklyMilestonePrizeForfeit");
    images._megaBoxCircle = Placeholder("WeeklyMegaBoxCircle");
    images._giftGameCellBackground = Placeholder("WeeklyGiftGameCellBackground");
    images._caret = Placeholder("WeeklyCaret");
}

// A screen of the scene: off screen until something pushes it.
template <class T>
T& AddEventsScreen(Engine::Scene& scene, const char* name) {
    auto& object = scene.CreateObject(name);
    object.AddComponent<Engine::UI::RectTransform>();
    auto& screen = object.AddComponent<T>();
    object.SendMessage("OnLoaded", {}, Engine::SendMessageOptions::DontRequireReceiver);
    object.SetActive(false);
    return screen;
}

// The row view the lobby's collection binding makes per row model.
constexpr const char* WeeklyLobbyRowTemplate = "WeeklyChallengeLobbyCell";
// A row's height: a quarter of the screen, so that a week of a few milestones
// and buddies already fills more than the screen.
constexpr float WeeklyLobbyRowHeight = 480.0f;
// The cloud layer the end goal's row holds in place while the list scrolls.
constexpr const char* WeeklyStickyCloudsName = "WeeklyStickyClouds";

Engine::GameObject& WeeklyLobbyPart(Engine::Scene& scene, const char* name, Engine::GameObject& parent) {
    auto& part = scene.CreateObject(name);
    part.SetParent(&parent, /*worldPositionStays=*/false);
    part.AddComponent<Engine::UI::RectTransform>();
    return part;
}

// The lobby's list: a scroll view whose content holds one row per row model,
// the cloud layer, and the scroller that climbs the player's row.
void AddWeeklyLobbyList(Engine::Scene& scene, WeeklyChallengeLobbyViewModel& lobby) {
    Engine::GameObject& root = lobby.GetGameObject();
    auto& view = WeeklyLobbyPart(scene, "WeeklyChallengeLobbyList", root);
    view.GetComponent<Engine::UI::RectTransform>()->SetSizeDelta({1080, 1920});
    auto& scroll = view.AddComponent<Engine::UI::ScrollRect>();
    auto& content = WeeklyLobbyPart(scene, "Content", view);
    // The rows one under another from the top of the list, the list as tall
    // as its rows: a list of more rows than the screen holds scrolls.
    auto& rect = *content.GetComponent<Engine::UI::RectTransform>();
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    content.AddComponent<Engine::UI::VerticalLayoutGroup>();
    content.AddComponent<Engine::UI::ContentSizeFitter>().verticalFit = Engine::UI::FitMode::PreferredSize;
    scroll.content = &rect;
    scroll.horizontal = false;
    lobby._scrollrect = Engine::Ref<Engine::UI::ScrollRect>(&scroll);
    auto& rows = content.AddComponent<KivoGUI::CollectionBinding>();
    rows.propertyName = "WeeklyChallengeLobbyCellsData";
    rows.itemTemplate = WeeklyLobbyRowTemplate;
    auto& clouds = WeeklyLobbyPart(scene, WeeklyStickyCloudsName, content);
    clouds.AddComponent<Engine::UI::LayoutElement>().ignoreLayout = true;
    // The clouds slide in as the list nears its top (the lobby's slider).
    auto& parallax = WeeklyLobbyPart(scene, "CloudParallax", clouds).AddComponent<StickyCloudParallaxEffect>();
    parallax._parallaxTransform = Engine::Ref<Engine::GameObject>(&WeeklyLobbyPart(scene, "Clouds", parallax.GetGameObject()));
    parallax._cloudVisiblePosition = Engine::Ref<Engine::GameObject>(&WeeklyLobbyPart(scene, "CloudsVisible", parallax.GetGameObject()));
    auto& hidden = WeeklyLobbyPart(scene, "CloudsHidden", parallax.GetGameObject());
    hidden.GetTransform().SetLocalPosition({0, -400});
    parallax._cloudHiddenPosition = Engine::Ref<Engine::GameObject>(&hidden);
    parallax._minShowCloudsSliderPosition = 0.5f;
    parallax._maxShowCloudsSliderPosition = 1.0f;
    auto& marker = WeeklyLobbyPart(scene, "WeeklyChallengeLobbyScroller", content);
    marker.AddComponent<Engine::UI::LayoutElement>().ignoreLayout = true;
    auto& scroller = marker.AddComponent<WeeklyChallengeLobbyScroller>();
    scroller._stickyClouds = Engine::Ref<Engine::GameObject>(&clouds);
}

// A row: shown by kind; the end goal's row carries the glue element "EndGoal"
// that keeps the cloud layer at its height.
void BuildWeeklyLobbyRow(Engine::GameObject& row) {
    Engine::World& world = row.GetWorld();
    row.SetName(WeeklyLobbyRowTemplate);
    row.SetTag("LobbyCell");
    row.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1080, WeeklyLobbyRowHeight});
    row.AddComponent<Engine::UI::LayoutElement>().preferredHeight = WeeklyLobbyRowHeight;
    row.AddComponent<WeeklyChallengeLobbyCellViewModel>();
    auto& endGoal = world.CreateObject("EndGoalMarker", &row);
    endGoal.AddComponent<Engine::UI::RectTransform>();
    endGoal.AddComponent<KivoGUI::ActiveBinding>().propertyName = "IsEndGoal";
    auto& glue = world.CreateObject("EndGoal", &endGoal);
    glue.AddComponent<Engine::UI::RectTransform>();
    auto& clouds = glue.AddComponent<GrabTransformByName>();
    clouds._transformName = WeeklyStickyCloudsName;
    // The clouds are held no higher than the top of the list's content: the
    // first child of the scroll view the row's list is in.
    auto& top = glue.AddComponent<GrabTransformByChildIndex>();
    if (Engine::GameObject* content = row.Parent()) top._root = content->Parent();
    auto& glueElement = glue.AddComponent<VerticalGlueElement>();
    glueElement._grabGluedElement = Engine::Ref<GrabTransform>(&clouds);
    glueElement._grabTopLimit = Engine::Ref<GrabTransform>(&top);
}

void RegisterWeeklyChallengeScene(Engine::World& world) {
    world.RegisterTemplate(WeeklyLobbyRowTemplate, BuildWeeklyLobbyRow);
    world.RegisterScene(WeeklyChallengeSceneName, [](Engine::Scene& scene) {
        AssignWeeklyPlaceholders(scene.CreateObject("WeeklyChallengeStaticImages").AddComponent<WeeklyChallengeStaticImages>());
        auto& lobby = AddEventsScreen<WeeklyChallengeLobbyViewModel>(scene, "WeeklyChallengeLobby");
        AddWeeklyLobbyList(scene, lobby);
        // A sub-menu screen: the lighter header, back to the main menu.
        AddSubMenuHeaderView(scene.GetWorld(), lobby.GetGameObject(), false);
        AddEventsScreen<WeeklyChallengeInfosViewModel>(scene, "WeeklyChallengeInfos");
        AddMilestonePrizeLayouts(AddEventsScreen<WeeklyChallengeMilestoneInfosViewModel>(scene, "WeeklyChallengeMilestoneInfos"));
        auto& reward = AddEventsScreen<WeeklyChallengeProgressRewardViewModel>(scene, "WeeklyChallengeProgressReward");
        auto& box = scene.CreateObject("PrizeBoxAnimation");
        box.SetParent(&reward.GetGameObject(), false);
        box.AddComponent<WeeklyChallengeProgressRewardPrizeBoxViewModel>();
    });
    world.RegisterTemplate(WeeklyChallengeMenuEntryTemplate, [](Engine::GameObject& entry) {
        entry.SetName("WeeklyChallengeButton");
        entry.AddComponent<Engine::UI::RectTransform>();
        entry.AddComponent<WeeklyChallengeButtonViewModel>();
        // Made beside its place's driver: it stays put while the feature
        // cells rise by up to its height, then goes along one height behind.
        entry.AddComponent<PositionPassenger>();
    });
}

void RegisterGiftingScene(Engine::World& world) {
    world.RegisterScene(GiftingSceneName, [](Engine::Scene& scene) {
        AddEventsScreen<RecurringChallengeGiftDuplicateViewModel>(scene, "RChallengeGiftDuplicateViewModel");
        AddEventsScreen<SelectBuddyGiftDuplicateViewModel>(scene, "SelectBuddyGiftDuplicateView");
        AddEventsScreen<RecurringChallengeGiftingGameChallengeRequestViewModel>(scene,
                                                                         "RecurringChallengeGiftingGameChallengeRequestViewModel");
        AddEventsScreen<RecurringChallengeGiftCompleteViewModel>(scene, "RChallengeGiftViewModel");
        AddEventsScreen<RecurringChallengeMysteryDiceSequenceViewModel>(scene, "RecurringChallengeMisteryDiceSequenceViewModel");
        // The alert screen hides itself on its first frame, until its first alert.
        auto& alert = scene.CreateObject("RecurringChallengeGiftForfeitAlert");
        alert.AddComponent<Engine::UI::RectTransform>();
        alert.AddComponent<RecurringChallengeGiftForfeitAlertViewModel>();
    });
}

// What the gifting managers open: the screens of the gifting scene.
void InstallGiftingPorts() {
    GiftDuplicateManager::SetPanelOpener([] { RecurringChallengeGiftDuplicateViewModel::Show(); });
    // The developer command's panel goes over the current screen.
    SelectBuddiesChallengeManager::SetPanelOpener([] { RecurringChallengeGiftDuplicateViewModel::Show(/*isolated=*/false); });
    SelectBuddiesChallengeManager::SetPanelComingBack([] {
        if (auto* panel = RecurringChallengeGiftDuplicateViewModel::Find()) panel->OnComingBack();
    });
    SelectBuddiesChallengeManager::SetWageringPickerLoader([](SelectBuddiesChallengeManager::WageringPickerUse use) {
        Competition::WithScreen(PVPWageringManager::SelectOpponentView, SelectBuddyPVPWageringViewModel::StaticType().Name(),
                                [use = std::move(use)](KivoGUI::ViewModel& view) {
                                    if (auto* picker = dynamic_cast<SelectBuddyViewModel*>(&view)) use(*picker);
                                });
    });
    GiftDuplicateManager::SetRequestPopupOpener([](const GiftDuplicateManager::GameSummary& summary) {
        if (auto* popup = RecurringChallengeGiftingGameChallengeRequestViewModel::Find()) popup->ShowFromPush(summary);
    });
}

}  // namespace

bool IsWeeklyChallengeSceneListed() { return WeeklySceneListed(); }
bool IsGiftingSceneListed() { return GiftingSceneListed(); }

void RegisterEventsWakeUpSteps() {
    RegisterEventTypes();
    RegisterEventCellTypes();
    RegisterEventsMenuCellTypes();
    RegisterWeeklyChallengeTypes();
    RegisterWeeklyChallengeScreenTypes();
    RegisterCommunityEventTypes();
    RegisterMazeTypes();
    RegisterTreeClimbTypes();
    // The tree climb's board, results screen, vanity-dice popup and autoplay.
    RegisterTreeClimbBoardScreenTypes();
    RegisterMazeScreenTypesForClient();
    RegisterGiftingTypes();
    RegisterSelectBuddyTypes();
    RegisterGiftingScreenTypes();
    RegisterGiftCompleteScreenTypes();
    InstallGiftingPorts();
    RegisterEventsHubWakeUpSteps();
    // The weekly lobby's clouds follow its list's position; the lobby keeps
    // the listener for its life (the effect's callback tests its own end).
    StickyCloudParallaxEffect::SubscribeToLobbySlider = [](std::function<void(float)> apply) {
        if (auto* lobby = WeeklyChallengeLobbyViewModel::Find()) lobby->OnSliderValueChangedCallback.Subscribe(std::move(apply));
    };
    // tree climb: the lobbies' cells and climb scrollers, created by name in their scenes
    RegisterTreeClimbLobbyCellTypes();
    RegisterTreeClimbLobbyScrollerTypes();
    // The tree climb's menu entries, play button and free-game countdown.
    RegisterTreeClimbMenuEntryTypes();
    // The tree climb's lobbies and the main menu's way to them.
    RegisterTreeClimbLobbyWakeUpSteps();
}

void RegisterEventScenes(Engine::World& world) {
    world.RegisterScene(EventScreensSceneName, [](Engine::Scene& scene) {
        auto& object = scene.CreateObject("EventDetails");
        object.AddComponent<Engine::UI::RectTransform>();
        auto& details = object.AddComponent<DiceEventDetailsViewModel>();
        details.GetGameObject().SendMessage("OnLoaded", {}, Engine::SendMessageOptions::DontRequireReceiver);
        // Off screen until the event manager pushes it.
        object.SetActive(false);
    });
    RegisterWeeklyChallengeScene(world);
    RegisterGiftingScene(world);
    RegisterEventsHubScene(world);
    // The community event's screens.
    RegisterCommunityEventScenes(world);
    // The maze dialog and its contents.
    RegisterMazeDialogScene(world);
    // The maze screen.
    RegisterMazeScreenScene(world);
    // The tree climb's board, and its results screen, vanity-dice popup and autoplay.
    RegisterTreeClimbBoardScenes(world);
    // The maze's art holders: the templates its three packages name, with placeholder art;
    // and its main-menu entry, a cell that starts collapsed and grows once its art is in.
    RegisterMazeArtTemplates(world);
    world.RegisterTemplate(MazeMainMenuEntryTemplate, [](Engine::GameObject& entry) {
        entry.SetName("MazeMainMenuButton");
        entry.AddComponent<Engine::UI::RectTransform>();
        entry.AddComponent<Engine::UI::LayoutElement>().preferredHeight = 320;
        entry.AddComponent<MazeMainMenuButtonViewModel>();
    });
    // The tree climb's menu entries (both versions) and the second version's place-holder.
    RegisterTreeClimbMenuEntryTemplates(world);
    // The tree climb's lobbies, their popups and the package's templates.
    RegisterTreeClimbLobbyScenes(world);
}

void ListEventScenes(SceneLoader& loader) {
    SceneLoadingOptions scene;
    scene.sceneName = EventScreensSceneName;
    loader.scenesToLoad.push_back(scene);
    SceneLoadingOptions weekly;
    weekly.sceneName = WeeklyChallengeSceneName;
    loader.scenesToLoad.push_back(weekly);
    WeeklySceneListed() = true;
    SceneLoadingOptions gifting;
    gifting.sceneName = GiftingSceneName;
    loader.scenesToLoad.push_back(gifting);
    GiftingSceneListed() = true;
    ListEventsHubScene(loader);
    // The community event's screens.
    ListCommunityEventScenes(loader);
    // The maze dialog and its contents, behind the feature "Maze".
    ListMazeDialogScene(loader);
    // The maze screen.
    ListMazeScreenScene(loader);
    // The tree climb's lobbies, behind the feature "TreeClimb".
    ListTreeClimbLobbyScenes(loader);
    // The tree climb's results screen, vanity-dice popup and autoplay (the board loads on demand).
    ListTreeClimbBoardScenes(loader);
}

void AddEventsMenuCells(Engine::World& world, MainMenuViewModel& menu) {
    AddEventsMenuCell(world, menu);
    // The weekly entry's place among the feature cells, made once a challenge is ready.
    Engine::GameObject* list = nullptr;
    for (Engine::GameObject* child : menu.GetGameObject().Children())
        if (child->Name() == MainMenuFeatureCellsName) list = child;
    auto& place = world.CreateObject("WeeklyChallengeEntry", list ? list : &menu.GetGameObject());
    place.AddComponent<Engine::UI::RectTransform>();
    place.AddComponent<MainMenuPositionSetter>().featureName = WeeklyChallengeManager::FeatureName;
    // No room among the feature cells until the challenges are known to be on
    // (its own size, from its entry, once they are).
    place.AddComponent<Engine::UI::LayoutElement>();
    place.AddComponent<ZeroHeightUntilFeature>()._featureName = WeeklyChallengeManager::FeatureName;
    auto& entry = place.AddComponent<WeeklyChallengeInstantiateIfFeature>();
    entry.featureName = WeeklyChallengeManager::FeatureName;
    entry._featureTemplates.push_back({WeeklyChallengeMenuEntryTemplate, false, 0});
    auto& driver = world.CreateObject("WeeklyChallengePositionDriver", &place);
    // The mark a passenger beside the entry follows as the feature cells move.
    driver.AddComponent<Engine::UI::RectTransform>();
    driver.AddComponent<PositionDriver>();
    entry._wcPositionDriver = Engine::Ref<Engine::GameObject>(&driver);
    // The maze's entry joins the feature cells when the maze is ready, at the maze's place among them.
    Engine::GameObject& row = list ? *list : menu.GetGameObject();
    row.AddComponent<MazeInstantiateIf>()._featureTemplates.push_back({MazeMainMenuEntryTemplate, true, 0});
    // The tree climb's entry (first version) and the second version's place-holder.
    AddTreeClimbMenuEntries(world, menu);
}

}  // namespace Zidavo::Client
