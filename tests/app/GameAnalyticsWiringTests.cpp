// The assembled client's game analytics, switches, heartbeat and deep links:
// each is installed by the wiring and runs in the woken client.
#include <gtest/gtest.h>

#include <map>

#include <msgpack.hpp>

#include "accounts/AuthenticationManager.h"
#include "analytics/AnalyticsServiceAndroid.h"
#include "analytics/DiceAnalytics.h"
#include "analytics/FeatureActivation.h"
#include "analytics/HeartbeatManager.h"
#include "analytics/PerformanceReporting.h"
#include "core/commands/CommandRegistry.h"
#include "core/config/AppConfig.h"
#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "events/maze/MazeCoinDisplayer.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "games/lobby/LobbyShownEvent.h"
#include "games/ports/GamesFeaturePorts.h"
#include "games/store/GamesManager.h"
#include "platform/DeepLinkManager.h"
#include "platform/talvion/TalvionPlatform.h"
#include "records/economy/PurchaseEvents.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "services/economy/InventoryService.h"
#include "tests/app/WokenClient.h"
#include "ui/framework/alerts/AlertEvent.h"

namespace {

using Duvevoze::Common::CommandRegistry;
using Duvevoze::Common::CommonServiceFactory;

// Holds the signed-in state the tests of this suite share. SignIn changes state that outlives one
// test, the user service's user and the services library's ready flag, and TearDown takes both
// back, so the tests can run in one process in whatever order.
class GameAnalyticsWiring : public DiceTests::WokenClient {
protected:
    // A user ready to play, as the sign-in leaves it.
    void SignIn() {
        auto user = std::make_shared<Duvevoze::Common::DeviceUserDto>();
        user->Id = 42;
        // The user goes in before the login is marked complete, so whatever looks at the completed
        // login finds a user.
        Duvevoze::Client::Services::UserService::Instance().SetUser(user);
        CommonServiceFactory::GetService<Zidavo::Client::AuthenticationManager>().SetHasCompletedLogin(true);
        // The services library's ready flag is process-wide: put back what an earlier test left.
        _servicesReady = Zidavo::Client::AppConfig::IsDuvevozeServicesInitialized();
        Zidavo::Client::AppConfig::SetIsDuvevozeServicesInitialized(true);
    }
    // The flag and the user are put back before the base class takes its own part down. The logout
    // matters to the next test: the first one below expects that nobody is signed in when it
    // begins.
    void TearDown() override {
        Zidavo::Client::AppConfig::SetIsDuvevozeServicesInitialized(_servicesReady);
        Duvevoze::Client::Services::UserService::Instance().Logout();
        DiceTests::WokenClient::TearDown();
    }
    // Written by SignIn just before it overwrites the flag, read by TearDown. It stays false until
    // SignIn runs, so a test that ends before signing in leaves the flag false. A second SignIn in
    // one test would save the true set by the first.
    bool _servicesReady = false;
};

// Looks for the fragment as a substring of each console line and stops at the first hit, so the
// line's prefix or ending does not matter. An empty console gives false.
bool Logged(Engine::World& world, const std::string& fragment) {
    for (const auto& line : world.GetConsole().Lines())
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

TEST_F(GameAnalyticsWiring, TheGamesEventsReachAnalyticsOnceSignedInWithoutAnExperimentsService) {
    Engine::World& world = World();
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::DiceAnalytics>());
    EXPECT_TRUE(CommonServiceFactory::ServiceExists<Talvion::PvPWageringActivation>());
    EXPECT_TRUE(CommonServiceFactory::ServiceExists<Talvion::ScratchersV2Activation>());
    EXPECT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::MazeCoinDisplayer>()) << "ungated, maze or not";
    EXPECT_TRUE(CommandRegistry::Instance().Find("flushevents"));
    EXPECT_TRUE(CommandRegistry::Instance().Find("deeplink"));
    Talvion::TalvionPlatform* platform = Talvion::TalvionPlatform::Existing();
    ASSERT_NE(platform, nullptr);
    EXPECT_NE(platform->GetComponent<Talvion::HeartbeatManager>(), nullptr);
    EXPECT_NE(platform->GetComponent<Talvion::PerformanceReportingManager>(), nullptr);

