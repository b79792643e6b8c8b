// The realtime channel in the assembled client: this run's realtime service
// (the terminal's --realtime), the games' notices from the channel handed to
// the games once and only for the signed-in player, and ":realtime".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/RealtimeWiring.h"
#include "app/WakeUpClient.h"
#include "app/terminal/ConsoleSupport.h"
#include "core/commands/CommandRegistry.h"
#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "gameplay/ports/PushMessageEvents.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "services/realtime/RealtimeSettings.h"
#include "social/push/RemoteNotificationManager.h"
#include "tests/app/ClientReset.h"
#include "tests/app/WokenClient.h"

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::Realtime::RealtimeSettings;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Zidavo::Common::PushMessageType;
using Duvevoze::Zidavo::Common::RemoteNotificationEvent;
using Zidavo::Client::ServerConfig;

// The override is static state that outlives this test, so it has to be put back before the end.
// The checks are EXPECTs, which carry on after a failure, so the restoring call still runs.
TEST(RealtimeSettingsForThisRun, TheLocalDevServerTakesThisRunsServiceAndNothingElseDoes) {
    RealtimeSettings::SetLocalDevForThisRun("ws://127.0.0.1:41234/");
    const auto local = RealtimeSettings::For(ServerConfig::LocalDevServer, false);
    EXPECT_EQ(local.Scheme, "ws");
    // The address is split: "ws" becomes the scheme, and the host keeps its port but loses the
    // trailing slash.
    EXPECT_EQ(local.Host, "127.0.0.1:41234");
    EXPECT_TRUE(local.Connection.AllowPlainSocket);
    // Read while the override is still in force, which shows that it does not leak into
    // Production.
    EXPECT_EQ(RealtimeSettings::For(ServerConfig::Production, false).Host, "ws.dice.test");
    RealtimeSettings::SetLocalDevForThisRun("");
    EXPECT_EQ(RealtimeSettings::For(ServerConfig::LocalDevServer, false).Host, "localhost:6001") << "the build's again";
}

// In the woken client: the wake-up installs the notices, and the user service is the client's.
class RealtimeGameNoticesTest : public DiceTests::WokenClient {
protected:
    void SetUp() override {
        // The base wakes the client first; the user and the subscription below build on that woken
        // client.
        DiceTests::WokenClient::SetUp();
        auto user = std::make_shared<Duvevoze::Common::DeviceUserDto>();
        user->Id = 12;
        Duvevoze::Client::Services::UserService::Instance().SetUser(user);
        onPush = DomainEvents::Subscribe<Zidavo::Client::PushMessageReceivedEvent>(
            [this](const Zidavo::Client::PushMessageReceivedEvent& e) {
                // Checked inside the handler, so every message that arrives must carry these
                // origin flags, not just the ones a test looks at later.
                EXPECT_FALSE(e.IsFromAppOpen);
                EXPECT_TRUE(e.IsFromPusher);
                pushed.push_back(e.Message);
            });
    }
    // The default recipient equals the Id signed in by SetUp, so a notice counts as the player's
    // own unless a test passes another.
    static RemoteNotificationEvent Notice(PushMessageType type, std::string uuid, int recipient = 12) {
        RemoteNotificationEvent notice;
        notice.Type = type;
        notice.GameId = "70001";
        notice.Uuid = std::move(uuid);
        notice.RecipientId = recipient;
        return notice;
    }

    std::vector<Zidavo::Client::PushMessage> pushed;
    // Declared after pushed and so destroyed before it; the handler behind this subscription
    // appends to that vector.
    Duvevoze::Client::Services::DomainEventSubscription onPush;
};

// Four notices go in and two messages come out: "a" counts once although raised twice, "b" is for
// user 13 while 12 is signed in, and "c" passes.
TEST_F(RealtimeGameNoticesTest, EachNoticeForThePlayerBecomesOnePushMessage) {
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::RemoteNotificationManager>());
    DomainEvents::Raise(Notice(PushMessageType::Turn, "a"));
    DomainEvents::Raise(Notice(PushMessageType::Turn, "a"));     // the same notice again
    DomainEvents::Raise(Notice(PushMessageType::Invite, "b", 13));  // another player's
    DomainEvents::Raise(Notice(PushMessageType::Nudge, "c"));
    for (int frame = 0; frame < 4; ++frame) World().Step(1.0f / 60.0f);  // the merge window
    // An ASSERT, because the indexing below would run past the end of a shorter vector.
    ASSERT_EQ(pushed.size(), 2u);
    EXPECT_EQ(pushed[0].Type, PushMessageType::Turn);
    EXPECT_EQ(pushed[0].GameId, "70001");
    EXPECT_EQ(pushed[1].Type, PushMessageType::Nudge);

    Duvevoze::Client::Services::UserService::Instance().SetUser(nullptr);
    // A fresh uuid, so only the missing user, not the duplicate check, can explain why the count
    // stays at 2.
    DomainEvents::Raise(Notice(PushMessageType::Turn, "d"));
    for (int frame = 0; frame < 4; ++frame) World().Step(1.0f / 60.0f);
    EXPECT_EQ(pushed.size(), 2u) << "nobody signed in";
}

class RealtimeCommand : public ::testing::Test {
protected:
    RealtimeCommand() { DiceTests::ResetClientState(); }
    // Members are destroyed after this body, so EndClient still gets a live world.
    ~RealtimeCommand() override { DiceTests::EndClient(world); }
    Engine::World world;
};

TEST_F(RealtimeCommand, SaysTheStateTheServiceAndTheChannelsInPlainWords) {
    Zidavo::Client::StartClient(world);
    ASSERT_TRUE(Zidavo::Client::StepUntilAwake(world));
    bool ran = false;
    const auto lines = Zidavo::Client::Console::LinesWrittenDuring(
        world, [&] { ran = Duvevoze::Common::CommandRegistry::Instance().Execute("realtime"); });
    EXPECT_TRUE(ran);
    // The whole list is compared, so an extra or reordered line fails too.
    EXPECT_EQ(lines, (std::vector<std::string>{"Realtime: disconnected (no session has opened yet); service wss://ws.dice.test.",
                                               "Channels: none."}));
    // Called directly with null, it gives a single line and no "Channels:" line.
    EXPECT_EQ(Zidavo::Client::DescribeRealtime(nullptr),
              std::vector<std::string>{"Realtime: off (this client has no realtime channel)."});
}

}  // namespace
