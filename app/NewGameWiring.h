#pragma once
// The new-game screens in the assembled client: the create-game, user-name
// search, confirmation and rematch screens in one scene on the main scene's
// loader list, and the lobby's port that opens them.
// The rematch screen's list shows its header texts and entries as rows of
// two templates; the main menu lists the friends to invite with the entries'.
#include <vector>

namespace Engine {
class World;
}
namespace KivoGUI {
class MixedCollectionBinding;
}

namespace Zidavo::Client {

class SceneLoader;
class MainMenuViewModel;
class RematchBuddyViewModel;
class RematchBuddyListCellViewModel;

inline constexpr const char* NewGameSceneName = "NewGames";
inline constexpr const char* RematchRowTemplate = "RematchBuddyRow";
inline constexpr const char* RematchHeaderRowTemplate = "RematchBuddyHeaderRow";
// A reward of inviting a friend, in a rematch row's "CommodityCost" list.
inline constexpr const char* RematchRewardTemplate = "RematchBuddyReward";
inline constexpr const char* RematchListName = "RematchBuddiesList";
inline constexpr const char* InvitableFriendsListName = "InvitableFriends";

void RegisterNewGameScenes(Engine::World& world);
// The lobby's IMenuScreens, reading the screens from the service registry.
void InstallNewGamePorts();
void AddNewGameScenes(SceneLoader& loader);

// The rows of the rematch screen's list (each element's row: RowFor).
KivoGUI::MixedCollectionBinding* RematchListRows(const RematchBuddyViewModel& screen);
// The main menu's list of the friends to invite, one entry row each, and its rows as shown.
void AddInvitableFriendsList(MainMenuViewModel& menu);
std::vector<RematchBuddyListCellViewModel*> InvitableFriendRows(const MainMenuViewModel& menu);

}  // namespace Zidavo::Client
