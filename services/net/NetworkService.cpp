/*
 * Queues, batches, signs and paces API requests, and estimates the server's clock.
 * QueueNetworkRequest sends a request on its own or parks it; Flush takes everything parked and
 * has it encoded through Schedule, whose completion wraps the result in a RequestRoutine. Update
 * advances time, steps those routines until they finish and flushes what has waited long enough,
 * so without regular calls to it requests stall. The routines share a limited number of slots.
 * QueueState has no lock, so queueing, Update and the completions belong on one thread.
 */
#include "services/net/NetworkService.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <list>
#include <random>

#include "core/events/DomainEvents.h"
#include "services/DeviceInfo.h"
#include "services/ServicesLog.h"
#include "services/net/BatchedNetworkRequest.h"
#include "services/net/NetworkDownloadHandler.h"
#include "services/net/RequestRoutine.h"
#include "services/net/RequestSigningUtility.h"
#include "services/net/UriEscaping.h"
#include "services/net/WebRequest.h"
#include "services/storage/BackgroundWork.h"

namespace Duvevoze::Client::Services {

std::string NetworkService::BaseUrl;
// These initial values are repeated by hand in Reset. A changed default has to be changed in both
// places, or the state after a reset differs from that of a fresh start.
float NetworkService::NetworkTimeoutSeconds = 0.0f;
float NetworkService::AttemptTimeLimitSeconds = 120.0f;
int NetworkService::MaxNumberOfConcurrentApiRequests = 2;
bool NetworkService::OfflineIsError = false;
int NetworkService::MaxSizeToCheckSignature = 0;
bool NetworkService::DisableResponseSignatures = false;
bool NetworkService::IncludeQueueTimeForRequestHandlers = false;
bool NetworkService::AutoFlush = false;
// Longest time, on the Update clock, that the oldest parked request waits before the whole queue
// is flushed.
float NetworkService::LowPriorityMaxWaitSeconds = 5.0f;
// Replaced as a whole and not edited in place: a writer builds a new map and assigns it, so a
// reader that has called Load keeps a consistent set of headers for as long as it holds the
// pointer.
SharedSnapshot<OrderedStringMap> NetworkService::DefaultHeaders;
SharedSnapshot<std::string> NetworkService::DefaultQueryString;
std::vector<NetworkRequestStartedHandler> NetworkService::NetworkRequestStarted;
std::vector<NetworkRequestFinishedHandler> NetworkService::NetworkRequestFinished;
std::function<float()> NetworkService::RandomFraction;
std::function<Engine::NetworkReachability()> NetworkService::ReachabilitySource;
std::function<std::chrono::system_clock::time_point()> NetworkService::ClientUtcNow;
// Sum of the deltas given to Update, not wall time, so changing the device clock cannot shorten or
// stretch a wait. As a double it still registers small frame steps after a long session.
double NetworkService::_now = 0.0;

namespace {

struct QueueState {
    std::deque<std::shared_ptr<NetworkRequest>> PendingRequestsForBatch;
    bool IsReadyToFlush = false;
    // Value of _now when the queue last went from empty to non-empty. It dates the batch, not each
    // request: later arrivals do not extend the wait.
    std::optional<double> OldestPendingSince;
    // A list, because a completion run inside Step may append a routine while Update is iterating.
    // Appending to a list leaves its iterators valid, which a vector would not guarantee.
    std::list<std::unique_ptr<RequestRoutine>> Routines;
    int Running = 0;
    bool IsOnline = true;
    std::optional<NetworkingRoutes> Routes;
    // Before the first dated reply: the client's own clock paired with itself.
    std::optional<ServerDateTime> LastKnownServerTime;
    // Raw readings from the last dated reply, server and client taken together, kept beside the
    // running estimate so that it can be rebuilt from them.
    std::chrono::system_clock::time_point LastKnownServerUtcNow{};
    std::chrono::system_clock::time_point LastKnownClientUtcNow{};
};

// A function-local static is built on first use, so it does not depend on the order in which the
// statics of different source files are initialised.
QueueState& State() {
    static QueueState state;
    return state;
}

BackgroundWork* Worker() { return NetworkRequest::Worker(); }

// Without a worker both steps run inside this call, so a completion, and with it a user callback,
// may run before Schedule returns. Callers therefore bring their own state in order first, as
// Flush does by emptying the queue.
void Schedule(std::function<void()> work, std::function<void()> completion) {
    if (BackgroundWork* worker = Worker()) worker->ScheduleBackgroundWork(std::move(work), std::move(completion));
    else {
        work();
        completion();
    }
}

}  // namespace

std::chrono::system_clock::time_point NetworkService::ClientNow() {
    return ClientUtcNow ? ClientUtcNow() : std::chrono::system_clock::now();
}

ServerDateTime::ServerDateTime(Clock::time_point serverTimeUtc)
    : _serverTimeUtc(serverTimeUtc), _clientTimeUtc(NetworkService::ClientNow()) {}

// Adds the client time elapsed since the pairing. If 12:00:00 on the server was paired with
// 11:58:00 on the client, then at client time 11:59:30 the result is 12:01:30.
ServerDateTime::Clock::time_point ServerDateTime::UtcNow() const {
    return _serverTimeUtc + (NetworkService::ClientNow() - _clientTimeUtc);
}

void NetworkService::Initialize(const Settings& settings) {
    BaseUrl = settings.BaseUrl;
    NetworkTimeoutSeconds = settings.NetworkTimeoutSeconds;
    MaxNumberOfConcurrentApiRequests = settings.MaxNumberOfConcurrentApiRequests;
    OfflineIsError = true;
    MaxSizeToCheckSignature = 5000;
    // The settings string goes in first as the fallback; the next call replaces it when device
    // information is available.
    DefaultQueryString = std::make_shared<const std::string>(settings.DefaultQueryString);
    UpdateDefaultQueryString();
    State().Routes = settings.Routes ? *settings.Routes : NetworkingRoutes::DefaultRoutes();
    NetworkRequest::SetBackgroundWork(settings.Worker);
    // At least 1, since a negative limit cast to size_t would become a huge number.
    NetworkDownloadHandler::Init(static_cast<std::size_t>(std::max(1, MaxNumberOfConcurrentApiRequests)));
    // From here on a High request triggers its own sending. High requests parked earlier have set
    // IsReadyToFlush and go out with the next Update.
    AutoFlush = true;
}

void NetworkService::Reset() {
    State().Routines.clear();  // before the rest: a routine gives its slot back on destruction
    // Clears queue, slot count, routes, connectivity and server clock in one step. A field added
    // to QueueState is covered here, whereas a new static member needs a line of its own below.
    State() = QueueState{};
    BaseUrl.clear();
    NetworkTimeoutSeconds = 0.0f;
    AttemptTimeLimitSeconds = 120.0f;
    MaxNumberOfConcurrentApiRequests = 2;
    OfflineIsError = false;
    MaxSizeToCheckSignature = 0;
    DisableResponseSignatures = false;
    IncludeQueueTimeForRequestHandlers = false;
    AutoFlush = false;
    LowPriorityMaxWaitSeconds = 5.0f;
    DefaultHeaders = nullptr;
    DefaultQueryString = nullptr;
    NetworkRequestStarted.clear();
    NetworkRequestFinished.clear();
    RandomFraction = nullptr;
    ReachabilitySource = nullptr;
    ClientUtcNow = nullptr;
    NetworkRequest::SetBackgroundWork(nullptr);
    _now = 0.0;
}

const NetworkingRoutes& NetworkService::Routes() {
    return State().Routes ? *State().Routes : NetworkingRoutes::DefaultRoutes();
}

void NetworkService::UpdateDefaultQueryString() {
    if (auto device = DeviceInfo::Instance()) DefaultQueryString = std::make_shared<const std::string>(device->ToQueryString());
}

// Sets the default headers, despite its name; the query string is untouched. Without a secret the
// new map is empty, which drops any earlier session token, and signatures then use the default
// token.
void NetworkService::BuildDefaultQueryParameters(const std::optional<std::string>& sessionSecret) {
    auto headers = std::make_shared<OrderedStringMap>();
    if (sessionSecret) headers->Set(SessionTokenHeaderKey, *sessionSecret);
    DefaultHeaders = std::move(headers);
}

std::optional<std::string> NetworkService::SessionTokenHeader() {
    auto headers = DefaultHeaders.Load();
    return headers ? headers->Get(SessionTokenHeaderKey) : std::nullopt;
}

// ---- queue ----------------------------------------------------------------

void NetworkService::QueueNetworkRequest(std::shared_ptr<NetworkRequest> networkRequest) {
    if (!networkRequest) {
        ServicesLog::Warn("null network request....");
        return;
    }
    if (networkRequest->Refusal) {
        // Answered as a body that cannot be encoded is: after the worker's turn, never in the caller's call.
        Schedule([] {}, [refused = std::move(networkRequest)] { refused->CompleteWithError(refused->Refusal); });
        return;
    }
    // Raised before any waiting, so that what the handlers measure includes the time spent in the
    // queue.
    if (IncludeQueueTimeForRequestHandlers) RaiseRequestStarted(networkRequest);
    auto& state = State();
    // Copied now because the request is moved into the queue before the priority is tested again
    // below.
    const auto priority = networkRequest->Priority;
    // Alone goes straight out in every case; High does so only with AutoFlush on and nothing
    // waiting. With a low request already parked, a High one joins it and the flush below sends
    // both as one batch.
    if (priority == NetworkRequestPriority::Alone ||
        (AutoFlush && priority == NetworkRequestPriority::High && state.PendingRequestsForBatch.empty())) {
        SendNetworkRequest(std::move(networkRequest));
        return;
    }
    // Stamped only for the first request of a batch; stamping each arrival would let a steady
    // trickle postpone the flush forever.
    if (state.PendingRequestsForBatch.empty()) state.OldestPendingSince = _now;
    state.PendingRequestsForBatch.push_back(std::move(networkRequest));
    if (priority == NetworkRequestPriority::High) {
        if (AutoFlush) Flush();
        else state.IsReadyToFlush = true;
    }
}

void NetworkService::Flush() {
    auto& state = State();
    state.OldestPendingSince.reset();
    if (state.PendingRequestsForBatch.empty()) return;
    // Swapping empties the live queue at once, so requests that arrive during encoding start a new
    // batch. The copy is shared because the worker may use it after Flush has returned.
    auto copy = std::make_shared<std::deque<std::shared_ptr<NetworkRequest>>>();
    copy->swap(state.PendingRequestsForBatch);

    // Filled by the work step and read by the completion, which runs after it. Result stays null
    // when nothing is left to send.
    struct Outcome {
        std::shared_ptr<NetworkRequest> Result;
        std::vector<BatchedNetworkRequest::Rejected> Rejected;
    };
    auto outcome = std::make_shared<Outcome>();
    Schedule(
        [copy, outcome] {
            std::shared_ptr<NetworkRequest> built;
            try {
                built = BuildBatchNetworkRequest(*copy);
            } catch (const BatchBuildError& e) {
                ServicesLog::Error(std::string("Exception running background job: ") + e.what());
                // When the batch cannot be built, every member the exception lists is answered
                // with the cyclic dependency error, so none is left without a reply.
                for (auto& m : e.Members) outcome->Rejected.push_back({m, CyclicDependencyError()});
                return;
            }
            // Members that were refused are taken out first, and the rest decides: none sends
            // nothing, one goes without a batch around it, two or more are encoded together.
            if (auto batch = std::dynamic_pointer_cast<BatchedNetworkRequest>(built)) {
                outcome->Rejected = batch->RejectedMembers();
                if (batch->Requests().size() == 1) {
                    outcome->Result = batch->Requests().front();  // already encoded; goes on its own
                } else if (!batch->Requests().empty()) {
                    batch->SerializeRequest();
                    outcome->Result = batch;
                }
                return;
            }
            try {
                built->SerializeRequest();
                outcome->Result = built;
            } catch (const std::exception& e) {
                // A body that cannot be encoded is not sent.
                ServicesLog::Error(std::string("Exception running background job: ") + e.what());
                outcome->Rejected.push_back({built, MakeSerializationError(e.what())});
            }
        },
        [outcome] {
            // Rejected requests are answered here rather than in the work step, so their callbacks
            // run where completions run and not on the worker.
            for (auto& r : outcome->Rejected) r.Request->CompleteWithError(r.Error);
            if (outcome->Result) EnqueueNetworkRequest(outcome->Result);
        });
}

void NetworkService::FlushIfDue() {
    if (!State().IsReadyToFlush) return;
    // Cleared before Flush, because without a worker callbacks run inside it and may park another
    // High request, which sets the flag again. Clearing it afterwards would lose that request's
    // flush.
    State().IsReadyToFlush = false;
    Flush();
}

// Needs a non-empty queue, which Flush has checked. A single request is returned as it is and not
// yet encoded, so Flush encodes it in its second branch.
std::shared_ptr<NetworkRequest> NetworkService::BuildBatchNetworkRequest(
    std::deque<std::shared_ptr<NetworkRequest>>& queue) {
    if (queue.size() == 1) {
        auto only = queue.front();
        queue.pop_front();
        return only;
    }
    return std::make_shared<BatchedNetworkRequest>(queue);
}

void NetworkService::SendNetworkRequest(std::shared_ptr<NetworkRequest> networkRequest) {
    // Shared slot through which the encoding step tells the completion that it failed; null means
    // the request can be sent.
    auto failure = std::make_shared<ErrorPtr>();
    Schedule(
        [networkRequest, failure] {
            try {
                networkRequest->SerializeRequest();
            } catch (const std::exception& e) {
                ServicesLog::Error(std::string("Exception running background job: ") + e.what());
                *failure = MakeSerializationError(e.what());
            }
        },
        [networkRequest, failure] {
            // A body that cannot be encoded is never sent empty.
            if (*failure) networkRequest->CompleteWithError(*failure);
            else EnqueueNetworkRequest(networkRequest);
        });
}

// Hands the request to a routine but does no sending itself; the work starts when Update steps the
// routine.
void NetworkService::EnqueueNetworkRequest(std::shared_ptr<NetworkRequest> networkRequest) {
    State().Routines.push_back(std::make_unique<RequestRoutine>(std::move(networkRequest)));
}

void NetworkService::Update(float deltaSeconds) {
    _now += deltaSeconds;
    auto& state = State();
    WebRequest::PumpAll();
    for (auto it = state.Routines.begin(); it != state.Routines.end();) {
        // True means the routine is finished, and erasing it destroys it. The loop goes on from
        // the iterator that erase returns, since the old one is no longer valid.
        if ((*it)->Step()) it = state.Routines.erase(it);
        else ++it;
    }
    FlushIfDue();
    // Runs after FlushIfDue, which clears the stamp if it flushed, so one frame does not flush the
    // same batch twice. A request parked at 10.0 with a limit of 5 leaves at the first Update
    // where _now reaches 15.0.
    if (state.OldestPendingSince && !state.PendingRequestsForBatch.empty() &&
        _now - *state.OldestPendingSince >= LowPriorityMaxWaitSeconds) {
        Flush();
    }
}

// ---- slots (used by the routines) --------------------------------------------

int NetworkService::RunningRequests() { return State().Running; }
std::size_t NetworkService::PendingRequestCount() { return State().PendingRequestsForBatch.size(); }
// Counts routines whether or not they hold a slot, so it can exceed RunningRequests.
std::size_t NetworkService::ActiveRoutines() { return State().Routines.size(); }

// Does not wait: on false the routine has to ask again later. Each success must be matched by one
// GiveSlotBack, or the limit shrinks for good.
bool RequestRoutine::TryTakeSlot() {
    auto& state = State();
    // Compares with >= because the limit can be lowered while requests run: with 3 running and a
    // new limit of 2, slots are refused until only 1 is left.
    if (state.Running >= NetworkService::MaxNumberOfConcurrentApiRequests) return false;
    ++state.Running;
    ServicesLog::Debug(std::to_string(state.Running) + " API requests running...");
    return true;
}

void RequestRoutine::GiveSlotBack() {
    auto& state = State();
    // Stops at zero, as a negative count would let more requests run than the limit allows.
    if (state.Running > 0) --state.Running;
    ServicesLog::Debug(std::to_string(state.Running) + " API requests running");
}

// ---- signing and query ----------------------------------------------------------

std::string NetworkService::GenerateSignatureHeader(const NetworkRequest& networkRequest, std::string_view queryparams,
                                                    const std::uint8_t* content, std::size_t length) {
    // The local keeps the header map alive while its raw pointer is in use, even if the defaults
    // are replaced meanwhile.
    const auto headers = DefaultHeaders.Load();
    return GenerateSignatureHeader(networkRequest, queryparams, content, length, headers.get());
}

std::string NetworkService::GenerateSignatureHeader(const NetworkRequest& networkRequest, std::string_view queryparams,
                                                    const std::uint8_t* content, std::size_t length,
                                                    const OrderedStringMap* headers) {
    bool obfuscated = false;
    if (networkRequest.Headers)
        if (auto v = networkRequest.Headers->Get(CommonConstants::Api::EncryptedHeaderKey))
            obfuscated = RequestSigningUtility::ParsesAsTrue(*v);
    const std::string& message =
        RequestSigningUtility::BuildMessageString(Common::HttpMethodName(networkRequest.Method),
                                                  networkRequest.MethodName, queryparams, obfuscated, content, 0,
                                                  static_cast<std::ptrdiff_t>(length));
    // The signing key is derived from this token, so the same request signs differently after a
    // session change. Null headers or a missing token fall back to the default token.
    std::string sessionToken;
    if (auto token = headers ? headers->Get(SessionTokenHeaderKey) : std::nullopt) sessionToken = *token;
    else sessionToken = RequestSigningUtility::GetDefaultSessionToken();
    return RequestSigningUtility::ComputeSignature(RequestSigningUtility::DeriveSigningKey(sessionToken), message);
}

// Trailing slashes of the base are dropped so that exactly one is inserted: "host/api//" and
// "user" give "host/api/user". The route is appended as it is and should not start with a slash.
std::string NetworkService::UrlOf(std::string_view route) {
    std::string_view base = BaseUrl;
    while (!base.empty() && base.back() == '/') base.remove_suffix(1);
    std::string url;
    url.reserve(base.size() + 1 + route.size());
    url.append(base).append("/").append(route);
    return url;
}

// Each call puts in a new nonce, so build the string once per attempt and use it for both URL and
// signature; a second call would not match the first. Defaults "a=1" with x = "p q" give
// "a=1&c_nonce=<id>&x=p%20q".
std::string NetworkService::GetQueryString(const NetworkRequest& networkRequest) {
    auto defaults = DefaultQueryString.Load();
    std::string query = (defaults ? *defaults : std::string()) + "&c_nonce=" + NewRequestId();
    if (networkRequest.QueryParams) {
        query += "&";
        bool first = true;
        for (const auto& [key, value] : *networkRequest.QueryParams) {
            if (!first) query += "&";
            first = false;
            // Only the value is escaped, so keys must already be valid in a URL.
            query += key + "=" + EscapeDataString(value);
        }
    }
    return query;
}

// Doubles with each retry and adds u to spread clients out. For 3 retries and u = 0.5 the delay is
// 0.08 + 0.5 = 0.58; for 10 it is 10.74, which a maximum of 5 cuts to 5. The maximum must not be
// negative, as std::clamp needs ordered bounds.
float NetworkService::BackoffDelay(int numberOfBackoffRetries, float u, float maxBackoffTime) {
    float delay = std::pow(2.0f, static_cast<float>(numberOfBackoffRetries)) * 0.01f + u;
    return std::clamp(delay, 0.0f, maxBackoffTime);
}

// ---- events ------------------------------------------------------------------------

void NetworkService::RaiseRequestFinished(const NetworkRequest& request, int status, bool timedOut, int sentLength,
                                          const std::uint8_t* data, std::size_t length) {
    if (NetworkRequestFinished.empty()) return;
    NetworkRequestFinishedEventArgs args;
    args.RequestId = request.Id;
    args.PayloadLength = static_cast<std::int32_t>(length);
    // Points at the caller's buffer without copying it. A handler that needs the payload after it
    // returns has to copy it.
    args.Payload = data;
    args.SentLength = sentLength;
    args.TimedOut = timedOut;
    args.HttpStatusCode = status;
    // Walks the live list, so a handler must not add or remove handlers while it is being called.
    for (auto handler : NetworkRequestFinished) handler(args);
}

void NetworkService::RaiseRequestStarted(const std::shared_ptr<NetworkRequest>& request) {
    if (NetworkRequestStarted.empty()) return;
    NetworkRequestStartedEventArgs args{request};
    for (auto handler : NetworkRequestStarted) handler(args);
}

// ---- connectivity and server clock -------------------------------------------------

bool NetworkService::IsOnline() { return State().IsOnline; }

void NetworkService::SetIsOnline(bool online) {
    if (State().IsOnline == online) return;
    // Stored before the event is raised, so a listener that asks IsOnline() already gets the new
    // value. An unchanged state raises nothing.
    State().IsOnline = online;
    ConnectivityChangedEvent changed;
    changed.IsOnline = online;
    DomainEvents::Raise(changed);
}

Engine::NetworkReachability NetworkService::NetworkStatus() {
    // With no source set, the network counts as reachable.
    return ReachabilitySource ? ReachabilitySource() : Engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

// Reads the fixed date part, then works out the zone by hand. The fields are converted with
// timegm, so the device's own time zone plays no part: "10:00:00 +0200" becomes 08:00:00 UTC.
std::optional<std::chrono::system_clock::time_point> NetworkService::ParseHttpDate(const std::string& dateHeader) {
    std::tm tm{};
    const char* end = strptime(dateHeader.c_str(), "%a, %d %b %Y %H:%M:%S", &tm);
    if (!end) return std::nullopt;
    while (*end == ' ') ++end;
    std::string zone(end);
    while (!zone.empty() && zone.back() == ' ') zone.pop_back();
    long offsetSeconds = 0;
    // A date without a zone is taken as UTC.
    if (zone.empty() || zone == "GMT" || zone == "UT" || zone == "UTC" || zone == "Z") {
        offsetSeconds = 0;
    } else if (zone.size() == 5 && (zone[0] == '+' || zone[0] == '-') &&
               std::all_of(zone.begin() + 1, zone.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        // Digits are split as hhmm: "+0530" gives 5 hours and 30 minutes, or 19800 seconds, and
        // "-0800" gives -28800.
        const int hours = (zone[1] - '0') * 10 + (zone[2] - '0');
        const int minutes = (zone[3] - '0') * 10 + (zone[4] - '0');
        if (hours > 23 || minutes > 59) return std::nullopt;
        offsetSeconds = (zone[0] == '-' ? -1 : 1) * (hours * 3600L + minutes * 60L);
    } else {
        return std::nullopt;  // a zone we cannot place in time
    }
    // "+0200" is two hours ahead of UTC: the UTC time is two hours earlier.
    return std::chrono::system_clock::from_time_t(timegm(&tm) - offsetSeconds);
}

void NetworkService::NoteServerDate(const std::string& dateHeader) {
    auto server = ParseHttpDate(dateHeader);
    if (!server) return;  // not a usable date: the estimate stays as it was
    auto& state = State();
    // Read once and used for both records, so server and client time describe the same moment. The
    // header has whole seconds and spent time in transit, so the estimate is only approximate.
    const auto client = ClientNow();
    state.LastKnownServerUtcNow = *server;
    state.LastKnownServerTime = ServerDateTime(*server, client);
    state.LastKnownClientUtcNow = client;
}

// Falls back to the client's clock until a reply with a usable date has been noted.
std::chrono::system_clock::time_point NetworkService::ApproximateServerTime() {
    auto& state = State();
    if (!state.LastKnownServerTime) return ClientNow();
    return state.LastKnownServerTime->UtcNow();
}

void NetworkService::HandleLocalTimeChange() {
    auto& state = State();
    if (!state.LastKnownServerTime) return;  // no reply yet: the estimate is the client's clock
    state.LastKnownServerTime = ServerDateTime(state.LastKnownServerUtcNow, state.LastKnownClientUtcNow);
}

}  // namespace Duvevoze::Client::Services
