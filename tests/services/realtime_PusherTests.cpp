// The protocol client against the loopback realtime service: subscribe
// messages and their authorisation, re-subscription, routing to channel
// listeners, the protocol's own messages, presence members, and the
// replacement of a connection.

#include "services/realtime/Pusher.h"
// (the serializer interface comes first through the line above)
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "records/envelope/Error.h"
#include "tests/services/TestLogCapture.h"
#include "devserver/LoopbackPusherServer.h"

namespace {

using namespace Duvevoze::Client::Services::Realtime;
using Dice::Testing::LoopbackPusherServer;
using Json = nlohmann::ordered_json;

// Answers from the loopback server's own authorisation table, at once, on the
// calling (socket) thread; or refuses.
class LoopbackAuthorizer : public IAuthorizer {
public:
    // Keeps only a reference, so the server has to outlive the authoriser; the fixture declares it
    // first for that.
    explicit LoopbackAuthorizer(LoopbackPusherServer& server) : _server(server) {}
    // The completion runs before this call returns. The lock covers just the record of the call
    // and is released before the completion, which may therefore lead back into this class without
    // a deadlock. Refused calls are recorded too.
    void Authorize(const std::string& channelName, const std::optional<std::string>& socketId,
                   Completion completion) override {
        {
            std::lock_guard<std::mutex> g(lock);
            calls.push_back(channelName);
        }
        if (refuse) {
            completion(std::make_shared<Duvevoze::Common::Error>(403, "Forbidden", Duvevoze::Common::HttpStatusCode{403}),
                       std::nullopt);
            return;
        }
        // A missing socket id is signed as an empty text.
        completion(nullptr, PusherAuthorization{_server.AnswerAuthorization(channelName, socketId.value_or("")), channelData});
    }
    // Returns a copy made under the lock, since the socket's thread may add a call at the same
    // moment.
    std::vector<std::string> Calls() const {
        std::lock_guard<std::mutex> g(lock);
        return calls;
    }
    // Atomic because the test's thread sets it while the socket's thread may be reading it.
    std::atomic<bool> refuse{false};
    // Not guarded, unlike the two members beside it, so set it only while no authorisation can be
    // running.
    std::optional<std::string> channelData;

private:
    LoopbackPusherServer& _server;
    mutable std::mutex lock;
    std::vector<std::string> calls;
};

class PusherTest : public ::testing::Test {
protected:
    // The order of these three matters. The client is built from the server's address and the
    // authoriser, and members are destroyed in reverse, so the client has joined its threads
    // before the other two go.
    LoopbackPusherServer server;
    LoopbackAuthorizer authorizer{server};
    std::unique_ptr<Pusher> pusher = MakePusher();

