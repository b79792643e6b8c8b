#include "app/TreeClimbLobbyScreens.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "core/startup/WakeUpSteps.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Layout.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/controls/Slider.h"
#include "events/treeclimb/TreeClimbLobby.h"
#include "events/treeclimb/TreeClimbLobbyButtons.h"
#include "events/treeclimb/TreeClimbLobbyScrollers.h"
#include "events/treeclimb/TreeClimbRewardInfos.h"
#include "events/treeclimb/TreeClimbV2Lobby.h"
#include "games/lobby/MainMenuServices.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/bindings/collection/CollectionBinding.h"
#include "ui/widgets/layout/LayoutGroups.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Common::CommonServiceFactory;

bool& TreeClimbLobbySceneListedFlag() {
    static bool listed = false;
    return listed;
}

// The main menu's way to the lobby in force: each showing runs on the
// application host, since the menu goes off screen as the lobby comes on.
class TreeClimbMenuLobbies final : public IMenuTreeClimbLobbies {
public:
    bool HasLobby(bool newer) const override {
        return newer ? TreeClimbV2LobbyContainerViewModel::Find() != nullptr : TreeClimbLobbyViewModel::Find() != nullptr;
    }
    Engine::Routine Show(bool newer, TreeClimbEntryMethod method, bool shouldRefresh) override {
        if (newer) {
            if (auto* container = TreeClimbV2LobbyContainerViewModel::Find())
                KivoGUI::KivoApplication::StartApplicationRoutine(container->Show(method, shouldRefresh));
        } else if (auto* lobby = TreeClimbLobbyViewModel::Find()) {
            KivoGUI::KivoApplication::StartApplicationRoutine(lobby->Show(method, shouldRefresh));
        }
        co_return;
    }
};

// A 16 by 16 placeholder picture, named for what it stands for.
Engine::Value TreeClimbLobbyPlaceholder(const std::string& name, Engine::Vec2 size = {16, 16}) {
    auto sprite = Engine::UI::Sprite::Create(Engine::UI::Texture2D::Create(static_cast<int>(size.x), static_cast<int>(size.y), name),
                                             {0, 0, size.x, size.y}, {0.5f, 0.5f}, 100, {});
    sprite->name = name;
    return Engine::Value::BoxShared(std::move(sprite));
}

Engine::GameObject& TreeClimbLobbyPart(Engine::World& world, const char* name, Engine::GameObject& parent, Engine::Vec2 size = {0, 0}) {
    auto& part = world.CreateObject(name, &parent);
    part.AddComponent<Engine::UI::RectTransform>().SetSizeDelta(size);
    return part;
}

// The feature's art: three ornament colours, four positions, and the banners.
void TreeClimbLobbyArt(TreeClimbStaticData& art) {
    art._treeClimbOrnamentColors = {{0.9f, 0.2f, 0.2f, 1}, {0.2f, 0.7f, 0.3f, 1}, {0.9f, 0.8f, 0.2f, 1}};
    art._treeClimbOrnamentPosition = {0.2f, 0.4f, 0.6f, 0.8f};
    art._bonusRollFixedRewardSprite = TreeClimbLobbyPlaceholder("TreeClimbBonusRollReward");
    art._diamondFixedRewardSprite = TreeClimbLobbyPlaceholder("TreeClimbDiamondReward");
    art._mysteryRewardSprite = TreeClimbLobbyPlaceholder("TreeClimbMysteryReward");
    art._timedRewardSprite = TreeClimbLobbyPlaceholder("TreeClimbTimedReward");
    art._topBannerSprite = TreeClimbLobbyPlaceholder("TreeClimbTopBanner", {1080, 240});
    art._timedRewardBannerSprite = TreeClimbLobbyPlaceholder("TreeClimbTimedRewardBanner", {600, 120});
}

