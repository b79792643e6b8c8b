// The push layer's stand-in end to end: the developer server's push stand-in
// sends over the loopback realtime service, the client's channel hands the
// payload to the platform object as native code would, and the payload
// reader raises PushMessageReceivedEvent. A real sign-in against the account
// fake gives the session the push channel's authorisation checks.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "devserver/AccountServerFake.h"
#include "devserver/LoopbackGameServer.h"
#include "devserver/LoopbackPusherServer.h"
#include "devserver/PushStandIn.h"
#include "gameplay/ports/PushMessageEvents.h"
#include "platform/push/PushChannelStandIn.h"
#include "platform/push/PushPayloadReader.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserEvents.h"
#include "services/accounts/UserService.h"
#include "services/net/NetworkService.h"
#include "services/realtime/PusherService.h"
#include "services/serialization/ProtobufSerializer.h"
#include "services/storage/BackgroundWork.h"
#include "services/storage/DiskBasedCache.h"
#include "services/storage/LocalStorage.h"
#include "tests/platform/PlatformServicesFixture.h"
#include "wire/model/Serializers.h"
#include "tests/support/LoopbackNetwork.h"

namespace Talvion::Testing {
namespace {

using namespace Duvevoze::Client::Services;
using Dice::Testing::LoopbackPusherServer;
using Dice::Testing::PushStandIn;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Zidavo::Common::PushMessageType;
using Zidavo::Client::PushMessageReceivedEvent;

// SetUp ends with a signed-in user but without the client's push layer. Each test calls
// InstallPushLayer when the client should start to listen, so a push sent before that counts as
// sent while the app was away.
class PushStandInTest : public PlatformServicesTest {
protected:
    Dice::Testing::LoopbackGameServer http;
    LoopbackPusherServer ws;
    Dice::Testing::AccountServerFake accounts;
    // Built from ws and accounts, so both must be declared above it.
    PushStandIn pushes{ws, accounts};
    Duvevoze::Client::Services::BackgroundWork worker;
    std::unique_ptr<PusherService> service;
    std::unique_ptr<PushPayloadReader> reader;
    std::unique_ptr<PushChannelStandIn> channel;
    // Filled by the onPush subscription in order of arrival. Being declared before onPush, it is
    // also destroyed after it.
    std::vector<PushMessageReceivedEvent> raised;
    DomainEventSubscription onPush;
    int userId = 0;

    void SetUp() override {
        Start();
        CommonServiceFactory::Register<Duvevoze::Common::ISerializer>(std::make_shared<Duvevoze::Common::ProtobufSerializer>(
            std::make_shared<const Zidavo::Client::Serializers>()));
        // This switch is static and outlives the test, so TearDown turns it back on. The flush
        // keeps cached data of an earlier test out of the sign-in below.
        LocalStorage::IsFilePersistenceEnabled = false;
        LocalCache::Flush();
        worker.Start();
        Dice::Testing::StartLoopbackNetwork(http.BaseUrl(), worker);
        // One HTTP server plays two roles: the realtime service's channel authorisation is
        // answered by ws, every other route by the account fake.
        http.SetHandler([this](const Dice::Testing::RecordedRequest& r) {
            if (r.Route() == "pusher/authenticate") return ws.AuthorizeReply(r);
            return accounts.Handle(r);
        });
        Realtime::PusherOptions options;
        options.Scheme = "ws";
        options.Host = ws.Host();
        options.ClientId = "dice-test";
        options.Connection.BackOffScale = 0.001;
        service = std::make_unique<PusherService>(options);
        // The deleter does nothing because the unique_ptr owns the service and the registry only
        // borrows it. The registration must therefore end before service is reset, as TearDown
        // does.
        CommonServiceFactory::Register<PusherService>(std::shared_ptr<PusherService>(service.get(), [](PusherService*) {}));
        onPush = DomainEvents::Subscribe<PushMessageReceivedEvent>(
            [this](const PushMessageReceivedEvent& e) { raised.push_back(e); });

        // The callback counts an answer whether or not it carries an error, so the login check
        // after the wait is what proves success. The wait also matters because the callback refers
        // to this local.
        int calls = 0;
        UserService::Instance().Create([&](const ErrorPtr&) { ++calls; });
        ASSERT_TRUE(FramesUntil([&] { return calls > 0; }));
        ASSERT_TRUE(UserService::Instance().IsLoggedIn());
        userId = UserService::Instance().User()->Id;
    }
    // The order runs from users to what they use: the push layer, the registry's borrowed pointer,
    // then the service itself. The worker is drained while the network and serializer are still in
    // place, so that queued work does not outlive them.
    void TearDown() override {
        channel.reset();
        reader.reset();
        CommonServiceFactory::Unregister<PusherService>();
        service.reset();
        worker.Drain();
        NetworkService::Reset();
        CommonServiceFactory::Unregister<UserService>();
        CommonServiceFactory::Unregister<Duvevoze::Common::ISerializer>();
        LocalCache::Flush();
        LocalStorage::IsFilePersistenceEnabled = true;
    }

