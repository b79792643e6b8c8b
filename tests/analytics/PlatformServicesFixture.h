#pragma once
// A started platform object with the experiment service (and whatever else a
// test registers before Start), the experiments client's stand-in installed,
// and every process-wide piece put back afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "analytics/AttributionWrapper.h"
#include "analytics/ExperimentService.h"
#include "analytics/ExperimentWiring.h"
#include "engine/World.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/ExperimentsSdk.h"
#include "platform/talvion/PlatformSteps.h"
#include "platform/talvion/TPMessages.h"
#include "platform/talvion/TPRemoteConfig.h"
#include "platform/talvion/TalvionPlatform.h"
#include "platform/talvion/TalvionPlatformConfig.h"
#include "platform/talvion/UserSegmentManager.h"
#include "tests/support/QuietWorld.h"
#include "tests/support/TalvionConfigText.h"

namespace Talvion::Testing {

// Every field "v-" + its key.
inline nlohmann::json AllConfigFields() {
    nlohmann::json object = nlohmann::json::object();
// The list macro expands this once for each entry, so a key "abc" gets the value "v-abc" and a
// value seen later in a call can be traced to its field.
#define TALVION_TEST_FIELD(field, key) object[key] = std::string("v-") + key;
    TALVION_CONFIG_FIELDS(TALVION_TEST_FIELD)
#undef TALVION_TEST_FIELD
    return object;
}

class PlatformServicesFixture : public ::testing::Test {
protected:
    PlatformServicesFixture() {
        ResetAll();
        TPRemoteConfig::URL_ROOT = "http://127.0.0.1:9";
        UserSegmentManager::UrlRoot = "http://127.0.0.1:9/segments/user";
        Sdk::ExperimentsSdk::Install(sdk);
        Sdk::AttributionSdk::Install(attributionSdk);
    }
    ~PlatformServicesFixture() override { ResetAll(); }

    static void ResetAll() {
        TalvionPlatform::ResetForTests();
        PlatformStepProviders::ClearForTests();
        TPMessages::Instance().ResetForTests();
        Sdk::ExperimentsSdk::Install(nullptr);
        ExperimentService::ResetForTests();
        AttributionWrapper::ResetForTests();
        Sdk::AttributionSdk::Install(nullptr);
    }

    // Packs the configuration and starts the platform with the experiment steps.
    void Start(const nlohmann::json& fields = AllConfigFields(), bool productionMode = false) {
        world.GetResources().SetText(TalvionPlatformConfig::ResourceName,
                                     TalvionPlatformConfig::PackedText(ConfigString(fields), productionMode));
        RegisterExperimentPlatformSteps();
        platform = &TalvionPlatform::Instance();
        experiments = ExperimentsOf(*platform);
        // On failure this ends Start, not the test that called it.
        ASSERT_NE(experiments, nullptr);
    }
    void Frames(int n) {
        DiceTests::StepFrames(world, n);
    }
    // The names of the events the client was asked to track, in order.
    std::vector<std::string> TrackedNames() const {
        std::vector<std::string> names;
        for (const auto& call : sdk->CallsOf("Track")) names.push_back(call.Args[0].get<std::string>());
        return names;
    }
    bool Logged(Engine::LogChannel channel, const std::string& fragment) {
        return world.GetConsole().Contains(channel, fragment);
    }
    // Matches a fragment anywhere in a line and ignores the channel, unlike Logged.
    bool LoggedAnywhere(const std::string& fragment) {
        for (const auto& line : world.GetConsole().Lines())
            if (line.text.find(fragment) != std::string::npos) return true;
        return false;
    }

    Engine::World world{DiceTests::QuietWorld()};
    std::shared_ptr<Sdk::ExperimentsSdk> sdk = std::make_shared<Sdk::ExperimentsSdk>();
    std::shared_ptr<Sdk::AttributionSdk> attributionSdk = std::make_shared<Sdk::AttributionSdk>();
    TalvionPlatform* platform = nullptr;
    ExperimentService* experiments = nullptr;
};

}  // namespace Talvion::Testing
