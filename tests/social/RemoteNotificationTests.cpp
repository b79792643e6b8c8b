// The remote notification manager: three roads, one raise per push after the
// merge window, replays and other players' pushes dropped.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "gameplay/ports/PushMessageEvents.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "services/serialization/ProtobufSerializer.h"
#include "social/push/RemoteNotificationManager.h"
#include "tests/support/QuietWorld.h"

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::UserService;
using Duvevoze::Zidavo::Common::PushMessageType;
using Duvevoze::Zidavo::Common::RemoteNotificationEvent;
using Talvion::AnyValue;
using Zidavo::Client::PushMessageReceivedEvent;
using Zidavo::Client::RemoteNotificationManager;

// Each test gets a fresh world with one manager, user 12 signed in, and a copy of every raised
// PushMessageReceivedEvent in raised. Pushes enter by HandlePayload or by a
// RemoteNotificationEvent raised on DomainEvents, and both are held until frames have run;
// HandleRemoteNotification called directly raises at once.
class RemoteNotifications : public ::testing::Test {
protected:
    void SetUp() override {
        // The user service keeps its user in the disk cache, which encodes it.
        Duvevoze::Common::CommonServiceFactory::Register<Duvevoze::Common::ISerializer>(
            std::make_shared<Duvevoze::Common::ProtobufSerializer>(std::make_shared<const Zidavo::Client::Serializers>()));
        // Registered after the serializer, since storing the user below already encodes it.
        Duvevoze::Common::CommonServiceFactory::Register<Duvevoze::Client::Services::UserService>(
            std::make_shared<Duvevoze::Client::Services::UserService>());
        auto user = std::make_shared<Duvevoze::Common::DeviceUserDto>();
        user->Id = 12;
        // Id 12 is also the default recipient of Payload and Notice, so a test's push is addressed
        // to the signed-in player unless it says otherwise.
        UserService::Instance().SetUser(user);
        manager = &world.CreateObject("Singletons").AddComponent<RemoteNotificationManager>();
        world.Step(1.0f / 60);
    }
    // Services and event handlers are shared by the whole process, so they must not leak into the
    // next test. The user is cleared while its service is still registered, and the serializer
    // goes last because the user service's cache encodes with it.
    void TearDown() override {
        UserService::Instance().SetUser(nullptr);
        DomainEvents::RemoveAllHandlers();
        Duvevoze::Common::CommonServiceFactory::Unregister<Duvevoze::Client::Services::UserService>();
        Duvevoze::Common::CommonServiceFactory::Unregister<Duvevoze::Common::ISerializer>();
    }

    // A platform payload: "Message" holds the push message's JSON text.
    static AnyValue Payload(int type, const std::string& uuid, int recipient = 12, const char* game = "70001") {
        AnyValue message{{"Type", type}, {"GameId", game}, {"RecipientId", recipient}};
        // An empty uuid leaves Params out altogether, which the tests of pushes without a uuid or
        // parameters rely on.
        if (!uuid.empty()) message["Params"] = AnyValue{{"NotificationGuid", uuid}};
        // The message goes in as text, not as a nested object, so the manager has to parse it a
        // second time.
        return AnyValue{{"Message", message.dump()}};
    }
    // Unlike Payload, a notice has no parameters: its uuid is a field of its own, which FromNotice
    // turns into the message's only parameter.
    static RemoteNotificationEvent Notice(PushMessageType type, std::string uuid, int recipient = 12) {
        RemoteNotificationEvent notice;
        notice.Type = type;
        notice.GameId = "70001";
        notice.Uuid = std::move(uuid);
        notice.RecipientId = recipient;
        return notice;
    }
    // Four frames are enough for the merge window to end, so a push still not raised afterwards
    // was dropped, not merely late.
    void Frames(int n = 4) { DiceTests::StepFrames(world, n); }

    Engine::World world{DiceTests::QuietWorld()};
    RemoteNotificationManager* manager = nullptr;
    // Declared before onPush, whose handler appends here: members are destroyed in reverse order,
    // so the subscription ends before the vector goes.
    std::vector<PushMessageReceivedEvent> raised;
    Duvevoze::Client::Services::DomainEventSubscription onPush =
        DomainEvents::Subscribe<PushMessageReceivedEvent>([this](const PushMessageReceivedEvent& e) { raised.push_back(e); });
};

