// Registered singletons (gates, the features-updated pass) and the start-up's
// developer commands through the command registry.
#include <gtest/gtest.h>

#include "core/startup/RegisteredSingleton.h"
#include "tests/core/startup_Fixture.h"

using namespace Zidavo::Client;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::FeaturesUpdatedEvent;
using Duvevoze::Common::CommandRegistry;
using Duvevoze::Common::LogLevel;
using Duvevoze::Common::LogManager;

namespace StartupTests {

// Stand-ins named like two of the registered singletons, registered under the
// singleton library only by these tests.
class AwardsManager : public Engine::Component {
    ENGINE_CLASS(AwardsManager, Engine::Component)
public:
    // No feature name is given, so this one is ungated and exists as soon as start-up has run.
    static void Describe(Engine::ClassBuilder<AwardsManager>& c) { c.Mark<RegisteredSingleton>(); }
};
class TreeClimbManager : public Engine::Component, public Duvevoze::Common::ICommandHandler {
    ENGINE_CLASS(TreeClimbManager, Engine::Component)
public:
    // The name ties this singleton to the TreeClimb feature; it is created only once the gate
    // answers yes for that name.
    static void Describe(Engine::ClassBuilder<TreeClimbManager>& c) { c.Mark<RegisteredSingleton>("TreeClimb"); }
    // The handler does nothing, because the test only looks the command up to see that a singleton
    // created late still gets registered.
    std::vector<Duvevoze::Common::CommandHandlerAttribute> Commands() override {
        return {{"climb", "Test command", [](Duvevoze::Common::CommandHandlerAttribute::Args) {}}};
    }
};
// Inherits the mark but does not carry it itself: never a singleton.
class GamesManager : public AwardsManager {
    ENGINE_CLASS(GamesManager, AwardsManager)
};

namespace {

class SingletonsTest : public StartupFixture {
protected:
    // Runs after the base fixture has reset the shared state and before a test calls Start, so the
    // types are known when the component wakes. A new fixture is built for each test, so the same
    // types are registered again within one process and must still yield one component each.
    SingletonsTest() {
        auto& types = Engine::TypeRegistry::Instance();
        types.Register<AwardsManager>(Bootstrap::SingletonLibrary);
        types.Register<TreeClimbManager>(Bootstrap::SingletonLibrary);
        types.Register<GamesManager>(Bootstrap::SingletonLibrary);
    }
    template <class T>
    std::size_t CountOn(Bootstrap& b) {
        // Needs a Bootstrap that has already made its singletons object, since the pointer is
        // followed without a check.
        return b.SingletonsObject()->GetComponents<T>().size();
    }
};

TEST_F(SingletonsTest, GatedSingletonAppearsOnceWhenItsFeatureTurnsOn) {
    auto gate = InstallGate();
    auto& b = Start();
    ASSERT_NE(b.SingletonsObject(), nullptr);
    EXPECT_EQ(b.SingletonsObject()->Name(), "Singletons");
    EXPECT_EQ(CountOn<AwardsManager>(b), 1u) << "ungated: created at once";
    EXPECT_EQ(CountOn<TreeClimbManager>(b), 0u);
    EXPECT_EQ(b.SingletonsObject()->GetComponents<GamesManager>().size(), 0u) << "inherited mark does not count";

    // The gate's set is still empty here, so the event alone must create nothing.
    DomainEvents::Raise(FeaturesUpdatedEvent{});
    EXPECT_EQ(CountOn<TreeClimbManager>(b), 0u) << "still off";

    gate->On.insert("TreeClimb");
    DomainEvents::Raise(FeaturesUpdatedEvent{});
    // The repeated event checks that a singleton already created is not added a second time.
    DomainEvents::Raise(FeaturesUpdatedEvent{});
    EXPECT_EQ(CountOn<TreeClimbManager>(b), 1u);
    EXPECT_TRUE(CommandRegistry::Instance().Find("climb").has_value()) << "a late singleton offers its commands";
    // TreeClimbManager has left the list by now. GamesManager stays in it, as it has no mark of
    // its own.
    ASSERT_EQ(b.SkippedFeatureGatedSingletonTypes().size(), 1u);
    EXPECT_EQ(b.SkippedFeatureGatedSingletonTypes()[0]->Name(), "GamesManager");

    gate->On.clear();
    DomainEvents::Raise(FeaturesUpdatedEvent{});
    EXPECT_EQ(CountOn<TreeClimbManager>(b), 1u) << "a feature turning off removes nothing";
}

// No gate is installed here, and the fixture's destructor unregisters the one an earlier test may
// have used.
TEST_F(SingletonsTest, WithoutAFeatureServiceEveryGatedSingletonWaits) {
    auto& b = Start();
    EXPECT_EQ(CountOn<TreeClimbManager>(b), 0u);
    EXPECT_TRUE(Logged("No feature service"));
}

class CommandsTest : public StartupFixture {
protected:
    // Returns what the registry reports: false for an unknown command or a refused argument. Tests
    // that ignore it check the log or the changed state instead.
    bool Run(const std::string& line) { return CommandRegistry::Instance().Execute(line); }
};

TEST_F(CommandsTest, LogAcceptsOnlyTheLowerCaseNames) {
    Start();
    Run("log Debug");
    EXPECT_TRUE(Logged("Invalid log level - ignoring"));
    // A refused name leaves the level as it was.
    EXPECT_EQ(LogManager::Instance().LogLevel(), LogLevel::Info);
    Run("log debug");
    EXPECT_EQ(LogManager::Instance().LogLevel(), LogLevel::Debug);
    EXPECT_TRUE(Logged("Logging now set to Debug"));
    Run("log fatal");
    EXPECT_EQ(LogManager::Instance().LogLevel(), LogLevel::Fatal);
}

TEST_F(CommandsTest, SetVersionPersistsAndWarnsWhenNoFeatureHasIt) {
    auto gate = InstallGate();
    gate->ValidVersions = {"4.30.0"};
    Start();
    LogManager::Instance().SetLogLevel(LogLevel::Trace);

    // The short form is padded before use: 4.30 becomes 4.30.0, which is the spelling the gate is
    // asked about and the one saved.
    Run("setversion 4.30");
    EXPECT_EQ(world.GetPrefs().GetString("Version.Override"), "4.30.0");
    EXPECT_TRUE(Logged("Setting new version to 4.30.0"));
    // Has to come before the next command, because the log keeps growing and 4.31 adds this very
    // text.
    EXPECT_FALSE(Logged("has no feature directly associated"));

    // 4.31.0 is not among the gate's valid versions, yet it is still saved and passed on; the
    // warning blocks nothing.
    Run("setversion 4.31");
    EXPECT_EQ(world.GetPrefs().GetString("Version.Override"), "4.31.0");
    EXPECT_TRUE(Logged("Warning: Version 4.31.0 has no feature directly associated with it."));
    EXPECT_EQ(gate->SetVersionCalls, (std::vector<std::string>{"4.30.0", "4.31.0"}));

    Run("setversion four");
    EXPECT_TRUE(Logged("Invalid version format: four, please enter a version in the format x.y.z."));
    // Text that is no version leaves the earlier override in place.
    EXPECT_EQ(world.GetPrefs().GetString("Version.Override"), "4.31.0");

    Run("resetversion");
    EXPECT_TRUE(Logged("Resetting version to 4.32.3"));
    EXPECT_FALSE(world.GetPrefs().HasKey("Version.Override"));
    EXPECT_EQ(gate->SetVersionCalls.back(), "4.32.3");
}

TEST_F(CommandsTest, EngineCommandsAndPusherStatus) {
    world.GetApplication().SetVersion("4.32.3");
    Start();
    LogManager::Instance().SetLogLevel(LogLevel::Trace);
    // Switched on first, so that the command has something to turn off.
    world.GetInput().SetMultiTouchEnabled(true);
    EXPECT_TRUE(Run("targetframerate 30"));
    EXPECT_EQ(world.GetApplication().TargetFrameRate(), 30);
    // The frame rate command also sets the vertical sync count to 0.
    EXPECT_EQ(world.GetApplication().VSyncCount(), 0);
    EXPECT_TRUE(Run("timescale 0.5"));
    EXPECT_FLOAT_EQ(world.GetTime().TimeScale(), 0.5f);
    EXPECT_TRUE(Run("disablemultitouch"));
    EXPECT_FALSE(world.GetInput().MultiTouchEnabled());
    EXPECT_TRUE(Run("pusher"));
    EXPECT_TRUE(Logged("Pusher enabled: True"));
    EXPECT_FALSE(Run("targetframerate fast")) << "a bad argument is refused";
    EXPECT_FALSE(Run("nosuchcommand"));
    // The seven are log, setversion, resetversion, targetframerate, timescale, disablemultitouch
    // and pusher. A new start-up command changes this count.
    EXPECT_EQ(CommandRegistry::Instance().AllCommands().size(), 7u);
}

TEST_F(CommandsTest, AReleaseBuildOffersNoDeveloperCommands) {
    // Start restores the default policy and then calls this function before the component wakes,
    // so the release flag is seen in time.
    Start([](Bootstrap& b) { b.Policy().ReleaseBuild = true; });
    EXPECT_FALSE(CommandRegistry::Instance().Find("setversion"));
}

TEST_F(CommandsTest, ATornDownHandlerIsNoLongerOffered) {
    auto& b = Start();
    EXPECT_TRUE(CommandRegistry::Instance().Find("pusher"));
    // Destroys the component b refers to, so only the registry is asked afterwards.
    world.DestroyImmediate(b.GetGameObject());
    EXPECT_FALSE(CommandRegistry::Instance().Find("pusher"));
}

}  // namespace
}  // namespace StartupTests
