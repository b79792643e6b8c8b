#pragma once
// The developer server's server events: what the fakes announce to a user's
// devices over the realtime channel, on the user's private channel
// "private-{id}", in the form the client's realtime service decodes (a
// "ServerEvent" whose data holds "Type", the event's name, and "Base64Data",
// the event record's protobuf bytes). The fakes are given one and call Send
// where their state changes; a default-made one sends nowhere (a fake used
// without a realtime channel). A user without a subscribed connection misses
// the event, as with the real service.
//
//   LoopbackPusherServer realtime;
//   ServerEvents events(realtime);
//   games.UseServerEvents(events);
//   events.Send(opponentId, notice);  // a record whose type names its event
//
// Thread-safe: Send only hands the text to the realtime server's thread.
#include <optional>
#include <string>
#include <string_view>

#include "devserver/AccountServerFake.h"
#include "devserver/FakeCodec.h"
#include "devserver/LoopbackPusherServer.h"

namespace Dice::Testing {

class ServerEvents {
public:
    // The developer server's own announcement that an account's holdings
    // changed, carrying the account's whole InventoryResponse (the reply of
    // "inventory/me/inventory"). No client type is registered under this
    // name yet, so today's client drops it.
    static constexpr std::string_view InventoryChanged = "InventoryChangedEvent";

    ServerEvents() = default;
    explicit ServerEvents(LoopbackPusherServer& realtime) : _realtime(&realtime) {}

    // The one call: `record` (protobuf bytes) as the server event `eventName`
    // to every connection subscribed to "private-{userId}".
    void Send(int userId, std::string_view eventName, const Bytes& record) const;
    // A record of a server-event type (one declaring ServerEventName).
    template <class R>
    void Send(int userId, const R& record) const {
        if (!_realtime) return;
        const auto bytes = FakeCodec().Serialize(std::make_shared<R>(record));
        Send(userId, R::ServerEventName, Bytes(bytes.begin(), bytes.end()));
    }

    static std::string UserChannel(int userId) { return "private-" + std::to_string(userId); }

private:
    LoopbackPusherServer* _realtime = nullptr;
};

// The game server's "pusher/authenticate" for the developer server: a
// signed-in session may subscribe its own user's channels only (the server
// events' and the push stand-in's); another channel, or no session, is
// refused (403). None for other routes.
std::optional<ScriptedReply> AnswerRealtimeAuthorization(const RecordedRequest& request, AccountServerFake& accounts,
                                                         LoopbackPusherServer& realtime);

}  // namespace Dice::Testing
