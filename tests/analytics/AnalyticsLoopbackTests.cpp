// The client's analytics component against the loopback collector: real
// sockets, so the waits are real with generous bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <thread>

#include <msgpack.hpp>

#include "analytics/AnalyticsServiceAndroid.h"
#include "engine/GameObject.h"
#include "engine/SystemInfo.h"
#include "engine/World.h"
#include "platform/talvion/TPRemoteConfig.h"
#include "devserver/LoopbackCollector.h"
#include "tests/support/QuietWorld.h"

namespace Talvion {
namespace {

namespace fs = std::filesystem;

// Runs the real analytics component inside a stepped world against a collector listening on
// localhost, so each test sees what goes over the sockets. A test sets the static settings,
// instantiates the component on a world object, steps frames with StepUntil until a condition
// holds, then checks the collector's records, the service's counters and the batch files on disk.
// The settings are static and outlive a component, so they go in before Instantiate and the
// destructor clears the ones a later test must not inherit.
class AnalyticsLoopbackTest : public ::testing::Test {
protected:
    AnalyticsLoopbackTest() {
        // A fresh id in the folder name keeps one test's stored batches and preferences apart from
        // another's, which the exact counts of StoredBatches rely on.
        _dir = fs::temp_directory_path() / ("dice-analytics-" + NewBatchId());
        world.GetApplication().SetPersistentDataPath(_dir);
        AnalyticsServiceAndroid::ApiKey = "testkey";
        AnalyticsServiceAndroid::BuildType = AnalyticsBuildType::Debug;
        // Members are built before this body runs, so the collector already has its port. The host
        // is given without the key; requests arrive with "testkey." put in front.
        AnalyticsServiceAndroid::EventCollectorHost = "localhost:" + std::to_string(collector.Port());
    }
    // The body runs before the members are destroyed, so the world and the collector still exist
    // while the static state is reset.
    ~AnalyticsLoopbackTest() override {
        AnalyticsServiceAndroid::ResetForTests();
        AnalyticsServiceAndroid::IsStrictMode = false;
        AnalyticsServiceAndroid::ApiKey.clear();
        AnalyticsServiceAndroid::EventCollectorHost.clear();
        AnalyticsServiceAndroid::RegistrationHost.clear();
        // The overload taking an error code reports a failed removal instead of throwing, since an
        // exception leaving a destructor would end the whole test run.
        std::error_code ignored;
        fs::remove_all(_dir, ignored);
    }
    // Batch files on the device (the folder also holds the preferences).
    size_t StoredBatches() const {
        // Searches subfolders too. The iterator throws when the folder does not exist, so the
        // tests call this only after a batch has been through the service.
        size_t n = 0;
        for (const auto& entry : fs::recursive_directory_iterator(_dir))
            if (entry.path().extension() == ".batch") ++n;
        return n;
    }
    // Two clocks are at work: the component sees dt per frame, while the limit is 20 s of real
    // time. The condition is tested before the limit and before a step, so one that already holds
    // returns true without advancing the world. The 2 ms sleep gives the sockets real time to
    // work; at dt 0.1, ten seconds of frame time are 100 steps, or about 0.2 s of sleeping.
    bool StepUntil(const std::function<bool()>& done, float dt = 1.0f / 60) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            world.Step(dt);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Setting the token by hand means a batch can go out without a registration, and Flush sends
    // the single event on its way at once. The returned service belongs to the component, so the
    // reference is good only while its game object lives.
    AnalyticsService& Start() {
        auto& component = AnalyticsServiceAndroid::Instantiate(world.CreateObject("TalvionPlatform"));
        AnalyticsService& service = component.Service();
        service.SetDeviceToken("dev-token");
        service.TrackEvent(AnalyticsEventType::Game, "Open", AnalyticsEventPriority::Low, TrackArgs{"a", 1});
        service.Flush();
        return service;
    }

