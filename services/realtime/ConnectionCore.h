#pragma once
// The inside of a realtime connection (Connection.cpp), shared with the two
// units that each build one kind of socket: the Beast WebSocket over TLS
// (TlsConnectionSocket.cpp) and over plain TCP (PlainConnectionSocket.cpp).
// Each kind instantiates the whole of Beast's and Asio's asynchronous
// operations for its stream, too much for one unit to compile in bounded memory.
// Only the connection's own sources include this header.
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "services/ServicesLog.h"
#include "services/realtime/Connection.h"
#include "services/realtime/PusherTypes.h"

namespace Duvevoze::Client::Services::Realtime {

namespace ConnectionDetail {

struct ParsedUrl {
    bool Secure = false;
    std::string Host;
    std::string Port;
    std::string Target;  // path and query
};

// One socket: what the connection needs of it, whatever its layers.
class Socket : public std::enable_shared_from_this<Socket> {
public:
    Socket();
    virtual ~Socket();
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    virtual void Start() = 0;
    virtual void Write(std::string text) = 0;
    // The closing handshake; the read loop then ends with the close.
    virtual void Close() = 0;
    // Drops the TCP connection at once; the read loop ends with an error.
    virtual void Abort() = 0;
    virtual bool IsClosingOrClosed() const = 0;
};

}  // namespace ConnectionDetail

struct Connection::Core : std::enable_shared_from_this<Core> {
    // Released (with everything queued on it) once the I/O thread has stopped:
    // by the joining destructor, or by that thread itself when detached.
    std::unique_ptr<boost::asio::io_context> ioOwner = std::make_unique<boost::asio::io_context>();
    boost::asio::io_context& io = *ioOwner;
    std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> work{io.get_executor()};
    std::thread thread;
    std::string url;
    ConnectionOptions options;

    std::atomic<Connection*> owner{nullptr};
    std::atomic<bool> stopped{false};
    std::atomic<ConnectionState> state{ConnectionState::Initialized};
    std::atomic<int> backOffMillis{0};
    std::atomic<int> refusedCode{0};
    mutable std::mutex socketIdLock;
    std::optional<std::string> socketId;

    // I/O thread only.
    bool allowReconnect = true;
    std::shared_ptr<ConnectionDetail::Socket> socket;
    bool waiting = false;
    std::uint64_t waitGeneration = 0;
    std::optional<boost::asio::steady_timer> reconnectTimerOwner{std::in_place, io};
    std::optional<boost::asio::steady_timer> pongTimerOwner{std::in_place, io};
    boost::asio::steady_timer& reconnectTimer = *reconnectTimerOwner;
    boost::asio::steady_timer& pongTimer = *pongTimerOwner;
    bool pongArmed = false;
    std::uint64_t pongGeneration = 0;

    // Signalled at every Disconnected, for a quitting owner that waits for
    // the closing handshake.
    std::mutex closedLock;
    std::condition_variable closedSignal;

    // --- raised on the I/O thread (the first Connecting on the caller's) ---
    void ChangeState(ConnectionState s) {
        state.store(s);
        if (s == ConnectionState::Disconnected) {
            std::lock_guard<std::mutex> g(closedLock);
            closedSignal.notify_all();
        }
        if (Connection* c = owner.load()) c->ConnectionStateChanged.Raise(*c, s);
    }
    void RaiseError(const std::string& message, ErrorCode code) {
        Connection* c = owner.load();
        if (c && c->Error.HasHandlers()) c->Error.Raise(*c, PusherException(message, code));
    }

    bool IsCurrent(const ConnectionDetail::Socket* s) const { return socket && socket.get() == s; }

    void DoConnect();
    // The reconnect wait is a timer of the socket's thread, so a disconnect
    // during it ends it rather than being lost. [dc:realtime-disconnect-ends-wait]
    void DoDisconnect() {
        if (waiting) {
            allowReconnect = false;
            waiting = false;
            ++waitGeneration;
            reconnectTimer.cancel();
            ChangeState(ConnectionState::Disconnected);
            return;
        }
        if (!socket) return;
        allowReconnect = false;
        if (!socket->IsClosingOrClosed()) socket->Close();
        ChangeState(ConnectionState::Disconnecting);
    }
    void DoSend(std::string text) {
        if (socket && !socket->IsClosingOrClosed()) socket->Write(std::move(text));
    }
    // A half-open socket would read Connected for ever. [dc:realtime-pong-watchdog]
    void ArmPongWatchdog() {
        if (pongArmed || !socket) return;
        pongArmed = true;
        const std::uint64_t generation = ++pongGeneration;
        pongTimer.expires_after(options.PongTimeout);
        pongTimer.async_wait([self = shared_from_this(), generation](const boost::system::error_code& ec) {
            if (ec || generation != self->pongGeneration || !self->pongArmed || !self->socket) return;
            self->pongArmed = false;
            ServicesLog::Warn("No frame from the realtime service since the ping; closing the socket");
            self->socket->Abort();
        });
    }
    void DisarmPongWatchdog() {
        if (!pongArmed) return;
        pongArmed = false;
        ++pongGeneration;
        pongTimer.cancel();
    }

