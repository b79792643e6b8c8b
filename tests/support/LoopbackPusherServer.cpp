/*
 * Plays a Pusher realtime server on a loopback port, so tests can watch a client connect,
 * authorize, subscribe and lose its connection. One background thread runs the sockets: an
 * accepted connection becomes a session that upgrades to a WebSocket, greets the client and then
 * answers its frames. Test calls that push or close are posted to that thread and act on the
 * newest session, while settings and recordings are shared under one lock. Authorizations answered
 * here are remembered, and a private or presence subscription succeeds only if it repeats one of
 * them.
 */
#include "tests/support/LoopbackPusherServer.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include <nlohmann/json.hpp>

namespace Dice::Testing {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Json = nlohmann::ordered_json;

namespace {

std::string Base64(const Bytes& bytes) {
    // One byte more than the Base64 text, because EVP_EncodeBlock also writes a closing NUL: 4
    // bytes of input need 8 characters and a buffer of 9. The resize below cuts the NUL off.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

// Gives the HMAC-SHA256 as lower-case hex, two characters a byte, so 64 in all.
std::string HexHmac(const std::string& key, const std::string& message) {
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
         message.size(), mac, &len);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < len; ++i) {
        out.push_back(hex[mac[i] >> 4]);
        out.push_back(hex[mac[i] & 15]);
    }
    return out;
}

}  // namespace

struct WsSession;

// State shared between the test's thread and the server's. `lock` guards the fields below it, and
// the handlers hold it only for short copies and appends, never while they send.
struct LoopbackPusherServer::Impl {
    asio::io_context io;
    tcp::acceptor acceptor{io};
    std::thread thread;

    mutable std::mutex lock;
    bool answerPings = true;
    bool silentOnConnect = false;
    // 0 means the connection is not closed on opening; another value is the WebSocket close code
    // to send.
    std::uint16_t closeOnConnect = 0;
    // When set, replaces the data text of the greeting as it stands, so a test can send a
    // malformed one.
    std::optional<std::string> establishedData;
    int refuseAuthorizations = 0;
    std::vector<ReceivedFrame> frames;
    std::vector<RecordedSubscription> subscriptions;
    std::vector<AnsweredAuthorization> authorizations;
    std::vector<std::string> paths;
    // Sessions stay listed after they close, so their socket ids can still be looked up.
    std::vector<std::shared_ptr<WsSession>> sessions;
    std::size_t connections = 0;

    // The newest connection counts even if it has closed or is still in its handshake.
    std::shared_ptr<WsSession> Newest() {
        std::lock_guard<std::mutex> g(lock);
        return sessions.empty() ? nullptr : sessions.back();
    }
};

// One client connection. Its handlers hold a shared pointer to it, so it outlives the operations
// it has started. The queues are used on the server's thread alone; `open` and `closed` are atomic
// because OpenConnectionCount reads them from the test's thread.
struct WsSession : std::enable_shared_from_this<WsSession> {
    websocket::stream<beast::tcp_stream> ws;
    LoopbackPusherServer::Impl* server;
    std::size_t id;
    std::string socketId;
    beast::flat_buffer buffer;
    http::request<http::string_body> request;
    // The front text is the one being written; the rest wait for it.
    std::deque<std::string> outbox;
    std::vector<std::string> early;
    // A close asked for while texts were still queued, carried out once the queue is empty.
    std::optional<std::pair<std::uint16_t, std::string>> pendingClose;
    std::atomic<bool> open{false};
    std::atomic<bool> closed{false};

    // The socket id follows from the connection number: connection 2 gets "1002.8484".
    WsSession(tcp::socket s, LoopbackPusherServer::Impl* srv, std::size_t n)
        : ws(std::move(s)), server(srv), id(n), socketId(std::to_string(1000 + n) + "." + std::to_string(4242 * n)) {}

