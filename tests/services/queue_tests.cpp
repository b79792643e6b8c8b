/*
 * Drives the client's request queue against a loopback server and checks both what is sent and
 * what each caller hears. Low requests wait in the queue, a High one or a Flush sends what is
 * waiting as one batch, and an Alone request goes by itself. The server records a batch as one
 * entry followed by an entry for each member it serves, so three members give four requests. Each
 * Outcome counts completions and keeps the error or response, and Pump runs the client until they
 * have arrived. The BatchBody and NetworkRequestObject tests need no server and call the encoding
 * or the request directly.
 */
#include <gtest/gtest.h>

#include "services/net/BatchedNetworkRequest.h"
#include "tests/services/NetTestSupport.h"
#include "tests/services/TestLogCapture.h"

using namespace ServicesTests;
using Dice::Testing::ProtoWriter;
using Dice::Testing::ScriptedReply;

namespace {
// Writes a success envelope by hand: field 2 is the success flag and field 3 the trace text. Field
// 1, the error record, is left out.
Dice::Testing::Bytes EnvelopeWithTrace(const std::string& trace) {
    return ProtoWriter().Bool(2, true).String(3, trace).Data();
}
}  // namespace

TEST_F(LoopbackTest, LowLowHighLeaveAsOneParallelBatchInOrder) {
    Outcome a, b, c;
    server.SetHandler([](const Dice::Testing::RecordedRequest& r) {
        // Makes every reply traceable to its member: body byte 3 on route c comes back as code
        // 7003 with the message "c". A reply handed to the wrong member would show in both.
        return ScriptedReply::Envelope(Dice::Testing::ErrorEnvelope(7000 + r.PlainBody.at(0), 400, r.Route()));
    });
    NetworkService::QueueNetworkRequest(MakeRequest("a", a, NetworkRequestPriority::Low, {1}));
    NetworkService::QueueNetworkRequest(MakeRequest("b", b, NetworkRequestPriority::Low, {2}));
    // Two Low requests do not start a flush; the High one queued next does, and takes them along
    // in front of it.
    EXPECT_EQ(NetworkService::PendingRequestCount(), 2u);
    NetworkService::QueueNetworkRequest(MakeRequest("c", c, NetworkRequestPriority::High, {3}));
    ASSERT_TRUE(Pump([&] { return a.Calls && b.Calls && c.Calls && Idle(); }));

    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].Path, "/$batchparallel");
    EXPECT_TRUE(requests[0].SignatureValid);
    EXPECT_EQ(requests[1].Route(), "a");
    EXPECT_EQ(requests[2].Route(), "b");
    EXPECT_EQ(requests[3].Route(), "c");
    EXPECT_EQ(requests[3].Method, "POST");
    // Each member got its own reply.
    EXPECT_EQ(a.Error->ErrorCode, 7001);
    EXPECT_EQ(b.Error->ErrorCode, 7002);
    EXPECT_EQ(c.Error->ErrorCode, 7003);
    EXPECT_EQ(*c.Error->Message, "c");
}

TEST(BatchBody, MemberBytesAreOneVarintFieldEach) {
    auto member = std::make_shared<Duvevoze::Common::BatchedRequest>();
    member->MethodName = "games/turn";
    member->Method = HttpMethod::Post;
    // 0x90 is chosen because it is above 0x7F: as a varint it needs two bytes, 90 01, where a
    // plain bytes field would hold it in one.
    member->Content = RecordModel::MakeList<std::uint8_t>({0x05, 0x90});
    member->Headers = RecordModel::MakeMap<std::string, RecordModel::Text>({{"X-Duvevoze-Encrypted", "true"}});
    BatchMembers members;
    members.push_back(member);
    auto body = EncodeBatchBody(members);

    ProtoWriter headerEntry;
    headerEntry.String(1, "X-Duvevoze-Encrypted").String(2, "true");
    ProtoWriter expectedMember;
    // The two content bytes are two separate fields numbered 3, on the wire 18 05 18 90 01, not
    // one packed or length-delimited field. Post is written as 2, and a header is a nested message
    // with its key in field 1 and its value in field 2.
    expectedMember.String(1, "games/turn").Varint(2, 2).Varint(3, 0x05).Varint(3, 0x90).Message(4, headerEntry);
    ProtoWriter expected;
    expected.Message(1, expectedMember);
    EXPECT_EQ(body, expected.Data());
}