    // A larger scale stretches the waits between reconnections, for a test that has to act during
    // one of them.
    std::unique_ptr<Pusher> MakePusher(double backOffScale = 0.001) {
        PusherOptions options;
        options.Scheme = "ws";
        options.Host = server.Host();
        options.ClientId = "dice-test";
        options.Connection.BackOffScale = backOffScale;
        return std::make_unique<Pusher>(&authorizer, options);
    }
    // Until the client has raised Connected, which follows its pass over the
    // channel table: a channel made between the state turning Connected and
    // that pass is subscribed by both, and a test's frames would show two.
    void ConnectAndWait() {
        // Shared with the handler, which stays with the client after this function has returned.
        // Each call makes a new flag, so a Connected reported for an earlier connection does not
        // end a later wait.
        auto raised = std::make_shared<std::atomic<bool>>(false);
        pusher->ConnectionStateChanged.Add([raised](Pusher&, ConnectionState state) {
            if (state == ConnectionState::Connected) *raised = true;
        });
        pusher->Connect(std::string(LoopbackPusherServer::AppKey));
        ASSERT_TRUE(LoopbackPusherServer::WaitFor([&] { return pusher->State() == ConnectionState::Connected && *raised; }));
    }
    static bool Wait(const std::function<bool()>& f) { return LoopbackPusherServer::WaitFor(f); }
};

TEST_F(PusherTest, TheUrlCarriesKeyProtocolClientAndVersion) {
    ConnectAndWait();
    EXPECT_EQ(server.Paths(), std::vector<std::string>{"/app/loopback-key?protocol=5&client=dice-test&version=1.0.0"});
    // Both ends must name the same socket id, because channel signatures are made over it.
    EXPECT_EQ(pusher->SocketId(), server.SocketIdOf(1));
}

TEST_F(PusherTest, WithoutAConnectionNothingIsSentAndTheStateReadsDisconnected) {
    EXPECT_EQ(pusher->State(), ConnectionState::Disconnected);
    EXPECT_EQ(pusher->SocketId(), std::nullopt);
    int callbacks = 0;
    // The channel is created and entered although nothing can be sent. Its callback stays silent:
    // having no connection is not reported as an error.
    auto channel = pusher->CreateAndSubscribePrivateChannel("1234", [&](const ErrorPtr&, const std::shared_ptr<Channel>&) { ++callbacks; });
    EXPECT_EQ(channel->Name, "private-1234");
    // Neither call opens a connection or throws while there is none; the checks below find no
    // trace of them at the server.
    pusher->SendPing();
    channel->Send("x", "1");
    EXPECT_EQ(callbacks, 0);
    EXPECT_TRUE(authorizer.Calls().empty());
    EXPECT_EQ(server.ConnectionCount(), 0u);
}

TEST_F(PusherTest, PrivateChannelsAreAuthorisedOnceTheConnectionIsUpWithDataInOrder) {
    TestLogCapture log;
    int callbacks = 0;
    auto channel = pusher->CreateAndSubscribePrivateChannel("1234", [&](const ErrorPtr&, const std::shared_ptr<Channel>&) { ++callbacks; });
    std::atomic<int> subscribed{0};
    channel->Subscribed.Add([&](Channel&) { ++subscribed; });
    ConnectAndWait();
    // Both conditions are needed: the flag on the channel and the listener's call are separate
    // steps on the socket's thread.
    ASSERT_TRUE(Wait([&] { return channel->IsSubscribed() && subscribed.load() == 1; }));
    EXPECT_EQ(callbacks, 0);  // subscribed by the connection's pass, which calls no callback
    const std::string auth = LoopbackPusherServer::AuthFor(server.SocketIdOf(1), "private-1234");
    // The frame is compared as text, which fixes the order channel, auth, channel_data and shows
    // that absent data is written as null and not left out.
    EXPECT_EQ(server.FrameTexts(1), std::vector<std::string>{"{\"event\":\"pusher:subscribe\",\"data\":{\"channel\":\"private-1234\",\"auth\":\"" +
                                                                auth + "\",\"channel_data\":null}}"});
    ASSERT_EQ(server.Subscriptions().size(), 1u);
    EXPECT_TRUE(server.Subscriptions()[0].AuthOk);
    // The Trace line shows the message, never its authorisation.
    EXPECT_TRUE(log.Contains(Duvevoze::Client::Services::LogLevel::Trace,
                             "Sending: {\"event\":\"pusher:subscribe\",\"data\":{\"channel\":\"private-1234\"}}"));
    // The signature may not appear in a line of any level, not only in the Trace line.
    EXPECT_FALSE(log.AnyContains(auth));

    // Subscribing while connected authorises again and calls back.
    authorizer.channelData = "{\"user_id\":\"7\"}";
    // LoopbackAuthorizer answers on the calling thread, so the callback has already run when this
    // call returns. The count can be read at once, while the server's side still needs a wait.
    auto presence = pusher->CreateAndSubscribePresenceChannel("room", [&](const ErrorPtr& e, const std::shared_ptr<Channel>& c) {
        EXPECT_EQ(e, nullptr);
        EXPECT_EQ(c->Name, "presence-room");
        ++callbacks;
    });
    EXPECT_EQ(callbacks, 1);
    ASSERT_TRUE(Wait([&] { return server.Subscriptions().size() == 2; }));
    EXPECT_EQ(server.Subscriptions()[1].ChannelData, "{\"user_id\":\"7\"}");
    // The member data of a presence channel is kept out of the log like the signature.
    EXPECT_FALSE(log.AnyContains("user_id"));
}

TEST_F(PusherTest, EveryChannelIsSubscribedAgainAfterAReconnection) {
    // One channel that needs no authorisation and one that does: "news" never reaches the
    // authoriser, while "private-1" is asked for once per connection.
    auto open = pusher->Create("news");
    auto mine = pusher->CreatePrivateChannel("1");
    ConnectAndWait();
    ASSERT_TRUE(Wait([&] { return server.Subscriptions().size() == 2; }));
    server.DropAbrupt();
    // Two subscriptions for each of two connections make 4, so entries 2 and 3 belong to the
    // second connection.
    ASSERT_TRUE(Wait([&] { return server.Subscriptions().size() == 4; }));
    const auto subs = server.Subscriptions();
    EXPECT_EQ(subs[2].Channel, "news");
    EXPECT_EQ(subs[3].Channel, "private-1");
    EXPECT_EQ(subs[3].Connection, 2u);
    EXPECT_TRUE(subs[3].AuthOk);  // a new authorisation for the new socket id
    EXPECT_EQ(authorizer.Calls(), (std::vector<std::string>{"private-1", "private-1"}));
    ASSERT_TRUE(Wait([&] { return mine->IsSubscribed() && open->IsSubscribed(); }));
}

TEST_F(PusherTest, ADisconnectionMarksEveryChannelUnsubscribedAndKeepsItForTheNextConnection) {
    auto open = pusher->Create("news");
    auto mine = pusher->CreatePrivateChannel("1");
    // Marked before the state change reaches the client's listeners.
    // (Held by the handler itself: the client outlives this test's locals.)
    auto stillSubscribed = std::make_shared<std::atomic<int>>(-1);
    // Adds the two flags up, giving 0 to 2, where -1 means no disconnection seen yet. Only the
    // first Disconnected is recorded, so a later one cannot hide a flag that was still set.
    pusher->ConnectionStateChanged.Add([open, mine, stillSubscribed](Pusher&, ConnectionState state) {
        if (state == ConnectionState::Disconnected && *stillSubscribed < 0)
            *stillSubscribed = open->IsSubscribed() + mine->IsSubscribed();
    });
    ConnectAndWait();
    ASSERT_TRUE(Wait([&] { return open->IsSubscribed() && mine->IsSubscribed(); }));
    pusher->Disconnect();
    ASSERT_TRUE(Wait([&] { return pusher->State() == ConnectionState::Disconnected && stillSubscribed->load() >= 0; }));
    EXPECT_EQ(stillSubscribed->load(), 0);
    EXPECT_FALSE(open->IsSubscribed());
    EXPECT_FALSE(mine->IsSubscribed());
    // The very same objects stay in the table, so references and listeners held by callers keep
    // working on the next connection.
    EXPECT_EQ(pusher->GetChannel("news"), open);
    EXPECT_EQ(pusher->GetChannel("private-1"), mine);
    for (const auto& frame : server.FrameTexts(1))
        EXPECT_EQ(frame.find("pusher:unsubscribe"), std::string::npos) << "nothing is sent without a connection";

    ConnectAndWait();
    ASSERT_TRUE(Wait([&] { return open->IsSubscribed() && mine->IsSubscribed(); }));
    // Two channels on two connections, each subscribed once per connection.
    EXPECT_EQ(server.Subscriptions().size(), 4u);
}

TEST_F(PusherTest, ARefusedAuthorisationDropsTheChannelAndCallsBackWithTheError) {
    ConnectAndWait();
    // Set only after the connection is up, so the refusal takes the road that has a callback to
    // report to.
    authorizer.refuse = true;
    ErrorPtr seen;
    pusher->CreateAndSubscribePrivateChannel("9", [&](const ErrorPtr& e, const std::shared_ptr<Channel>&) { seen = e; });
    // No wait is needed, since the refusal comes back on this thread before the create call
    // returns.
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->ErrorCode, 403);
    EXPECT_EQ(pusher->GetChannel("private-9"), nullptr);
    EXPECT_TRUE(server.Subscriptions().empty());
}