    // Declared before the world so that it is destroyed after it: the component never outlives the
    // server it posts to.
    Dice::Testing::LoopbackCollector collector;
    Engine::World world{DiceTests::QuietWorld()};
    fs::path _dir;
};

TEST_F(AnalyticsLoopbackTest, ABatchReachesTheCollectorUnderTheKeysHostAndIsThenDeleted) {
    AnalyticsService& service = Start();
    ASSERT_TRUE(StepUntil([&] { return service.NumBatchesPosted() == 1; }));
    const auto batches = collector.Batches();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].Host, "testkey.localhost:" + std::to_string(collector.Port()));
    EXPECT_EQ(batches[0].Path, "/event");
    EXPECT_EQ(batches[0].ContentType, "application/x-msgpack");
    // The handle owns the unpacked objects and root only refers into them, so the handle must stay
    // in scope for the checks below.
    auto handle = msgpack::unpack(reinterpret_cast<const char*>(batches[0].Body.data()), batches[0].Body.size());
    const auto& root = handle.get().via.array;
    EXPECT_EQ(root.ptr[0].as<std::string>(), "dev-token");
    // The batch is an array read by position: element 0 is the token, element 4 the events, and
    // element 3 of an event its name. "Open" was tracked and "open" arrives, so names are
    // lower-cased on the way.
    EXPECT_EQ(root.ptr[4].via.array.ptr[0].via.array.ptr[3].as<std::string>(), "open");
    // The posted count alone does not say that the batch's file is gone, so posting has to end
    // before the files are counted.
    EXPECT_TRUE(StepUntil([&] { return !service.IsPosting(); }));
    EXPECT_EQ(StoredBatches(), 0u);
}

TEST_F(AnalyticsLoopbackTest, StrictModeSetBeforeCreationReachesTheHeaders) {
    // No frame is stepped in this test: the flag has to show in the headers as soon as Instantiate
    // returns.
    AnalyticsServiceAndroid::IsStrictMode = true;
    auto& component = AnalyticsServiceAndroid::Instantiate(world.CreateObject("TalvionPlatform"));
    const auto& headers = component.Service().Headers();
    ASSERT_TRUE(headers.contains("X-Varnex-Strict-Mode"));
    EXPECT_EQ(headers.at("X-Varnex-Strict-Mode"), "true");
    EXPECT_EQ(headers.at("x-talvion-varnex-auth"), "testkey");
}

// Creation finds the object's remote configuration (or adds one); the
// repository is made as start-up begins, in the persistent data folder.
TEST_F(AnalyticsLoopbackTest, CreationTakesTheObjectsRemoteConfigAndStartUpMakesTheRepository) {
    Engine::GameObject& bare = world.CreateObject("TalvionPlatform");
    AnalyticsServiceAndroid::Instantiate(bare);
    EXPECT_NE(bare.GetComponent<TPRemoteConfig>(), nullptr) << "added when the object had none";
    ASSERT_NE(AnalyticsServiceAndroid::Instance()->Service().BatchRepository(), nullptr);
    EXPECT_NE(dynamic_cast<AndroidEventBatchRepository*>(AnalyticsServiceAndroid::Instance()->Service().BatchRepository().get()),
              nullptr);
    // A frame runs after Destroy so that the first platform object is gone before the second one
    // is set up.
    bare.Destroy();
    world.Step(1.0f / 60);

    Engine::GameObject& host = world.CreateObject("TalvionPlatform");
    TPRemoteConfig& own = host.AddComponent<TPRemoteConfig>();
    own.reportClientMetricsEnabled = true;
    own.clientMetricsSamplingDevicePercentage = 100;
    auto& component = AnalyticsServiceAndroid::Instantiate(host);
    // Comparing addresses shows that the existing component was taken and not a second one added
    // beside it.
    EXPECT_EQ(host.GetComponent<TPRemoteConfig>(), &own);
    // Its switches are the ones the service reads: a token beginning "ff" is in bucket 100.
    component.Service().SetDeviceToken("ff-token");
    // Bucket 100 against 100 percent tests the limit itself; a strict less-than would leave this
    // device out.
    EXPECT_TRUE(component.Service().ShouldReportClientMetrics());
}