    void Start() {
        auto self = shared_from_this();
        // The upgrade request is read by hand so that its path can be recorded and checked before
        // the WebSocket handshake, which then takes over the request already read.
        http::async_read(beast::get_lowest_layer(ws), buffer, request, [self](beast::error_code ec, std::size_t) {
            if (ec) return self->Drop();
            const std::string target(self->request.target());
            {
                std::lock_guard<std::mutex> g(self->server->lock);
                self->server->paths.push_back(target);
            }
            // The path was recorded above, so a test also sees the paths refused here.
            if (target.rfind("/app/", 0) != 0) return self->Drop();
            self->ws.async_accept(self->request, [self](beast::error_code ec2) {
                if (ec2) return;
                // The order matters: Send puts texts aside until `open` is set, OnOpen queues the
                // greeting first, and only then follow the texts pushed during the handshake.
                self->open = true;
                self->OnOpen();
                for (auto& text : std::exchange(self->early, {})) self->Send(std::move(text));
                self->Read();
            });
        });
    }

    // Copies the settings under the lock and sends after releasing it. A close code wins over
    // silence if both are set.
    void OnOpen() {
        std::optional<std::string> data;
        bool silent;
        std::uint16_t closeCode;
        {
            std::lock_guard<std::mutex> g(server->lock);
            data = server->establishedData;
            silent = server->silentOnConnect;
            closeCode = server->closeOnConnect;
        }
        if (closeCode != 0) return Close(closeCode, "refused by the test");
        if (silent) return;
        // The data is itself JSON text inside the JSON message, so it is dumped twice.
        const std::string text = data.value_or(Json{{"socket_id", socketId}, {"activity_timeout", 120}}.dump());
        Send(Json{{"event", "pusher:connection_established"}, {"data", text}}.dump());
    }

    void Read() {
        auto self = shared_from_this();
        ws.async_read(buffer, [self](beast::error_code ec, std::size_t) {
            if (ec) {
                self->closed = true;
                return;
            }
            const std::string text = beast::buffers_to_string(self->buffer.data());
            // Empties the buffer so that the next message does not start with this one's bytes.
            self->buffer.consume(self->buffer.size());
            self->OnFrame(text);
            self->Read();
        });
    }

    // Records the frame before parsing it, so a test sees malformed ones too; those get no answer.
    void OnFrame(const std::string& text) {
        {
            std::lock_guard<std::mutex> g(server->lock);
            server->frames.push_back({id, text});
        }
        Json message;
        try {
            message = Json::parse(text);
        } catch (const std::exception&) {
            return;
        }
        const std::string event = message.value("event", "");
        if (event == "pusher:ping") {
            bool answer;
            {
                std::lock_guard<std::mutex> g(server->lock);
                answer = server->answerPings;
            }
            if (answer) Send(Json{{"event", "pusher:pong"}, {"data", "{}"}}.dump());
        } else if (event == "pusher:subscribe" && message.contains("data") && message["data"].is_object()) {
            const Json& data = message["data"];
            RecordedSubscription s;
            s.Connection = id;
            s.Channel = data.value("channel", "");
            if (data.contains("auth") && data["auth"].is_string()) s.Auth = data["auth"].get<std::string>();
            if (data.contains("channel_data") && data["channel_data"].is_string())
                s.ChannelData = data["channel_data"].get<std::string>();
            // Channels with other prefixes are public and succeed without an auth string.
            const bool needsAuth = s.Channel.rfind("private-", 0) == 0 || s.Channel.rfind("presence-", 0) == 0;
            {
                std::lock_guard<std::mutex> g(server->lock);
                if (!needsAuth) {
                    s.AuthOk = true;
                } else {
                    // Compares with the answers given earlier instead of computing the signature
                    // anew. Channel, socket id and auth text must all match, so an auth string
                    // obtained for an earlier connection fails on a new one.
                    for (const auto& a : server->authorizations)
                        if (a.Channel == s.Channel && a.SocketId == socketId && s.Auth && *s.Auth == a.Auth) s.AuthOk = true;
                }
                // Refused subscriptions are recorded as well, with AuthOk false, and before the
                // reply goes out, so a client's reaction to the reply finds the record in place.
                server->subscriptions.push_back(s);
            }
            if (s.AuthOk) {
                Send(Json{{"event", "pusher_internal:subscription_succeeded"}, {"channel", s.Channel}, {"data", "{}"}}.dump());
            } else {
                Send(Json{{"event", "pusher:error"}, {"data", {{"message", "Invalid signature"}, {"code", nullptr}}}}.dump());
            }
        }
    }

