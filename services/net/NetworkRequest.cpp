#include "services/net/NetworkRequest.h"

#include <exception>
#include <random>
#include <sstream>

#include "core/common/Exceptions.h"
#include "core/events/DomainEvents.h"
#include "services/accounts/UserEvents.h"
#include "services/ServicesLog.h"
#include "services/net/NetworkService.h"
#include "services/storage/BackgroundWork.h"

namespace Duvevoze::Client::Services {

namespace {
BackgroundWork*& WorkerSlot() {
    static BackgroundWork* worker = nullptr;
    return worker;
}

std::string NewGuid() {
    thread_local std::mt19937_64 rng{std::random_device{}()};
    std::uniform_int_distribution<unsigned> nibble(0, 15);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id(36, '-');
    for (int i = 0; i < 36; ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23) continue;
        id[static_cast<std::size_t>(i)] = kHex[nibble(rng)];
    }
    id[14] = '4';                                 // version 4
    id[19] = kHex[8 + (nibble(rng) & 3)];         // variant 10xx
    return id;
}

bool IsHttpFailureStatus(int status) { return status != 0 && (status < 200 || status > 299); }

// A reply that is not a success but carries no error record of its own (an
// empty 404, say) still fails: the caller must not read it as success. [dc:reply-failure-without-error]
ErrorPtr HttpStatusError(int status) {
    return MakeError(GeneralErrors::NetworkingError()->ErrorCode,
                     "The server answered HTTP " + std::to_string(status) + " without an error record", status);
}
}  // namespace

std::string NewRequestId() { return NewGuid(); }

NetworkRequest::NetworkRequest(std::string methodName, CompletionHandlerType callback, Common::HttpMethod method,
                               RequestPtr request, NetworkRequestPriority priority, HeaderMapPtr headers,
                               HeaderMapPtr queryParams, bool obfuscated)
    : Id(NewGuid()), MethodName(std::move(methodName)), Method(method), Headers(std::move(headers)),
      QueryParams(std::move(queryParams)), Priority(priority), _request(std::move(request)), _obfuscated(obfuscated),
      _completionHandler(std::move(callback)) {
    SessionToken = NetworkService::SessionTokenHeader();
    if (_obfuscated) {
        if (!Headers) Headers = std::make_shared<OrderedStringMap>();
        Headers->Set(CommonConstants::Api::EncryptedHeaderKey, "true");
    }
}

void NetworkRequest::SetBackgroundWork(BackgroundWork* work) { WorkerSlot() = work; }
BackgroundWork* NetworkRequest::Worker() { return WorkerSlot(); }

void NetworkRequest::SerializeRequest() {
    if (!_request) return;
    std::vector<std::uint8_t> bytes = EncodeRecord(*_request);
    if (_obfuscated) Common::ObfuscatorUtility::Obfuscate(bytes.data(), bytes.size(), 0, static_cast<int>(bytes.size()));
    Content = std::move(bytes);
    if (Content->empty() && Priority != NetworkRequestPriority::Alone) {
        ServicesLog::Error("Request to " + std::string(Common::HttpMethodName(Method)) + " " + LogRoute() +
                           " has an empty request object, which will turn into null if it gets batched; consider "
                           "setting Priority to Alone or changing code to not send this request.");
    }
}

DecodeResult NetworkRequest::Decode(const std::uint8_t* data, std::size_t length) const {
    DecodeResult result;
    if (length == 2 && data[0] == 0x0A && data[1] == 0x00) {
        result.Response = Common::Response<>::Success();
        return result;
    }
    try {
        result.Response = DecodePlainEnvelope(data, length, _obfuscated);
    } catch (...) {
        std::string message = Common::ExceptionMessage(std::current_exception());
        // Never the bytes themselves: a reply may hold secrets.
        ServicesLog::Warn("Failed to deserialize buffer of length " + std::to_string(length) + " (" +
                          Fingerprint(data, length) + ")");
        result.Error = MakeSerializationError(message);
    }
    return result;
}

