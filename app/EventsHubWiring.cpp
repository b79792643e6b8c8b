/*
 * Builds the events and rewards screen from one table and makes it reachable by the rest of the
 * client. Each row of the table ties a view-model property to a child object and a cell template,
 * and the scene builder turns every row into a collection binding. EventsHubLists hands out that
 * same table, so its callers see the lists the scene is built from. The wake-up step registers the
 * port that finds the screen, while the scene and its cells are registered with the world by name
 * and the scene's name goes on the loader's list.
 */
#include "app/EventsHubWiring.h"

#include <iterator>
#include <memory>

#include "app/CompetitionWiring.h"
#include "competition/fastplay/FastPlayScreens.h"
#include "competition/ranked/RankedScreens.h"
#include "competition/tournaments/TournamentCells.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "core/startup/WakeUpSteps.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "events/hub/EventsRewardsViewmodel.h"
#include "events/lobby/CommunityEventCell.h"
#include "events/lobby/EventCells.h"
#include "games/lobby/PortraitTabletViewModel.h"
#include "progress/menu/DailyGoalsModuleViewModel.h"
#include "ui/framework/bindings/collection/CollectionBinding.h"
#include "ui/framework/commands/GestureBindings.h"
#include "ui/widgets/layout/ExpandingMenuViewModel.h"
#include "vanity/collection/FeaturedDiceCellViewModel.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Common::CommonServiceFactory;

// Twelve rows share ten templates: both tournament lists of open and entered entries use
// TournamentCell, and entered fast plays and completed tournaments use FastPlayHistoryCell. A
// template name here must match a registered one exactly. RegisterEventsHubScene registers nine of
// them; TowerMenuCellTemplate has to be registered elsewhere.
constexpr EventsHubList EventsHubListTable[] = {
    {"Marquees", "MarqueeList", "EventsHub/MarqueeCell"},
    {"ActiveEvents", "EventList", "EventsHub/EventCell"},
    {"CommunityEvent", "CommunityEventList", "EventsHub/CommunityEventCell"},
    {"FeaturedDice", "FeaturedDiceList", "EventsHub/FeaturedDiceCell"},
    {"DailyAchievement", "DailyAchievementList", "EventsHub/DailyAwardCell"},
    {"ActiveDMS", "TowerList", TowerMenuCellTemplate},
    {"Tournaments", "TournamentList", "EventsHub/TournamentCell"},
    {"FastPlay", EventsHubFastPlayListName, "EventsHub/FastPlayCell"},
    {"EnteredTournaments", "EnteredTournamentList", "EventsHub/TournamentCell"},
    {"EnteredFastPlays", "EnteredFastPlayList", "EventsHub/FastPlayHistoryCell"},
    {"CompletedTournaments", "CompletedTournamentList", "EventsHub/FastPlayHistoryCell"},
    {"Rewards", "RewardList", "EventsHub/RewardCell"},
};

// The main menu and the tablet layout push the screen once its scene has loaded.
class HubEventsScreen final : public ITabletEventsScreen {
public:
    // Looked up at each call instead of being kept, so the port can be registered before the scene
    // has made the screen.
    KivoGUI::ViewModel* EventsRewardsView() const override { return EventsRewardsViewmodel::Find(); }
};

template <class Cell>
void RegisterEventsHubCell(Engine::World& world, const char* name) {
    // The lambda keeps the pointer, not a copy of the text, and runs whenever a cell is made. The
    // name must therefore outlive the registration, as the string literals passed below do.
    world.RegisterTemplate(name, [name](Engine::GameObject& cell) {
        cell.SetName(name);
        cell.AddComponent<Engine::UI::RectTransform>();
        cell.AddComponent<Cell>();
    });
}

// The fast-play rooms are a menu: its button folds the list to its first
// room and opens it out again. The menu is its own object beside the list,
// so the list still binds to the screen.
void AddFastPlayRoomsMenu(Engine::Scene& scene, Engine::GameObject& screen) {
    Engine::GameObject* rooms = nullptr;
    for (Engine::GameObject* child : screen.Children())
        if (child->Name() == EventsHubFastPlayListName) rooms = child;
    // Without the list there is nothing to fold, so no menu or button is made.
    if (!rooms) return;
    auto& menuObject = scene.CreateObject(EventsHubFastPlayMenuName);
    menuObject.SetParent(&screen, /*worldPositionStays=*/false);
    menuObject.AddComponent<Engine::UI::RectTransform>();
    menuObject.AddComponent<ExpandingMenuViewModel>()._collection =
        Engine::Ref<KivoGUI::CollectionBinding>(rooms->GetComponent<KivoGUI::CollectionBinding>());
    auto& button = scene.CreateObject(EventsHubMenuButtonName);
    button.SetParent(&menuObject, /*worldPositionStays=*/false);
    button.AddComponent<Engine::UI::RectTransform>();
    // The method is named by text, so renaming it in the menu's view model would not fail to
    // compile here.
    button.AddComponent<KivoGUI::ClickBinding>().methodName = "ToggleList";
}

}  // namespace

