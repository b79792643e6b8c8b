/*
 * Builds the statistics and leaderboard scenes object by object in code, and supplies the ports
 * through which other screens drive them. Registration hands the world two scene builders and two
 * cell templates by name; the loader's list then names the scenes to bring in. Both builders
 * follow one order: create the objects, fill the view model's fields, call OnLoaded, and only then
 * hide the screen. The stats port keeps no state and finds the header in the service registry on
 * each call, so it can be registered before any scene exists.
 */
#include "app/StatsWiring.h"

#include "app/RivalriesWiring.h"

#include <algorithm>
#include <memory>

#include "content/images/StaticImages.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "core/startup/WakeUpSteps.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/ScrollRect.h"
#include "gameplay/ports/PvpBoardPorts.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/views/GameboardScene.h"
#include "social/chat/ComplimentPopupViewModel.h"
#include "progress/ComplimentPorts.h"
#include "progress/effects/XPClaimAnimations.h"
#include "progress/stats/HandsPlayedPerGameViewModel.h"
#include "progress/stats/PlayerStatsViewModel.h"
#include "progress/stats/StatsHeaderViewModel.h"
#include "progress/stats/StatsLeaderboardViewModel.h"
#include "progress/stats/StatsPanels.h"
#include "ui/framework/bindings/collection/CollectionBinding.h"
#include "ui/framework/views/Views.h"
#include "ui/widgets/scrolling/ScrollStickyElement.h"
#include "ui/widgets/scrolling/StickyScrollRect.h"
#include "ui/widgets/layout/CanvasStack.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Common::CommonServiceFactory;

// What the game boards use of the stats screen: the header, its settings and
// the scroll to the rival's page.
class StatsScreenPort final : public IStatsScreen {
public:
    // Null while no header is registered, so a caller has to test the result.
    KivoGUI::ViewModel* StatsView() override { return Header(); }
    void SetStatsSettings(const StatsSettings& settings) override {
        // Without a header the settings are dropped, not held for later, so a caller that needs
        // them must wait for the Stats scene.
        if (auto* header = Header())
            header->SetStatsSettings(settings.IsPvpMode, settings.EnableRivals, settings.FirstPlayer, settings.SecondPlayer,
                                     settings.MenuState, settings.IsFromTournamentCell, settings.ShouldShowName);
    }
    void SetPendingScrollToRival(StatsHeaderViewModel::Player rival) override {
        // The rival is taken by value and moved on, so the header gets the player without a
        // further copy.
        if (auto* header = Header()) header->SetPendingScroll(StatsHeaderCellType::Rival, std::move(rival));
    }
    void OpenRivalStats(float delay) override {
        if (auto* header = Header()) header->OpenRivalStats(delay);
    }

private:
    // Looked up afresh rather than kept in a field: the port is installed at the singletons' step,
    // when the header may not have been built, and a kept pointer could outlast its scene.
    static StatsHeaderViewModel* Header() { return FindService<StatsHeaderViewModel>(); }
};

// The picture a burst copies: a hidden XP icon under the effect's object.
Engine::Ref<Engine::UI::Image> AddParticleImage(Engine::World& world, Engine::GameObject& owner) {
    Engine::GameObject& particle = AddRectChild(world, owner, "XPParticle", {40, 40}, {});
    auto& image = particle.AddComponent<Engine::UI::Image>();
    // Without the shared images the particle is still made, only with no sprite set, so the effect
    // has its one image either way.
    if (const auto* images = FindService<StaticImages>()) image.SetSprite(images->CommodityImageSprite("Stars", false, false));
    particle.SetActive(false);
    return Engine::Ref<Engine::UI::Image>(&image);
}

