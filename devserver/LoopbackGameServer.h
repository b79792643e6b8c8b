#pragma once

// A scripted game server on 127.0.0.1 for the services tests: HTTP/1.1 on an
// ephemeral port, served by its own thread, stopped and joined by the
// destructor. It checks every request's signature, unscrambles scrambled
// bodies, splits batches into their members, and answers each (member)
// request from the queued replies first, then from the handler. Every request
// is recorded for assertions.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "devserver/ProtoBytes.h"

namespace Dice::Testing {

class AnsweredRequests;

using Headers = std::vector<std::pair<std::string, std::string>>;

struct RecordedRequest {
    std::string Method;       // as on the wire ("POST"); a batch member's is its HttpMethod number as text
    std::string Path;         // "/games/turn"
    std::string Query;        // without "?"
    Headers RequestHeaders;   // in arrival order
    Bytes Body;               // as received
    Bytes PlainBody;          // unscrambled when the request is marked as scrambled
    bool Encrypted = false;   // "X-Duvevoze-Encrypted" reads as true
    bool SignatureValid = false;
    bool IsBatchMember = false;
    std::size_t Connection = 0;  // which TCP connection carried it

    std::optional<std::string> Header(const std::string& name) const;
    std::optional<std::string> QueryValue(const std::string& key) const;
    std::string Route() const { return Path.empty() ? Path : Path.substr(1); }
};

struct ScriptedReply {
    // TrickleWhole: the head too, from its first byte, at TrickleInterval.
    // CutShort: the first CutAfter bytes of the whole reply, then a close.
    enum class Mode { Normal, Stall, Trickle, AbruptClose, TrickleWhole, CutShort };

    int Status = 200;
    Bytes Body = SuccessEnvelope();     // plain; scrambled on the way out for a scrambled request
    bool ScrambleIfEncrypted = true;
    std::string ContentType = "application/x-protobuf";
    bool SendDate = true;
    std::optional<std::string> Date;    // overrides the server's own clock
    bool SendContentLength = true;      // false: chunked transfer encoding
    std::optional<std::uint64_t> AnnouncedLength;  // a Content-Length other than the body's
    Headers ExtraHeaders;
    Mode Behaviour = Mode::Normal;
    std::chrono::milliseconds StallFor{20000};        // Stall: silence, then the connection closes
    std::chrono::milliseconds TrickleInterval{200};   // Trickle: one chunk of the body per interval
    std::size_t TrickleBytes = 1;
    std::size_t CutAfter = 0;
    // Adds "X-Duvevoze-Signature" computed over the reply bytes as sent.
    bool SignReply = false;

    static ScriptedReply Envelope(Bytes body, int status = 200);
    static ScriptedReply Html(int status);
    static ScriptedReply Empty(int status);
    static ScriptedReply Stalled(std::chrono::milliseconds d = std::chrono::milliseconds(20000));
    static ScriptedReply Trickled(Bytes body, std::chrono::milliseconds interval, std::size_t bytesPerStep = 1);
    static ScriptedReply Closed();
    static ScriptedReply TrickledWhole(Bytes body, std::chrono::milliseconds interval);
    static ScriptedReply Cut(Bytes body, std::size_t afterBytes);
};

class LoopbackGameServer {
public:
    using Handler = std::function<ScriptedReply(const RecordedRequest&)>;
    // Called for a batch before its members; returning a reply sends that
    // instead of the split replies. MaxMemberReplies cuts the reply list.
    using BatchHandler = std::function<std::optional<ScriptedReply>(const RecordedRequest&)>;

    LoopbackGameServer();
    // On a chosen port (0: an ephemeral one); throws when it is taken.
    explicit LoopbackGameServer(unsigned short port);
    // Bound and listening, but serving nobody until Start(): a client that
    // connects meanwhile waits, so a server assembled from several fakes
    // answers only once all of them are in place.
    struct Held {};
    LoopbackGameServer(unsigned short port, Held);
    ~LoopbackGameServer();
    LoopbackGameServer(const LoopbackGameServer&) = delete;
    LoopbackGameServer& operator=(const LoopbackGameServer&) = delete;

    std::string BaseUrl() const;  // "http://127.0.0.1:<port>"
    unsigned short Port() const { return _port; }

    void SetHandler(Handler handler);
    void SetBatchHandler(BatchHandler handler);
    void PushReply(ScriptedReply reply);               // next (member) request, any route
    void PushReply(const std::string& route, ScriptedReply reply);  // next request to that route
    void SetMaxMemberReplies(std::optional<std::size_t> n);
    // A signed request carrying a nonce is performed once: sent again with
    // the same nonce and signature it is answered with its first answer,
    // byte for byte; under another signature it is refused. Only answers
    // that `answered` finds keepable count; scripted replies never do.
    // Before Start().
    void AnswerEachRequestOnce(AnsweredRequests& answered);
    // Starts serving a held server (nothing for one that serves already).
    void Start();

    // Every request, batch members included (after their batch), in arrival order.
    std::vector<RecordedRequest> Requests() const;
    std::vector<RecordedRequest> RequestsTo(const std::string& route) const;
    std::size_t RequestCount() const;
    // Connections accepted so far, and those open now. At most
    // MaxOpenConnections are served at once; one more is closed at once.
    std::size_t ConnectionCount() const;
    std::size_t OpenConnectionCount() const;
    static constexpr std::size_t MaxOpenConnections = 256;

    // Stops serving and joins the server's thread (the destructor does it
    // too): before the objects its handlers use are destroyed. Idempotent.
    void Stop();

    // The reply the server gives when nothing is scripted. A handler that
    // throws is answered with a 500 error envelope and the server goes on.
    static ScriptedReply DefaultReply(const RecordedRequest& request);

    struct Impl;  // the server's state; public only so its sessions can reach it

private:
    std::unique_ptr<Impl> _impl;
    unsigned short _port = 0;
    bool _started = false;
};

// The HTTP date form of a time point ("Sun, 06 Nov 1994 08:49:37 GMT").
std::string HttpDate(std::chrono::system_clock::time_point t);

}  // namespace Dice::Testing
