#pragma once
// The statistics screens of the assembled client: the "Stats" scene (the
// stats header with its row of page cells in a sticky scroll view, the player
// stats page with its panels: the hands-played comparison, the XP and level
// panel with the XP claim particles, the two season panels) and the
// "StatsLeaderboard" scene (the XP leaderboard), both built in code and on
// the main scene's loader list; and the port through which the game boards
// open the stats screen (IStatsScreen), installed at the singletons' step.
namespace Engine {
class World;
}

namespace Zidavo::Client {

class SceneLoader;

inline constexpr const char* StatsSceneName = "Stats";
inline constexpr const char* StatsLeaderboardSceneName = "StatsLeaderboard";

void RegisterStatsWakeUpSteps();
void RegisterStatsScenes(Engine::World& world);
void ListStatsScenes(SceneLoader& loader);
// Both scenes are on the main scene's list (for the seams' table).
bool AreStatsScenesListed();
// The head-to-head screen's port (IPvpStatsScreen) is registered.
bool HasPvpStatsScreen();

}  // namespace Zidavo::Client
