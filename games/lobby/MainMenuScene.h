#pragma once
// The lobby's main menu as a scene part: the menu's view model on the root,
// one child per game section with a collection binding on the section's
// property (rows from the cell templates), and the texts the screen shows
// (the new-game subtitle, the edit button's label), each on a child named
// after its property; and the list of feature cells (`MainMenuFeatureCellsName`),
// which holds the new-game cell and takes the cells of the features that
// place theirs (the ordering manager records them, in its order):
//
//   auto& menu = AddMainMenu(world, lobbyRoot);
//   for (auto* row : MainMenuRows(menu, "YourTurnGames")) ...
//   MainMenuText(menu, "NewGameSubtitle");
//   MainMenuFlag(menu, "HasSuggestedMatch");
//
// Whatever reads the menu (the screen, the terminal) reads this tree.
#include <string>
#include <string_view>
#include <vector>

#include "engine/World.h"
#include "games/lobby/LobbyPanels.h"
#include "games/lobby/MainMenuViewModel.h"

namespace Zidavo::Client {

// The sections in their on-screen order, and the template of each.
struct MainMenuSection {
    const char* property;
    const char* itemTemplate;
};
const std::vector<MainMenuSection>& MainMenuSections();
const std::vector<std::string_view>& MainMenuTextProperties();
// The flags that show or hide parts of the menu (their-turn games, the
// suggested match, the free tournament entry, the finished games' edit
// button, the banner advert's room), each switching the "Shown" child of a
// holder named after it.
const std::vector<std::string_view>& MainMenuFlagProperties();
inline constexpr const char* MainMenuFeatureCellsName = "FeatureCells";
// The invitation to connect the social network: a feature cell shown while
// the menu's ShowPlayYourBuddiesCell holds, placed once it first shows.
inline constexpr const char* PlayYourBuddiesCellName = "PlayYourBuddies";

MainMenuViewModel& AddMainMenu(Engine::World& world, Engine::GameObject* parent = nullptr);

// The rows' view models of a section, in list order (empty for an unknown section).
std::vector<KivoGUI::ViewModel*> MainMenuRows(const MainMenuViewModel& menu, std::string_view section);
// The text the menu's child of that name shows.
std::string MainMenuText(const MainMenuViewModel& menu, std::string_view property);
// Whether the part the menu's flag of that name switches shows.
bool MainMenuFlag(const MainMenuViewModel& menu, std::string_view property);
// The feature cells shown in the menu's list, in their on-screen order, by
// their names in the cells' order ("NewGame"; a cell without a position
// setter by its object's name).
std::vector<std::string> MainMenuFeatureCells(const MainMenuViewModel& menu);
// The play-your-buddies cell while it shows, else none.
PlayYourBuddyMainMenuCellViewModel* ShownPlayYourBuddiesCell(const MainMenuViewModel& menu);

}  // namespace Zidavo::Client
