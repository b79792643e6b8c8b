/*
 * Packs a queue of requests into one HTTP call and hands each member its part of the reply. The
 * constructor orders members so that a dependency precedes what depends on it, encodes them and
 * sets aside those that fail. SerializeRequest then encodes the whole list, and
 * NetworkRequestFinished decodes the answer and completes the members. The request list and the
 * record list run in parallel, and the reply is matched to them by position.
 */
#include "services/net/BatchedNetworkRequest.h"

#include <set>

#include "services/ServicesLog.h"
#include "services/net/NetworkService.h"
#include "services/storage/BackgroundWork.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/ProtoWriter.h"
#include "wire/model/Serializers.h"

namespace Duvevoze::Client::Services {

using ::Zidavo::Client::Wire::ProtoWriter;

// Shares its two numbers with DependentRequestFailedError, so only the message tells them apart.
ErrorPtr CyclicDependencyError() {
    return MakeError(-16, "Cyclic dependency detected.", 417);
}
ErrorPtr DependentRequestFailedError() {
    return MakeError(-16, "Dependee response failed", 417);
}

namespace {

// Built on first use and then shared; initialisation of a local static is thread-safe.
const ::Zidavo::Client::Serializers& Model() {
    static const ::Zidavo::Client::Serializers model;
    return model;
}

// A record's map is ordered by key. [dc:batch-member-maps-by-key]
RecordModel::Map<std::string, RecordModel::Text> ToRecordMap(const HeaderMapPtr& map) {
    // A missing map stays null in the record and does not become an empty one.
    if (!map) return nullptr;
    auto out = RecordModel::MakeMap<std::string, RecordModel::Text>();
    for (const auto& [key, value] : *map) out->insert_or_assign(key, value);
    return out;
}

}  // namespace

std::vector<std::uint8_t> EncodeBatchBody(const BatchMembers& members) {
    ProtoWriter w;
    ::Zidavo::Client::Wire::Dispatch::WriteContainerKey<BatchMembers>(std::make_shared<BatchMembers>(members), w);
    auto buffer = w.Buffer();
    return std::vector<std::uint8_t>(buffer.begin(), buffer.end());
}

std::shared_ptr<Common::BatchedResponse> DecodeBatchedResponse(const std::uint8_t* data, std::size_t length) {
    // The cast needs exactly this pointer type and throws std::bad_any_cast for another, which
    // callers handle like malformed bytes.
    return std::any_cast<std::shared_ptr<Common::BatchedResponse>>(
        Model().ReadRoot(typeid(Common::BatchedResponse), data, length));
}

// Works through the queue in rounds, sending a request whose dependency is not yet placed to the
// back. For a queue of B, which depends on A, followed by A: B goes to the back, A is placed, then
// B is placed, giving the order A, B. The route is chosen at the end, hence the empty name passed
// to the base.
BatchedNetworkRequest::BatchedNetworkRequest(std::deque<std::shared_ptr<NetworkRequest>>& queue)
    : NetworkRequest(std::string(), nullptr, Common::HttpMethod::Post, nullptr, NetworkRequestPriority::High,
                     std::make_shared<OrderedStringMap>(), nullptr, false) {
    Headers->Set("Content-Type", SerializerMimeType());
    Headers->Set("Accept", SerializerMimeType());

    const std::size_t n = queue.size();
    // Copied before the queue is drained, so that the exception can carry every member, including
    // those already placed.
    std::vector<std::shared_ptr<NetworkRequest>> all(queue.begin(), queue.end());
    std::set<std::string> added;
    std::set<std::string> failed;
    bool anyDependency = false;
    for (std::size_t round = 0; !queue.empty(); ++round) {
        // Without a cycle, one of k waiting requests is settled within k rounds, so n requests
        // take at most n(n+1)/2 rounds, which never exceeds n * n. For three requests that is 6
        // against a limit of 9. Going past the limit means that some dependency can never be met.
        if (round > n * n) {
            queue.clear();
            throw BatchBuildError("Cyclic dependency detected.", std::move(all));
        }
        auto request = queue.front();
        queue.pop_front();
        // Has to come before the check for placed requests: a failed dependency is never placed,
        // so its dependants would circle until the limit and make the whole batch throw.
        if (request->DependsOn && failed.count(request->DependsOn->Id)) {
            _rejected.push_back({request, DependentRequestFailedError()});
            // Recording this id too passes the failure down a chain: if A fails, B depending on A
            // is rejected, and then C depending on B.
            failed.insert(request->Id);
            continue;
        }
        if (request->DependsOn && !added.count(request->DependsOn->Id)) {
            queue.push_back(request);
            continue;
        }
        try {
            // Encoding comes before the record is filled, because the record copies the resulting
            // Content. An exception here rejects this member and leaves the others in the batch.
            request->SerializeRequest();
        } catch (const std::exception& e) {
            _rejected.push_back({request, MakeSerializationError(e.what())});
            failed.insert(request->Id);
            continue;
        }
        auto member = std::make_shared<Common::BatchedRequest>();
        member->MethodName = request->MethodName;
        member->Method = request->Method;
        // An empty body is left unset in the record.
        if (request->Content && !request->Content->empty())
            member->Content = std::make_shared<RecordModel::ListOf<std::uint8_t>>(request->Content->begin(),
                                                                                  request->Content->end());
        member->Headers = ToRecordMap(request->Headers);
        member->QueryParams = ToRecordMap(request->QueryParams);
        _batchedRequests.push_back(std::move(member));
        added.insert(request->Id);
        // Added in the same round as the record, so index i means the same member in both lists.
        // Rejected members are in neither.
        _requests.push_back(request);
        if (request->DependsOn) anyDependency = true;
    }
    // A single dependency puts the whole batch on the ordered route.
    MethodName = NetworkService::Routes()[anyDependency ? NetworkingRoutes::Batching : NetworkingRoutes::BatchingParallel];
}

void BatchedNetworkRequest::SerializeRequest() {
    Content = EncodeBatchBody(_batchedRequests);
    // The text is put together only when debug logging is on.
    if (ServicesLog::IsEnabled(LogLevel::Debug)) {
        std::string text = "Serialized batch request into " + std::to_string(Content->size()) + " bytes with requests:\n";
        for (const auto& m : _batchedRequests)
            text += "\t" + m->MethodName.value_or("") + " Content Length " +
                    std::to_string(m->Content ? m->Content->size() : 0) + "\n";
        ServicesLog::Debug(text);
    }
}

void BatchedNetworkRequest::NetworkRequestFinished(int httpResponseCode, bool timedOut, int sentLength,
                                                   const std::uint8_t* data, std::size_t length, ErrorPtr error,
                                                   std::function<void()> onFinished) {
    // Without a body there is nothing to split: each member gets the same code and error, and
    // onFinished runs last.
    if (data == nullptr) {
        for (auto& member : _requests)
            member->NetworkRequestFinished(httpResponseCode, timedOut, sentLength, nullptr, 0, error, nullptr);
        if (onFinished) onFinished();
        return;
    }
    struct Decoded {
        std::shared_ptr<Common::BatchedResponse> Batch;
        ErrorPtr Error;
    };
    // Shared by the job, which fills it, and the completion, which reads it afterwards.
    auto decoded = std::make_shared<Decoded>();
    decoded->Error = error;
    // Captures the plain data pointer, not a copy, so the caller has to keep the buffer alive
    // until the job has run.
    auto job = [decoded, data, length] {
        try {
            decoded->Batch = DecodeBatchedResponse(data, length);
            return;
        } catch (const std::exception& first) {
            // A server may answer a batch with one ordinary envelope. If that carries an error,
            // every member gets it; otherwise they get the first decoding error.
            ResponsePtr plain;
            try {
                plain = DecodePlainEnvelope(data, length, false);
            } catch (...) {
                ServicesLog::Debug(
                    "Failed to deserialize batch response and also failed to deserialize it as a vanilla Response");
            }
            if (!plain)
                ServicesLog::Warn("BatchedNetworkRequest failed to deserialize buffer of length " +
                                  std::to_string(length) + " (" + Fingerprint(data, length) + ")");
            decoded->Error = plain && plain->Error ? plain->Error : MakeSerializationError(first.what());
        }
    };
    // Keeps the batch alive until the completion has run. This object must therefore be owned by a
    // shared_ptr.
    auto self = std::static_pointer_cast<BatchedNetworkRequest>(shared_from_this());
    auto completion = [self, decoded, httpResponseCode, timedOut, sentLength, onFinished = std::move(onFinished)] {
        // The members' parts belong to the decoded envelope; each member holds
        // it until its own completion has run.
        for (std::size_t i = 0; i < self->_requests.size(); ++i) {
            // Stays null when there is no batch, no data, too few parts or an empty entry. With
            // three members and two parts, the third finishes without data.
            const std::vector<std::uint8_t>* part = nullptr;
            if (decoded->Batch && decoded->Batch->Data && i < decoded->Batch->Data->size())
                part = (*decoded->Batch->Data)[i].get();
            // An error of the whole call comes first and reaches members that have a part as well.
            ErrorPtr memberError = decoded->Error;
            // A member without its own reply takes the batch's outcome.
            if (!memberError && !part && decoded->Batch)
                memberError = ReplyFailure(*decoded->Batch, httpResponseCode);
            self->_requests[i]->NetworkRequestFinished(httpResponseCode, timedOut, sentLength,
                                                       part ? part->data() : nullptr, part ? part->size() : 0,
                                                       memberError, [decoded] {});
        }
        if (onFinished) onFinished();
    };
    // With no worker both steps run here in the same order, so the members are notified before
    // this call returns.
    if (BackgroundWork* worker = Worker()) worker->ScheduleBackgroundWork(std::move(job), std::move(completion));
    else {
        job();
        completion();
    }
}

}  // namespace Duvevoze::Client::Services
