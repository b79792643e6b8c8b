// The realtime service end to end: the request road against the loopback
// game server (for "pusher/authenticate") and the loopback realtime service,
// the pump and the keep-alive on the engine's fake clock.

#include "services/realtime/PusherService.h"
// (the serializer interface comes first through the line above)
#include <gtest/gtest.h>

#include <thread>

#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "records/progress/AchievementRecords.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "services/net/NetworkService.h"
#include "services/realtime/ServerEvents.h"
#include "services/serialization/ProtobufSerializer.h"
#include "services/storage/BackgroundWork.h"
#include "tests/services/TestLogCapture.h"
#include "devserver/LoopbackGameServer.h"
#include "devserver/LoopbackPusherServer.h"
#include "wire/model/Serializers.h"
#include "tests/support/LoopbackNetwork.h"

namespace {

using namespace Duvevoze::Client::Services;
using Duvevoze::Common::CommonServiceFactory;
using Realtime::ConnectionState;
using Realtime::ServerEvents;
using Dice::Testing::LoopbackPusherServer;

// ServerTestEvent {Number 7, String "x", Boolean true}, written by hand.
const Dice::Testing::Bytes TestEventBytes{0x08, 0x07, 0x12, 0x01, 0x78, 0x18, 0x01};

// An event type without the server-event mark, under a marked type's name.
struct UnmarkedTestEvent : Duvevoze::Common::IDomainEvent {};

// Joins the service under test to two loopback servers: http answers its requests and ws plays the
// realtime service. Tests move fake time with Frame, let real work finish with FramesUntil, and
// read what reached the domain events in seen.
class PusherServiceTest : public ::testing::Test {
protected:
    Engine::World world;
    Dice::Testing::LoopbackGameServer http;
    LoopbackPusherServer ws;
    BackgroundWork worker;
    std::unique_ptr<PusherService> service;
    std::vector<std::string> seen;  // main thread only
    std::thread::id mainThread = std::this_thread::get_id();
    // Set by Track's handlers and never cleared, so one call on another thread still shows at the
    // end of a test.
    bool offMainThread = false;

    void SetUp() override {
        // Handlers and the server-event table belong to the process, not to the fixture, so what
        // an earlier test left behind would leak into this one.
        DomainEvents::RemoveAllHandlers();
        ServerEvents::ResetForTests();
        CommonServiceFactory::Register<Duvevoze::Common::ISerializer>(std::make_shared<Duvevoze::Common::ProtobufSerializer>(
            std::make_shared<const Zidavo::Client::Serializers>()));
        worker.Start();
        Dice::Testing::StartLoopbackNetwork(http.BaseUrl(), worker);
        // The authorisation route is answered by ws itself, so the signature comes from the same
        // server that later checks it in the subscribe message. Every other route gets the default
        // reply.
        http.SetHandler([this](const Dice::Testing::RecordedRequest& r) {
            if (r.Route() == "pusher/authenticate") return ws.AuthorizeReply(r);
            return Dice::Testing::LoopbackGameServer::DefaultReply(r);
        });
        service = MakeService();
        Track<PusherConnectionStateDomainEvent>([](const auto& e) { return "state " + std::string(Realtime::ToString(e.State)); });
        // An event becomes one line of text: Number 7, String "x" and Boolean true give "test 7 x
        // true". An absent String leaves its place empty, so two spaces would stand between the
        // number and the Boolean.
        Track<Duvevoze::Common::ServerTestEvent>([](const auto& e) {
            return "test " + std::to_string(e.Number) + " " + e.String.value_or("") + (e.Boolean ? " true" : " false");
        });
    }
    void TearDown() override {
        // The service goes first, while the worker, the network layer and the registrations still
        // stand. Its destruction joins the socket's thread, so no socket work runs while the rest
        // is taken apart.
        service.reset();
        worker.Drain();
        NetworkService::Reset();
        CommonServiceFactory::Unregister<UserService>();
        CommonServiceFactory::Unregister<Duvevoze::Common::ISerializer>();
        DomainEvents::RemoveAllHandlers();
        ServerEvents::ResetForTests();
    }

    std::unique_ptr<PusherService> MakeService() {
        Realtime::PusherOptions options;
        options.Scheme = "ws";
        options.Host = ws.Host();
        options.ClientId = "dice-test";
        // The scale multiplies the waits between reconnections: a wait of 1 s shrinks to 1 ms, so
        // tests that reconnect do not wait in real time.
        options.Connection.BackOffScale = 0.001;
        return std::make_unique<PusherService>(options);
    }

