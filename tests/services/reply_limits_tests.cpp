// Replies that are not whole, not small or not ending: a reply cut anywhere
// is no reply and is asked for again; the lengths a server announces never
// size the client's memory; a reply that trickles for ever gives its slot
// back. Also the default headers swapped while builds run on the worker.
#include <gtest/gtest.h>

#include <cmath>

#include "services/net/NetworkDownloadHandler.h"
#include "tests/services/NetTestSupport.h"
#include "tests/services/TestLogCapture.h"

using namespace ServicesTests;
// The loopback server's bytes, named apart from the records' Bytes, which the
// shared headers of these tests may bring into view as well.
using ReplyBytes = Dice::Testing::Bytes;
using Dice::Testing::ScriptedReply;

namespace {

constexpr std::size_t MiB = 1024 * 1024;

ReplyBytes Filled(std::size_t n) {
    ReplyBytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(i * 13 + 5);
    return b;
}

}  // namespace

TEST_F(LoopbackTest, AReplyCutAnywhereIsAskedForAgainWithTheSameNonce) {
    // libcurl reports a connection closed inside the head as a finished
    // reply of no body: cut at 20 and 60 bytes the request once completed
    // as a success. The head with its Date is about 120 bytes long.
    const ReplyBytes body = Dice::Testing::DataEnvelope(Filled(200));
    struct Case {
        const char* name;
        std::size_t cutAfter;
    } cases[] = {
        {"inside the status line", 20},
        {"inside the headers", 60},
        {"at the end of the head", 120},
        {"inside the body", 160},
        {"three bytes short", 0},  // set below
    };
    for (auto& c : cases) {
        ScriptedReply cut = ScriptedReply::Cut(body, c.cutAfter);
        if (c.cutAfter == 0) {
            cut.SendDate = false;
            const std::string head = "HTTP/1.1 200 Scripted\r\nContent-Type: application/x-protobuf\r\nContent-Length: " +
                                     std::to_string(body.size()) + "\r\n\r\n";
            cut.CutAfter = head.size() + body.size() - 3;
        }
        const std::string route = "cut/" + std::to_string(c.cutAfter);
        server.PushReply(route, cut);
        Outcome out;
        NetworkService::QueueNetworkRequest(MakeRequest(route, out, NetworkRequestPriority::Alone));
        ASSERT_TRUE(Pump([&] { return out.Calls > 0 && Idle(); })) << c.name;
        EXPECT_EQ(out.Calls, 1) << c.name;
        EXPECT_EQ(out.Error, nullptr) << c.name;  // the second attempt's whole reply
        const auto sent = server.RequestsTo(route);
        ASSERT_EQ(sent.size(), 2u) << c.name << ": a cut reply must be asked for again, once";
        EXPECT_EQ(sent[0].QueryValue("c_nonce"), sent[1].QueryValue("c_nonce")) << c.name;
        EXPECT_EQ(sent[0].Header("X-Duvevoze-Signature"), sent[1].Header("X-Duvevoze-Signature")) << c.name;
        EXPECT_TRUE(NetworkService::IsOnline()) << c.name;
    }
    EXPECT_EQ(server.RequestsTo("heartbeat").size(), std::size(cases));
}

TEST_F(LoopbackTest, ACutReplyIsATransportErrorWhenOfflineIsAnError) {
    NetworkService::OfflineIsError = true;
    for (std::size_t cutAfter : {20u, 60u}) {
        ScriptedReply cut = ScriptedReply::Cut(Dice::Testing::SuccessEnvelope(), cutAfter);
        cut.Status = 500;  // half a head is no status at all
        server.PushReply(cut);
        Outcome out;
        NetworkService::QueueNetworkRequest(MakeRequest("cut", out, NetworkRequestPriority::Alone));
        ASSERT_TRUE(Pump([&] { return out.Calls > 0 && Idle(); })) << cutAfter;
        EXPECT_EQ(out.Calls, 1);
        EXPECT_EQ(out.Error, GeneralErrors::NetworkingError()) << cutAfter;
    }
}

TEST_F(LoopbackTest, AReplyEmptyByItsLengthIsWhole) {
    // The check of the announced length must not refuse what has no body.
    server.PushReply(ScriptedReply::Empty(200));
    Outcome out;
    NetworkService::QueueNetworkRequest(MakeRequest("empty", out, NetworkRequestPriority::Alone));
    ASSERT_TRUE(Pump([&] { return out.Calls > 0 && Idle(); }));
    EXPECT_EQ(server.RequestsTo("empty").size(), 1u);
    EXPECT_TRUE(server.RequestsTo("heartbeat").empty());
}

