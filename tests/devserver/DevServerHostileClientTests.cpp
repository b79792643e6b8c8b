// A hostile client straight at the developer server's port. A request the
// client signs, sent unsigned or under a wrong signature, is refused with
// the error -8 and changes nothing (no row of the database written, the
// player's holdings, the games); what the client fetches unsigned (pictures, packages,
// the reconnect poll) stays open. Bodies and heads past their limits are
// answered 413 and 431 with a status line, a head that does not arrive is
// cut with 408, an idle connection is closed, idle connections filling every
// slot make room for a good client, and the record of requests stays
// bounded. Signatures are made here with OpenSSL, apart from the server.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <sys/time.h>

#include <boost/asio/ip/tcp.hpp>

#include <chrono>
#include <list>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "devserver/ClientUnsignedRequests.h"
#include "devserver/FakeCodec.h"
#include "devserver/LoopbackGameServer.h"
#include "records/game/GameCreateRequests.h"
#include "records/user/AccountRecords.h"
#include "tests/app/ExecutableRun.h"
#include "tests/devserver/InProcessDevServer.h"
#include "tests/support/ClientSignature.h"
#include "tests/support/ScriptedTurnPlayer.h"

namespace HostileClientTests {

using namespace Dice::Testing;
using Octets = std::vector<std::uint8_t>;
namespace asio = boost::asio;
using tcp = asio::ip::tcp;

// A client of raw bytes on one connection, over the socket's own calls (a
// test may send on one thread while it reads on another). Reads give up
// after 20 s, so a server that never answers fails the test instead of
// hanging it.
struct RawClient {
    asio::io_context io;
    tcp::socket socket{io};