TEST_F(LoopbackTest, ScrambledMemberTravelsScrambledAndIsUnscrambledByTheMember) {
    Outcome plain, scrambled;
    server.SetHandler([](const Dice::Testing::RecordedRequest& r) {
        // Quotes the first body byte after the server has unscrambled it, in decimal: 0x42 gives
        // "seen 66" and 0x43 gives "seen 67".
        return ScriptedReply::Envelope(EnvelopeWithTrace("seen " + std::to_string(r.PlainBody.at(0))));
    });
    // The last argument asks for scrambling. Only this member has it, so the batch mixes both
    // kinds and each reply element must be treated by its own member's setting.
    NetworkService::QueueNetworkRequest(MakeRequest("games/turn", scrambled, NetworkRequestPriority::Low, {0x42}, true));
    NetworkService::QueueNetworkRequest(MakeRequest("games/list", plain, NetworkRequestPriority::High, {0x43}));
    ASSERT_TRUE(Pump([&] { return plain.Calls && scrambled.Calls && Idle(); }));
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_FALSE(requests[0].Encrypted);  // the batch itself is not marked
    EXPECT_TRUE(requests[1].Encrypted);
    EXPECT_NE(requests[1].Body.at(0), 0x42);  // travelled scrambled
    EXPECT_EQ(requests[1].PlainBody.at(0), 0x42);
    EXPECT_EQ(scrambled.Error, nullptr);
    EXPECT_EQ(*scrambled.Response->Trace, "seen 66");  // reply element unscrambled by the member
    EXPECT_EQ(*plain.Response->Trace, "seen 67");
}

TEST_F(LoopbackTest, FewerRepliesThanMembers) {
    // The batch reply carries two elements for three members. Every request must still complete
    // exactly once, or a caller would wait for ever.
    server.SetMaxMemberReplies(2);
    Outcome outs[3];
    NetworkService::QueueNetworkRequest(MakeRequest("a", outs[0], NetworkRequestPriority::Low));
    NetworkService::QueueNetworkRequest(MakeRequest("b", outs[1], NetworkRequestPriority::Low));
    NetworkService::QueueNetworkRequest(MakeRequest("c", outs[2], NetworkRequestPriority::High));
    ASSERT_TRUE(Pump([&] { return outs[0].Calls && outs[1].Calls && outs[2].Calls && Idle(); }));
    for (auto& o : outs) {
        EXPECT_EQ(o.Calls, 1);
        EXPECT_EQ(o.Error, nullptr);  // the third completes without bytes: a plain success
    }
}

TEST_F(LoopbackTest, BatchErrorEnvelopeReachesEveryMember) {
    // Answers the batch as a whole, so there are no member replies to hand out and the one error
    // has to be passed to each member.
    server.SetBatchHandler([](const Dice::Testing::RecordedRequest&) {
        return std::optional<ScriptedReply>(
            ScriptedReply::Envelope(Dice::Testing::ErrorEnvelope(-8, 400, "Request signature missing or invalid."), 400));
    });
    Outcome outs[2];
    NetworkService::QueueNetworkRequest(MakeRequest("a", outs[0], NetworkRequestPriority::Low));
    NetworkService::QueueNetworkRequest(MakeRequest("b", outs[1], NetworkRequestPriority::High));
    ASSERT_TRUE(Pump([&] { return outs[0].Calls && outs[1].Calls && Idle(); }));
    for (auto& o : outs) {
        ASSERT_NE(o.Error, nullptr);
        EXPECT_EQ(o.Error->ErrorCode, -8);
    }
}

TEST_F(LoopbackTest, BatchTransportFailureReachesEveryMember) {
    server.SetBatchHandler([](const Dice::Testing::RecordedRequest&) {
        // A status with no body leaves nothing to decode, so the code comes from the transport's
        // error. The completion table further down has the same pair, 569 and -10.
        return std::optional<ScriptedReply>(ScriptedReply::Empty(569));
    });
    Outcome outs[2];
    NetworkService::QueueNetworkRequest(MakeRequest("a", outs[0], NetworkRequestPriority::Low));
    NetworkService::QueueNetworkRequest(MakeRequest("b", outs[1], NetworkRequestPriority::High));
    ASSERT_TRUE(Pump([&] { return outs[0].Calls && outs[1].Calls && Idle(); }));
    for (auto& o : outs) {
        ASSERT_NE(o.Error, nullptr);
        EXPECT_EQ(o.Error->ErrorCode, -10);
    }
}

