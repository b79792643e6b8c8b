#pragma once
// A loopback analytics collector: a POST to "/event" keeps each batch's bytes and
// answers with the status scripted next (200 when none is), or closes the
// connection without an answer (a scripted 0). "/register" decodes the
// registration map and answers a registration record with the collector's
// device token, or the error status scripted next (400, 401, 500 ...) with
// an error record. Any other GET is answered 404. Test code without
// GoogleTest, on its own thread.

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Dice::Testing {

struct CollectedBatch {
    std::string Host;  // the Host header: "{ApiKey}.localhost:{port}"
    std::string Path;
    std::string Auth;  // the key header as it arrived
    std::string ContentType;
    std::vector<uint8_t> Body;
};

struct CollectedRegistration {
    std::string Host;
    std::string Auth;
    // The map's entries in their order, each value as text (an integer as digits).
    std::vector<std::pair<std::string, std::string>> Properties;
};

// The registration map's entries as the collector reads them (msgpack-cxx's
// own decoding); empty when the body is not a map.
std::vector<std::pair<std::string, std::string>> DecodeRegistrationMap(const std::vector<uint8_t>& body);
// The "/register" answer body: for 200 a registration record (a map of
// member names) with `deviceToken`, otherwise an error record.
std::string RegistrationAnswer(int status, const std::string& deviceToken);
// An event batch's sequence, event count and event names in order (a
// repetition under the name of the event it repeats); nothing when it is no
// batch.
struct BatchSummary {
    int64_t Sequence = 0;
    size_t Events = 0;
    std::vector<std::string> Names;
};
std::optional<BatchSummary> SummarizeBatch(const std::vector<uint8_t>& body);

class LoopbackCollector {
public:
    LoopbackCollector();
    ~LoopbackCollector();
    LoopbackCollector(const LoopbackCollector&) = delete;
    LoopbackCollector& operator=(const LoopbackCollector&) = delete;

    unsigned short Port() const { return _port; }
    void PushStatus(int status);  // 0: close without answering
    std::vector<CollectedBatch> Batches() const;
    void PushRegisterStatus(int status);  // 0: close without answering
    void SetDeviceToken(std::string token);
    std::vector<CollectedRegistration> Registrations() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    unsigned short _port = 0;
};

}  // namespace Dice::Testing