    // Records describe(e) for each event of type E in order of arrival. The handler keeps a
    // pointer to the fixture, so it must be removed before the fixture goes; TearDown does that
    // for all handlers together.
    template <class E, class F>
    void Track(F describe) {
        DomainEvents::RegisterDomainEventHandler<E>([this, describe](const E& e) {
            if (std::this_thread::get_id() != mainThread) offMainThread = true;
            seen.push_back(describe(e));
        });
    }

    // The id decides the user's channel: 42 leads to "private-42". Each call makes a new user
    // object, so signing in twice as 42 is the same id in two different objects.
    void SignIn(int id) {
        auto user = std::make_shared<Duvevoze::Common::DeviceUserDto>();
        user->Id = id;
        CommonServiceFactory::GetService<UserService>().SetUser(user);
    }
    void AppOpen() { Dice::Testing::RaiseLoopbackAppOpen(); }
    // One frame of `dt` fake seconds, with the request road stepped.
    void Frame(float dt = 0.0f) { Dice::Testing::StepLoopbackFrame(world, worker, dt); }
    // Frames (no fake time passes) until done, real time bounded.
    bool FramesUntil(const std::function<bool()>& done) { return Dice::Testing::StepLoopbackUntil(world, worker, done); }
    // Counts only subscriptions whose signature the server accepted, and counts them over all
    // connections so far. After a second sign-in of the same user a test must ask for 2, since 1
    // already holds from the first.
    bool Subscribed(const std::string& channel, std::size_t count = 1) {
        std::size_t n = 0;
        for (const auto& s : ws.Subscriptions())
            if (s.Channel == channel && s.AuthOk) ++n;
        return n >= count;
    }
    std::size_t Count(const std::string& line) const { return static_cast<std::size_t>(std::count(seen.begin(), seen.end(), line)); }
    // Compares the whole text, including the space after the colon, so a ping written in another
    // JSON layout would count as none.
    std::size_t Pings() const {
        std::size_t n = 0;
        for (const auto& t : ws.FrameTexts())
            if (t == "{\"event\": \"pusher:ping\"}") ++n;
        return n;
    }
};

TEST_F(PusherServiceTest, AServerEventArrivesOnTheMainThreadAfterDeviceOpen) {
    SignIn(42);
    AppOpen();
    EXPECT_TRUE(seen.empty());  // nothing is raised inside the call
    ASSERT_TRUE(FramesUntil([&] { return Subscribed("private-42"); }));
    const auto auth = http.RequestsTo("pusher/authenticate");
    ASSERT_EQ(auth.size(), 1u);
    EXPECT_EQ(auth[0].Method, "POST");
    EXPECT_FALSE(auth[0].Encrypted);
    // The body is compared byte for byte: field 1 is the channel and field 2 the socket id of
    // connection 1, because a signature holds only for the connection it was asked for.
    EXPECT_EQ(auth[0].PlainBody, Dice::Testing::ProtoWriter().String(1, "private-42").String(2, ws.SocketIdOf(1)).Data());

    ws.PushServerEvent("private-42", "ServerTestEvent", TestEventBytes);
    ASSERT_TRUE(FramesUntil([&] { return Count("test 7 x true") == 1; }));
    EXPECT_FALSE(offMainThread);
    // Connecting has to be the first line of all, ahead of the server event, and Connected must be
    // reported exactly once.
    EXPECT_EQ(seen.front(), "state Connecting");
    EXPECT_EQ(Count("state Connected"), 1u);
}

TEST_F(PusherServiceTest, StateChangesFollowTheEventsQueuedBeforeThem) {
    SignIn(42);
    AppOpen();
    ASSERT_TRUE(FramesUntil([&] { return Subscribed("private-42"); }));
    ws.PushServerEvent("private-42", "ServerTestEvent", TestEventBytes);
    ws.CloseClean(4001, "no such app");
    // The socket's thread sets the state a moment before it queues the
    // change, so frames run until the change has come: the event queued
    // before it still comes first.
    ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] { return service->GetPusher().State() == ConnectionState::Disconnected; }));
    // WaitFor runs no frames, so the event and the state change are both still queued here.
    // Clearing now removes only the lines from connecting and leaves the order of the two to be
    // checked.
    seen.clear();
    ASSERT_TRUE(FramesUntil([&] { return Count("state Disconnected") == 1; }));
    EXPECT_EQ(seen, (std::vector<std::string>{"test 7 x true", "state Disconnected"}));
    // A refusal: the keep-alive does not connect again, the next app-open does.
    for (int i = 0; i < 3; ++i) Frame(5.0f);
    // Three keep-alive periods, 15 fake seconds, have gone by and the first connection is still
    // the only one.
    EXPECT_EQ(ws.ConnectionCount(), 1u);
    AppOpen();
    ASSERT_TRUE(FramesUntil([&] { return ws.ConnectionCount() == 2; }));
}

