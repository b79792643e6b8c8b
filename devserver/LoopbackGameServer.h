#pragma once

// A scripted game server on 127.0.0.1 for the services tests: HTTP/1.1 on an
// ephemeral port, served by its own thread, stopped and joined by the
// destructor. It checks every request's signature, unscrambles scrambled
// bodies, splits batches into their members, and answers each (member)
// request from the queued replies first, then from the handler. The latest
// requests are recorded for assertions (a bounded record: the server runs for
// hours). A hostile client meets limits: a body or a head too large is
// refused with a status line, a head that does not arrive or a connection
// left idle is cut, and idle connections make room for a new one.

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
    bool BodyKept = true;        // false: the body was too large to keep in the record (Body and PlainBody empty)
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

// What one request and one connection may take. A body past MaxBodyBytes
// is answered 413 before it is read, a head past MaxHeadBytes 431; a request
// whose head and body have not all arrived HeadTimeout after its first byte
// is answered 408, and a connection on which no request begins for
// IdleTimeout is closed. [dc:devserver-connection-limits]
struct ServingLimits {
    std::size_t MaxBodyBytes = 4u * 1024u * 1024u;
    std::size_t MaxHeadBytes = 16u * 1024u;
    std::chrono::milliseconds HeadTimeout{10000};
    std::chrono::milliseconds IdleTimeout{120000};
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
    // Every request is refused with the error -8 (HTTP 400) and performed
    // not at all unless its "X-Duvevoze-Signature" is the one computed here,
    // or `allowedUnsigned` lets it in without (what clients fetch without signing:
    // pictures, packages). Each refusal is logged. Before Start().
    using UnsignedAllowed = std::function<bool(const RecordedRequest&)>;
    void RequireSignatures(UnsignedAllowed allowedUnsigned);
    // Before Start().
    void SetLimits(const ServingLimits& limits);
    // How much of the traffic the record keeps: the latest KeptRequests
    // requests, a body only up to KeptBodyBytes, and no more than
    // KeptBodiesTotal bytes of bodies (the oldest go first).
    static constexpr std::size_t KeptRequests = 4096;
    static constexpr std::size_t KeptBodyBytes = 1024u * 1024u;
    static constexpr std::size_t KeptBodiesTotal = 16u * 1024u * 1024u;
    // Starts serving a held server (nothing for one that serves already).
    void Start();

    // The requests kept, batch members included (after their batch), in arrival order.
    std::vector<RecordedRequest> Requests() const;
    std::vector<RecordedRequest> RequestsTo(const std::string& route) const;
    // Every request received, also those the record no longer keeps.
    std::size_t RequestCount() const;
    // The bytes of bodies the record holds now.
    std::size_t KeptBodyBytesNow() const;
    // Connections accepted so far, and those open now. At most
    // MaxOpenConnections are served at once: one more takes the place of
    // the connection that has waited longest for a request (idle, or its
    // head still arriving), or is closed at once when every one is busy.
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