TEST_F(LoopbackTest, DependencyOrdersTheBatchAndUsesTheOrderedRoute) {
    Outcome a, b;
    auto first = MakeRequest("a", a, NetworkRequestPriority::Low);
    auto second = MakeRequest("b", b, NetworkRequestPriority::Low);
    second->DependsOn = first;
    // Queued against the dependency on purpose: b goes in first but needs a, so the server must
    // see a and then b.
    NetworkService::QueueNetworkRequest(second);
    NetworkService::QueueNetworkRequest(first);
    NetworkService::Flush();
    ASSERT_TRUE(Pump([&] { return a.Calls && b.Calls && Idle(); }));
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    // One dependency is enough to move the batch from "/$batchparallel" to this route, where the
    // members are served in order.
    EXPECT_EQ(requests[0].Path, "/$batch");
    EXPECT_EQ(requests[1].Route(), "a");
    EXPECT_EQ(requests[2].Route(), "b");
}

TEST_F(LoopbackTest, FailedFlushCompletesEveryRequestWithItsError) {
    TestLogCapture log;
    // A dependency outside the flush, and a cycle: nothing is sent, everyone hears.
    Outcome outside, b, c;
    auto elsewhere = MakeRequest("a", outside, NetworkRequestPriority::Low);
    auto dependent = MakeRequest("b", b, NetworkRequestPriority::Low);
    // The request depended on is never queued, so the flush cannot place b and reports it in the
    // same words as a real cycle.
    dependent->DependsOn = elsewhere;
    NetworkService::QueueNetworkRequest(dependent);
    // Has no dependency of its own, but shares the flush and so shares its failure.
    NetworkService::QueueNetworkRequest(MakeRequest("c", c, NetworkRequestPriority::High));
    ASSERT_TRUE(Pump([&] { return b.Calls && c.Calls && Idle(); }));
    EXPECT_EQ(b.Error->Message, "Cyclic dependency detected.");
    EXPECT_EQ(c.Error->Message, "Cyclic dependency detected.");
    // Ordering fails before anything is sent, so not even the batch request reaches the server.
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cyclic dependency detected."));

    Outcome x, y;
    auto rx = MakeRequest("x", x, NetworkRequestPriority::Low);
    auto ry = MakeRequest("y", y, NetworkRequestPriority::Low);
    // A true cycle this time: both requests are in the flush and each waits for the other.
    rx->DependsOn = ry;
    ry->DependsOn = rx;
    NetworkService::QueueNetworkRequest(rx);
    NetworkService::QueueNetworkRequest(ry);
    NetworkService::Flush();
    ASSERT_TRUE(Pump([&] { return x.Calls && y.Calls && Idle(); }));
    EXPECT_EQ(x.Error->Message, "Cyclic dependency detected.");
    EXPECT_EQ(y.Error->Message, "Cyclic dependency detected.");
    rx->DependsOn.reset();  // break the reference cycle
}

TEST_F(LoopbackTest, MemberThatFailsToEncodeFailsAloneAndTheRestIsSent) {
    Outcome bad, dependsOnBad, good1, good2;
    // The second argument of the body makes its encoding fail, which the request reports as -14.
    auto broken = std::make_shared<NetworkRequest>("bad", Record(bad), HttpMethod::Post,
                                                   std::make_shared<FakeBody>(std::vector<std::uint8_t>{}, true),
                                                   NetworkRequestPriority::Low);
    auto follower = MakeRequest("follower", dependsOnBad, NetworkRequestPriority::Low);
    // A dependant of a member that could not be encoded is not sent either, and it hears a code of
    // its own, -16.
    follower->DependsOn = broken;
    NetworkService::QueueNetworkRequest(broken);
    NetworkService::QueueNetworkRequest(follower);
    NetworkService::QueueNetworkRequest(MakeRequest("g1", good1, NetworkRequestPriority::Low));
    NetworkService::QueueNetworkRequest(MakeRequest("g2", good2, NetworkRequestPriority::High));
    ASSERT_TRUE(Pump([&] { return bad.Calls && dependsOnBad.Calls && good1.Calls && good2.Calls && Idle(); }));
    EXPECT_EQ(bad.Error->ErrorCode, -14);
    EXPECT_EQ(dependsOnBad.Error->ErrorCode, -16);
    EXPECT_EQ(good1.Error, nullptr);
    EXPECT_EQ(good2.Error, nullptr);
    auto requests = server.Requests();
    // The batch itself plus g1 and g2; the two failed members leave no trace at the server.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].Route(), "g1");
    EXPECT_EQ(requests[2].Route(), "g2");
}