    // The client's push layer, as the app installs it beside the platform object.
    void InstallPushLayer() {
        // The reader comes first so that it is there for the first payload the channel hands to
        // the platform; TearDown removes them the other way round.
        reader = std::make_unique<PushPayloadReader>(TalvionPlatform::Instance());
        channel = std::make_unique<PushChannelStandIn>();
    }
    void AppOpen() { Dice::Testing::RaiseLoopbackAppOpen(); }
    void Frame() { Dice::Testing::StepLoopbackFrame(world, worker); }
    bool FramesUntil(const std::function<bool()>& done) { return Dice::Testing::StepLoopbackUntil(world, worker, done); }
    // Asks the server's record, not the client. An entry that was refused or has ended does not
    // count, but the search goes on, so a later good one for the same channel is still found.
    bool Subscribed(const std::string& name) {
        for (const auto& s : ws.Subscriptions())
            if (s.Channel == name && s.AuthOk && !s.Unsubscribed) return true;
        return false;
    }
    static std::map<std::string, std::string> ParamsOf(const PushMessageReceivedEvent& e) {
        // Params may be null, which reads as an empty map. The sorted copy makes comparisons
        // independent of the order of the source.
        return e.Message.Params ? std::map<std::string, std::string>(e.Message.Params->begin(), e.Message.Params->end())
                                : std::map<std::string, std::string>();
    }
};

TEST_F(PushStandInTest, APushWhileTheAppRunsArrivesWithItsTypeGameAndParams) {
    InstallPushLayer();
    AppOpen();
    // Without this wait the push could be sent before the channel is joined; it would then be held
    // and Send would return 0 instead of 1.
    ASSERT_TRUE(FramesUntil([&] { return Subscribed(PushStandIn::ChannelOf(userId)); }));

    PushStandIn::Push push;
    push.Type = PushMessageType::Turn;
    push.GameId = "g-7";
    push.Params = {{"Sender", "Ann"}, {"NotificationGuid", "n-1"}};
    EXPECT_EQ(pushes.Send(userId, push), 1u);
    ASSERT_TRUE(FramesUntil([&] { return !raised.empty(); }));
    EXPECT_EQ(raised[0].Message.Type, PushMessageType::Turn);
    EXPECT_EQ(raised[0].Message.GameId, "g-7");
    // The whole map is compared, so this also shows that a NotificationGuid given by the sender is
    // kept and nothing is added to it.
    EXPECT_EQ(ParamsOf(raised[0]), (std::map<std::string, std::string>{{"Sender", "Ann"}, {"NotificationGuid", "n-1"}}));
    EXPECT_FALSE(raised[0].IsFromAppOpen);
    // Received while running: no notification was opened.
    for (const auto& e : tracking->Events) EXPECT_NE(e.Name, "notification_open");
    EXPECT_EQ(pushes.HeldFor(userId), 0u);
}

TEST_F(PushStandInTest, PushesSentWhileAwayArriveAtStartTheNewestAsTheOneThatOpenedTheApp) {
    PushStandIn::Push older;
    older.Type = PushMessageType::Nudge;
    older.GameId = "g-1";
    PushStandIn::Push newest;
    newest.Type = PushMessageType::TournamentInvite;
    newest.GameId = "t-9";
    // No push layer is installed yet, so each push reaches 0 devices and is held.
    EXPECT_EQ(pushes.Send(userId, older), 0u);
    EXPECT_EQ(pushes.Send(userId, newest), 0u);
    EXPECT_EQ(pushes.HeldFor(userId), 2u);

    InstallPushLayer();
    AppOpen();
    ASSERT_TRUE(FramesUntil([&] { return raised.size() == 2; }));
    // Held pushes come out in the order sent, and only the last one is marked as having opened the
    // app.
    EXPECT_EQ(raised[0].Message.Type, PushMessageType::Nudge);
    EXPECT_FALSE(raised[0].IsFromAppOpen);
    EXPECT_EQ(raised[1].Message.Type, PushMessageType::TournamentInvite);
    EXPECT_TRUE(raised[1].IsFromAppOpen);
    // Every push carries the tracking id the server gave it; an invite's id is also its tournament's.
    const auto params = ParamsOf(raised[1]);
    // The test set only GameId "t-9" and no parameters, so this entry was derived on the way.
    EXPECT_EQ(params.at("TournamentId"), "t-9");
    // A search allowed to start only at position 0 returns 0 exactly when the text begins with the
    // prefix.
    EXPECT_EQ(params.at("NotificationGuid").rfind("dev-push-", 0), 0u);
    EXPECT_NE(ParamsOf(raised[0]).at("NotificationGuid"), params.at("NotificationGuid"));
    // The platform object tracked the opening, as for a tapped notification.
    int opens = 0;
    // The comparison adds 1 or 0. Two pushes arrived, yet a single opening is expected, since the
    // older one opened nothing.
    for (const auto& e : tracking->Events) opens += e.Name == "notification_open";
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(pushes.HeldFor(userId), 0u);
}

TEST_F(PushStandInTest, AnotherUsersPushChannelIsRefusedAndItsPushesStayHeld) {
    InstallPushLayer();
    AppOpen();
    // With the user's own channel joined first, the connection and sign-in are known to work, so
    // the refusal below concerns the other channel.
    ASSERT_TRUE(FramesUntil([&] { return Subscribed(PushStandIn::ChannelOf(userId)); }));
    const int other = accounts.AddAccount("other@example.com", "secret-1", "Other");
    // Kept apart from refusal, because a null error alone could mean either success or no answer
    // yet.
    bool answered = false;
    ErrorPtr refusal;
    service->SubscribeToChannel(
        PushChannelStandIn::ChannelPrefix + std::to_string(other), [](const std::string&, const Realtime::JsonValue&) {},
        [&](const ErrorPtr& error) {
            answered = true;
            refusal = error;
        });
    ASSERT_TRUE(FramesUntil([&] { return answered; }));
    EXPECT_TRUE(refusal);
    EXPECT_FALSE(Subscribed(PushStandIn::ChannelOf(other)));
    EXPECT_EQ(pushes.Send(other, PushStandIn::Push{PushMessageType::Turn, "g-2", {}}), 0u);
    EXPECT_EQ(pushes.HeldFor(other), 1u);
}

// The stand-in is also the push registration: the platform object gets the
// token of the signed-in user's channel (the name the developer server sends
// that user's pushes by) through its native callback, once per user.
TEST_F(PushStandInTest, TheTokenOfTheUsersChannelIsHandedToThePlatformObjectOncePerUser) {
    InstallPushLayer();
    TalvionPlatform& platform = TalvionPlatform::Instance();
    std::vector<std::string> tokens;
    // Added before AppOpen, so the first token is not missed.
    platform.OnPushTokenReceived.Add([&](const std::string& token) { tokens.push_back(token); });
    AppOpen();  // signed in before the stand-in listened: registered at the app's opening
    ASSERT_TRUE(FramesUntil([&] { return !tokens.empty(); }));
    EXPECT_EQ(tokens, std::vector<std::string>{PushStandIn::ChannelOf(userId)});
    EXPECT_EQ(platform.PushToken(), PushStandIn::ChannelOf(userId));
    AppOpen();
    DomainEvents::Raise(UserLoggedInEvent{});  // no user in it: nothing to register
    // Gives a wrongly repeated token a frame to show up before the count is checked.
    Frame();
    EXPECT_EQ(tokens.size(), 1u) << "the same user's token is handed over once";

    UserLoggedInEvent other;
    auto user = std::make_shared<Duvevoze::Common::DeviceUserDto>();
    // A different id is enough to count as another user; the event is raised directly, so no
    // account is needed for it.
    user->Id = userId + 1;
    other.User = user;
    DomainEvents::Raise(other);
    // No frame is stepped after Raise, so the token must be handed over within that call.
    ASSERT_EQ(tokens.size(), 2u) << "at the sign-in, before its session opens";
    EXPECT_EQ(tokens[1], PushStandIn::ChannelOf(userId + 1));
    EXPECT_EQ(platform.PushToken(), PushStandIn::ChannelOf(userId + 1));
}

TEST_F(PushStandInTest, SignedOutTheChannelIsLeftAndPushesWaitForTheNextStart) {
    InstallPushLayer();
    AppOpen();
    ASSERT_TRUE(FramesUntil([&] { return Subscribed(PushStandIn::ChannelOf(userId)); }));
    DomainEvents::Raise(UserLoggedOutEvent{});
    // Until the server has seen the connection close, a push could still be delivered and Send
    // would not return 0.
    ASSERT_TRUE(FramesUntil([&] { return ws.OpenConnectionCount() == 0; }));
    EXPECT_EQ(pushes.Send(userId, PushStandIn::Push{PushMessageType::Forfeit, "g-3", {}}), 0u);
    AppOpen();
    ASSERT_TRUE(FramesUntil([&] { return raised.size() == 1; }));
    // A single held push is also the newest, so it is the one marked as opening the app.
    EXPECT_TRUE(raised[0].IsFromAppOpen);
    EXPECT_EQ(raised[0].Message.GameId, "g-3");
}

}  // namespace
}  // namespace Talvion::Testing