TEST_F(PusherTest, CreationErrors) {
    pusher->Create("a");
    EXPECT_THROW(pusher->Create("a"), std::invalid_argument);
    try {
        // std::invalid_argument derives from std::logic_error, so the type caught here would not
        // tell the two errors apart; the exact text does.
        pusher->CreateAndSubscribe("a");
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Already subscribed to a.  Call SubscribeToChannel passing in channel instead of string.");
    }
    // Without an authoriser a private channel is refused at creation, before it enters the table,
    // so no half-made channel stays behind.
    Pusher bare(nullptr, PusherOptions{});
    try {
        bare.CreatePrivateChannel("1");
        FAIL();
    } catch (const PusherException& e) {
        EXPECT_EQ(e.Code(), ErrorCode::ChannelAuthorizerNotSet);
    }
    EXPECT_EQ(bare.GetChannel("private-1"), nullptr);
}

TEST_F(PusherTest, ChannelEventsReachGeneralListenersFirstAndNamedListenersOnlyForClientEvents) {
    auto channel = pusher->Create("c");
    // The listeners run on the socket's thread while the test reads the list.
    std::mutex m;
    std::vector<std::string> seen;
    // The pushed data arrives as JSON texts, so "1" is a string here; get<std::string> would throw
    // for a number.
    channel->Bind("x", [&](const JsonValue& d) {
        std::lock_guard<std::mutex> g(m);
        seen.push_back("x:" + d.get<std::string>());
    });
    channel->BindAll([&](const std::string& name, const JsonValue& d) {
        std::lock_guard<std::mutex> g(m);
        seen.push_back("all:" + name + ":" + d.get<std::string>());
    });
    ConnectAndWait();
    // The general listener hears all three events of channel c. The named one is matched after the
    // "client-" prefix is taken off, so "client-x" calls the listener for "x" while a plain "x"
    // does not. Three general calls and one named make 4.
    server.PushEvent("c", "x", "1");
    server.PushEvent("c", "client-x", "2");
    server.PushEvent("other", "client-x", "3");  // not in the table: dropped
    // Comes last so that its arrival shows the event for the other channel has already been passed
    // over.
    server.PushEvent("c", "client-y", "4");
    ASSERT_TRUE(Wait([&] {
        std::lock_guard<std::mutex> g(m);
        return seen.size() == 4;
    }));
    EXPECT_EQ(seen, (std::vector<std::string>{"all:x:1", "all:client-x:2", "x:2", "all:client-y:4"}));
}

