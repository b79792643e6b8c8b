// The loopback game server itself, as the developer server runs it for
// hours: connections bounded by those open, not by those ever accepted, the
// longest idle making room for a newcomer; a
// handler's fault answered as a server error; the account fake's heartbeat
// in the JSON the reconnect poll reads.
#include <gtest/gtest.h>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <list>
#include <typeinfo>

#include "tests/services/NetTestSupport.h"
#include "devserver/AccountServerFake.h"

using namespace ServicesTests;
using Dice::Testing::LoopbackGameServer;
using Dice::Testing::ScriptedReply;

namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;

// A plain client of the server, apart from the request road: one request on
// an open connection, its whole reply read.
struct RawConnection {
    asio::io_context io;
    tcp::socket socket{io};

    explicit RawConnection(unsigned short port) { socket.connect({asio::ip::make_address("127.0.0.1"), port}); }

    // The reply, or none when the server closed the connection instead.
    std::optional<http::response<http::string_body>> Get(const std::string& target) {
        http::request<http::empty_body> request{http::verb::get, target, 11};
        request.set(http::field::host, "127.0.0.1");
        boost::beast::error_code ec;
        http::write(socket, request, ec);
        if (ec) return std::nullopt;
        boost::beast::flat_buffer buffer;
        http::response<http::string_body> reply;
        http::read(socket, buffer, reply, ec);
        if (ec) return std::nullopt;
        return reply;
    }
};