    // The games manager's wagering switch is the analytics one.
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::IPvPWageringActivation>());
    // The cast yields null if the service behind the interface is of another type, which then
    // fails the comparison. Equal addresses prove one object under both registrations, not two
    // switches that could disagree.
    EXPECT_EQ(dynamic_cast<Talvion::PvPWageringActivation*>(
                  &CommonServiceFactory::GetService<Zidavo::Client::IPvPWageringActivation>()),
              &CommonServiceFactory::GetService<Talvion::PvPWageringActivation>());

    auto& analytics = CommonServiceFactory::GetService<Zidavo::Client::DiceAnalytics>();
    EXPECT_FALSE(analytics.IsStartComplete()) << "nobody is signed in yet";
    SignIn();
    // Starting takes some frames after the sign-in. The loop ends as soon as the start is complete
    // and gives up after 120 frames, two seconds of the world's time.
    for (int i = 0; i < 120 && !analytics.IsStartComplete(); ++i) world.Step(1.0f / 60);
    EXPECT_TRUE(analytics.IsStartComplete()) << "the inactive experiments service does not hold it back";

    Talvion::AnalyticsServiceAndroid* service = Talvion::AnalyticsServiceAndroid::Instance();
    ASSERT_NE(service, nullptr);
    // Events may already be pending from the start itself, so the checks below count from here and
    // not from zero.
    const int before = service->Service().NumPendingEvents();
    Zidavo::Client::PlayedTurnEvent turn;
    turn.TurnNumber = 3;
    Duvevoze::Client::Services::DomainEvents::Raise(turn);
    EXPECT_EQ(service->Service().NumPendingEvents(), before + 1);
    // A refused purchase becomes the payment event, a lobby its event; no inventory is loaded, so an inventory
    // update tells no balances.
    Zidavo::Client::PurchaseAttemptedEvent refused;
    refused.Error = "user canceled";
    Duvevoze::Client::Services::DomainEvents::Raise(refused);
    Duvevoze::Client::Services::DomainEvents::Raise(Zidavo::Client::LobbyShownEvent{});
    Duvevoze::Client::Services::DomainEvents::Raise(Duvevoze::Client::Services::InventoryUpdatedEvent{});
    // Four events were raised since the first count: the turn, the refused purchase and the lobby
    // add one each, the inventory update adds none, which makes three. The flush comes after this
    // count, as it would disturb it.
    EXPECT_EQ(service->Service().NumPendingEvents(), before + 3);
    EXPECT_TRUE(CommandRegistry::Instance().Execute("flushevents"));
    EXPECT_TRUE(Logged(world, "Events flushed"));
}

// The assembled road of a purchase the store refused, down to the stored
// batch's bytes: the texts the purchase does not have are nil, not empty.
TEST_F(GameAnalyticsWiring, ARefusedPurchasesMissingTextsAreStoredAsNil) {
    Engine::World& world = World();
    auto& analytics = CommonServiceFactory::GetService<Zidavo::Client::DiceAnalytics>();
    SignIn();
    for (int i = 0; i < 120 && !analytics.IsStartComplete(); ++i) world.Step(1.0f / 60);
    ASSERT_TRUE(analytics.IsStartComplete());
    Talvion::AnalyticsService& service = Talvion::AnalyticsServiceAndroid::Instance()->Service();
    service.ForceOffline = true;  // the flushed batch stays stored on the device
    service.SetDeviceToken("wiring-test-token");

    // Only the error and the amount are set. The texts checked at the end of the test keep their
    // defaults, and those defaults are what must come out as nil.
    Zidavo::Client::PurchaseAttemptedEvent refused;
    refused.Error = "user canceled";
    refused.AmountUs = 499;
    Duvevoze::Client::Services::DomainEvents::Raise(refused);
    service.Flush();
    // The batch may reach the repository some frames after the flush, so this waits for the first
    // one, at most 300 frames or five seconds.
    for (int i = 0; i < 300 && service.BatchRepository()->PersistedBatches().empty(); ++i) world.Step(1.0f / 60);
    const auto ids = service.BatchRepository()->PersistedBatches();
    ASSERT_FALSE(ids.empty());

    // Keeps each property's type and not its object: an unpacked object points into its handle,
    // which dies at the end of each batch's turn in the loop.
    std::map<std::string, msgpack::type::object_type> payment;
    std::string error;
    // Every stored batch is searched, as the payment event may share the store with events of the
    // start.
    for (const std::string& id : ids) {
        const auto bytes = service.BatchRepository()->Get(id);
        ASSERT_TRUE(bytes);
        auto handle = msgpack::unpack(reinterpret_cast<const char*>(bytes->data()), bytes->size());
        // Element 4 of a batch is its list of events; in an event, element 3 is the name and
        // element 5 the map of properties. Access through "via" checks no types, so these
        // positions must follow the stored layout.
        const auto& events = handle.get().via.array.ptr[4].via.array;
        for (uint32_t i = 0; i < events.size; ++i) {
            const auto& event = events.ptr[i].via.array;
            // The type is tested first because as<std::string>() throws on an object that is not a
            // string.
            if (event.ptr[3].type != msgpack::type::STR || event.ptr[3].as<std::string>() != "sys.payment") continue;
            const auto& map = event.ptr[5].via.map;
            for (uint32_t k = 0; k < map.size; ++k) {
                const std::string key = map.ptr[k].key.as<std::string>();
                payment[key] = map.ptr[k].val.type;
                if (key == "error") error = map.ptr[k].val.as<std::string>();
            }
        }
    }
    ASSERT_FALSE(payment.empty()) << "no payment event was stored";
    EXPECT_EQ(error, "user canceled");
    for (const char* key : {"local_currency_type", "special", "special_id", "store_sku", "game_sku", "payment_id",
                            "context"}) {
        SCOPED_TRACE(key);
        // This must come before the lookup: operator[] would insert a missing key with a zero
        // type, which is NIL, and an absent property would pass as a nil one.
        ASSERT_TRUE(payment.count(key));
        EXPECT_EQ(payment[key], msgpack::type::NIL);
    }
}

