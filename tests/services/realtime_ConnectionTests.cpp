// The realtime socket against the loopback realtime service: states, the
// reconnect waits, the connection_established rules, refusals and the pong
// watchdog. Events arrive on the socket's thread; the recorder copies them
// under a lock, and the tests wait with generous real-time bounds.

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "services/realtime/Connection.h"
#include "devserver/LoopbackPusherServer.h"

namespace {

using namespace Duvevoze::Client::Services::Realtime;
using Dice::Testing::LoopbackPusherServer;

// Collects what one connection reports. The handlers capture this object's address, so it must
// outlive the connection it is attached to; the tests declare it first for that reason. Readers
// get copies taken under the lock, so a result stays fixed while it is compared, but two calls in
// a row may show different moments.
struct Recorder {
    mutable std::mutex lock;
    std::vector<ConnectionState> states;
    std::vector<int> waits;  // BackOffMillis when each wait began
    std::vector<std::string> messages;
    std::vector<std::pair<std::string, ErrorCode>> errors;
    int connected = 0;

    void Attach(Connection& c) {
        c.ConnectionStateChanged.Add([this](Connection& sender, ConnectionState s) {
            std::lock_guard<std::mutex> g(lock);
            states.push_back(s);
            // The wait is read inside the handler, on the connection that reports it, so it
            // belongs to the wait just announced and not to a later one.
            if (s == ConnectionState::WaitingToReconnect) waits.push_back(sender.BackOffMillis());
        });
        c.Connected.Add([this](Connection&) {
            std::lock_guard<std::mutex> g(lock);
            ++connected;
        });
        c.MessageRecieved.Add([this](Connection&, const PusherEvent& e) {
            std::lock_guard<std::mutex> g(lock);
            messages.push_back(e.Event + "|" + e.Channel.value_or("<none>"));
        });
        c.Error.Add([this](Connection&, const PusherException& e) {
            std::lock_guard<std::mutex> g(lock);
            // The text is copied into the pair, as the exception is only lent to the handler for
            // the call.
            errors.emplace_back(e.what(), e.Code());
        });
    }
    int Connected() const {
        std::lock_guard<std::mutex> g(lock);
        return connected;
    }
    std::vector<ConnectionState> States() const {
        std::lock_guard<std::mutex> g(lock);
        return states;
    }
    std::vector<int> Waits() const {
        std::lock_guard<std::mutex> g(lock);
        return waits;
    }
    std::vector<std::string> Messages() const {
        std::lock_guard<std::mutex> g(lock);
        return messages;
    }
    std::vector<std::pair<std::string, ErrorCode>> Errors() const {
        std::lock_guard<std::mutex> g(lock);
        return errors;
    }
    std::size_t CountOf(ConnectionState s) const {
        // States takes the lock itself. Locking here as well would block for good, since the mutex
        // is not recursive.
        const auto all = States();
        return static_cast<std::size_t>(std::count(all.begin(), all.end(), s));
    }
};

// The server and the recorder are members, while the connections are locals of the test bodies, so
// a connection is destroyed before either of them.
class ConnectionTest : public ::testing::Test {
protected:
    LoopbackPusherServer server;
    Recorder recorder;