TEST_F(AnalyticsLoopbackTest, RefusalsAreFinalAfterOnePost) {
    for (int status : {401, 400, 413, 504}) {
        SCOPED_TRACE(status);
        collector.PushStatus(status);
        // The collector keeps its records across the passes, so counts are taken relative to this
        // one: 0, 1, 2, then 3 before each start.
        const size_t before = collector.Batches().size();
        AnalyticsService& service = Start();
        // The collector records a batch before the service has dealt with the answer, so both
        // conditions are needed.
        ASSERT_TRUE(StepUntil([&] { return collector.Batches().size() == before + 1 && !service.IsPosting(); }));
        // Sixty frames make 1 s of frame time, four times the retry delay.
        for (int i = 0; i < 60; ++i) world.Step(1.0f / 60);  // a retry would come 0.25 s later
        EXPECT_EQ(collector.Batches().size(), before + 1);
        EXPECT_EQ(service.NumBatchesPosted(), 0);
        EXPECT_EQ(StoredBatches(), 0u);  // deleted
        AnalyticsServiceAndroid::Instance()->GetGameObject().Destroy();
        world.Step(1.0f / 60);
    }
}

TEST_F(AnalyticsLoopbackTest, AnUnansweredCollectorGetsFourPostsAndTheBatchStaysForTheNextResume) {
    // Status 0 leaves a post unanswered. Four are queued, for the first post and three retries;
    // the fifth post finds the queue empty and is accepted.
    for (int i = 0; i < 4; ++i) collector.PushStatus(0);
    AnalyticsService& service = Start();
    ASSERT_TRUE(StepUntil([&] { return collector.Batches().size() == 4 && !service.IsPosting(); }));
    EXPECT_EQ(service.NumBatchesPosted(), 0);
    EXPECT_EQ(StoredBatches(), 1u);  // kept stored

    // False means the application resumes, which makes the service take up the stored batch again.
    service.HandleApplicationPaused(false);
    ASSERT_TRUE(StepUntil([&] { return service.NumBatchesPosted() == 1; }));
    EXPECT_EQ(collector.Batches().size(), 5u);
    // The stored batch is sent again byte for byte, not packed anew.
    EXPECT_EQ(collector.Batches()[4].Body, collector.Batches()[0].Body);
}

TEST_F(AnalyticsLoopbackTest, AFirstStartRegistersStoresTheTokenAndPostsWithIt) {
    AnalyticsServiceAndroid::RegistrationHost = "localhost:" + std::to_string(collector.Port());
    // A 500 is tried again, unlike the 401 and 400 that end the step in
    // RefusedRegistrationsEndTheDeviceTokenStep.
    collector.PushRegisterStatus(500);  // the first attempt fails; the next, a second later, succeeds
    std::vector<std::string> announced;
    AnalyticsServiceAndroid::OnDeviceTokenReceived().Add([&](const std::string& t) { announced.push_back(t); });
    auto& component = AnalyticsServiceAndroid::Instantiate(world.CreateObject("TalvionPlatform"));
    AnalyticsService& service = component.Service();
    // Large frames: the wait for an advertising id that never comes is 10 s of frame time.
    ASSERT_TRUE(StepUntil([&] { return component.DeviceTokenStepEnded(); }, 0.1f));
    EXPECT_EQ(service.DeviceToken(), "loopback-device-token-0001");
    EXPECT_EQ(announced, std::vector<std::string>{"loopback-device-token-0001"});
    EXPECT_EQ(world.GetPrefs().GetString("Talvion.Analytics.DeviceToken"), "loopback-device-token-0001");

    const auto registrations = collector.Registrations();
    ASSERT_EQ(registrations.size(), 2u);
    EXPECT_EQ(registrations[1].Host, "testkey.localhost:" + std::to_string(collector.Port()));
    EXPECT_EQ(registrations[1].Auth, "testkey");
    const auto& properties = registrations[1].Properties;
    // Stops the test here if the list is short, as the checks below index up to 9. They also fix
    // the order of the properties, not just their presence.
    ASSERT_GE(properties.size(), 10u);
    EXPECT_EQ(properties[0], (std::pair<std::string, std::string>{"sys.platform", "android"}));
    EXPECT_EQ(properties[1], (std::pair<std::string, std::string>{"sys.store", "Google"}));
    EXPECT_EQ(properties[9], (std::pair<std::string, std::string>{"sys.build", "Debug"}));
    for (const auto& [key, value] : properties) EXPECT_NE(key, "sys.google_advertising_id");  // none within 10 s

    // The standard properties wait among the pending events and go with the token.
    ASSERT_TRUE(StepUntil([&] { return service.NumPendingEvents() > 0; }));  // the next start-up step
    service.Flush();
    ASSERT_TRUE(StepUntil([&] { return service.NumBatchesPosted() == 1; }));
    const auto batch = collector.Batches().back();
    auto handle = msgpack::unpack(reinterpret_cast<const char*>(batch.Body.data()), batch.Body.size());
    const auto& root = handle.get().via.array;
    EXPECT_EQ(root.ptr[0].as<std::string>(), "loopback-device-token-0001");
    std::vector<std::string> names;
    for (uint32_t i = 0; i < root.ptr[4].via.array.size; ++i) {
        const auto& name = root.ptr[4].via.array.ptr[i].via.array.ptr[3];
        // Converting a value of another type to a string would throw, so events whose name is not
        // a string are passed over.
        if (name.type == msgpack::type::STR) names.push_back(name.as<std::string>());
    }
    EXPECT_NE(std::find(names.begin(), names.end(), "sys.sdk_version"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "sys.network_state"), names.end());
}

