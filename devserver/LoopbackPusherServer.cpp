/*
 * Runs a WebSocket test server on the loopback address, with one Asio event loop on one thread of
 * its own. Test threads change settings and read records through state in Impl that one mutex
 * guards. Outgoing events are built here as JSON text and handed to PusherSocket, either for the
 * newest connection or for the connections subscribed to a channel. The authorization calls sign a
 * socket id and channel and record the answer. Stop must end the loop before the sessions are
 * released.
 */
#include "devserver/LoopbackPusherServer.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <boost/asio/ip/address.hpp>
#include <boost/asio/post.hpp>

#include <chrono>
#include <mutex>
#include <thread>
#include <utility>

#include <nlohmann/json.hpp>

#include "devserver/LoopbackPusherSocket.h"

namespace Dice::Testing {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using Json = nlohmann::ordered_json;

namespace {

// EVP_EncodeBlock writes four characters per started group of three bytes and then a terminating
// zero, hence the extra byte. Four input bytes give a buffer of 4 * 2 + 1 = 9 and n = 8; the
// resize drops the zero. Empty input gives an empty string.
std::string Base64(const Bytes& bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::string HexHmac(const std::string& key, const std::string& message) {
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
         message.size(), mac, &len);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < len; ++i) {
        // High half first, so the byte 0xa7 becomes "a7"; the 32 bytes of SHA-256 become 64
        // lower-case digits.
        out.push_back(hex[mac[i] >> 4]);
        out.push_back(hex[mac[i] & 15]);
    }
    return out;
}

}  // namespace

// Because the delegated constructor has completed by then, an exception from Start() still runs
// the destructor.
LoopbackPusherServer::LoopbackPusherServer() : LoopbackPusherServer(Held{}) { Start(); }

LoopbackPusherServer::LoopbackPusherServer(Held) : _impl(std::make_unique<Impl>()) {
    tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
    _impl->acceptor.open(endpoint.protocol());
    _impl->acceptor.set_option(asio::socket_base::reuse_address(true));
    _impl->acceptor.bind(endpoint);
    _impl->acceptor.listen();
    // The endpoint asked for port 0, so the system picks the number and it can be read only after
    // the bind.
    _port = _impl->acceptor.local_endpoint().port();
}

void LoopbackPusherServer::Start() {
    // Stop() does not reset this flag, so a stopped server stays stopped.
    if (_started) return;
    _started = true;
    // Comes before the thread starts, since run() returns as soon as the loop has no work. The
    // thread holds a plain pointer to Impl, which stays valid because the destructor joins first.
    PusherSocket::Accept(_impl.get());
    _impl->thread = std::thread([impl = _impl.get()] { impl->io.run(); });
}

// The join happens without the lock, because work still finishing on the loop may need it.
// Sessions are cleared only once that thread is gone, while the recorded frames and subscriptions
// stay readable. The joinable test allows repeated calls and a server that never started. Must not
// be called from the server's own thread, which cannot join itself.
void LoopbackPusherServer::Stop() {
    _impl->io.stop();
    if (_impl->thread.joinable()) _impl->thread.join();
    std::lock_guard<std::mutex> g(_impl->lock);
    _impl->sessions.clear();
}

LoopbackPusherServer::~LoopbackPusherServer() { Stop(); }

std::string LoopbackPusherServer::Host() const { return "127.0.0.1:" + std::to_string(_port); }

void LoopbackPusherServer::SetAnswerPings(bool answer) {
    std::lock_guard<std::mutex> g(_impl->lock);
    _impl->answerPings = answer;
}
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
void LoopbackPusherServer::RequireApplicationKey(std::optional<std::string> key) {
    std::lock_guard<std::mutex> g(_impl->lock);
    _impl->applicationKey = std::move(key);
}
// Replaces the number still outstanding rather than adding to it; 0 cancels the refusals left.
void LoopbackPusherServer::RefuseAuthorizations(int count) {
    std::lock_guard<std::mutex> g(_impl->lock);
    _impl->refuseAuthorizations = count;
}