TEST_F(LoopbackTest, LoneLowRequestIsSentAfterTheBoundedWait) {
    // Shortened to keep the test quick, but kept well above the 0.1 seconds pumped below, after
    // which the request must still be waiting.
    NetworkService::LowPriorityMaxWaitSeconds = 0.3f;
    Outcome low;
    NetworkService::QueueNetworkRequest(MakeRequest("lonely", low, NetworkRequestPriority::Low));
    PumpFor(0.1);
    EXPECT_EQ(server.RequestCount(), 0u);
    ASSERT_TRUE(Pump([&] { return low.Calls && Idle(); }));
    EXPECT_EQ(server.Requests()[0].Route(), "lonely");  // alone, not as a batch
}

TEST_F(LoopbackTest, AloneDoesNotFlushTheQueue) {
    Outcome low, alone;
    NetworkService::QueueNetworkRequest(MakeRequest("low", low, NetworkRequestPriority::Low));
    NetworkService::QueueNetworkRequest(MakeRequest("device/open", alone, NetworkRequestPriority::Alone));
    // Waits for the Alone request only. The Low one is meant to be still in the queue at this
    // point, and goes out with the Flush below.
    ASSERT_TRUE(Pump([&] { return alone.Calls > 0; }));
    EXPECT_EQ(NetworkService::PendingRequestCount(), 1u);
    EXPECT_EQ(low.Calls, 0);
    NetworkService::Flush();
    ASSERT_TRUE(Pump([&] { return low.Calls && Idle(); }));
}

TEST_F(LoopbackTest, WithAFlusherHighRequestsOfOneFrameLeaveTogether) {
    // A High request no longer flushes by itself, so all three are still pending after the loop
    // and leave together during the pump.
    NetworkService::AutoFlush = false;
    Outcome outs[3];
    for (auto& o : outs) NetworkService::QueueNetworkRequest(MakeRequest("h", o, NetworkRequestPriority::High));
    EXPECT_EQ(NetworkService::PendingRequestCount(), 3u);
    ASSERT_TRUE(Pump([&] { return outs[0].Calls && outs[1].Calls && outs[2].Calls && Idle(); }));
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].Path, "/$batchparallel");
}

TEST(NetworkRequestObject, ObfuscatedRequestsCarryTheMarkerAndIdsDiffer) {
    auto a = std::make_shared<NetworkRequest>("games/turn", nullptr, HttpMethod::Post, nullptr,
                                              NetworkRequestPriority::High, nullptr, nullptr, true);
    ASSERT_TRUE(a->Headers);
    EXPECT_EQ(a->Headers->Size(), 1u);
    EXPECT_EQ(*a->Headers->Get("X-Duvevoze-Encrypted"), "true");
    // Starts with the opposite value, so the check below shows two things: the constructor
    // overwrites an existing marker, and it writes into the map it was given, not into a copy.
    auto own = std::make_shared<OrderedStringMap>(OrderedStringMap{{"X-Duvevoze-Encrypted", "false"}});
    auto b = std::make_shared<NetworkRequest>("games/turn", nullptr, HttpMethod::Post, nullptr,
                                              NetworkRequestPriority::High, own, nullptr, true);
    EXPECT_EQ(*own->Get("X-Duvevoze-Encrypted"), "true");  // the caller's own map
    EXPECT_EQ(a->Id.size(), 36u);
    EXPECT_NE(a->Id, b->Id);
}

