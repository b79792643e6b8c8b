#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/IDomainEvent.h"
#include "core/values/DateTime.h"
#include "engine/Application.h"
#include "engine/Routine.h"
#include "services/net/NetworkRequest.h"
#include "services/net/NetworkingRoutes.h"
#include "services/net/OrderedStringMap.h"
#include "services/net/SharedSnapshot.h"

namespace Duvevoze::Client::Services {

class BackgroundWork;
class WebRequest;

// Raised on the domain event bus each time the online flag changes.
struct ConnectivityChangedEvent : Common::IDomainEvent {
    bool IsOnline = false;
};

// A server time and the client's UTC time at the moment it was taken: the
// server's clock now is the first moved on by the client time elapsed since.
class ServerDateTime {
public:
    using Clock = std::chrono::system_clock;
    // Pairs the server time with the client's current UTC time.
    explicit ServerDateTime(Clock::time_point serverTimeUtc);
    ServerDateTime(Clock::time_point serverTimeUtc, Clock::time_point clientTimeUtc)
        : _serverTimeUtc(serverTimeUtc), _clientTimeUtc(clientTimeUtc) {}
    Clock::time_point UtcNow() const;
    operator Clock::time_point() const { return UtcNow(); }

private:
    Clock::time_point _serverTimeUtc;
    Clock::time_point _clientTimeUtc;
};

struct NetworkRequestStartedEventArgs {
    std::shared_ptr<NetworkRequest> Request;
};

struct NetworkRequestFinishedEventArgs {
    std::string RequestId;
    std::int32_t PayloadLength = 0;
    const std::uint8_t* Payload = nullptr;  // valid only while the handlers run
    std::int32_t SentLength = 0;
    bool TimedOut = false;
    std::int32_t HttpStatusCode = 0;
};

using NetworkRequestStartedHandler = std::function<void(const NetworkRequestStartedEventArgs&)>;
using NetworkRequestFinishedHandler = std::function<void(const NetworkRequestFinishedEventArgs&)>;

// The services library's one request engine: the queue (priorities, flushes,
// batches) and the transport (slots, build, attempts, back-off, reconnect,
// server clock, hand-over). One set of state per process, main thread only;
// the encoding, signing and decoding run as jobs on the background worker.
//
// It is driven by Update(dt), called once per frame: that moves the web
// transfers on without blocking and steps every request routine.
class NetworkService {
public:
    static constexpr const char* SessionTokenHeaderKey = "X-Duvevoze-SessionToken";
    static constexpr const char* SignatureHeaderKey = "X-Duvevoze-Signature";

    struct Settings {
        std::string BaseUrl;
        float NetworkTimeoutSeconds = 40.0f;
        int MaxNumberOfConcurrentApiRequests = 2;
        // Used only while no DeviceInfo is published (tests of the road);
        // otherwise the device information's query string is the default.
        std::string DefaultQueryString;
        std::optional<NetworkingRoutes> Routes;
        BackgroundWork* Worker = nullptr;  // not owned; must outlive the service
    };

    // Sets the configuration (OfflineIsError true, MaxSizeToCheckSignature
    // 5000, AutoFlush on), the routes table and the receive buffers.
    static void Initialize(const Settings& settings);
    // Drops every routine, queued request and setting (tests and shutdown).
    static void Reset();

    // Configuration (see Initialize).
    static std::string BaseUrl;
    static float NetworkTimeoutSeconds;
    // The whole-attempt limit, beyond the inactivity one: generous for any
    // real reply (tests shorten it). An attempt past it is handled as a stall.
    static float AttemptTimeLimitSeconds;
    static int MaxNumberOfConcurrentApiRequests;
    static bool OfflineIsError;
    static int MaxSizeToCheckSignature;
    static bool DisableResponseSignatures;
    static bool IncludeQueueTimeForRequestHandlers;
    static bool AutoFlush;
    // Replaced as a whole on the main thread, never changed in place, and read
    // by the builds on the worker: a build that runs meanwhile sees the old or
    // the new value (Load() takes one snapshot).
    static SharedSnapshot<OrderedStringMap> DefaultHeaders;
    static SharedSnapshot<std::string> DefaultQueryString;
    static const NetworkingRoutes& Routes();

    // DefaultQueryString = the published DeviceInfo's query string (kept as
    // it is when none is published).
    static void UpdateDefaultQueryString();
    // DefaultHeaders = a new map holding the user's session token, or an
    // empty one without a user.
    static void BuildDefaultQueryParameters(const std::optional<std::string>& sessionSecret);
    // The current session token header value, when there is one.
    static std::optional<std::string> SessionTokenHeader();

    static std::vector<NetworkRequestStartedHandler> NetworkRequestStarted;
    static std::vector<NetworkRequestFinishedHandler> NetworkRequestFinished;

