#pragma once
// The statistics screens of the assembled client: the "Stats" scene (the
// stats header with its row of page cells in a sticky scroll view, the player
// stats page with its panels: the hands-played comparison, the XP and level
// panel, the traits list, the two season panels) and the
// "StatsLeaderboard" scene (the XP leaderboard), both built in code and on
// the main scene's loader list; and the port through which the game boards
// open the stats screen (IStatsScreen), installed at the singletons' step.
// The XP claim particles are placed by the awards scene, where the claims
// are, through AddAwardsClaimParticles.
namespace Engine {
class GameObject;
class World;
}

namespace Zidavo::Client {

class SceneLoader;

inline constexpr const char* StatsSceneName = "Stats";
inline constexpr const char* StatsLeaderboardSceneName = "StatsLeaderboard";
// A cell of the stats page's traits list.
inline constexpr const char* StatsTraitTemplate = "StatsTrait";
// A bar of the stats page's charts (the last games, the hands played).
inline constexpr const char* StatsBarTemplate = "StatsBar";

void RegisterStatsWakeUpSteps();
// The XP claim particles of the awards screen (inside a scene build): each
// claim sends a burst from the tapped control to the awards list, and
// another bursts at the awards header.
void AddAwardsClaimParticles(Engine::World& world, Engine::GameObject& awardsList, Engine::GameObject& awardsHeader);
void RegisterStatsScenes(Engine::World& world);
void ListStatsScenes(SceneLoader& loader);
// Both scenes are on the main scene's list (for the seams' table).
bool AreStatsScenesListed();
// The head-to-head screen's port (IPvpStatsScreen) is registered, or the
// Stats scene that makes it is listed.
bool HasPvpStatsScreen();

}  // namespace Zidavo::Client