TEST_F(PusherServiceTest, BadEventDataIsLoggedAndTheNextEventStillArrives) {
    TestLogCapture log;
    SignIn(42);
    AppOpen();
    ASSERT_TRUE(FramesUntil([&] { return Subscribed("private-42"); }));
    // Three envelopes that cannot be read, each for its own reason: invalid Base64, no JSON at
    // all, and no Base64Data. They account for the 3 read failures expected below.
    ws.PushEvent("private-42", "ServerEvent", "{\"Type\":\"ServerTestEvent\",\"Base64Data\":\"%%%\"}");
    ws.PushEvent("private-42", "ServerEvent", "not json");
    ws.PushEvent("private-42", "ServerEvent", "{\"Type\":\"ServerTestEvent\"}");
    // The byte 0x08 announces field 1 as a varint, but no value follows. The envelope itself is
    // readable, so the failure comes a step later, in forwarding, and is logged under the event's
    // own name.
    ws.PushServerEvent("private-42", "ServerTestEvent", {0x08});  // truncated record
    // Sent last on purpose: once it has arrived, the four bad ones before it have been dealt with,
    // so the log can be counted without another wait.
    ws.PushServerEvent("private-42", "ServerTestEvent", TestEventBytes);
    ASSERT_TRUE(FramesUntil([&] { return Count("test 7 x true") == 1; }));
    EXPECT_EQ(log.Count(LogLevel::Error, "Failed to read the server event ServerEvent"), 3u);
    EXPECT_EQ(log.Count(LogLevel::Error, "Exception forwarding server event for eventName ServerTestEvent"), 1u);
}

TEST_F(PusherServiceTest, OnlyMarkedTypesWithAHandlerAreReceivable) {
    // SetUp already tracks ServerTestEvent, which alone would make it receivable; the test needs
    // to start without any handler.
    DomainEvents::RemoveAllHandlers();
    int raised = 0;
    ServerEvents::Handle("ServerTestEvent", TestEventBytes);  // no handler yet: dropped
    auto h = DomainEvents::RegisterDomainEventHandler<Duvevoze::Common::ServerTestEvent>(
        [&](const Duvevoze::Common::ServerTestEvent& e) { raised += e.Number; });
    EXPECT_TRUE(ServerEvents::IsReceivable("ServerTestEvent"));
    ServerEvents::Handle("ServerTestEvent", TestEventBytes);
    // Had the first event been kept for a later handler instead of dropped, the sum would be 14.
    // No frame runs, so Handle raises the event before it returns.
    EXPECT_EQ(raised, 7);
    // An unmarked event type never becomes receivable, whatever its handlers.
    auto u = DomainEvents::RegisterDomainEventHandler<UnmarkedTestEvent>([](const UnmarkedTestEvent&) {});
    // One check asks by name and the other by type; both must refuse an event type that lacks the
    // mark.
    EXPECT_FALSE(ServerEvents::IsReceivable("UnmarkedTestEvent"));
    EXPECT_FALSE(DomainEvents::IsServerEvent<UnmarkedTestEvent>());
    // Every record of the server-event table that exists is marked with its own name.
    EXPECT_EQ(Duvevoze::Common::XpChangedEvent::ServerEventName, "XpChangedEvent");
    EXPECT_EQ(Duvevoze::Common::ServerTestEvent::ServerEventName, "ServerTestEvent");
    EXPECT_EQ(Duvevoze::Common::UserPictureUpdatedEvent::ServerEventName, "UserPictureUpdatedEvent");
}

TEST_F(PusherServiceTest, TheKeepAlivePingsFiveSecondsAfterConstructionThenEveryFive) {
    SignIn(42);
    AppOpen();
    ASSERT_TRUE(FramesUntil([&] { return Subscribed("private-42"); }));  // no fake time passes
    // The waiting above added no fake time, so the first ping is due at 4.9 + 0.1 = 5 seconds and
    // the second at 10. Each due time is checked just before and just after.
    Frame(4.9f);
    // A ping crosses a real socket, so a wrong one needs real time to show. Counting straight
    // after the frame could read 0 while it was still on its way.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(Pings(), 0u);
    Frame(0.1f);
    ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] { return Pings() == 1; }));
    Frame(4.9f);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(Pings(), 1u);
    Frame(0.1f);
    ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] { return Pings() == 2; }));
}

