#pragma once
// What the main menu reads of the features that register their services
// later (the social network, suggested opponents, the tutorial board). Each
// feature registers its implementation in the service registry; without one
// the menu's flags read false, its lists stay empty and the commands that
// need it do nothing after their triggers.
#include <optional>

#include "games/lobby/GameCellServices.h"

namespace Zidavo::Client {

// The social-network connection ("InvitableFriends" announced on change).
class IMenuSocialNetwork : public ICellNotifying {
public:
    virtual bool IsConnected() const = 0;
    // The device has connected at some time.
    virtual bool HasConnected() const = 0;
    // The friend list's size, none while there is no friend list.
    virtual std::optional<int> FriendCount() const = 0;
};

// Suggested opponents ("SuggestedUsers" and "MatchOfTheDayUser" announced).
class IMenuSuggestedUsers : public ICellNotifying {
public:
    virtual bool AreSuggestedUsersAvailable() const = 0;
    virtual bool HasMatchOfTheDayUser() const = 0;
    virtual void SuggestNewUser() = 0;
};

// The tutorial board's screen, opened from the tutorial link.
class IMenuTutorialBoard {
public:
    virtual ~IMenuTutorialBoard() = default;
    virtual void ShowTutorial() = 0;
};

}  // namespace Zidavo::Client
