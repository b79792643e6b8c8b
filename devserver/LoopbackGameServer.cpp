#include "devserver/LoopbackGameServer.h"

#include "devserver/AnsweredRequests.h"
#include "devserver/DevServerDatabase.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <array>
#include <cctype>
#include <cstdint>
#include <ctime>
#include <iostream>
#include <map>

#include "dice/BuildSettings.h"

namespace Dice::Testing {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

// Compares without regard to ASCII case, as header names need. The cast to unsigned char matters
// because tolower is undefined for negative values other than EOF, which a plain char above 127
// can become.
bool IEquals(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Strips whitespace at both ends. A string of nothing but spaces is emptied by the first loop, so
// substr(0) then yields an empty string.
std::string Trimmed(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    std::size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return s.substr(i);
}

std::string ToLower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// XOR with one fixed byte is its own inverse, so the same function scrambles a reply and
// unscrambles a request.
Bytes Scrambled(Bytes b) {
    for (auto& v : b) v ^= Dice::BuildSettings::ScrambleByte;
    return b;
}

// A '%' with fewer than two characters after it is copied as it stands. "a%20b" becomes "a b": at
// i = 1 the digits "20" give 32, and i moves past them. A '+' is not turned into a space.
std::string PercentDecode(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // For "%41" the size is 3 and i + 2 is 2, so an escape at the very end is still decoded.
        if (s[i] == '%' && i + 2 < s.size()) {
            out.push_back(static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

// The server's side of the signature, written apart from the client's code.
std::string ExpectedSignature(const RecordedRequest& r) {
    // A request without the session header is signed with the default token, so both sides can
    // sign before a session exists.
    std::string token = Dice::BuildSettings::DefaultSessionToken;
    if (auto t = r.Header("X-Duvevoze-SessionToken")) token = *t;
    // The client signs its route relative to the base URL (the server's
    // root here): the path less the "/" that joins the two, with a "/" put in
    // front when the route has none of its own. "/x" and "//x" both sign "/x".
    std::string route = r.Path.empty() ? r.Path : r.Path.substr(1);
    if (route.empty() || route.front() != '/') route.insert(route.begin(), '/');
    // The message holds method, route, raw query and the encryption mark, each followed by a line
    // break except the mark, which the body's hex follows directly. The query goes in as sent,
    // still percent-encoded, and Encrypted must be set before this is called.
    std::string message = r.Method + "\n" + route + "\n" + r.Query + "\n" + (r.Encrypted ? "obfuscated" : "");
    static const char* hex = "0123456789ABCDEF";
    // The body is written as upper-case hex pairs joined by '-': the bytes 0x0A 0xFF give "0A-FF",
    // and an empty body adds nothing. These are the bytes on the wire, so a scrambled body is
    // signed in its scrambled form.
    for (std::size_t i = 0; i < r.Body.size(); ++i) {
        if (i) message.push_back('-');
        message.push_back(hex[r.Body[i] >> 4]);
        message.push_back(hex[r.Body[i] & 15]);
    }
    std::string key = std::string(Dice::BuildSettings::SigningPrefix) + token;
    // The whole key is upper-cased, token included, so tokens that differ only in case give the
    // same signature.
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(message.data()), message.size(), mac, &len);
    std::string out(64, '\0');
    // The 32-byte digest becomes 44 base64 characters plus a terminating NUL, 45 bytes in a buffer
    // of 64. EVP_EncodeBlock returns the length without the NUL, and the resize cuts the string to
    // it.
    out.resize(static_cast<std::size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), mac, static_cast<int>(len))));
    return out;
}

// Maps the verb number of a batch member to its method name: 2 gives "POST", and 6 or more gives
// "?" instead of reading past the table.
const char* VerbOfNumber(std::uint64_t n) {
    static const char* names[] = {"GET", "HEAD", "POST", "PUT", "DELETE", "PATCH"};
    return n < 6 ? names[n] : "?";
}

// An absent header counts as false, and " True " counts as true.
bool IsTrue(const std::optional<std::string>& v) { return v && ToLower(Trimmed(*v)) == "true"; }

}  // namespace

// Returns the first header of that name when it was sent more than once.
std::optional<std::string> RecordedRequest::Header(const std::string& name) const {
    for (const auto& [n, v] : RequestHeaders)
        if (IEquals(n, name)) return v;
    return std::nullopt;
}

// Returns the first match, decoded. A piece without '=' is passed over, while "k=" gives an empty
// string, which callers can tell from an absent key.
std::optional<std::string> RecordedRequest::QueryValue(const std::string& key) const {
    std::size_t start = 0;
    // With "a=1&b=2" the pieces start at 0 and 4; after the last one start is 8, past the size of
    // 7, and the loop ends. An empty query is gone through once with an empty piece.
    while (start <= Query.size()) {
        std::size_t end = Query.find('&', start);
        if (end == std::string::npos) end = Query.size();
        std::string piece = Query.substr(start, end - start);
        // The split comes before the decoding, so an encoded '=' or '&' inside a key or value
        // stays part of it.
        auto eq = piece.find('=');
        if (eq != std::string::npos && PercentDecode(piece.substr(0, eq)) == key) return PercentDecode(piece.substr(eq + 1));
        start = end + 1;
    }
    return std::nullopt;
}

