// The deep-link manager: both raise forms, links held by the platform until
// the manager starts, the query's pieces, the origin and which links must be
// confirmed, and the store links it opens itself.
#include <gtest/gtest.h>

#include "core/commands/CommandRegistry.h"
#include "core/events/DomainEvents.h"
#include "platform/DeepLinkManager.h"
#include "tests/platform/PlatformServicesFixture.h"

namespace Talvion::Testing {
namespace {

using Duvevoze::Client::Services::DomainEvents;
using Zidavo::Client::DeepLinkRequestedEvent;

// Drives the deep-link manager inside a test world and records what comes out of it. Links enter
// by a direct call, by a message from native code to the platform object, or by a console command.
// They leave as events, collected in links, and for store links also through the OpenUrl hook,
// collected in opened. The platform exists from SetUp on, but the manager does not: a test calls
// StartManager when it wants one, which lets a link arrive before it.
class DeepLinkManagerTest : public PlatformServicesTest {
protected:
    void SetUp() override {
        platform = &Start();
        listening = DomainEvents::Subscribe<DeepLinkRequestedEvent>(
            [this](const DeepLinkRequestedEvent& e) { links.push_back(e); });
        // The hook is static and here captures the fixture, so links are noted and not opened for
        // real. TearDown must clear it, or a later call would reach a destroyed object.
        DeepLinkManager::OpenUrl = [this](const std::string& url) { opened.push_back(url); };
    }
    void TearDown() override {
        DeepLinkManager::OpenUrl = nullptr;
        // Assigning an empty subscription drops the old one, whose handler also captures this
        // fixture.
        listening = {};
    }
    DeepLinkManager& StartManager() {
        auto& m = world.CreateObject("DeepLinkManager").AddComponent<DeepLinkManager>();
        // Adding the component is not enough: one frame has to run so that the manager starts and
        // can take over waiting links.
        world.Step(1.0f / 60);
        return m;
    }
    // Parsing belongs to the event itself, so these checks need no running manager.
    static std::map<std::string, std::string> Query(const std::string& query) {
        DeepLinkRequestedEvent e;
        e.Query = query;
        return e.QueryParameters();
    }

    TalvionPlatform* platform = nullptr;
    Duvevoze::Client::Services::DomainEventSubscription listening;
    std::vector<DeepLinkRequestedEvent> links;
    std::vector<std::string> opened;
};

TEST_F(DeepLinkManagerTest, TheQuerySplitsIntoPiecesOfOneKeyAndOneValue) {
    using M = std::map<std::string, std::string>;
    // Empty pieces between ampersands are skipped. The cases below fit one rule: split a piece at
    // the equals signs, drop empty parts and keep it only if exactly two remain. So a==1 gives a
    // and 1, a=1=2 gives three parts and is dropped, and a= gives one and is dropped.
    EXPECT_EQ(Query("?a=1&&b=2"), (M{{"a", "1"}, {"b", "2"}}));
    EXPECT_EQ(Query("?a==1"), (M{{"a", "1"}}));
    EXPECT_EQ(Query("?a=1=2"), M{});
    EXPECT_EQ(Query("?a="), M{});
    EXPECT_EQ(Query("?=1"), M{});
    EXPECT_EQ(Query(""), M{});
    // A repeated key keeps its last value.
    EXPECT_EQ(Query("?a=1&a=2"), (M{{"a", "2"}}));
    EXPECT_EQ(Query("?name=Big%20Sale&TowerId=3"), (M{{"TowerId", "3"}, {"name", "Big%20Sale"}}));  // undecoded
}

TEST_F(DeepLinkManagerTest, BothFormsRaiseOneEventAndTextThatIsNoAbsoluteUriNothing) {
    DeepLinkManager& manager = StartManager();
    manager.RaiseDeepLink("game://game/TOURNAMENT/LOBBY/OPEN?TowerId=5");
    manager.RaiseDeepLink("/tournament/lobby/open");  // relative
    manager.RaiseDeepLink("");
    manager.RaiseDeepLink("not a link");
    // Four calls give one event: the relative path, the empty text and the plain words raise
    // nothing.
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].Host, "game");
    // The path keeps the capitals it was sent with, so listeners have to compare it without regard
    // to case. Query keys, in contrast, must match exactly.
    EXPECT_TRUE(DeepLinkRequestedEvent::EqualsIgnoringCase(links[0].AbsolutePath, "/tournament/lobby/open"));
    EXPECT_EQ(links[0].QueryParameters().count("towerid"), 0u);  // keys keep their case
    EXPECT_EQ(links[0].QueryParameters().at("TowerId"), "5");
    EXPECT_EQ(links[0].Origin, DeepLinkOrigin::Internal);
    // The log replaces the query with three dots, so parameter values don't end up in it.
    EXPECT_TRUE(LoggedAnywhere("Raising DeepLink request for [game://game/TOURNAMENT/LOBBY/OPEN?...]"));
    EXPECT_FALSE(LoggedAnywhere("TowerId=5"));
}