    void Send(std::string text) {
        // Pushed before the handshake ended: sent after connection_established.
        if (!open) return early.push_back(std::move(text));
        outbox.push_back(std::move(text));
        // A WebSocket stream allows one write at a time. A size of 1 means nothing was being
        // written; otherwise the running write's completion goes on with the queue. For A, B and C
        // sent in a row, A starts at once and B and C follow in turn.
        if (outbox.size() == 1) WriteNext();
    }

    void WriteNext() {
        if (!open || closed || outbox.empty()) return;
        auto self = shared_from_this();
        ws.text(true);
        // The buffer points into the front string, so that string is popped only when the write
        // has completed. Adding to the back of a deque leaves it in place.
        ws.async_write(asio::buffer(outbox.front()), [self](beast::error_code ec, std::size_t) {
            self->outbox.pop_front();
            if (ec) return;
            // The last queued text is out, so a close that waited for it can go ahead.
            if (self->outbox.empty() && self->pendingClose) {
                const auto [code, reason] = *std::exchange(self->pendingClose, std::nullopt);
                return self->Close(code, reason);
            }
            self->WriteNext();
        });
    }

    void Close(std::uint16_t code, const std::string& reason) {
        // After what was pushed before it.
        if (!outbox.empty()) {
            // A later close replaces one still waiting; WriteNext's completion picks it up.
            pendingClose = std::make_pair(code, reason);
            return;
        }
        auto self = shared_from_this();
        websocket::close_reason why(static_cast<websocket::close_code>(code), reason);
        ws.async_close(why, [self](beast::error_code) { self->closed = true; });
    }

    // Ends the TCP connection without a WebSocket close frame, so the client sees a lost
    // connection. Errors are ignored because the peer may already be gone.
    void Drop() {
        closed = true;
        beast::error_code ignored;
        auto& socket = beast::get_lowest_layer(ws).socket();
        socket.shutdown(tcp::socket::shutdown_both, ignored);
        socket.close(ignored);
    }
};

namespace {

void Accept(LoopbackPusherServer::Impl* impl) {
    impl->acceptor.async_accept([impl](beast::error_code ec, tcp::socket socket) {
        if (ec) return;
        std::shared_ptr<WsSession> session;
        {
            std::lock_guard<std::mutex> g(impl->lock);
            // Past 256 connections a socket is not moved into a session, so it closes when this
            // handler returns. Numbers start at 1, which leaves 0 free to mean all connections in
            // FrameTexts.
            if (impl->connections < 256) {
                session = std::make_shared<WsSession>(std::move(socket), impl, ++impl->connections);
                impl->sessions.push_back(session);
            }
        }
        if (session) session->Start();
        Accept(impl);
    });
}

// Runs `work` on the server's thread against the newest connection.
void OnNewest(LoopbackPusherServer::Impl* impl, std::function<void(WsSession&)> work) {
    // The newest session is picked when the work runs, not when it is asked for; with no session
    // yet the work is dropped.
    asio::post(impl->io, [impl, work = std::move(work)] {
        if (auto s = impl->Newest()) work(*s);
    });
}

}  // namespace

LoopbackPusherServer::LoopbackPusherServer() : _impl(std::make_unique<Impl>()) {
    tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
    _impl->acceptor.open(endpoint.protocol());
    _impl->acceptor.set_option(asio::socket_base::reuse_address(true));
    _impl->acceptor.bind(endpoint);
    _impl->acceptor.listen();
    // The system chose the port, as 0 was asked for.
    _port = _impl->acceptor.local_endpoint().port();
    // Gives `run` something to wait for; without it the thread would end at once.
    Accept(_impl.get());
    _impl->thread = std::thread([impl = _impl.get()] { impl->io.run(); });
}