TEST_F(PusherTest, ProtocolMessages) {
    TestLogCapture log;
    std::mutex m;
    std::vector<std::pair<std::string, ErrorCode>> errors;
    pusher->Error.Add([&](Pusher&, const PusherException& e) {
        std::lock_guard<std::mutex> g(m);
        errors.emplace_back(e.what(), e.Code());
    });
    ConnectAndWait();
    // These are known messages that ask for nothing: they cause no answer, no error and no
    // warning.
    for (const char* ignored : {"pusher:pong", "pusher:subscribe", "pusher:unsubscribe"})
        server.SendRaw(std::string("{\"event\":\"") + ignored + "\",\"data\":\"{}\"}");
    server.PushError("Over quota", 4004);
    // Without a code the error is reported as Unkown.
    server.PushError("No code", std::nullopt);
    // A number that has no name in ErrorCode is kept as it is, so the log shows 4999 where a known
    // code shows its name.
    server.PushError("Odd code", 4999);
    server.SendRaw("{\"event\":\"pusher:surprise\",\"channel\":\"c\",\"data\":\"d\"}");
    server.PushPing();
    // Only the errors are awaited here. The unknown event and the ping were sent after them and
    // may still be on their way.
    ASSERT_TRUE(Wait([&] {
        std::lock_guard<std::mutex> g(m);
        return errors.size() == 3;
    }));
    EXPECT_EQ(errors[0], std::make_pair(std::string("Over quota"), ErrorCode::ApplicationOverConnectionQuota));
    EXPECT_EQ(errors[1], std::make_pair(std::string("No code"), ErrorCode::Unkown));
    EXPECT_EQ(static_cast<int>(errors[2].second), 4999);
    EXPECT_TRUE(log.Contains(Duvevoze::Client::Services::LogLevel::Error, "Over quota errorCode:ApplicationOverConnectionQuota"));
    EXPECT_TRUE(log.Contains(Duvevoze::Client::Services::LogLevel::Error, "Odd code errorCode:4999"));
    // The server's ping is answered; only the unknown event is reported as unhandled.
    ASSERT_TRUE(Wait([&] { return server.FrameTexts(1).size() == 1; }));
    // The pong is the only frame the client sent. The ping was pushed last, so the unknown event
    // has been handled by now and the log can be checked.
    EXPECT_EQ(server.FrameTexts(1)[0], "{\"event\":\"pusher:pong\",\"data\":{}}");
    EXPECT_EQ(log.Count(Duvevoze::Client::Services::LogLevel::Warn, "Unhandled pusher event received"), 1u);
    EXPECT_TRUE(log.Contains(Duvevoze::Client::Services::LogLevel::Warn,
                             "Unhandled pusher event received event:pusher:surprise\nchannel:c\ndata:\"d\""));
    // A protocol error is reported but does not close the connection by itself.
    EXPECT_EQ(pusher->State(), ConnectionState::Connected);
}

