#pragma once
// One WebSocket to the realtime service, carrying JSON text frames of the
// Pusher protocol (version 5). It opens the socket, follows its state,
// recognises "pusher:connection_established" (which hands out the socket id),
// reconnects after every close with a growing wait unless told to disconnect,
// and passes every other message upward.
//
// Threads: each connection object runs one I/O thread of its own (the
// socket's thread). Every socket operation, the reconnect wait (a timer of
// that thread, never a blocked thread) and every event after the first
// Connecting run there; handlers therefore run on the socket's thread. Stop()
// (and the destructor) detaches the handlers, stops and joins the thread.
//
// Waits before the 1st, 2nd, 3rd ... reconnection of one object: 0, 1000,
// 2000 ... 10000, 10000 ms; never reset, also after successful connections.
// A close with a code of 4000-4099 (the protocol's "do not come back") ends
// the reconnection: the object stays Disconnected and RefusedCode() says why.

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "services/realtime/PusherTypes.h"

namespace Duvevoze::Client::Services::Realtime {

struct ConnectionOptions {
    // After a ping, this long without any frame closes the socket (the
    // protocol's pong time-out); the reconnect path follows.
    std::chrono::milliseconds PongTimeout{30000};
    // Opening handshake and closing handshake limits.
    std::chrono::milliseconds HandshakeTimeout{30000};
    // Scales the reconnect waits (the table itself stays 0, 1000 ... 10000 ms).
    double BackOffScale = 1.0;
    // Plain "ws" to any host (a plain-HTTP server configuration outside
    // release builds); otherwise only to loopback hosts.
    bool AllowPlainSocket = false;
    // Extra trust anchors (PEM) beside the system's, for "wss".
    std::string TrustedCertificatesPem;
};

class Connection {
public:
    static constexpr int MaxBackoffMillis = 10000;
    static constexpr int BackOffMillisIncrement = 1000;
    // The largest message taken. The protocol's events carry at most 10 KB
    // of data; sent as a JSON text inside the frame, every byte escaped at
    // worst as six ("\u00XX"), with the event and channel names, it stays
    // under 64 KiB. A larger message is refused from its frame header, before
    // any of it is gathered, with a Close of 1009 (too big); the reconnect
    // path follows. [dc:realtime-message-limit]
    static constexpr std::size_t MaxMessageBytes = 64 * 1024;
    // Sockets of every connection still held: a closed or replaced socket,
    // with its buffers, is freed once its last operation has ended.
    static std::size_t LiveSocketCount();

    explicit Connection(std::string url, ConnectionOptions options = {});
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens a new socket (replacing any) and returns at once. State() reads
    // Connecting when it returns.
    void ConnectAsync();
    // Closes the socket and stops reconnection; during a reconnect wait, ends
    // the wait (Disconnected). Without a socket or wait: nothing.
    void Disconnect();
    // Sends one text frame when a socket is open; dropped otherwise.
    void SendAsync(std::string message);
    // Sends a ping text and arms the pong watchdog (any frame disarms it).
    void SendPing(std::string message);

    ConnectionState State() const;
    std::optional<std::string> SocketId() const;
    int BackOffMillis() const;
    // The refusal close code (4000-4099, or 4000 for a URL this client may
    // not open) of the last close; 0 when the last close was not a refusal.
    int RefusedCode() const;
    const std::string& Url() const;

    // Removes every handler of the four events (a replaced connection stops reporting).
    void DetachHandlers();
    // Detaches the handlers, stops the socket's thread and waits for it (on
    // that thread itself: lets it end after the running handler). Every call
    // after it does nothing. An owner calls it where a handler on the socket's
    // thread may hold the last reference, so the join never depends on who
    // drops the object last.
    void Stop();
    // For a client that quits: an open socket is closed with the closing
    // handshake (a WebSocket Close frame, then the service's answer), waited
    // for at most `limit`; then Stop(). Without an open socket, Stop() at once.
    void CloseAndStop(std::chrono::milliseconds limit);

    EventSource<Connection&, const PusherException&> Error;
    EventSource<Connection&> Connected;
    EventSource<Connection&, ConnectionState> ConnectionStateChanged;
    EventSource<Connection&, const PusherEvent&> MessageRecieved;

    // Whether this client may open `url`: "wss" always; "ws" only to a
    // loopback host, with `allowPlain`, or where plain HTTP is allowed
    // (WebRequest::AllowPlainHttp).
    static bool IsUrlAllowed(const std::string& url, bool allowPlain = false);

    struct Core;

private:
    std::shared_ptr<Core> _core;
};

}  // namespace Duvevoze::Client::Services::Realtime
