#pragma once
// The statistics screens of the assembled client: the "Stats" scene (the
// stats header with its row of page cells in a sticky scroll view, the player
// stats page with its panels: the hands-played comparison, the XP and level
// panel with the XP claim particles, the two season panels) and the
// "StatsLeaderboard" scene (the XP leaderboard), both built in code and on
// the main scene's loader list; and the port through which the game boards
// open the stats screen (IStatsScreen), installed at the singletons' step.
// The awards list's claim particles are placed by the awards scene through
// AddAwardsListParticles.
namespace Engine {
class GameObject;
class World;
}

namespace Zidavo::Client {

class SceneLoader;
class XPLinearAnimation;

inline constexpr const char* StatsSceneName = "Stats";
inline constexpr const char* StatsLeaderboardSceneName = "StatsLeaderboard";

void RegisterStatsWakeUpSteps();
// The XP claim particles of the awards list: each claim sends a burst from
// the tapped control to the list (inside a scene build).
XPLinearAnimation& AddAwardsListParticles(Engine::World& world, Engine::GameObject& awardsList);
void RegisterStatsScenes(Engine::World& world);
void ListStatsScenes(SceneLoader& loader);
// Both scenes are on the main scene's list (for the seams' table).
bool AreStatsScenesListed();
// The head-to-head screen's port (IPvpStatsScreen) is registered, or the
// Stats scene that makes it is listed.
bool HasPvpStatsScreen();

}  // namespace Zidavo::Client
