#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/net/NetworkRequest.h"

namespace Duvevoze::Client::Services {

// One member request as the server receives it inside a batch body.
struct BatchedRequest {
    std::string MethodName;
    Common::HttpMethod Method = Common::HttpMethod::Get;
    std::optional<std::vector<std::uint8_t>> Content;
    HeaderMapPtr Headers;
    HeaderMapPtr QueryParams;
};

// The decoded batch reply: the envelope fields and one reply per member.
struct BatchedResponse {
    ErrorPtr Error;
    bool IsSuccess = true;
    std::optional<std::string> Trace;
    std::optional<std::vector<std::vector<std::uint8_t>>> Data;
};

// Encodes the batch body: field 1 once per member, in order.
std::vector<std::uint8_t> EncodeBatchBody(const std::vector<BatchedRequest>& members);
BatchedResponse DecodeBatchedResponse(const std::uint8_t* data, std::size_t length);

// The error a batch member completes with when its flush could not be built.
ErrorPtr CyclicDependencyError();
ErrorPtr DependentRequestFailedError();

// Several waiting requests sent as one HTTP call to "$batch" (when a member
// depends on another) or "$batchparallel". Built and encoded on the worker;
// its completion splits the reply among the members, each of which then
// completes as if it had been sent alone.
class BatchedNetworkRequest final : public NetworkRequest {
public:
    // A member that could not be placed, with the error it completes with.
    struct Rejected {
        std::shared_ptr<NetworkRequest> Request;
        ErrorPtr Error;
    };

    // Takes every request out of the queue. Members whose body fails to
    // encode (and members that depend on them) are left out and reported in
    // RejectedMembers; a dependency cycle, or a dependency outside the queue,
    // throws BatchBuildError carrying every member.
    explicit BatchedNetworkRequest(std::deque<std::shared_ptr<NetworkRequest>>& queue);

    const std::vector<std::shared_ptr<NetworkRequest>>& Requests() const { return _requests; }
    const std::vector<Rejected>& RejectedMembers() const { return _rejected; }

    void SerializeRequest() override;
    void NetworkRequestFinished(int httpResponseCode, bool timedOut, int sentLength, const std::uint8_t* data,
                                std::size_t length, ErrorPtr error, std::function<void()> onFinished) override;

private:
    std::vector<std::shared_ptr<NetworkRequest>> _requests;
    std::vector<BatchedRequest> _batchedRequests;
    std::vector<Rejected> _rejected;
};

struct BatchBuildError : std::runtime_error {
    BatchBuildError(const std::string& message, std::vector<std::shared_ptr<NetworkRequest>> members)
        : std::runtime_error(message), Members(std::move(members)) {}
    std::vector<std::shared_ptr<NetworkRequest>> Members;
};

}  // namespace Duvevoze::Client::Services
