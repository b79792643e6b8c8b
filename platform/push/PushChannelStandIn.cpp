/*
 * Carries a signed-in user's pushes from the realtime connection to the platform object. An
 * app-open event runs Join, which hands over the user's token through Register and subscribes to
 * the user's channel; events with a string payload then go through Deliver to the matching
 * platform method. A sign-in runs Register alone, so the channel itself waits for the next
 * app-open. _joinedUser remembers whose channel is joined and _handedToken which token went out
 * last, so repeats do nothing.
 */
#include "platform/push/PushChannelStandIn.h"

#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserEvents.h"
#include "services/accounts/UserService.h"
#include "services/realtime/PusherService.h"
#include "platform/talvion/TPLogger.h"
#include "platform/talvion/TalvionPlatform.h"

namespace Talvion {

using Duvevoze::Client::Services::AppOpenEvent;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::PusherService;
using Duvevoze::Client::Services::UserLoggedInEvent;
using Duvevoze::Client::Services::UserLoggedOutEvent;
using Duvevoze::Client::Services::UserService;
using Duvevoze::Common::CommonServiceFactory;

PushChannelStandIn::PushChannelStandIn() {
    _onAppOpen = DomainEvents::Subscribe<AppOpenEvent>([this](const AppOpenEvent&) { Join(); });
    // The realtime service drops its channels at sign-out itself.
    _onLogout = DomainEvents::Subscribe<UserLoggedOutEvent>([this](const UserLoggedOutEvent&) { _joinedUser.reset(); });
    // Before the session opens, so that its first opening carries the token.
    _onLogin = DomainEvents::Subscribe<UserLoggedInEvent>([this](const UserLoggedInEvent& e) {
        if (e.User) Register(e.User->Id);
    });
}

void PushChannelStandIn::Register(std::int32_t userId) {
    const std::string token = TokenOf(userId);
    // For user 42 the token is "private-push-42"; the same token twice in a row is handed over
    // once.
    if (token == _handedToken) return;
    Engine::World* world = Engine::World::Current();
    if (!world || !TalvionPlatform::Existing()) return;
    // Set only past the checks above, so a call made before the world or the platform object
    // exists leaves the token for a later call to hand over.
    _handedToken = token;
    world->GetNativeBridge().SendMessage(TalvionPlatform::ObjectName, "HandleNativePushTokenReceived", token);
}

void PushChannelStandIn::Join() {
    PusherService* realtime = PusherService::Instance();
    if (!realtime || !CommonServiceFactory::ServiceExists<UserService>()) return;
    const auto user = CommonServiceFactory::GetService<UserService>().User();
    if (!user || _joinedUser == user->Id) return;
    if (_joinedUser) realtime->UnsubscribeFromChannel(ChannelPrefix + std::to_string(*_joinedUser));
    const std::int32_t id = user->Id;
    Register(id);  // a user signed in before this stand-in listened
    // Set before subscribing, so an error reported during the call itself still finds its id here
    // and clears it.
    _joinedUser = id;
    // The error callback may run after this object is gone, so it checks _life before touching a
    // member. It also compares the id, so a late error for an earlier user leaves the current one
    // joined.
    std::weak_ptr<bool> life = _life;
    realtime->SubscribeToChannel(
        ChannelPrefix + std::to_string(id),
        [](const std::string& eventName, const Duvevoze::Client::Services::Realtime::JsonValue& data) {
            if (data.is_string()) Deliver(eventName, data.get<std::string>());
        },
        [this, life, id](const Duvevoze::Client::Services::ErrorPtr& error) {
            // Asked again at the next app-open.
            if (error && !life.expired() && _joinedUser == id) _joinedUser.reset();
        });
}

void PushChannelStandIn::Deliver(const std::string& eventName, const std::string& payload) {
    const char* method = eventName == OpenedAppEvent ? "HandleNativeRemoteNotificationData"
                         : eventName == ReceivedEvent ? "HandleNativeNotificationReceived"
                                                      : nullptr;
    if (!method) return TPLogger::LogWarning("Ignoring the push channel's event " + eventName);
    Engine::World* world = Engine::World::Current();
    // The push is dropped after the warning, not held for later.
    if (!world || !TalvionPlatform::Existing()) return TPLogger::LogWarning("A push arrived before the platform object");
    world->GetNativeBridge().SendMessage(TalvionPlatform::ObjectName, method, payload);
}

}  // namespace Talvion
