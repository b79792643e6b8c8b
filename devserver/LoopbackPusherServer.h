#pragma once

// A scripted realtime service on 127.0.0.1 for the realtime tests: WebSocket
// on an ephemeral port at "/app/{key}", served by its own thread and joined
// by the destructor. Each connection gets "pusher:connection_established"
// (data as a JSON text); a subscription to a private or presence channel is
// confirmed only when its "auth" is what the HTTP side answered on
// "pusher/authenticate" for that socket and channel (AuthorizeReply, for a
// LoopbackGameServer handler). Pings are answered (switchable); tests push
// channel events, server events ("Type"/"Base64Data"), presence events,
// "pusher:error", raw (malformed) frames, and clean or abrupt drops to the
// newest connection, or publish events to every connection subscribed to a
// channel (the developer server's server events). Every frame received is
// recorded, and every Close frame the client sends. At most 256 connections
// are open at once; closed ones do not count.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devserver/LoopbackGameServer.h"
#include "dice/RealtimeAppKeys.h"

namespace Dice::Testing {

struct ReceivedFrame {
    std::size_t Connection = 0;  // 1 for the first accepted connection
    std::string Text;
};

// A WebSocket Close frame the client sent.
struct ReceivedClose {
    std::size_t Connection = 0;
    std::uint16_t Code = 0;
};

struct RecordedSubscription {
    std::size_t Connection = 0;
    std::string Channel;
    std::optional<std::string> Auth;
    std::optional<std::string> ChannelData;
    bool AuthOk = false;  // public channel, or the auth answered for this socket and channel
    bool Unsubscribed = false;  // the client sent "pusher:unsubscribe" for it later
};

struct AnsweredAuthorization {
    std::string Channel;
    std::string SocketId;
    std::string Auth;
};

class LoopbackPusherServer {
public:
    LoopbackPusherServer();
    // Bound and listening, but serving nobody until Start(): a client that
    // connects meanwhile waits, so a server assembled from several parts
    // answers only once all of them are in place.
    struct Held {};
    explicit LoopbackPusherServer(Held);
    ~LoopbackPusherServer();
    LoopbackPusherServer(const LoopbackPusherServer&) = delete;
    LoopbackPusherServer& operator=(const LoopbackPusherServer&) = delete;

    unsigned short Port() const { return _port; }
    std::string Host() const;  // "127.0.0.1:<port>"
    // Starts serving a held server (nothing for one that serves already).
    void Start();
    // Stops serving and joins the server's thread (the destructor does too):
    // called first when what its handlers use goes before it.
    void Stop();

    // --- behaviour -------------------------------------------------------
    void SetAnswerPings(bool answer);
    // The data text of "pusher:connection_established" for the next
    // connections; none: {"socket_id":"<n>.<n>","activity_timeout":120}.
    void SetEstablishedData(std::optional<std::string> dataText);
    // Accept and then send nothing (no connection_established).
    void SetSilentOnConnect(bool silent);
    // Close each new connection at once with this close code (0: do not).
    void SetCloseOnConnect(std::uint16_t closeCode);
    // Only this application key is served: a connection to "/app/{another}"
    // is closed at once with 4001 (the protocol's "application does not
    // exist"), as the service does. None (the default): every key is served.
    void RequireApplicationKey(std::optional<std::string> key);
    // The next `count` answers of AuthorizeReply refuse (an error envelope).
    void RefuseAuthorizations(int count);
    // AuthorizeReply refuses (as above) a channel this check turns down for
    // the request (for example a user's own channel asked by another user).
    // Runs on the HTTP side's thread; none: every channel is authorised.
    using AuthorizationCheck = std::function<bool(const std::string& channel, const RecordedRequest& request)>;
    void SetAuthorizationCheck(AuthorizationCheck check);
    // Runs on the server's thread after each subscription it confirmed, with
    // the channel (what it pushes then follows the confirmation).
    void SetSubscribedHandler(std::function<void(const std::string& channel)> handler);

    // The HTTP side: the reply to a "pusher/authenticate" request (the
    // PusherAuthRequest fields 1 and 2 in the body), an envelope holding
    // PusherAuthResponse {1: auth}.
    ScriptedReply AuthorizeReply(const RecordedRequest& request);
    // Answers (and records) one authorisation as the HTTP side would.
    std::string AnswerAuthorization(const std::string& channel, const std::string& socketId);
    // The auth this server gives for a socket and channel.
    static std::string AuthFor(const std::string& socketId, const std::string& channel);
    // Build settings (test values); never logged.
    static constexpr const char* AppKey = Dice::BuildSettings::RealtimeAppKey;
    static constexpr const char* AppSecret = Dice::BuildSettings::RealtimeAppSecret;

    // --- pushes to the newest connection ----------------------------------
    void SendRaw(const std::string& text);
    void PushEvent(const std::string& channel, const std::string& event, const std::string& dataText);
    // {"Type": type, "Base64Data": base64(bytes)} on the channel, event name "ServerEvent".
    void PushServerEvent(const std::string& channel, const std::string& type, const Bytes& record);
    void PushError(const std::string& message, std::optional<int> code);
    void PushPing();
    void PushSubscriptionSucceeded(const std::string& channel, const std::string& dataText = "{}");
    void PushMemberAdded(const std::string& channel, const std::string& userId, const std::string& userInfoJson);
    void PushMemberRemoved(const std::string& channel, const std::string& userId);
    void CloseClean(std::uint16_t code = 1000, const std::string& reason = "");
    void DropAbrupt();

    // --- published to a channel -----------------------------------------
    // To every open connection whose subscription to `channel` was confirmed
    // and not ended by "pusher:unsubscribe", in order per connection; answers
    // how many connections it goes to (none: dropped, as the service drops
    // events nobody listens to).
    std::size_t PublishEvent(const std::string& channel, const std::string& event, const std::string& dataText);
    // {"Type": type, "Base64Data": base64(bytes)} as PushServerEvent writes it.
    std::size_t PublishServerEvent(const std::string& channel, const std::string& type, const Bytes& record);

    // --- what happened ---------------------------------------------------
    std::vector<ReceivedFrame> Frames() const;
    std::vector<std::string> FrameTexts(std::size_t connection = 0) const;  // 0: all
    std::vector<RecordedSubscription> Subscriptions() const;
    std::vector<ReceivedClose> ClientCloses() const;
    std::vector<AnsweredAuthorization> Authorizations() const;
    std::vector<std::string> Paths() const;  // request targets of the accepted connections
    std::size_t ConnectionCount() const;
    std::size_t OpenConnectionCount() const;
    std::string SocketIdOf(std::size_t connection) const;

    // Polls `condition` until true or `timeout` (real time) passes.
    static bool WaitFor(const std::function<bool()>& condition,
                        std::chrono::milliseconds timeout = std::chrono::milliseconds(30000));

    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
    unsigned short _port = 0;
    bool _started = false;
};

}  // namespace Dice::Testing