bool WaitFor(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace

TEST(LoopbackGameServer, ServesMoreConnectionsInSequenceThanItHoldsAtOnce) {
    // Every connection ever accepted once counted against the bound: from
    // the 257th on, each was dropped without a word.
    LoopbackGameServer server;
    const std::size_t total = LoopbackGameServer::MaxOpenConnections + 44;
    for (std::size_t i = 0; i < total; ++i) {
        RawConnection connection(server.Port());
        auto reply = connection.Get("/games/" + std::to_string(i));
        ASSERT_TRUE(reply.has_value()) << "connection " << i + 1 << " was not served";
        EXPECT_EQ(reply->result_int(), 200);
    }
    EXPECT_EQ(server.ConnectionCount(), total);
    EXPECT_EQ(server.RequestCount(), total);
    EXPECT_TRUE(WaitFor([&] { return server.OpenConnectionCount() == 0; }));
}

// Idle connections holding every slot once locked every newcomer out for as
// long as they stayed open; now the one idle longest makes room. (A newcomer
// when every slot is busy answering is closed at once: the developer
// server's hostile-client tests show it.)
TEST(LoopbackGameServer, OneConnectionPastTheBoundTakesThePlaceOfTheLongestIdle) {
    LoopbackGameServer server;
    std::list<RawConnection> held;
    for (std::size_t i = 0; i < LoopbackGameServer::MaxOpenConnections; ++i) {
        held.emplace_back(server.Port());
        ASSERT_TRUE(held.back().Get("/held").has_value()) << i;
    }
    EXPECT_EQ(server.OpenConnectionCount(), LoopbackGameServer::MaxOpenConnections);
    RawConnection extra(server.Port());
    auto reply = extra.Get("/extra");
    ASSERT_TRUE(reply.has_value()) << "served, not closed";
    EXPECT_EQ(reply->result_int(), 200);
    EXPECT_FALSE(held.front().Get("/again").has_value()) << "the longest idle made room";
    auto later = held.back().Get("/again");
    ASSERT_TRUE(later.has_value()) << "the others stay";
    EXPECT_EQ(later->result_int(), 200);
    EXPECT_TRUE(WaitFor([&] { return server.OpenConnectionCount() <= LoopbackGameServer::MaxOpenConnections; }));
    EXPECT_TRUE(server.RequestsTo("again").size() == 1u);
}

TEST(LoopbackGameServer, AHandlerThatThrowsIsAnsweredWithAServerErrorAndServingGoesOn) {
    // The developer server once ended on a bad cast inside a fake.
    LoopbackGameServer server;
    server.SetHandler([](const Dice::Testing::RecordedRequest& request) -> ScriptedReply {
        if (request.Route() == "bad-cast") throw std::bad_cast();
        if (request.Route() == "odd") throw 7;
        return LoopbackGameServer::DefaultReply(request);
    });
    RawConnection connection(server.Port());
    for (const char* target : {"/bad-cast", "/odd"}) {
        auto failed = connection.Get(target);
        ASSERT_TRUE(failed.has_value()) << target;
        EXPECT_EQ(failed->result_int(), 500) << target;
        const auto envelope = Dice::Testing::ErrorEnvelope(-1, 500, "Internal server error");
        EXPECT_EQ(failed->body(), std::string(envelope.begin(), envelope.end())) << target;
    }
    auto fine = connection.Get("/fine");  // the same connection, still served
    ASSERT_TRUE(fine.has_value());
    EXPECT_EQ(fine->result_int(), 200);
    auto other = RawConnection(server.Port()).Get("/other");
    ASSERT_TRUE(other.has_value());
    EXPECT_EQ(other->result_int(), 200);
}

TEST_F(LoopbackTest, AThrowingHandlerReachesTheClientAsAServerError) {
    server.SetHandler([](const Dice::Testing::RecordedRequest& request) -> ScriptedReply {
        if (request.Route() == "bad-cast") throw std::bad_cast();
        return LoopbackGameServer::DefaultReply(request);
    });
    Outcome failed, fine;
    NetworkService::QueueNetworkRequest(MakeRequest("bad-cast", failed, NetworkRequestPriority::Alone));
    NetworkService::QueueNetworkRequest(MakeRequest("fine", fine, NetworkRequestPriority::Alone));
    ASSERT_TRUE(Pump([&] { return failed.Calls && fine.Calls && Idle(); }));
    EXPECT_EQ(failed.Error, GeneralErrors::InternalServerError());
    EXPECT_EQ(fine.Error, nullptr);
}

TEST_F(LoopbackTest, TheAccountFakesHeartbeatIsTheJsonTheReconnectPollReads) {
    // Answered as an envelope, the poll never succeeded against the
    // developer server: a request whose connection closed waited for ever.
    Dice::Testing::AccountServerFake accounts(server);
    NetworkService::DefaultHeaders = nullptr;  // no session: the features manifest is open to all
    server.PushReply("config/features", ScriptedReply::Closed());
    Outcome out;
    NetworkService::QueueNetworkRequest(MakeRequest("config/features", out, NetworkRequestPriority::Alone));
    ASSERT_TRUE(Pump([&] { return out.Calls > 0 && Idle(); }));
    EXPECT_EQ(out.Error, nullptr);
    EXPECT_EQ(server.RequestsTo("heartbeat").size(), 1u);
    EXPECT_EQ(server.RequestsTo("config/features").size(), 2u);

    auto heartbeat = RawConnection(server.Port()).Get("/heartbeat");
    ASSERT_TRUE(heartbeat.has_value());
    EXPECT_EQ(heartbeat->body(), "{\"Error\":null,\"IsSuccess\":true,\"Trace\":null}");
    EXPECT_EQ((*heartbeat)[http::field::content_type], "application/json");
    // The road's timed heartbeat stays an envelope.
    auto timed = RawConnection(server.Port()).Get("/heartbeat/object");
    ASSERT_TRUE(timed.has_value());
    const auto success = Dice::Testing::SuccessEnvelope();
    EXPECT_EQ(timed->body(), std::string(success.begin(), success.end()));
    server.Stop();  // before the account fake its handler reads goes
}

TEST(LoopbackGameServer, AfterStopNothingIsServedAndNoHandlerRuns) {
    // The developer server stops the server before its fakes are destroyed:
    // after Stop no handler may run, and a client is refused at once.
    LoopbackGameServer server;
    auto answered = std::make_shared<std::atomic<int>>(0);
    server.SetHandler([answered](const Dice::Testing::RecordedRequest& request) {
        ++*answered;
        return LoopbackGameServer::DefaultReply(request);
    });
    ASSERT_TRUE(RawConnection(server.Port()).Get("/a").has_value());
    server.Stop();
    server.Stop();  // idempotent; the destructor stops once more
    EXPECT_THROW(RawConnection{server.Port()}, boost::system::system_error);
    EXPECT_EQ(*answered, 1);
}
