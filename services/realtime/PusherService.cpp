/*
 * Turns bus events into connection work and socket callbacks into queued actions. An app-open
 * event stores the key and connects, which also makes sure the user's channel exists; a sign-out
 * unsubscribes the channels and disconnects. Received events, state changes, authorisation
 * requests and listener calls pass through Enqueue and run in PumpEvents, while a second routine
 * calls KeepAlive to ping or reconnect. Routines and completions that can outlast the service hold
 * its life token weakly and do nothing once it has expired.
 */
#include "services/realtime/PusherService.h"

#include "core/registry/ApplicationRoutines.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "records/user/AccountRecords.h"
#include "services/ServicesLog.h"
#include "services/accounts/UserService.h"
#include "services/net/NetworkService.h"
#include "services/realtime/ServerEvents.h"

namespace Duvevoze::Client::Services {

using namespace Realtime;

// The service's face on the bus: the bus keeps this small object, which
// forwards to the service while it lives (unregistered by its destructor).
class PusherService::BusHandler final : public Common::DomainEventHandlers<AppOpenEvent, UserLoggedOutEvent> {
public:
    explicit BusHandler(PusherService* service) : _service(service) {}
    void Handle(const AppOpenEvent& e) override {
        if (_service) _service->Handle(e);
    }
    void Handle(const UserLoggedOutEvent& e) override {
        if (_service) _service->Handle(e);
    }
    // Borrowed, not owned. The service's destructor sets it to null, after which both handlers
    // ignore their events even if something still holds this object.
    PusherService* _service;
};

namespace {

// Null both when no user service is registered and when it holds no user, so callers need one
// check for "signed out".
const Common::DeviceUserDto* SignedInUser() {
    if (!Common::CommonServiceFactory::ServiceExists<UserService>()) return nullptr;
    return Common::CommonServiceFactory::GetService<UserService>().User().get();
}

// The innermost cause of a failure (nested exceptions unwrapped).
std::string InnermostMessage(const std::exception& e) {
    // rethrow_if_nested does nothing for an exception that carries no other, so control falls
    // through to this level's own text. A nested std::exception recurses; a nested object of
    // another type is dropped and this level's text is used.
    try {
        std::rethrow_if_nested(e);
    } catch (const std::exception& inner) {
        return InnermostMessage(inner);
    } catch (...) {
    }
    return e.what();
}

}  // namespace

PusherService::PusherService(PusherOptions options) {
    _busHandler = std::make_shared<BusHandler>(this);
    _busSubscription = DomainEvents::Subscribe(_busHandler);
    // The service is its own authoriser, passed as a bare pointer that must outlive the client.
    _pusher = std::make_unique<Pusher>(this, std::move(options));
    ServerEvents::Install();
    StartRoutines();
    // The refusal code is read here and not in the queued action: by the time the pump runs, a new
    // connect request may have replaced the connection that RefusedCode answers for.
    _pusher->ConnectionStateChanged.Add([this](Pusher& pusher, ConnectionState state) {
        const int code = pusher.RefusedCode();
        Enqueue([state, code] {
            PusherConnectionStateDomainEvent changed;
            changed.State = state;
            changed.CloseCode = code;
            DomainEvents::Raise(changed);
        });
    });
}

PusherService::~PusherService() {
    _busHandler->_service = nullptr;
    _busSubscription.Cancel();  // off the bus before the socket's thread is joined
    // Stops and joins the socket's thread before the queue and channels go;
    // then the token, which that thread reads, is dropped.
    _pusher.reset();
    _life.reset();
}

PusherService* PusherService::Instance() {
    if (!Common::CommonServiceFactory::ServiceExists<PusherService>()) return nullptr;
    return &Common::CommonServiceFactory::GetService<PusherService>();
}

void PusherService::StartRoutines() {
    std::weak_ptr<Realtime::LifeToken> life = _life;
    Common::ApplicationRoutines::Start([this, life] {
        if (life.expired()) return true;
        PumpEvents();
        return false;
    });
    // Real (unscaled) time, so a paused game still keeps its channel alive.
    const auto now = [] {
        Engine::World* world = Engine::World::Current();
        // With no current world the time reads 0, so a pending check waits until a world gives a
        // time that reaches it.
        return world ? world->GetTime().UnscaledTime() : 0.0;
    };
    // The next check is counted from the moment of this one, not from the missed deadline, so a
    // stall causes one check and no burst: due at 5.0 but reached at 12.3, the next is due at
    // 17.3.
    Common::ApplicationRoutines::Start([this, life, now, next = now() + KeepAliveSeconds]() mutable {
        if (life.expired()) return true;
        // The tolerance lets a clock that rounding left a hair short count as due: with next at
        // 10.0, a reading of 9.9999999995 passes.
        if (now() + 1e-9 < next) return false;
        next = now() + KeepAliveSeconds;
        KeepAlive();
        return false;
    });
}

bool PusherService::IsConnected() const { return _pusher->State() == ConnectionState::Connected; }

void PusherService::Enqueue(std::function<void()> action) {
    std::lock_guard<std::mutex> g(_eventsLock);
    _events.push_back(std::move(action));
    // Set while the lock is held, as PumpEvents clears it under the same lock. Otherwise the clear
    // could land after this store, and the action would wait until another one is queued.
    _hasEvents.store(true);
}

void PusherService::PumpEvents() {
    if (!_hasEvents.load(std::memory_order_acquire)) return;
    std::weak_ptr<Realtime::LifeToken> life = _life;
    for (;;) {
        std::vector<std::function<void()>> batch;
        {
            std::lock_guard<std::mutex> g(_eventsLock);
            if (_events.empty()) {
                _hasEvents.store(false);
                return;
            }
            // The swap takes the whole queue and keeps its order: with A and B queued and A
            // queueing C, the pass runs A, B, then C as the next batch. The pass ends only on an
            // empty queue, so an action must not requeue itself endlessly.
            batch.swap(_events);
        }
        // Outside the lock: the socket's thread keeps queueing meanwhile, and
        // what the actions queue themselves runs in this same pass. [dc:realtime-main-thread-handover]
        for (auto& action : batch) {
            if (life.expired()) return;
            // Caught per action: the batch has already left the shared queue, so an exception that
            // escaped would lose the actions behind it.
            try {
                action();
            } catch (const std::exception& e) {
                ServicesLog::Error("Exception running server event: " + InnermostMessage(e));
            } catch (...) {
                ServicesLog::Error("Exception running server event: unknown exception");
            }
        }
    }
}

void PusherService::KeepAlive() {
    try {
        if (IsConnected()) {
            _pusher->SendPing();
            // A refused authorisation dropped the user channel: ask again. [dc:realtime-reauthorize]
            EnsureUserChannel();
            return;
        }
        // Signed out, the channel stays closed (and the log quiet) until the
        // next app-open connects it. [dc:realtime-signed-out]
        if (!SignedInUser()) return;
        const ConnectionState state = _pusher->State();
        // Only a finished connection is restarted; states such as Connecting or WaitingToReconnect
        // are left alone. A refusal code, say 4001, skips this branch at each check.
        if (state == ConnectionState::Disconnected && _pusherKey && _pusher->RefusedCode() == 0) {
            ServicesLog::Info("Attempting to reconnect to Pusher using key " + *_pusherKey);
            Connect();
        }
    } catch (const std::exception& e) {
        ServicesLog::Warn(std::string("Failed to reconnect to pusher ") + e.what());
    }
}

void PusherService::Connect() {
    // Only the Connected state counts here, so a call during Connecting goes through and replaces
    // the attempt under way.
    if (!SignedInUser() || !_pusherKey || IsConnected()) return;
    ServicesLog::Info("Connecting to Pusher with app key " + *_pusherKey);
    _pusher->Connect(_pusherKey);
    // If the connection is not up yet, this just places the channel in the table, and the
    // established connection subscribes it.
    EnsureUserChannel();
}

void PusherService::EnsureUserChannel() {
    const auto* user = SignedInUser();
    if (!user) return;
    const std::string id = std::to_string(user->Id);
    // The table is searched by full name, while CreatePrivateChannel takes the bare one: user 42
    // is looked up as "private-42" but created from "42". A channel found is not bound again,
    // since a second listener would queue each event twice.
    if (auto existing = _pusher->GetChannel("private-" + id)) {
        _userChannel = existing;
        return;
    }
    auto channel = _pusher->CreatePrivateChannel(id);
    channel->BindAll([this](const std::string& name, const JsonValue& data) { OnEventReceived(name, data); });
    _userChannel = channel;
    _pusher->SubscribeToChannel(channel);
}

void PusherService::Disconnect() {
    // The channels leave the table: a later user never inherits them, and
    // the same user gets a fresh channel with one listener. [dc:realtime-signout-drops-channels]
    for (auto& [name, channel] : _privateChannels) channel->Unsubscribe(true);
    _privateChannels.clear();
    if (_userChannel) _userChannel->Unsubscribe(true);
    _userChannel.reset();
    // The key stays stored. After a sign-out it is the missing user that keeps KeepAlive from
    // reconnecting, so a call made while a user is signed in may be followed by a reconnect.
    _pusher->Disconnect();
}

void PusherService::Handle(const AppOpenEvent& evt) {
    try {
        // An event without a response leaves the former key in place, and Connect then uses that
        // one.
        if (evt.Response) _pusherKey = evt.Response->PusherKey;
        Connect();
    } catch (const std::exception& e) {
        ServicesLog::Warn(std::string("Failed to connect from async notifications ") + e.what());
    }
}

void PusherService::Handle(const UserLoggedOutEvent&) {
    try {
        Disconnect();
    } catch (const std::exception& e) {
        ServicesLog::Warn(std::string("Failed to disconnect from async notifications ") + e.what());
    }
}

void PusherService::SubscribeToChannel(const std::string& channelName, ChannelCallback callback) {
    // No Enqueue is needed around this listener, because OnEventReceived queues its own result.
    Subscribe(channelName, [this](const std::string& name, const JsonValue& data) { OnEventReceived(name, data); },
              std::move(callback));
}

void PusherService::SubscribeToChannel(const std::string& channelName, ChannelListener listener, ChannelCallback callback) {
    Subscribe(channelName,
              [this, listener = std::move(listener)](const std::string& name, const JsonValue& data) {
                  // Listener, name and data are copied into the action: the references end with
                  // this call, and the action runs in a later pump pass.
                  Enqueue([listener, name, data] { listener(name, data); });
              },
              std::move(callback));
}

void PusherService::Subscribe(const std::string& channelName, Realtime::EventEmitter::GeneralListener onSocketThread,
                              ChannelCallback callback) {
    // The map is keyed by the bare name, without "private-". A second request for a name is only
    // logged; neither its listener nor its callback is kept.
    if (_privateChannels.count(channelName)) {
        ServicesLog::Warn("Already subscribed to channel " + channelName);
        return;
    }
    auto channel = _pusher->CreatePrivateChannel(channelName);
    // Bound now: a channel made while not connected is subscribed later by
    // the connection's pass, which calls no completion. [dc:realtime-bind-at-creation]
    channel->BindAll(std::move(onSocketThread));
    // Stored before subscribing, because a failed subscription erases the entry through the
    // completion. A name left behind would make the next attempt count as already subscribed.
    _privateChannels[channelName] = channel;
    _pusher->SubscribeToChannel(channel, [this, life = std::weak_ptr<Realtime::LifeToken>(_life), channelName,
                                          callback](const ErrorPtr& error, const std::shared_ptr<Channel>&) {
        if (life.expired()) return;
        if (error) _privateChannels.erase(channelName);
        if (callback) callback(error);
    });
}

// Expects the same bare name that SubscribeToChannel was given; an unknown name does nothing.
void PusherService::UnsubscribeFromChannel(const std::string& channelId) {
    const auto it = _privateChannels.find(channelId);
    if (it == _privateChannels.end()) return;
    it->second->Unsubscribe(true);
    _privateChannels.erase(it);
}

void PusherService::Authorize(const std::string& channelName, const std::optional<std::string>& socketId,
                              Completion completion) {
    // Called on the socket's thread; the request queue is the main thread's. [dc:realtime-main-thread-handover]
    Enqueue([life = std::weak_ptr<Realtime::LifeToken>(_life), channelName, socketId, completion = std::move(completion)] {
        auto request = std::make_shared<Common::PusherAuthRequest>();
        request->ChannelName = channelName;
        request->SocketId = socketId;
        NetworkService::QueueNetworkRequest(NetworkRequestFactory::AuthorizePusher(
            request, [life, completion](const ErrorPtr& error, const std::shared_ptr<Common::Response<Common::PusherAuthResponse>>& reply) {
                // The reply may come after the service has gone, and with it the protocol client
                // that the completion belongs to.
                if (life.expired()) return;
                std::optional<PusherAuthorization> authorization;
                // Filled only when there is no error and the reply carries an Auth text; any other
                // outcome leaves it empty.
                if (!error && reply && reply->Data && reply->Data->Auth)
                    authorization = PusherAuthorization{*reply->Data->Auth, reply->Data->ChannelData};
                completion(error, authorization);
            }));
    });
}

void PusherService::OnEventReceived(const std::string& eventName, const JsonValue& data) {
    // The level is checked first because dump() would otherwise build the whole text for each
    // event, even with Trace off.
    if (ServicesLog::IsEnabled(LogLevel::Trace)) ServicesLog::Trace("OnEventReceived " + eventName + " obj " + data.dump());
    // Bad data stays here, on the socket's thread: the next frame still arrives.
    try {
        if (!data.is_string()) throw std::runtime_error("the event data is not a JSON text");
        // The event data is JSON wrapped in a JSON string, hence this second parse. A missing
        // "Type" or "Base64Data" makes at() throw, which ends in the catch below.
        const JsonValue payload = JsonValue::parse(data.get_ref<const std::string&>());
        const std::string type = payload.at("Type").get<std::string>();
        std::vector<std::uint8_t> bytes = ServerEvents::DecodeBase64(payload.at("Base64Data").get_ref<const std::string&>());
        Enqueue([type, bytes = std::move(bytes)] { ServerEvents::Handle(type, bytes); });
    } catch (const std::exception& e) {
        ServicesLog::Error("Failed to read the server event " + eventName + ": " + e.what());
    }
}

}  // namespace Duvevoze::Client::Services