void NetworkRequest::NetworkRequestFinished(int httpResponseCode, bool timedOut, int sentLength,
                                            const std::uint8_t* data, std::size_t length, ErrorPtr error,
                                            std::function<void()> onFinished) {
    if (data == nullptr) {
        if (!error && IsHttpFailureStatus(httpResponseCode)) error = HttpStatusError(httpResponseCode);
        OnComplete(error ? Common::Response<>::Failure(error) : Common::Response<>::Success());
        if (onFinished) onFinished();
        return;
    }
    NetworkService::RaiseRequestFinished(*this, httpResponseCode, timedOut, sentLength, data, length);
    DecodeAndComplete(httpResponseCode, data, length, std::move(error), std::move(onFinished));
}

void NetworkRequest::DecodeAndComplete(int httpResponseCode, const std::uint8_t* data, std::size_t length,
                                       ErrorPtr error, std::function<void()> onFinished) {
    auto self = shared_from_this();
    auto decoded = std::make_shared<DecodeResult>();
    auto job = [self, decoded, data, length] { *decoded = self->Decode(data, length); };
    auto completion = [self, decoded, httpResponseCode, error = std::move(error),
                       onFinished = std::move(onFinished)]() mutable {
        // A reply that does not decode reports the decoding failure, even over
        // a transport error; otherwise the transport error wins.
        ErrorPtr finalError = decoded->Error ? decoded->Error : error;
        if (!finalError && !decoded->Response) finalError = GeneralErrors::NetworkingError();
        // A reply whose envelope says it failed without an error record fails
        // too: callers judge by the error, never by the flag alone. [dc:reply-failure-without-error]
        if (!finalError && !decoded->Response->Error && !decoded->Response->IsSuccess)
            finalError = ReplyFailure(*decoded->Response, httpResponseCode);
        if (!finalError && !decoded->Response->Error && IsHttpFailureStatus(httpResponseCode))
            finalError = HttpStatusError(httpResponseCode);
        self->OnComplete(finalError ? self->FailureEnvelope(finalError) : decoded->Response);
        if (onFinished) onFinished();
    };
    if (BackgroundWork* worker = Worker()) worker->ScheduleBackgroundWork(std::move(job), std::move(completion));
    else {
        job();
        completion();
    }
}

ResponsePtr NetworkRequest::FailureEnvelope(const ErrorPtr& error) const { return Common::Response<>::Failure(error); }

void NetworkRequest::OnComplete(ResponsePtr response) {
    if (_completed) return;  // completed once, whatever path calls again
    _completed = true;
    if (!response) {
        ServicesLog::Debug("Null network response - probably offline?");
        response = Common::Response<>::Failure(GeneralErrors::NetworkingError());
    }
    // Named by its template: an id or a code in the path stays out of the log. [dc:log-route-template]
    if (response->Error) ServicesLog::Warn("Error for request to " + LogRoute() + ": " + response->Error->ToString());
    if (_completionHandler) {
        try {
            _completionHandler(response);
        } catch (...) {
            ServicesLog::Error("Exception was thrown by network response handler: " +
                               Common::ExceptionMessage(std::current_exception()));
        }
    }
    // Whatever route it was, a refused token ends the session: the accounts
    // layer hears of it and sends the player back to sign in.
    // [dc:session-token-refused-anywhere]
    if (response->Error && IsSessionTokenRefusal(*response->Error)) {
        SessionTokenRefusedEvent refused;
        refused.Error = response->Error;
        refused.Route = LogRoute();
        refused.SessionToken = SessionToken;
        DomainEvents::Raise(refused);
    }
}

bool IsSessionTokenRefusal(const Common::Error& error) {
    return error.ErrorCode == Common::Errors::Sessions::SessionTokenRequired()->ErrorCode ||
           error.ErrorCode == Common::Errors::Sessions::SessionTokenInvalid()->ErrorCode;
}

void NetworkRequest::CompleteWithError(ErrorPtr error, std::function<void()> onFinished) {
    OnComplete(FailureEnvelope(error));
    if (onFinished) onFinished();
}

}  // namespace Duvevoze::Client::Services