TEST_F(PusherServiceTest, TwoAppOpensConnectOnce) {
    SignIn(42);
    AppOpen();
    // This second call comes before any frame has run, the third one below when the channel is
    // already subscribed; neither may open another connection.
    AppOpen();
    ASSERT_TRUE(FramesUntil([&] { return Subscribed("private-42"); }));
    AppOpen();
    // Gives a wrongly queued connection the chance to appear, without fake time that would bring
    // in the keep-alive.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(ws.ConnectionCount(), 1u);
    EXPECT_EQ(http.RequestsTo("pusher/authenticate").size(), 1u);
}

TEST_F(PusherServiceTest, TheSameUserAgainGetsOneListenerAndAnotherUserNeverTheOldChannel) {
    SignIn(42);
    AppOpen();
    ASSERT_TRUE(FramesUntil([&] { return Subscribed("private-42"); }));
    CommonServiceFactory::GetService<UserService>().Logout();
    // The channel leaves the table inside Logout itself, before any frame runs.
    EXPECT_EQ(service->GetPusher().GetChannel("private-42"), nullptr);
    ASSERT_TRUE(FramesUntil([&] { return ws.OpenConnectionCount() == 0; }));
    EXPECT_NE(std::find(ws.FrameTexts(1).begin(), ws.FrameTexts(1).end(),
                        "{\"event\":\"pusher:unsubscribe\",\"data\":{\"channel\":\"private-42\"}}"),
              ws.FrameTexts(1).end());

    SignIn(42);
    AppOpen();
    ASSERT_TRUE(FramesUntil([&] { return Subscribed("private-42", 2); }));
    ws.PushServerEvent("private-42", "ServerTestEvent", TestEventBytes);
    ASSERT_TRUE(FramesUntil([&] { return Count("test 7 x true") >= 1; }));
    // A listener left over from the first sign-in would deliver the same event twice. The wait
    // above accepts one or more, so a duplicate fails the exact count below and not the wait.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(Count("test 7 x true"), 1u);

    CommonServiceFactory::GetService<UserService>().Logout();
    ASSERT_TRUE(FramesUntil([&] { return ws.OpenConnectionCount() == 0; }));
    SignIn(43);
    AppOpen();
    ASSERT_TRUE(FramesUntil([&] { return Subscribed("private-43"); }));
    for (int i = 0; i < 10; ++i) Frame();
    std::size_t old = 0;
    for (const auto& a : ws.Authorizations())
        if (a.Channel == "private-42") ++old;
    EXPECT_EQ(old, 2u);  // the two sign-ins of 42, none on 43's connection
    // Connections are numbered from 1: two belong to user 42, so the third is user 43's and may
    // carry that user's channel only.
    for (const auto& s : ws.Subscriptions())
        if (s.Connection == 3) {
            EXPECT_EQ(s.Channel, "private-43");
        }
}

TEST_F(PusherServiceTest, ARefusedAuthorisationIsAskedAgainByTheKeepAlive) {
    ws.RefuseAuthorizations(1);
    SignIn(42);
    AppOpen();
    ASSERT_TRUE(FramesUntil([&] { return http.RequestsTo("pusher/authenticate").size() == 1; }));
    // The channel is also missing before it is first made, so the wait for the request must come
    // before this one; together they show that the refusal removed it.
    ASSERT_TRUE(FramesUntil([&] { return service->GetPusher().GetChannel("private-42") == nullptr; }));
    // One keep-alive period. Only one refusal was set up, so this second request is granted.
    Frame(5.0f);
    ASSERT_TRUE(FramesUntil([&] { return Subscribed("private-42"); }));
    ws.PushServerEvent("private-42", "ServerTestEvent", TestEventBytes);
    ASSERT_TRUE(FramesUntil([&] { return Count("test 7 x true") == 1; }));
}

TEST_F(PusherServiceTest, AnAdditionalChannelMadeBeforeTheConnectionStillDeliversItsEvents) {
    SignIn(42);
    // The caller gives the bare name and the service adds the "private-" prefix. There is no
    // connection yet, so the channel just waits in the table until one comes up.
    service->SubscribeToChannel("club-5");
    AppOpen();
    ASSERT_TRUE(FramesUntil([&] { return Subscribed("private-club-5") && Subscribed("private-42"); }));
    ws.PushServerEvent("private-club-5", "ServerTestEvent", TestEventBytes);
    ASSERT_TRUE(FramesUntil([&] { return Count("test 7 x true") == 1; }));
    service->UnsubscribeFromChannel("club-5");
    EXPECT_EQ(service->GetPusher().GetChannel("private-club-5"), nullptr);
}

