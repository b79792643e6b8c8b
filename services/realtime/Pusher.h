#pragma once
// The client of the Pusher protocol (version 5) over one Connection: the
// connection URL, the table of named channels (public, private, presence),
// subscribe with authorisation, unsubscribe, client events, ping, presence
// members, and the routing of received messages to the protocol's own
// handling or to the channel they name.
//
// Threads: Connect, Disconnect, the create and subscribe operations, Send,
// SendPing and Unsubscribe run on the main thread; the connection's handlers
// (re-subscription on Connected, the Disconnected marks, confirmations,
// member updates and every channel listener) on the socket's thread. The
// channel table is guarded by one lock; channels are called after releasing it.
//
// A connect request replaces the connection object: the old one is told to
// disconnect and its handlers are detached first, so it neither reconnects
// nor reports. The destructor closes an open connection with a Close frame
// (waiting up to QuitCloseLimit for the answer), stops and joins every
// connection's thread before anything else goes. A socket error is logged
// once per outage (until the next established connection or connect request).

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "services/realtime/Channel.h"
#include "services/realtime/Connection.h"

namespace Duvevoze::Client::Services::Realtime {

// Signs the subscription of private and presence channels. The completion
// gets an error, or the authorisation; the protocol client calls it from the
// socket's thread, and the completion may run on any thread.
class IAuthorizer {
public:
    using Completion = std::function<void(const ErrorPtr& error, const std::optional<PusherAuthorization>& response)>;
    virtual ~IAuthorizer() = default;
    virtual void Authorize(const std::string& channelName, const std::optional<std::string>& socketId,
                           Completion completion) = 0;
};

struct PusherOptions {
    std::string Scheme = "wss";
    std::string Host;      // the realtime service's host[:port]
    std::string ClientId;  // the "client=" identifier
    ConnectionOptions Connection;
};

class Pusher : public EventEmitter {
public:
    // How long a quitting client waits for the service to answer its Close frame.
    static constexpr std::chrono::milliseconds QuitCloseLimit{1000};

    using SubscribeCallback = std::function<void(const ErrorPtr& error, const std::shared_ptr<Channel>& channel)>;

    // `authorizer` may be none (then private and presence channels are refused);
    // it must outlive the client.
    Pusher(IAuthorizer* authorizer, PusherOptions options);
    ~Pusher() override;
    Pusher(const Pusher&) = delete;
    Pusher& operator=(const Pusher&) = delete;

    std::optional<std::string> SocketId() const;
    ConnectionState State() const;
    // The current connection's refusal code (see Connection::RefusedCode), 0 without one.
    int RefusedCode() const;

    void Connect(const std::optional<std::string>& applicationKey);
    void Disconnect();

    std::shared_ptr<PublicChannel> CreateAndSubscribe(const std::string& name, SubscribeCallback callback = {});
    std::shared_ptr<PrivateChannel> CreateAndSubscribePrivateChannel(const std::string& name, SubscribeCallback callback = {});
    std::shared_ptr<PresenceChannel> CreateAndSubscribePresenceChannel(const std::string& name,
                                                                      SubscribeCallback callback = {});
    std::shared_ptr<PublicChannel> Create(const std::string& name);
    std::shared_ptr<PrivateChannel> CreatePrivateChannel(const std::string& name);
    std::shared_ptr<PresenceChannel> CreatePresenceChannel(const std::string& name);
    // Subscribes a channel of the table; while not connected, nothing (the
    // next established connection subscribes it, without a callback).
    void SubscribeToChannel(const std::shared_ptr<Channel>& channel, SubscribeCallback callback = {});
    std::shared_ptr<Channel> GetChannel(const std::string& channelName) const;
    // The channel table, in creation order (a copy, for a report of the channels).
    std::vector<std::shared_ptr<Channel>> Channels() const;
    // The scheme and host this client connects to, as given.
    const PusherOptions& Options() const { return _options; }

    void Send(const std::string& channelName, const std::string& eventName, const JsonValue& data);
    void Unsubscribe(Channel& channel, bool remove);
    void SendPing();

    EventSource<Pusher&, const PusherException&> Error;
    EventSource<Pusher&> Connected;
    EventSource<Pusher&, ConnectionState> ConnectionStateChanged;

    // scheme://host/app/{key}?protocol=5&client={id}&version=1.0.0
    static std::string BuildUrl(const PusherOptions& options, const std::string& applicationKey);
    // The text that the Trace line shows of a message: without "auth" and "channel_data".
    static std::string Redacted(const JsonValue& message);

private:
    std::shared_ptr<Channel> CreateChannel(ChannelType type, const std::string& fullName);
    template <class C>
    std::shared_ptr<C> CreateAndSubscribeChannel(ChannelType type, const std::string& fullName, SubscribeCallback callback);
    std::shared_ptr<Connection> CurrentConnection() const;
    bool IsConnected(const std::shared_ptr<Connection>& connection) const;
    void SendAsync(const JsonValue& message);
    void RemoveChannel(const Channel& channel);

    void OnStateChanged(ConnectionState state);
    void OnMessage(const PusherEvent& evt);
    void OnError(const PusherException& error);

    IAuthorizer* _authorizer;
    PusherOptions _options;
    std::optional<std::string> _applicationKey;

    mutable std::recursive_mutex _channelsLock;
    std::vector<std::shared_ptr<Channel>> _channels;  // in creation order

    // A socket error of the current outage was logged (later ones go to Debug).
    std::atomic<bool> _errorLogged{false};

    mutable std::mutex _connectionLock;
    std::shared_ptr<Connection> _connection;
    std::vector<std::shared_ptr<Connection>> _retired;  // told to disconnect, not yet closed

    // Completions of authorisations run through it: none runs after the
    // client is gone, and the destructor waits for one that is running.
    std::shared_ptr<LifeToken> _life = std::make_shared<LifeToken>();
};

}  // namespace Duvevoze::Client::Services::Realtime