// Three copies arrive as plain, tapped, plain. The tapped flag must survive whichever order the
// copies come in, so the one raise has IsFromAppOpen true.
TEST_F(RemoteNotifications, OnePushByTwoRoadsWithinTheWindowIsRaisedOnceAsTapped) {
    manager->HandlePayload(Payload(100, "u-1"), false);
    Frames(1);
    manager->HandlePayload(Payload(100, "u-1"), true);
    Frames(1);
    manager->HandlePayload(Payload(100, "u-1"), false);  // a later plain copy replaces nothing
    EXPECT_TRUE(raised.empty()) << "nothing before the window ends";
    Frames(6);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_TRUE(raised[0].IsFromAppOpen);
    EXPECT_FALSE(raised[0].IsFromPusher);
    EXPECT_EQ(raised[0].Message.Type, PushMessageType::Turn);
    EXPECT_EQ(raised[0].Message.RecipientId, 12);
}

TEST_F(RemoteNotifications, TheRealtimeRoadCarriesOnlyTheGuidAndAReplayIsDropped) {
    DomainEvents::Raise(Notice(PushMessageType::MessageNew, "u-2"));
    Frames();
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_TRUE(raised[0].IsFromPusher);
    EXPECT_FALSE(raised[0].IsFromAppOpen);
    ASSERT_TRUE(raised[0].Message.Params);
    // One entry only: the guid. Type, game and recipient travel in the message's own fields.
    EXPECT_EQ(raised[0].Message.Params->size(), 1u);
    EXPECT_EQ(raised[0].Message.Uuid(), "u-2");
    DomainEvents::Raise(Notice(PushMessageType::MessageNew, "u-2"));
    // The same uuid by the other road, and tapped as well: the handled set is shared by both
    // roads, and a tap does not bring a push back.
    manager->HandlePayload(Payload(200, "u-2"), true);
    Frames();
    EXPECT_EQ(raised.size(), 1u) << "handled before";
}

TEST_F(RemoteNotifications, TheHandledSetStartsAgainPastAThousand) {
    // The direct call skips the merge window, so the count is right without stepping a frame. The
    // uuids n-0 to n-1000 are 1001 different ones, all kept in the set.
    for (int i = 0; i < 1001; ++i) manager->HandleRemoteNotification(RemoteNotificationManager::FromNotice(
        Notice(PushMessageType::Turn, "n-" + std::to_string(i))));
    EXPECT_EQ(raised.size(), 1001u);
    // The 1002nd empties the set first: the first uuid is new again.
    manager->HandleRemoteNotification(RemoteNotificationManager::FromNotice(Notice(PushMessageType::Turn, "n-1001")));
    // Were n-0 still remembered, this call would be dropped and the count would stay at 1002.
    manager->HandleRemoteNotification(RemoteNotificationManager::FromNotice(Notice(PushMessageType::Turn, "n-0")));
    EXPECT_EQ(raised.size(), 1003u);
}

TEST_F(RemoteNotifications, PushesThatRaiseNothing) {
    struct Case {
        const char* name;
        AnyValue payload;
    };
    // Each payload fails at a different step: the recipient check, the lookup of Message, the
    // parsing of its text, and the shape of Params. The last one has a valid type and recipient,
    // yet the whole push is dropped.
    const std::vector<Case> cases = {
        {"another player's", Payload(100, "x-1", 13)},
        {"no Message", AnyValue{{"Other", "x"}}},
        {"bad JSON", AnyValue{{"Message", "{not json"}}},
        {"Params not an object", AnyValue{{"Message", R"({"Type":100,"RecipientId":12,"Params":3})"}}},
    };
    for (const auto& c : cases) {
        raised.clear();
        manager->HandlePayload(c.payload, false);
        Frames();
        EXPECT_TRUE(raised.empty()) << c.name;
    }
    raised.clear();
    UserService::Instance().SetUser(nullptr);
    // A new uuid, so the push is dropped for want of a user and not as a replay.
    manager->HandlePayload(Payload(100, "x-2"), false);
    Frames();
    EXPECT_TRUE(raised.empty()) << "nobody signed in";
}

