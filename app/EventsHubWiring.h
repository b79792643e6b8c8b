#pragma once
// The events and rewards screen in the assembled client: its scene (the
// screen with one list per kind of entry, each list's cells made by a
// collection binding, the fast-play rooms' list a menu that folds to its
// first room, and ranked play's cell), loaded in the background; the port the main menu and
// the tablet layout push it through (ITabletEventsScreen); and the screen's
// read port of the competition modes (IHubCompetitions), over the tournament,
// fast-play and ranked managers.
namespace Engine {
class World;
}

namespace Zidavo::Client {

class SceneLoader;

inline constexpr const char* EventsRewardsSceneName = "EventsRewards";
// The object of the screen holding ranked play's cell (`RankedCellViewModel`).
inline constexpr const char* EventsHubRankedCellName = "RankedCell";
// The fast-play rooms' list, and the menu beside it (its button, "ToggleList",
// folds the list to its first room and opens it out again).
inline constexpr const char* EventsHubFastPlayListName = "FastPlayList";
inline constexpr const char* EventsHubFastPlayMenuName = "FastPlayMenu";
inline constexpr const char* EventsHubMenuButtonName = "ToggleButton";

// The screen's lists: the view-model property each binds and the object holding its cells.
struct EventsHubList {
    const char* property;
    const char* objectName;
    const char* cellTemplate;
};
// Every list of the screen, the events tab's in their order, then the rewards tab's.
const EventsHubList* EventsHubLists(int& count);

// Types found by name, the ports (from RegisterEventsWakeUpSteps).
void RegisterEventsHubWakeUpSteps();
// The screen's scene and its cell templates (from RegisterEventScenes).
void RegisterEventsHubScene(Engine::World& world);
// Puts the scene on the main scene's loader list (from ListEventScenes).
void ListEventsHubScene(SceneLoader& loader);

}  // namespace Zidavo::Client
