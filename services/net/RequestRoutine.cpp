/*
 * Carries one request from a free slot to its caller, phase by phase, without blocking a frame.
 * Step runs StepPhase until a phase has to wait. The build fixes URL, headers and signature once,
 * each attempt sends them with a fresh buffer, and Judge chooses between back-off, reconnecting, a
 * retry and Finish. Finish may have a job check the signature before HandOver passes the reply on.
 * TimeOutWait and ReconnectLoop are polled with the frame clock.
 */
#include "services/net/RequestRoutine.h"

#include <random>

#include "services/ServicesLog.h"
#include "services/net/NetworkService.h"
#include "services/storage/BackgroundWork.h"

namespace Duvevoze::Client::Services {

namespace {

void RoutineSchedule(std::function<void()> work, std::function<void()> completion) {
    if (BackgroundWork* worker = NetworkRequest::Worker())
        worker->ScheduleBackgroundWork(std::move(work), std::move(completion));
    else {
        work();
        completion();
    }
}

float NextFraction() {
    if (NetworkService::RandomFraction) return NetworkService::RandomFraction();
    static std::mt19937 rng{std::random_device{}()};
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(rng);
}

// Headers whose values must never reach a log line.
bool IsSecretHeader(const std::string& name) {
    return name == NetworkService::SessionTokenHeaderKey || name == NetworkService::SignatureHeaderKey;
}

// The URL for logs: the route without the query, which holds the device's
// identifiers and the nonce.
std::string LoggableUrl(const std::string& url) { return url.substr(0, url.find('?')); }

}  // namespace

// The order decides which error wins. An attempt still running counts as timed out whatever its
// status, and 569 is tested before the 500 range that contains it: 569 gives Maintenance, 503
// gives InternalServerError, and a whole 404 gives no error while the network is reachable.
ErrorPtr NetworkService::GetNetworkError(const WebRequest& web) {
    if (!web.IsDone()) return GeneralErrors::NetworkRequestTimedOut();
    if (web.ResponseCode() == 569) return GeneralErrors::Maintenance();
    if (web.ResponseCode() >= 500) return GeneralErrors::InternalServerError();
    // A transport failure, also one after the status line arrived: a reply
    // cut short inside its head or before its announced length is no reply.
    // [dc:transport-error-after-status]
    if (web.HasTransportError()) return GeneralErrors::NetworkingError();
    if (!HasNetworkConnectivity()) return GeneralErrors::NetworkingError();
    return nullptr;
}

// The error is filled in even when the answer is false, so Judge can report it without asking
// again. Time-outs and transport failures give true, provided OfflineIsError is off.
bool NetworkService::ShouldReconnect(const WebRequest& web, const std::string& loggableName, ErrorPtr& error) {
    error = GetNetworkError(web);
    if (!error) return false;
    if (error == GeneralErrors::NetworkRequestTimedOut())
        ServicesLog::Warn("Request to " + loggableName + " timed out");
    else
        ServicesLog::Warn("Network Error " + std::to_string(web.ResponseCode()) + ": " + web.ErrorText());
    // A URL refused before sending, or a reply too long for this client,
    // fails the same way on every attempt.
    if (web.IsRefused() || web.IsReplyRefused()) return false;
    if (OfflineIsError) return false;
    return error != GeneralErrors::Maintenance() && error != GeneralErrors::InternalServerError();
}

// ---- TimeOutWait -------------------------------------------------------------------

// A trickle would hold its slot for ever. [dc:whole-attempt-limit]
TimeOutWait::TimeOutWait(const WebRequest& webRequest, double now, float networkTimeoutSeconds)
    : _web(webRequest), _startTime(now), _lastByteTime(now), _timeout(networkTimeoutSeconds),
      _attemptLimit(NetworkService::AttemptTimeLimitSeconds) {}

// Two limits run side by side: one restarts whenever a byte count changes, the other runs from the
// start of the attempt. With a timeout of 40, a transfer begun at 0 that last moves at 30 gives up
// at 70, or earlier if the attempt limit is shorter. IsDone comes first, so a transfer that has
// just ended isn't called timed out.
bool TimeOutWait::KeepWaiting(double now) {
    if (_web.IsDone()) return false;
    if (_web.UploadedBytes() != _up || _web.ReceivedBytes() != _down) {
        _up = _web.UploadedBytes();
        _down = _web.ReceivedBytes();
        _lastByteTime = now;
    }
    _timedOut = now - _lastByteTime >= _timeout || now - _startTime >= _attemptLimit;
    return !_timedOut;
}

// ---- ReconnectLoop -------------------------------------------------------------------

bool ReconnectLoop::Step(double now) {
    switch (_phase) {
        case Phase::WaitReachability:
            if (!NetworkService::HasNetworkConnectivity()) return false;
            _sink = std::make_unique<Sink>();
            _web = std::make_unique<WebRequest>(NetworkService::UrlOf("heartbeat"), "Get", HeaderList{},
                                                std::vector<std::uint8_t>{}, _sink.get());
            _web->Send();
            _wait = std::make_unique<TimeOutWait>(*_web, now, NetworkService::NetworkTimeoutSeconds);
            _phase = Phase::Polling;
            return false;
        case Phase::Polling: {
            if (_wait->KeepWaiting(now)) return false;
            // The body must hold both texts exactly as written, so a 200 reply from something
            // other than the server, such as a login page, still counts as offline.
            bool ok = !NetworkService::GetNetworkError(*_web) && _sink->Body.find("\"Error\":null") != std::string::npos &&
                      _sink->Body.find("\"IsSuccess\":true") != std::string::npos;
            // The wait reads the request and the request writes to the sink, so they are dropped
            // in that order.
            _wait.reset();
            _web.reset();
            _sink.reset();
            if (ok) return true;
            _pauseUntil = now + 1.0;
            _phase = Phase::Pause;
            return false;
        }
        case Phase::Pause:
            if (now >= _pauseUntil) _phase = Phase::WaitReachability;
            return false;
    }
    return false;
}

// ---- RequestRoutine -------------------------------------------------------------------

RequestRoutine::RequestRoutine(std::shared_ptr<NetworkRequest> request) : _request(std::move(request)) {}

// A routine dropped halfway still returns its buffer and its slot; _hasSlot is cleared wherever
// the slot goes back earlier, so it isn't returned twice.
RequestRoutine::~RequestRoutine() {
    ReleaseAttempt();
    if (_hasSlot) GiveSlotBack();
}

// A phase that returns true is followed by the next one in the same frame. An exception thrown by
// a phase ends in Abandon, which moves the routine to Done.
bool RequestRoutine::Step() {
    try {
        while (StepPhase()) {
        }
    } catch (const std::exception& e) {
        Abandon(e.what());
    } catch (...) {
        Abandon("unknown exception");
    }
    return _phase == Phase::Done;
}

void RequestRoutine::Abandon(const std::string& why) {
    // The buffer and the slot go back on this path too, and the caller still
    // hears of the request once.
    ServicesLog::Error("Exception in the request routine for " + _request->LogRoute() + ": " + why);
    ReleaseAttempt();
    if (_hasSlot) {
        _hasSlot = false;
        GiveSlotBack();
    }
    // In HandingOver the request has already been given its result, so completing it here would
    // answer it twice.
    if (!_request->IsCompleted() && _phase != Phase::HandingOver) _request->CompleteWithError(GeneralErrors::NetworkingError());
    _phase = Phase::Done;
}

// The web request was given a plain pointer to the handler, so it must be gone before the buffer
// returns to the pool and can serve another request.
void RequestRoutine::ReleaseAttempt() {
    _wait.reset();
    _web.reset();
    _handler.reset();  // gives the buffer back to the pool
}

// Runs the current phase; true when the next phase should run in the same frame.
bool RequestRoutine::StepPhase() {
    const double now = NetworkService::Now();
    switch (_phase) {
        case Phase::WaitSlot:
            // The slot taken here is kept through back-off, reconnecting and retries until the
            // hand-over is done, so a request that is merely waiting still occupies one.
            if (!TryTakeSlot()) return false;
            _hasSlot = true;
            StartBuild();
            _phase = Phase::Building;
            return true;
        case Phase::Building:
            if (!_built->Done) return false;
            if (!NetworkService::IncludeQueueTimeForRequestHandlers) NetworkService::RaiseRequestStarted(_request);
            _numTimeouts = 0;
            _numberOfBackoffRetries = 0;
            _maxBackoffTime = 3.0f;
            _phase = Phase::Attempt;
            return true;
        case Phase::Attempt:
            if (!NetworkService::OfflineIsError && !NetworkService::HasNetworkConnectivity()) {
                NetworkService::SetIsOnline(false);
                _reconnect = std::make_unique<ReconnectLoop>();
                _reconnectAfterOffline = true;
                _phase = Phase::Reconnecting;
                return true;
            }
            StartAttempt();
            _phase = Phase::Waiting;
            return false;
        case Phase::Waiting:
            if (_wait->KeepWaiting(now)) return false;
            Judge();
            return _phase == Phase::Attempt || _phase == Phase::HandingOver;
        case Phase::Backoff:
            if (now < _backoffUntil) return false;
            _web.reset();
            _wait.reset();
            _phase = Phase::Attempt;
            return true;
        case Phase::Reconnecting:
            if (!_reconnect->Step(now)) return false;
            _reconnect.reset();
            if (!_reconnectAfterOffline) ServicesLog::Warn("Reconnected, will try request again...");
            _reconnectAfterOffline = false;
            _phase = Phase::Attempt;
            return true;
        case Phase::CheckingSignature:
            if (!_signatureCheck->Done) return false;
            if (_signatureCheck->Failed) {
                _error = GeneralErrors::ResponseSignatureValidationFailed();
                _signatureRejected = true;
            }
            HandOver();
            return false;
        case Phase::HandingOver:
            // The caller may read the reply until it reports completion, and those bytes lie in
            // the handler's buffer; releasing it earlier could let another request overwrite them.
            if (!*_handOverDone) return false;
            ReleaseAttempt();
            _hasSlot = false;
            GiveSlotBack();
            _phase = Phase::Done;
            return false;
        case Phase::Done:
            return false;
    }
    return false;
}

// The job writes to result, while built, which the routine polls, is filled by the completion
// alone. The lambdas share ownership of what they use, so a routine destroyed in the meantime
// leaves those objects valid.
void RequestRoutine::StartBuild() {
    _built = std::make_shared<Built>();
    auto built = _built;
    auto request = _request;
    auto result = std::make_shared<Built>();
    RoutineSchedule(
        [request, result] {
            result->Query = NetworkService::GetQueryString(*request);
            result->Url = NetworkService::UrlOf(request->MethodName) + "?" + result->Query;
            OrderedStringMap headers;
            // Later values replace earlier ones under the same key: these two, then the defaults,
            // then the request's own headers, so a request can send another Content-Type. The
            // signature goes in last, so none of them can override it.
            headers.Set("Accept", SerializerMimeType());
            headers.Set("Content-Type", SerializerMimeType());
            // One snapshot for the headers and the signature alike.
            result->Defaults = NetworkService::DefaultHeaders.Load();
            if (result->Defaults)
                for (const auto& [k, v] : *result->Defaults) headers.Set(k, v);
            if (request->Headers)
                for (const auto& [k, v] : *request->Headers) headers.Set(k, v);
            const auto* body = request->Content ? request->Content->data() : nullptr;
            std::size_t length = request->Content ? request->Content->size() : 0;
            headers.Set(NetworkService::SignatureHeaderKey,
                        NetworkService::GenerateSignatureHeader(*request, result->Query, body, length,
                                                                result->Defaults.get()));
            result->Headers = headers.Entries();
            if (ServicesLog::IsEnabled(LogLevel::Debug)) {
                std::string text = "Sending Request " + std::string(Common::HttpMethodName(request->Method)) + " " +
                                   LoggableUrl(NetworkService::UrlOf(request->LogRoute())) + "\nsize:" + std::to_string(length) + "\nheaders";
                bool first = true;
                for (const auto& [k, v] : result->Headers) {
                    text += (first ? "" : "\n") + k + ":" + (IsSecretHeader(k) ? std::string("<redacted>") : v);
                    first = false;
                }
                ServicesLog::Debug(text);
            }
        },
        [built, result] {
            *built = std::move(*result);
            // Set after the move, which overwrites this flag with result's own.
            built->Done = true;
        });
}

void RequestRoutine::StartAttempt() {
    _handler = NetworkDownloadHandler::CheckoutHandler();
    // A copy, because the web request takes its body by move and a retry needs the content again.
    std::vector<std::uint8_t> body;
    if (_request->Content) {
        if (_request->Content->empty())
            ServicesLog::Warn("Attempting to send 0 byte payload in request to " + _request->LogRoute());
        else
            body = *_request->Content;
    }
    HeaderList headers;
    for (const auto& [k, v] : _built->Headers) {
        if (k.empty() || v.empty()) {
            ServicesLog::Warn("Empty header pair " + k + "=" + (IsSecretHeader(k) ? std::string("<redacted>") : v));
            continue;
        }
        headers.emplace_back(k, v);
    }
    _web = std::make_unique<WebRequest>(_built->Url, std::string(Common::HttpMethodName(_request->Method)),
                                        std::move(headers), std::move(body), _handler.get());
    _wait = std::make_unique<TimeOutWait>(*_web, NetworkService::Now(), NetworkService::NetworkTimeoutSeconds);
    _web->Send();
}

// Sorts the ended attempt in a fixed order: refused, back-off, reconnect, then finished. Back-off
// has to come before ShouldReconnect, since GetNetworkError turns a 503 into InternalServerError
// and the request would end instead of being retried.
void RequestRoutine::Judge() {
    if (_web->IsRefused()) {
        // Nothing went out and nothing would on a retry: answer now.
        ServicesLog::Warn("Request to " + _request->LogRoute() + " cannot be sent: " + _web->ErrorText());
        _error = GeneralErrors::NetworkingError();
        _status = 0;
        Finish();
        return;
    }
    const long status = _web->ResponseCode();
    const bool timedOut = _wait->TimedOut();
    // The exponent grows over an unbroken run of 429 and 503; another outcome starts it again at
    // 0.
    if (status != 429 && status != 503) _numberOfBackoffRetries = 0;

    if (!timedOut && (status == 503 || status == 429)) {
        ServicesLog::Warn("Got 429 from server, backing off with retries...");
        // With a fraction of 0.5, the first retry waits 0.01 + 0.5 = 0.51 s and the third 0.04 +
        // 0.5 = 0.54 s; by the ninth, 2.56 + 0.5 = 3.06 s is cut to 3 s. These retries aren't
        // counted against a maximum.
        float delay = NetworkService::BackoffDelay(_numberOfBackoffRetries, NextFraction(), _maxBackoffTime);
        ++_numberOfBackoffRetries;
        _handler.reset();
        _backoffUntil = NetworkService::Now() + delay;
        _phase = Phase::Backoff;
        return;
    }
    ErrorPtr error;
    // Taken for a time-out or transport failure while OfflineIsError is off: the request goes
    // round again after the reconnect, and its caller hears nothing yet. Otherwise the error stays
    // set for Finish.
    if (NetworkService::ShouldReconnect(*_web, _request->LogRoute(), error)) {
        ServicesLog::Warn("We appear to be offline; reconnecting...");
        NetworkService::SetIsOnline(false);
        ReleaseAttempt();
        _reconnect = std::make_unique<ReconnectLoop>();
        _phase = Phase::Reconnecting;
        return;
    }
    if (timedOut && !NetworkService::OfflineIsError) {
        NetworkService::SetIsOnline(false);
        ++_numTimeouts;
        if (_numTimeouts <= 3) {
            ServicesLog::Warn("Request for " + _request->LogRoute() + " timed out; retrying...");
            ReleaseAttempt();
            _phase = Phase::Attempt;
            return;
        }
        ServicesLog::Warn("Request for " + _request->LogRoute() + " timed out; giving up permanently");
    } else {
        NetworkService::SetIsOnline(true);
    }
    _error = error;
    _timedOut = error == GeneralErrors::NetworkRequestTimedOut();
    _status = static_cast<int>(status);
    Finish();
}

void RequestRoutine::Finish() {
    const std::size_t received = _handler ? _handler->ReceivedLength() : 0;
    ServicesLog::Debug("Finish sending " + LoggableUrl(NetworkService::UrlOf(_request->LogRoute())) + "\nTotal time " +
                       std::to_string(_wait ? _wait->TotalTime(NetworkService::Now()) : 0.0) +
                       "\nsize:" + std::to_string(received));
    if (_web->IsDone())
        if (auto date = _web->ResponseHeader("Date")) NetworkService::NoteServerDate(*date);

    // The limit is inclusive: at 5000, a reply of 5000 bytes is checked and one of 5001 goes
    // straight to HandOver. The max keeps a negative setting from becoming a huge unsigned limit.
    // A 404 carries no network error, so it is checked as well.
    if (!NetworkService::DisableResponseSignatures &&
        received <= static_cast<std::size_t>(std::max(0, NetworkService::MaxSizeToCheckSignature)) && !_error) {
        _signatureCheck = std::make_shared<SignatureCheck>();
        auto check = _signatureCheck;
        auto request = _request;
        auto signature = _web->ResponseHeader(NetworkService::SignatureHeaderKey);
        auto query = _built->Query;
        auto defaults = _built->Defaults;  // the server signs with the token the request carried
        const std::uint8_t* data = _handler ? _handler->ReceivedContent() : nullptr;
        RoutineSchedule(
            [request, signature, query, defaults, data, received, check] {
                // The job reads the reply through data, so _handler stays checked out during this
                // phase. A missing signature header fails like a wrong one.
                check->Failed = !signature || *signature != NetworkService::GenerateSignatureHeader(
                                                               *request, query, data, received, defaults.get());
            },
            [check] { check->Done = true; });
        _phase = Phase::CheckingSignature;
        return;
    }
    HandOver();
}

void RequestRoutine::HandOver() {
    // Shared with the callback, so the flag stays valid even if the routine is gone when it runs.
    _handOverDone = std::make_shared<bool>(false);
    auto done = _handOverDone;
    const std::uint8_t* data = nullptr;
    std::size_t length = 0;
    // A reply that did not arrive whole (cut short or refused) is no reply;
    // a whole one is its bytes, none at all included.
    if (_handler && !_signatureRejected && _web->IsDone() && !_web->HasTransportError()) {
        length = _handler->ReceivedLength();
        data = _handler->ReceivedContent();
    }
    int sent = _request->Content ? static_cast<int>(_request->Content->size()) : 0;
    // Set before the call, so an exception thrown inside it makes Abandon skip its own completion.
    _phase = Phase::HandingOver;
    _request->NetworkRequestFinished(_status, _timedOut, sent, data, length, _error, [done] { *done = true; });
}

}  // namespace Duvevoze::Client::Services