LoopbackPusherServer::~LoopbackPusherServer() {
    _impl->io.stop();
    // Once the thread has ended no handler can touch a session, so they can be released below.
    if (_impl->thread.joinable()) _impl->thread.join();
    std::lock_guard<std::mutex> g(_impl->lock);
    _impl->sessions.clear();
}

std::string LoopbackPusherServer::Host() const { return "127.0.0.1:" + std::to_string(_port); }

void LoopbackPusherServer::SetAnswerPings(bool answer) {
    std::lock_guard<std::mutex> g(_impl->lock);
    _impl->answerPings = answer;
}
// Affects connections that open after the call; an empty optional brings back the built greeting.
void LoopbackPusherServer::SetEstablishedData(std::optional<std::string> dataText) {
    std::lock_guard<std::mutex> g(_impl->lock);
    _impl->establishedData = std::move(dataText);
}
void LoopbackPusherServer::SetSilentOnConnect(bool silent) {
    std::lock_guard<std::mutex> g(_impl->lock);
    _impl->silentOnConnect = silent;
}
void LoopbackPusherServer::SetCloseOnConnect(std::uint16_t closeCode) {
    std::lock_guard<std::mutex> g(_impl->lock);
    _impl->closeOnConnect = closeCode;
}
// Sets the number of refusals left and does not add to it: after a call with 2, the next two
// requests get 403 and the third is signed.
void LoopbackPusherServer::RefuseAuthorizations(int count) {
    std::lock_guard<std::mutex> g(_impl->lock);
    _impl->refuseAuthorizations = count;
}

// Pusher's auth format: the app key, a colon and the signature of socket id and channel. For
// socket "1001.4242" and channel "private-a" the signed text is "1001.4242:private-a".
std::string LoopbackPusherServer::AuthFor(const std::string& socketId, const std::string& channel) {
    return std::string(AppKey) + ":" + HexHmac(AppSecret, socketId + ":" + channel);
}

// Reads the channel from field 1 and the socket id from field 2, signs them and remembers the
// answer for the subscription check in OnFrame. A refused request is not remembered.
ScriptedReply LoopbackPusherServer::AuthorizeReply(const RecordedRequest& request) {
    std::string channel, socketId;
    for (const auto& f : ReadProtoFields(request.PlainBody)) {
        if (f.Number == 1) channel = f.Text();
        if (f.Number == 2) socketId = f.Text();
    }
    std::lock_guard<std::mutex> g(_impl->lock);
    if (_impl->refuseAuthorizations > 0) {
        --_impl->refuseAuthorizations;
        return ScriptedReply::Envelope(ErrorEnvelope(403, 403, "Forbidden"), 403);
    }
    AnsweredAuthorization a{channel, socketId, AuthFor(socketId, channel)};
    _impl->authorizations.push_back(a);
    return ScriptedReply::Envelope(DataEnvelope(ProtoWriter().String(1, a.Auth).Data()));
}

// Grants an authorization without an HTTP request, for a test that answers the client itself.
// Pending refusals neither apply nor are used up.
std::string LoopbackPusherServer::AnswerAuthorization(const std::string& channel, const std::string& socketId) {
    std::lock_guard<std::mutex> g(_impl->lock);
    AnsweredAuthorization a{channel, socketId, AuthFor(socketId, channel)};
    _impl->authorizations.push_back(a);
    return a.Auth;
}

