// The client's analytics component against the loopback collector: real
// sockets, so the waits are real with generous bounds.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include <msgpack.hpp>

#include "analytics/AnalyticsServiceAndroid.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "tests/support/LoopbackCollector.h"

namespace Talvion {
namespace {

namespace fs = std::filesystem;

class AnalyticsLoopbackTest : public ::testing::Test {
protected:
    static Engine::WorldOptions Quiet() {
        Engine::WorldOptions o;
        o.echoConsole = false;
        return o;
    }
    AnalyticsLoopbackTest() {
        _dir = fs::temp_directory_path() / ("dice-analytics-" + NewBatchId());
        world.GetApplication().SetPersistentDataPath(_dir);
        AnalyticsServiceAndroid::ApiKey = "testkey";
        AnalyticsServiceAndroid::BuildType = AnalyticsBuildType::Debug;
        AnalyticsServiceAndroid::EventCollectorHost = "localhost:" + std::to_string(collector.Port());
    }
    ~AnalyticsLoopbackTest() override {
        AnalyticsServiceAndroid::ResetForTests();
        AnalyticsServiceAndroid::ApiKey.clear();
        AnalyticsServiceAndroid::EventCollectorHost.clear();
        std::error_code ignored;
        fs::remove_all(_dir, ignored);
    }
    bool StepUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            world.Step(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    AnalyticsService& Start() {
        auto& component = AnalyticsServiceAndroid::Instantiate(world.CreateObject("TalvionPlatform"));
        AnalyticsService& service = component.Service();
        service.SetDeviceToken("dev-token");
        service.TrackEvent(AnalyticsEventType::Game, "Open", AnalyticsEventPriority::Low, TrackArgs{"a", 1});
        service.Flush();
        return service;
    }

    Dice::Testing::LoopbackCollector collector;
    Engine::World world{Quiet()};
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
    auto handle = msgpack::unpack(reinterpret_cast<const char*>(batches[0].Body.data()), batches[0].Body.size());
    const auto& root = handle.get().via.array;
    EXPECT_EQ(root.ptr[0].as<std::string>(), "dev-token");
    EXPECT_EQ(root.ptr[4].via.array.ptr[0].via.array.ptr[3].as<std::string>(), "open");
    EXPECT_TRUE(StepUntil([&] { return !service.IsPosting(); }));
    EXPECT_TRUE(fs::is_empty(_dir));
}

TEST_F(AnalyticsLoopbackTest, RefusalsAreFinalAfterOnePost) {
    for (int status : {401, 400, 413, 504}) {
        SCOPED_TRACE(status);
        collector.PushStatus(status);
        const size_t before = collector.Batches().size();
        AnalyticsService& service = Start();
        ASSERT_TRUE(StepUntil([&] { return collector.Batches().size() == before + 1 && !service.IsPosting(); }));
        for (int i = 0; i < 60; ++i) world.Step(1.0f / 60);  // a retry would come 0.25 s later
        EXPECT_EQ(collector.Batches().size(), before + 1);
        EXPECT_EQ(service.NumBatchesPosted(), 0);
        EXPECT_TRUE(fs::is_empty(_dir));  // deleted
        AnalyticsServiceAndroid::Instance()->GetGameObject().Destroy();
        world.Step(1.0f / 60);
    }
}

TEST_F(AnalyticsLoopbackTest, AnUnansweredCollectorGetsFourPostsAndTheBatchStaysForTheNextResume) {
    for (int i = 0; i < 4; ++i) collector.PushStatus(0);
    AnalyticsService& service = Start();
    ASSERT_TRUE(StepUntil([&] { return collector.Batches().size() == 4 && !service.IsPosting(); }));
    EXPECT_EQ(service.NumBatchesPosted(), 0);
    EXPECT_FALSE(fs::is_empty(_dir));  // kept stored

    service.HandleApplicationPaused(false);
    ASSERT_TRUE(StepUntil([&] { return service.NumBatchesPosted() == 1; }));
    EXPECT_EQ(collector.Batches().size(), 5u);
    EXPECT_EQ(collector.Batches()[4].Body, collector.Batches()[0].Body);
}

}  // namespace
}  // namespace Talvion