    // Reports to `to`, or to the fixture's recorder.
    std::unique_ptr<Connection> Make(double backOffScale = 0.001, Recorder* to = nullptr) {
        ConnectionOptions options;
        // Scales the time really waited, not the value reported: at 0.001 a wait reported as 1000
        // ms lasts about 1 ms.
        options.BackOffScale = backOffScale;
        // Short enough for the watchdog test to sit out; that test sleeps 600 ms, twice this
        // value.
        options.PongTimeout = std::chrono::milliseconds(300);
        auto c = std::make_unique<Connection>("ws://" + server.Host() + "/app/key?protocol=5", options);
        (to ? *to : recorder).Attach(*c);
        return c;
    }
    // The count only grows over the life of the recorder, so n is the total of connections so far,
    // not the number of new ones.
    bool WaitConnected(int n) {
        return LoopbackPusherServer::WaitFor([&] { return recorder.Connected() >= n; });
    }
};

TEST_F(ConnectionTest, WaitsGrowByASecondUpToTenAndNeverResetAcrossSuccessfulConnections) {
    auto c = Make();
    c->ConnectAsync();
    for (int close = 0; close < 12; ++close) {
        // Each drop waits for a finished connection. That makes every wait follow a success, which
        // is what shows that success does not reset the table.
        ASSERT_TRUE(WaitConnected(close + 1)) << "connection " << close + 1;
        server.DropAbrupt();
    }
    ASSERT_TRUE(WaitConnected(13));
    // Twelve drops give twelve waits: 0 first, then 1000 more each time, reaching 10000 at the
    // eleventh and staying there at the twelfth.
    EXPECT_EQ(recorder.Waits(), (std::vector<int>{0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000, 10000}));
    EXPECT_EQ(c->BackOffMillis(), 10000);
    // A new object starts the table again.
    Recorder fresh;
    ConnectionOptions options;
    options.BackOffScale = 0.001;
    // Declared after fresh, so it is destroyed first and cannot report to a recorder that is gone.
    Connection second("ws://" + server.Host() + "/app/key", options);
    fresh.Attach(second);
    second.ConnectAsync();
    ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] { return fresh.Connected() == 1; }));
    server.DropAbrupt();
    ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] { return fresh.Connected() == 2; }));
    // The first wait is 0 again although the other connection stands at 10000, so the back-off
    // belongs to each object.
    EXPECT_EQ(fresh.Waits(), std::vector<int>{0});
}

TEST_F(ConnectionTest, AReconnectionReportsEachStateInOrder) {
    auto c = Make();
    c->ConnectAsync();
    EXPECT_EQ(c->State(), ConnectionState::Connecting);  // at once, within the call
    ASSERT_TRUE(WaitConnected(1));
    EXPECT_EQ(c->State(), ConnectionState::Connected);
    // The server numbers its connections from 1.
    EXPECT_EQ(c->SocketId(), server.SocketIdOf(1));
    server.CloseClean(1000, "bye");
    ASSERT_TRUE(WaitConnected(2));
    // A reconnection reports Connecting twice after the wait, while the first connection reports
    // it once. Anything that listens to the states has to accept the repeat.
    EXPECT_EQ(recorder.States(),
              (std::vector<ConnectionState>{ConnectionState::Connecting, ConnectionState::Connected,
                                            ConnectionState::Disconnected, ConnectionState::WaitingToReconnect,
                                            ConnectionState::Connecting, ConnectionState::Connecting,
                                            ConnectionState::Connected}));
    // The id was replaced by the one given to the second connection.
    EXPECT_EQ(server.SocketIdOf(2), c->SocketId());
}

TEST_F(ConnectionTest, DisconnectStopsReconnectionUntilTheNextConnect) {
    auto c = Make();
    c->ConnectAsync();
    ASSERT_TRUE(WaitConnected(1));
    c->Disconnect();
    ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] { return c->State() == ConnectionState::Disconnected; }));
    // Give a wrongly started reconnection time to show.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(server.ConnectionCount(), 1u);
    EXPECT_EQ(recorder.CountOf(ConnectionState::WaitingToReconnect), 0u);
    const auto afterDisconnect = recorder.States();
    // Guards the index below, which reaches back two entries.
    ASSERT_GE(afterDisconnect.size(), 2u);
    EXPECT_EQ(afterDisconnect[afterDisconnect.size() - 2], ConnectionState::Disconnecting);
    EXPECT_EQ(afterDisconnect.back(), ConnectionState::Disconnected);

    c->ConnectAsync();
    ASSERT_TRUE(WaitConnected(2));
    server.DropAbrupt();  // reconnection is on again
    ASSERT_TRUE(WaitConnected(3));
    // The first connection, the one asked for again, and the one after the drop.
    EXPECT_EQ(server.ConnectionCount(), 3u);
}