void LoopbackPusherServer::SetAuthorizationCheck(AuthorizationCheck check) {
    std::lock_guard<std::mutex> g(_impl->lock);
    _impl->authorizationCheck = std::move(check);
}
void LoopbackPusherServer::SetSubscribedHandler(std::function<void(const std::string& channel)> handler) {
    std::lock_guard<std::mutex> g(_impl->lock);
    _impl->subscribedHandler = std::move(handler);
}

// The signed message is the socket id, a colon and the channel: "1.2" and "private-a" sign
// "1.2:private-a". The same pair always yields the same text, and no server state is touched, so
// callers may hold the lock.
std::string LoopbackPusherServer::AuthFor(const std::string& socketId, const std::string& channel) {
    return std::string(AppKey) + ":" + HexHmac(AppSecret, socketId + ":" + channel);
}

ScriptedReply LoopbackPusherServer::AuthorizeReply(const RecordedRequest& request) {
    std::string channel, socketId;
    for (const auto& f : ReadProtoFields(request.PlainBody)) {
        // A repeated field keeps its last value, and an absent one leaves the string empty.
        if (f.Number == 1) channel = f.Text();
        if (f.Number == 2) socketId = f.Text();
    }
    AuthorizationCheck check;
    {
        // Works on a copy, as SetAuthorizationCheck may replace the function while this one is
        // running.
        std::lock_guard<std::mutex> g(_impl->lock);
        check = _impl->authorizationCheck;
    }
    // Outside the lock: the check may look at the server's records itself.
    const bool allowed = !check || check(channel, request);
    std::lock_guard<std::mutex> g(_impl->lock);
    if (!allowed || _impl->refuseAuthorizations > 0) {
        // A refusal by the check does not use up the count. With a count of 1, a channel the check
        // turns down is refused, the next permitted one is refused too, and the one after is
        // answered. Refusals are not recorded.
        if (allowed) --_impl->refuseAuthorizations;
        return ScriptedReply::Envelope(ErrorEnvelope(403, 403, "Forbidden"), 403);
    }
    AnsweredAuthorization a{channel, socketId, AuthFor(socketId, channel)};
    // Recorded before the reply is returned, so the entry exists by the time a client can
    // subscribe with this auth.
    _impl->authorizations.push_back(a);
    return ScriptedReply::Envelope(DataEnvelope(ProtoWriter().String(1, a.Auth).Data()));
}

// Bypasses both the authorization check and the pending refusals.
std::string LoopbackPusherServer::AnswerAuthorization(const std::string& channel, const std::string& socketId) {
    std::lock_guard<std::mutex> g(_impl->lock);
    AnsweredAuthorization a{channel, socketId, AuthFor(socketId, channel)};
    _impl->authorizations.push_back(a);
    return a.Auth;
}

