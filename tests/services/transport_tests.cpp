/*
 * Drives the network service against a loopback HTTP server whose replies each test scripts in
 * advance, either for the next request or for one path. A test queues requests, pumps frames until
 * the callbacks have run and the service is idle, and then compares what the server received with
 * what the callbacks recorded. Settings, event lists and receive buffers are static and shared
 * between requests, so several tests also check that buffers and running counts return to their
 * starting values. Two small tests need no server: the backoff formula and the rule for allowed
 * addresses.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "services/net/NetworkDownloadHandler.h"
#include "services/net/SimpleHttpMonitor.h"
#include "tests/services/NetTestSupport.h"
#include "tests/services/TestLogCapture.h"

using namespace ServicesTests;
using Dice::Testing::ScriptedReply;

TEST_F(LoopbackTest, HighRequestGoesAloneWithUrlHeadersAndSignature) {
    Outcome out;
    auto request = MakeRequest("games/turn", out);
    request->Headers = std::make_shared<OrderedStringMap>(OrderedStringMap{{"X-Extra", "1"}});
    NetworkService::QueueNetworkRequest(request);
    // Waiting for idle as well as for the callback lets the request be wound up fully before the
    // server's list is read.
    ASSERT_TRUE(Pump([&] { return out.Calls > 0 && Idle(); }));
    EXPECT_EQ(out.Calls, 1);
    EXPECT_EQ(out.Error, nullptr);

    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& r = requests[0];
    EXPECT_EQ(r.Method, "POST");
    EXPECT_EQ(r.Path, "/games/turn");
    // rfind with position 0 tests for a prefix. The nonce differs between requests, so its value
    // is left open and the next line checks its length.
    EXPECT_EQ(r.Query.rfind("device_id=dev-1234&os=linux&c_nonce=", 0), 0u);
    EXPECT_EQ(r.QueryValue("c_nonce")->size(), 36u);
    EXPECT_TRUE(r.SignatureValid);
    EXPECT_EQ(r.Body, (Dice::Testing::Bytes{1, 2, 3}));
    // Our headers in the stated order (curl's Host comes first).
    std::vector<std::string> ours;
    // Collects the service's own headers in the order received. The caller's X-Extra comes after
    // the standard ones and before the signature, which is added last.
    for (const auto& [k, v] : r.RequestHeaders)
        if (k == "Accept" || k == "Content-Type" || k.rfind("X-", 0) == 0) ours.push_back(k);
    EXPECT_EQ(ours, (std::vector<std::string>{"Accept", "Content-Type", "X-Duvevoze-SessionToken", "X-Extra",
                                              "X-Duvevoze-Signature"}));
    EXPECT_EQ(*r.Header("Accept"), "application/x-protobuf");
}

TEST_F(LoopbackTest, QueryParametersAreEscapedAndAnEmptyMapEndsWithAmpersand) {
    Outcome a, b;
    auto withParams = MakeRequest("config/features", a, NetworkRequestPriority::Alone, {}, false, HttpMethod::Get);
    // The order "z", then "a" is deliberate input: the map keeps the order of insertion, and the
    // query must not be sorted. The space becomes %20 and the slash %2F.
    withParams->QueryParams = std::make_shared<OrderedStringMap>(OrderedStringMap{{"z", "a b/c"}, {"a", "1"}});
    auto emptyMap = MakeRequest("config/features", b, NetworkRequestPriority::Alone, {}, false, HttpMethod::Get);
    // An empty map is not the same as no map: the separator is still appended, with nothing after
    // it.
    emptyMap->QueryParams = std::make_shared<OrderedStringMap>();
    NetworkService::QueueNetworkRequest(withParams);
    NetworkService::QueueNetworkRequest(emptyMap);
    ASSERT_TRUE(Pump([&] { return a.Calls && b.Calls && Idle(); }));
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    std::string qa, qb;
    // Both requests may be under way together and arrive in either order, so they are told apart
    // by content. The conditional expression selects which of the two strings is assigned.
    for (auto& r : requests) (r.Query.find("z=") != std::string::npos ? qa : qb) = r.Query;
    EXPECT_NE(qa.find("&z=a%20b%2Fc&a=1"), std::string::npos) << qa;
    EXPECT_EQ(qb.back(), '&') << qb;
    // The signature has to match the query as sent, including the escapes and the trailing
    // ampersand.
    for (auto& r : requests) EXPECT_TRUE(r.SignatureValid);
}

TEST_F(LoopbackTest, AtMostTwoRequestsAreInFlight) {
    // Each reply takes ~1.2 s to trickle out, so the third request must wait.
    for (int i = 0; i < 3; ++i) server.PushReply(ScriptedReply::Trickled(Dice::Testing::SuccessEnvelope(), std::chrono::milliseconds(600)));
    Outcome outs[3];
    for (auto& o : outs) NetworkService::QueueNetworkRequest(MakeRequest("games/list", o, NetworkRequestPriority::Alone));
    int maxRunning = 0;
    // The running count is sampled on every frame of both waits, so a brief third request would
    // raise the maximum.
    ASSERT_TRUE(Pump([&] {
        maxRunning = std::max(maxRunning, NetworkService::RunningRequests());
        return server.RequestCount() >= 2;
    }));
    // Extra frames give a third request the chance to start too early; without them the count of
    // two could be a matter of timing.
    PumpFor(0.1);  // the first replies are still trickling
    EXPECT_EQ(server.RequestCount(), 2u);
    ASSERT_TRUE(Pump([&] {
        maxRunning = std::max(maxRunning, NetworkService::RunningRequests());
        return outs[0].Calls + outs[1].Calls + outs[2].Calls == 3 && Idle();
    }));
    EXPECT_EQ(maxRunning, 2);
    EXPECT_EQ(server.RequestCount(), 3u);
    for (auto& o : outs) EXPECT_EQ(o.Error, nullptr);
    // Both receive buffers are back in the pool after three requests had to share them.
    EXPECT_EQ(NetworkDownloadHandler::AvailableBuffers(), 2u);
}

TEST_F(LoopbackTest, RetriesAfter503And429KeepNonceAndSignature) {
    // A random share of zero gives the shortest waits, 0.01 s before the first retry.
    NetworkService::RandomFraction = [] { return 0.0f; };
    // Scripted replies are used up in order: 503, 429 and then the server's default answer, which
    // makes three requests and one successful callback.
    server.PushReply(ScriptedReply::Empty(503));
    server.PushReply(ScriptedReply::Empty(429));
    Outcome out;
    NetworkService::QueueNetworkRequest(MakeRequest("games/turn", out));
    ASSERT_TRUE(Pump([&] { return out.Calls > 0 && Idle(); }));
    EXPECT_EQ(out.Calls, 1);
    EXPECT_EQ(out.Error, nullptr);
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    // A retry repeats the same request. With a new nonce the server could not recognise it as a
    // repetition, and the signature would change too.
    for (auto& r : requests) {
        EXPECT_EQ(r.QueryValue("c_nonce"), requests[0].QueryValue("c_nonce"));
        EXPECT_EQ(r.Header("X-Duvevoze-Signature"), requests[0].Header("X-Duvevoze-Signature"));
    }
}

TEST_F(LoopbackTest, BackoffWaitsOnTheFrameClock) {
    TestLogCapture log;
    NetworkService::RandomFraction = [] { return 0.5f; };  // first delay: 0.01 + 0.5 s
    server.PushReply(ScriptedReply::Empty(429));
    Outcome out;
    NetworkService::QueueNetworkRequest(MakeRequest("games/turn", out));
    // Frames of no time until the 429 has been judged.
    auto step = [&](float dt) {
        worker.Update();
        // The backoff counts the time passed in here. The millisecond slept below lets the
        // transfer proceed but does not shorten the wait.
        NetworkService::Update(dt);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    // This limit runs on real time and merely stops the loops if the expected event never comes.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!log.Contains(LogLevel::Warn, "Got 429 from server") && std::chrono::steady_clock::now() < deadline) step(0);
    ASSERT_TRUE(log.Contains(LogLevel::Warn, "Got 429 from server"));
    for (int i = 0; i < 5; ++i) step(0.1f);  // 0.5 s: not yet
    // Fifty frames of zero length let real time go by. A retry timed by the wall clock, or started
    // too early, would reach the server here; 0.5 s of frame time is still short of the 0.51 s
    // due.
    for (int i = 0; i < 50; ++i) step(0);
    EXPECT_EQ(server.RequestCount(), 1u);
    step(0.02f);  // 0.52 s: the retry goes
    while (out.Calls == 0 && std::chrono::steady_clock::now() < deadline) step(0);
    EXPECT_EQ(out.Calls, 1);
    EXPECT_EQ(server.RequestCount(), 2u);
}

// The values follow 0.01 s doubled per retry, plus the random share in seconds, capped at 3 s.
// Retry 8 gives 0.01 * 256 = 2.56; with a share of 0.9 that would be 3.46 and is cut to 3. Retry
// 40 shows that a very large power still ends at the cap.
TEST(Backoff, DelayBoundsPerRetry) {
    EXPECT_FLOAT_EQ(NetworkService::BackoffDelay(0, 0.0f), 0.01f);
    EXPECT_NEAR(NetworkService::BackoffDelay(0, 0.99999f), 1.01f, 1e-4);
    EXPECT_FLOAT_EQ(NetworkService::BackoffDelay(8, 0.0f), 2.56f);
    EXPECT_FLOAT_EQ(NetworkService::BackoffDelay(8, 0.9f), 3.0f);
    EXPECT_FLOAT_EQ(NetworkService::BackoffDelay(9, 0.0f), 3.0f);
    EXPECT_FLOAT_EQ(NetworkService::BackoffDelay(40, 0.0f), 3.0f);
}

// Every scripted failure ends in exactly one callback with the right error.
TEST_F(LoopbackTest, ScriptedFailuresEndInOneCallbackEach) {
    // expectedStatus is the status reported in the error object, which can differ from the HTTP
    // status on the wire: a reply of 569 is reported as 503.
    struct Case {
        const char* name;
        ScriptedReply reply;
        int expectedCode;  // 0: success
        int expectedStatus;
    };
    // An empty 500 and a 500 with an HTML page end in different codes, -1 and -14, because the
    // body is judged as well as the status. An error envelope passes on the server's own code. The
    // bytes 0A 00 are field 1 with length zero, a valid success without content.
    std::vector<Case> cases = {
        {"569", ScriptedReply::Empty(569), -10, 503},
        {"502", ScriptedReply::Empty(502), -1, 500},
        {"500 empty", ScriptedReply::Empty(500), -1, 500},
        {"500 html", ScriptedReply::Html(500), -14, 400},
        {"empty 404", ScriptedReply::Empty(404), -15, 404},
        {"server error envelope", ScriptedReply::Envelope(Dice::Testing::ErrorEnvelope(5001, 400, "no game"), 400), 5001, 400},
        {"two-byte success", ScriptedReply::Envelope({0x0A, 0x00}), 0, 0},
    };
    for (auto& c : cases) {
        // The reply is tied to the path, so another request could not use it up.
        server.PushReply("games/x", c.reply);
        Outcome out;
        NetworkService::QueueNetworkRequest(MakeRequest("games/x", out));
        ASSERT_TRUE(Pump([&] { return out.Calls > 0 && Idle(); })) << c.name;
        // A few more frames after the end, so that a second callback would still be counted.
        PumpFor(0.02);
        EXPECT_EQ(out.Calls, 1) << c.name;
        if (c.expectedCode == 0) {
            EXPECT_EQ(out.Error, nullptr) << c.name;
        } else {
            ASSERT_NE(out.Error, nullptr) << c.name;
            EXPECT_EQ(out.Error->ErrorCode, c.expectedCode) << c.name;
            EXPECT_EQ(static_cast<int>(out.Error->StatusCode), c.expectedStatus) << c.name;
            EXPECT_FALSE(out.Response->IsSuccess) << c.name;
        }
    }
    // None of the failures above may keep its receive buffer; a single loss would leave one fewer
    // for all later requests.
    EXPECT_EQ(NetworkDownloadHandler::AvailableBuffers(), 2u);
}

TEST_F(LoopbackTest, AbruptCloseFailsWhenOfflineIsAnErrorAndReconnectsOtherwise) {
    // With this switch on, a dropped connection is final and reported to the caller. With it off,
    // the service checks the connection and sends the request again.
    NetworkService::OfflineIsError = true;
    server.PushReply(ScriptedReply::Closed());
    Outcome failed;
    NetworkService::QueueNetworkRequest(MakeRequest("games/x", failed));
    ASSERT_TRUE(Pump([&] { return failed.Calls > 0 && Idle(); }));
    ASSERT_NE(failed.Error, nullptr);
    EXPECT_EQ(failed.Error->ErrorCode, -15);

    NetworkService::OfflineIsError = false;
    // Tied to games/y so that the heartbeat sent in between gets a normal reply instead of this
    // closed connection.
    server.PushReply("games/y", ScriptedReply::Closed());
    Outcome retried;
    NetworkService::QueueNetworkRequest(MakeRequest("games/y", retried));
    ASSERT_TRUE(Pump([&] { return retried.Calls > 0 && Idle(); }));
    EXPECT_EQ(retried.Calls, 1);
    EXPECT_EQ(retried.Error, nullptr);
    // The sequence is the failed request, one heartbeat to see whether the server can be reached,
    // and then the same request again, with a single callback for the caller.
    EXPECT_EQ(server.RequestsTo("heartbeat").size(), 1u);
    EXPECT_EQ(server.RequestsTo("games/y").size(), 2u);
    EXPECT_FALSE(server.RequestsTo("heartbeat")[0].Header("Accept").has_value());
    EXPECT_TRUE(NetworkService::IsOnline());
}

TEST_F(LoopbackTest, StallTimesOutButATrickleDoesNot) {
    NetworkService::OfflineIsError = true;
    // The limit applies to time without any data, not to the whole transfer. Gaps of 300 ms stay
    // below it even though the reply as a whole takes longer than 2 s; the stalled reply sends
    // nothing for 8 s and is cut off.
    NetworkService::NetworkTimeoutSeconds = 2.0f;
    server.PushReply("stall", ScriptedReply::Stalled(std::chrono::milliseconds(8000)));
    server.PushReply("trickle", ScriptedReply::Trickled(Dice::Testing::DataEnvelope({1, 2, 3, 4, 5, 6, 7, 8}),
                                                        std::chrono::milliseconds(300), 1));
    Outcome stalled, trickled;
    NetworkService::QueueNetworkRequest(MakeRequest("stall", stalled, NetworkRequestPriority::Alone));
    NetworkService::QueueNetworkRequest(MakeRequest("trickle", trickled, NetworkRequestPriority::Alone));
    ASSERT_TRUE(Pump([&] { return stalled.Calls && trickled.Calls && Idle(); }));
    ASSERT_NE(stalled.Error, nullptr);
    EXPECT_EQ(stalled.Error->ErrorCode, -19);
    EXPECT_EQ(trickled.Error, nullptr);  // ~3.3 s of reply, never 2 s without a byte
}

TEST_F(LoopbackTest, LargeReplyArrivesWholeWithAndWithoutContentLength) {
    // At 3 MiB the reply does not fit a fresh buffer, so both passes have to enlarge it.
    Dice::Testing::Bytes big(3 * 1024 * 1024);
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 7);
    auto envelope = Dice::Testing::DataEnvelope(big);
    std::vector<std::int32_t> lengths;
    NetworkService::NetworkRequestFinished.push_back(
        [&](const NetworkRequestFinishedEventArgs& e) { lengths.push_back(e.PayloadLength); });

    for (bool announced : {true, false}) {
        TestLogCapture log;
        // Going to zero first drops the buffers enlarged by the previous pass; otherwise the
        // second pass would find room already and prove nothing.
        NetworkDownloadHandler::Init(0);
        NetworkDownloadHandler::Init(2);  // fresh 2 MiB buffers
        ScriptedReply reply = ScriptedReply::Envelope(envelope);
        reply.SendContentLength = announced;
        server.PushReply(reply);
        Outcome out;
        NetworkService::QueueNetworkRequest(MakeRequest("big", out));
        ASSERT_TRUE(Pump([&] { return out.Calls > 0 && Idle(); }));
        EXPECT_EQ(out.Error, nullptr);
        // With an announced length the buffer is sized before the data comes, and no warning
        // appears. Without it, growth happens while bytes arrive and is logged.
        EXPECT_EQ(log.Contains(LogLevel::Warn, "Expanding network receive buffer"), !announced);
        auto handler = NetworkDownloadHandler::CheckoutHandler();  // the buffer used last
        if (announced) {
            // The announced case allocates 1.5 times the reply, rounded up. The sum is done in
            // float as an exact comparison depends on the same rounding.
            EXPECT_EQ(handler->Capacity(), static_cast<std::size_t>(std::ceil(static_cast<float>(envelope.size()) * 1.5f)));
        }
        EXPECT_GE(handler->Capacity(), envelope.size());
    }
    // One finished event for each pass, each with the full length of the envelope.
    EXPECT_EQ(lengths, (std::vector<std::int32_t>{static_cast<std::int32_t>(envelope.size()),
                                                  static_cast<std::int32_t>(envelope.size())}));
}

TEST_F(LoopbackTest, ServerDateMovesTheApproximateServerTime) {
    // An hour is far more than any delay in the test, so the shift can come from the Date header
    // alone. The header has whole seconds, hence the tolerance of 5 s below.
    auto ahead = std::chrono::system_clock::now() + std::chrono::hours(1);
    ScriptedReply reply;
    reply.Date = Dice::Testing::HttpDate(ahead);
    server.PushReply(reply);
    Outcome out;
    NetworkService::QueueNetworkRequest(MakeRequest("heartbeat/object", out, NetworkRequestPriority::High, {}, false, HttpMethod::Get));
    ASSERT_TRUE(Pump([&] { return out.Calls > 0 && Idle(); }));
    auto diff = NetworkService::ApproximateServerTime() - std::chrono::system_clock::now();
    EXPECT_NEAR(std::chrono::duration<double>(diff).count(), 3600.0, 5.0);
}

TEST_F(LoopbackTest, DebugLogsCarryNoSecretsOrDeviceIds) {
    // Captures from the most detailed level up, since that is where headers and addresses are most
    // likely to be written out.
    TestLogCapture log(LogLevel::Trace);
    server.PushReply(ScriptedReply::Html(500));
    Outcome out;
    NetworkService::QueueNetworkRequest(MakeRequest("games/turn", out));
    ASSERT_TRUE(Pump([&] { return out.Calls > 0 && Idle(); }));
    // The signature is known only once the request has been made, so the value to search for is
    // taken from what the server received.
    auto sig = server.Requests()[0].Header("X-Duvevoze-Signature");
    ASSERT_TRUE(sig.has_value());
    // The positive checks matter: without them, a log that stayed empty would pass all the
    // negative ones.
    EXPECT_TRUE(log.AnyContains("Sending Request Post"));
    EXPECT_TRUE(log.AnyContains("X-Duvevoze-SessionToken:<redacted>"));
    EXPECT_FALSE(log.AnyContains("sess-token-1"));
    EXPECT_FALSE(log.AnyContains(*sig));
    EXPECT_FALSE(log.AnyContains("dev-1234"));
    EXPECT_FALSE(log.AnyContains("Server Error"));  // the reply's bytes
    EXPECT_TRUE(log.AnyContains("sha256:"));
}

TEST_F(LoopbackTest, BodyThatFailsToEncodeIsNeverSent) {
    Outcome out;
    // The last argument makes the body fail when it is encoded. The error then has to reach the
    // callback like any other, with nothing sent.
    auto request = std::make_shared<NetworkRequest>("games/turn", Record(out), HttpMethod::Post,
                                                    std::make_shared<FakeBody>(std::vector<std::uint8_t>{}, true));
    NetworkService::QueueNetworkRequest(request);
    ASSERT_TRUE(Pump([&] { return out.Calls > 0 && Idle(); }));
    // Gives a request that was wrongly queued time to reach the server before the count is read.
    PumpFor(0.05);
    ASSERT_NE(out.Error, nullptr);
    EXPECT_EQ(out.Error->ErrorCode, -14);
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(LoopbackTest, ReceiveBufferComesBackWhenAnAttemptThrows) {
    // More slots than buffers: the third attempt's checkout throws.
    NetworkService::MaxNumberOfConcurrentApiRequests = 3;
    for (int i = 0; i < 3; ++i) server.PushReply(ScriptedReply::Trickled(Dice::Testing::SuccessEnvelope(), std::chrono::milliseconds(500)));
    Outcome outs[3];
    for (auto& o : outs) NetworkService::QueueNetworkRequest(MakeRequest("games/list", o, NetworkRequestPriority::Alone));
    ASSERT_TRUE(Pump([&] { return outs[0].Calls + outs[1].Calls + outs[2].Calls == 3 && Idle(); }));
    // Which request fails is left open; what counts is that exactly one does and that each gets
    // its callback.
    int failures = 0;
    for (auto& o : outs) {
        EXPECT_EQ(o.Calls, 1);
        if (o.Error) ++failures;
    }
    EXPECT_EQ(failures, 1);
    // The failed attempt never had a buffer, so it must not return one either: the pool ends at
    // two, and the running count at zero.
    EXPECT_EQ(NetworkDownloadHandler::AvailableBuffers(), 2u);
    EXPECT_EQ(NetworkService::RunningRequests(), 0);
}

// The host has to be judged as a whole. A name that merely begins with localhost or 127, or ends
// in localhost without a dot before it, is an ordinary remote host and needs https. Other schemes
// are refused even for loopback.
TEST(WebRequestRules, PlainHttpOnlyForLoopback) {
    EXPECT_TRUE(WebRequest::IsUrlAllowed("https://api.example.com/x"));
    EXPECT_TRUE(WebRequest::IsUrlAllowed("http://127.0.0.1:8080/x"));
    EXPECT_TRUE(WebRequest::IsUrlAllowed("http://localhost/x"));
    EXPECT_TRUE(WebRequest::IsUrlAllowed("http://key.localhost:8080/event"));  // libcurl keeps it on loopback
    EXPECT_FALSE(WebRequest::IsUrlAllowed("http://localhost.example.com/x"));
    EXPECT_FALSE(WebRequest::IsUrlAllowed("http://evil-localhost/x"));
    EXPECT_FALSE(WebRequest::IsUrlAllowed("http://api.example.com/x"));
    EXPECT_FALSE(WebRequest::IsUrlAllowed("http://127.example.com/x"));
    EXPECT_FALSE(WebRequest::IsUrlAllowed("ftp://127.0.0.1/x"));
}

TEST_F(LoopbackTest, ReplySignatureIsCheckedWhenSwitchedOn) {
    NetworkService::DisableResponseSignatures = false;
    NetworkService::MaxSizeToCheckSignature = 5000;
    ScriptedReply signedReply;
    signedReply.SignReply = true;
    server.PushReply("a", signedReply);
    // A missing signature counts as a failure once checking is on; the request ends in error -20
    // although the reply itself is a normal one.
    server.PushReply("b", ScriptedReply{});  // unsigned
    Outcome good, bad;
    NetworkService::QueueNetworkRequest(MakeRequest("a", good, NetworkRequestPriority::Alone));
    NetworkService::QueueNetworkRequest(MakeRequest("b", bad, NetworkRequestPriority::Alone));
    ASSERT_TRUE(Pump([&] { return good.Calls && bad.Calls && Idle(); }));
    EXPECT_EQ(good.Error, nullptr);
    ASSERT_NE(bad.Error, nullptr);
    EXPECT_EQ(bad.Error->ErrorCode, -20);
}

// The developer's monitor: its file started again, one line per answered
// request with its route, round trip and the bytes of the reply.
TEST_F(LoopbackTest, TheHttpMonitorWritesEachRoundTripUnderItsHeader) {
    // The process id keeps the log files of test processes running side by side apart.
    const auto logFile = std::filesystem::temp_directory_path() /
                         ("dice-http-monitor-" + std::to_string(::getpid()) + "-" + SimpleHttpMonitor::LogFileName);
    // Leaves an old line behind. If installing the monitor appended to the file, this line would
    // be read as the header below.
    std::ofstream(logFile) << "a line of an earlier run\n";
    SimpleHttpMonitor::Install(true, logFile);
    const ScriptedReply reply;
    server.PushReply("games/turn", reply);
    Outcome out;
    NetworkService::QueueNetworkRequest(MakeRequest("games/turn", out, NetworkRequestPriority::Alone));
    ASSERT_TRUE(Pump([&] { return out.Calls && Idle(); }));

    // The file is read while the monitor is still installed, so each line has to be written out at
    // once and not held until the end.
    std::ifstream in(logFile);
    std::string header, line, rest;
    std::getline(in, header);
    // getline removes the line break, which is put back before comparing with the header constant.
    EXPECT_EQ(header + "\n", SimpleHttpMonitor::LogFileHeader);
    ASSERT_TRUE(std::getline(in, line)) << "one line for the request";
    EXPECT_FALSE(std::getline(in, rest)) << rest;
    const auto tab = line.find('\t'), last = line.rfind('\t');
    // Equal positions mean one tab or none. Two different ones leave three columns: route,
    // milliseconds and reply size.
    ASSERT_NE(tab, last) << line;
    EXPECT_EQ(line.substr(0, tab), "games/turn");
    const std::string milliseconds = line.substr(tab + 1, last - tab - 1);
    EXPECT_FALSE(milliseconds.empty());
    // The time must be a whole number: a decimal point, a sign or a unit would be found here.
    EXPECT_EQ(milliseconds.find_first_not_of("0123456789"), std::string::npos) << line;
    EXPECT_EQ(line.substr(last + 1), std::to_string(reply.Body.size())) << line;
    in.close();
    std::filesystem::remove(logFile);
}

TEST_F(LoopbackTest, AnEmptyWholeReplyIsStillAReplyToTheFinishedEvent) {
    // Each status comes with an empty body and the code the caller gets for it, from success to
    // two different errors.
    const struct {
        int Status;
        int Code;  // 0: success
    } cases[] = {{200, 0}, {404, -15}, {500, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Status);
        server.PushReply(ScriptedReply::Empty(c.Status));
        std::vector<NetworkRequestFinishedEventArgs> events;
        NetworkService::NetworkRequestFinished.push_back(
            [&](const NetworkRequestFinishedEventArgs& e) { events.push_back(e); });
        Outcome out;
        NetworkService::QueueNetworkRequest(MakeRequest("games/turn", out));
        ASSERT_TRUE(Pump([&] { return out.Calls && Idle(); }));
        // The handler refers to the events vector of this pass, so it is removed before that
        // vector goes out of scope and before the next pass adds its own.
        NetworkService::NetworkRequestFinished.clear();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].HttpStatusCode, c.Status);
        EXPECT_EQ(events[0].PayloadLength, 0);
        // A length of zero with a non-null payload tells handlers that a whole, empty reply has
        // arrived, as opposed to no reply.
        EXPECT_NE(events[0].Payload, nullptr);
        EXPECT_EQ(out.Calls, 1);
        if (c.Code == 0) {
            EXPECT_EQ(out.Error, nullptr);
            continue;
        }
        ASSERT_NE(out.Error, nullptr);
        EXPECT_EQ(out.Error->ErrorCode, c.Code);
    }
}

TEST_F(LoopbackTest, StartedEventOncePerRequestAndFinishedEventPerReply) {
    NetworkService::RandomFraction = [] { return 0.0f; };
    // The first attempt is answered with 503, so the request is sent twice.
    server.PushReply(ScriptedReply::Empty(503));
    int started = 0, finished = 0;
    NetworkService::NetworkRequestStarted.push_back([&](const NetworkRequestStartedEventArgs&) { ++started; });
    NetworkService::NetworkRequestFinished.push_back([&](const NetworkRequestFinishedEventArgs& e) {
        ++finished;
        // Runs for each finished event, so it also proves that the 503 that was retried raised
        // none. The sent length of 3 is that of the test body 1, 2, 3.
        EXPECT_EQ(e.HttpStatusCode, 200);
        EXPECT_EQ(e.SentLength, 3);
    });
    Outcome out;
    NetworkService::QueueNetworkRequest(MakeRequest("games/turn", out));
    ASSERT_TRUE(Pump([&] { return out.Calls && Idle(); }));
    EXPECT_EQ(started, 1);  // not again for the retry
    EXPECT_EQ(finished, 1);
}
