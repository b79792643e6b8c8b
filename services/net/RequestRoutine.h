#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/net/NetworkDownloadHandler.h"
#include "services/net/NetworkRequest.h"
#include "services/net/OrderedStringMap.h"
#include "services/net/WebRequest.h"

namespace Duvevoze::Client::Services {

// The limits of one attempt, in seconds of the frame clock: it times out when
// no byte has moved (up or down) for the inactivity limit, or when it has run
// for NetworkService::AttemptTimeLimitSeconds in all, so that a reply sent a
// byte at a time cannot hold a request slot for ever.
class TimeOutWait {
public:
    TimeOutWait(const WebRequest& webRequest, double now, float networkTimeoutSeconds);
    // One frame: true while the wait goes on.
    bool KeepWaiting(double now);
    bool TimedOut() const { return _timedOut; }
    double TotalTime(double now) const { return now - _startTime; }

private:
    const WebRequest& _web;
    double _startTime;
    double _lastByteTime;
    float _timeout;
    float _attemptLimit;
    std::uint64_t _up = 0, _down = 0;
    bool _timedOut = false;
};

// The heartbeat poll run while the server is unreachable: it ends only when
// "{BaseUrl}/heartbeat" answers with a JSON success envelope.
class ReconnectLoop {
public:
    bool Step(double now);  // true when the loop has succeeded

private:
    struct Sink final : IDownloadSink {
        std::string Body;
        void ReceiveContentLength(std::uint64_t) override {}
        bool ReceiveData(const std::uint8_t* d, std::size_t n) override {
            if (Body.size() + n > 64 * 1024) return false;  // a heartbeat is small
            Body.append(reinterpret_cast<const char*>(d), n);
            return true;
        }
    };
    enum class Phase { WaitReachability, Polling, Pause } _phase = Phase::WaitReachability;
    std::unique_ptr<Sink> _sink;
    std::unique_ptr<WebRequest> _web;
    std::unique_ptr<TimeOutWait> _wait;
    double _pauseUntil = 0;
};

// One request's road through the transport, stepped once per frame: slot,
// build on the worker, attempts (back-off, reconnect, time-out retries),
// server clock, reply check, hand-over. Whatever ends it (success, failure,
// exception or destruction), the slot and the receive buffer go back and the
// request's callback runs exactly once.
class RequestRoutine {
public:
    explicit RequestRoutine(std::shared_ptr<NetworkRequest> request);
    ~RequestRoutine();
    RequestRoutine(const RequestRoutine&) = delete;
    RequestRoutine& operator=(const RequestRoutine&) = delete;

    bool Step();  // true when done

    static bool TryTakeSlot();
    static void GiveSlotBack();

private:
    enum class Phase { WaitSlot, Building, Attempt, Waiting, Backoff, Reconnecting, CheckingSignature, HandingOver, Done };

    bool StepPhase();
    void StartBuild();
    void StartAttempt();
    void Judge();
    void Finish();
    void HandOver();
    void ReleaseAttempt();
    void Abandon(const std::string& why);

    std::shared_ptr<NetworkRequest> _request;
    Phase _phase = Phase::WaitSlot;
    bool _hasSlot = false;

    struct Built {
        std::string Url, Query;
        HeaderList Headers;
        std::shared_ptr<const OrderedStringMap> Defaults;  // the default headers it was built with
        bool Done = false;
    };
    std::shared_ptr<Built> _built;

    std::unique_ptr<NetworkDownloadHandler> _handler;
    std::unique_ptr<WebRequest> _web;
    std::unique_ptr<TimeOutWait> _wait;
    std::unique_ptr<ReconnectLoop> _reconnect;
    bool _reconnectAfterOffline = false;  // reconnect started before an attempt (no reachability)
    int _numberOfBackoffRetries = 0;
    float _maxBackoffTime = 3.0f;
    int _numTimeouts = 0;
    double _backoffUntil = 0;

    ErrorPtr _error;
    bool _timedOut = false;
    int _status = 0;
    std::shared_ptr<bool> _handOverDone;
    struct SignatureCheck {
        bool Done = false;
        bool Failed = false;
    };
    std::shared_ptr<SignatureCheck> _signatureCheck;
    bool _signatureRejected = false;
};

}  // namespace Duvevoze::Client::Services