TEST_F(PusherTest, PresenceMembersFromTheConfirmation) {
    auto room = pusher->CreatePresenceChannel("room");
    std::mutex m;
    std::vector<std::string> events;
    room->MemberAdded.Add([&](const Member& member, PresenceChannel&) {
        std::lock_guard<std::mutex> g(m);
        events.push_back("added " + std::to_string(member.Id) + " " + member.Name.value_or("-"));
    });
    room->MemberRemoved.Add([&](std::int32_t id, PresenceChannel&) {
        std::lock_guard<std::mutex> g(m);
        events.push_back("removed " + std::to_string(id));
    });
    const std::string info =
        "{\"Name\":\"ann\",\"DisplayName\":\"Ann\",\"PictureSmall\":\"s\",\"PictureMedium\":\"m\",\"PictureLarge\":\"l\","
        "\"PictureXLarge\":\"xl\",\"PictureXXLarge\":\"xxl\",\"PlayerType\":1}";
    // The channel was made beforehand, so the connection's pass subscribes it.
    ConnectAndWait();
    ASSERT_TRUE(Wait([&] { return server.Subscriptions().size() == 1; }));
    // Before any confirmation there is no member map: a member event is left
    // to the confirmation's own list (it is neither entered nor raised).
    server.PushMemberAdded("presence-room", "7", info);
    // The loopback's own "{}" confirmation arrives first and fails to parse;
    // the channel stays unconfirmed until a proper one arrives.
    server.PushSubscriptionSucceeded("presence-room", "{\"presence\":{\"hash\":{\"5\":" + info + ",\"6\":null},\"count\":2}}");
    ASSERT_TRUE(Wait([&] { return room->IsSubscribed(); }));
    ASSERT_TRUE(room->GetMembers());
    // Both ids of the hash count, including 6, whose information is null.
    EXPECT_EQ(room->GetMembers()->size(), 2u);
    const auto five = room->GetMembers()->at(5);
    EXPECT_EQ(five->DisplayName, "Ann");
    EXPECT_EQ(five->UserPicture->XXLarge, "xxl");
    // PlayerType 1 in the information reads as Bot.
    EXPECT_EQ(five->PlayerType, Duvevoze::Common::PlayerType::Bot);

    // A second confirmation is ignored: the map is not rebuilt.
    server.PushSubscriptionSucceeded("presence-room", "{\"presence\":{\"hash\":{}}}");
    server.PushMemberRemoved("presence-room", "99");  // not a member: nothing
    // Empty information gives a member with an id alone, so its line reads "added 5 -".
    server.PushMemberAdded("presence-room", "5", "");  // an existing id: replaced, raised
    server.PushMemberAdded("presence-room", "8", info);
    server.PushMemberRemoved("presence-room", "6");
    // Three events are due, for 5, 8 and 6. The removal of 99 raises none, and it was sent first,
    // so a wrong event for it would stand at the front of the list.
    ASSERT_TRUE(Wait([&] {
        std::lock_guard<std::mutex> g(m);
        return events.size() == 3;
    }));
    EXPECT_EQ(events, (std::vector<std::string>{"added 5 -", "added 8 ann", "removed 6"}));
    // A copy, so all checks below look at one state. The map began with 5 and 6, then 5 was
    // replaced, 8 added and 6 removed, which leaves 5 and 8.
    const auto members = *room->GetMembers();
    EXPECT_EQ(members.size(), 2u);
    EXPECT_FALSE(members.at(5)->Name);  // replaced by the member without information
    EXPECT_TRUE(members.count(8));
    // Member 7 was announced before the confirmation and is not in its hash, so it never entered
    // the map.
    EXPECT_FALSE(members.count(7));
}

