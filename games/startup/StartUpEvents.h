#pragma once
// What the games manager hears from the push and link layers of the app: a
// push message received (while running or by opening the app) and a deep
// link asked for.
#include <string>

#include "core/events/IDomainEvent.h"
#include "gameplay/ports/PushMessageEvents.h"
#include "platform/DeepLinkRequestedEvent.h"
#include "records/game/GameSideRecords.h"

namespace Zidavo::Client {


// The legacy board screen, when the client has one: it shows a game.
class ILegacyGameboardScreen {
public:
    virtual ~ILegacyGameboardScreen() = default;
    virtual void SetGame(std::shared_ptr<class Game> game) = 0;
    virtual void Show(bool ignoreOngoingTransition) = 0;
    virtual void OpenChat() = 0;
};

}  // namespace Zidavo::Client