    explicit RawClient(unsigned short port) {
        socket.connect({asio::ip::make_address("127.0.0.1"), port});
        timeval limit{20, 0};
        setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    }
    bool Send(const std::string& bytes) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const auto n = ::send(socket.native_handle(), bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }
    // Up to `room` bytes; empty at the end of the stream or on a failure.
    std::string Some(std::size_t room = 4096) {
        std::string chunk(room, '\0');
        const auto n = ::recv(socket.native_handle(), chunk.data(), room, 0);
        chunk.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
        return chunk;
    }
    // One reply (its head and a body of its Content-Length), or what came
    // before the server closed.
    std::string Reply() {
        std::string got;
        for (;;) {
            const auto end = got.find("\r\n\r\n");
            if (end != std::string::npos) {
                const auto at = got.find("Content-Length: ");
                const std::size_t length = at == std::string::npos || at > end ? 0 : std::stoul(got.substr(at + 16));
                if (got.size() >= end + 4 + length) return got.substr(0, end + 4 + length);
            }
            const std::string chunk = Some();
            if (chunk.empty()) return got;
            got += chunk;
        }
    }
    // Whether the server has closed the connection: the stream ends (or is
    // reset) without another byte.
    bool ClosedByServer() {
        char byte;
        const auto n = ::recv(socket.native_handle(), &byte, 1, 0);
        return n == 0 || (n < 0 && errno == ECONNRESET);
    }
};

int StatusOf(const std::string& reply) { return reply.size() > 12 ? std::stoi(reply.substr(9, 3)) : 0; }

std::string BodyOf(const std::string& reply) {
    const auto end = reply.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : reply.substr(end + 4);
}

template <class T>
Octets Encoded(const std::shared_ptr<T>& record) {
    const auto bytes = FakeCodec().Serialize(record);
    return {bytes.begin(), bytes.end()};
}

// The rows the database's connection has inserted, changed or deleted since
// it opened, as SQLite counts them: the same count is nothing written.
std::int64_t DatabaseWrites(DevServerDatabase& database) {
    return DevServerDatabase::Atomically(&database, [&] { return database.Number("SELECT total_changes()"); });
}

// How a request is spoiled on its way.
enum class Spoil { Unsigned, Garbage, OtherBody, DefaultTokensKey };

// A request as the client would send it, with its signature spoiled.
std::string Spoiled(const std::string& method, const std::string& route, const Octets& body, bool scrambled,
                    const std::string& token, Spoil spoil) {
    const std::string query = "c_app_data_id=install-1&c_device=linux&c_nonce=hostile-" + route;
    Octets sent = body;
    if (scrambled)
        for (auto& b : sent) b ^= Dice::BuildSettings::ScrambleByte;
    std::string head = method + " /" + route + "?" + query + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    head += "Content-Type: application/x-protobuf\r\nX-Duvevoze-SessionToken: " + token + "\r\n";
    if (scrambled) head += "X-Duvevoze-Encrypted: true\r\n";
    Octets other = sent;
    other.push_back(0);
    switch (spoil) {
        case Spoil::Unsigned:
            break;
        case Spoil::Garbage:
            head += "X-Duvevoze-Signature: not-a-signature\r\n";
            break;
        case Spoil::OtherBody:
            head += "X-Duvevoze-Signature: " + ClientSignature(method, route, query, scrambled, other, token) + "\r\n";
            break;
        case Spoil::DefaultTokensKey:
            head += "X-Duvevoze-Signature: " + ClientSignature(method, route, query, scrambled, sent, "") + "\r\n";
            break;
    }
    head += "Content-Length: " + std::to_string(sent.size()) + "\r\n\r\n";
    return head + std::string(sent.begin(), sent.end());
}

class DevServerHostileClient : public ::testing::Test {
protected:
    ScratchFolder folder;
    std::optional<InProcessDevServer> dev;
    void SetUp() override { dev.emplace(DevServerDatabase::OpenFolder(folder.Path(), false)); }
};

// Each state-changing route the client signs, unsigned and under three wrong
// signatures: every one answered with the error -8 and nothing performed,
// however often it is sent (a tournament entry sent three times once cost
// three entries).
TEST_F(DevServerHostileClient, ASignedRouteUnsignedOrMisSignedIsRefusedAndChangesNothing) {
    ScriptedTurnPlayer player(dev->Port());
    const int user = player.SignUp();
    const std::string gameId = player.NewGame();
    dev->economy.SetHolding(user, "BonusRoll", 10);
    dev->economy.SetHolding(user, "DiamondDice", 10);
    const std::string token = player.SessionToken();

    struct Route {
        const char* method;
        std::string route;
        Octets body;
        bool scrambled;
    };
    const std::vector<Route> routes = {
        {"POST", "users", Encoded(std::make_shared<Duvevoze::Common::UserCreateRequest>()), false},
        {"POST", "games/random", Encoded(std::make_shared<Duvevoze::Zidavo::Common::DiceCreateRandomGameRequest>()), true},
        {"POST", "games/tournament", {}, false},
        {"POST", "games/sit-and-go", {}, false},
        {"POST", "games/ranked", {}, false},
        {"POST", "games/turn", {}, true},
        {"POST", "games/" + gameId + "/do-over", {}, true},
        {"POST", "games/" + gameId + "/nudge", {}, false},
        {"DELETE", "games/" + gameId, {}, false},
        {"POST", "store/purchase", {}, false},
        {"POST", "store/internal/purchase", {}, false},
        {"POST", "offerwall/redeem/video-incentives/bonus-rolls", {}, false},
        {"POST", "offerwall/redeem/video-incentives/scratchers/v2", {}, false},
        {"POST", "me/scratchers/v2/redeem", {}, false},
        {"POST", "reward-inbox/1/claim", {}, false},
        {"POST", "me/towers/1/reset", {}, false},
        {"POST", "me/towers/1/do-over", {}, false},
        {"PUT", "me/vanity-items/VanityDice", {}, false},
        {"POST", "me/blocklist", {}, false},
        {"POST", "messages/" + gameId, {}, false},
        {"POST", "aid/send", {}, false},
        {"POST", "me/achievements/complete", {}, false},
        {"GET", "games", {}, false},  // a read, but the player's own
    };
    const std::int64_t writesBefore = DatabaseWrites(*dev->database);
    const std::size_t gamesBefore = dev->games.GameIds().size();
    const auto envelope = ErrorEnvelope(-8, 400, "Request signature missing or invalid.");
    for (const Route& r : routes)
        for (Spoil spoil : {Spoil::Unsigned, Spoil::Garbage, Spoil::OtherBody, Spoil::DefaultTokensKey})
            for (int time = 0; time < (spoil == Spoil::Unsigned ? 3 : 1); ++time) {
                SCOPED_TRACE(std::string(r.method) + " " + r.route + ", spoiled " + std::to_string(static_cast<int>(spoil)));
                RawClient client(dev->Port());
                ASSERT_TRUE(client.Send(Spoiled(r.method, r.route, r.body, r.scrambled, token, spoil)));
                const std::string reply = client.Reply();
                EXPECT_EQ(StatusOf(reply), 400) << reply.substr(0, 120);
                // The envelope as sent, scrambled for a scrambled request.
                Octets expected = envelope;
                if (r.scrambled)
                    for (auto& b : expected) b ^= Dice::BuildSettings::ScrambleByte;
                EXPECT_EQ(BodyOf(reply), std::string(expected.begin(), expected.end()));
            }
    EXPECT_EQ(DatabaseWrites(*dev->database), writesBefore) << "nothing written";
    EXPECT_EQ(dev->games.GameIds().size(), gamesBefore);
    EXPECT_EQ(dev->economy.Holding(user, "BonusRoll"), 10);
    EXPECT_EQ(dev->economy.Holding(user, "DiamondDice"), 10);

    // Signed, the same create is performed: the refusals were the signature's.
    player.NewGame();
    EXPECT_EQ(dev->games.GameIds().size(), gamesBefore + 1);
}

// What the client fetches without signing stays open to it: the pictures
// and packages, the reconnect poll, the collector's two routes and the
// user-segment service.
TEST_F(DevServerHostileClient, WhatTheClientFetchesUnsignedIsNotRefused) {
    struct Case {
        const char* method;
        const char* path;
        bool unsigned_;
    };
    const Case cases[] = {
        {"GET", "/heartbeat", true},
        {"POST", "/register", true},
        {"POST", "/event", true},
        {"GET", "/packages/DevServer.Sample.zip", true},
        {"GET", "/thumbnails/Legendary.VF.1.png", true},
        {"GET", "/pictures/1000/1/large.jpg", true},
        {"HEAD", "/photos/1.png", true},
        {"POST", "/photos/1.png", false},   // a file's name, but not fetched
        {"GET", "/.png", false},            // no name before the extension
        {"GET", "/heartbeat/object", false},  // the signed heartbeat of the API
        {"GET", "/games", false},
        {"POST", "/heartbeat", false},
        {"GET", "/segments/user/1000/k", true},    // the user-segment service
        {"POST", "/segments/user/1000/k", false},
    };
    for (const Case& c : cases) {
        RecordedRequest request;
        request.Method = c.method;
        request.Path = c.path;
        EXPECT_EQ(ClientSendsUnsigned(request), c.unsigned_) << c.method << " " << c.path;
    }
    // And served: the reconnect poll's answer, unsigned.
    RawClient client(dev->Port());
    ASSERT_TRUE(client.Send("GET /heartbeat HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    const std::string reply = client.Reply();
    EXPECT_EQ(StatusOf(reply), 200);
    EXPECT_NE(BodyOf(reply).find("\"IsSuccess\":true"), std::string::npos);
}

// A loopback server with short time-outs, as the developer server is
// started with --head-timeout and --idle-timeout.
struct LimitedServer {
    LoopbackGameServer server{0, LoopbackGameServer::Held{}};
    explicit LimitedServer(ServingLimits limits) {
        server.SetLimits(limits);
        server.Start();
    }
};

ServingLimits ShortTimeouts() {
    ServingLimits limits;
    limits.HeadTimeout = std::chrono::milliseconds(300);
    limits.IdleTimeout = std::chrono::milliseconds(300);
    return limits;
}

bool EventuallyTrue(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Past its limits a request is answered with a status line, not dropped, and
// nothing of it is performed or kept: a body announced past the limit (its
// bytes never read), one sent in chunks past it, a head past its limit.
TEST(DevServerHostileConnections, OversizeRequestsAreAnsweredWithAStatusLineAndNotPerformed) {
    LoopbackGameServer server;
    const std::string head = "POST /games/random HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    std::string manyHeaders = "GET /games HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    for (int i = 0; i < 10000; ++i) manyHeaders += "X-Filler-" + std::to_string(i) + ": x\r\n";
    manyHeaders += "\r\n";
    std::string chunked = head + "Transfer-Encoding: chunked\r\n\r\n";
    const std::string megabyte(1024 * 1024, 'a');
    char size[32];
    std::snprintf(size, sizeof size, "%zx\r\n", megabyte.size());
    for (int i = 0; i < 5; ++i) chunked += size + megabyte + "\r\n";
    struct Case {
        const char* name;
        std::string request;
        int status;
    };
    const Case cases[] = {
        {"60 MB announced", head + "Content-Length: 62914560\r\n\r\n" + megabyte, 413},
        {"5 MB in chunks", chunked, 413},
        {"10,000 headers", manyHeaders, 431},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawClient client(server.Port());
        client.Send(c.request);  // the server may stop reading part-way
        const std::string reply = client.Reply();
        EXPECT_EQ(StatusOf(reply), c.status) << reply.substr(0, 80);
        EXPECT_TRUE(client.ClosedByServer());
    }
    EXPECT_EQ(server.RequestCount(), 0u) << "nothing recorded, nothing answered";
    // Under the limits the server goes on as before.
    RawClient good(server.Port());
    ASSERT_TRUE(good.Send(head + "Content-Length: 3\r\n\r\nabc"));
    EXPECT_EQ(StatusOf(good.Reply()), 200);
}

// A head sent a line at a time never completes: cut with 408 after the head
// time-out. A connection on which nothing is sent is closed after the idle
// time-out; one that sent its request waits its idle time again.
TEST(DevServerHostileConnections, ASlowHeadAndAnIdleConnectionAreCut) {
    LimitedServer limited(ShortTimeouts());
    RawClient loris(limited.server.Port());
    ASSERT_TRUE(loris.Send("POST /games/random HTTP/1.1\r\n"));
    std::thread trickle([&] {
        for (int i = 0; i < 40; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (!loris.Send("X-Slow-" + std::to_string(i) + ": x\r\n")) return;
        }
    });
    const auto started = std::chrono::steady_clock::now();
    const std::string reply = loris.Reply();
    const auto answeredAfter = std::chrono::steady_clock::now() - started;
    trickle.join();
    EXPECT_EQ(StatusOf(reply), 408) << reply;
    EXPECT_LT(answeredAfter, std::chrono::seconds(2)) << "cut well before its 2 s of lines";

    RawClient idle(limited.server.Port());
    EXPECT_TRUE(idle.ClosedByServer());
    RawClient served(limited.server.Port());
    ASSERT_TRUE(served.Send("GET /games HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    EXPECT_EQ(StatusOf(served.Reply()), 200);
    EXPECT_TRUE(served.ClosedByServer()) << "idle after its reply";
    EXPECT_EQ(limited.server.RequestCount(), 1u);
    EXPECT_TRUE(EventuallyTrue([&] { return limited.server.OpenConnectionCount() == 0; }));
}

// Twice as many idle connections as there are slots: the good client that
// comes after them is served, each newcomer taking the place of the one
// idle longest, and the open connections stay within the bound.
TEST(DevServerHostileConnections, IdleConnectionsFillingTheSlotsMakeRoomForAGoodClient) {
    LoopbackGameServer server;  // idle connections kept for the default two minutes
    std::list<RawClient> idle;
    for (std::size_t i = 0; i < 2 * LoopbackGameServer::MaxOpenConnections; ++i) idle.emplace_back(server.Port());
    ASSERT_TRUE(EventuallyTrue([&] { return server.ConnectionCount() == 2 * LoopbackGameServer::MaxOpenConnections; }));
    EXPECT_TRUE(EventuallyTrue([&] { return server.OpenConnectionCount() <= LoopbackGameServer::MaxOpenConnections; }));
    EXPECT_TRUE(idle.front().ClosedByServer()) << "the longest idle made room";
    RawClient good(server.Port());
    ASSERT_TRUE(good.Send("GET /games HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    EXPECT_EQ(StatusOf(good.Reply()), 200);
    EXPECT_TRUE(EventuallyTrue([&] { return server.OpenConnectionCount() <= LoopbackGameServer::MaxOpenConnections; }));
}

// When every slot is busy answering (stalled replies here), a newcomer has
// no idle connection to take the place of and is closed at once.
TEST(DevServerHostileConnections, ANewcomerIsClosedWhenEverySlotIsBusy) {
    LoopbackGameServer server;
    for (std::size_t i = 0; i < LoopbackGameServer::MaxOpenConnections; ++i)
        server.PushReply(ScriptedReply::Stalled(std::chrono::milliseconds(3000)));
    std::list<RawClient> busy;
    for (std::size_t i = 0; i < LoopbackGameServer::MaxOpenConnections; ++i) {
        busy.emplace_back(server.Port());
        ASSERT_TRUE(busy.back().Send("GET /stall HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    }
    ASSERT_TRUE(EventuallyTrue([&] { return server.RequestCount() == LoopbackGameServer::MaxOpenConnections; }));
    RawClient extra(server.Port());
    extra.Send("GET /extra HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    EXPECT_TRUE(extra.ClosedByServer());
    EXPECT_TRUE(server.RequestsTo("extra").empty());
}

// The record keeps the latest requests and no body past its size, however
// long the server runs: a body of 2 MB is answered but not kept, and more
// requests than the record holds leave the latest ones.
TEST(DevServerHostileConnections, TheRecordOfRequestsStaysBounded) {
    LoopbackGameServer server;
    RawClient client(server.Port());
    const std::string big(2 * 1024 * 1024, 'b');
    ASSERT_TRUE(client.Send("POST /big HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + std::to_string(big.size()) + "\r\n\r\n" + big));
    EXPECT_EQ(StatusOf(client.Reply()), 200);
    auto kept = server.RequestsTo("big");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_FALSE(kept[0].BodyKept);
    EXPECT_TRUE(kept[0].Body.empty());
    const std::size_t sent = LoopbackGameServer::KeptRequests + 50;
    std::string burst;
    for (std::size_t i = 0; i < sent; ++i) burst += "POST /small/" + std::to_string(i) + " HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n\r\nhi";
    // Its replies read meanwhile, or the server would wait to write them.
    std::thread drain([&client] {
        while (!client.Some(64 * 1024).empty()) {
        }
    });
    ASSERT_TRUE(client.Send(burst));
    const bool all = EventuallyTrue([&] { return server.RequestCount() == sent + 1; });
    ::shutdown(client.socket.native_handle(), SHUT_RDWR);
    drain.join();
    ASSERT_TRUE(all);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), LoopbackGameServer::KeptRequests);
    EXPECT_EQ(requests.back().Path, "/small/" + std::to_string(sent - 1));
    EXPECT_EQ(requests.front().Path, "/small/" + std::to_string(sent - LoopbackGameServer::KeptRequests));
    EXPECT_LE(server.KeptBodyBytesNow(), 2 * 2 * LoopbackGameServer::KeptRequests);
}

}  // namespace HostileClientTests
