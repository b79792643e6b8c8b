/*
 * Keeps one current realtime connection and a list of channels, and routes between them. Connect
 * builds a connection, adds its handlers and retires the one it replaces; state changes, errors
 * and messages then arrive on the socket's thread. Each Connected state subscribes the listed
 * channels again, asking the authoriser first for private and presence ones, and Disconnected
 * marks them unsubscribed. Incoming events find their channel by its full name. _connectionLock
 * guards the current and retired connections, _channelsLock the channel list, and the life token
 * keeps late authorisation replies away from a destroyed client.
 */
#include "services/realtime/Pusher.h"

#include <stdexcept>

#include "services/ServicesLog.h"
#include "services/net/UriEscaping.h"

namespace Duvevoze::Client::Services::Realtime {

namespace {

constexpr const char* PingText = "{\"event\": \"pusher:ping\"}";

// The prefix belongs to the channel's name from here on: Presence with "room" gives
// "presence-room", and the list, GetChannel and the subscribe message use that form. A value
// outside the three kinds throws.
std::string FullName(ChannelType type, const std::string& name) {
    switch (type) {
        case ChannelType::Private: return "private-" + name;
        case ChannelType::Presence: return "presence-" + name;
        case ChannelType::Public: return name;
    }
    throw std::invalid_argument("type");
}

}  // namespace

Pusher::Pusher(IAuthorizer* authorizer, PusherOptions options) : _authorizer(authorizer), _options(std::move(options)) {}

Pusher::~Pusher() {
    std::vector<std::shared_ptr<Connection>> connections;
    {
        std::lock_guard<std::mutex> g(_connectionLock);
        // Taken out under the lock but stopped outside it: a handler still running on a socket's
        // thread may need the lock in CurrentConnection, and the join would wait for it for ever.
        // From here on CurrentConnection returns null, so SendAsync sends nothing more.
        connections = std::move(_retired);
        if (_connection) connections.push_back(std::move(_connection));
    }
    // Stopped here, not left to the destructors: a handler on a socket's
    // thread may hold the last reference, and its thread must not outlive
    // this client. No handler runs once this returns. An open connection
    // says goodbye first (a Close frame), so the service drops it at once
    // instead of waiting for its pings to stop. [dc:realtime-close-on-quit]
    for (auto& c : connections) c->CloseAndStop(QuitCloseLimit);
    connections.clear();
    // After the joins (the socket's threads read the token): waits for an
    // authorisation completion running on another thread, and stops later ones.
    _life->End();
    _life.reset();
}

// The key comes from the server's reply: escaped, it stays one path segment. [dc:realtime-url-escaped]
std::string Pusher::BuildUrl(const PusherOptions& options, const std::string& applicationKey) {
    // Scheme and host go in as configured; only the key and the client id are escaped.
    return options.Scheme + "://" + options.Host + "/app/" + EscapeDataString(applicationKey) +
           "?protocol=5&client=" + EscapeDataString(options.ClientId) + "&version=1.0.0";
}

// Works on a copy, so the message that is sent keeps its signature. Erasing an absent key does
// nothing, and a message whose data is not an object is shown whole.
std::string Pusher::Redacted(const JsonValue& message) {
    JsonValue shown = message;
    if (shown.is_object()) {
        if (const auto data = shown.find("data"); data != shown.end() && data->is_object()) {
            data->erase("auth");
            data->erase("channel_data");
        }
    }
    return shown.dump();
}

// Returns a shared reference, so callers use the connection without holding the lock and it stays
// alive even if Connect replaces it meanwhile.
std::shared_ptr<Connection> Pusher::CurrentConnection() const {
    std::lock_guard<std::mutex> g(_connectionLock);
    return _connection;
}

bool Pusher::IsConnected(const std::shared_ptr<Connection>& connection) const {
    return connection && connection->State() == ConnectionState::Connected;
}

std::optional<std::string> Pusher::SocketId() const {
    const auto c = CurrentConnection();
    return c ? c->SocketId() : std::nullopt;
}

ConnectionState Pusher::State() const {
    const auto c = CurrentConnection();
    return c ? c->State() : ConnectionState::Disconnected;
}

int Pusher::RefusedCode() const {
    const auto c = CurrentConnection();
    return c ? c->RefusedCode() : 0;
}

void Pusher::Connect(const std::optional<std::string>& applicationKey) {
    auto current = CurrentConnection();
    // Without a key the client forgets the old one. The close runs on the socket's thread, so the
    // state may read Connected a little longer; with the key cleared, a new request for the same
    // key is not mistaken for the connection already there.
    if (!applicationKey) {
        if (IsConnected(current)) current->Disconnect();
        _applicationKey.reset();
        return;
    }
    // States other than these two, WaitingToReconnect included, fall through to a new connection.
    // Its back-off is its own: a service last retried every 10000 ms is tried at once, and the
    // first reconnection waits 0 ms.
    if (current) {
        const ConnectionState state = current->State();
        if (state == ConnectionState::Connecting) {
            ServicesLog::Warn("Attempt to connect when connection is already in 'Connecting' state. New attempt has been ignored.");
            return;
        }
        if (state == ConnectionState::Connected) {
            ServicesLog::Warn("Attempt to connect when connection is already in 'Connected' state.");
            // The same key while connected: the connection is kept.
            if (applicationKey == _applicationKey) return;
        }
    }
    _applicationKey = applicationKey;
    _errorLogged.store(false);  // a new request reports its first failure
    auto connection = std::make_shared<Connection>(BuildUrl(_options, *applicationKey), _options.Connection);
    // Added before ConnectAsync, which raises the first Connecting on this thread. The handlers
    // hold a bare pointer to this client, which is why the destructor joins the connections'
    // threads before any member goes away.
    connection->Error.Add([this](Connection&, const PusherException& e) { OnError(e); });
    connection->Connected.Add([this](Connection&) { Connected.Raise(*this); });
    connection->ConnectionStateChanged.Add([this](Connection&, ConnectionState s) { OnStateChanged(s); });
    connection->MessageRecieved.Add([this](Connection&, const PusherEvent& e) { OnMessage(e); });
    std::vector<std::shared_ptr<Connection>> closed;
    {
        std::lock_guard<std::mutex> g(_connectionLock);
        if (_connection) {
            // The replaced connection is stopped and silenced, not left to
            // reconnect and report beside the new one. [dc:realtime-replaced-connection-silenced]
            _connection->DetachHandlers();
            _connection->Disconnect();
            _retired.push_back(std::move(_connection));
        }
        // Retired connections that have finished closing are collected here, possibly the one just
        // replaced. One still Disconnecting stays in the list for a later Connect or the
        // destructor, so this call does not wait for its closing handshake.
        for (auto it = _retired.begin(); it != _retired.end();) {
            const auto s = (*it)->State();
            if (s == ConnectionState::Disconnected || s == ConnectionState::Initialized) {
                closed.push_back(std::move(*it));
                it = _retired.erase(it);
            } else {
                ++it;
            }
        }
        _connection = connection;
    }
    for (auto& c : closed) c->Stop();  // joins their threads, outside the lock
    closed.clear();
    // Last, once _connection names the new object: the pass at Connected sends through
    // CurrentConnection and would otherwise miss it.
    connection->ConnectAsync();
}

void Pusher::Disconnect() {
    if (auto c = CurrentConnection()) c->Disconnect();
}

std::shared_ptr<Channel> Pusher::CreateChannel(ChannelType type, const std::string& fullName) {
    if ((type == ChannelType::Private || type == ChannelType::Presence) && _authorizer == nullptr)
        throw PusherException("You must set a ChannelAuthorizer property to use private or presence channels",
                              ErrorCode::ChannelAuthorizerNotSet);
    std::shared_ptr<Channel> channel;
    switch (type) {
        case ChannelType::Public: channel = std::make_shared<PublicChannel>(fullName, this); break;
        case ChannelType::Private: channel = std::make_shared<PrivateChannel>(fullName, this); break;
        case ChannelType::Presence: channel = std::make_shared<PresenceChannel>(fullName, this); break;
        default: throw std::invalid_argument("type");
    }
    // Set before the channel enters the list, where other threads can find it.
    channel->_clientLife = _life;
    std::lock_guard<std::recursive_mutex> g(_channelsLock);
    // Full names are unique in the list, since GetChannel returns the first match. The check and
    // the insertion share one lock, so two threads cannot both add the same name.
    for (const auto& c : _channels)
        if (c->Name == fullName) throw std::invalid_argument("An item with the same key has already been added. Key: " + fullName);
    _channels.push_back(channel);
    return channel;
}

// C must be the class CreateChannel builds for `type`, because the cast at the end is unchecked;
// the three callers below pair them.
template <class C>
std::shared_ptr<C> Pusher::CreateAndSubscribeChannel(ChannelType type, const std::string& fullName,
                                                     SubscribeCallback callback) {
    std::shared_ptr<Channel> channel;
    {
        // Held over the lookup and the creation, which lock it again (hence a recursive mutex). It
        // is released before subscribing, so the authoriser and the callback do not run under it.
        std::lock_guard<std::recursive_mutex> g(_channelsLock);
        if (GetChannel(fullName))
            throw std::logic_error("Already subscribed to " + fullName +
                                   ".  Call SubscribeToChannel passing in channel instead of string.");
        channel = CreateChannel(type, fullName);
    }
    SubscribeToChannel(channel, std::move(callback));
    return std::static_pointer_cast<C>(channel);
}

std::shared_ptr<PublicChannel> Pusher::CreateAndSubscribe(const std::string& name, SubscribeCallback callback) {
    return CreateAndSubscribeChannel<PublicChannel>(ChannelType::Public, name, std::move(callback));
}
std::shared_ptr<PrivateChannel> Pusher::CreateAndSubscribePrivateChannel(const std::string& name, SubscribeCallback callback) {
    return CreateAndSubscribeChannel<PrivateChannel>(ChannelType::Private, FullName(ChannelType::Private, name),
                                                     std::move(callback));
}
std::shared_ptr<PresenceChannel> Pusher::CreateAndSubscribePresenceChannel(const std::string& name,
                                                                          SubscribeCallback callback) {
    return CreateAndSubscribeChannel<PresenceChannel>(ChannelType::Presence, FullName(ChannelType::Presence, name),
                                                      std::move(callback));
}
std::shared_ptr<PublicChannel> Pusher::Create(const std::string& name) {
    return std::static_pointer_cast<PublicChannel>(CreateChannel(ChannelType::Public, name));
}
std::shared_ptr<PrivateChannel> Pusher::CreatePrivateChannel(const std::string& name) {
    return std::static_pointer_cast<PrivateChannel>(CreateChannel(ChannelType::Private, FullName(ChannelType::Private, name)));
}
std::shared_ptr<PresenceChannel> Pusher::CreatePresenceChannel(const std::string& name) {
    return std::static_pointer_cast<PresenceChannel>(
        CreateChannel(ChannelType::Presence, FullName(ChannelType::Presence, name)));
}

// Takes the full name: a private channel created as "orders" is found as "private-orders". Null
// when there is none.
std::shared_ptr<Channel> Pusher::GetChannel(const std::string& channelName) const {
    std::lock_guard<std::recursive_mutex> g(_channelsLock);
    for (const auto& c : _channels)
        if (c->Name == channelName) return c;
    return nullptr;
}

std::vector<std::shared_ptr<Channel>> Pusher::Channels() const {
    std::lock_guard<std::recursive_mutex> g(_channelsLock);
    return _channels;
}

// Compares addresses, not names, so an old channel object cannot remove a newer one of the same
// name. The list may hold the last reference, so `channel` may be gone on return.
void Pusher::RemoveChannel(const Channel& channel) {
    std::lock_guard<std::recursive_mutex> g(_channelsLock);
    for (auto it = _channels.begin(); it != _channels.end(); ++it) {
        if (it->get() == &channel) {
            _channels.erase(it);
            return;
        }
    }
}

// Without an established connection nothing is sent and the callback is not called; a channel in
// the list is subscribed by OnStateChanged at the next Connected, without that callback. For a
// public channel the callback means the request was handed over, not that the service confirmed
// it: that arrives as subscription_succeeded.
void Pusher::SubscribeToChannel(const std::shared_ptr<Channel>& channel, SubscribeCallback callback) {
    const auto connection = CurrentConnection();
    if (!IsConnected(connection) || !channel) return;
    JsonValue data = JsonValue::object();
    data["channel"] = channel->Name;
    if (channel->GetChannelType() == ChannelType::Public) {
        SendAsync(JsonValue{{"event", "pusher:subscribe"}, {"data", data}});
        if (callback) callback(nullptr, channel);
        return;
    }
    // The socket id goes with the request because the signature is valid for that one connection,
    // so each reconnection needs a new authorisation. The reply may come late and on another
    // thread: it holds the life token weakly and does nothing once the client has ended.
    _authorizer->Authorize(
        channel->Name, connection->SocketId(),
        [this, life = std::weak_ptr<LifeToken>(_life), channel, data, callback](
            const ErrorPtr& error, const std::optional<PusherAuthorization>& response) mutable {
            LifeToken::RunIfAlive(life, [&] {
                if (error || !response) {
                    // A channel that was refused leaves the list, so later reconnections do not
                    // ask for it again.
                    RemoveChannel(*channel);
                } else {
                    data["auth"] = response->Auth;
                    // Sent as JSON null when the authoriser gave no channel data.
                    data["channel_data"] = response->ChannelData ? JsonValue(*response->ChannelData) : JsonValue();
                    SendAsync(JsonValue{{"event", "pusher:subscribe"}, {"data", data}});
                }
                if (callback) callback(error, channel);
            });
        });
}

void Pusher::SendAsync(const JsonValue& message) {
    const auto connection = CurrentConnection();
    if (!IsConnected(connection)) return;
    // The signature of a private channel is a secret of the session. [dc:realtime-trace-redacted]
    if (ServicesLog::IsEnabled(LogLevel::Trace)) ServicesLog::Trace("Sending: " + Redacted(message));
    connection->SendAsync(message.dump());
}

void Pusher::Send(const std::string& channelName, const std::string& eventName, const JsonValue& data) {
    SendAsync(JsonValue{{"event", eventName}, {"channel", channelName}, {"data", data}});
}

// With `remove` false the channel stays in the list and is subscribed again at the next Connected.
// Removal comes last because it may free the channel, whose name the message needs.
void Pusher::Unsubscribe(Channel& channel, bool remove) {
    if (IsConnected(CurrentConnection()))
        SendAsync(JsonValue{{"event", "pusher:unsubscribe"}, {"data", JsonValue{{"channel", channel.Name}}}});
    if (remove) RemoveChannel(channel);
}

// The connection also starts its pong watchdog: with the default of 30000 ms and no frame in that
// time, it drops the socket and reconnects. Any frame counts as the answer, which is why OnMessage
// has nothing to do for a pong.
void Pusher::SendPing() {
    const auto connection = CurrentConnection();
    if (IsConnected(connection)) connection->SendPing(PingText);
}

// The connection stores its socket id and state before raising this, so the subscriptions below
// already see both. Listeners hear of the change after the pass over the channels, and the
// Connected event follows later still.
void Pusher::OnStateChanged(ConnectionState state) {
    ServicesLog::Trace("Websocket ConnectionOnStateChanged: " + std::string(ToString(state)));
    if (state == ConnectionState::Connected && _errorLogged.exchange(false))
        ServicesLog::Info("The realtime connection is established again");
    if (state == ConnectionState::Connected || state == ConnectionState::Disconnected) {
        std::vector<std::shared_ptr<Channel>> channels;
        {
            std::lock_guard<std::recursive_mutex> g(_channelsLock);
            channels = _channels;
        }
        // The pass works on a copy, so the authoriser never runs under the lock. [dc:realtime-pass-outside-lock]
        for (const auto& channel : channels) {
            if (state == ConnectionState::Connected) SubscribeToChannel(channel);
            else channel->MarkUnsubscribed();
        }
    }
    ConnectionStateChanged.Raise(*this, state);
}

void Pusher::OnError(const PusherException& error) {
    // One line per outage: a service that cannot be reached fails every
    // reconnection (every 10 s at most), and the log says so once; the next
    // established connection, or the next connect request, starts again.
    // [dc:realtime-log-once]
    if (!_errorLogged.exchange(true)) ServicesLog::Error(std::string("WebSocket Error - ") + error.what());
    else ServicesLog::Debug(std::string("WebSocket Error (again) - ") + error.what());
    Error.Raise(*this, error);
}

// Runs on the socket's thread. An exception that leaves it is caught and logged by the
// connection's core, so it costs this one message and the next is still read. Events for a channel
// not in the list, such as one just removed, are dropped.
void Pusher::OnMessage(const PusherEvent& evt) {
    const auto channelOf = [&]() { return evt.Channel ? GetChannel(*evt.Channel) : nullptr; };
    if (!evt.Event.starts_with(PusherEvent::PusherEventPrefix)) {
        if (const auto channel = channelOf()) channel->EmitEvent(evt);
        return;
    }
    if (evt.Event == "pusher_internal:subscription_succeeded") {
        if (const auto channel = channelOf()) channel->SubscriptionSucceeded(evt);
    } else if (evt.Event == "pusher_internal:member_added" || evt.Event == "pusher_internal:member_removed") {
        const auto channel = channelOf();
        if (!channel) return;
        auto* presence = dynamic_cast<PresenceChannel*>(channel.get());
        if (presence == nullptr) throw std::runtime_error(evt.Event + " for " + channel->Name + ", not a presence channel");
        if (evt.Event == "pusher_internal:member_added") presence->AddMember(evt);
        else presence->RemoveMember(evt);
    } else if (evt.Event == SubscribeEvent::EventName || evt.Event == UnsubscribeEvent::EventName ||
               evt.Event == PongEvent::EventName) {
        // nothing to do
    } else if (evt.Event == "pusher:ping") {
        // The service drops a connection that does not answer its pings. [dc:realtime-answer-ping]
        SendAsync(JsonValue{{"event", "pusher:pong"}, {"data", JsonValue::object()}});
    } else if (evt.Event == "pusher:error") {
        // The data may be an object or a string holding JSON text; both end as an object here. For
        // example, the string {"code":4001} gives code 4001 and an empty message.
        const JsonValue data = evt.Data.is_string() ? JsonValue::parse(evt.Data.get_ref<const std::string&>()) : evt.Data;
        if (!data.is_object()) throw std::runtime_error("pusher:error data is not an object");
        std::string message;
        if (const auto m = data.find("message"); m != data.end() && m->is_string()) message = m->get<std::string>();
        ErrorCode code = ErrorCode::Unkown;
        // A missing or null code leaves Unkown, while one that is not a number throws.
        if (const auto c = data.find("code"); c != data.end() && !c->is_null())
            code = static_cast<ErrorCode>(c->get<std::int32_t>());
        const PusherException error(message, code);
        // Logged each time, apart from OnError's once-per-outage flag: the service sent this over
        // a working socket, and nothing here closes it.
        ServicesLog::Error(message + " errorCode:" + ToString(code) + " - " + error.what());
        Error.Raise(*this, error);
    } else {
        ServicesLog::Warn("Unhandled pusher event received event:" + evt.Event + "\nchannel:" + evt.Channel.value_or("") +
                          "\ndata:" + evt.Data.dump());
    }
}

}  // namespace Duvevoze::Client::Services::Realtime