TEST_F(ConnectionTest, DisconnectDuringTheWaitEndsIt) {
    auto c = Make(1.0);  // real waits: the second reconnection waits a whole second
    c->ConnectAsync();
    ASSERT_TRUE(WaitConnected(1));
    server.DropAbrupt();
    ASSERT_TRUE(WaitConnected(2));  // after the 0 ms wait
    server.DropAbrupt();
    // The second wait is the one of 1000 ms. Disconnecting once it is recorded lands inside that
    // wait, while the first, of 0 ms, would be over too soon.
    ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] { return recorder.CountOf(ConnectionState::WaitingToReconnect) == 2; }));
    c->Disconnect();
    ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] { return c->State() == ConnectionState::Disconnected; }));
    // Longer than the 1000 ms wait, so a wait that was still running would have produced a third
    // connection by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(server.ConnectionCount(), 2u);
    EXPECT_EQ(c->State(), ConnectionState::Disconnected);
}

TEST_F(ConnectionTest, ConnectionEstablishedNeedsASocketIdMemberButAcceptsNull) {
    // Set before connecting, because the server uses it in the greeting; here the greeting has no
    // socket_id.
    server.SetEstablishedData("{\"activity_timeout\":120}");
    auto c = Make();
    c->ConnectAsync();
    ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] { return server.ConnectionCount() == 1; }));
    // A marker sent behind the greeting. Once it arrives, the greeting has been handled, so the
    // checks below do not pass merely by looking too early. It also shows that messages are passed
    // on before the connection counts as established.
    server.SendRaw("{\"event\":\"client-after\",\"data\":\"1\"}");
    ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] { return recorder.Messages().size() == 1; }));
    EXPECT_EQ(recorder.Connected(), 0);
    EXPECT_EQ(c->State(), ConnectionState::Connecting);
    EXPECT_EQ(c->SocketId(), std::nullopt);

    // The data is itself JSON held in a JSON string, hence the doubled escapes. The member is
    // present but null, which is enough to become Connected, with no id stored.
    server.SendRaw("{\"event\":\"pusher:connection_established\",\"data\":\"{\\\"socket_id\\\":null}\"}");
    ASSERT_TRUE(WaitConnected(1));
    EXPECT_EQ(c->State(), ConnectionState::Connected);
    EXPECT_EQ(c->SocketId(), std::nullopt);
    // connection_established never reaches the message handlers.
    EXPECT_EQ(recorder.Messages(), std::vector<std::string>{"client-after|<none>"});
}

TEST_F(ConnectionTest, MalformedFramesAreDroppedAndTheNextStillArrives) {
    auto c = Make();
    c->ConnectAsync();
    ASSERT_TRUE(WaitConnected(1));
    // In order: not JSON, not an object, no event, no data, an event that is not a string, and a
    // channel that is not a string.
    for (const char* bad : {"not json", "[1,2]", "{\"data\":\"x\"}", "{\"event\":\"e\"}", "{\"event\":3,\"data\":1}",
                            "{\"event\":\"e\",\"data\":1,\"channel\":7}"})
        server.SendRaw(bad);
    server.SendRaw("{\"event\":\"pusher:pong\",\"data\":{}}");
    server.SendRaw("{\"event\":\"ev\",\"channel\":\"c\",\"data\":\"{}\"}");
    ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] { return recorder.Messages().size() == 2; }));
    // The good frames were sent last, so a bad one passed on would stand before them in this list.
    // Unlike connection_established, a pong does reach the message handlers.
    EXPECT_EQ(recorder.Messages(), (std::vector<std::string>{"pusher:pong|<none>", "ev|c"}));
    EXPECT_EQ(c->State(), ConnectionState::Connected);
}

