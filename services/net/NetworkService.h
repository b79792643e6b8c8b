#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/net/NetworkRequest.h"
#include "services/net/NetworkingRoutes.h"
#include "services/net/OrderedStringMap.h"

namespace Duvevoze::Client::Services {

class BackgroundWork;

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
    static int MaxNumberOfConcurrentApiRequests;
    static bool OfflineIsError;
    static int MaxSizeToCheckSignature;
    static bool DisableResponseSignatures;
    static bool IncludeQueueTimeForRequestHandlers;
    static bool AutoFlush;
    // Replaced as a whole, never changed in place: a build that runs on the
    // worker meanwhile sees the old or the new map.
    static std::shared_ptr<const OrderedStringMap> DefaultHeaders;
    static std::shared_ptr<const std::string> DefaultQueryString;
    static const NetworkingRoutes& Routes();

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
    static std::string GetQueryString(const NetworkRequest& networkRequest);

    // Back-off before retry n (0-based) after a 429 or 503:
    // clamp(2^n * 0.01 + u, 0, maxBackoffTime) seconds, u in [0, 1).
    static float BackoffDelay(int numberOfBackoffRetries, float u, float maxBackoffTime = 3.0f);
    // Where u comes from (tests pin it).
    static std::function<float()> RandomFraction;

    // Connectivity and the server clock.
    static bool IsOnline();
    static void SetIsOnline(bool online);
    static std::function<void(bool)> ConnectivityChanged;  // raised on each change
    static std::function<bool()> HasNetworkConnectivity;    // the platform's reachability
    static std::chrono::system_clock::time_point ApproximateServerTime();
    static std::function<std::chrono::system_clock::time_point()> ClientUtcNow;

    // Numbers for tests and diagnostics.
    static int RunningRequests();
    static std::size_t PendingRequestCount();
    static std::size_t ActiveRoutines();

    // Internal: raised by NetworkRequest's completion when there are handlers.
    static void RaiseRequestFinished(const NetworkRequest& request, int status, bool timedOut, int sentLength,
                                     const std::uint8_t* data, std::size_t length);
    static void RaiseRequestStarted(const std::shared_ptr<NetworkRequest>& request);
    static void NoteServerDate(const std::string& dateHeader);

private:
    static double _now;
};

}  // namespace Duvevoze::Client::Services