TEST_F(GameAnalyticsWiring, ALinkFromNativeCodeReachesTheGamesManagersConfirmationAsExternal) {
    Engine::World& world = World();
    // Both lists are declared before the subscriptions whose handlers hold references to them, so
    // they are destroyed after them.
    std::vector<std::string> alerts;
    std::vector<Zidavo::Client::DeepLinkRequestedEvent> links;
    auto onAlert = Duvevoze::Client::Services::DomainEvents::Subscribe<KivoGUI::AlertEvent>(
        [&](const KivoGUI::AlertEvent& e) { alerts.push_back(e.Title); });
    auto onLink = Duvevoze::Client::Services::DomainEvents::Subscribe<Zidavo::Client::DeepLinkRequestedEvent>(
        [&](const Zidavo::Client::DeepLinkRequestedEvent& e) { links.push_back(e); });
    SignIn();
    auto& games = CommonServiceFactory::GetService<Zidavo::Client::GamesManager>();
    for (int i = 0; i < 120 && !games.IsStarted(); ++i) world.Step(1.0f / 60);
    ASSERT_TRUE(games.IsStarted());
    // The bridge takes the object and the method as text, so renaming either one shows up here at
    // run time, not when compiling.
    ASSERT_TRUE(world.GetNativeBridge().SendMessage(Talvion::TalvionPlatform::ObjectName, "HandleNativeOpenUrl",
                                                    "game://game/random/start"));
    world.Step(1.0f / 60);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].Origin, Talvion::DeepLinkOrigin::External);
    EXPECT_EQ(alerts, std::vector<std::string>{"New Game"});

    // The developer command raises it as if it came from outside, once.
    EXPECT_TRUE(CommandRegistry::Instance().Execute("deeplink game://game/random/start"));
    // No frame is stepped after the command: the link and its alert have both arrived by the time
    // Execute returns.
    EXPECT_EQ(links.size(), 2u);
    EXPECT_EQ(alerts.size(), 2u);
}

// The processor frequency the standard device properties report, read from
// the host's processor report (the engine has no such fact of its own).
TEST(AnalyticsHostFacts, TheProcessorFrequencyIsReadFromTheHostsProcessorReport) {
    // The fraction is dropped, so 2596.122 gives 2596. A missing, unreadable or negative figure
    // gives 0, as does an empty report.
    const struct {
        const char* cpuinfo;
        int32_t mhz;
    } cases[] = {
        {"processor\t: 0\nmodel name\t: Some CPU\ncpu MHz\t\t: 2596.122\ncache size\t: 512 KB\n", 2596},
        {"cpu MHz\t\t: 1800\ncpu MHz\t\t: 3400.000\n", 1800},  // the first processor's
        {"processor\t: 0\nBogoMIPS\t: 50.00\n", 0},             // a processor that reports none
        {"cpu MHz\t\t: fast\n", 0},
        {"cpu MHz\t\t: -5\n", 0},
        {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Talvion::AnalyticsServiceAndroid::ProcessorFrequencyMhz(c.cpuinfo), c.mhz) << c.cpuinfo;
}

}  // namespace