TEST_F(ConnectionTest, RefusalCodesStopReconnectingOtherCodesDoNot) {
    struct Row {
        std::uint16_t code;
        bool reconnects;
    };
    // The pair 4099 and 4100 marks the upper edge: the first ends the connection for good, the
    // second is followed by a reconnection. An ordinary close with 1000 reconnects as well.
    for (const Row row : {Row{4001, false}, Row{4099, false}, Row{4100, true}, Row{4200, true}, Row{1000, true}}) {
        SCOPED_TRACE(row.code);
        // A server and a recorder for each row, so that the counts below start from zero.
        LoopbackPusherServer local;
        Recorder r;
        ConnectionOptions options;
        options.BackOffScale = 0.001;
        Connection c("ws://" + local.Host() + "/app/key", options);
        r.Attach(c);
        c.ConnectAsync();
        ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] { return r.Connected() == 1; }));
        local.CloseClean(row.code, "closing");
        if (row.reconnects) {
            ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] { return r.Connected() == 2; }));
            // A close that leads to a reconnection leaves no refusal code behind.
            EXPECT_EQ(c.RefusedCode(), 0);
        } else {
            ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] { return c.State() == ConnectionState::Disconnected; }));
            // Time for an unwanted reconnection to reach the server before its connections are
            // counted.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            EXPECT_EQ(local.ConnectionCount(), 1u);
            EXPECT_EQ(c.RefusedCode(), row.code);
            ASSERT_EQ(r.Errors().size(), 1u);
            // The close code is carried over as the value of the error code, so the two can be
            // compared as numbers.
            EXPECT_EQ(static_cast<int>(r.Errors()[0].second), row.code);
        }
    }
}

TEST_F(ConnectionTest, APingWithoutAnyAnswerClosesTheSocketAndReconnects) {
    auto c = Make();
    c->ConnectAsync();
    ASSERT_TRUE(WaitConnected(1));
    // Answered: the watchdog is disarmed by the pong and nothing closes.
    c->SendPing("{\"event\": \"pusher:ping\"}");
    // Twice the pong timeout, so a watchdog left armed would have fired by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_EQ(server.ConnectionCount(), 1u);
    EXPECT_EQ(recorder.CountOf(ConnectionState::Disconnected), 0u);

    server.SetAnswerPings(false);  // a half-open socket: frames go nowhere, nothing comes back
    c->SendPing("{\"event\": \"pusher:ping\"}");
    // No close comes from the server here; only the missing answer can bring about the second
    // connection.
    ASSERT_TRUE(WaitConnected(2));
    EXPECT_EQ(server.ConnectionCount(), 2u);
    EXPECT_EQ(recorder.CountOf(ConnectionState::Disconnected), 1u);
    // Both pings reached the first connection, so the socket was closed for the silence after the
    // second one and not because sending failed.
    EXPECT_EQ(server.FrameTexts(1), (std::vector<std::string>{"{\"event\": \"pusher:ping\"}", "{\"event\": \"pusher:ping\"}"}));
}

TEST_F(ConnectionTest, PlainSocketsOnlyToLoopbackHosts) {
    EXPECT_TRUE(Connection::IsUrlAllowed("wss://ws.realtime.test/app/k"));
    EXPECT_TRUE(Connection::IsUrlAllowed("ws://127.0.0.1:1234/app/k"));
    EXPECT_TRUE(Connection::IsUrlAllowed("ws://localhost/app/k"));
    EXPECT_FALSE(Connection::IsUrlAllowed("ws://ws.realtime.test/app/k"));
    // Beginning with "127." does not make a host loopback; this one is a name.
    EXPECT_FALSE(Connection::IsUrlAllowed("ws://127.example.com/app/k"));
    EXPECT_FALSE(Connection::IsUrlAllowed("http://127.0.0.1/app/k"));

    Recorder r;
    // The constructor accepts the address; the refusal comes with ConnectAsync and is reported as
    // a state, a code and one error.
    Connection c("ws://ws.realtime.test/app/k");
    r.Attach(c);
    c.ConnectAsync();
    ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] { return c.State() == ConnectionState::Disconnected; }));
    EXPECT_EQ(c.RefusedCode(), static_cast<int>(ErrorCode::MustConnectOverSsl));
    ASSERT_EQ(r.Errors().size(), 1u);
    EXPECT_EQ(r.Errors()[0].second, ErrorCode::MustConnectOverSsl);
    // A refused address is not tried again, since waiting would not change the answer.
    EXPECT_EQ(r.CountOf(ConnectionState::WaitingToReconnect), 0u);
}