// The subscription messages a service may send, which the client only ignores.
TEST(PusherSubscriptionMessages, ParseTheirJsonTextData) {
    // The data is JSON written as text inside the JSON frame, so it is parsed twice:
    // PusherEvent::Parse reads the frame, and each message type then reads the text.
    const auto frame = [](const std::string& event, const std::string& dataText) {
        return PusherEvent::Parse(Json{{"event", event}, {"data", dataText}}.dump());
    };
    const auto subscribe =
        SubscribeEvent::Parse(frame("pusher:subscribe", R"({"channel":"private-9","auth":"k:sig","channel_data":null})"));
    EXPECT_EQ(subscribe.Channel, "private-9");
    EXPECT_EQ(subscribe.Auth, "k:sig");
    // A null channel_data reads the same as none.
    EXPECT_EQ(subscribe.Data, std::nullopt);
    EXPECT_EQ(UnsubscribeEvent::Parse(frame("pusher:unsubscribe", R"({"channel":"room"})")).Channel, "room");
    EXPECT_EQ(PongEvent::EventName, "pusher:pong");
    struct Bad {
        const char* Why;
        std::string Frame;
    };
    // Every frame here is valid on the outside and wrong only in its data: an object where a text
    // belongs, an array, a missing channel, and a channel that is a number.
    for (const Bad& bad : std::vector<Bad>{
             {"data not a text", Json{{"event", "pusher:subscribe"}, {"data", Json::object({{"channel", "c"}})}}.dump()},
             {"data not an object", Json{{"event", "pusher:subscribe"}, {"data", "[1]"}}.dump()},
             {"no channel", Json{{"event", "pusher:subscribe"}, {"data", R"({"auth":"a"})"}}.dump()},
             {"channel not a text", Json{{"event", "pusher:subscribe"}, {"data", R"({"channel":5})"}}.dump()},
         }) {
        // Stands outside the throw checks on purpose: the outer parse has to succeed, so the
        // exception can only come from the message types.
        const PusherEvent evt = PusherEvent::Parse(bad.Frame);
        EXPECT_ANY_THROW(SubscribeEvent::Parse(evt)) << bad.Why;
        EXPECT_ANY_THROW(UnsubscribeEvent::Parse(evt)) << bad.Why;
    }
}

TEST_F(PusherTest, AConnectRequestWhileConnectingIsIgnored) {
    // The server takes the connection but says nothing, which keeps the client in Connecting while
    // the second request comes.
    server.SetSilentOnConnect(true);
    TestLogCapture log;
    pusher->Connect(std::string("k1"));
    pusher->Connect(std::string("k2"));
    EXPECT_TRUE(log.Contains(Duvevoze::Client::Services::LogLevel::Warn,
                             "Attempt to connect when connection is already in 'Connecting' state. New attempt has been ignored."));
    ASSERT_TRUE(Wait([&] { return server.ConnectionCount() == 1; }));
    // Real time for a wrongly started second connection to reach the server.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(server.ConnectionCount(), 1u);
}

TEST_F(PusherTest, AReplacedConnectionStopsReconnectingAndReporting) {
    // The assignment destroys the client the fixture made; it never connected, so the server's
    // connection count still starts at 0.
    pusher = MakePusher(3.0);  // the second reconnection waits 3 s: ample time to replace it first
    std::mutex m;
    std::vector<ConnectionState> states;
    pusher->ConnectionStateChanged.Add([&](Pusher&, ConnectionState s) {
        std::lock_guard<std::mutex> g(m);
        states.push_back(s);
    });
    ConnectAndWait();
    // The first drop only uses up the quick reconnection. The second one puts the client into the
    // long wait that the test needs.
    server.DropAbrupt();
    ASSERT_TRUE(Wait([&] { return server.ConnectionCount() == 2 && pusher->State() == ConnectionState::Connected; }));
    server.DropAbrupt();
    ASSERT_TRUE(Wait([&] { return pusher->State() == ConnectionState::WaitingToReconnect; }));
    // An app-open during the wait: a new connection with another key.
    pusher->Connect(std::string("other-key"));
    // The state reads Connected just before its report is raised: wait for the report too.
    ASSERT_TRUE(Wait([&] {
        std::lock_guard<std::mutex> g(m);
        return server.ConnectionCount() == 3 && pusher->State() == ConnectionState::Connected &&
               states.back() == ConnectionState::Connected;
    }));
    std::size_t before;
    {
        std::lock_guard<std::mutex> g(m);
        before = states.size();
    }
    // Longer than the 3 s wait, so an old connection whose reconnection was not cancelled would
    // have shown up as a fourth one.
    std::this_thread::sleep_for(std::chrono::milliseconds(3500));
    EXPECT_EQ(server.ConnectionCount(), 3u);  // the old one did not come back
    EXPECT_EQ(server.Paths().back(), "/app/other-key?protocol=5&client=dice-test&version=1.0.0");
    std::lock_guard<std::mutex> g(m);
    // No report at all may have been added, since a late one from the old connection would make
    // listeners believe the new one had changed.
    EXPECT_EQ(states.size(), before);
    EXPECT_EQ(states.back(), ConnectionState::Connected);
}