void BuildStatsScene(Engine::Scene& scene) {
    Engine::World& world = scene.GetWorld();
    // Held until the function returns, so all the objects made below, the OnLoaded call and the
    // final hiding fall inside it.
    Engine::World::BuildScope build(world);
    Engine::GameObject& canvas = Engine::UI::Canvas::CreateRoot(world, "StatsCanvas");
    CanvasStack::Place(canvas, CanvasStack::Stats);
    Engine::GameObject& root = AddRectChild(world, canvas, "StatsRoot", {1000, 2000}, {});
    Engine::GameObject& screen = AddRectChild(world, root, "Stats", {1000, 2000}, {});
    // Added before the row it works with exists; its three row fields are filled in further down,
    // which is why OnLoaded has to wait.
    auto& header = screen.AddComponent<StatsHeaderViewModel>();
    // The row of page cells: a sticky scroll view whose cells are its sticky points.
    Engine::GameObject& row = AddRectChild(world, screen, "HeaderRow", {300, 100}, {0, 900});
    auto& sticky = row.AddComponent<StickyScrollRect>();
    sticky.m_MovementType = Engine::UI::MovementType::Unrestricted;
    // The row moves sideways only, as its cells stand next to each other.
    sticky.m_Vertical = false;
    sticky.m_Stickiness = true;
    Engine::GameObject& cells = AddRectChild(world, row, "Cells", {300, 100}, {});
    // Relies on AddRectChild having given the new object a RectTransform; the result of
    // GetComponent is used unchecked throughout the builders.
    sticky.content = cells.GetComponent<Engine::UI::RectTransform>();
    // An element swapped in becomes the row's first sticky point.
    cells.AddComponent<StickyElementSwapper>();
    header._stickyScrollRect = &sticky;
    header._cellContent = cells.GetComponent<Engine::UI::RectTransform>();
    // Equal to the 300 of the row and of its cell container, so one cell fills the row at a time;
    // change these widths together.
    header._cellWidth = 300.0f;
    // The page: the player's statistics and its panels, in a scroll view
    // that returns to the top at each page change.
    Engine::GameObject& page = AddRectChild(world, screen, "PlayerStats", {1000, 1700}, {0, -100});
    auto& stats = page.AddComponent<PlayerStatsViewModel>();
    // The Views service is optional here: with it, the page can be found there by its type;
    // without it, the page is built all the same.
    if (CommonServiceFactory::ServiceExists<KivoGUI::Views>())
        CommonServiceFactory::GetService<KivoGUI::Views>().Set<PlayerStatsViewModel>(&stats);
    // At 3000 high inside a page of 1700, the content starts with 1300 units to scroll through.
    Engine::GameObject& pageContent = AddRectChild(world, page, "Content", {1000, 3000}, {});
    auto& pageScroll = page.AddComponent<Engine::UI::ScrollRect>();
    pageScroll.content = pageContent.GetComponent<Engine::UI::RectTransform>();
    page.AddComponent<StatsResetScrollHandler>();
    // Placed on the page itself, as the rivalry panels are (AddRivalryStatsPieces).
    AddRectChild(world, pageContent, "HandsPlayedPerGame", {1000, 400}, {}).AddComponent<HandsPlayedPerGameViewModel>();
    AddRectChild(world, pageContent, "XPLevel", {1000, 200}, {}).AddComponent<StatsXPLevelViewModel>();
    // The two charts: one bar cell per bar of the page.
    for (const char* chart : {"Last5Games", "HandsPlayedList"}) {
        // Each name serves twice, as the object's name and as the property the binding reads, so
        // renaming a chart here also changes where its bars come from.
        auto& bars = AddRectChild(world, pageContent, chart, {1000, 300}, {}).AddComponent<KivoGUI::CollectionBinding>();
        bars.propertyName = chart;
        // The template is found by name, so RegisterStatsScenes must have registered it before the
        // first bar is made.
        bars.itemTemplate = StatsBarTemplate;
    }
    // The traits: one cell per trait of the page's statistics.
    auto& traits = AddRectChild(world, pageContent, "Traits", {1000, 300}, {}).AddComponent<KivoGUI::CollectionBinding>();
    // Unlike the charts, the object's name ("Traits") and the bound property differ; the binding
    // goes by the property.
    traits.propertyName = "PlayerTraits";
    traits.itemTemplate = StatsTraitTemplate;
    AddRectChild(world, pageContent, "DMSSeason", {1000, 200}, {}).AddComponent<StatsDMSViewModel>();
    // Needs the screen, the page and its content, so it comes after all three are made.
    AddRectChild(world, pageContent, "TournamentSeason", {1000, 200}, {}).AddComponent<StatsSeasonsTournamentViewModel>();
    // The head-to-head screen and the rivalry panels.
    AddRivalryStatsPieces(world, screen, page, pageContent);
    // Called by hand once the row's fields and the panels are in place, and before the screen is
    // hidden.
    header.OnLoaded();
    // The scene's "OnLoaded" reaches active objects only, and the screen waits hidden.
    screen.SetActive(false);
}

// Lays out the leaderboard under its own canvas, in the same nesting as the stats screen: canvas,
// root, then the screen that carries the view model.
void BuildLeaderboardScene(Engine::Scene& scene) {
    Engine::World& world = scene.GetWorld();
    Engine::World::BuildScope build(world);
    Engine::GameObject& canvas = Engine::UI::Canvas::CreateRoot(world, "StatsLeaderboardCanvas");
    CanvasStack::Place(canvas, CanvasStack::StatsLeaderboard);
    Engine::GameObject& root = AddRectChild(world, canvas, "StatsLeaderboardRoot", {1000, 2000}, {});
    Engine::GameObject& screen = AddRectChild(world, root, "StatsLeaderboard", {1000, 2000}, {});
    auto& leaderboard = screen.AddComponent<StatsLeaderboardViewModel>();
    Engine::GameObject& list = AddRectChild(world, screen, "GlobalList", {1000, 1600}, {});
    Engine::GameObject& listContent = AddRectChild(world, list, "Content", {1000, 3000}, {});
    auto& scroll = list.AddComponent<Engine::UI::ScrollRect>();
    scroll.content = listContent.GetComponent<Engine::UI::RectTransform>();
    // Set before OnLoaded, so the view model has its scroll view from the start.
    leaderboard._globalScrollRect = &scroll;
    leaderboard.OnLoaded();
    screen.SetActive(false);
}