TEST_F(ConnectionTest, TlsToAPlainServerFailsAsAnErrorAndReconnects) {
    Recorder r;
    ConnectionOptions options;
    options.BackOffScale = 0.001;
    // The server speaks plain WebSocket, so the TLS handshake cannot succeed and Connected is
    // never reported.
    Connection c("wss://" + server.Host() + "/app/k", options);
    r.Attach(c);
    c.ConnectAsync();
    // The second wait shows that a failed attempt leads to another one, and that this fails in the
    // same way.
    ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] { return r.CountOf(ConnectionState::WaitingToReconnect) >= 2; }));
    c.Disconnect();
    ASSERT_FALSE(r.Errors().empty());
    EXPECT_EQ(r.Errors()[0].second, ErrorCode::Unkown);
    EXPECT_EQ(r.Connected(), 0);
}

// A message as large as the channel carries arrives; one byte more, or
// megabytes more, is refused from its frame header with a Close of 1009 and
// the socket replaced; each replaced socket, with its buffers, is freed.
TEST_F(ConnectionTest, AMessageLargerThanTheChannelCarriesIsRefusedWith1009AndItsSocketFreed) {
    // {"event":"ev","channel":"c","data":"xx...x"}, `size` bytes in all.
    const auto sized = [](std::size_t size) {
        const std::string head = R"({"event":"ev","channel":"c","data":")", tail = R"("})";
        // The size must be at least that of head and tail together; the subtraction is unsigned
        // and would wrap round below that.
        return head + std::string(size - head.size() - tail.size(), 'x') + tail;
    };
    const auto closesOf1009 = [&] {
        std::size_t n = 0;
        for (const auto& close : server.ClientCloses()) n += close.Code == 1009 ? 1 : 0;
        return n;
    };
    auto c = Make();
    c->ConnectAsync();
    ASSERT_TRUE(WaitConnected(1));
    // Exactly the limit, which must still be delivered.
    server.SendRaw(sized(Connection::MaxMessageBytes));
    ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] { return recorder.Messages().size() == 1; }));
    EXPECT_EQ(recorder.Messages().at(0), "ev|c");

    int connection = 1;
    // One byte over, then 16 << 20, which is 16777216 bytes.
    for (const std::size_t size : {Connection::MaxMessageBytes + 1, std::size_t{16} << 20}) {
        SCOPED_TRACE(size);
        server.SendRaw(sized(size));
        // One connection is already up, so the two rounds wait for the second and the third in
        // total.
        ASSERT_TRUE(WaitConnected(++connection)) << "the reconnect path follows";
        // The replaced socket is gone; only the new one is held.
        EXPECT_TRUE(LoopbackPusherServer::WaitFor([] { return Connection::LiveSocketCount() == 1; }))
            << Connection::LiveSocketCount();
    }
    // The client said why (the service reads it unless it is still writing
    // the rest of its message).
    EXPECT_GE(closesOf1009(), 1u);
    EXPECT_EQ(recorder.Messages().size(), 1u) << "nothing of a refused message is passed on";
    // Shows that the replacement socket carries messages, so the count of one above was not due to
    // a dead connection.
    server.SendRaw(R"({"event":"after","channel":"c","data":"{}"})");
    ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] { return recorder.Messages().size() == 2; }));
    c.reset();
    // Read without waiting: destroying the connection has to free its socket before it returns.
    // The count is shared by all connections, so no other may be alive here.
    EXPECT_EQ(Connection::LiveSocketCount(), 0u);
}

TEST_F(ConnectionTest, DestroyingAConnectionStopsItsThreadAndReportsNothingMore) {
    auto c = Make();
    c->ConnectAsync();
    ASSERT_TRUE(WaitConnected(1));
    server.DropAbrupt();
    c.reset();  // possibly mid-close: joins the socket's thread
    // Taken after the destructor has returned, so any later growth would be a report from a
    // connection that no longer exists.
    const auto states = recorder.States().size();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(recorder.States().size(), states);
    // The drop may or may not have led to a second connection before the destruction, so both
    // counts are accepted.
    EXPECT_LE(server.ConnectionCount(), 2u);
}

