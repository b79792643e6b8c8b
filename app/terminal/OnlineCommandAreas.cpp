// The session's assembly: which areas the terminal has, each under its
// feature's name (help lists each feature's words under it).
#include "app/terminal/OnlineCommandAreas.h"

namespace Zidavo::Client {

// Pairs each BeginArea() with the Add calls after it, so a call's place decides the heading its
// words appear under; a new area needs its own BeginArea() before its Add call. The terminal must
// already be owned by a shared_ptr when this runs: AddCommunityCommands() calls
// shared_from_this(), which throws std::bad_weak_ptr otherwise, and AddBuddyCommands() keeps a
// weak pointer taken from it.
void AddOnlineCommands(OnlineTerminal& terminal) {
    // An area may take several Add calls: the three up to the next BeginArea() share this heading.
    terminal.BeginArea("Account");
    AddAccountCommands(terminal);
    AddAccountServiceCommands(terminal);
    AddScreenHeaderCommands(terminal);
    terminal.BeginArea("Pause");
    AddPauseCommands(terminal);
    terminal.BeginArea("Device");
    AddDeviceCommands(terminal);
    terminal.BeginArea("Lobby and boards");
    AddGamesCommands(terminal);
    terminal.BeginArea("Root pages");
    AddRootPageCommands(terminal);
    terminal.BeginArea("Tablet bar");
    AddTabletCommands(terminal);
    terminal.BeginArea("Holdings");
    AddEconomyCommands(terminal);
    terminal.BeginArea("Store");
    AddStoreCommands(terminal);
    terminal.BeginArea("Update and leaderboard");
    AddPeripheryCommands(terminal);
    terminal.BeginArea("New game");
    AddNewGameCommands(terminal);
    terminal.BeginArea("Settings");
    AddSettingsCommands(terminal);
    terminal.BeginArea("Chat, blocking and pushes");
    AddSocialCommands(terminal);
    terminal.BeginArea("Game end");
    AddGameEndCommands(terminal);
    terminal.BeginArea("Events");
    AddEventCommands(terminal);
    terminal.BeginArea("Weekly challenge");
    AddWeeklyCommands(terminal);
    terminal.BeginArea("Vanity items");
    AddVanityCommands(terminal);
    terminal.BeginArea("Stats");
    AddStatsCommands(terminal);
    // The heading follows the feature, not the function: here it covers AddScreenWatchers(), and
    // further down "Tower lobby" covers AddDmsLobbyCommands(). Search by function name when
    // looking for an area's code.
    terminal.BeginArea("Connectivity");
    AddScreenWatchers(terminal);
    terminal.BeginArea("Lessons");
    AddTutorialCommands(terminal);
    terminal.BeginArea("Tutorial");
    AddScriptedTutorialCommands(terminal);
    terminal.BeginArea("Awards");
    AddAwardsCommands(terminal);
    terminal.BeginArea("Tournaments");
    AddCompetitionCommands(terminal);
    terminal.BeginArea("Fast play");
    AddFastPlayCommands(terminal);
    terminal.BeginArea("Tournament boards");
    AddTournamentBoardCommands(terminal);
    terminal.BeginArea("Ranked play");
    AddRankedCommands(terminal);
    terminal.BeginArea("Ranked boards");
    AddRankedBoardCommands(terminal);
    terminal.BeginArea("Wagering");
    AddWageringCommands(terminal);
    terminal.BeginArea("Scratchers");
    AddScratcherCommands(terminal);
    terminal.BeginArea("Suggested matches");
    AddSuggestionCommands(terminal);
    terminal.BeginArea("Aid");
    AddAidCommands(terminal);
    terminal.BeginArea("Photos");
    AddPhotoCommands(terminal);
    terminal.BeginArea("Gifting");
    AddGiftCommands(terminal);
    terminal.BeginArea("Towers");
    AddTowerCommands(terminal);
    terminal.BeginArea("Tower board");
    AddTowerBoardCommands(terminal);
    terminal.BeginArea("Classic board");
    AddPvpBoardCommands(terminal);
    terminal.BeginArea("Community events");
    AddCommunityCommands(terminal);
    terminal.BeginArea("Events and rewards");
    AddHubCommands(terminal);
    terminal.BeginArea("Rivalries");
    AddRivalryCommands(terminal);
    terminal.BeginArea("Tower lobby");
    AddDmsLobbyCommands(terminal);
    terminal.BeginArea("Buddies");
    AddBuddyCommands(terminal);
    terminal.BeginArea("Maze");
    AddMazeCommands(terminal);
    terminal.BeginArea("Tree climb");
    AddTreeClimbCommands(terminal);
    terminal.BeginArea("Tree climb board");
    AddTreeClimbBoardCommands(terminal);
    terminal.BeginArea("Downloadable content");
    AddContentCommands(terminal);
    // Leaves the last named area, so that words added to the terminal after this function do not
    // end up under "Downloadable content". An area added to this list belongs above this call,
    // with a heading of its own.
    terminal.BeginArea("");
    // Other areas add theirs here.
}

}  // namespace Zidavo::Client