    // --- the socket's notifications (I/O thread) ---
    void OnFrame(const ConnectionDetail::Socket* s) {
        if (IsCurrent(s)) DisarmPongWatchdog();
    }
    void OnOpenFailed(const ConnectionDetail::Socket* s, const std::string& message) {
        if (!IsCurrent(s)) return;
        RaiseError(message, ErrorCode::Unkown);
        OnClosed(s, 0, {});
    }
    void OnMessage(const ConnectionDetail::Socket* s, const std::string& text) {
        if (!IsCurrent(s)) return;
        // A bad frame, or a failure in a handler above, stays here: the next
        // frame still arrives.
        try {
            PusherEvent evt = PusherEvent::Parse(text);
            if (evt.Event == ConnectionEstablishedEvent::EventName) {
                const auto established = ConnectionEstablishedEvent::Parse(evt);
                {
                    std::lock_guard<std::mutex> g(socketIdLock);
                    socketId = established.SocketId;
                }
                ChangeState(ConnectionState::Connected);
                if (Connection* c = owner.load()) c->Connected.Raise(*c);
                return;
            }
            Connection* c = owner.load();
            if (c && c->MessageRecieved.HasHandlers()) c->MessageRecieved.Raise(*c, evt);
        } catch (const std::exception& e) {
            ServicesLog::Error(std::string("Failed to handle a realtime message - ") + e.what());
        }
    }
    void OnClosed(const ConnectionDetail::Socket* s, int closeCode, const std::string& reason) {
        if (!IsCurrent(s)) return;
        DisarmPongWatchdog();
        socket.reset();
        // The protocol's "do not come back" codes. [dc:realtime-refusal-stop]
        if (IsRefusalCode(closeCode)) {
            refusedCode.store(closeCode);
            allowReconnect = false;
            ServicesLog::Warn("The realtime service refused the connection (code " + std::to_string(closeCode) +
                              "); no reconnection until the next connect request");
            RaiseError("Connection refused: " + (reason.empty() ? std::string("closed") : reason),
                       static_cast<ErrorCode>(closeCode));
        }
        ChangeState(ConnectionState::Disconnected);
        if (!allowReconnect) return;
        ChangeState(ConnectionState::WaitingToReconnect);
        waiting = true;
        const std::uint64_t generation = ++waitGeneration;
        reconnectTimer.expires_after(std::chrono::microseconds(
            static_cast<std::int64_t>(backOffMillis.load() * 1000.0 * options.BackOffScale)));
        reconnectTimer.async_wait([self = shared_from_this(), generation](const boost::system::error_code& ec) {
            if (ec || generation != self->waitGeneration || !self->waiting) return;
            self->waiting = false;
            self->backOffMillis.store(std::min(MaxBackoffMillis, self->backOffMillis.load() + BackOffMillisIncrement));
            self->ChangeState(ConnectionState::Connecting);
            self->DoConnect();
        });
    }

    // Set by a Shutdown running on the I/O thread itself (a handler dropped
    // the last connection object): that thread releases once its loop ends.
    bool releaseOnExit = false;

    void Run() {
        io.run();
        if (releaseOnExit) Release();
    }

    // Drops the socket, the timers and every queued handler (queued handlers
    // hold the core: destroying them ends that cycle), then the context. Only
    // once the loop has ended, by the one thread left that may touch them.
    void Release() {
        socket.reset();
        reconnectTimerOwner.reset();
        pongTimerOwner.reset();
        work.reset();
        ioOwner.reset();
    }

    void Shutdown() {
        if (stopped.exchange(true)) return;
        owner.store(nullptr);
        // Stopped while the work guard still holds the loop, and released only
        // after the join: the thread never frees the context under this call.
        io.stop();
        if (!thread.joinable()) return Release();
        if (thread.get_id() == std::this_thread::get_id()) {
            releaseOnExit = true;
            thread.detach();
            return;
        }
        thread.join();
        Release();
    }
};

namespace ConnectionDetail {

// The sockets of a "wss" and of a "ws" URL (TlsConnectionSocket.cpp,
// PlainConnectionSocket.cpp), not started.
std::shared_ptr<Socket> MakeTlsSocket(std::shared_ptr<Connection::Core> core, ParsedUrl url);
std::shared_ptr<Socket> MakePlainSocket(std::shared_ptr<Connection::Core> core, ParsedUrl url);

}  // namespace ConnectionDetail

}  // namespace Duvevoze::Client::Services::Realtime