// The text is sent unchecked, so it need not be valid JSON.
void LoopbackPusherServer::SendRaw(const std::string& text) {
    OnNewest(_impl.get(), [text](WsSession& s) { s.Send(text); });
}
void LoopbackPusherServer::PushEvent(const std::string& channel, const std::string& event, const std::string& dataText) {
    SendRaw(Json{{"event", event}, {"channel", channel}, {"data", dataText}}.dump());
}
void LoopbackPusherServer::PushServerEvent(const std::string& channel, const std::string& type, const Bytes& record) {
    // The record is wrapped twice: Base64 inside a JSON object, whose text becomes the event's
    // data string.
    PushEvent(channel, "ServerEvent", Json{{"Type", type}, {"Base64Data", Base64(record)}}.dump());
}
void LoopbackPusherServer::PushError(const std::string& message, std::optional<int> code) {
    // The code is sent as null unless one is given, so the key is present either way.
    Json data{{"message", message}, {"code", nullptr}};
    if (code) data["code"] = *code;
    SendRaw(Json{{"event", "pusher:error"}, {"data", data}}.dump());
}
void LoopbackPusherServer::PushPing() { SendRaw(Json{{"event", "pusher:ping"}, {"data", "{}"}}.dump()); }
void LoopbackPusherServer::PushSubscriptionSucceeded(const std::string& channel, const std::string& dataText) {
    PushEvent(channel, "pusher_internal:subscription_succeeded", dataText);
}
void LoopbackPusherServer::PushMemberAdded(const std::string& channel, const std::string& userId,
                                           const std::string& userInfoJson) {
    Json data{{"user_id", userId}};
    // The text is parsed so that it nests as an object; malformed text throws here, in the caller,
    // before anything is sent.
    if (!userInfoJson.empty()) data["user_info"] = Json::parse(userInfoJson);
    PushEvent(channel, "pusher_internal:member_added", data.dump());
}
void LoopbackPusherServer::PushMemberRemoved(const std::string& channel, const std::string& userId) {
    PushEvent(channel, "pusher_internal:member_removed", Json{{"user_id", userId}}.dump());
}
// Closes with a handshake, after the texts already queued.
void LoopbackPusherServer::CloseClean(std::uint16_t code, const std::string& reason) {
    OnNewest(_impl.get(), [code, reason](WsSession& s) { s.Close(code, reason); });
}
void LoopbackPusherServer::DropAbrupt() {
    OnNewest(_impl.get(), [](WsSession& s) { s.Drop(); });
}

std::vector<ReceivedFrame> LoopbackPusherServer::Frames() const {
    std::lock_guard<std::mutex> g(_impl->lock);
    return _impl->frames;
}
// Connection 0 gives the frames of all connections, in the order they arrived.
std::vector<std::string> LoopbackPusherServer::FrameTexts(std::size_t connection) const {
    std::vector<std::string> out;
    for (const auto& f : Frames())
        if (connection == 0 || f.Connection == connection) out.push_back(f.Text);
    return out;
}
std::vector<RecordedSubscription> LoopbackPusherServer::Subscriptions() const {
    std::lock_guard<std::mutex> g(_impl->lock);
    return _impl->subscriptions;
}
std::vector<AnsweredAuthorization> LoopbackPusherServer::Authorizations() const {
    std::lock_guard<std::mutex> g(_impl->lock);
    return _impl->authorizations;
}
std::vector<std::string> LoopbackPusherServer::Paths() const {
    std::lock_guard<std::mutex> g(_impl->lock);
    return _impl->paths;
}
// Counts connections ever accepted into a session, closed ones and refused paths included.
std::size_t LoopbackPusherServer::ConnectionCount() const {
    std::lock_guard<std::mutex> g(_impl->lock);
    return _impl->connections;
}
std::size_t LoopbackPusherServer::OpenConnectionCount() const {
    std::lock_guard<std::mutex> g(_impl->lock);
    std::size_t n = 0;
    // `open` stays true once the handshake is done, so `closed` has to be checked too.
    for (const auto& s : _impl->sessions)
        if (s->open && !s->closed) ++n;
    return n;
}
std::string LoopbackPusherServer::SocketIdOf(std::size_t connection) const {
    std::lock_guard<std::mutex> g(_impl->lock);
    for (const auto& s : _impl->sessions)
        if (s->id == connection) return s->socketId;
    // No connection has this number.
    return {};
}

// Tests the condition before the clock, so one that already holds succeeds even with a timeout of
// 0. It runs on the caller's thread with no lock held, so it may call the getters above.
bool LoopbackPusherServer::WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace Dice::Testing
