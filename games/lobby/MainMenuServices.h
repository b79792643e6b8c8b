#pragma once
// What the main menu reads of the features that register their services
// later (the social network, suggested opponents, the tutorial board). Each
// feature registers its implementation in the service registry; without one
// the menu's flags read false, its lists stay empty and the commands that
// need it do nothing after their triggers.
#include <optional>

#include "engine/Routine.h"
#include "games/lobby/GameCellServices.h"
#include "records/events/LessonRecords.h"
#include "records/social/FriendRecords.h"

namespace Zidavo::Client {

// The social-network connection ("InvitableFriends" announced on change).
class IMenuSocialNetwork : public ICellNotifying {
public:
    virtual bool IsConnected() const = 0;
    // The device has connected at some time.
    virtual bool HasConnected() const = 0;
    // The friend list's size, none while there is no friend list.
    virtual std::optional<int> FriendCount() const = 0;
    // The friends who may be invited, the network's own entry objects.
    virtual std::vector<Ptr<Duvevoze::Common::InvitableFriendDto>> InvitableFriends() const { return {}; }
    // Connects the current account (with the operation-in-progress popup);
    // `tokenAttached` runs once the network's token is attached to the account.
    virtual void ConnectCurrentAccount(std::function<void()> tokenAttached) = 0;
};

// Suggested opponents ("SuggestedUsers" and "MatchOfTheDayUser" announced).
class IMenuSuggestedUsers : public ICellNotifying {
public:
    virtual bool AreSuggestedUsersAvailable() const = 0;
    virtual bool HasMatchOfTheDayUser() const = 0;
    virtual void SuggestNewUser() = 0;
};

// The screens of the features above the lobby that its cells and commands
// open (the create-game screen, the legacy board), none while not loaded.
class IMenuScreens {
public:
    virtual ~IMenuScreens() = default;
    virtual KivoGUI::ViewModel* CreateGameView() const = 0;
    virtual KivoGUI::ViewModel* LegacyGameBoardView() const = 0;
    // The rematch screen, set to show the social network's friends only.
    virtual KivoGUI::ViewModel* SocialFriendsRematchView() = 0;
};

// The first-time lessons ("Lessons" announced when they change).
class IMenuLessons : public ICellNotifying {
public:
    virtual void CheckFtue(Duvevoze::Common::ScreenTrigger trigger, bool force) = 0;
    virtual bool IsLessonComplete(Duvevoze::Common::ScreenTrigger trigger, bool force) const = 0;
};

// The new-user experience: the new-game hint and the tutorial flag.
class IMenuNewUserExperience {
public:
    virtual ~IMenuNewUserExperience() = default;
    // The overlay exists and has registered the highlight target "NewGame".
    virtual bool IsStartNewGameNUXReady() const = 0;
    virtual bool HasFinishedNewGameNUX() const = 0;
    virtual void SetIsTutorial(bool value) = 0;
    // Shows the new-game hint unless the tutorial runs or the hint was finished before.
    virtual void StartNewGameNUX() = 0;
    virtual void CompleteNewGameNUX(bool completed) = 0;
    // Hides the hint while that screen is not the active one.
    virtual void HideIfViewNotActive(const KivoGUI::ViewModel& screen) = 0;
};

// The scratchers' remote switch: none until evaluated once.
class IMenuScratchersActivation {
public:
    virtual ~IMenuScratchersActivation() = default;
    virtual std::optional<bool> IsFeatureEnabled() const = 0;
};

// How the tree-climb lobby comes on screen.
enum class TreeClimbEntryMethod { Push = 0, Pop = 1, Swap = 2 };

// The tree-climb lobbies: the newer one (with the feature "TreeClimbV2") and the first.
class IMenuTreeClimbLobbies {
public:
    virtual ~IMenuTreeClimbLobbies() = default;
    virtual bool HasLobby(bool newer) const = 0;
    // The lobby's showing, run as a routine of the menu.
    virtual Engine::Routine Show(bool newer, TreeClimbEntryMethod method, bool shouldRefresh) = 0;
};

// The tutorial board's screen, opened from the tutorial link.
class IMenuTutorialBoard {
public:
    virtual ~IMenuTutorialBoard() = default;
    virtual void ShowTutorial() = 0;
};

// The weekly challenge: opening its lobby (the lobby-shown event raised first).
class IMenuWeeklyChallenge {
public:
    virtual ~IMenuWeeklyChallenge() = default;
    virtual void ShowWeeklyChallengeLobby() = 0;
};

// The tournament lobby: shown from the main menu (the lobby-shown event raised first).
class IMenuTournamentLobby {
public:
    virtual ~IMenuTournamentLobby() = default;
    virtual void ShowTournamentLobby() = 0;
};

}  // namespace Zidavo::Client