// The column both lobbies share: a scroll view whose content stacks one cell
// per model (top first), with the slider, the progress bar, the play button
// and the free-game countdown beside it.
Engine::GameObject& TreeClimbLobbyColumnLayout(Engine::World& world, TreeClimbLobbyBase& lobby, const char* cellTemplate) {
    Engine::GameObject& root = lobby.GetGameObject();
    auto& view = TreeClimbLobbyPart(world, "TreeClimbLobbyList", root, {1080, 1500});
    auto& scroll = view.AddComponent<Engine::UI::ScrollRect>();
    auto& content = TreeClimbLobbyPart(world, "Content", view);
    auto& rect = *content.GetComponent<Engine::UI::RectTransform>();
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    content.AddComponent<Engine::UI::VerticalLayoutGroup>();
    content.AddComponent<Engine::UI::ContentSizeFitter>().verticalFit = Engine::UI::FitMode::PreferredSize;
    scroll.content = &rect;
    scroll.horizontal = false;
    lobby._scrollrect = Engine::Ref<Engine::UI::ScrollRect>(&scroll);
    auto& cells = content.AddComponent<KivoGUI::CollectionBinding>();
    cells.propertyName = "TreeClimbLobbyCellsData";
    cells.itemTemplate = cellTemplate;
    auto& bar = TreeClimbLobbyPart(world, "ProgressBar", view, {40, 0});
    bar.AddComponent<Engine::UI::LayoutElement>().ignoreLayout = true;
    lobby._progressBarRect = Engine::Ref<Engine::UI::RectTransform>(bar.GetComponent<Engine::UI::RectTransform>());
    auto& slider = TreeClimbLobbyPart(world, "Slider", view, {60, 1500});
    lobby._slider = Engine::Ref<Engine::UI::Slider>(&slider.AddComponent<Engine::UI::Slider>());
    TreeClimbLobbyPart(world, "PlayButton", root, {500, 160}).AddComponent<TreeClimbEnterGameButtonViewModel>();
    TreeClimbLobbyPart(world, "FreeGameCountdown", root, {500, 60}).AddComponent<TreeClimbFreeGameCountdownViewModel>();
    return content;
}

// A cell of the column: what the scrollers look for ("LobbyCell").
void TreeClimbLobbyCellOf(Engine::GameObject& cell) {
    cell.SetTag("LobbyCell");
    cell.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1080, 240});
    cell.AddComponent<Engine::UI::LayoutElement>().preferredHeight = 240;
    cell.AddComponent<TreeClimbLobbyCellViewModel>();
}

// The second lobby's content, as the package names it: the lobby proper with
// its column, the second scroller, and the two banners.
void TreeClimbV2LobbyContentOf(Engine::GameObject& root) {
    Engine::World& world = root.GetWorld();
    root.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1080, 1920});
    auto& lobby = root.AddComponent<TreeClimbV2LobbyViewModel>();
    Engine::GameObject& content = TreeClimbLobbyColumnLayout(world, lobby, TreeClimbV2LobbyCellHolderTemplate);
    auto& scroller = TreeClimbLobbyPart(world, "TreeClimbLobbyScrollerV2", content);
    scroller.AddComponent<Engine::UI::LayoutElement>().ignoreLayout = true;
    scroller.AddComponent<TreeClimbLobbyScrollerV2>();
    auto& top = TreeClimbLobbyPart(world, "TopBanner", root);
    auto& topImage = TreeClimbLobbyPart(world, "TopBannerImage", top);
    top.AddComponent<TreeClimbV2TopBannerContentViewModel>()._topBannerImage =
        Engine::Ref<Engine::UI::Image>(&topImage.AddComponent<Engine::UI::Image>());
    auto& timed = TreeClimbLobbyPart(world, "TimeRewardBanner", root);
    auto& timedImage = TreeClimbLobbyPart(world, "TimeRewardBannerImage", timed);
    timed.AddComponent<TreeClimbV2TimeRewardContentViewModel>()._timeRewardBannerImage =
        Engine::Ref<Engine::UI::Image>(&timedImage.AddComponent<Engine::UI::Image>());
}

// A holder of the second lobby's column: the cell content comes into it.
void TreeClimbV2LobbyCellHolderOf(Engine::GameObject& holder) {
    holder.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1080, 240});
    // The column gives the holder the size of the content that comes into it.
    holder.AddComponent<FitLayoutGroup>();
    holder.AddComponent<TreeClimbV2LobbyCellViewModel>();
}