// No realtime service listening: the reconnections go on with their capped
// waits, but the log says so once, not once per attempt.
TEST_F(PusherServiceTest, AnUnreachableServiceIsLoggedOncePerOutage) {
    TestLogCapture log;
    // The fixture's own service points at a server that does answer, and it would react to the
    // app-open too, so it has to go first.
    service.reset();
    Realtime::PusherOptions options;
    options.Scheme = "ws";
    {
        Dice::Testing::LoopbackPusherServer gone;  // a port that was just freed: nothing listens there
        options.Host = gone.Host();
    }
    options.ClientId = "dice-test";
    options.Connection.BackOffScale = 0.001;
    service = std::make_unique<PusherService>(options);
    SignIn(42);
    AppOpen();
    ASSERT_TRUE(FramesUntil([&] { return Count("state Connecting") >= 8; }));  // four attempts
    EXPECT_EQ(log.Count(LogLevel::Error, "WebSocket Error"), 1u);
    // Later failures of the same outage drop to Debug. This is a lower bound because attempts
    // continue while the log is read.
    EXPECT_GE(log.Count(LogLevel::Debug, "WebSocket Error (again)"), 2u);
    EXPECT_EQ(service->GetPusher().State() == ConnectionState::Connected, false);
}

// Signed out, the channel stops: no reconnection and no log line from the
// keep-alive, however long it waits.
TEST_F(PusherServiceTest, SigningOutStopsTheChannel) {
    TestLogCapture log;
    SignIn(42);
    AppOpen();
    ASSERT_TRUE(FramesUntil([&] { return Subscribed("private-42"); }));
    CommonServiceFactory::GetService<UserService>().Logout();
    ASSERT_TRUE(FramesUntil([&] { return service->GetPusher().State() == ConnectionState::Disconnected; }));
    ASSERT_TRUE(FramesUntil([&] { return ws.OpenConnectionCount() == 0; }));
    // Cleared only after both ends are closed, so a Connecting seen later can come from nothing
    // but a new attempt.
    seen.clear();
    for (int i = 0; i < 6; ++i) Frame(5.0f);  // six keep-alive checks
    // Real time for a wrong connection to reach the server; the frames after it would then deliver
    // its queued state changes.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(ws.ConnectionCount(), 1u);
    EXPECT_EQ(Count("state Connecting"), 0u);
    EXPECT_FALSE(log.AnyContains("Attempting to reconnect"));
    EXPECT_EQ(service->GetPusher().State(), ConnectionState::Disconnected);
}

// A client that quits says goodbye with a Close frame (code 1000) and waits
// for the answer, so the service drops the connection at once.
TEST_F(PusherServiceTest, QuittingSendsACloseFrame) {
    SignIn(42);
    AppOpen();
    ASSERT_TRUE(FramesUntil([&] { return Subscribed("private-42"); }));
    EXPECT_TRUE(ws.ClientCloses().empty());
    service.reset();
    // The service is gone, so there is nothing left to step with frames; the server notes the
    // Close frame by itself in real time.
    ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] { return ws.ClientCloses().size() == 1; }));
    EXPECT_EQ(ws.ClientCloses()[0].Connection, 1u);
    EXPECT_EQ(ws.ClientCloses()[0].Code, 1000);
    ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] { return ws.OpenConnectionCount() == 0; }));
}

TEST_F(PusherServiceTest, NothingRunsOnceTheServiceIsGone) {
    SignIn(42);
    AppOpen();
    ASSERT_TRUE(FramesUntil([&] { return Subscribed("private-42"); }));
    ws.PushServerEvent("private-42", "ServerTestEvent", TestEventBytes);
    ws.DropAbrupt();
    // Time for the socket's thread to queue the event and the drop. No frame runs meanwhile, so
    // they are still undelivered when the service is destroyed.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    seen.clear();
    service.reset();  // joins the socket's thread; queued actions die with it
    // Ten fake seconds cover two keep-alive periods, so a timer that outlived the service would
    // have fired.
    for (int i = 0; i < 10; ++i) Frame(1.0f);
    EXPECT_TRUE(seen.empty());
    AppOpen();  // the bus no longer reaches it
    Frame();
    EXPECT_TRUE(seen.empty());
}

}  // namespace
