#pragma once
// The small types that the realtime socket, the protocol client and the
// realtime service share: connection states, protocol error codes, the
// received protocol message and the thread-safe event lists.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace Duvevoze::Common {
class Error;
}

namespace Duvevoze::Client::Services::Realtime {

// A JSON tree as the reader gives it (members in text order).
using JsonValue = nlohmann::ordered_json;

enum class ConnectionState : std::int32_t {
    Initialized = 0,
    Connecting = 1,
    Connected = 2,
    Unavailable = 3,
    Failed = 4,
    Disconnecting = 5,
    Disconnected = 6,
    WaitingToReconnect = 7,
};
std::string_view ToString(ConnectionState state);

// The 4000 range are the protocol's own codes, the 5000 range the client's.
enum class ErrorCode : std::int32_t {
    Unkown = 0,
    MustConnectOverSsl = 4000,
    ApplicationDoesNotExist = 4001,
    ApplicationDisabled = 4003,
    ApplicationOverConnectionQuota = 4004,
    PathNotFound = 4005,
    ClientOverRateLimit = 4301,
    ConnectionFailed = 5000,
    ChannelAuthorizerNotSet = 5001,
    NotConnected = 5002,
    SubscriptionError = 5003,
};
// The enumeration name, or the number for a code outside it.
std::string ToString(ErrorCode code);

// Close codes 4000-4099 say that the same connection will be refused again.
inline bool IsRefusalCode(int closeCode) { return closeCode >= 4000 && closeCode <= 4099; }

class PusherException : public std::runtime_error {
public:
    PusherException(const std::string& message, ErrorCode errorCode)
        : std::runtime_error(message), _errorCode(errorCode) {}
    ErrorCode Code() const { return _errorCode; }

private:
    ErrorCode _errorCode;
};

// One received protocol message. Parsing throws std::runtime_error (or the
// JSON reader's error) for a frame that is not an object with "event" (a
// text) and "data", or whose "channel" is not a text.
struct PusherEvent {
    static constexpr std::string_view PusherEventPrefix = "pusher";

    std::string Event;
    JsonValue Data;                      // a text for most messages, an object for "pusher:error"
    std::optional<std::string> Channel;  // none when the message has no "channel"

    static PusherEvent Parse(std::string_view json);
};

// The data of "pusher:connection_established": a JSON text holding an object
// with "socket_id" (a text or null). A missing member fails.
struct ConnectionEstablishedEvent {
    static constexpr std::string_view EventName = "pusher:connection_established";
    std::optional<std::string> SocketId;

    static ConnectionEstablishedEvent Parse(const PusherEvent& evt);
};

// The protocol's subscription messages and its pong, as a service sends them.
// A client receives them only to ignore them; the parsers read what they hold
// (the data a JSON text with "channel" and, for subscribe, "auth" and
// "channel_data", all texts or null; a missing "channel" fails).
struct SubscribeEvent {
    static constexpr std::string_view EventName = "pusher:subscribe";
    std::optional<std::string> Channel;
    std::optional<std::string> Auth;
    std::optional<std::string> Data;

    static SubscribeEvent Parse(const PusherEvent& evt);
};

struct UnsubscribeEvent {
    static constexpr std::string_view EventName = "pusher:unsubscribe";
    std::optional<std::string> Channel;

    static UnsubscribeEvent Parse(const PusherEvent& evt);
};

struct PongEvent {
    static constexpr std::string_view EventName = "pusher:pong";
};

// What a channel authoriser answers: the signature the subscribe message
// carries and, for presence channels, the member data.
struct PusherAuthorization {
    std::string Auth;
    std::optional<std::string> ChannelData;
};

using ErrorPtr = std::shared_ptr<const Common::Error>;

// A list of handlers that may be raised from any thread while others add or
// remove handlers: every change replaces the list as a whole, and a raise
// calls the complete list it found, in the order the handlers were added.
// The liveness of an owner whose callbacks may arrive on any thread. A
// callback runs its body through RunIfAlive, holding the token for the whole
// run; the owner's End() waits for a running body and stops every later one.
// Recursive, so a body that ends its own owner does not lock itself out.
class LifeToken {
public:
    template <class F>
    static void RunIfAlive(const std::weak_ptr<LifeToken>& weak, F&& body) {
        const auto life = weak.lock();
        if (!life) return;
        std::lock_guard<std::recursive_mutex> g(life->_lock);
        if (life->_ended) return;
        std::forward<F>(body)();
    }
    void End() {
        std::lock_guard<std::recursive_mutex> g(_lock);
        _ended = true;
    }

private:
    std::recursive_mutex _lock;
    bool _ended = false;
};

template <class... Args>
class EventSource {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Token Add(Handler handler) {
        std::lock_guard<std::mutex> g(_lock);
        auto list = _list ? std::make_shared<List>(*_list) : std::make_shared<List>();
        const Token token = ++_next;
        list->emplace_back(token, std::move(handler));
        _list = std::move(list);
        return token;
    }
    void Remove(Token token) {
        std::lock_guard<std::mutex> g(_lock);
        if (!_list) return;
        auto list = std::make_shared<List>();
        for (const auto& entry : *_list)
            if (entry.first != token) list->push_back(entry);
        _list = std::move(list);
    }
    void Clear() {
        std::lock_guard<std::mutex> g(_lock);
        _list.reset();
    }
    // One snapshot: a Clear on another thread between two reads would leave
    // the second one null.
    bool HasHandlers() const {
        const auto list = Snapshot();
        return list && !list->empty();
    }
    void Raise(Args... args) const {
        const auto list = Snapshot();
        if (!list) return;
        for (const auto& entry : *list) entry.second(args...);
    }

private:
    using List = std::vector<std::pair<Token, Handler>>;
    std::shared_ptr<const List> Snapshot() const {
        std::lock_guard<std::mutex> g(_lock);
        return _list;
    }
    mutable std::mutex _lock;
    std::shared_ptr<const List> _list;
    Token _next = 0;
};

}  // namespace Duvevoze::Client::Services::Realtime
