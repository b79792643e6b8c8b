#pragma once
// The stand-in for the platform's push service, which this client has not:
// the signed-in user's pushes come over the realtime connection, on the
// user's own channel "private-push-{id}", and reach the platform object as
// native code hands a notification over. The push the player tapped to open
// the app is its remote notification data; a push that arrived while the app
// runs is a received notification. Joins the channel when the app opens for a
// signed-in user (the realtime service drops it at sign-out).
//
// It is also the device's push registration: at each sign-in, and at the app
// opening for a user it has not yet registered, it hands the platform object
// the push token of the user's channel (the channel's full name, the address
// the pushes reach this device by) as native code hands a new token over.
// [dc:push-token-of-channel]
// Main thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/events/DomainEvents.h"

namespace Talvion {

class PushChannelStandIn {
public:
    // The channel's name for the realtime service (which adds "private-").
    static constexpr const char* ChannelPrefix = "push-";
    static constexpr const char* OpenedAppEvent = "push-opened-app";
    static constexpr const char* ReceivedEvent = "push-received";

    PushChannelStandIn();

    // One event of the channel: the payload to the platform object.
    static void Deliver(const std::string& eventName, const std::string& payload);
    // The push token of a user's channel on this host.
    static std::string TokenOf(std::int32_t userId) { return std::string("private-") + ChannelPrefix + std::to_string(userId); }

private:
    void Join();
    void Register(std::int32_t userId);

    std::optional<std::int32_t> _joinedUser;
    std::string _handedToken;
    std::shared_ptr<bool> _life = std::make_shared<bool>(true);
    Duvevoze::Client::Services::DomainEventSubscription _onAppOpen;
    Duvevoze::Client::Services::DomainEventSubscription _onLogout;
    Duvevoze::Client::Services::DomainEventSubscription _onLogin;
};

}  // namespace Talvion
