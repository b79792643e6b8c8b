#pragma once
// A world of the platform tests' own, with the platform library's
// process-wide state (the platform object, step providers, message
// receivers) reset before and after each test.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/World.h"
#include "platform/talvion/PlatformSteps.h"
#include "platform/talvion/TPMessages.h"
#include "platform/talvion/TPRemoteConfig.h"
#include "platform/talvion/UserSegmentManager.h"
#include "platform/talvion/TalvionPlatform.h"
#include "platform/talvion/TalvionPlatformConfig.h"
#include "tests/support/QuietWorld.h"

namespace Talvion::Testing {

// A configuration string with every field set to "v-" + its key.
std::string FullConfigString();
std::string ConfigStringWithout(const std::string& key);
std::string Base64(const std::string& text);

class TalvionFixture : public ::testing::Test {
protected:
    // Fetches go to a closed loopback port unless a test serves them.
    TalvionFixture() {
        ResetAll();
        TPRemoteConfig::URL_ROOT = "http://127.0.0.1:9";
        UserSegmentManager::UrlRoot = "http://127.0.0.1:9/segments/user";
    }
    ~TalvionFixture() override { ResetAll(); }

    static void ResetAll() {
        TalvionPlatform::ResetForTests();
        PlatformStepProviders::ClearForTests();
        TPMessages::Instance().ResetForTests();
    }

    // A second platform in the same world: the first one's objects removed.
    void FreshPlatform() {
        ResetAll();
        for (const char* name : {TalvionPlatform::ObjectName, "AdsManager"})
            while (Engine::GameObject* object = world.FindObject(name)) world.DestroyImmediate(*object);
        world.GetNativeBridge().Reset();
        world.GetConsole().Clear();
    }

    void PackConfig(const std::string& appKey, bool productionMode = false) {
        world.GetResources().SetText(TalvionPlatformConfig::ResourceName,
                                     TalvionPlatformConfig::PackedText(appKey, productionMode));
    }
    // Steps frames (1/60 s of fake time) until done() or about 10 real seconds.
    bool StepUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 2000; ++i) {
            if (done()) return true;
            world.Step(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    bool Logged(Engine::LogChannel channel, const std::string& fragment) {
        return world.GetConsole().Contains(channel, fragment);
    }
    bool LoggedAnywhere(const std::string& fragment) {
        for (const auto& line : world.GetConsole().Lines())
            if (line.text.find(fragment) != std::string::npos) return true;
        return false;
    }

    Engine::World world{DiceTests::QuietWorld()};
};

}  // namespace Talvion::Testing