ScriptedReply ScriptedReply::Envelope(Bytes body, int status) {
    ScriptedReply r;
    r.Body = std::move(body);
    r.Status = status;
    return r;
}
// The head is trickled along with the body, unlike Trickled, which sends the head at once. The
// step size is left at its default.
ScriptedReply ScriptedReply::TrickledWhole(Bytes body, std::chrono::milliseconds interval) {
    ScriptedReply r = Envelope(std::move(body));
    r.Behaviour = Mode::TrickleWhole;
    r.TrickleInterval = interval;
    return r;
}
// The count starts at the first byte of the status line, so a small afterBytes ends the connection
// within the head.
ScriptedReply ScriptedReply::Cut(Bytes body, std::size_t afterBytes) {
    ScriptedReply r = Envelope(std::move(body));
    r.Behaviour = Mode::CutShort;
    r.CutAfter = afterBytes;
    return r;
}
// Sent unscrambled even to an encrypted request, like an error page from something in front of the
// game server that knows nothing of the scrambling.
ScriptedReply ScriptedReply::Html(int status) {
    ScriptedReply r;
    r.Status = status;
    std::string page = "<html><body><h1>Server Error</h1></body></html>";
    r.Body.assign(page.begin(), page.end());
    r.ContentType = "text/html";
    r.ScrambleIfEncrypted = false;
    return r;
}
// With no body the session leaves out the Content-Type header too.
ScriptedReply ScriptedReply::Empty(int status) {
    ScriptedReply r;
    r.Status = status;
    r.Body.clear();
    return r;
}
// Nothing is sent at all: the connection is held open for this long and then closed.
ScriptedReply ScriptedReply::Stalled(std::chrono::milliseconds d) {
    ScriptedReply r;
    r.Behaviour = Mode::Stall;
    r.StallFor = d;
    return r;
}
// The head goes out whole, then the body in steps of bytesPerStep with the interval before each.
ScriptedReply ScriptedReply::Trickled(Bytes body, std::chrono::milliseconds interval, std::size_t bytesPerStep) {
    ScriptedReply r;
    r.Body = std::move(body);
    r.Behaviour = Mode::Trickle;
    r.TrickleInterval = interval;
    r.TrickleBytes = bytesPerStep;
    return r;
}
ScriptedReply ScriptedReply::Closed() {
    ScriptedReply r;
    r.Behaviour = Mode::AbruptClose;
    return r;
}

// Formats in UTC by way of gmtime_r, which fills the caller's own struct instead of a shared one.
// The epoch gives "Thu, 01 Jan 1970 00:00:00 GMT" in the default "C" locale.
std::string HttpDate(std::chrono::system_clock::time_point t) {
    std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    gmtime_r(&tt, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, "%a, %d %b %Y %H:%M:%S GMT", &tm);
    return buf;
}

// The answer when nothing is scripted and no handler is set. The heartbeat gets plain JSON that
// stays unscrambled, other paths a default-constructed reply.
ScriptedReply LoopbackGameServer::DefaultReply(const RecordedRequest& request) {
    if (request.Path == "/heartbeat") {
        ScriptedReply r;
        std::string json = "{\"Error\":null,\"IsSuccess\":true,\"Trace\":null}";
        r.Body.assign(json.begin(), json.end());
        r.ContentType = "application/json";
        r.ScrambleIfEncrypted = false;
        return r;
    }
    return ScriptedReply{};
}

struct LoopbackSession;

// The state shared by the server object, the accept loop and the sessions. Sessions hold a bare
// pointer to it, so it has to outlive them; the order of its members sees to that.
struct LoopbackGameServer::Impl {
    mutable std::mutex lock;
    std::deque<RecordedRequest> requests;  // the latest, bounded
    std::size_t requestsEver = 0;
    // The sum of KeptSize over the requests in the deque; Record changes both together under the
    // lock.
    std::size_t keptBodyBytes = 0;
    std::deque<ScriptedReply> anyReplies;
    std::map<std::string, std::deque<ScriptedReply>> routeReplies;
    Handler handler;
    BatchHandler batchHandler;
    std::optional<std::size_t> maxMemberReplies;
    std::size_t connections = 0;      // accepted, ever: names each connection
    std::size_t openConnections = 0;  // bounded: a runaway client cannot grow it
    AnsweredRequests* answered = nullptr;  // set before serving starts
    bool signaturesRequired = false;       // set before serving starts
    UnsignedAllowed allowedUnsigned;
    ServingLimits limits;
    // The open sessions by connection, touched on the serving thread only.
    std::map<std::size_t, std::weak_ptr<LoopbackSession>> live;
    // After the state above: the sessions still queued in the context when it
    // goes count themselves out of it.
    asio::io_context io;
    // Built on the context and so declared after it, which also destroys it first.
    tcp::acceptor acceptor{io};
    std::thread thread;

    // Counts the body twice, as sent and unscrambled: a recorded body of 1000 bytes takes 2000 of
    // the total.
    static std::size_t KeptSize(const RecordedRequest& r) { return r.Body.size() + r.PlainBody.size(); }

    // Adds a request to the bounded record. A body over the limit for one request is dropped and
    // marked by BodyKept, while the request itself stays in the record. The copy is made before
    // the lock is taken, to hold it for less time.
    void Record(const RecordedRequest& r) {
        RecordedRequest kept = r;
        if (kept.Body.size() > KeptBodyBytes) {
            kept.Body.clear();
            kept.PlainBody.clear();
            kept.BodyKept = false;
        }
        std::lock_guard<std::mutex> g(lock);
        ++requestsEver;
        keptBodyBytes += KeptSize(kept);
        requests.push_back(std::move(kept));
        // Drops the oldest requests until both bounds hold. The newest one stays even if it alone
        // exceeds the byte total, so a request just recorded can be looked up.
        while (requests.size() > KeptRequests || (keptBodyBytes > KeptBodiesTotal && requests.size() > 1)) {
            keptBodyBytes -= KeptSize(requests.front());
            requests.pop_front();
        }
    }

