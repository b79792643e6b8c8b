// Heartbeats on the engine's fake clock: the beat at each start, the
// interval, the back-fill after a short pause and the configuration switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/HeartbeatManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "platform/talvion/TPRemoteConfig.h"
#include "tests/support/QuietWorld.h"

namespace Talvion {
namespace {

// One sent heartbeat, normal or back-filled, in the order of sending; tests tell the two kinds
// apart by Context.
struct Beat {
    double At;            // game time when sent
    int64_t FileTime = 0;  // back-fill only
    std::string Context;   // empty for a normal beat
};

// Replaces just the two send methods, so the timing decisions under test are still those of
// HeartbeatManager.
class RecordingHeartbeat : public HeartbeatManager {
    ENGINE_CLASS(RecordingHeartbeat, HeartbeatManager)
public:
    void SendNormalHeartbeat() override { Beats->push_back({GetWorld().GetTime().Time(), 0, ""}); }
    void SendBackfillHeartbeat(int64_t fileTimeUtc, const std::string& context) override {
        Beats->push_back({GetWorld().GetTime().Time(), fileTimeUtc, context});
    }
    // Not owned. It must be set before the first Init, because both send methods use it without a
    // null check.
    std::vector<Beat>* Beats = nullptr;
};

class HeartbeatTest : public ::testing::Test {
protected:
    HeartbeatTest() {
        utc = 1'800'000'000.0;
        // UtcNowSeconds is static and this lambda captures the fixture, so the destructor has to
        // clear it or a later test would read a dead object.
        HeartbeatManager::UtcNowSeconds = [this] { return utc; };
        auto& object = world.CreateObject("TalvionPlatform");
        config = &object.AddComponent<TPRemoteConfig>();
        config->heartbeatPulseEnabled = true;
        heartbeat = &object.AddComponent<RecordingHeartbeat>();
        heartbeat->Beats = &beats;
    }
    ~HeartbeatTest() override { HeartbeatManager::UtcNowSeconds = nullptr; }

    // Game time and the UTC clock move together.
    void Run(double seconds) {
        // Steps are half a second, so a length that is no multiple of 0.5 is rounded up: 0.7 runs
        // two steps. The 1e-9 keeps a rounding error from adding a step.
        for (double done = 0; done + 1e-9 < seconds; done += 0.5) {
            world.Step(0.5f);
            utc += 0.5;
        }
    }
    // A pause during which the game does not step.
    void Pause(double seconds) {
        // The UTC clock must move between the two calls: the jump with no game step is what the
        // manager sees as time away.
        world.SetAppPaused(true);
        utc += seconds;
        world.SetAppPaused(false);
    }
    int Normal() const {
        int n = 0;
        for (const Beat& b : beats) n += b.Context.empty();
        return n;
    }

