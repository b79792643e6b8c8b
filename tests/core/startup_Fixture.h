#pragma once
// A world, a log capture and clean class-wide start-up state for the
// start-up, configuration and scene tests; plus a feature gate whose answers
// the test sets.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/commands/CommandRegistry.h"
#include "core/config/AppConfig.h"
#include "core/config/FeatureGate.h"
#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "core/startup/Bootstrap.h"
#include "engine/World.h"
#include "tests/core/LogCapture.h"
#include "tests/support/QuietWorld.h"

namespace StartupTests {

class FakeFeatureGate : public Duvevoze::Client::Services::IFeatureGate {
public:
    std::set<std::string> On;
    std::set<std::string> ValidVersions;
    std::vector<std::string> SetVersionCalls;
    Duvevoze::Client::Services::FeatureVersionTable Versions;
    bool HasFeature(const std::string& feature) const override { return On.contains(feature); }
    void SetCanClientSupportFeature(std::function<bool(const std::string&)>) override {}
    void SetFeatureVersions(const Duvevoze::Client::Services::FeatureVersionTable& v) override { Versions = v; }
    bool IsValidVersion(const std::string& version) const override { return ValidVersions.contains(version); }
    void SetVersion(const std::string& version) override { SetVersionCalls.push_back(version); }
};

class StartupFixture : public ::testing::Test {
protected:
    StartupFixture() : world(DiceTests::QuietWorld()) { Reset(); }
    ~StartupFixture() override {
        world.Shutdown();
        Reset();
        Duvevoze::Common::CommonServiceFactory::Unregister<Duvevoze::Client::Services::IFeatureGate>();
    }

    static void Reset() {
        Zidavo::Client::WakeUpProviders::ClearForTests();
        Zidavo::Client::Bootstrap::ResetForTests();
        Zidavo::Client::AppConfig::ResetForTests();
        Zidavo::Client::SceneLoader::ResetForTests();
        Duvevoze::Common::CommandRegistry::Instance().Clear();
        Duvevoze::Client::Services::DomainEvents::RemoveAllHandlers();
    }

    std::shared_ptr<FakeFeatureGate> InstallGate() {
        auto gate = std::make_shared<FakeFeatureGate>();
        Duvevoze::Common::CommonServiceFactory::Register<Duvevoze::Client::Services::IFeatureGate>(gate);
        return gate;
    }

    // A start-up component whose settings `configure` sets before it wakes
    // (with the developer build policy and no experiments keys by default).
    template <class F>
    Zidavo::Client::Bootstrap& Start(F configure) {
        Engine::World::BuildScope scope(world);
        auto& object = world.CreateObject("Bootstrap");
        auto& bootstrap = object.AddComponent<Zidavo::Client::Bootstrap>();
        // The developer rules unless a test asks for the release ones, whatever this build is.
        bootstrap.Policy() = Zidavo::Client::BuildPolicy{};
        configure(bootstrap);
        return bootstrap;
    }
    Zidavo::Client::Bootstrap& Start() {
        return Start([](Zidavo::Client::Bootstrap&) {});
    }

    bool Logged(const std::string& fragment) const { return log.CountContaining(fragment) > 0; }
    int CountLogged(const std::string& fragment) const { return log.CountContaining(fragment); }

    CoreTests::LogCapture log;
    Engine::World world;
};

}  // namespace StartupTests
