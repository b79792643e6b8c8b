// The feature service: the three tests of HasFeature, refresh outcomes and
// their events, and the developer operations.
#include <gtest/gtest.h>

#include "core/config/FeatureGate.h"
#include "core/events/DomainEvents.h"
#include "services/features/FeatureService.h"

using namespace Duvevoze::Client::Services;
using Duvevoze::Common::ClientVersion;

namespace {

// Runs the feature service on ports that are lambdas over the fixture's own members: the manifest
// cache is an optional, the device version a string, and a refresh request parks its callback in
// pending. A test starts a refresh and then answers it itself through Reply, so no thread or
// server takes part and the result can be checked on the next line. Two counters record the events
// the service raises. Ports and event handlers are static state, so the constructor clears old
// handlers before adding its own and the destructor takes both away again.
class FeatureServiceTest : public ::testing::Test {
protected:
    FeatureServiceTest() {
        DomainEvents::RemoveAllHandlers();
        FeatureService::Ports ports;
        ports.LoadCachedManifest = [this]() -> std::optional<FeatureService::Manifest> { return cache; };
        ports.StoreManifest = [this](const FeatureService::Manifest& m) { cache = m; };
        ports.RemoveCachedManifest = [this] { cache.reset(); };
        ports.RequestManifest = [this](std::function<void(const FeatureService::RefreshReply&)> cb) { pending = cb; };
        ports.ClientVersion = [this] { return ClientVersion(version); };
        ports.VersionText = [this] { return ClientVersion(version).VersionString(); };
        ports.SetDeviceVersion = [this](const std::string& v) { version = v; };
        FeatureService::SetPorts(ports);
        featuresUpdated = DomainEvents::RegisterDomainEventHandler<FeaturesUpdatedEvent>(
            [this](const FeaturesUpdatedEvent&) { ++featureEvents; });
        versionUpdated = DomainEvents::RegisterDomainEventHandler<VersionUpdatedEvent>(
            [this](const VersionUpdatedEvent&) { ++versionEvents; });
    }
    // The ports and handlers hold this fixture's address, so they leave the static state here,
    // before the cache and counters they write to are destroyed.
    ~FeatureServiceTest() override {
        DomainEvents::RemoveAllHandlers();
        FeatureService::SetPorts({});
    }
    // The callback is moved out and pending cleared before the call, so a callback that asks for
    // another refresh can fill pending again without losing it. A Reply with no refresh waiting
    // fails the test.
    void Reply(FeatureService::RefreshReply reply) {
        ASSERT_TRUE(pending);
        auto cb = std::move(pending);
        pending = nullptr;
        cb(reply);
    }