    // The one entry for every request (main thread).
    static void QueueNetworkRequest(std::shared_ptr<NetworkRequest> networkRequest);
    static void Flush();
    // Runs a flush that a High request queued with AutoFlush off made due.
    static void FlushIfDue();
    // Encodes on the worker, then starts the request routine.
    static void SendNetworkRequest(std::shared_ptr<NetworkRequest> networkRequest);
    static void EnqueueNetworkRequest(std::shared_ptr<NetworkRequest> networkRequest);
    static std::shared_ptr<NetworkRequest> BuildBatchNetworkRequest(std::deque<std::shared_ptr<NetworkRequest>>& queue);

    // The frame step: transfers, routines, a due flush, the lone-Low timer.
    static void Update(float deltaSeconds);
    static double Now() { return _now; }

    // A Low request that no High request follows is sent after this many
    // seconds of the frame clock, so it cannot wait forever.
    static float LowPriorityMaxWaitSeconds;

    static std::string GenerateSignatureHeader(const NetworkRequest& networkRequest, std::string_view queryparams,
                                               const std::uint8_t* content, std::size_t length);
    // The same, keyed by the session token of the given default headers: a
    // build signs with the snapshot whose headers it sends, whatever is
    // swapped in meanwhile.
    static std::string GenerateSignatureHeader(const NetworkRequest& networkRequest, std::string_view queryparams,
                                               const std::uint8_t* content, std::size_t length,
                                               const OrderedStringMap* defaultHeaders);
    static std::string GetQueryString(const NetworkRequest& networkRequest);
    // BaseUrl and a route joined by exactly one "/" (build settings write the
    // base with a trailing "/", a command line without); the route itself is
    // kept as written, since the signature covers "/" + route.
    static std::string UrlOf(std::string_view route);

    // Back-off before retry n (0-based) after a 429 or 503:
    // clamp(2^n * 0.01 + u, 0, maxBackoffTime) seconds, u in [0, 1).
    static float BackoffDelay(int numberOfBackoffRetries, float u, float maxBackoffTime = 3.0f);
    // Where u comes from (tests pin it).
    static std::function<float()> RandomFraction;

    // Connectivity and the server clock.
    static bool IsOnline();
    // A change raises ConnectivityChangedEvent once; the same value does nothing.
    static void SetIsOnline(bool online);
    // The platform's reachability (set by the engine host; reachable when unset).
    static std::function<Engine::NetworkReachability()> ReachabilitySource;
    static Engine::NetworkReachability NetworkStatus();
    static bool HasNetworkConnectivity() { return NetworkStatus() != Engine::NetworkReachability::NotReachable; }
    static std::chrono::system_clock::time_point ApproximateServerTime();
    // The estimate re-based on the last reply's pair of times.
    static void HandleLocalTimeChange();
    // The client's UTC clock (tests move it).
    static std::function<std::chrono::system_clock::time_point()> ClientUtcNow;
    static std::chrono::system_clock::time_point ClientNow();

    // The network-level error of a finished or abandoned attempt, and whether
    // the caller should run the reconnect loop for it (logs why). Logs name
    // the attempt by `loggableName`, never by its URL.
    static ErrorPtr GetNetworkError(const WebRequest& webRequest);
    static bool ShouldReconnect(const WebRequest& webRequest, const std::string& loggableName, ErrorPtr& error);

    // A file fetched by its full URL as plain bytes, outside the API road.
    // The handler gets the body of a 2xx reply, or none for any other status
    // or failure; time-outs and transport failures reconnect and try again.
    // The caller starts the routine on a component of its own. A body longer
    // than `maxBytes` (told by its length or as it arrives) is dropped at
    // once and answered with none, without a retry.
    using RawContentHandler = std::function<void(std::optional<std::vector<std::uint8_t>>)>;
    static Engine::Routine DownloadRawContent(std::string url, RawContentHandler handler,
                                              std::size_t maxBytes = SIZE_MAX);

    // Numbers for tests and diagnostics.
    static int RunningRequests();
    static std::size_t PendingRequestCount();
    static std::size_t ActiveRoutines();

    // Internal: raised by NetworkRequest's completion when there are handlers.
    static void RaiseRequestFinished(const NetworkRequest& request, int status, bool timedOut, int sentLength,
                                     const std::uint8_t* data, std::size_t length);
    static void RaiseRequestStarted(const std::shared_ptr<NetworkRequest>& request);
    // Stores the time of a reply's "Date" header when it parses (RFC 1123
    // with "GMT"/"UT"/"UTC"/"Z" or a numeric zone such as "+0200").
    static void NoteServerDate(const std::string& dateHeader);
    static std::optional<std::chrono::system_clock::time_point> ParseHttpDate(const std::string& dateHeader);

private:
    static double _now;
};

}  // namespace Duvevoze::Client::Services
