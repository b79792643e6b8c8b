#pragma once
// The competition layer's part of the assembled client: its registered
// singletons (the tournament and fast-play managers, found by name at wake-up
// step 24) and the scene of its screens ("CompetitionScreens", built in code)
// on the main scene's loader list. Each competition feature adds its types
// and screens here.
namespace Engine {
class World;
}

namespace Zidavo::Client {

class SceneLoader;
class MainMenuViewModel;

inline constexpr const char* CompetitionScreensSceneName = "CompetitionScreens";
// The tower screen's scene, loaded in the background after the main scenes.
inline constexpr const char* TowerScreensSceneName = "DMSTowerScreens";
// One tower's main-menu cell, made per tower the player has played.
inline constexpr const char* TowerMenuCellTemplate = "DMS/MainMenuCell";
// The tower screen's row of one tier and its cell of one master.
inline constexpr const char* TowerTierRowTemplate = "DMS/TierRow";
inline constexpr const char* TowerMasterCellTemplate = "DMS/MasterCell";
// The wagering art and dialog, loaded in the background while "PvPWagering" is on.
inline constexpr const char* PvPWageringScreensSceneName = "PvPWageringScreens";

// The singletons' and screens' types (from RegisterWakeUpSteps).
void RegisterCompetitionWakeUpSteps();
// The competition screens' scene, registered with the world.
void RegisterCompetitionScenes(Engine::World& world);
// Puts that scene on the main scene's loader list.
void ListCompetitionScenes(SceneLoader& loader);
// The tournament board is loaded, or its scene is registered to load when first asked for.
bool IsTournamentBoardReachable();
// The tournament lobby is registered, or its scene is registered to load in the background.
bool IsTournamentLobbyReachable();
// The tower screen is registered, or its scene is registered to load in the background.
bool IsTowerScreenReachable();
// The wagering art is registered, or its scene is on the loader's list.
bool IsWageringArtReachable();
// The main menu's competition cells among its feature cells: the free daily
// ("DailyTournament"), the tournament lobby's entry ("TournamentLobby"), and
// the towers' ladder entry with one cell per tower played ("DmsSeasons").
void AddCompetitionMenuCells(Engine::World& world, MainMenuViewModel& menu);

}  // namespace Zidavo::Client
