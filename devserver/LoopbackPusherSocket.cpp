// The loopback realtime server's socket side: one websocket session per
// connection (the handshake, the frames read and answered, the texts pushed in
// order, the close after them). See LoopbackPusherSocket.h.
#include "devserver/LoopbackPusherSocket.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <atomic>
#include <deque>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

namespace Dice::Testing {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Json = nlohmann::ordered_json;

// Asynchronous calls capture self, so the session stays alive while one is pending. Control runs
// from Start through OnOpen into Read, which starts itself again after each frame it has handled.
struct WsSession : std::enable_shared_from_this<WsSession> {
    // A plain socket (no timeouts are used) and no permessage-deflate (never
    // offered by this server): Beast compiles neither the timed stream nor its
    // compression code for them.
    websocket::stream<tcp::socket, false> ws;
    LoopbackPusherServer::Impl* server;
    std::size_t id;
    std::string socketId;
    beast::flat_buffer buffer;
    http::request<http::string_body> request;
    std::deque<std::string> outbox;
    std::vector<std::string> early;
    std::optional<std::pair<std::uint16_t, std::string>> pendingClose;
    // Neither flag is set back to false, so a live session is one that is open and not closed.
    // Atomic because IsOpen may be asked on another thread than the one that sets them.
    std::atomic<bool> open{false};
    std::atomic<bool> closed{false};

    // With n = 1 the socket id is "1001.4242", with n = 2 "1002.8484", so an authorisation can be
    // tied to one connection.
    WsSession(tcp::socket s, LoopbackPusherServer::Impl* srv, std::size_t n)
        : ws(std::move(s)), server(srv), id(n), socketId(std::to_string(1000 + n) + "." + std::to_string(4242 * n)) {}

    void Start() {
        auto self = shared_from_this();
        // The request is read here, not by the websocket accept, so that its path can be recorded
        // and checked before the upgrade is answered.
        http::async_read(beast::get_lowest_layer(ws), buffer, request, [self](beast::error_code ec, std::size_t) {
            if (ec) return self->Drop();
            const std::string target(self->request.target());
            {
                std::lock_guard<std::mutex> g(self->server->lock);
                self->server->paths.push_back(target);
            }
            if (target.rfind("/app/", 0) != 0) return self->Drop();
            self->ws.async_accept(self->request, [self](beast::error_code ec2) {
                if (ec2) return self->Drop();
                // Must come before OnOpen: while open is false, Send parks texts in early. OnOpen
                // queues the greeting first, and the parked texts then follow it in the order they
                // were pushed.
                self->open = true;
                self->OnOpen();
                for (auto& text : std::exchange(self->early, {})) self->Send(std::move(text));
                self->Read();
            });
        });
    }

    void OnOpen() {
        std::optional<std::string> data;
        bool silent;
        std::uint16_t closeCode;
        std::optional<std::string> key;
        {
            // Copies the settings and lets go of the lock before anything is sent or closed, so
            // one connection sees one consistent set.
            std::lock_guard<std::mutex> g(server->lock);
            data = server->establishedData;
            silent = server->silentOnConnect;
            closeCode = server->closeOnConnect;
            key = server->applicationKey;
        }
        if (closeCode != 0) return Close(closeCode, "refused by the test");
        if (key) {
            // "/app/{key}?protocol=...": the key is the path's last part.
            const std::string target(request.target());
            // For "/app/abc?protocol=7" the "?" is at 8, so 8 - 5 = 3 characters from position 5
            // give "abc"; without a "?" the rest of the path is the key.
            const std::string given = target.substr(5, target.find('?') == std::string::npos ? std::string::npos : target.find('?') - 5);
            if (given != *key) return Close(4001, "Application does not exist");
        }
        if (silent) return;
        // The data is itself JSON text inside a JSON string, so the client has to parse it a
        // second time. A configured establishedData goes out word for word.
        const std::string text = data.value_or(Json{{"socket_id", socketId}, {"activity_timeout", 120}}.dump());
        Send(Json{{"event", "pusher:connection_established"}, {"data", text}}.dump());
    }

    void Read() {
        auto self = shared_from_this();
        ws.async_read(buffer, [self](beast::error_code ec, std::size_t) {
            if (ec) {
                // A Close frame from the client (Beast has answered it).
                if (ec == websocket::error::closed) {
                    std::lock_guard<std::mutex> g(self->server->lock);
                    self->server->clientCloses.push_back({self->id, static_cast<std::uint16_t>(self->ws.reason().code)});
                }
                self->closed = true;
                return;
            }
            const std::string text = beast::buffers_to_string(self->buffer.data());
            // Beast appends to the buffer, so the handled frame has to go or the next one would
            // arrive joined to it.
            self->buffer.consume(self->buffer.size());
            self->OnFrame(text);
            self->Read();
        });
    }