    // A request the client signs that came without its signature, or with
    // another: refused before anything is looked up or performed.
    std::optional<ScriptedReply> SignatureRefusal(const RecordedRequest& r) {
        // Members carry no signature of their own: the batch around them was checked before it was
        // opened.
        if (!signaturesRequired || r.SignatureValid || r.IsBatchMember) return std::nullopt;
        if (allowedUnsigned && allowedUnsigned(r)) return std::nullopt;
        std::cerr << "LoopbackGameServer: refused " << r.Method << " " << r.Path << " on connection " << r.Connection
                  << ": signature " << (r.Header("X-Duvevoze-Signature") ? "wrong" : "missing") << std::endl;
        return ScriptedReply::Envelope(ErrorEnvelope(-8, 400, "Request signature missing or invalid."), 400);
    }

    // The next scripted reply for the request, or (none) the handler that answers it.
    std::optional<ScriptedReply> Scripted(const RecordedRequest& r, Handler& h) {
        // A reply scripted for the route comes before one scripted for any request, and each is
        // used up by the request that gets it. The handler is copied out under the lock and called
        // by the caller after its release, so a handler may itself call PushReply or Requests
        // without locking the mutex twice.
        std::lock_guard<std::mutex> g(lock);
        auto it = routeReplies.find(r.Route());
        if (it != routeReplies.end() && !it->second.empty()) {
            ScriptedReply reply = std::move(it->second.front());
            it->second.pop_front();
            return reply;
        }
        if (!anyReplies.empty()) {
            ScriptedReply reply = std::move(anyReplies.front());
            anyReplies.pop_front();
            return reply;
        }
        h = handler;
        return std::nullopt;
    }

    // Serves single requests and batch members alike, so a scripted reply can be taken by a
    // member. With neither script nor handler, DefaultReply answers.
    ScriptedReply ReplyFor(const RecordedRequest& r) {
        Handler h;
        if (auto scripted = Scripted(r, h)) return *scripted;
        return Guarded([&] { return h ? h(r) : DefaultReply(r); });
    }

    // The nonce that makes a request one to perform once: a signed,
    // outermost request's "c_nonce".
    std::optional<std::string> OnceKey(const RecordedRequest& r) const {
        // Members are left out because the batch's own nonce covers them. Unsigned requests are
        // left out as well, so they are performed each time they arrive.
        if (!answered || !r.SignatureValid || r.IsBatchMember) return std::nullopt;
        auto nonce = r.QueryValue("c_nonce");
        if (!nonce || nonce->empty()) return std::nullopt;
        return nonce;
    }

    // The first answer fixed as it goes out (its date too), so that giving
    // it again gives the same bytes.
    static void Settle(ScriptedReply& reply) {
        // A date already set stays. Without this the session would fill in the current time at
        // each sending, and a repeat a second later would differ in its Date header.
        if (reply.SendDate && !reply.Date) reply.Date = HttpDate(std::chrono::system_clock::now());
    }

    // A request performed once [dc:devserver-request-once]: its answer kept
    // in the same transaction as what it did, so that a crash keeps both or
    // neither; a repeat gets the kept answer.
    ScriptedReply AnswerOnce(RecordedRequest& r, const std::string& nonce) {
        const std::string signature = r.Header("X-Duvevoze-Signature").value_or("");
        // When the lookup itself throws, Guarded returns the server error as a filled optional.
        // The request is then answered 500 and not performed, since it is unknown whether it was
        // performed before.
        if (auto kept = Guarded([&] { return std::optional<ScriptedReply>(FindKept(nonce, signature)); })) {
            Record(r);
            return *kept;
        }
        if (r.Path == "/$batch" || r.Path == "/$batchparallel") {
            // Its members are guarded one by one (a failing member must not
            // fail the others), so the batch keeps its answer after them.
            ScriptedReply reply = Perform(r);
            if (AnsweredRequests::Keepable(reply)) {
                Settle(reply);
                // A failure to keep the answer is only logged, and the batch's reply still goes
                // out. The returned ScriptedReply is a dummy: Guarded needs a result type that its
                // server error converts to.
                Guarded([&] {
                    answered->Keep(nonce, {signature, reply});
                    return ScriptedReply{};
                });
            }
            return reply;
        }
        // Recorded here and not in Perform, which this path skips; each path through Answer
        // records the request once.
        Record(r);
        Handler h;
        // A scripted reply is returned without being kept, so a repeat of the same nonce takes the
        // next script or reaches the handler.
        if (auto scripted = Scripted(r, h)) return *scripted;
        // The handler outside any catch inside the transaction: a failing
        // one rolls back what it wrote, then is answered as the server's error.
        return Guarded([&] {
            // Guarded stands outside the transaction: the exception has to pass through Atomically
            // first, or the writes of a failed handler would be committed.
            return DevServerDatabase::Atomically(answered->Database(), [&] {
                ScriptedReply reply = h ? h(r) : DefaultReply(r);
                if (AnsweredRequests::Keepable(reply)) {
                    Settle(reply);
                    answered->Keep(nonce, {signature, reply});
                }
                return reply;
            });
        });
    }