    Engine::World world{DiceTests::QuietWorld()};
    TPRemoteConfig* config = nullptr;
    RecordingHeartbeat* heartbeat = nullptr;
    std::vector<Beat> beats;
    double utc = 0;
};

TEST_F(HeartbeatTest, BeatsAtOnceThenEveryIntervalAndASecondInitKeepsOneRoutine) {
    heartbeat->Init(config);
    EXPECT_EQ(Normal(), 1);
    // Were the second Init to restart the routine with 3 seconds, the count after 30 seconds would
    // be far above 4.
    config->heartbeatPulseInterval = 3;  // a reloaded configuration while beating
    heartbeat->Init(config);
    EXPECT_EQ(Normal(), 1);
    Run(30);
    EXPECT_EQ(Normal(), 4);  // at 0, 10, 20, 30: still the interval it started with
    // A null configuration leaves a running routine alone, unlike a configuration that disables
    // heartbeats.
    heartbeat->Init(nullptr);
    EXPECT_TRUE(heartbeat->IsBeating());
}

TEST_F(HeartbeatTest, APauseIsBackFilledUpToTheThresholdThenANormalBeat) {
    struct Row {
        double pause;
        float interval;
        std::vector<int64_t> offsets;  // seconds after the pause of each back-filled beat
    };
    // The number of back-filled beats is pause / interval rounded down: 35 / 10 gives 3, at 0, 10
    // and 20, and 9 / 10 gives none. Above 60 seconds nothing is back-filled.
    const Row rows[] = {
        {35, 10, {0, 10, 20}},
        {60, 10, {0, 10, 20, 30, 40, 50}},  // exactly the threshold
        {60.5, 10, {}},
        {61, 10, {}},
        {9, 10, {}},
        {42, 10.5f, {0, 10, 20, 30}},  // 42 / 10.5 = 4 beats, spaced by whole seconds
    };
    for (const Row& row : rows) {
        beats.clear();
        config->heartbeatPulseInterval = row.interval;
        heartbeat->Init(config);
        Run(1);
        // Drops the beat sent at the start, so that what follows comes from the pause alone.
        beats.clear();
        const double pausedAt = utc;
        Pause(row.pause);
        // The extra one is the normal beat after the return. The check is fatal because the loop
        // below indexes beats by offset.
        ASSERT_EQ(beats.size(), row.offsets.size() + 1) << row.pause;
        for (std::size_t i = 0; i < row.offsets.size(); ++i) {
            EXPECT_EQ(beats[i].FileTime, HeartbeatManager::ToFileTimeUtc(pausedAt + double(row.offsets[i])))
                << row.pause;
            EXPECT_EQ(beats[i].Context, "backfill_generic");
        }
        EXPECT_TRUE(beats.back().Context.empty()) << "a normal beat at once after the return";
        heartbeat->Init(nullptr);
        // The next row restarts with its own interval.
        world.SetAppPaused(true);
        world.SetAppPaused(false);
        // Without this stop the next row's Init would find the routine running and keep the old
        // interval, as the first test shows.
        heartbeat->StopHeartbeat();
    }
}

TEST_F(HeartbeatTest, FileTimeCountsHundredNanosecondsFrom1601) {
    EXPECT_EQ(HeartbeatManager::ToFileTimeUtc(0), 116444736000000000);
    // One second is 10,000,000 units, so 1.5 seconds adds 15,000,000 to the value for the Unix
    // epoch.
    EXPECT_EQ(HeartbeatManager::ToFileTimeUtc(1.5), 116444736015000000);
}

TEST_F(HeartbeatTest, TheContextNamesTheFirstShowingAdInOrder) {
    // Each row clears one more flag and leaves the later ones set, so the result depends on the
    // order of the checks.
    EXPECT_STREQ(HeartbeatManager::BackfillContext(true, true, true), "backfill_incentivized");
    EXPECT_STREQ(HeartbeatManager::BackfillContext(false, true, true), "backfill_interstitial");
    EXPECT_STREQ(HeartbeatManager::BackfillContext(false, false, true), "backfill_offerwall");
    EXPECT_STREQ(HeartbeatManager::BackfillContext(false, false, false), "backfill_generic");
}

TEST_F(HeartbeatTest, DisabledHeartbeatsSendNothingAndADisablingInitStopsTheRoutine) {
    config->heartbeatPulseEnabled = false;
    heartbeat->Init(config);
    // Long enough for several beats, and the pause below is within the back-fill limit, so the
    // silence can come from the switch alone.
    Run(25);
    Pause(20);
    EXPECT_TRUE(beats.empty());

    config->heartbeatPulseEnabled = true;
    heartbeat->Init(config);
    EXPECT_EQ(beats.size(), 1u);
    config->heartbeatPulseEnabled = false;
    heartbeat->Init(config);
    EXPECT_FALSE(heartbeat->IsBeating());
    Run(30);
    Pause(20);
    // Still the one beat from the enabled Init: a stopped routine neither ticks nor back-fills
    // after a pause.
    EXPECT_EQ(beats.size(), 1u);
}

}  // namespace
}  // namespace Talvion