const EventsHubList* EventsHubLists(int& count) {
    // The count comes from the table itself, so an added row needs no change here. The returned
    // array is static and stays valid for the whole run.
    count = static_cast<int>(std::size(EventsHubListTable));
    return EventsHubListTable;
}

void RegisterEventsHubWakeUpSteps() {
    RegisterEventsRewardsTypes();
    RegisterCommunityEventCellTypes();
    WakeUpProviders::Provide(WakeUpStep::Singletons, [](Bootstrap&) {
        // An implementation that is already registered is kept, and running the step again does
        // not replace it.
        if (!CommonServiceFactory::ServiceExists<ITabletEventsScreen>())
            CommonServiceFactory::Register<ITabletEventsScreen>(std::make_shared<HubEventsScreen>());
    });
}

void RegisterEventsHubScene(Engine::World& world) {
    RegisterEventsHubCell<EventMarqueeViewModel>(world, "EventsHub/MarqueeCell");
    RegisterEventsHubCell<EventCellViewModel>(world, "EventsHub/EventCell");
    RegisterEventsHubCell<CommunityEventCellViewModel>(world, "EventsHub/CommunityEventCell");
    RegisterEventsHubCell<FeaturedDiceCellViewModel>(world, "EventsHub/FeaturedDiceCell");
    RegisterEventsHubCell<DailyAwardCellViewModel>(world, "EventsHub/DailyAwardCell");
    RegisterEventsHubCell<TournamentCellViewModel>(world, "EventsHub/TournamentCell");
    RegisterEventsHubCell<FastPlayCellViewModel>(world, "EventsHub/FastPlayCell");
    RegisterEventsHubCell<FastPlayHistoryCellViewModel>(world, "EventsHub/FastPlayHistoryCell");
    RegisterEventsHubCell<RewardCellViewModel>(world, "EventsHub/RewardCell");
    world.RegisterScene(EventsRewardsSceneName, [](Engine::Scene& scene) {
        auto& object = scene.CreateObject("EventsRewards");
        object.AddComponent<Engine::UI::RectTransform>();
        object.AddComponent<EventsRewardsViewmodel>();
        // The lists become children in table order, so moving a row also moves its object among
        // the screen's children.
        for (const EventsHubList& list : EventsHubListTable) {
            auto& holder = scene.CreateObject(list.objectName);
            holder.SetParent(&object, /*worldPositionStays=*/false);
            holder.AddComponent<Engine::UI::RectTransform>();
            auto& binding = holder.AddComponent<KivoGUI::CollectionBinding>();
            binding.propertyName = list.property;
            binding.itemTemplate = list.cellTemplate;
        }
        // Must follow the loop above: it finds the fast-play list by name among the screen's
        // children and takes the binding already added to it.
        AddFastPlayRoomsMenu(scene, object);
        // Ranked play's cell, which the screen shows while a season runs (`HasActiveSeason`).
        auto& ranked = scene.CreateObject(EventsHubRankedCellName);
        ranked.SetParent(&object, /*worldPositionStays=*/false);
        ranked.AddComponent<Engine::UI::RectTransform>();
        ranked.AddComponent<RankedCellViewModel>();
        // Sent once the lists, the menu and the ranked cell exist, and while the object is still
        // active.
        object.SendMessage("OnLoaded", {}, Engine::SendMessageOptions::DontRequireReceiver);
        // Off screen until the main menu, the tablet's menu or the link pushes it.
        object.SetActive(false);
    });
}

void ListEventsHubScene(SceneLoader& loader) {
    SceneLoadingOptions scene;
    // The same constant that RegisterEventsHubScene registers the builder under, so the loader's
    // entry and the builder meet by name.
    scene.sceneName = EventsRewardsSceneName;
    loader.scenesToLoad.push_back(scene);
}

}  // namespace Zidavo::Client