    // The kept answer for a repeated nonce; a refusal when the signature is
    // not the first request's (another request under a taken nonce).
    std::optional<ScriptedReply> FindKept(const std::string& nonce, const std::string& signature) {
        // The signature covers method, route, query and body, so an equal one means the same
        // request sent again. A different one under the same nonce gets 409 and not the first
        // request's answer.
        auto kept = answered->Find(nonce);
        if (!kept) return std::nullopt;
        if (kept->Signature == signature) return kept->Reply;
        return ScriptedReply::Envelope(ErrorEnvelope(-14, 409, "The request's nonce was used already"), 409);
    }

    // A fault in a handler is the server's own error, as a real server would
    // answer it, never the end of the serving thread.
    template <typename F>
    static auto Guarded(F&& f) -> decltype(f()) {
        // Runs f and turns an exception into the 500 reply. The result type is that of f, either a
        // ScriptedReply or an optional of one; in the optional case the error comes back as a
        // value, so callers treat it as a final answer.
        try {
            return f();
        } catch (const std::exception& e) {
            std::cerr << "LoopbackGameServer: a handler failed: " << e.what() << std::endl;
        } catch (...) {
            std::cerr << "LoopbackGameServer: a handler failed" << std::endl;
        }
        return ServerError();
    }
    static ScriptedReply ServerError() {
        return ScriptedReply::Envelope(ErrorEnvelope(-1, 500, "Internal server error"), 500);
    }

    // The one entry from a session. The signature is checked before the nonce, so a refused
    // request neither reads nor fills the kept answers.
    ScriptedReply Answer(RecordedRequest& r) {
        if (auto refused = SignatureRefusal(r)) {
            Record(r);
            return *refused;
        }
        if (const auto nonce = OnceKey(r)) return AnswerOnce(r, *nonce);
        return Perform(r);
    }

    // Performs a request without regard to its nonce. A batch is recorded first as a whole, then
    // each member on its own, so a batch of three adds four to the request count.
    ScriptedReply Perform(RecordedRequest& r) {
        bool batch = r.Path == "/$batch" || r.Path == "/$batchparallel";
        Record(r);
        if (!batch) return ReplyFor(r);

        BatchHandler bh;
        std::optional<std::size_t> cut;
        {
            std::lock_guard<std::mutex> g(lock);
            bh = batchHandler;
            cut = maxMemberReplies;
        }
        if (bh) {
            // An empty result from the batch handler means it declines, and the members are then
            // answered one by one below. If it throws, the whole batch is answered 500.
            if (auto custom = Guarded([&] { return bh(r); })) return *custom;
        }
        ProtoWriter reply;
        reply.Bool(2, true);
        std::vector<RecordedRequest> members;
        // All members are read before the first is performed, so a batch that is malformed near
        // its end has no effect at all.
        try {
            for (const auto& f : ReadProtoFields(r.Body)) {
                if (f.Number != 1) continue;
                RecordedRequest m;
                m.IsBatchMember = true;
                // Set because the signature check has already passed the enclosing batch, by its
                // signature or as an allowed exception.
                m.SignatureValid = true;
                m.Connection = r.Connection;
                for (const auto& mf : ReadProtoFields(f.Data)) {
                    if (mf.Number == 1) m.Path = "/" + mf.Text();
                    if (mf.Number == 2) m.Method = VerbOfNumber(mf.Value);
                    // The body comes as one numeric field per byte, so each occurrence adds one
                    // byte to it.
                    if (mf.Number == 3) m.Body.push_back(static_cast<std::uint8_t>(mf.Value));
                    // Field 4 holds a header and field 5 a query entry, each a nested message with
                    // the key in 1 and the value in 2. Query entries k=1 and v=2 are joined to
                    // "k=1&v=2".
                    if (mf.Number == 4 || mf.Number == 5) {
                        std::string k, v;
                        for (const auto& e : ReadProtoFields(mf.Data)) {
                            if (e.Number == 1) k = e.Text();
                            if (e.Number == 2) v = e.Text();
                        }
                        if (mf.Number == 4) m.RequestHeaders.emplace_back(k, v);
                        else m.Query += (m.Query.empty() ? "" : "&") + k + "=" + v;
                    }
                }
                // A member is sent under its batch's session, as a server reads it.
                if (!m.Header("X-Duvevoze-SessionToken"))
                    if (const auto session = r.Header("X-Duvevoze-SessionToken"))
                        m.RequestHeaders.emplace_back("X-Duvevoze-SessionToken", *session);
                // And from its batch's device: the client puts the device on the
                // batch's own address, not on each member's.
                for (const std::string key : {"c_app_data_id", "c_device"}) {
                    // A value the member brings itself wins over the batch's.
                    if (m.QueryValue(key) || !r.QueryValue(key)) continue;
                    for (std::size_t at = 0; at <= r.Query.size();) {
                        std::size_t end = r.Query.find('&', at);
                        if (end == std::string::npos) end = r.Query.size();
                        const std::string piece = r.Query.substr(at, end - at);  // as sent, still encoded
                        // Comparing with "key=" and not the bare key keeps a longer name with the
                        // same beginning from matching.
                        if (piece.compare(0, key.size() + 1, key + "=") == 0) {
                            m.Query += (m.Query.empty() ? "" : "&") + piece;
                            break;
                        }
                        at = end + 1;
                    }
                }
                // Read only now, since the member's headers may come after its body in the
                // message.
                m.Encrypted = IsTrue(m.Header("X-Duvevoze-Encrypted"));
                m.PlainBody = m.Encrypted ? Scrambled(m.Body) : m.Body;
                members.push_back(std::move(m));
            }
        } catch (const std::exception&) {
            return ScriptedReply::Envelope(ErrorEnvelope(-14, 400, "bad batch"), 400);
        }
        std::size_t n = 0;
        for (auto& m : members) {
            Record(m);
            ScriptedReply mr = ReplyFor(m);
            // Members past the limit are still recorded and performed; only their replies are
            // missing. With a limit of 2 and three members, n is 2 at the third and its reply is
            // dropped.
            if (cut && n >= *cut) continue;
            ++n;
            // Each reply body is scrambled by its own member's header, whatever the batch's header
            // says.
            reply.Bytes(101, m.Encrypted && mr.ScrambleIfEncrypted ? Scrambled(mr.Body) : mr.Body);
        }
        ScriptedReply out;
        out.Body = reply.Data();
        // The members' bodies are scrambled already where they need it, so the envelope around
        // them goes out as it is.
        out.ScrambleIfEncrypted = false;
        return out;
    }
};

