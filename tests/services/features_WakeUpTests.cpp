// The services library's wake-up steps inside a real start-up: the model,
// the network flags, the feature service with its table, and ConfigManager
// among the singletons.
#include <gtest/gtest.h>

#include "services/net/NetworkService.h"
#include "core/commands/CommandRegistry.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/config/AppConfig.h"
#include "core/events/DomainEvents.h"
#include "core/startup/Bootstrap.h"
#include "engine/World.h"
#include "services/config/ConfigManager.h"
#include "services/features/FeatureService.h"
#include "services/features/ServicesWakeUpSteps.h"
#include "services/storage/DiskBasedCache.h"
#include "tests/core/LogCapture.h"
#include "tests/support/QuietWorld.h"

using namespace Duvevoze::Client::Services;
using ::Zidavo::Client::Bootstrap;

namespace {

// Registers the services library's wake-up steps, lets a Bootstrap run them in a quiet world and
// checks what they leave in the static settings, the feature service and the singletons object. It
// then drives the version commands against the real service and reads the stored override. The
// steps have to be registered before the Bootstrap is built. Providers, configuration, commands
// and the service registry are shared by the whole test program, so they are cleared before the
// start-up.
TEST(ServicesWakeUpTest, SuppliesItsStepsToTheStartUp) {
    CoreTests::LogCapture log;
    Engine::World world(DiceTests::QuietWorld());
    ::Zidavo::Client::WakeUpProviders::ClearForTests();
    ::Zidavo::Client::AppConfig::ResetForTests();
    Duvevoze::Common::CommandRegistry::Instance().Clear();
    // The start-up overwrites the suffix with "v4", so the earlier value is kept to be put back at
    // the end.
    const std::string previousSuffix = DiskBasedCache::CacheVersionSuffix;
    // Set to the opposite of what is expected later, so the check for false proves that a step
    // wrote it.
    NetworkService::OfflineIsError = true;
    // A feature service left by an earlier test keeps the version it was set to.
    FeatureService::SetPorts({});
    Duvevoze::Common::CommonServiceFactory::Unregister<FeatureService>();

    RegisterServicesWakeUpSteps();
    Bootstrap* bootstrap = nullptr;
    {
        // The checks begin only once this scope has closed, hence the pointer declared outside it.
        Engine::World::BuildScope scope(world);
        bootstrap = &world.CreateObject("Bootstrap").AddComponent<Bootstrap>();
    }

    for (const auto& line : log.Lines()) EXPECT_EQ(line.Text.find("protocol-buffer model"), std::string::npos) << line.Text;
    EXPECT_TRUE(bootstrap->ProtoBufModel.has_value());
    EXPECT_EQ(DiskBasedCache::CacheVersionSuffix, "v4");
    EXPECT_FALSE(NetworkService::OfflineIsError);
    EXPECT_TRUE(NetworkService::DisableResponseSignatures);
    EXPECT_EQ(NetworkService::MaxSizeToCheckSignature, 0);
    EXPECT_TRUE(FeatureService::Instance().IsValidVersion("4.33.5")) << "the minimum-version table reached the service";
    EXPECT_EQ(FeatureService::Instance().Versions().size(), 11u);
    ASSERT_NE(bootstrap->SingletonsObject(), nullptr);
    EXPECT_NE(bootstrap->SingletonsObject()->GetComponent<ConfigManager>(), nullptr);
    if (::Zidavo::Client::BuildPolicy::FromBuildSettings().ReleaseBuild) {
        // GTEST_SKIP returns from the test, so the world has to be shut down before it.
        world.Shutdown();
        GTEST_SKIP() << "developer commands are not offered in a release build";
    }
    EXPECT_TRUE(Duvevoze::Common::CommandRegistry::Instance().Find("listconfig").has_value());

    // "setversion" against the real feature service: 4.30 is Maze's minimum
    // and applies at once; 4.31 is nobody's and waits for the next start.
    int versionEvents = 0;
    // The handler refers to the local counter, so it is removed before the test returns.
    auto onVersion = DomainEvents::RegisterDomainEventHandler<VersionUpdatedEvent>(
        [&](const VersionUpdatedEvent&) { ++versionEvents; });
    auto& commands = Duvevoze::Common::CommandRegistry::Instance();
    // The command takes the short form and stores the full one, "4.30.0", the text that matches a
    // minimum in the service.
    commands.Execute("setversion 4.30");
    EXPECT_EQ(versionEvents, 1);
    EXPECT_EQ(world.GetPrefs().GetString("Version.Override"), "4.30.0");
    // The override is stored all the same, but the event count stays at 1 because the running
    // version does not change.
    commands.Execute("setversion 4.31");
    EXPECT_EQ(versionEvents, 1);
    EXPECT_EQ(world.GetPrefs().GetString("Version.Override"), "4.31.0");
    FeatureService::Instance().SetFeature("Maze");
    EXPECT_TRUE(FeatureService::Instance().HasFeature("Maze")) << "4.30.0 applied, 4.31.0 not yet";
    commands.Execute("resetversion");
    EXPECT_FALSE(world.GetPrefs().HasKey("Version.Override"));

    world.Shutdown();
    ::Zidavo::Client::WakeUpProviders::ClearForTests();
    DiskBasedCache::CacheVersionSuffix = previousSuffix;
    DomainEvents::RemoveAllHandlers();
    Duvevoze::Common::CommandRegistry::Instance().Clear();
}

}  // namespace
