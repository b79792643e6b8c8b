#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/masking/ObfuscatorUtility.h"
#include "core/values/DateTime.h"
#include "services/net/Envelope.h"
#include "records/envelope/HttpMethod.h"
#include "services/net/OrderedStringMap.h"

namespace Duvevoze::Client::Services {

class BackgroundWork;

// A new GUID in its 36-character lower-case hyphenated form.
std::string NewRequestId();

// Whether the server refused the session token itself (4101, 4102): no
// retry of any request under that session can succeed.
bool IsSessionTokenRefusal(const Common::Error& error);

enum class NetworkRequestPriority : int { Low = 0, High = 1, Alone = 2 };

using HeaderMapPtr = std::shared_ptr<OrderedStringMap>;

struct CommonConstants {
    // 1970-01-01 00:00:00 UTC, from which the library's date helpers count.
    static Common::DateTime UnixEpoch() { return Common::DateTime::UnixEpoch(); }
    struct Api {
        static constexpr const char* EncryptedHeaderKey = "X-Duvevoze-Encrypted";
    };
};

// One call to the game server's API, from its creation by a request factory
// until its completion handler has run (once, on the main thread).
//
// Ownership: requests are shared (std::shared_ptr); the queue, the transport
// and pending worker jobs each hold a reference until they are done with it,
// so a caller may drop its own as soon as it has queued the request.
class NetworkRequest : public std::enable_shared_from_this<NetworkRequest> {
public:
    // Called once with the final envelope.
    using CompletionHandlerType = std::function<void(const ResponsePtr&)>;

    NetworkRequest(std::string methodName, CompletionHandlerType callback, Common::HttpMethod method,
                   RequestPtr request, NetworkRequestPriority priority = NetworkRequestPriority::High,
                   HeaderMapPtr headers = nullptr, HeaderMapPtr queryParams = nullptr, bool obfuscated = false);
    virtual ~NetworkRequest() = default;

    std::string Id;
    std::string MethodName;
    // The route as written before its values were filled in ("games/{0}"),
    // when it had any: logs name the route by it, so that an id or a
    // recovery code in the path never reaches a log line.
    std::string RouteTemplate;
    const std::string& LogRoute() const { return RouteTemplate.empty() ? MethodName : RouteTemplate; }
    Common::HttpMethod Method;
    // The encoded body; none until SerializeRequest, and for a request without a record.
    std::optional<std::vector<std::uint8_t>> Content;
    HeaderMapPtr Headers;
    HeaderMapPtr QueryParams;
    NetworkRequestPriority Priority;
    // Listed before this request when both travel in one batch.
    std::shared_ptr<NetworkRequest> DependsOn;
    // The session token current when the request was made: a refusal of it
    // ends that session only, not one signed in since.
    std::optional<std::string> SessionToken;
    // Set by a factory that refuses the call (a route value missing): the
    // network service answers the request with this error, once, and never
    // sends it.
    ErrorPtr Refusal;

    bool Obfuscated() const { return _obfuscated; }
    const CompletionHandlerType& CompletionHandler() const { return _completionHandler; }
    const RequestPtr& RequestRecord() const { return _request; }

    // Fills Content from the record (scrambled when Obfuscated). Runs on the
    // background worker. An encoder failure is thrown to the caller, which
    // completes the request with it instead of sending it.
    virtual void SerializeRequest();

    // The completion entry (main thread). `data` holds the reply; its first
    // `length` bytes count, and it stays valid until `onFinished` has run.
    virtual void NetworkRequestFinished(int httpResponseCode, bool timedOut, int sentLength,
                                        const std::uint8_t* data, std::size_t length, ErrorPtr error,
                                        std::function<void()> onFinished);

    // Hands the final envelope to the completion handler (main thread).
    void OnComplete(ResponsePtr response);

    // Completes at once with an error, without sending (main thread).
    void CompleteWithError(ErrorPtr error, std::function<void()> onFinished = nullptr);

    // Whether the completion handler has been called (main thread).
    bool IsCompleted() const { return _completed; }

    // The worker that encodes and decodes; set by the network service.
    static void SetBackgroundWork(BackgroundWork* work);
    static BackgroundWork* Worker();

protected:
    // Decodes the reply on the worker; typed requests override it.
    virtual DecodeResult Decode(const std::uint8_t* data, std::size_t length) const;
    // The failure envelope of this request's kind (typed requests: typed).
    virtual ResponsePtr FailureEnvelope(const ErrorPtr& error) const;
    // Runs the decode job and then the completion; used by subclasses.
    void DecodeAndComplete(int httpResponseCode, const std::uint8_t* data, std::size_t length, ErrorPtr error,
                           std::function<void()> onFinished);

private:
    RequestPtr _request;
    bool _obfuscated;
    CompletionHandlerType _completionHandler;
    bool _completed = false;
};

// The typed request: its reply decodes as the typed envelope of T.
template <class T>
class TypedNetworkRequest : public NetworkRequest {
public:
    using NetworkRequest::NetworkRequest;

protected:
    DecodeResult Decode(const std::uint8_t* data, std::size_t length) const override {
        return DecodeTyped<T>(data, length, Obfuscated(), Method, LogRoute());
    }
    ResponsePtr FailureEnvelope(const ErrorPtr& error) const override {
        return Common::Response<>::Failure<T>(error);
    }
};

}  // namespace Duvevoze::Client::Services
