#pragma once
// The events layer's part of the assembled client: its registered singletons
// (the event manager, which registers itself under the ports of the games
// list, the end-of-game overlay, the board's popups, the lobby and the awards
// menu), the screens' scene (the event details screen) on the main scene's
// loader list, and the main menu's events cell. Each event feature adds its
// types and scenes here.
namespace Engine {
class World;
}

namespace Zidavo::Client {

class MainMenuViewModel;
class SceneLoader;

inline constexpr const char* EventScreensSceneName = "EventScreens";
// The weekly challenge's lobby, popups and reward screen, built in code.
inline constexpr const char* WeeklyChallengeSceneName = "WeeklyChallenge";
// The template of the main menu's weekly entry.
inline constexpr const char* WeeklyChallengeMenuEntryTemplate = "WeeklyChallenge/MenuEntry";

// The gifting game's panel, buddy picker, request popup and forfeit alert, built in code.
inline constexpr const char* GiftingSceneName = "Gifting";

// The weekly challenge's scene is on the main scene's loader list.
bool IsWeeklyChallengeSceneListed();
// The gifting scene is on the main scene's loader list.
bool IsGiftingSceneListed();

// The singletons' types, found by name at wake-up step 24 (from RegisterWakeUpSteps).
void RegisterEventsWakeUpSteps();
// The events screens' scene, registered with the world.
void RegisterEventScenes(Engine::World& world);
// Puts that scene on the main scene's loader list.
void ListEventScenes(SceneLoader& loader);
// The events layer's cells of the main menu (the lobby's scene adds them).
void AddEventsMenuCells(Engine::World& world, MainMenuViewModel& menu);

}  // namespace Zidavo::Client