TEST_F(PusherTest, DestroyingTheClientJoinsItsConnections) {
    std::atomic<int> after{0};
    ConnectAndWait();
    pusher->ConnectionStateChanged.Add([&](Pusher&, ConnectionState) { ++after; });
    // Dropped just before the client goes, so the socket's thread may be reporting or reconnecting
    // while the destructor runs.
    server.DropAbrupt();
    pusher.reset();
    // Read after the destructor has returned. A thread that was not joined could still raise the
    // count during the sleep, and it would touch a client that no longer exists.
    const int seen = after.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(after.load(), seen);
}

TEST_F(PusherTest, AChannelKeptAfterItsClientIsGoneDoesNothing) {
    ConnectAndWait();
    // The test holds its own reference, so the channel outlives the client that made it.
    auto channel = pusher->CreateAndSubscribe("kept");
    ASSERT_TRUE(Wait([&] { return channel->IsSubscribed(); }));
    pusher.reset();
    channel->Send("ping", "1");
    channel->Unsubscribe(true);
    // Unsubscribing still clears the channel's own flag although there is no client left to send
    // through.
    EXPECT_FALSE(channel->IsSubscribed());
    // The subscription is the only frame, so neither the event nor the unsubscription was written.
    EXPECT_EQ(server.FrameTexts(1), std::vector<std::string>{"{\"event\":\"pusher:subscribe\",\"data\":{\"channel\":\"kept\"}}"});
}

// Holds the socket's thread inside the authoriser, which the client calls
// from its connection's pass while that pass holds the connection, until the
// test lets it go; then refuses.
class GateAuthorizer : public IAuthorizer {
public:
    void Authorize(const std::string&, const std::optional<std::string>&, Completion completion) override {
        {
            // The lock is held in this inner block only, so the completion runs without it. The
            // wait checks _released, so a Release that came earlier is not lost.
            std::unique_lock<std::mutex> g(_lock);
            _entered = true;
            _changed.notify_all();
            _changed.wait(g, [&] { return _released; });
        }
        completion(std::make_shared<Duvevoze::Common::Error>(403, "Forbidden", Duvevoze::Common::HttpStatusCode{403}),
                   std::nullopt);
    }
    bool WaitEntered() {
        std::unique_lock<std::mutex> g(_lock);
        // The limit turns a client that never asks into a failed test instead of a hanging one.
        return _changed.wait_for(g, std::chrono::seconds(30), [&] { return _entered; });
    }
    void Release() {
        std::lock_guard<std::mutex> g(_lock);
        // Never set back, so a gate works once: later calls pass straight through, and each round
        // needs a new one.
        _released = true;
        _changed.notify_all();
    }

private:
    std::mutex _lock;
    std::condition_variable _changed;
    bool _entered = false;
    bool _released = false;
};

// The client goes while its socket's thread, just let go, still runs the
// connection's pass with its own reference to the connection: the client's
// destructor must still wait for that thread, which touches the client.
TEST_F(PusherTest, DestroyingTheClientWhileItsSocketsThreadHoldsTheConnectionWaitsForIt) {
    // The overlap depends on timing, so it is tried several times.
    for (int round = 0; round < 5; ++round) {
        // Declared before the client, which keeps a pointer to it and whose thread may still be
        // inside it during destruction.
        GateAuthorizer gate;
        PusherOptions options;
        options.Scheme = "ws";
        options.Host = server.Host();
        options.ClientId = "dice-test";
        auto client = std::make_unique<Pusher>(&gate, options);
        std::atomic<int> reports{0};
        client->ConnectionStateChanged.Add([&](Pusher&, ConnectionState) { ++reports; });
        // A private channel is needed here, because a public one is subscribed without asking the
        // authoriser and would never reach the gate.
        client->CreatePrivateChannel("1234");
        client->Connect(std::string(LoopbackPusherServer::AppKey));
        ASSERT_TRUE(gate.WaitEntered()) << "round " << round;
        gate.Release();
        // Nothing stands between the release and the destruction, so the thread is most likely
        // still in its pass. It has been let go, so the destructor's wait for it can end.
        client.reset();
        const int seen = reports.load();
        EXPECT_GE(seen, 1) << "round " << round;  // Connecting, before the pass
    }
}