// When a push has no Params, the manager makes them and copies GameId in under a key chosen by the
// type: 501 gives TournamentId "t-9", 600 gives roomId "t-9".
TEST_F(RemoteNotifications, TournamentAndSitAndGoPushesWithoutParamsGetTheirIds) {
    for (const auto& [type, key] : std::vector<std::pair<int, std::string>>{{501, "TournamentId"}, {600, "roomId"}}) {
        raised.clear();
        AnyValue message{{"Type", type}, {"GameId", "t-9"}, {"RecipientId", 12}};
        manager->HandlePayload(AnyValue{{"Message", message.dump()}}, true);
        Frames();
        ASSERT_EQ(raised.size(), 1u) << type;
        ASSERT_TRUE(raised[0].Message.Params);
        EXPECT_EQ(raised[0].Message.Params->at(key), "t-9");
    }
}

// Without a uuid the pending key is built from the message and starts with "about:". The two
// pushes of type 100 share a key and merge; type 103 gets its own, so two are raised.
TEST_F(RemoteNotifications, PushesWithoutAUuidMergeByWhatTheyAreAbout) {
    manager->HandlePayload(Payload(100, ""), false);
    manager->HandlePayload(Payload(100, ""), true);
    manager->HandlePayload(Payload(103, ""), false);  // another type
    Frames();
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_EQ(RemoteNotificationManager::PendingKey(raised[0].Message).rfind("about:", 0), 0u);
    // Not remembered: a later one of the same kind is a new push.
    manager->HandlePayload(Payload(100, ""), false);
    Frames();
    EXPECT_EQ(raised.size(), 3u);
}

TEST_F(RemoteNotifications, TheTextFormsNameEveryField) {
    const auto event = RemoteNotificationManager::FromNotice(Notice(PushMessageType::Turn, "g-1"));
    // rfind with position 0 tests for a prefix. Class is empty because a notice sets none.
    EXPECT_EQ(event.ToString().rfind("[PushMessageReceivedEvent: Message=[PushMessage: GameId=70001, Class=, Type=Turn, "
                                     "GameType=0, RecipientId=12,",
                                     0),
              0u)
        << event.ToString();
    // FromNotice marks the event as coming from the realtime road and never as tapped.
    EXPECT_NE(event.ToString().find("Uuid=g-1], IsFromAppOpen=False, IsFromPusher=True]"), std::string::npos);
}

}  // namespace

namespace {

using Notification = Zidavo::Client::PushMessageiOSGameRemoteNotification;

// Values are read by position: type, guid, recipient, game. At least five places are needed, even
// if the fifth is empty (monostate); with four, nothing is read and every field keeps its default.
// A recipient may be a number or text ("17" gives 17), and one too large for 32 bits gives 0 while
// the other fields are still read.
TEST(IosGameRemoteNotification, ReadsItsPlacesAndNeedsFive) {
    struct Case {
        const char* name;
        std::vector<Notification::Value> values;
        PushMessageType type;
        std::int32_t recipient;
        std::optional<std::string> game, guid;
    };
    const std::vector<Case> cases{
        {"six places", {std::int64_t{200}, std::string("guid-7"), std::int64_t{42}, std::string("70001"), std::int64_t{9}, std::string("Sam")},
         PushMessageType::MessageNew, 42, "70001", "guid-7"},
        {"five, the recipient as text", {std::int64_t{100}, std::string("g"), std::string("17"), std::string("g-2"), std::monostate{}},
         PushMessageType::Turn, 17, "g-2", "g"},
        {"a recipient past 32 bits", {std::int64_t{100}, std::string("g"), std::int64_t{1} << 40, std::string("g-3"), std::monostate{}},
         PushMessageType::Turn, 0, "g-3", "g"},
        {"four places: empty", {std::int64_t{100}, std::string("g"), std::int64_t{1}, std::string("g-4")},
         PushMessageType::Unknown, 0, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const Notification message(c.values);
        EXPECT_EQ(message.Type, c.type) << c.name;
        EXPECT_EQ(message.RecipientId, c.recipient) << c.name;
        EXPECT_EQ(message.GameId, c.game) << c.name;
        EXPECT_EQ(message.Uuid(), c.guid) << c.name;
    }
}

}  // namespace