TEST_F(LoopbackTest, AnAnnouncedLengthBeyondTheLimitIsRefusedWithoutTakingTheMemory) {
    // "Content-Length: 2147483648" once made a 3 GiB buffer before a byte
    // arrived, and the pool kept it.
    ScriptedReply huge = ScriptedReply::Envelope(Dice::Testing::SuccessEnvelope());
    huge.AnnouncedLength = 2147483648ull;
    server.PushReply("huge", huge);
    Outcome out, after;
    NetworkService::QueueNetworkRequest(MakeRequest("huge", out, NetworkRequestPriority::Alone));
    ASSERT_TRUE(Pump([&] { return out.Calls > 0 && Idle(); }));
    EXPECT_EQ(out.Calls, 1);
    EXPECT_EQ(out.Error, GeneralErrors::NetworkingError());
    EXPECT_EQ(server.RequestsTo("huge").size(), 1u);  // the same reply would come again: no retry
    EXPECT_TRUE(server.RequestsTo("heartbeat").empty());
    for (std::size_t i = 0; i < NetworkDownloadHandler::AvailableBuffers(); ++i) {
        auto handler = NetworkDownloadHandler::CheckoutHandler();
        EXPECT_LE(handler->Capacity(), NetworkDownloadHandler::UpfrontReserveLimit);
    }
    NetworkService::QueueNetworkRequest(MakeRequest("after", after, NetworkRequestPriority::Alone));
    ASSERT_TRUE(Pump([&] { return after.Calls > 0 && Idle(); }));
    EXPECT_EQ(after.Error, nullptr);
}

TEST_F(LoopbackTest, AReplyLongerThanTheClientTakesIsRefusedAsItArrives) {
    // Chunked, so no length warns of it.
    const std::size_t previous = NetworkDownloadHandler::MaxReplyBytes;
    NetworkDownloadHandler::MaxReplyBytes = 1 * MiB;
    ScriptedReply big = ScriptedReply::Envelope(Dice::Testing::DataEnvelope(Filled(MiB + 1)));
    big.SendContentLength = false;
    server.PushReply("big", big);
    Outcome out;
    NetworkService::QueueNetworkRequest(MakeRequest("big", out, NetworkRequestPriority::Alone));
    const bool done = Pump([&] { return out.Calls > 0 && Idle(); });
    NetworkDownloadHandler::MaxReplyBytes = previous;
    ASSERT_TRUE(done);
    EXPECT_EQ(out.Error, GeneralErrors::NetworkingError());
    EXPECT_EQ(server.RequestsTo("big").size(), 1u);
}

TEST(ReceiveBuffer, AnnouncedLengthsReserveAtMostTheUpfrontLimit) {
    NetworkDownloadHandler::Init(0);
    NetworkDownloadHandler::Init(1);
    struct Case {
        std::uint64_t announced;
        std::size_t capacity;
    } cases[] = {
        {1000, NetworkDownloadHandler::InitialBufferSize},  // it fits: kept
        {3 * MiB, static_cast<std::size_t>(std::ceil(static_cast<float>(3 * MiB) * 1.5f))},
        {40 * MiB, NetworkDownloadHandler::UpfrontReserveLimit},
        {2147483648ull, NetworkDownloadHandler::InitialBufferSize},  // refused: nothing reserved
    };
    for (const auto& c : cases) {
        {
            auto handler = NetworkDownloadHandler::CheckoutHandler();
            handler->ReceiveContentLength(c.announced);
            EXPECT_EQ(handler->Capacity(), c.capacity) << c.announced;
            EXPECT_EQ(handler->Refused(), c.announced > NetworkDownloadHandler::MaxReplyBytes) << c.announced;
            const std::uint8_t byte = 1;
            EXPECT_EQ(handler->ReceiveData(&byte, 1), !handler->Refused()) << c.announced;
        }
        NetworkDownloadHandler::Init(0);  // a fresh buffer for the next case
        NetworkDownloadHandler::Init(1);
    }
}

TEST(ReceiveBuffer, AnOutsizedReplyArrivesWholeAndItsBufferShrinksOnReturn) {
    NetworkDownloadHandler::Init(0);
    NetworkDownloadHandler::Init(1);
    const ReplyBytes reply = Filled(40 * MiB);
    {
        auto handler = NetworkDownloadHandler::CheckoutHandler();
        handler->ReceiveContentLength(reply.size());
        for (std::size_t at = 0; at < reply.size(); at += 256 * 1024)
            ASSERT_TRUE(handler->ReceiveData(reply.data() + at, std::min<std::size_t>(256 * 1024, reply.size() - at)));
        ASSERT_EQ(handler->ReceivedLength(), reply.size());
        EXPECT_TRUE(std::equal(reply.begin(), reply.end(), handler->ReceivedContent()));
        EXPECT_LE(handler->Capacity(), NetworkDownloadHandler::MaxReplyBytes);
    }
    EXPECT_EQ(NetworkDownloadHandler::CheckoutHandler()->Capacity(), NetworkDownloadHandler::InitialBufferSize);
    {
        // Grown within the up-front limit, a buffer stays grown for the next reply.
        auto handler = NetworkDownloadHandler::CheckoutHandler();
        handler->ReceiveContentLength(3 * MiB);
    }
    EXPECT_GE(NetworkDownloadHandler::CheckoutHandler()->Capacity(), 3 * MiB);
}