TEST_F(DeepLinkManagerTest, ALinkFromNativeCodeBeforeTheStartIsDeliveredOnceAsExternal) {
    // The message goes to the platform's object because the manager isn't there yet. The platform
    // holds the link until then.
    ASSERT_TRUE(world.GetNativeBridge().SendMessage(TalvionPlatform::ObjectName, "HandleNativeOpenUrl",
                                                    "game://store/purchase?storelistingname=x"));
    EXPECT_TRUE(links.empty());
    StartManager();
    // A further frame shows that the held link is handed over once and not again on each step.
    world.Step(1.0f / 60);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].Origin, DeepLinkOrigin::External);
    EXPECT_TRUE(links[0].RequiresConfirmation());
    // Once the manager runs, a native link is raised within the call, with no frame in between.
    ASSERT_TRUE(world.GetNativeBridge().SendMessage(TalvionPlatform::ObjectName, "HandleNativeOpenUrl",
                                                    "game://game/random/start"));
    EXPECT_EQ(links.size(), 2u);
}

TEST_F(DeepLinkManagerTest, OnlyExternalLinksThatBuySpendOrLinkAccountsNeedConfirmation) {
    struct Row {
        const char* host;
        const char* path;
        DeepLinkOrigin origin;
        bool confirm;
    };
    // Host, path and origin must all match for a link to need confirmation. The path is compared
    // ignoring case, and the same path from inside the game passes without a question.
    const Row rows[] = {
        {"store", "/purchase", DeepLinkOrigin::External, true},
        {"store", "/PURCHASE", DeepLinkOrigin::External, true},
        {"game", "/fastPlay/enter", DeepLinkOrigin::External, true},
        {"game", "/fastplay/ENTER", DeepLinkOrigin::External, true},
        {"app", "/settings/facebookconnect", DeepLinkOrigin::External, true},
        {"store", "/purchase", DeepLinkOrigin::Internal, false},
        {"game", "/fastPlay/enter", DeepLinkOrigin::Internal, false},
        {"store", "/open", DeepLinkOrigin::External, false},
        {"game", "/fastPlay/open", DeepLinkOrigin::External, false},
        {"game", "/random/start", DeepLinkOrigin::External, false},
        {"Store", "/purchase", DeepLinkOrigin::External, false},  // hosts compare exactly
    };
    for (const Row& row : rows) {
        DeepLinkRequestedEvent e;
        e.Host = row.host;
        e.AbsolutePath = row.path;
        e.Origin = row.origin;
        EXPECT_EQ(e.RequiresConfirmation(), row.confirm) << row.host << row.path;
    }
}

TEST_F(DeepLinkManagerTest, OnlySecureLinksToTheStoreHostAreOpenedOutsideTheGame) {
    DeepLinkManager& manager = StartManager();
    manager.RaiseDeepLink("https://play.google.com/store/apps/details?id=x");
    // The right host over plain http is not opened, nor is it under another scheme below.
    manager.RaiseDeepLink("http://play.google.com/store/apps/details");
    manager.RaiseDeepLink("intent://play.google.com/run");
    // This host only begins with the store's name, so the comparison has to cover the whole host
    // and not a prefix.
    manager.RaiseDeepLink("https://play.google.com.evil.test/store");
    manager.RaiseDeepLink("https://example.test/store");
    EXPECT_EQ(opened, std::vector<std::string>{"https://play.google.com/store/apps/details?id=x"});
    EXPECT_EQ(links.size(), 5u);  // every link still reaches the other listeners
}

TEST_F(DeepLinkManagerTest, TheDeeplinkCommandRaisesAnExternalLink) {
    StartManager();
    // The text after the command's name is the link. It counts as external, so it falls under the
    // same confirmation rules as a link from native code.
    ASSERT_TRUE(Duvevoze::Common::CommandRegistry::Instance().Execute("deeplink game://game/random/start"));
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].Origin, DeepLinkOrigin::External);
    EXPECT_EQ(links[0].AbsolutePath, "/random/start");
}

}  // namespace
}  // namespace Talvion::Testing