// Authorises on a thread of its own, as a completion "may run on any thread":
// the completion is called once the test lets it.
class ThreadedAuthorizer : public IAuthorizer {
public:
    // Only stores the completion and returns, so the request stays open until the test finishes
    // it. There is one slot: a second request would replace the first.
    void Authorize(const std::string&, const std::optional<std::string>&, Completion completion) override {
        std::lock_guard<std::mutex> g(_lock);
        _completion = std::move(completion);
        _changed.notify_all();
    }
    bool WaitAsked() {
        std::unique_lock<std::mutex> g(_lock);
        return _changed.wait_for(g, std::chrono::seconds(30), [&] { return static_cast<bool>(_completion); });
    }
    // The completion moves into the new thread, which then needs neither the lock nor this
    // object's slot. The caller must join the thread it gets.
    std::thread CompleteOnAnotherThread() {
        std::lock_guard<std::mutex> g(_lock);
        return std::thread([completion = std::move(_completion)] {
            completion(nullptr, PusherAuthorization{"key:signature", std::nullopt});
        });
    }

private:
    std::mutex _lock;
    std::condition_variable _changed;
    Completion _completion;
};

// A completion running on another thread while the client is destroyed: the
// destructor waits for it to finish, so the completion never works on a
// client that is gone.
TEST_F(PusherTest, DestroyingTheClientWaitsForAnAuthorisationCompletingOnAnotherThread) {
    // Declared before the client so that it outlives it.
    ThreadedAuthorizer slow;
    PusherOptions options;
    options.Scheme = "ws";
    options.Host = server.Host();
    options.ClientId = "dice-test";
    auto client = std::make_unique<Pusher>(&slow, options);
    client->Connect(std::string(LoopbackPusherServer::AppKey));
    // The callback belongs to a subscription made while connected; the connection's own pass calls
    // none, so the test has to be connected first.
    ASSERT_TRUE(Wait([&] { return client->State() == ConnectionState::Connected; }));

    std::mutex lock;
    std::condition_variable changed;
    bool inCallback = false, release = false, callbackDone = false, destroyed = false;
    // Stays inside the callback, and so inside the completion, until the test sets release. All
    // four flags are guarded by lock.
    client->CreateAndSubscribePrivateChannel("1234", [&](const ErrorPtr&, const std::shared_ptr<Channel>&) {
        std::unique_lock<std::mutex> g(lock);
        inCallback = true;
        changed.notify_all();
        changed.wait(g, [&] { return release; });
        callbackDone = true;
    });
    ASSERT_TRUE(slow.WaitAsked());
    std::thread completing = slow.CompleteOnAnotherThread();
    {
        std::unique_lock<std::mutex> g(lock);
        // The destruction may begin only when the completion is known to be running, or the test
        // could miss the overlap.
        ASSERT_TRUE(changed.wait_for(g, std::chrono::seconds(30), [&] { return inCallback; }));
    }
    // Runs on a thread of its own because the destructor is expected to block, and the test still
    // has to release the callback.
    std::thread destroying([&] {
        client.reset();
        std::lock_guard<std::mutex> g(lock);
        destroyed = true;
        EXPECT_TRUE(callbackDone) << "the destructor returned while the completion still ran";
        changed.notify_all();
    });
    {
        // Long enough for a destructor that does not wait to have returned.
        std::unique_lock<std::mutex> g(lock);
        // Waiting gives up the lock, so a destructor that returned early could set destroyed and
        // end the wait. False means the 200 ms passed with the destructor still waiting.
        EXPECT_FALSE(changed.wait_for(g, std::chrono::milliseconds(200), [&] { return destroyed; }));
        // From here the order is fixed: the callback finishes, the completion returns, and only
        // then can the destructor return.
        release = true;
        changed.notify_all();
    }
    // Both threads use the locals above by reference, so they are joined before the test returns.
    completing.join();
    destroying.join();
    EXPECT_TRUE(destroyed);
}

}  // namespace