// Another player's die or frame on the stats page, in the compliment popup.
class StatsCompliments final : public IProgressCompliments {
public:
    // False means that no popup is registered and nothing was shown; otherwise the answer is the
    // popup's own.
    bool ShowFor(const std::shared_ptr<Duvevoze::Zidavo::Common::PlayerDto>& player, Item item) override {
        if (!CommonServiceFactory::ServiceExists<ComplimentPopupViewModel>()) return false;
        using Type = ComplimentPopupViewModel::ItemType;
        // Only Frame is tested, so another Item value is shown as dice.
        return CommonServiceFactory::GetService<ComplimentPopupViewModel>().ShowFor(
            player, item == Item::Frame ? Type::VanityFrames : Type::VanityDice);
    }
};

}  // namespace

// Gives each effect one image of its own, parented to the object the effect sits on: the linear
// one to the list, the radial one to the header.
void AddAwardsClaimParticles(Engine::World& world, Engine::GameObject& awardsList, Engine::GameObject& awardsHeader) {
    awardsList.AddComponent<XPLinearAnimation>()._particleImages = {AddParticleImage(world, awardsList)};
    // Bursts at the header, where the claimed XP is counted.
    awardsHeader.AddComponent<XPRadialAnimation>()._particleImages = {AddParticleImage(world, awardsHeader)};
}

// Only stores the step; the registrations happen when the bootstrap reaches it.
void RegisterStatsWakeUpSteps() {
    WakeUpProviders::Provide(WakeUpStep::Singletons, [](Bootstrap&) {
        CommonServiceFactory::Register<IStatsScreen>(std::make_shared<StatsScreenPort>());
        // Checked when the step runs: a compliments port registered by then is kept, while the
        // stats port above is registered regardless.
        if (!CommonServiceFactory::ServiceExists<IProgressCompliments>())
            CommonServiceFactory::Register<IProgressCompliments>(std::make_shared<StatsCompliments>());
    });
}

// Needed before either scene is loaded, since the loader's list and the bindings of the stats page
// refer to these entries by name.
void RegisterStatsScenes(Engine::World& world) {
    world.RegisterScene(StatsSceneName, BuildStatsScene);
    world.RegisterScene(StatsLeaderboardSceneName, BuildLeaderboardScene);
    world.RegisterTemplate(StatsTraitTemplate, [](Engine::GameObject& cell) {
        cell.SetName("StatsTrait");
        // As wide as the traits list; its height of 300 has room for three such cells.
        cell.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1000, 100});
        cell.AddComponent<PlayerTraitViewModel>();
    });
    world.RegisterTemplate(StatsBarTemplate, [](Engine::GameObject& cell) {
        cell.SetName("StatsBar");
        cell.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1000, 40});
        cell.AddComponent<StatsBarViewModel>();
    });
}

// Appends without looking for earlier entries, so it is meant to be called once per loader.
void ListStatsScenes(SceneLoader& loader) {
    for (const char* name : {StatsSceneName, StatsLeaderboardSceneName}) {
        SceneLoadingOptions scene;
        scene.sceneName = name;
        scene.loadImportance = 0;  // with the main scenes, in the first frame
        loader.RawScenesToLoad().push_back(scene);
    }
}

// Needs both names on the list: with only "Stats" there the answer is false, as it is without a
// loader.
bool AreStatsScenesListed() {
    if (!CommonServiceFactory::ServiceExists<SceneLoader>()) return false;
    const auto& scenes = CommonServiceFactory::GetService<SceneLoader>().RawScenesToLoad();
    const auto listed = [&](const char* name) {
        return std::any_of(scenes.begin(), scenes.end(), [&](const SceneLoadingOptions& s) { return s.sceneName == name; });
    };
    return listed(StatsSceneName) && listed(StatsLeaderboardSceneName);
}

// The port exists only after the scene is built, so before that the listing stands in for it. That
// listing also asks for the leaderboard scene.
bool HasPvpStatsScreen() {
    // The Stats scene makes the head-to-head screen (AddRivalryStatsPieces),
    // which registers itself once the scene is in.
    return CommonServiceFactory::ServiceExists<IPvpStatsScreen>() || AreStatsScenesListed();
}

}  // namespace Zidavo::Client