// One connection: its requests read one after another, each answered before
// the next is read. Its phase says whether it may be cut to make room.
struct LoopbackSession : std::enable_shared_from_this<LoopbackSession> {
    // Idle waits for a first byte, Head reads the head and body, Busy answers or refuses, and Cut
    // has been closed by the server. Only Idle and Head run against the deadline and may be closed
    // to make room.
    enum class Phase { Idle, Head, Busy, Cut };
    using Clock = std::chrono::steady_clock;

    tcp::socket socket;
    // Not owned; the session's destructor still uses it.
    LoopbackGameServer::Impl* server;
    std::size_t id;
    // Kept across requests, because a read may bring in the start of the next request.
    beast::flat_buffer buffer;
    std::optional<http::request_parser<http::vector_body<std::uint8_t>>> parser;
    asio::steady_timer timer;     // the scripted stalls and trickles
    asio::steady_timer deadline;  // the idle and head time-outs
    Phase phase = Phase::Busy;
    // MakeRoom compares these to find the longest wait. A steady clock keeps a change of the
    // system time from upsetting the order.
    Clock::time_point since = Clock::now();  // when the phase began
    std::string head;
    Bytes body;
    std::size_t offset = 0;
    ScriptedReply reply;

    LoopbackSession(tcp::socket s, LoopbackGameServer::Impl* srv, std::size_t n)
        : socket(std::move(s)), server(srv), id(n), timer(socket.get_executor()), deadline(socket.get_executor()) {}
    // The last handler holding the session has run: its connection is gone.
    ~LoopbackSession() {
        // The map of live sessions belongs to the serving thread and needs no lock, but the count
        // is also read by OpenConnectionCount from other threads.
        server->live.erase(id);
        std::lock_guard<std::mutex> g(server->lock);
        --server->openConnections;
    }

    bool Waiting() const { return phase == Phase::Idle || phase == Phase::Head; }

    // Changes the phase and replaces the deadline of the previous one; without a limit the new
    // phase has none.
    void Enter(Phase next, std::optional<std::chrono::milliseconds> limit) {
        phase = next;
        since = Clock::now();
        deadline.cancel();
        if (!limit) return;
        deadline.expires_after(*limit);
        // The timer holds the session only weakly: a connection gone ends it.
        deadline.async_wait([weak = weak_from_this(), next](beast::error_code ec) {
            // The phase is checked as well as the error, because a timer that expired just before
            // its cancellation still runs its handler without one.
            auto self = weak.lock();
            if (ec || !self || self->phase != next) return;
            if (next == Phase::Idle) return self->Cut();
            self->Refuse(408, "Request Timeout");
        });
    }

    // Waits for a request to begin, then reads its head and its body, each
    // against the limits.
    void Read() {
        // A parser serves a single message, so each request gets a fresh one, and the limits have
        // to be set on it again.
        parser.emplace();
        parser->header_limit(static_cast<std::uint32_t>(std::min<std::size_t>(server->limits.MaxHeadBytes, UINT32_MAX)));
        parser->body_limit(server->limits.MaxBodyBytes);
        // Bytes already in the buffer would not wake a wait on the socket, so the idle wait is
        // skipped for them.
        if (buffer.size() > 0) return ReadHead();  // the next request came with the last
        Enter(Phase::Idle, server->limits.IdleTimeout);
        socket.async_wait(tcp::socket::wait_read, [self = shared_from_this()](beast::error_code ec) {
            // Cutting the session cancels this wait, and the phase shows it even if the wait had
            // already completed.
            if (ec || self->phase != Phase::Idle) return self->Close();
            self->ReadHead();
        });
    }

