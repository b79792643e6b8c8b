#pragma once
// What the games manager hears from the push and link layers of the app: a
// push message received (while running or by opening the app) and a deep
// link asked for.
#include <string>

#include "core/events/IDomainEvent.h"
#include "gameplay/ports/PushMessageEvents.h"
#include "platform/DeepLinkRequestedEvent.h"
#include "records/game/GameSideRecords.h"
#include "records/social/FriendRecords.h"

namespace KivoGUI {
class ViewModel;
}

namespace Zidavo::Client {


// The legacy board screen, when the client has one: it shows a game.
class ILegacyGameboardScreen {
public:
    virtual ~ILegacyGameboardScreen() = default;
    virtual void SetGame(std::shared_ptr<class Game> game) = 0;
    // The friend the next game shown was started for (none: no invitation),
    // named by the invite-sent popup after the player's turn in that game.
    virtual void SetInvitableFriend(std::shared_ptr<Duvevoze::Common::InvitableFriendDto> invited) = 0;
    virtual void Show(bool ignoreOngoingTransition) = 0;
    virtual void OpenChat() = 0;
    // The board's screen, to tell whether it is on top already; none while
    // its scene is not loaded.
    virtual const KivoGUI::ViewModel* Screen() const { return nullptr; }
};

}  // namespace Zidavo::Client
