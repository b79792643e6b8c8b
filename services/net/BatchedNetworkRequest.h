#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/envelope/ServiceRecords.h"
#include "services/net/NetworkRequest.h"

namespace Duvevoze::Client::Services {

// The batch body: the members as the root list of BatchedRequest records
// (field 1 once per member, in order), written by the wire model.
using BatchMembers = RecordModel::ListOf<std::shared_ptr<Common::BatchedRequest>>;
std::vector<std::uint8_t> EncodeBatchBody(const BatchMembers& members);
// The batch reply, read by the wire model; throws on malformed bytes.
std::shared_ptr<Common::BatchedResponse> DecodeBatchedResponse(const std::uint8_t* data, std::size_t length);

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
    BatchMembers _batchedRequests;
    std::vector<Rejected> _rejected;
};

struct BatchBuildError : std::runtime_error {
    BatchBuildError(const std::string& message, std::vector<std::shared_ptr<NetworkRequest>> members)
        : std::runtime_error(message), Members(std::move(members)) {}
    std::vector<std::shared_ptr<NetworkRequest>> Members;
};

}  // namespace Duvevoze::Client::Services