    void ReadHead() {
        // One time limit spans the head and the body, since Busy is entered only when the body is
        // complete.
        Enter(Phase::Head, server->limits.HeadTimeout);
        http::async_read_header(socket, buffer, *parser, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) return self->Failed(ec);
            // A Content-Length past the limit was refused with the head, before any of the body was read.
            http::async_read(self->socket, self->buffer, *self->parser, [self](beast::error_code ec2, std::size_t) {
                if (ec2) return self->Failed(ec2);
                if (self->phase != Phase::Head) return;  // timed out meanwhile
                self->Enter(Phase::Busy, std::nullopt);
                self->OnRequest();
            });
        });
    }

    void Failed(beast::error_code ec) {
        // Refuse changes the phase before it cancels the read, so the cancelled read ends up here
        // and returns. Closing instead would cut off the 408 being written.
        if (phase != Phase::Head) return;  // answered or cut already
        if (ec == http::error::body_limit) return Refuse(413, "Payload Too Large");
        if (ec == http::error::header_limit) return Refuse(431, "Request Header Fields Too Large");
        // Other errors, such as the client closing between two requests, end the connection
        // without an answer.
        Close();
    }

    // A status line and nothing else, then the connection ends. What the
    // client still sends is read and thrown away for a moment, so that the
    // close does not reset the answer away before the client reads it.
    void Refuse(int status, const char* reason) {
        // Comes first: it stops the deadline and keeps MakeRoom from choosing this session while
        // the refusal goes out.
        Enter(Phase::Busy, std::nullopt);
        beast::error_code ignored;
        socket.cancel(ignored);  // a head still being read (timed out) is read no further
        std::cerr << "LoopbackGameServer: answered " << status << " " << reason << " on connection " << id << std::endl;
        // Held by a shared pointer that the write handler captures, since the buffer must live
        // until the write ends.
        auto line = std::make_shared<std::string>("HTTP/1.1 " + std::to_string(status) + " " + reason +
                                                  "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        asio::async_write(socket, asio::buffer(*line), [self = shared_from_this(), line](beast::error_code ec, std::size_t) {
            if (ec) return self->Close();
            beast::error_code unsent;
            // Ends only the sending side, which tells the client that the answer is complete while
            // its remaining bytes can still be read.
            self->socket.shutdown(tcp::socket::shutdown_send, unsent);
            // Bounds the draining for a client that goes on sending or never closes.
            self->timer.expires_after(std::chrono::seconds(2));
            self->timer.async_wait([self](beast::error_code) { self->Close(); });
            self->Drain(std::make_shared<std::array<char, 16 * 1024>>());
        });
    }

    // Reads again after each read until an error or the client's end of stream. The handler
    // carries the scratch buffer along, so all reads share one allocation.
    void Drain(std::shared_ptr<std::array<char, 16 * 1024>> scratch) {
        socket.async_read_some(asio::buffer(*scratch), [self = shared_from_this(), scratch](beast::error_code ec, std::size_t) {
            if (ec) return self->Close();
            self->Drain(scratch);
        });
    }

    // Made room for a newer connection, or idle too long.
    void Cut() {
        phase = Phase::Cut;
        Close();
    }

    // Cancels whatever is pending; the handlers then run with an error and let go of the session,
    // which destroys it. It may run more than once, as those handlers call it again, and the
    // errors of a closed socket are ignored.
    void Close() {
        beast::error_code ignored;
        deadline.cancel();
        timer.cancel();
        socket.shutdown(tcp::socket::shutdown_both, ignored);
        socket.close(ignored);
    }

    // Builds the record, gets the reply and starts sending it. The handler runs right here on the
    // serving thread, so a slow one holds up the other connections too.
    void OnRequest() {
        auto req = parser->release();
        RecordedRequest r;
        r.Connection = id;
        r.Method = std::string(req.method_string());
        std::string target(req.target());
        auto q = target.find('?');
        // Without a '?' q is npos, and substr takes the whole target as the path. "/a?b=1" gives
        // the path "/a" and the query "b=1".
        r.Path = target.substr(0, q);
        r.Query = q == std::string::npos ? "" : target.substr(q + 1);
        for (const auto& field : req) r.RequestHeaders.emplace_back(std::string(field.name_string()), std::string(field.value()));
        r.Body = std::move(req.body());
        r.Encrypted = IsTrue(r.Header("X-Duvevoze-Encrypted"));
        r.PlainBody = r.Encrypted ? Scrambled(r.Body) : r.Body;
        auto sig = r.Header("X-Duvevoze-Signature");
        // Needs the method, path, query, headers, body and Encrypted filled in above, as the
        // expected signature is computed from them.
        r.SignatureValid = sig && *sig == ExpectedSignature(r);
        reply = server->Answer(r);
        offset = 0;

        if (reply.Behaviour == ScriptedReply::Mode::AbruptClose) return Close();
        if (reply.Behaviour == ScriptedReply::Mode::Stall) {
            timer.expires_after(reply.StallFor);
            timer.async_wait([self = shared_from_this()](beast::error_code) { self->Close(); });
            return;
        }
        // Scrambled only when the client asked for it and the reply allows it; the signature and
        // length below are taken from these final bytes.
        body = r.Encrypted && reply.ScrambleIfEncrypted ? Scrambled(reply.Body) : reply.Body;
        head = "HTTP/1.1 " + std::to_string(reply.Status) + " Scripted\r\n";
        if (!reply.ContentType.empty() && !body.empty()) head += "Content-Type: " + reply.ContentType + "\r\n";
        if (reply.SendDate) head += "Date: " + reply.Date.value_or(HttpDate(std::chrono::system_clock::now())) + "\r\n";
        for (const auto& [n, v] : reply.ExtraHeaders) head += n + ": " + v + "\r\n";
        if (reply.SignReply) {
            RecordedRequest signed_ = r;  // the request's fields, the reply's bytes
            signed_.Body = body;
            head += "X-Duvevoze-Signature: " + ExpectedSignature(signed_) + "\r\n";
        }
        bool chunked = !reply.SendContentLength;
        if (chunked) head += "Transfer-Encoding: chunked\r\n";
        else head += "Content-Length: " + std::to_string(reply.AnnouncedLength.value_or(body.size())) + "\r\n";
        head += "\r\n";
        // Head and body are joined in body, so that the trickle's steps and the cut's count run
        // over the whole answer.
        if (reply.Behaviour == ScriptedReply::Mode::TrickleWhole || reply.Behaviour == ScriptedReply::Mode::CutShort) {
            Bytes whole(head.begin(), head.end());
            whole.insert(whole.end(), body.begin(), body.end());
            body = std::move(whole);
            if (reply.Behaviour == ScriptedReply::Mode::TrickleWhole) return TrickleNext();
            // The smaller of the two counts is used, so a cut beyond the end sends the whole
            // answer and then closes.
            auto cut = std::make_shared<Bytes>(body.begin(), body.begin() + std::min(reply.CutAfter, body.size()));
            asio::async_write(socket, asio::buffer(*cut), [self = shared_from_this(), cut](beast::error_code, std::size_t) {
                self->Close();
            });
            return;
        }
        if (reply.Behaviour == ScriptedReply::Mode::Trickle) {
            asio::async_write(socket, asio::buffer(head), [self = shared_from_this()](beast::error_code ec, std::size_t) {
                if (ec) return self->Close();
                self->TrickleNext();
            });
            return;
        }
        if (chunked) {
            std::string framed;
            // A body of 70000 bytes becomes two chunks, "10000" (65536) and "1170" (4464) in hex,
            // then the closing "0". An empty body is the closing chunk alone.
            const std::size_t step = 64 * 1024;
            for (std::size_t i = 0; i < body.size(); i += step) {
                std::size_t n = std::min(step, body.size() - i);
                char size[32];
                std::snprintf(size, sizeof size, "%zx\r\n", n);
                framed += size;
                framed.append(reinterpret_cast<const char*>(body.data() + i), n);
                framed += "\r\n";
            }
            framed += "0\r\n\r\n";
            head += framed;
        } else {
            head.append(reinterpret_cast<const char*>(body.data()), body.size());
        }
        // head is a member, so the bytes outlive this call. The next request is read only after
        // the write is complete, which keeps the answers in order.
        asio::async_write(socket, asio::buffer(head), [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) return self->Close();
            self->Read();
        });
    }

    // Sends one step after each interval and moves offset by the bytes written. Five bytes in
    // steps of two go out as 2, 2 and 1; then, or at once for an empty body, the session reads its
    // next request.
    void TrickleNext() {
        if (offset >= body.size()) return Read();
        timer.expires_after(reply.TrickleInterval);
        timer.async_wait([self = shared_from_this()](beast::error_code ec) {
            if (ec) return self->Close();
            std::size_t n = std::min(self->reply.TrickleBytes, self->body.size() - self->offset);
            asio::async_write(self->socket, asio::buffer(self->body.data() + self->offset, n),
                              [self](beast::error_code ec2, std::size_t written) {
                                  if (ec2) return self->Close();
                                  self->offset += written;
                                  self->TrickleNext();
                              });
        });
    }
};

