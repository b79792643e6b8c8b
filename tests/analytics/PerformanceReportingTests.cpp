// Install and start-up timings across pauses, and the frame-rate recorder's
// running values, on the engine's fake clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/PerformanceReporting.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "platform/talvion/TPRemoteConfig.h"
#include "tests/support/QuietWorld.h"

namespace Talvion {
namespace {

// The value of a key of a frame-rate report's key, value ... array.
const ParameterValue& FramerateValue(const TrackArgs& args, const std::string& key) {
    // Static, so the reference returned for a missing key stays valid. A found value is a
    // reference into args and lives no longer than args does.
    static const ParameterValue none;
    // Keys stand at even positions. The i + 1 bound skips a last key that has no value after it.
    for (std::size_t i = 0; i + 1 < args.size(); i += 2)
        if (std::get<std::string>(args[i].Value) == key) return args[i + 1].Value;
    return none;
}

// One call of the TrackStartupTiming port, with its arguments in the same order; times are in
// seconds.
struct Timing {
    std::string Phase;
    float PhaseTime, TotalTime;
    bool FirstOpen;
};

class PerformanceTest : public ::testing::Test {
protected:
    PerformanceTest() {
        // The ports are shared by the whole process and the lambdas below capture this fixture, so
        // the destructor puts back empty ports.
        PerformancePorts& p = PerformancePorts::Current();
        p.TrackInstallTime = [this](float d) { installs.push_back(d); };
        p.TrackStartupTiming = [this](const std::string& phase, float pt, float tt, bool first) {
            timings.push_back({phase, pt, tt, first});
        };
        p.TrackFramerate = [this](const TrackArgs& v) { framerates.push_back(v); };
        p.LogWarning = [this](const std::string& l) { warnings.push_back(l); };
        auto& object = world.CreateObject("TalvionPlatform");
        config = &object.AddComponent<TPRemoteConfig>();
        manager = &object.AddComponent<PerformanceReportingManager>();
        // A stored mark from an earlier install timing would make StartInstallTimer(false) refuse
        // to start.
        world.GetPrefs().DeleteKey(PerformanceReportingManager::INSTALL_TIME_KEY);
    }
    ~PerformanceTest() override { PerformancePorts::Current() = {}; }
    void Run(double seconds) {
        for (double done = 0; done + 1e-9 < seconds; done += 0.5) world.Step(0.5f);
    }