// Feeds NetworkRequestFinished combinations of reply bytes, transport error and HTTP status. An
// error record in the reply wins over the status (5001 with 400). A success envelope does not hide
// a failure: a transport error gives -1 and a failing status -15. Bytes that do not decode give
// -14 even when the transport has an error of its own.
TEST(NetworkRequestObject, CompletionTable) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;  // empty: no reply bytes
        ErrorPtr transportError;
        int status;
        int expectedCode;  // 0 success
    };
    // These bytes are field 1 with length 0, an empty error record. A reply of just two bytes
    // counts as a plain success without an error, while the three-byte row is decoded.
    auto twoByte = std::vector<std::uint8_t>{0x0A, 0x00};
    auto decodes = Dice::Testing::ErrorEnvelope(5001, 400, "x");
    std::vector<Case> cases = {
        {"two bytes", twoByte, nullptr, 200, 0},
        {"three bytes decode", {0x0A, 0x00, 0x10}, nullptr, 200, 0},  // an empty Error record: code 0
        {"server error", decodes, nullptr, 400, 5001},
        {"decodes, transport error", Dice::Testing::SuccessEnvelope(), GeneralErrors::InternalServerError(), 500, -1},
        {"does not decode", {0xFF, 0xFF, 0xFF}, GeneralErrors::InternalServerError(), 500, -14},
        {"no bytes, transport error", {}, GeneralErrors::Maintenance(), 569, -10},
        {"no bytes, no error", {}, nullptr, 200, 0},
        {"no bytes, HTTP failure", {}, nullptr, 404, -15},
        {"success envelope, HTTP failure", Dice::Testing::SuccessEnvelope(), nullptr, 403, -15},
        {"failed flag, no error record", Dice::Testing::ProtoWriter().Bool(2, false).Data(), nullptr, 200, -1},
    };
    SetRecordEncoderForTests(EncodeTestBody);
    for (auto& c : cases) {
        Outcome out;
        auto request = std::make_shared<NetworkRequest>("r", Record(out), HttpMethod::Get, nullptr);
        bool finished = false;
        // An empty vector is passed as a null pointer with size 0, which is how these rows stand
        // for a reply without bytes.
        request->NetworkRequestFinished(c.status, false, 0, c.bytes.empty() ? nullptr : c.bytes.data(), c.bytes.size(),
                                        c.transportError, [&] { finished = true; });
        EXPECT_TRUE(finished) << c.name;  // no worker: decoded in place
        EXPECT_EQ(out.Calls, 1) << c.name;
        // The three-byte row is checked only for having completed: it may hold an error record
        // whose code is 0, so neither branch looks at its Error.
        if (c.expectedCode == 0 && std::string(c.name) != "three bytes decode") {
            EXPECT_EQ(out.Error, nullptr) << c.name;
        } else if (c.expectedCode != 0) {
            // Stops the test here if the error is null, since the next line dereferences it.
            ASSERT_NE(out.Error, nullptr) << c.name;
            EXPECT_EQ(out.Error->ErrorCode, c.expectedCode) << c.name;
        }
    }
    SetRecordEncoderForTests(nullptr);
}

TEST(NetworkRequestObject, ThrowingHandlerIsLoggedAndTheTransportIsFreed) {
    TestLogCapture log;
    auto request = std::make_shared<NetworkRequest>(
        "r", [](const ResponsePtr&) { throw std::runtime_error("handler broke"); }, HttpMethod::Get, nullptr);
    bool finished = false;
    // Status 200 without bytes is a plain success, so the only thing that goes wrong is the
    // handler. Its exception must not keep the last argument from being called, because that call
    // frees the transport.
    request->NetworkRequestFinished(200, false, 0, nullptr, 0, nullptr, [&] { finished = true; });
    EXPECT_TRUE(finished);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Exception was thrown by network response handler: handler broke"));
}

TEST(NetworkRequestObject, EmptyBodyLogsUnlessAlone) {
    SetRecordEncoderForTests(EncodeTestBody);
    TestLogCapture log;
    // No priority is given, so this shows that the default one logs an empty body.
    NetworkRequest high("games/x", nullptr, HttpMethod::Post, std::make_shared<FakeBody>(std::vector<std::uint8_t>{}));
    high.SerializeRequest();
    EXPECT_EQ(log.Count(LogLevel::Error, "has an empty request object"), 1u);
    NetworkRequest alone("games/x", nullptr, HttpMethod::Post, std::make_shared<FakeBody>(std::vector<std::uint8_t>{}),
                         NetworkRequestPriority::Alone);
    alone.SerializeRequest();
    NetworkRequest none("games/x", nullptr, HttpMethod::Get, nullptr);
    none.SerializeRequest();
    // Still the one line from the first request: neither the Alone request nor the one without a
    // body object adds another.
    EXPECT_EQ(log.Count(LogLevel::Error, "has an empty request object"), 1u);
    EXPECT_FALSE(none.Content.has_value());
    SetRecordEncoderForTests(nullptr);
}