namespace {

// When every slot is taken, the connection that has waited longest for a
// request (idle, or its head still arriving) makes room; none, when every
// one is busy answering.
bool MakeRoom(LoopbackGameServer::Impl* impl) {
    // Holds the chosen session itself, not just its id, so it stays alive until it has been cut.
    std::shared_ptr<LoopbackSession> longest;
    for (const auto& [id, weak] : impl->live) {
        auto session = weak.lock();
        if (session && session->Waiting() && (!longest || session->since < longest->since)) longest = session;
    }
    if (!longest) return false;
    // The slot is given back by the session's destructor once its handlers have run, so the open
    // count may stand one above the limit for a moment.
    longest->Cut();
    return true;
}

// Takes one connection and then queues itself again, so one accept is pending at a time.
void Accept(LoopbackGameServer::Impl* impl) {
    impl->acceptor.async_accept([impl](beast::error_code ec, tcp::socket socket) {
        if (ec) return;
        std::size_t id = 0;
        bool full = false;
        {
            std::lock_guard<std::mutex> g(impl->lock);
            // Counted before the decision, so a connection turned away has a number too and shows
            // in ConnectionCount.
            id = ++impl->connections;
            full = impl->openConnections >= LoopbackGameServer::MaxOpenConnections;
        }
        if (!full || MakeRoom(impl)) {
            {
                std::lock_guard<std::mutex> g(impl->lock);
                // Raised before the session exists, because its destructor lowers it.
                ++impl->openConnections;
            }
            auto session = std::make_shared<LoopbackSession>(std::move(socket), impl, id);
            // The map holds a weak pointer: the pending handlers alone keep a session alive. Read
            // uses shared_from_this, so the session has to be owned by a shared pointer by then.
            impl->live[id] = session;
            session->Read();
        } else {
            // Closed at once, so the client sees a failure instead of a hang.
            beast::error_code ignored;
            socket.close(ignored);
        }
        Accept(impl);
    });
}

}  // namespace

// Port 0 lets the system choose a free port, which Port and BaseUrl then report.
LoopbackGameServer::LoopbackGameServer() : LoopbackGameServer(0) {}