    Engine::World world{DiceTests::QuietWorld()};
    TPRemoteConfig* config = nullptr;
    PerformanceReportingManager* manager = nullptr;
    std::vector<float> installs;
    std::vector<Timing> timings;
    std::vector<TrackArgs> framerates;
    std::vector<std::string> warnings;
};

TEST_F(PerformanceTest, ABackgroundStayIsLeftOutOfPhaseAndTotalTimes) {
    // Time before the timer starts must not count: START below still reports a phase time of 0.
    Run(1);
    manager->StartStartupTimer();
    Run(2);
    manager->TrackStartupEvent("login");
    Run(1);
    world.SetAppPaused(true);
    // The world is stepped while the app is paused. If these 30 seconds counted, END would read 32
    // for its phase and 34 in total.
    Run(30);
    world.SetAppPaused(false);
    Run(1);
    manager->StopStartupTimer();
    ASSERT_EQ(timings.size(), 3u);
    EXPECT_EQ(timings[0].Phase, "START");
    EXPECT_EQ(timings[0].PhaseTime, 0);
    EXPECT_EQ(timings[1].Phase, "login");
    EXPECT_NEAR(timings[1].PhaseTime, 2, 1e-3);
    EXPECT_NEAR(timings[1].TotalTime, 2, 1e-3);
    EXPECT_EQ(timings[2].Phase, "END");
    EXPECT_NEAR(timings[2].PhaseTime, 2, 1e-3);  // 1 + 1 around the 30 s away
    // 2 seconds up to login and 2 after it. The phase time starts again at each event, while the
    // total runs on from START.
    EXPECT_NEAR(timings[2].TotalTime, 4, 1e-3);
    // No install time was recorded in this test, so the start-up does not count as a first open.
    EXPECT_FALSE(timings[2].FirstOpen);
}

TEST_F(PerformanceTest, TimersCalledOutOfOrderWarnAndChangeNothing) {
    manager->StopInstallTimer();
    manager->TrackStartupEvent("x");
    manager->StopStartupTimer();
    // The first start of each timer succeeds without a warning and the second is refused, so these
    // four calls add two warnings to the three above.
    manager->StartStartupTimer();
    manager->StartStartupTimer();
    manager->StartInstallTimer(false);
    manager->StartInstallTimer(false);
    const std::vector<std::string> expected = {
        "The Install Timer is not running, please call StartInstallTimer() before calling StopInstallTimer().",
        "The Startup Timer is not running.  Please call StartStartupTimer() before calling TrackStartupEvent().",
        "The Startup Timer is not running.  Please call StartStartupTimer() before calling StopStartupTimer().",
        "The Startup Timer is already running.  Please call StopStartupTimer() before calling StartStartupTimer().",
        "The Install Timer is already running.  Please call StopInstallTimer() before calling StartInstallTimer().",
    };
    // Compares texts and order, so a changed wording or an additional warning fails here too.
    EXPECT_EQ(warnings, expected);
    EXPECT_EQ(timings.size(), 1u);  // the one START
}

TEST_F(PerformanceTest, TheInstallTimeIsReportedOnceUnlessForcedAndMarksFirstOpen) {
    manager->StartInstallTimer(false);
    Run(3);
    world.SetAppPaused(true);
    Run(10);
    world.SetAppPaused(false);
    manager->StopInstallTimer();
    ASSERT_EQ(installs.size(), 1u);
    // 3 seconds of play; the 10 seconds in the background are left out, as they are for the
    // start-up timer.
    EXPECT_NEAR(installs[0], 3, 1e-3);
    EXPECT_EQ(world.GetPrefs().GetInt(PerformanceReportingManager::INSTALL_TIME_KEY, 0), 1);

    manager->StartInstallTimer(false);  // as in a later run: already recorded
    EXPECT_EQ(warnings.back(),
              "The Install time has already been recorded.  Please run StartInstallTimer(true) if you need to record a "
              "new install time.");
    // True gets past the stored mark. The timer is stopped at once, and even this near-zero time
    // is reported, which makes the second install entry.
    manager->StartInstallTimer(true);
    manager->StopInstallTimer();
    EXPECT_EQ(installs.size(), 2u);
    manager->StartStartupTimer();
    // The install time recorded above turns the flag on; back() is the START entry just sent.
    EXPECT_TRUE(timings.back().FirstOpen);
}

TEST_F(PerformanceTest, FiftySixtySeventyFramesPerSecondGiveTheirRunningValues) {
    config->performanceFPSReportingEnabled = true;
    // Far longer than the sampled 0.3 seconds, so no report goes out before RecordAndReset asks
    // for one.
    config->performanceFPSReportingInterval = 100;
    manager->Init(config);
    FPSRecorder* recorder = manager->Recorder();
    ASSERT_NE(recorder, nullptr);
    // Sample takes the frame's duration, the current time and the scene; 1/50 of a second counts
    // as 50 frames per second.
    recorder->Sample(1.0f / 50, 0, "Game");
    recorder->Sample(1.0f / 60, 0.1f, "Game");
    recorder->Sample(1.0f / 70, 0.2f, "Game");
    // A zero duration has no finite rate, so it must change neither the count nor the low, high
    // and average values.
    recorder->Sample(0, 0.3f, "Game");  // ignored
    recorder->RecordAndReset("Game");
    ASSERT_EQ(framerates.size(), 1u);
    const TrackArgs& r = framerates[0];
    EXPECT_EQ(FramerateValue(r, "scene"), ParameterValue(std::string("Game")));
    EXPECT_EQ(FramerateValue(r, "fps_samples"), ParameterValue(int32_t{3}));
    // The rates, the deviation and the battery travel as 32-bit floats, not widened to 64 bits.
    const std::pair<const char*, float> rates[] = {
        {"fps_average", 60}, {"fps_low", 50}, {"fps_high", 70}, {"fps_stddev", 10}};
    // The average is the mean of the rates, (50 + 60 + 70) / 3 = 60; the mean duration would give
    // about 58.9. The deviation divides by n - 1: (100 + 0 + 100) / 2 = 100, whose root is 10.
    // Dividing by 3 would give about 8.16.
    for (const auto& [key, expected] : rates) {
        SCOPED_TRACE(key);
        // get_if returns null when the variant holds another type, so a value sent as a double
        // fails here, not in the comparison.
        const float* value = std::get_if<float>(&FramerateValue(r, key));
        ASSERT_NE(value, nullptr);
        EXPECT_NEAR(*value, expected, 1e-3);
    }
    EXPECT_TRUE(std::holds_alternative<float>(FramerateValue(r, "battery_level")));  // the host's level, a float
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < r.size(); i += 2) keys.push_back(std::get<std::string>(r[i].Value));
    // The order of the keys is part of the report's form, so it is compared as well as their
    // presence.
    EXPECT_EQ(keys, (std::vector<std::string>{"scene", "fps_average", "fps_low", "fps_high", "fps_samples",
                                              "fps_stddev", "battery_level"}));
    EXPECT_EQ(recorder->Samples(), 0);
}

TEST_F(PerformanceTest, AOneSamplePeriodIsReportedAtTheNextFrameAndDisabledReportingMakesNoRecorder) {
    manager->Init(config);  // frame-rate reporting off by default
    EXPECT_EQ(manager->Recorder(), nullptr);
    config->performanceFPSReportingEnabled = true;
    config->performanceFPSReportingInterval = 0.5f;
    // A second Init with reporting now enabled creates the recorder that the first one left out.
    manager->Init(config);
    FPSRecorder* recorder = manager->Recorder();
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(recorder->PeriodLength(), 0.5f);
    recorder->Reset();
    recorder->Sample(0.1f, 10, "Game");
    // A period with a single sample is not sent, and the sample is kept: it is counted in the
    // report below.
    recorder->RecordAndReset("Game");  // one sample: not yet
    EXPECT_TRUE(framerates.empty());
    // One second after the first sample, past the 0.5 second period. Sample itself sends the
    // report, and this frame is included, which makes 2 samples.
    recorder->Sample(1.0f, 11, "Game");  // past the period's end
    ASSERT_EQ(framerates.size(), 1u);
    EXPECT_EQ(FramerateValue(framerates[0], "fps_samples"), ParameterValue(int32_t{2}));
}

}  // namespace
}  // namespace Talvion
