#pragma once
// The realtime service: connects the protocol client with the key from the
// "device/open" reply, subscribes the signed-in user's channel "private-{id}"
// (authorised through "pusher/authenticate"), pings every 5 s and reconnects
// when the connection ended, and hands every received event and state
// change from the socket's thread to the main thread, where server events
// are decoded and raised on the domain event bus.
//
// Nothing in the game calls it: it reacts to AppOpenEvent and
// UserLoggedOutEvent, and the game sees only domain events. Both routines
// (keep-alive and the per-frame pump) run on the application host; no
// callback runs inside the call that caused it, and none after the service
// is gone (the destructor stops and joins the socket's thread first).

#include "services/net/NetworkRequestFactory.h"
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "services/accounts/UserEvents.h"
#include "services/realtime/Pusher.h"

namespace Duvevoze::Client::Services {

// Every state change of the realtime connection, raised on the main thread
// after the events queued before it. `CloseCode` carries the refusal code
// (4000-4099) of a connection the service will not retry until the next
// app-open; 0 otherwise.
struct PusherConnectionStateDomainEvent : Common::IDomainEvent {
    Realtime::ConnectionState State = Realtime::ConnectionState::Initialized;
    int CloseCode = 0;
};

class PusherService : public Realtime::IAuthorizer {
public:
    static constexpr double KeepAliveSeconds = 5.0;

    // Registers for the two domain events and starts the two routines.
    explicit PusherService(Realtime::PusherOptions options);
    ~PusherService() override;
    PusherService(const PusherService&) = delete;
    PusherService& operator=(const PusherService&) = delete;

    // The registered instance, or none.
    static PusherService* Instance();

    const std::optional<std::string>& PusherKey() const { return _pusherKey; }
    void SetPusherKey(std::optional<std::string> key) { _pusherKey = std::move(key); }
    bool IsConnected() const;

    void Connect();
    void Disconnect();

    using ChannelCallback = std::function<void(const ErrorPtr& error)>;
    // An additional private channel "private-" + name, its listener bound at creation.
    void SubscribeToChannel(const std::string& channelName, ChannelCallback callback = {});
    // The same for a channel that carries no server events: each of its
    // events goes to `listener`, on the main thread, with its name and data.
    using ChannelListener = std::function<void(const std::string& eventName, const Realtime::JsonValue& data)>;
    void SubscribeToChannel(const std::string& channelName, ChannelListener listener, ChannelCallback callback);
    void UnsubscribeFromChannel(const std::string& channelId);

    void Authorize(const std::string& channelName, const std::optional<std::string>& socketId,
                   Completion completion) override;

    void Handle(const AppOpenEvent& evt);
    void Handle(const UserLoggedOutEvent& evt);

    // One pump pass (what the per-frame routine does): runs every queued
    // action, also those queued during the pass. One flag read when idle.
    void PumpEvents();
    // The keep-alive check (what the routine does every 5 s).
    void KeepAlive();

    Realtime::Pusher& GetPusher() { return *_pusher; }
    const Realtime::Pusher& GetPusher() const { return *_pusher; }
    std::shared_ptr<Realtime::Channel> UserChannel() const { return _userChannel; }

    // The general listener of the user channel and the additional channels
    // (socket's thread): reads "Type" and "Base64Data" and queues the event.
    void OnEventReceived(const std::string& eventName, const Realtime::JsonValue& data);

private:
    class BusHandler;
    void Enqueue(std::function<void()> action);
    void Subscribe(const std::string& channelName, Realtime::EventEmitter::GeneralListener onSocketThread,
                   ChannelCallback callback);
    void EnsureUserChannel();
    void StartRoutines();

    std::optional<std::string> _pusherKey;
    std::map<std::string, std::shared_ptr<Realtime::Channel>> _privateChannels;
    std::shared_ptr<Realtime::Channel> _userChannel;

    std::mutex _eventsLock;
    std::vector<std::function<void()>> _events;
    std::atomic<bool> _hasEvents{false};

    std::shared_ptr<Realtime::LifeToken> _life = std::make_shared<Realtime::LifeToken>();
    std::shared_ptr<BusHandler> _busHandler;
    DomainEventSubscription _busSubscription;
    std::unique_ptr<Realtime::Pusher> _pusher;  // last member: destroyed (and joined) first
};

}  // namespace Duvevoze::Client::Services