TEST(ReceiveBuffer, NoReplyPastTheLargestTakenHoweverItArrives) {
    const std::size_t previous = NetworkDownloadHandler::MaxReplyBytes;
    NetworkDownloadHandler::MaxReplyBytes = 3 * MiB;
    NetworkDownloadHandler::Init(0);
    NetworkDownloadHandler::Init(1);
    const ReplyBytes chunk = Filled(MiB);
    {
        auto handler = NetworkDownloadHandler::CheckoutHandler();
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(handler->ReceiveData(chunk.data(), chunk.size())) << i;
        EXPECT_LE(handler->Capacity(), 3 * MiB + 1);  // grown, never past the limit
        EXPECT_FALSE(handler->ReceiveData(chunk.data(), 1));
        EXPECT_TRUE(handler->Refused());
        EXPECT_FALSE(handler->ReceiveData(chunk.data(), 1));  // and stays refused
    }
    NetworkDownloadHandler::MaxReplyBytes = previous;
}

TEST_F(LoopbackTest, TricklingRepliesGiveTheirSlotsBackAtTheAttemptLimit) {
    // Two replies a byte at a time, each for longer than the attempt limit,
    // once held both request slots for ever. Each is cut at the limit and
    // asked for again (its second reply is whole); the third request gets
    // through meanwhile.
    NetworkService::NetworkTimeoutSeconds = 1.0f;  // never reached: a byte every 0.1 s
    NetworkService::AttemptTimeLimitSeconds = 2.0f;
    for (const char* route : {"slow/a", "slow/b"})
        server.PushReply(route, ScriptedReply::TrickledWhole(Dice::Testing::DataEnvelope(Filled(100)),
                                                             std::chrono::milliseconds(100)));
    Outcome a, b, other;
    NetworkService::QueueNetworkRequest(MakeRequest("slow/a", a, NetworkRequestPriority::Alone));
    NetworkService::QueueNetworkRequest(MakeRequest("slow/b", b, NetworkRequestPriority::Alone));
    NetworkService::QueueNetworkRequest(MakeRequest("other", other, NetworkRequestPriority::Alone));
    ASSERT_TRUE(Pump([&] { return a.Calls && b.Calls && other.Calls && Idle(); }, 30.0));
    for (const auto* out : {&a, &b, &other}) {
        EXPECT_EQ(out->Calls, 1);
        EXPECT_EQ(out->Error, nullptr);
    }
    for (const char* route : {"slow/a", "slow/b"}) {
        const auto sent = server.RequestsTo(route);
        ASSERT_EQ(sent.size(), 2u) << route;
        EXPECT_EQ(sent[0].QueryValue("c_nonce"), sent[1].QueryValue("c_nonce")) << route;
    }
}

TEST_F(LoopbackTest, AnEndlessTrickleTimesOutWhenOfflineIsAnError) {
    NetworkService::OfflineIsError = true;
    NetworkService::NetworkTimeoutSeconds = 1.0f;
    NetworkService::AttemptTimeLimitSeconds = 1.5f;
    server.PushReply(ScriptedReply::Trickled(Dice::Testing::DataEnvelope(Filled(100)), std::chrono::milliseconds(100)));
    Outcome out;
    NetworkService::QueueNetworkRequest(MakeRequest("slow", out, NetworkRequestPriority::Alone));
    ASSERT_TRUE(Pump([&] { return out.Calls > 0 && Idle(); }, 30.0));
    EXPECT_EQ(out.Error, GeneralErrors::NetworkRequestTimedOut());
}

TEST_F(LoopbackTest, DefaultHeadersSwappedDuringBuildsSignWithTheTokenTheySend) {
    // The session token changes while requests are built on the worker:
    // each request carries one token, old or new, and is signed with it.
    const std::string tokens[] = {"sess-token-a", "sess-token-b"};
    std::vector<Outcome> outs(24);
    for (auto& out : outs)
        NetworkService::QueueNetworkRequest(
            MakeRequest("games/" + std::to_string(&out - outs.data()), out, NetworkRequestPriority::Alone));
    std::size_t frame = 0;
    ASSERT_TRUE(Pump([&] {
        NetworkService::BuildDefaultQueryParameters(tokens[++frame % 2]);
        NetworkService::DefaultQueryString = std::make_shared<const std::string>("device_id=" + std::to_string(frame));
        for (const auto& out : outs)
            if (!out.Calls) return false;
        return Idle();
    }, 30.0));
    const auto seen = server.Requests();
    ASSERT_EQ(seen.size(), outs.size());
    for (const auto& request : seen) {
        const auto token = request.Header(NetworkService::SessionTokenHeaderKey);
        ASSERT_TRUE(token.has_value());
        EXPECT_TRUE(*token == tokens[0] || *token == tokens[1]) << *token;
        EXPECT_TRUE(request.SignatureValid) << request.Path;
        EXPECT_TRUE(request.QueryValue("device_id").has_value());
    }
}
