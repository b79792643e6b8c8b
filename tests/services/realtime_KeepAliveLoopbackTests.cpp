// The realtime service's keep-alive against the loopback servers, its time
// from the fake clock: a socket that stops answering is found by the pong
// time-out after a keep-alive ping and replaced, the user's channel joined
// again; a refused authorisation is asked again only at the keep-alive's pace.

#include "tests/services/RealtimePushFixture.h"

namespace Dice::Testing {
namespace {

using Duvevoze::Client::Services::PusherService;

class KeepAliveLoopbackTest : public RealtimePushTest {
protected:
    std::size_t Subscriptions(const std::string& channel) {
        std::size_t n = 0;
        for (const auto& s : ws.Subscriptions()) n += s.Channel == channel && s.AuthOk;
        return n;
    }
    // Frames of no fake time for a while of real time: what runs by itself.
    void IdleFrames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

TEST_F(KeepAliveLoopbackTest, AHalfOpenSocketIsFoundByThePongTimeOutAndTheChannelJoinedAgain) {
    Duvevoze::Client::Services::Realtime::PusherOptions options;
    options.Scheme = "ws";
    options.Host = ws.Host();
    options.ClientId = "dice-test";
    options.Connection.BackOffScale = 0.001;
    options.Connection.PongTimeout = std::chrono::milliseconds(300);
    service = std::make_unique<PusherService>(options);
    Track<Duvevoze::Common::ServerTestEvent>([](const auto& e) { return "test " + std::to_string(e.Number); });
    Connect(12);
    ASSERT_TRUE(FramesUntil([&] { return Subscribed("private-12"); }));

    // Answered pings keep the socket.
    world.Step(PusherService::KeepAliveSeconds);
    ASSERT_TRUE(FramesUntil([&] { return ws.FrameTexts(1).size() >= 2; }));  // subscribe, ping
    IdleFrames(600);
    EXPECT_EQ(ws.ConnectionCount(), 1u);

    // The service stops answering, the socket stays open: only the time-out can tell.
    ws.SetAnswerPings(false);
    world.Step(PusherService::KeepAliveSeconds);
    ASSERT_TRUE(FramesUntil([&] { return ws.ConnectionCount() == 2 && Subscriptions("private-12") == 2; }));
    EXPECT_EQ(ws.SocketIdOf(2), service->GetPusher().SocketId().value_or(""));

    const Bytes record = ProtoWriter().Int32(1, 5).Data();
    ws.PushServerEvent("private-12", "ServerTestEvent", record);  // to the new connection
    ASSERT_TRUE(FramesUntil([&] { return seen.size() == 1; }));
    EXPECT_EQ(seen[0], "test 5");
}

TEST_F(KeepAliveLoopbackTest, ARefusedAuthorisationIsAskedAgainOnlyAtTheKeepAlivesPace) {
    ws.RefuseAuthorizations(100);
    Connect(12);
    ASSERT_TRUE(FramesUntil([&] { return http.RequestsTo("pusher/authenticate").size() == 1; }));
    IdleFrames(500);
    EXPECT_EQ(http.RequestsTo("pusher/authenticate").size(), 1u) << "no retry without the keep-alive";
    for (std::size_t asked = 2; asked <= 3; ++asked) {
        world.Step(PusherService::KeepAliveSeconds);
        ASSERT_TRUE(FramesUntil([&] { return http.RequestsTo("pusher/authenticate").size() == asked; })) << asked;
        IdleFrames(200);
        EXPECT_EQ(http.RequestsTo("pusher/authenticate").size(), asked);
    }
    EXPECT_EQ(Subscriptions("private-12"), 0u);
    EXPECT_EQ(ws.ConnectionCount(), 1u) << "a refusal of the channel leaves the connection alone";
}

// A key the service does not serve is closed with 4001: the client does not
// come back until the next session open brings a key again.
TEST_F(KeepAliveLoopbackTest, AnUnknownApplicationIsRefusedWith4001AndNotTriedAgain) {
    ws.RequireApplicationKey(std::string("another-key"));
    Connect(12);
    ASSERT_TRUE(FramesUntil([&] { return service->GetPusher().RefusedCode() == 4001; }));
    for (int i = 0; i < 4; ++i) {
        world.Step(PusherService::KeepAliveSeconds);
        IdleFrames(100);
    }
    EXPECT_EQ(ws.ConnectionCount(), 1u);
    EXPECT_EQ(service->GetPusher().State(), Duvevoze::Client::Services::Realtime::ConnectionState::Disconnected);
    EXPECT_TRUE(http.RequestsTo("pusher/authenticate").empty());

    ws.RequireApplicationKey(std::string(LoopbackPusherServer::AppKey));
    AppOpen();  // the next session open
    ASSERT_TRUE(FramesUntil([&] { return Subscribed("private-12"); }));
    EXPECT_EQ(ws.ConnectionCount(), 2u);
}

}  // namespace
}  // namespace Dice::Testing
