#pragma once
// The areas of `dice-client online`'s terminal: each adds its words,
// watchers and screen keys in a file of its own; the session's assembly
// (AddOnlineCommands, OnlineCommandAreas.cpp) adds every area, each under its
// feature's name (help's headings).
#include "app/terminal/OnlineTerminal.h"

namespace Zidavo::Client {

// Adds every area, accounts first (OnlineCommandAreas.cpp).
void AddOnlineCommands(OnlineTerminal& terminal);
// The account commands and the sign-in at start (OnlineAccountCommands.cpp).
void AddAccountCommands(OnlineTerminal& terminal);
// ":signup" and ":recover": the account service's e-mail sign-up and
// recovery code, as a developer drives them (OnlineAccountServiceCommands.cpp).
void AddAccountServiceCommands(OnlineTerminal& terminal);
// "header": the own header of the lobby or sub-menu screen in view (OnlineScreenHeaderCommands.cpp).
void AddScreenHeaderCommands(OnlineTerminal& terminal);
// "pause" and "resume": the app's pause (OnlinePauseCommands.cpp).
void AddPauseCommands(OnlineTerminal& terminal);
// "turn" and ":rotation": the device turned in the hand and its automatic
// rotation (OnlineDeviceCommands.cpp).
void AddDeviceCommands(OnlineTerminal& terminal);
// The games lists, the board and the games commands (OnlineGamesCommands.cpp).
void AddGamesCommands(OnlineTerminal& terminal);
// "go PAGE": the application root's five pages (OnlineRootPageCommands.cpp).
void AddRootPageCommands(OnlineTerminal& terminal);
// "tablet": the menu bar of a tablet held upright (OnlineTabletCommands.cpp).
void AddTabletCommands(OnlineTerminal& terminal);
// The holdings and their changes (OnlineEconomyCommands.cpp).
void AddEconomyCommands(OnlineTerminal& terminal);
// The store and its purchases (OnlineStoreCommands.cpp).
void AddStoreCommands(OnlineTerminal& terminal);
// The update the server offers ("update" opens its store page) and the
// leaderboard (OnlinePeripheryCommands.cpp).
void AddPeripheryCommands(OnlineTerminal& terminal);
// The create-game and rematch screens (OnlineNewGameCommands.cpp).
void AddNewGameCommands(OnlineTerminal& terminal);
// The chat, the block list, pushes and the push pre-prompt (OnlineSocialCommands.cpp).
void AddSocialCommands(OnlineTerminal& terminal);
// The settings screen (OnlineSettingsCommands.cpp).
void AddSettingsCommands(OnlineTerminal& terminal);
// The end-of-game overlay and the consequence screen of a finished game (OnlineGameEndCommands.cpp).
void AddGameEndCommands(OnlineTerminal& terminal);
// The event lobby, its details screen, the reward inbox and the games' payouts (OnlineEventCommands.cpp).
void AddEventCommands(OnlineTerminal& terminal);
// The weekly challenge: its menu entry, lobby, popups and reward screen (OnlineWeeklyCommands.cpp).
void AddWeeklyCommands(OnlineTerminal& terminal);
// The suggested match and match-of-the-day cells of the lobby (OnlineSuggestionCommands.cpp).
void AddSuggestionCommands(OnlineTerminal& terminal);
// The aid screen and its rows (OnlineAidCommands.cpp).
void AddAidCommands(OnlineTerminal& terminal);
// The photo-select screen, its crop view and the new picture (OnlinePhotoCommands.cpp).
void AddPhotoCommands(OnlineTerminal& terminal);
void AddGiftCommands(OnlineTerminal& terminal);
// The vanity items: the level-up overlay and ":vanity" (OnlineVanityCommands.cpp).
void AddVanityCommands(OnlineTerminal& terminal);
// The player stats page (OnlineStatsCommands.cpp).
void AddStatsCommands(OnlineTerminal& terminal);
// The connectivity screen's banners and the not-logged-in curtain (OnlineScreenCommands.cpp).
void AddScreenWatchers(OnlineTerminal& terminal);
// ":content": the downloadable content's manifest, its refresh and reset,
// and a file of an item (OnlineContentCommands.cpp).
void AddContentCommands(OnlineTerminal& terminal);
// The lesson screen and the new-user hints (OnlineTutorialCommands.cpp).
void AddTutorialCommands(OnlineTerminal& terminal);
// The scripted tutorial: its entry screen, its board and its consequence screen (OnlineScriptedTutorialCommands.cpp).
void AddScriptedTutorialCommands(OnlineTerminal& terminal);
// The awards list and its claims (OnlineAwardsCommands.cpp).
void AddAwardsCommands(OnlineTerminal& terminal);
// The tournaments and fast play: the main menu's cells, the lists, the tournament
// screen, the entry dialog and the standings (OnlineCompetitionCommands.cpp).
void AddCompetitionCommands(OnlineTerminal& terminal);
void AddFastPlayCommands(OnlineTerminal& terminal);
void AddTournamentBoardCommands(OnlineTerminal& terminal);
// Ranked play: "duel", the duel's confirmation and details (OnlineRankedCommands.cpp).
void AddRankedCommands(OnlineTerminal& terminal);
void AddRankedBoardCommands(OnlineTerminal& terminal);
void AddWageringCommands(OnlineTerminal& terminal);
// The first version's scratchers: the header's button, the card, its strokes (OnlineScratcherCommands.cpp).
void AddScratcherCommands(OnlineTerminal& terminal);
// The towers (OnlineTowerCommands.cpp).
void AddTowerCommands(OnlineTerminal& terminal);
// The maze: its entry, screen, tiles, strip and dialog (OnlineMazeCommands.cpp).
void AddMazeCommands(OnlineTerminal& terminal);
// The tower's legacy board: its play words and prints (OnlineTowerBoardCommands.cpp).
void AddTowerBoardCommands(OnlineTerminal& terminal);
// The classic board of a game against another player: its play words and prints (OnlinePvpBoardCommands.cpp).
void AddPvpBoardCommands(OnlineTerminal& terminal);
// The community events (OnlineCommunityCommands.cpp).
void AddCommunityCommands(OnlineTerminal& terminal);
// The events and rewards screen: "hub", "events", "event N", "inbox" (and
// "inbox claim N"); on the screen "tab N", "claim N" and "close"
// (app/terminal/OnlineHubCommands.cpp).
void AddHubCommands(OnlineTerminal& terminal);
// The rivalries: the head-to-head page and its words, the rivals carousel (OnlineRivalryCommands.cpp).
void AddRivalryCommands(OnlineTerminal& terminal);
// The Vuzo Vadevi lobby, the expired-tower prompt, the first tower game's overlay (OnlineDmsLobbyCommands.cpp).
void AddDmsLobbyCommands(OnlineTerminal& terminal);
// The buddies strip, the wagering opponent picker and bubble, the invite-sent popup.
void AddBuddyCommands(OnlineTerminal& terminal);
// The tree climb: its menu entry, both lobbies, the climb, the reward screens, the results (OnlineTreeClimbCommands.cpp).
void AddTreeClimbCommands(OnlineTerminal& terminal);
// The tree climb's legacy board: its play words and prints (OnlineTreeClimbBoardCommands.cpp).
void AddTreeClimbBoardCommands(OnlineTerminal& terminal);

}  // namespace Zidavo::Client