// The graphics device goes as the engine reports it: vendor, a space and
// name, and its memory in MB.
TEST_F(AnalyticsLoopbackTest, TheGraphicsDeviceIsReportedAsTheEngineNamesIt) {
    // These values are static and shared with other tests. A destructor puts them back even when a
    // failed ASSERT returns early.
    struct Restore {
        ~Restore() {
            Engine::SystemInfo::graphicsDeviceVendor = "Headless";
            Engine::SystemInfo::graphicsDeviceName = "Null Device";
            Engine::SystemInfo::graphicsMemorySize = 0;
        }
    } restore;
    Engine::SystemInfo::graphicsDeviceVendor = "Acme";
    Engine::SystemInfo::graphicsDeviceName = "GPU9 Mobile";
    Engine::SystemInfo::graphicsMemorySize = 2048;
    AnalyticsServiceAndroid::RegistrationHost = "localhost:" + std::to_string(collector.Port());
    auto& component = AnalyticsServiceAndroid::Instantiate(world.CreateObject("TalvionPlatform"));
    AnalyticsService& service = component.Service();
    ASSERT_TRUE(StepUntil([&] { return component.DeviceTokenStepEnded(); }, 0.1f));
    ASSERT_TRUE(StepUntil([&] { return service.NumPendingEvents() > 0; }));
    service.Flush();
    ASSERT_TRUE(StepUntil([&] { return service.NumBatchesPosted() == 1; }));
    const auto batch = collector.Batches().back();
    auto handle = msgpack::unpack(reinterpret_cast<const char*>(batch.Body.data()), batch.Body.size());
    const auto& events = handle.get().via.array.ptr[4].via.array;
    // The stored objects are shallow views into the handle's memory, so the map must not be used
    // after the handle is gone.
    std::map<std::string, msgpack::object> values;  // each device property's value by its name
    for (uint32_t i = 0; i < events.size; ++i) {
        const auto& event = events.ptr[i].via.array;
        if (event.ptr[3].type != msgpack::type::STR || event.ptr[5].type != msgpack::type::MAP) continue;
        const std::string name = event.ptr[3].as<std::string>();
        // A device property travels as an event whose map holds an entry under the event's own
        // name: the event "sys.gpu_name" carries "sys.gpu_name" with "Acme GPU9 Mobile". Entries
        // under other keys are ignored.
        for (uint32_t k = 0; k < event.ptr[5].via.map.size; ++k)
            if (event.ptr[5].via.map.ptr[k].key.as<std::string>() == name) values[name] = event.ptr[5].via.map.ptr[k].val;
    }
    // Checked first because operator[] would insert an empty object for a missing name, and
    // converting that would throw.
    ASSERT_TRUE(values.count("sys.gpu_name")) << "device properties: " << values.size();
    EXPECT_EQ(values["sys.gpu_name"].as<std::string>(), "Acme GPU9 Mobile");
    ASSERT_TRUE(values.count("sys.graphics_memory"));
    EXPECT_EQ(values["sys.graphics_memory"].as<int>(), 2048);
    // The value is also kept in the preferences, under the property's name with a prefix.
    EXPECT_EQ(world.GetPrefs().GetString("Talvion.Analytics.sys.gpu_name"), "Acme GPU9 Mobile");
}