// A screen of the scene: stored where it is found, then off screen until pushed.
template <class T>
T& TreeClimbLobbyScreen(Engine::Scene& scene, const char* name) {
    auto& object = scene.CreateObject(name);
    object.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1080, 1920});
    return object.AddComponent<T>();
}

void TreeClimbLobbyLoaded(KivoGUI::ViewModel& screen) {
    screen.GetGameObject().SendMessage("OnLoaded", {}, Engine::SendMessageOptions::DontRequireReceiver);
    screen.GetGameObject().SetActive(false);
}

void BuildTreeClimbLobbyScene(Engine::Scene& scene) {
    Engine::World& world = scene.GetWorld();
    TreeClimbLobbyArt(scene.CreateObject("TreeClimbStaticData").AddComponent<TreeClimbStaticData>());

    auto& lobby = TreeClimbLobbyScreen<TreeClimbLobbyViewModel>(scene, TreeClimbLobbyObjectName);
    Engine::GameObject& content = TreeClimbLobbyColumnLayout(world, lobby, TreeClimbLobbyCellTemplate);
    auto& scroller = TreeClimbLobbyPart(world, "TreeClimbLobbyScroller", content);
    scroller.AddComponent<Engine::UI::LayoutElement>().ignoreLayout = true;
    scroller.AddComponent<TreeClimbLobbyScroller>();
    TreeClimbLobbyLoaded(lobby);

    TreeClimbLobbyLoaded(TreeClimbLobbyScreen<TreeClimbV2LobbyContainerViewModel>(scene, TreeClimbV2LobbyContainerObjectName));

    // The reward popup, with the prize views of a milestone under it.
    auto& details = TreeClimbLobbyScreen<TreeClimbRewardInfosViewModel>(scene, TreeClimbRewardInfosObjectName);
    auto& prize = TreeClimbLobbyPart(world, TreeClimbMilestonePrizeObjectName, details.GetGameObject(), {300, 300});
    TreeClimbLobbyPart(world, "PrizeContent", prize, {200, 200}).AddComponent<TreeClimbMilestonePrizeContentViewModel>();
    TreeClimbLobbyPart(world, "PrizePlaceholder", prize, {200, 200}).AddComponent<TreeClimbMilestonePrizePlaceholderViewModel>();
    TreeClimbLobbyLoaded(details);
}

}  // namespace

void RegisterTreeClimbLobbyWakeUpSteps() {
    RegisterTreeClimbLobbyTypes();
    WakeUpProviders::Provide(WakeUpStep::Singletons, [](Bootstrap&) {
        if (!CommonServiceFactory::ServiceExists<IMenuTreeClimbLobbies>())
            CommonServiceFactory::Register<IMenuTreeClimbLobbies>(std::make_shared<TreeClimbMenuLobbies>());
    });
}

void RegisterTreeClimbLobbyScenes(Engine::World& world) {
    world.RegisterTemplate(TreeClimbLobbyCellTemplate, TreeClimbLobbyCellOf);
    world.RegisterTemplate(TreeClimbV2LobbyCellHolderTemplate, TreeClimbV2LobbyCellHolderOf);
    // The package "treeclimb" names these two by their own names.
    world.RegisterTemplate(TreeClimbV2LobbyContainerViewModel::LobbyContentTemplate, TreeClimbV2LobbyContentOf);
    world.RegisterTemplate(TreeClimbV2LobbyContainerViewModel::LobbyCellContentTemplate, TreeClimbLobbyCellOf);
    world.RegisterScene(TreeClimbLobbySceneName, BuildTreeClimbLobbyScene);
}

void ListTreeClimbLobbyScenes(SceneLoader& loader) {
    // In the background after the main scenes: the menu's entry, the results
    // screen and the link find both lobbies stored in Views.
    SceneLoadingOptions lobbies;
    lobbies.sceneName = TreeClimbLobbySceneName;
    lobbies.loadImportance = 5;
    lobbies.featureGateIdentifier = TreeClimbManager::FeatureName;
    loader.scenesToLoad.push_back(lobbies);
    TreeClimbLobbySceneListedFlag() = true;
}

bool IsTreeClimbLobbySceneListed() { return TreeClimbLobbySceneListedFlag(); }

}  // namespace Zidavo::Client