void LoopbackPusherServer::SendRaw(const std::string& text) {
    PusherSocket::OnNewest(_impl.get(), [text](WsSession& s) { PusherSocket::Send(s, text); });
}
// The data travels as a JSON string, not a nested object: {"a":1} is sent as "{\"a\":1}". dump()
// throws on text that is not valid UTF-8, so raw bytes need Base64 first.
void LoopbackPusherServer::PushEvent(const std::string& channel, const std::string& event, const std::string& dataText) {
    SendRaw(Json{{"event", event}, {"channel", channel}, {"data", dataText}}.dump());
}
void LoopbackPusherServer::PushServerEvent(const std::string& channel, const std::string& type, const Bytes& record) {
    PushEvent(channel, "ServerEvent", Json{{"Type", type}, {"Base64Data", Base64(record)}}.dump());
}
std::size_t LoopbackPusherServer::PublishEvent(const std::string& channel, const std::string& event,
                                              const std::string& dataText) {
    std::vector<std::shared_ptr<WsSession>> subscribers;
    {
        std::lock_guard<std::mutex> g(_impl->lock);
        for (const auto& session : _impl->sessions) {
            if (!PusherSocket::IsOpen(*session)) continue;
            const std::size_t id = PusherSocket::IdOf(*session);
            for (const auto& s : _impl->subscriptions)
                if (s.Connection == id && s.Channel == channel && s.AuthOk && !s.Unsubscribed) {
                    subscribers.push_back(session);
                    // One match is enough; a connection subscribed twice to the channel gets the
                    // event once.
                    break;
                }
        }
    }
    const std::string text = Json{{"event", event}, {"channel", channel}, {"data", dataText}}.dump();
    // Sending is posted to the loop so that it runs on the server's thread. The captured shared
    // pointers keep the sessions alive until then, and one posted task per event keeps successive
    // events from a caller in order.
    if (!subscribers.empty())
        asio::post(_impl->io, [subscribers, text] {
            for (const auto& session : subscribers) PusherSocket::Send(*session, text);
        });
    // Counts the connections chosen, not deliveries; one may close before the task runs.
    return subscribers.size();
}
std::size_t LoopbackPusherServer::PublishServerEvent(const std::string& channel, const std::string& type,
                                                    const Bytes& record) {
    return PublishEvent(channel, "ServerEvent", Json{{"Type", type}, {"Base64Data", Base64(record)}}.dump());
}
void LoopbackPusherServer::PushError(const std::string& message, std::optional<int> code) {
    // Unlike channel events, the data here is a nested object, and its code stays null when none
    // is given.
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
    // Malformed JSON throws here, before anything is sent; empty text leaves the field out.
    if (!userInfoJson.empty()) data["user_info"] = Json::parse(userInfoJson);
    PushEvent(channel, "pusher_internal:member_added", data.dump());
}
void LoopbackPusherServer::PushMemberRemoved(const std::string& channel, const std::string& userId) {
    PushEvent(channel, "pusher_internal:member_removed", Json{{"user_id", userId}}.dump());
}
void LoopbackPusherServer::CloseClean(std::uint16_t code, const std::string& reason) {
    PusherSocket::OnNewest(_impl.get(), [code, reason](WsSession& s) { PusherSocket::Close(s, code, reason); });
}
void LoopbackPusherServer::DropAbrupt() {
    PusherSocket::OnNewest(_impl.get(), [](WsSession& s) { PusherSocket::Drop(s); });
}

std::vector<ReceivedFrame> LoopbackPusherServer::Frames() const {
    std::lock_guard<std::mutex> g(_impl->lock);
    return _impl->frames;
}
std::vector<std::string> LoopbackPusherServer::FrameTexts(std::size_t connection) const {
    std::vector<std::string> out;
    // Frames() takes the lock and returns a copy, so this method must not lock the mutex itself.
    for (const auto& f : Frames())
        if (connection == 0 || f.Connection == connection) out.push_back(f.Text);
    return out;
}
std::vector<RecordedSubscription> LoopbackPusherServer::Subscriptions() const {
    std::lock_guard<std::mutex> g(_impl->lock);
    return _impl->subscriptions;
}
std::vector<ReceivedClose> LoopbackPusherServer::ClientCloses() const {
    std::lock_guard<std::mutex> g(_impl->lock);
    return _impl->clientCloses;
}
std::vector<AnsweredAuthorization> LoopbackPusherServer::Authorizations() const {
    std::lock_guard<std::mutex> g(_impl->lock);
    return _impl->authorizations;
}
std::vector<std::string> LoopbackPusherServer::Paths() const {
    std::lock_guard<std::mutex> g(_impl->lock);
    return _impl->paths;
}
std::size_t LoopbackPusherServer::ConnectionCount() const {
    std::lock_guard<std::mutex> g(_impl->lock);
    return _impl->connections;
}
std::size_t LoopbackPusherServer::OpenConnectionCount() const {
    std::lock_guard<std::mutex> g(_impl->lock);
    std::size_t n = 0;
    // The list may still hold closed sessions, so its size alone would not do.
    for (const auto& s : _impl->sessions)
        if (PusherSocket::IsOpen(*s)) ++n;
    return n;
}
std::string LoopbackPusherServer::SocketIdOf(std::size_t connection) const {
    std::lock_guard<std::mutex> g(_impl->lock);
    for (const auto& s : _impl->sessions)
        if (PusherSocket::IdOf(*s) == connection) return PusherSocket::SocketIdOf(*s);
    // An unknown connection gives an empty string, as does any number after Stop().
    return {};
}

// The condition runs on the calling thread with no lock held, so it may use the getters above. It
// is tested before the deadline, so even a zero timeout checks once, and a slow condition can
// overrun the timeout.
bool LoopbackPusherServer::WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace Dice::Testing