TEST_F(AnalyticsLoopbackTest, RefusedRegistrationsEndTheDeviceTokenStep) {
    AnalyticsServiceAndroid::RegistrationHost = "localhost:" + std::to_string(collector.Port());
    for (int status : {401, 400}) {
        SCOPED_TRACE(status);
        collector.PushRegisterStatus(status);
        const size_t before = collector.Registrations().size();
        auto& component = AnalyticsServiceAndroid::Instantiate(world.CreateObject("TalvionPlatform"));
        ASSERT_TRUE(StepUntil([&] { return component.DeviceTokenStepEnded(); }, 0.1f));
        // After a refusal the step counts as ended although there is no token, so
        // DeviceTokenStepEnded alone does not mean that one was received.
        EXPECT_FALSE(component.Service().DeviceToken());
        EXPECT_EQ(collector.Registrations().size(), before + 1);
        component.GetGameObject().Destroy();
        world.Step(1.0f / 60);
    }
}

// The client metrics' "time_in_scene" counts from the frame the active scene
// was loaded, also when that was in the middle of a sampling window.
TEST_F(AnalyticsLoopbackTest, TheMetricsSceneCountsFromTheFrameItWasLoaded) {
    world.RegisterScene("Lobby", [](Engine::Scene&) {});
    world.RegisterScene("Board", [](Engine::Scene&) {});
    // The platform object lives in the first scene, which stays loaded.
    auto& component = AnalyticsServiceAndroid::Instantiate(world.CreateObject("TalvionPlatform"));
    world.SetActiveScene(*world.LoadScene("Lobby", Engine::LoadSceneMode::Additive));
    for (int i = 0; i < 50; ++i) world.Step(0.1f);
    EXPECT_EQ(component.MetricsScene().Name, "Lobby");
    // Fifty frames of 0.1 s are 5.0 s, less the frame in which the load is first seen. The
    // tolerance of 0.15 covers one frame either way.
    EXPECT_NEAR(component.MetricsScene().TimeInScene, 4.9f, 0.15f);

    world.SetActiveScene(*world.LoadScene("Board", Engine::LoadSceneMode::Additive));
    // Asked before a frame has watched the change: just loaded.
    EXPECT_EQ(component.MetricsScene().Name, "Board");
    EXPECT_EQ(component.MetricsScene().TimeInScene, 0.0f);
    for (int i = 0; i < 30; ++i) world.Step(0.1f);
    EXPECT_EQ(component.MetricsScene().Name, "Board");
    EXPECT_NEAR(component.MetricsScene().TimeInScene, 3.0f, 0.15f);

    world.SetActiveScene(*world.FindScene("Lobby"));  // back to a scene loaded before: from its load
    for (int i = 0; i < 10; ++i) world.Step(0.1f);
    EXPECT_EQ(component.MetricsScene().Name, "Lobby");
    // Time goes on while another scene is active: 50 + 30 + 10 frames are 9.0 s, less the first
    // frame. Counting from the activation would give about 1.
    EXPECT_NEAR(component.MetricsScene().TimeInScene, 8.9f, 0.15f);

    // No frame runs between unloading and loading, so the name looks unchanged from one frame to
    // the next. A count kept by name alone would go on to about 9.9 instead of starting again.
    world.UnloadScene("Lobby");  // loaded again: counted afresh
    world.SetActiveScene(*world.LoadScene("Lobby", Engine::LoadSceneMode::Additive));
    for (int i = 0; i < 10; ++i) world.Step(0.1f);
    EXPECT_NEAR(component.MetricsScene().TimeInScene, 1.0f, 0.15f);
}

}  // namespace
}  // namespace Talvion
