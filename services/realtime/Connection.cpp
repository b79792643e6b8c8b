#include "services/realtime/Connection.h"

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "services/ServicesLog.h"
#include "services/net/WebRequest.h"

namespace Duvevoze::Client::Services::Realtime {

namespace asio = boost::asio;
namespace ssl = boost::asio::ssl;
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;

namespace {

struct ParsedUrl {
    bool Secure = false;
    std::string Host;
    std::string Port;
    std::string Target;  // path and query
};

std::optional<ParsedUrl> ParseUrl(const std::string& url) {
    ParsedUrl p;
    std::string rest;
    if (url.rfind("wss://", 0) == 0) {
        p.Secure = true;
        rest = url.substr(6);
    } else if (url.rfind("ws://", 0) == 0) {
        rest = url.substr(5);
    } else {
        return std::nullopt;
    }
    const auto slash = rest.find_first_of("/?");
    std::string authority = rest.substr(0, slash);
    p.Target = slash == std::string::npos ? "/" : rest.substr(slash);
    if (!p.Target.empty() && p.Target[0] == '?') p.Target = "/" + p.Target;
    if (authority.empty() || authority.find('@') != std::string::npos) return std::nullopt;
    std::size_t colon = std::string::npos;
    if (authority[0] == '[') {
        const auto close = authority.find(']');
        if (close == std::string::npos) return std::nullopt;
        p.Host = authority.substr(1, close - 1);
        if (close + 1 < authority.size()) {
            if (authority[close + 1] != ':') return std::nullopt;
            colon = close + 1;
        }
    } else {
        colon = authority.find(':');
        p.Host = authority.substr(0, colon);
    }
    p.Port = colon == std::string::npos ? (p.Secure ? "443" : "80") : authority.substr(colon + 1);
    if (p.Host.empty() || p.Port.empty() ||
        !std::all_of(p.Port.begin(), p.Port.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return p;
}

// One socket: what the connection needs of it, whatever its layers.
class Socket : public std::enable_shared_from_this<Socket> {
public:
    virtual ~Socket() = default;
    virtual void Start() = 0;
    virtual void Write(std::string text) = 0;
    // The closing handshake; the read loop then ends with the close.
    virtual void Close() = 0;
    // Drops the TCP connection at once; the read loop ends with an error.
    virtual void Abort() = 0;
    virtual bool IsClosingOrClosed() const = 0;
};

}  // namespace

struct Connection::Core : std::enable_shared_from_this<Core> {
    // Released (with everything queued on it) once the I/O thread has stopped:
    // by the joining destructor, or by that thread itself when detached.
    std::unique_ptr<asio::io_context> ioOwner = std::make_unique<asio::io_context>();
    asio::io_context& io = *ioOwner;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work{io.get_executor()};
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
    std::shared_ptr<Socket> socket;
    bool waiting = false;
    std::uint64_t waitGeneration = 0;
    std::optional<asio::steady_timer> reconnectTimerOwner{std::in_place, io};
    std::optional<asio::steady_timer> pongTimerOwner{std::in_place, io};
    asio::steady_timer& reconnectTimer = *reconnectTimerOwner;
    asio::steady_timer& pongTimer = *pongTimerOwner;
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

    bool IsCurrent(const Socket* s) const { return socket && socket.get() == s; }

    void DoConnect();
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
        pongTimer.async_wait([self = shared_from_this(), generation](const beast::error_code& ec) {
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
    void OnFrame(const Socket* s) {
        if (IsCurrent(s)) DisarmPongWatchdog();
    }
    void OnOpenFailed(const Socket* s, const std::string& message) {
        if (!IsCurrent(s)) return;
        RaiseError(message, ErrorCode::Unkown);
        OnClosed(s, 0, {});
    }
    void OnMessage(const Socket* s, const std::string& text) {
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
    void OnClosed(const Socket* s, int closeCode, const std::string& reason) {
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
        reconnectTimer.async_wait([self = shared_from_this(), generation](const beast::error_code& ec) {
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

namespace {

template <class Stream>
class SocketOf final : public Socket {
public:
    SocketOf(std::shared_ptr<Connection::Core> core, ParsedUrl url, std::unique_ptr<Stream> ws,
             std::shared_ptr<ssl::context> tls)
        : _core(std::move(core)), _url(std::move(url)), _tls(std::move(tls)), _ws(std::move(ws)),
          _resolver(_core->io) {}

    void Start() override {
        auto self = Self();
        _resolver.async_resolve(_url.Host, _url.Port, [self](const beast::error_code& ec, tcp::resolver::results_type results) {
            if (ec || self->_closing) return self->Failed("Cannot resolve the realtime host: " + ec.message());
            auto& layer = beast::get_lowest_layer(*self->_ws);
            layer.expires_after(self->_core->options.HandshakeTimeout);
            layer.async_connect(results, [self](const beast::error_code& ec2, const tcp::endpoint&) {
                if (ec2 || self->_closing) return self->Failed("Cannot connect to the realtime service: " + ec2.message());
                self->AfterTcp();
            });
        });
    }

    void Write(std::string text) override {
        _outbox.push_back(std::move(text));
        if (_outbox.size() == 1 && _open) WriteNext();
    }

    void Close() override {
        if (_closing) return;
        _closing = true;
        if (!_open) return Abort();
        if (_outbox.empty()) StartClose();
    }

    void Abort() override {
        _closing = true;
        // Before the socket is open an abort also ends the resolve, so a
        // stopped or replaced socket never connects afterwards.
        _resolver.cancel();
        beast::error_code ignored;
        auto& socket = beast::get_lowest_layer(*_ws).socket();
        socket.shutdown(tcp::socket::shutdown_both, ignored);
        socket.close(ignored);
    }

    bool IsClosingOrClosed() const override { return _closing || _closed; }

private:
    std::shared_ptr<SocketOf> Self() { return std::static_pointer_cast<SocketOf>(shared_from_this()); }

    // The opening ends: a failure is reported, a stop asked for (closed or
    // aborted before the socket was open) just closes.
    void Failed(const std::string& message) {
        if (_closed) return;
        _closed = true;
        if (_closing) _core->OnClosed(this, 0, {});
        else _core->OnOpenFailed(this, message);
    }

    void AfterTcp() {
        auto self = Self();
        if constexpr (std::is_same_v<Stream, websocket::stream<beast::ssl_stream<beast::tcp_stream>>>) {
            auto& tls = _ws->next_layer();
            if (!SSL_set_tlsext_host_name(tls.native_handle(), _url.Host.c_str()))
                return Failed("Cannot set the TLS server name");
            tls.set_verify_callback(ssl::host_name_verification(_url.Host));
            tls.async_handshake(ssl::stream_base::client, [self](const beast::error_code& ec) {
                if (ec || self->_closing) return self->Failed("TLS handshake with the realtime service failed: " + ec.message());
                self->Upgrade();
            });
        } else {
            Upgrade();
        }
    }

    void Upgrade() {
        auto self = Self();
        beast::get_lowest_layer(*_ws).expires_never();
        websocket::stream_base::timeout timeouts{};
        timeouts.handshake_timeout = _core->options.HandshakeTimeout;
        timeouts.idle_timeout = websocket::stream_base::none();
        timeouts.keep_alive_pings = false;
        _ws->set_option(timeouts);
        // Called only inside this socket's reads, which hold it alive (a
        // captured shared pointer here would keep the socket alive for ever).
        _ws->control_callback([this](websocket::frame_type, beast::string_view) { _core->OnFrame(this); });
        const std::string host = _url.Host.find(':') != std::string::npos ? "[" + _url.Host + "]:" + _url.Port
                                                                         : _url.Host + ":" + _url.Port;
        _ws->async_handshake(host, _url.Target, [self](const beast::error_code& ec) {
            if (ec) return self->Failed("WebSocket handshake with the realtime service failed: " + ec.message());
            self->_open = true;
            self->_ws->text(true);
            if (self->_closing) {
                self->StartClose();
            } else if (!self->_outbox.empty()) {
                self->WriteNext();
            }
            self->ReadNext();
        });
    }

    void ReadNext() {
        auto self = Self();
        _ws->async_read(_buffer, [self](const beast::error_code& ec, std::size_t) {
            if (ec) return self->Ended(ec);
            self->_core->OnFrame(self.get());
            const std::string text = beast::buffers_to_string(self->_buffer.data());
            self->_buffer.consume(self->_buffer.size());
            self->_core->OnMessage(self.get(), text);
            if (!self->_closed) self->ReadNext();
        });
    }

    void WriteNext() {
        auto self = Self();
        _ws->async_write(asio::buffer(_outbox.front()), [self](const beast::error_code& ec, std::size_t) {
            if (!self->_outbox.empty()) self->_outbox.pop_front();
            if (ec) {
                self->_core->RaiseError("Sending to the realtime service failed: " + ec.message(), ErrorCode::Unkown);
                return self->Abort();
            }
            if (!self->_outbox.empty()) return self->WriteNext();
            if (self->_closing && !self->_closeSent) self->StartClose();
        });
    }

    void StartClose() {
        if (_closeSent) return;
        _closeSent = true;
        auto self = Self();
        _ws->async_close(websocket::close_code::normal, [self](const beast::error_code& ec) {
            if (ec) self->Abort();
        });
    }

    void Ended(const beast::error_code& ec) {
        if (_closed) return;
        _closed = true;
        int code = 0;
        std::string reason;
        if (ec == websocket::error::closed) {
            code = static_cast<int>(_ws->reason().code);
            reason = std::string(_ws->reason().reason.c_str());
        }
        _core->OnClosed(this, code, reason);
    }

    std::shared_ptr<Connection::Core> _core;
    ParsedUrl _url;
    std::shared_ptr<ssl::context> _tls;  // outlives the stream that uses it
    std::unique_ptr<Stream> _ws;
    tcp::resolver _resolver;
    beast::flat_buffer _buffer;
    std::deque<std::string> _outbox;
    bool _open = false;
    bool _closing = false;
    bool _closeSent = false;
    bool _closed = false;
};

// Refuses the open as a socket would: reported, then closed.
class RefusedSocket final : public Socket {
public:
    RefusedSocket(std::shared_ptr<Connection::Core> core, std::string why) : _core(std::move(core)), _why(std::move(why)) {}
    void Start() override {
        auto self = shared_from_this();
        asio::post(_core->io, [self, this] {
            _core->refusedCode.store(static_cast<int>(ErrorCode::MustConnectOverSsl));
            _core->allowReconnect = false;
            _core->RaiseError(_why, ErrorCode::MustConnectOverSsl);
            _core->OnClosed(this, 0, {});
        });
    }
    void Write(std::string) override {}
    void Close() override {}
    void Abort() override {}
    bool IsClosingOrClosed() const override { return true; }

private:
    std::shared_ptr<Connection::Core> _core;
    std::string _why;
};

}  // namespace

void Connection::Core::DoConnect() {
    if (socket) {
        // A socket replaced by a new open ends without reporting.
        auto old = std::move(socket);
        old->Abort();
    }
    if (waiting) {
        waiting = false;
        ++waitGeneration;
        reconnectTimer.cancel();
    }
    DisarmPongWatchdog();
    ServicesLog::Trace("Connecting to: " + url);
    ChangeState(ConnectionState::Connecting);
    allowReconnect = true;
    refusedCode.store(0);
    {
        std::lock_guard<std::mutex> g(socketIdLock);
        socketId.reset();
    }
    auto self = shared_from_this();
    const auto parsed = ParseUrl(url);
    if (!parsed || !Connection::IsUrlAllowed(url, options.AllowPlainSocket)) {
        socket = std::make_shared<RefusedSocket>(self, "The realtime URL is refused: only wss, or ws to a loopback or test server");
    } else if (parsed->Secure) {
        auto tls = std::make_shared<ssl::context>(ssl::context::tls_client);
        tls->set_default_verify_paths();
        tls->set_verify_mode(ssl::verify_peer);
        if (!options.TrustedCertificatesPem.empty()) {
            beast::error_code ec;
            tls->add_certificate_authority(asio::buffer(options.TrustedCertificatesPem), ec);
            if (ec) ServicesLog::Warn("Extra realtime trust anchors were not accepted: " + ec.message());
        }
        using Stream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;
        auto ws = std::make_unique<Stream>(io, *tls);
        socket = std::make_shared<SocketOf<Stream>>(self, *parsed, std::move(ws), tls);
    } else {
        using Stream = websocket::stream<beast::tcp_stream>;
        auto ws = std::make_unique<Stream>(io);
        socket = std::make_shared<SocketOf<Stream>>(self, *parsed, std::move(ws), nullptr);
    }
    socket->Start();
}

Connection::Connection(std::string url, ConnectionOptions options) : _core(std::make_shared<Core>()) {
    _core->url = std::move(url);
    _core->options = std::move(options);
    _core->owner.store(this);
    // The thread keeps the core alive until it ends (also when detached).
    _core->thread = std::thread([core = _core] { core->Run(); });
}

Connection::~Connection() { Stop(); }

void Connection::Stop() {
    DetachHandlers();
    _core->Shutdown();
}

void Connection::CloseAndStop(std::chrono::milliseconds limit) {
    DetachHandlers();
    if (!_core->stopped.load() && _core->state.load() == ConnectionState::Connected) {
        std::unique_lock<std::mutex> lock(_core->closedLock);
        asio::post(_core->io, [core = _core] { core->DoDisconnect(); });
        _core->closedSignal.wait_for(lock, limit, [this] { return _core->state.load() == ConnectionState::Disconnected; });
    }
    Stop();
}

void Connection::ConnectAsync() {
    if (_core->stopped.load()) return;
    _core->state.store(ConnectionState::Connecting);
    asio::post(_core->io, [core = _core] { core->DoConnect(); });
}

void Connection::Disconnect() {
    if (_core->stopped.load()) return;
    asio::post(_core->io, [core = _core] { core->DoDisconnect(); });
}

void Connection::SendAsync(std::string message) {
    if (_core->stopped.load()) return;
    asio::post(_core->io, [core = _core, message = std::move(message)]() mutable { core->DoSend(std::move(message)); });
}

void Connection::SendPing(std::string message) {
    if (_core->stopped.load()) return;
    asio::post(_core->io, [core = _core, message = std::move(message)]() mutable {
        if (!core->socket || core->socket->IsClosingOrClosed()) return;
        core->DoSend(std::move(message));
        core->ArmPongWatchdog();
    });
}

ConnectionState Connection::State() const { return _core->state.load(); }

std::optional<std::string> Connection::SocketId() const {
    std::lock_guard<std::mutex> g(_core->socketIdLock);
    return _core->socketId;
}

int Connection::BackOffMillis() const { return _core->backOffMillis.load(); }
int Connection::RefusedCode() const { return _core->refusedCode.load(); }
const std::string& Connection::Url() const { return _core->url; }

void Connection::DetachHandlers() {
    Error.Clear();
    Connected.Clear();
    ConnectionStateChanged.Clear();
    MessageRecieved.Clear();
}

bool Connection::IsUrlAllowed(const std::string& url, bool allowPlain) {
    // The same scheme and host rule as the HTTP road: wss as https, ws as http.
    if (url.rfind("wss://", 0) == 0) return WebRequest::IsUrlAllowed("https://" + url.substr(6));
    if (url.rfind("ws://", 0) == 0) return allowPlain || WebRequest::IsUrlAllowed("http://" + url.substr(5));
    return false;
}

}  // namespace Duvevoze::Client::Services::Realtime