LoopbackGameServer::LoopbackGameServer(unsigned short port) : LoopbackGameServer(port, Held{}) { Start(); }

// Binds and listens without serving. Clients can connect already and wait in the system's queue,
// which leaves time to set signatures, limits and kept answers before Start.
LoopbackGameServer::LoopbackGameServer(unsigned short port, Held) : _impl(std::make_unique<Impl>()) {
    tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), port);
    _impl->acceptor.open(endpoint.protocol());
    // Lets a server take the same fixed port again while connections of an earlier one linger in
    // TIME_WAIT.
    _impl->acceptor.set_option(asio::socket_base::reuse_address(true));
    _impl->acceptor.bind(endpoint);
    _impl->acceptor.listen();
    // Asked of the socket, since the endpoint above still holds 0 when the system chose the port.
    _port = _impl->acceptor.local_endpoint().port();
}

void LoopbackGameServer::Start() {
    if (_started) return;
    _started = true;
    // Queued before the thread starts, as run returns at once when the context has no work.
    Accept(_impl.get());
    _impl->thread = std::thread([impl = _impl.get()] { impl->io.run(); });
}

// Call it before Start: the serving thread reads both values without the lock. The callback runs
// on that thread for each request without a valid signature, and returning true lets the request
// through.
void LoopbackGameServer::RequireSignatures(UnsignedAllowed allowedUnsigned) {
    std::lock_guard<std::mutex> g(_impl->lock);
    _impl->signaturesRequired = true;
    _impl->allowedUnsigned = std::move(allowedUnsigned);
}

// Call it before Start, as the sessions read the limits without the lock.
void LoopbackGameServer::SetLimits(const ServingLimits& limits) {
    std::lock_guard<std::mutex> g(_impl->lock);
    _impl->limits = limits;
}

// Only the address is kept, so the object has to live until the server is stopped.
void LoopbackGameServer::AnswerEachRequestOnce(AnsweredRequests& answered) {
    std::lock_guard<std::mutex> g(_impl->lock);
    _impl->answered = &answered;
}

LoopbackGameServer::~LoopbackGameServer() { Stop(); }

// Ends the loop after the handler now running and waits for it, so it has to be called from a
// thread other than the serving one. Connections still open stay so until the server is destroyed.
// Start does not serve again afterwards, as _started stays set.
void LoopbackGameServer::Stop() {
    _impl->io.stop();
    if (_impl->thread.joinable()) _impl->thread.join();
    // No thread serves it any more: a client now is refused, not left waiting.
    beast::error_code ignored;
    // Comes after the join, because the acceptor must not be used by two threads at once.
    _impl->acceptor.close(ignored);
}

std::string LoopbackGameServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(_port); }

// Applies from the next request on; one being answered uses the copy it took.
void LoopbackGameServer::SetHandler(Handler handler) {
    std::lock_guard<std::mutex> g(_impl->lock);
    _impl->handler = std::move(handler);
}
// Asked for a whole batch before its members are opened; an empty answer leaves them to the usual
// handling.
void LoopbackGameServer::SetBatchHandler(BatchHandler handler) {
    std::lock_guard<std::mutex> g(_impl->lock);
    _impl->batchHandler = std::move(handler);
}
void LoopbackGameServer::PushReply(ScriptedReply reply) {
    std::lock_guard<std::mutex> g(_impl->lock);
    _impl->anyReplies.push_back(std::move(reply));
}
// The route has to equal what RecordedRequest::Route gives. Replies for one route are used in the
// order pushed.
void LoopbackGameServer::PushReply(const std::string& route, ScriptedReply reply) {
    std::lock_guard<std::mutex> g(_impl->lock);
    _impl->routeReplies[route].push_back(std::move(reply));
}
// Applies to each batch separately; nullopt removes the limit.
void LoopbackGameServer::SetMaxMemberReplies(std::optional<std::size_t> n) {
    std::lock_guard<std::mutex> g(_impl->lock);
    _impl->maxMemberReplies = n;
}
// Returns a copy, oldest first, so the caller can go through it while the server records more.
std::vector<RecordedRequest> LoopbackGameServer::Requests() const {
    std::lock_guard<std::mutex> g(_impl->lock);
    return {_impl->requests.begin(), _impl->requests.end()};
}
std::vector<RecordedRequest> LoopbackGameServer::RequestsTo(const std::string& route) const {
    std::vector<RecordedRequest> out;
    // Requests takes the lock itself, so it must not be held here: the mutex is not recursive.
    for (auto& r : Requests())
        if (r.Route() == route) out.push_back(r);
    return out;
}
// Counts requests that have since been dropped from the record too, so it can exceed the size of
// Requests.
std::size_t LoopbackGameServer::RequestCount() const {
    std::lock_guard<std::mutex> g(_impl->lock);
    return _impl->requestsEver;
}
std::size_t LoopbackGameServer::KeptBodyBytesNow() const {
    std::lock_guard<std::mutex> g(_impl->lock);
    return _impl->keptBodyBytes;
}
std::size_t LoopbackGameServer::ConnectionCount() const {
    std::lock_guard<std::mutex> g(_impl->lock);
    return _impl->connections;
}
std::size_t LoopbackGameServer::OpenConnectionCount() const {
    std::lock_guard<std::mutex> g(_impl->lock);
    return _impl->openConnections;
}

}  // namespace Dice::Testing
