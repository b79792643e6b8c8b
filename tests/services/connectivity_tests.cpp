// Connectivity and the server clock: the online flag's event on the domain
// bus, the estimate of the server's time and what a change of the device
// clock does to it.
#include "tests/services/NetTestSupport.h"
// (the services headers first: see services/net/NetworkRequestFactory.h)
#include "core/events/DomainEvents.h"

using namespace ServicesTests;
using Dice::Testing::ScriptedReply;
using std::chrono::system_clock;

namespace {

TEST_F(LoopbackTest, OneConnectivityEventEachWay) {
    std::vector<bool> seen;
    auto handler = DomainEvents::RegisterDomainEventHandler<ConnectivityChangedEvent>(
        [&](const ConnectivityChangedEvent& e) { seen.push_back(e.IsOnline); });
    const bool start = NetworkService::IsOnline();
    NetworkService::SetIsOnline(start);  // the same value: nothing
    NetworkService::SetIsOnline(!start);
    NetworkService::SetIsOnline(!start);
    NetworkService::SetIsOnline(start);
    DomainEvents::UnregisterDomainEventHandler<ConnectivityChangedEvent>(handler);
    EXPECT_EQ(seen, (std::vector<bool>{!start, start}));
}

TEST_F(LoopbackTest, TheServerClockFollowsTheDeviceClockAfterAReplyAhead) {
    // The device clock is the test's: fixed, then moved by an hour.
    system_clock::time_point device = system_clock::now();
    auto previous = NetworkService::ClientUtcNow;
    NetworkService::ClientUtcNow = [&device] { return device; };
    ScriptedReply reply;
    reply.Date = Dice::Testing::HttpDate(device + std::chrono::minutes(10));
    server.PushReply(reply);
    Outcome out;
    NetworkService::QueueNetworkRequest(MakeRequest("games/a", out));
    ASSERT_TRUE(Pump([&] { return out.Calls > 0 && Idle(); }));
    auto ahead = [&] { return std::chrono::duration<double>(NetworkService::ApproximateServerTime() - device).count(); };
    EXPECT_NEAR(ahead(), 600.0, 1.0);  // the header's whole seconds
    device += std::chrono::hours(1);
    EXPECT_NEAR(ahead(), 600.0, 1.0) << "the estimate moves with the device clock";
    NetworkService::HandleLocalTimeChange();
    EXPECT_NEAR(ahead(), 600.0, 1.0);
    NetworkService::ClientUtcNow = previous;
}

}  // namespace

namespace {

ScriptedReply HeartbeatBody(const std::string& json) {
    ScriptedReply r;
    r.Body.assign(json.begin(), json.end());
    r.ContentType = "application/json";
    r.ScrambleIfEncrypted = false;
    return r;
}

TEST_F(LoopbackTest, HeartbeatRepliesThatAreNotExactlySuccessKeepThePollGoing) {
    // Offline after a connection closed without an answer: the heartbeat is
    // polled until its body says, exactly, no error and success. A body
    // with blanks in it, a failure or a success that carries an error keeps
    // the request waiting, a pause between polls; then the request goes
    // again, once.
    std::vector<bool> online;
    auto handler = DomainEvents::RegisterDomainEventHandler<ConnectivityChangedEvent>(
        [&](const ConnectivityChangedEvent& e) { online.push_back(e.IsOnline); });
    server.PushReply("games/b", ScriptedReply::Closed());
    const std::vector<std::string> notYet = {
        "{\"Error\": null, \"IsSuccess\": true}",
        "{\"Error\":null,\"IsSuccess\":false,\"Trace\":null}",
        "{\"Error\":{\"ErrorCode\":-1,\"Message\":\"down\"},\"IsSuccess\":true,\"Trace\":null}",
    };
    for (const auto& body : notYet) server.PushReply("heartbeat", HeartbeatBody(body));
    Outcome out;
    NetworkService::QueueNetworkRequest(MakeRequest("games/b", out));
    ASSERT_TRUE(Pump([&] { return out.Calls > 0 && Idle(); }, 20.0));
    DomainEvents::UnregisterDomainEventHandler<ConnectivityChangedEvent>(handler);
    EXPECT_EQ(out.Calls, 1);
    EXPECT_EQ(out.Error, nullptr);
    std::vector<std::string> routes;
    for (const auto& r : server.Requests()) routes.push_back(r.Route());
    std::vector<std::string> expected = {"games/b"};
    expected.insert(expected.end(), notYet.size() + 1, "heartbeat");
    expected.push_back("games/b");
    EXPECT_EQ(routes, expected);
    for (const auto& poll : server.RequestsTo("heartbeat")) {
        EXPECT_EQ(poll.Method, "GET");
        EXPECT_EQ(poll.Header("Accept"), std::nullopt);
    }
    EXPECT_EQ(online, (std::vector<bool>{false, true}));
}

}  // namespace