// Many short lives, each ended in another state: never opened, just asked to
// open, connected, disconnected with an idle thread, waiting to reconnect.
// Each ending races the socket's thread winding down; the sanitizers watch.
TEST_F(ConnectionTest, ConnectionsEndedInEveryStateReleaseCleanly) {
    // Forty rounds over five endings, eight of each.
    for (int round = 0; round < 40; ++round) {
        auto c = Make(round % 5 == 4 ? 1000.0 : 0.001);
        switch (round % 5) {
            case 0: break;
            case 1: c->ConnectAsync(); break;
            case 2:
                c->ConnectAsync();
                // Asks the connection itself, because the shared recorder adds up the connections
                // of all rounds and its count would already be reached.
                ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] { return c->State() == ConnectionState::Connected; }));
                break;
            case 3:
                c->ConnectAsync();
                ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] { return c->State() == ConnectionState::Connected; }));
                c->Disconnect();
                ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] { return c->State() == ConnectionState::Disconnected; }));
                break;
            case 4:
                // The first wait is 0 ms, the second 1000 s: it ends waiting.
                const std::size_t before = server.ConnectionCount();
                c->ConnectAsync();
                for (std::size_t drop = 1; drop <= 2; ++drop) {
                    // Both conditions are needed: the server may count a connection before the
                    // client reports it, and the client may still show Connected for the one just
                    // dropped.
                    ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] {
                        return server.ConnectionCount() == before + drop && c->State() == ConnectionState::Connected;
                    }));
                    server.DropAbrupt();
                }
                // The reported 1000 tells the second wait from the first, which reports 0.
                ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] { return c->State() == ConnectionState::WaitingToReconnect &&
                                                                       c->BackOffMillis() == 1000; }));
                break;
        }
        c.reset();
        c = Make();
        c->Stop();  // stopped first, destroyed after: the second stop does nothing
        c->ConnectAsync();
        // A connection that has been stopped ignores a later ConnectAsync and stays in its first
        // state.
        EXPECT_EQ(c->State(), ConnectionState::Initialized);
    }
    // The server notices the closings in its own time, so this is waited for.
    ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] { return server.OpenConnectionCount() == 0; }));
}

// A disconnect right behind the connect request finds the socket resolving,
// connecting or in its handshake: each ends quietly, without a failure report
// and without a reconnection, and a socket stopped before it opened never
// connects afterwards.
TEST_F(ConnectionTest, ADisconnectWhileOpeningEndsQuietly) {
    for (int round = 0; round < 20; ++round) {
        // One recorder for each round, so no state or error from an earlier round can satisfy or
        // spoil the checks.
        Recorder own;
        auto c = Make(0.001, &own);
        c->ConnectAsync();
        c->Disconnect();
        ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] {
            // Uses the recorded states rather than State, so the final Disconnected must also have
            // been reported. The list may still be empty at the first look, hence the check before
            // back.
            const auto states = own.States();
            return !states.empty() && states.back() == ConnectionState::Disconnected;
        })) << "round " << round;
        // The text after the check is built only when it fails, so front is not called on an empty
        // list.
        EXPECT_TRUE(own.Errors().empty()) << "round " << round << ": " << own.Errors().front().first;
        EXPECT_EQ(own.CountOf(ConnectionState::WaitingToReconnect), 0u) << "round " << round;
    }
    ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] { return server.OpenConnectionCount() == 0; }));
}

}  // namespace

// The developer server holds its realtime side until every part behind it is
// built: a client that connects meanwhile waits, and is served once it starts.
TEST(HeldRealtimeServer, AConnectionMadeBeforeStartIsServedOnceItStarts) {
    // A held server already has its address, so the client can be pointed at it before Start.
    LoopbackPusherServer server{LoopbackPusherServer::Held{}};
    Recorder recorder;
    ConnectionOptions options;
    options.BackOffScale = 0.001;
    Connection c("ws://" + server.Host() + "/app/key?protocol=5", options);
    recorder.Attach(c);
    c.ConnectAsync();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(recorder.Connected(), 0);
    // After 300 ms neither side counts a connection: the client has had no greeting and the server
    // has taken nobody in.
    EXPECT_EQ(server.ConnectionCount(), 0u);
    server.Start();
    ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] { return recorder.Connected() == 1; }));
    // Only one connection is counted in the end, so waiting for the start did not leave extra ones
    // behind.
    EXPECT_EQ(server.ConnectionCount(), 1u);
}