    std::optional<FeatureService::Manifest> cache;
    std::function<void(const FeatureService::RefreshReply&)> pending;
    // Starts above the minimum versions these tests set (4.24.0 to 4.31.0), so a feature is held
    // back by its version only where a test lowers this.
    std::string version = "4.32.3";
    int featureEvents = 0;
    int versionEvents = 0;
    std::shared_ptr<Duvevoze::Common::IDomainEventHandler<FeaturesUpdatedEvent>> featuresUpdated;
    std::shared_ptr<Duvevoze::Common::IDomainEventHandler<VersionUpdatedEvent>> versionUpdated;
};

TEST_F(FeatureServiceTest, HasFeatureNeedsSupportRolloutAndMinimumVersion) {
    cache = FeatureService::Manifest{"presence", "Chat"};
    FeatureService service;
    service.SetFeatureVersions({{"presence", ClientVersion(4, 24, 0)}, {"Maze", ClientVersion(4, 30, 0)}});

    EXPECT_TRUE(service.HasFeature("Chat")) << "rolled out, no minimum version";
    EXPECT_FALSE(service.HasFeature("Maze")) << "minimum version but not rolled out";
    EXPECT_FALSE(service.HasFeature("chat")) << "names are exact";
    // The version is read through the port at each call, so the same service changes its answer as
    // the string changes. The minimum itself is included: 4.24.0 passes, while 4.23.9 fails on its
    // middle part, however high the last one is.
    for (const auto& [v, on] : std::vector<std::pair<std::string, bool>>{{"4.24.0", true}, {"4.32.3", true}, {"4.23.9", false}}) {
        version = v;
        EXPECT_EQ(service.HasFeature("presence"), on) << v;
    }
    // Chat is still rolled out and has no minimum, so only this predicate can turn it off.
    service.SetCanClientSupportFeature([](const std::string& f) { return f != "Chat"; });
    EXPECT_FALSE(service.HasFeature("Chat"));
    EXPECT_EQ(FeatureGate::Current(), &service) << "registered as the core's gate while it lives";
}

TEST_F(FeatureServiceTest, FeatureStatusListsRolloutAndTable) {
    cache = FeatureService::Manifest{"Chat"};
    FeatureService service;
    service.SetFeatureVersions({{"Maze", ClientVersion(4, 30, 0)}});
    const auto status = service.FeatureStatus();
    EXPECT_EQ(status.at("Chat"), true);
    // Maze is listed because the table knows it, and is false although 4.32.3 meets its minimum,
    // since the manifest lacks it.
    EXPECT_EQ(status.at("Maze"), false);
}

TEST_F(FeatureServiceTest, RefreshOutcomesAndTheirEvents) {
    FeatureService service;
    service.RefreshFeatures();
    Reply(std::nullopt);  // failed
    EXPECT_FALSE(service.HasRefreshed());
    EXPECT_EQ(featureEvents, 0);

    service.RefreshFeatures();
    Reply(FeatureService::Manifest{"Maze", "TreeClimb"});
    EXPECT_TRUE(service.HasRefreshed());
    EXPECT_EQ(featureEvents, 1);
    EXPECT_EQ(cache, (FeatureService::Manifest{"Maze", "TreeClimb"}));

    service.RefreshFeatures();
    // The order of names does not count as a change.
    Reply(FeatureService::Manifest{"TreeClimb", "Maze"});
    EXPECT_EQ(featureEvents, 1) << "same names: nothing raised";

    service.RefreshFeatures();
    // An empty manifest is a successful reply that rolls out nothing, unlike the nullopt of a
    // failed one. Going from two names to none is a change, so it raises an event.
    Reply(FeatureService::Manifest{});
    EXPECT_EQ(featureEvents, 2);
    EXPECT_FALSE(cache.has_value()) << "nothing stays cached";
    EXPECT_FALSE(service.HasFeature("Maze"));

    service.RefreshFeatures();
    Reply(FeatureService::Manifest{});
    EXPECT_EQ(featureEvents, 2) << "a second empty reply raises nothing";
}

TEST_F(FeatureServiceTest, HasRefreshedAfterASuccessThatChangesNothing) {
    FeatureService service;
    service.RefreshFeatures();
    Reply(FeatureService::Manifest{});
    EXPECT_TRUE(service.HasRefreshed());
    EXPECT_EQ(featureEvents, 0);
}

TEST_F(FeatureServiceTest, SetVersionAppliesOnlyAMinimumVersionOfSomeFeature) {
    FeatureService service;
    service.SetFeatureVersions({{"Maze", ClientVersion(4, 30, 0)}, {"presence", ClientVersion(4, 24, 0)}});
    // The list is not sorted by version: Maze's 4.30.0 stands before the lower 4.24.0 of presence.
    EXPECT_EQ(service.Versions(), (std::vector<std::string>{"4.30.0", "4.24.0"}));
    // A well-formed version, but no feature's minimum, so the port is not called.
    service.SetVersion("4.31.0");
    EXPECT_EQ(version, "4.32.3");
    EXPECT_EQ(versionEvents, 0);
    service.SetVersion("4.30.0");
    EXPECT_EQ(version, "4.30.0");
    EXPECT_EQ(versionEvents, 1);
    EXPECT_EQ(featureEvents, 1) << "the features the version gates are announced";
    service.SetVersion("4.30.0");
    EXPECT_EQ(versionEvents, 1) << "already that version";
    EXPECT_EQ(featureEvents, 1);
}

TEST_F(FeatureServiceTest, SetFeatureNeedsAKnownFeatureAndLeavesTheCache) {
    FeatureService service;
    service.SetFeatureVersions({{"Maze", ClientVersion(4, 30, 0)}});
    service.SetFeature("Unknown");
    EXPECT_EQ(versionEvents, 0);
    EXPECT_FALSE(service.HasFeature("Unknown"));
    // Maze comes on without a manifest, announced by a version event alone.
    service.SetFeature("Maze");
    EXPECT_EQ(versionEvents, 1);
    EXPECT_EQ(featureEvents, 0);
    EXPECT_TRUE(service.HasFeature("Maze"));
    EXPECT_FALSE(cache.has_value());
}

TEST_F(FeatureServiceTest, SetFeatureVersionsAddsAndReplaces) {
    FeatureService service;
    service.SetFeatureVersions({{"Maze", ClientVersion(4, 30, 0)}, {"TreeClimb", ClientVersion(4, 25, 0)}});
    // Merges by name: Maze moves to 4.31.0 and TreeClimb, not named here, keeps 4.25.0.
    service.SetFeatureVersions({{"Maze", ClientVersion(4, 31, 0)}});
    EXPECT_EQ(service.Versions(), (std::vector<std::string>{"4.31.0", "4.25.0"}));
    EXPECT_TRUE(service.IsValidFeature("TreeClimb"));
    EXPECT_TRUE(service.IsValidVersion("4.25.0"));
    EXPECT_FALSE(service.IsValidVersion("4.25"));
}

}  // namespace
