/*
 * Lets a test queue requests to a server on the same machine and step the client by hand until
 * they are answered. MakeRequest ties a request to an Outcome, the test queues it, and Pump runs
 * the worker's completions and the network service's frames on the test's thread until the
 * callback has written there. The network settings and the record encoder are shared by the whole
 * process, so the fixture sets them before each test, and a derived fixture changes them only
 * after the base SetUp.
 */
#pragma once

// Shared set-up of the request-road tests: a loopback server, a started
// worker, the network service initialised against the server, and a test
// request body whose bytes the test chooses.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "records/envelope/Request.h"
#include "services/net/Envelope.h"
#include "services/net/NetworkRequest.h"
#include "services/net/NetworkService.h"
#include "services/storage/BackgroundWork.h"
#include "devserver/LoopbackGameServer.h"

namespace ServicesTests {

using namespace Duvevoze::Client::Services;
using Duvevoze::Common::HttpMethod;

struct FakeBody : RecordModel::RecordOf<FakeBody, Duvevoze::Common::Request> {
    std::vector<std::uint8_t> Payload;
    bool FailEncode = false;
    FakeBody() = default;
    explicit FakeBody(std::vector<std::uint8_t> p, bool fail = false) : Payload(std::move(p)), FailEncode(fail) {}
};

// The cast lets only a FakeBody through. Another record type throws, and so does a body with
// FailEncode set, which gives a test an encoding failure on an otherwise ordinary request.
inline std::vector<std::uint8_t> EncodeTestBody(const Duvevoze::Common::Request& r) {
    auto* body = dynamic_cast<const FakeBody*>(&r);
    if (!body) throw std::runtime_error("not a test body");
    if (body->FailEncode) throw std::runtime_error("field cannot be encoded");
    return body->Payload;
}

// What a callback saw.
struct Outcome {
    int Calls = 0;
    ErrorPtr Error;
    ResponsePtr Response;
};

// The handler keeps a reference, so the Outcome must outlive the request. A null response still
// counts as a call and leaves Error null: check Calls before taking a null Error for success.
inline NetworkRequest::CompletionHandlerType Record(Outcome& outcome) {
    return [&outcome](const ResponsePtr& r) {
        ++outcome.Calls;
        outcome.Response = r;
        outcome.Error = r ? r->Error : nullptr;
    };
}

inline std::shared_ptr<NetworkRequest> MakeRequest(const std::string& route, Outcome& outcome,
                                                   NetworkRequestPriority priority = NetworkRequestPriority::High,
                                                   std::vector<std::uint8_t> body = {1, 2, 3}, bool obfuscated = false,
                                                   HttpMethod method = HttpMethod::Post) {
    return std::make_shared<NetworkRequest>(route, Record(outcome), method,
                                            std::make_shared<FakeBody>(std::move(body)), priority, nullptr, nullptr,
                                            obfuscated);
}

class LoopbackTest : public ::testing::Test {
protected:
    Dice::Testing::LoopbackGameServer server;
    BackgroundWork worker;

    void SetUp() override {
        worker.Start();
        NetworkService::Reset();
        NetworkService::Settings settings;
        settings.BaseUrl = server.BaseUrl();
        settings.NetworkTimeoutSeconds = 180.0f;
        settings.MaxNumberOfConcurrentApiRequests = 2;
        settings.DefaultQueryString = "device_id=dev-1234&os=linux";
        settings.Worker = &worker;
        NetworkService::Initialize(settings);
        // The game's settings right after Initialize.
        NetworkService::OfflineIsError = false;
        NetworkService::MaxSizeToCheckSignature = 0;
        NetworkService::DisableResponseSignatures = true;
        NetworkService::DefaultHeaders =
            std::make_shared<const OrderedStringMap>(OrderedStringMap{{NetworkService::SessionTokenHeaderKey, "sess-token-1"}});
        SetRecordEncoderForTests(EncodeTestBody);
    }
    void TearDown() override {
        // Let queued completions run before the worker goes.
        worker.Drain();
        // The settings gave the service a pointer to the worker, so the service is reset while
        // that member still exists.
        NetworkService::Reset();
        SetRecordEncoderForTests(nullptr);
        // The server's thread ends before the members its handlers read go.
        server.Stop();
    }

    // Steps frames with real elapsed time until done() or ~10 s pass.
    bool Pump(const std::function<bool()>& done, double limitSeconds = 10.0) {
        // The condition is asked before the limit, so one that already holds returns true without
        // running a frame.
        auto start = std::chrono::steady_clock::now();
        auto last = start;
        while (!done()) {
            auto now = std::chrono::steady_clock::now();
            if (now - start > std::chrono::duration<double>(limitSeconds)) return false;
            worker.Update();
            // The service gets the real seconds since the previous frame, so its clock keeps pace
            // with the test's own limit.
            NetworkService::Update(std::chrono::duration<float>(now - last).count());
            last = now;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Steps frames for a fixed real time.
    void PumpFor(double seconds) {
        // The condition never holds, so Pump ends by its limit, and its false result is expected
        // here.
        Pump([] { return false; }, seconds);
    }
    // A callback that has run does not prove that the rest is finished; tests add this check
    // before they count requests or change shared settings.
    bool Idle() { return NetworkService::ActiveRoutines() == 0 && NetworkService::PendingRequestCount() == 0; }
};

}  // namespace ServicesTests