    void OnFrame(const std::string& text) {
        {
            std::lock_guard<std::mutex> g(server->lock);
            // Recorded before parsing, so a text that is not JSON is kept here too, although it
            // gets no answer.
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
            // Names with these prefixes need a signature: "private-a" does, while "news" is
            // accepted without one.
            const bool needsAuth = s.Channel.rfind("private-", 0) == 0 || s.Channel.rfind("presence-", 0) == 0;
            {
                std::lock_guard<std::mutex> g(server->lock);
                if (!needsAuth) {
                    s.AuthOk = true;
                } else {
                    // Channel, socket id and signature must all match. An authorisation given for
                    // connection 1 (socket id "1001.4242") does not count for connection 2, so a
                    // client has to ask again after reconnecting.
                    for (const auto& a : server->authorizations)
                        if (a.Channel == s.Channel && a.SocketId == socketId && s.Auth && *s.Auth == a.Auth) s.AuthOk = true;
                }
                server->subscriptions.push_back(s);
            }
            if (s.AuthOk) {
                Send(Json{{"event", "pusher_internal:subscription_succeeded"}, {"channel", s.Channel}, {"data", "{}"}}.dump());
                std::function<void(const std::string&)> subscribed;
                {
                    std::lock_guard<std::mutex> g(server->lock);
                    // Copied out and called without the lock, since std::mutex is not recursive
                    // and the handler may use the server. The confirmation is queued first, so
                    // texts the handler pushes here come after it.
                    subscribed = server->subscribedHandler;
                }
                if (subscribed) subscribed(s.Channel);
            } else {
                Send(Json{{"event", "pusher:error"}, {"data", {{"message", "Invalid signature"}, {"code", nullptr}}}}.dump());
            }
        } else if (event == "pusher:unsubscribe" && message.contains("data") && message["data"].is_object()) {
            const std::string channel = message["data"].value("channel", "");
            std::lock_guard<std::mutex> g(server->lock);
            for (auto& s : server->subscriptions)
                if (s.Connection == id && s.Channel == channel) s.Unsubscribed = true;
        }
    }

    void Send(std::string text) {
        // Pushed before the handshake ended: sent after connection_established.
        if (!open) return early.push_back(std::move(text));
        // Beast allows one write at a time. A size of 1 means none was under way, so this call
        // starts it; otherwise the running write's handler goes on to this text.
        outbox.push_back(std::move(text));
        if (outbox.size() == 1) WriteNext();
    }

    void WriteNext() {
        if (!open || closed || outbox.empty()) return;
        auto self = shared_from_this();
        ws.text(true);
        // The buffer only points at the string, which therefore stays at the front of the outbox
        // until the handler pops it; push_back on a deque does not move it.
        ws.async_write(asio::buffer(outbox.front()), [self](beast::error_code ec, std::size_t) {
            self->outbox.pop_front();
            if (ec) return;
            // The close waits for the last text: with two queued and a Close after them, both are
            // written and the second handler closes.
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
            pendingClose = std::make_pair(code, reason);
            return;
        }
        auto self = shared_from_this();
        websocket::close_reason why(static_cast<websocket::close_code>(code), reason);
        ws.async_close(why, [self](beast::error_code) { self->closed = true; });
    }

    void Drop() {
        closed = true;
        beast::error_code ignored;
        auto& socket = beast::get_lowest_layer(ws);
        socket.shutdown(tcp::socket::shutdown_both, ignored);
        socket.close(ignored);
    }
};

namespace PusherSocket {

void Accept(LoopbackPusherServer::Impl* impl) {
    impl->acceptor.async_accept([impl](beast::error_code ec, tcp::socket socket) {
        // An error, such as the acceptor being closed, ends the chain; otherwise the handler
        // starts the next accept at its end.
        if (ec) return;
        std::shared_ptr<WsSession> session;
        {
            std::lock_guard<std::mutex> g(impl->lock);
            // Open ones only: a long-running server outlives any number of reconnections.
            std::size_t open = 0;
            for (const auto& s : impl->sessions)
                if (!s->closed) ++open;
            // Beyond the limit the socket is not moved into a session, so it closes when this
            // handler is done, and accepting goes on. Ids start at 1, because the counter is
            // raised before use.
            if (open < 256) {
                session = std::make_shared<WsSession>(std::move(socket), impl, ++impl->connections);
                impl->sessions.push_back(session);
            }
        }
        if (session) session->Start();
        Accept(impl);
    });
}

void OnNewest(LoopbackPusherServer::Impl* impl, std::function<void(WsSession&)> work) {
    // The newest connection is looked up when the work runs, not when it is posted; with none so
    // far the work is dropped.
    asio::post(impl->io, [impl, work = std::move(work)] {
        if (auto s = impl->Newest()) work(*s);
    });
}

void Send(WsSession& session, std::string text) { session.Send(std::move(text)); }
void Close(WsSession& session, std::uint16_t code, const std::string& reason) { session.Close(code, reason); }
void Drop(WsSession& session) { session.Drop(); }
bool IsOpen(const WsSession& session) { return session.open && !session.closed; }
std::size_t IdOf(const WsSession& session) { return session.id; }
const std::string& SocketIdOf(const WsSession& session) { return session.socketId; }

}  // namespace PusherSocket

}  // namespace Dice::Testing
