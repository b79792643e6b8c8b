#pragma once
// What the games manager hears from the push and link layers of the app: a
// push message received (while running or by opening the app) and a deep
// link asked for.
#include <string>

#include "core/events/IDomainEvent.h"
#include "records/game/GameSideRecords.h"

namespace Zidavo::Client {

struct PushMessage {
    Duvevoze::Zidavo::Common::PushMessageType Type{};
    RecordModel::Text GameId;
};

struct PushMessageReceivedEvent : Duvevoze::Common::IDomainEvent {
    PushMessage Message;
    bool IsFromAppOpen = false;  // the push opened the app
};

// Where a link came from: the game itself (a banner, a button), or outside
// (native code: any app or web page), which the destinations that buy, spend
// or link accounts confirm first.
enum class DeepLinkOrigin { Internal, External };

// A link into the app ("dice://game/random/start"): its host and absolute path.
struct DeepLinkRequestedEvent : Duvevoze::Common::IDomainEvent {
    std::string Host;
    std::string AbsolutePath;
    DeepLinkOrigin Origin = DeepLinkOrigin::Internal;
};

// The legacy board screen, when the client has one: it shows a game.
class ILegacyGameboardScreen {
public:
    virtual ~ILegacyGameboardScreen() = default;
    virtual void SetGame(std::shared_ptr<class Game> game) = 0;
    virtual void Show(bool ignoreOngoingTransition) = 0;
    virtual void OpenChat() = 0;
};

}  // namespace Zidavo::Client
