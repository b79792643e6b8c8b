/*
 * Opens, drives and closes a websocket connection through a core object that has its own thread.
 * The public calls mostly post work to the core's io context, where the socket is replaced and
 * written to, while state, codes and the socket id are read back through atomics or a lock. Each
 * connect attempt parses and checks the URL, then picks a TLS, plain or refusing socket, so a
 * refused URL is reported through the same core callbacks as a closing socket. Stopping clears the
 * event handlers before it shuts the core down.
 */
#include "services/realtime/Connection.h"

#include <boost/asio/post.hpp>

#include <algorithm>
#include <atomic>
#include <string>

#include "services/ServicesLog.h"
#include "services/net/WebRequest.h"
#include "services/realtime/ConnectionCore.h"

namespace Duvevoze::Client::Services::Realtime {

namespace asio = boost::asio;

using ConnectionDetail::ParsedUrl;
using ConnectionDetail::Socket;

namespace {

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
    // User information before the host ("user@host") is refused rather than stripped.
    if (authority.empty() || authority.find('@') != std::string::npos) return std::nullopt;
    std::size_t colon = std::string::npos;
    if (authority[0] == '[') {
        const auto close = authority.find(']');
        if (close == std::string::npos) return std::nullopt;
        p.Host = authority.substr(1, close - 1);
        if (close + 1 < authority.size()) {
            // After the closing bracket only a port may follow. The colon is looked for here and
            // not from the start, since the address itself contains colons.
            if (authority[close + 1] != ':') return std::nullopt;
            colon = close + 1;
        }
    } else {
        colon = authority.find(':');
        p.Host = authority.substr(0, colon);
    }
    p.Port = colon == std::string::npos ? (p.Secure ? "443" : "80") : authority.substr(colon + 1);
    // A colon with nothing after it leaves an empty port, so "host:" is refused instead of getting
    // the default.
    if (p.Host.empty() || p.Port.empty() ||
        !std::all_of(p.Port.begin(), p.Port.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return p;
}

// Refuses the open as a socket would: reported, then closed.
class RefusedSocket final : public Socket {
public:
    RefusedSocket(std::shared_ptr<Connection::Core> core, std::string why) : _core(std::move(core)), _why(std::move(why)) {}
    void Start() override {
        auto self = shared_from_this();
        // Posted, not called directly, so the report comes after DoConnect has returned. `self`
        // keeps this socket alive until then.
        asio::post(_core->io, [self, this] {
            // The code and the reconnect flag are set before the error and the close are reported,
            // so whoever handles those already sees the refusal as final.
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

// A function-local static is initialised on first use, so the count is ready whichever socket is
// created first. Refused sockets are counted as well, through the base constructor.
std::atomic<std::size_t>& RealtimeLiveSockets() {
    static std::atomic<std::size_t> count{0};
    return count;
}

}  // namespace

ConnectionDetail::Socket::Socket() { ++RealtimeLiveSockets(); }
ConnectionDetail::Socket::~Socket() { --RealtimeLiveSockets(); }

std::size_t Connection::LiveSocketCount() { return RealtimeLiveSockets().load(); }

void Connection::Core::DoConnect() {
    if (socket) {
        // A socket replaced by a new open ends without reporting.
        auto old = std::move(socket);
        // The move has already emptied `socket`, so nothing that runs during the abort finds the
        // old one there.
        old->Abort();
    }
    if (waiting) {
        waiting = false;
        // cancel() cannot recall a timer handler that is already queued, so the generation moves
        // on as well.
        ++waitGeneration;
        reconnectTimer.cancel();
    }
    DisarmPongWatchdog();
    ServicesLog::Trace("Connecting to: " + url);
    ChangeState(ConnectionState::Connecting);
    // A refusal from an earlier attempt is forgotten here. This has to come before Start(), whose
    // refusing variant sets both values again.
    allowReconnect = true;
    refusedCode.store(0);
    {
        // SocketId() may read from another thread, and the id of the previous connection must not
        // outlive it.
        std::lock_guard<std::mutex> g(socketIdLock);
        socketId.reset();
    }
    auto self = shared_from_this();
    const auto parsed = ParseUrl(url);
    // Both checks are needed: the parser judges only the form, the rule only the scheme and host.
    // A well-formed ws URL to a remote host parses but can still be refused.
    if (!parsed || !Connection::IsUrlAllowed(url, options.AllowPlainSocket)) {
        socket = std::make_shared<RefusedSocket>(self, "The realtime URL is refused: only wss, or ws to a loopback or test server");
    } else if (parsed->Secure) {
        socket = ConnectionDetail::MakeTlsSocket(self, *parsed);
    } else {
        socket = ConnectionDetail::MakePlainSocket(self, *parsed);
    }
    socket->Start();
}

// The URL, options and owner are in place before the thread starts, so it sees them without a
// lock. No connection is opened until ConnectAsync.
Connection::Connection(std::string url, ConnectionOptions options) : _core(std::make_shared<Core>()) {
    _core->url = std::move(url);
    _core->options = std::move(options);
    _core->owner.store(this);
    // The thread keeps the core alive until it ends (also when detached).
    _core->thread = std::thread([core = _core] { core->Run(); });
}

Connection::~Connection() { Stop(); }

// Also runs from the destructor after an explicit stop, so Shutdown has to bear a second call.
void Connection::Stop() {
    DetachHandlers();
    _core->Shutdown();
}

// Asks for an orderly close and waits for it at most `limit`, then stops either way. In any state
// but Connected there is no wait.
void Connection::CloseAndStop(std::chrono::milliseconds limit) {
    DetachHandlers();
    if (!_core->stopped.load() && _core->state.load() == ConnectionState::Connected) {
        std::unique_lock<std::mutex> lock(_core->closedLock);
        asio::post(_core->io, [core = _core] { core->DoDisconnect(); });
        // The state is tested before waiting, so a close that is already done returns at once; the
        // lock is released during the wait.
        _core->closedSignal.wait_for(lock, limit, [this] { return _core->state.load() == ConnectionState::Disconnected; });
    }
    Stop();
}

void Connection::ConnectAsync() {
    if (_core->stopped.load()) return;
    // Set before the post, so State() shows Connecting as soon as this call returns.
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
        // Tested when the posted work runs, because the socket may have closed since the call.
        // Without a usable socket the watchdog stays unarmed, as no pong could come.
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
    // The same scheme and host rule as the HTTP road: wss as https, ws as http. [dc:realtime-wss-only]
    if (url.rfind("wss://", 0) == 0) return WebRequest::IsUrlAllowed("https://" + url.substr(6));
    if (url.rfind("ws://", 0) == 0) return allowPlain || WebRequest::IsUrlAllowed("http://" + url.substr(5));
    return false;
}

}  // namespace Duvevoze::Client::Services::Realtime
