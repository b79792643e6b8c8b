// The remote SDK configuration and the user segments against the loopback
// server (which answers the file, an error, garbage or nothing), on the
// engine's fake clock: the platform's UTC clock runs on the world's time.
#include <memory>

#include "platform/NativeInfo.h"
#include "platform/talvion/TPRemoteConfig.h"
#include "platform/talvion/TPRemoteJsonLoader.h"
#include "platform/talvion/UserSegmentManager.h"
#include "tests/platform/TalvionFixture.h"
#include "devserver/LoopbackGameServer.h"

namespace Talvion::Testing {
namespace {

using Dice::Testing::Bytes;
using Dice::Testing::LoopbackGameServer;
using Dice::Testing::ScriptedReply;
using Duvevoze::Common::DateTime;
using Duvevoze::Common::TimeSpan;

// Labels every body as JSON, even the garbage one, so a test of bad content depends on the parsing
// and not on the content type.
ScriptedReply Text(const std::string& body, int status = 200) {
    ScriptedReply reply;
    reply.Status = status;
    reply.Body = Bytes(body.begin(), body.end());
    reply.ContentType = "application/json";
    return reply;
}

// The freshness of 60 is in minutes: a start 30 minutes later uses the cache, one 61 minutes later
// downloads again. The empty netB object still counts as a network, which gives two.
const char* ValidFile = R"({"general":{"config_freshness":60},
  "heartbeat":{"enabled":true,"interval":15,"backfill_threshold":30,"samplingPercentage":50},
  "performance_reporting":{"fps_reporting_enabled":true,"fps_reporting_interval":120},
  "client_metrics":{"reporting_enabled":true,"sampling_event_percentage":25,"sampling_device_percentage":35},
  "ads":{"networks":{"netA":{"age_tracking":true},"netB":{}}}})";

// Replaces the closed port of the base fixture with a live loopback server and ties the platform's
// clock to the world, so tests can move hours ahead without waiting.
class TalvionRemoteTest : public TalvionFixture {
protected:
    LoopbackGameServer server;
    DateTime base{2026, 12, 18, 3, 10, 55, 0, Duvevoze::Common::DateTimeKind::Utc};
    // Added to the world's time by the clock below, so raising it moves the platform's time
    // forward without stepping any frames.
    double minutesLater = 0;  // a later start of the app

    TalvionRemoteTest() {
        TPRemoteConfig::URL_ROOT = server.BaseUrl();
        UserSegmentManager::UrlRoot = server.BaseUrl() + "/segments/user";
        // A tick is 100 ns, hence the factor 1e7 per second. With the world at 2 s and
        // minutesLater at 30, the clock reads base plus 1802 s, or 18,020,000,000 ticks.
        PlatformClock::UtcNow = [this] {
            return base.AddTicks(static_cast<std::int64_t>((world.GetTime().Time() + minutesLater * 60) * 1e7));
        };
        // The package name becomes part of the download path that the first test checks.
        world.GetNativeBridge().Answer(Zidavo::Client::NativeInfo::NativeClass, "getPackageName", "com.example.dice");
        // A platform in development mode that starts nothing (empty app key):
        // the platform logger writes its warnings.
        PackConfig("");
        TalvionPlatform::Instance();
    }
    // Both hooks are static and outlive the fixture. The clock lambda holds this fixture's
    // address, so it has to go before the world does.
    ~TalvionRemoteTest() override {
        PlatformClock::UtcNow = nullptr;
        TPRemoteConfig::DrawSamplingId = nullptr;
    }

    // Each call makes a new component with fresh fields, so whatever a later start knows has come
    // through the prefs, as in a real restart.
    TPRemoteConfig& NewStart() { return world.CreateObject("Remote").AddComponent<TPRemoteConfig>(); }

    // Loads and steps until the callback ran; returns how often it ran and
    // whether that was inside the call.
    struct Load {
        int calls = 0;
        bool insideTheCall = false;
    };
    Load LoadOnce(TPRemoteConfig& remote, float dt = 1.0f / 60) {
        // The callback shares ownership of the counter, so it stays valid even if it runs after
        // this function has given up and returned.
        auto load = std::make_shared<Load>();
        remote.LoadRemoteConfiguration(false, [load] { ++load->calls; });
        // Read before any frame is stepped: true means the callback ran synchronously, which the
        // tests take as the sign of a load from the cache.
        load->insideTheCall = load->calls == 1;
        // The sleep gives the loopback server real time to answer. At the default step, 3000
        // rounds cover 50 seconds of fake time.
        for (int i = 0; i < 3000 && load->calls == 0; ++i) {
            world.Step(dt);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        for (int i = 0; i < 3; ++i) world.Step(dt);  // a second callback would show here
        return *load;
    }
};

TEST_F(TalvionRemoteTest, FirstStartDownloadsThenTheCacheServesUntilItIsStale) {
    server.PushReply(Text(ValidFile));
    TPRemoteConfig& first = NewStart();
    Load load = LoadOnce(first);
    EXPECT_EQ(load.calls, 1);
    EXPECT_FALSE(load.insideTheCall);
    // Drawn during the first load and stored, so the second start can be checked against the same
    // number.
    const int samplingId = world.GetPrefs().GetInt(TPRemoteConfig::HEARTBEAT_SAMPLING_ID_KEY);
    EXPECT_GE(samplingId, 1);
    EXPECT_LE(samplingId, 99);
    EXPECT_EQ(first.heartbeatSamplingId, samplingId);
    ASSERT_EQ(server.RequestCount(), 1u);
    const auto request = server.Requests()[0];
    EXPECT_EQ(request.Path, "/v1/com.example.dice/android/talvion_sdk_config.json");
    ASSERT_TRUE(request.QueryValue("time"));
    // Subtracting one makes this "not earlier than base", since the world may have advanced little
    // or not at all.
    EXPECT_GT(std::stoll(*request.QueryValue("time")), base.Ticks() - 1);
    EXPECT_TRUE(world.GetPrefs().HasKey(TPRemoteConfig::LAST_DOWNLOAD_KEY));
    EXPECT_FLOAT_EQ(first.heartbeatPulseInterval, 15);
    EXPECT_FLOAT_EQ(first.performanceFPSReportingInterval, 120);
    EXPECT_TRUE(first.reportClientMetricsEnabled);
    EXPECT_EQ(first.clientMetricsSamplingDevicePercentage, 35);
    EXPECT_EQ(first.AdConfigManager().NetworkConfigs().size(), 2u);
    EXPECT_TRUE(first.AdConfigManager().NetworkConfigs().at("netA").AgeTracking);
    EXPECT_FLOAT_EQ(world.GetPrefs().GetFloat(TPRemoteConfig::HEARTBEAT_INTERVAL_KEY), 15);

    // 30 minutes is within the 60 of the file: the callback runs inside the call and the request
    // count stays at 1.
    minutesLater = 30;
    TPRemoteConfig& second = NewStart();
    load = LoadOnce(second);
    EXPECT_TRUE(load.insideTheCall);
    EXPECT_EQ(load.calls, 1);
    EXPECT_EQ(server.RequestCount(), 1u);
    EXPECT_FLOAT_EQ(second.heartbeatPulseInterval, 15) << "from the cache";
    EXPECT_EQ(second.heartbeatSamplingId, samplingId) << "drawn once per installation";
    EXPECT_EQ(second.AdConfigManager().NetworkConfigs().size(), 2u);

    // One minute past the freshness period, so the cache is stale and a second reply has to be
    // queued.
    minutesLater = 61;
    server.PushReply(Text(ValidFile));
    load = LoadOnce(NewStart());
    EXPECT_FALSE(load.insideTheCall);
    EXPECT_EQ(load.calls, 1);
    EXPECT_EQ(server.RequestCount(), 2u);
}

// The limit is inclusive: id 20 is within 20 percent and id 21 is not. Without a percentage no id
// qualifies, although the file says enabled.
TEST_F(TalvionRemoteTest, HeartbeatsOnlyForSamplingIdsWithinThePercentage) {
    struct Case {
        int samplingId;
        const char* percentage;  // the member's text, or null for none
        bool enabled;
    } cases[] = {{20, "20", true}, {21, "20", false}, {20, nullptr, false}};
    for (const Case& c : cases) {
        // Clearing the prefs also removes the last download time, so every case fetches its own
        // file. The sampling id is then set by hand to keep it from being drawn at random.
        world.GetPrefs().DeleteAll();
        world.GetPrefs().SetInt(TPRemoteConfig::HEARTBEAT_SAMPLING_ID_KEY, c.samplingId);
        std::string file = std::string(R"({"general":{},"performance_reporting":{},"heartbeat":{"enabled":true)") +
                           (c.percentage ? std::string(R"(,"samplingPercentage":)") + c.percentage : "") + "}}";
        server.PushReply(Text(file));
        TPRemoteConfig& remote = NewStart();
        EXPECT_EQ(LoadOnce(remote).calls, 1);
        EXPECT_EQ(remote.heartbeatPulseEnabled, c.enabled) << c.samplingId << " " << (c.percentage ? c.percentage : "-");
        EXPECT_EQ(world.GetPrefs().GetString(TPRemoteConfig::HEARTBEAT_ENABLED_KEY), c.enabled ? "true" : "false");
    }
}

TEST_F(TalvionRemoteTest, AnOutOfRangeValueRefusesTheWholeFileForTheCache) {
    // These are the cached values to fall back on. No download time is stored with them, so the
    // file is still requested.
    world.GetPrefs().SetFloat(TPRemoteConfig::CONFIG_FRESHNESS_KEY, 60);
    world.GetPrefs().SetFloat(TPRemoteConfig::HEARTBEAT_INTERVAL_KEY, 12);
    world.GetPrefs().SetFloat(TPRemoteConfig::PERFORMANCE_FPS_REPORTING_INTERVAL_KEY, 90);
    // The heartbeat interval of 0.5 is the refused value; the reporting interval of 30 would be
    // accepted by itself. Afterwards the fields hold 12 and 90, nothing from the file.
    server.PushReply(Text(R"({"general":{},"performance_reporting":{"fps_reporting_interval":30},
                              "heartbeat":{"interval":0.5}})"));
    TPRemoteConfig& remote = NewStart();
    EXPECT_EQ(LoadOnce(remote).calls, 1);
    EXPECT_TRUE(Logged(Engine::LogChannel::Plain, "Invalid config file values, falling back to cached or default settings."));
    EXPECT_FLOAT_EQ(remote.heartbeatPulseInterval, 12);
    EXPECT_FLOAT_EQ(remote.performanceFPSReportingInterval, 90) << "the valid value of the refused file is not kept";
}

TEST_F(TalvionRemoteTest, AFileWithoutClientMetricsKeepsTheirValues) {
    server.PushReply(Text(R"({"general":{},"performance_reporting":{},"heartbeat":{}})"));
    TPRemoteConfig& remote = NewStart();
    // Set on the component before the load, so the check shows that a missing client_metrics
    // section leaves the fields alone instead of resetting them.
    remote.clientMetricsSamplingEventPercentage = 33;
    remote.reportClientMetricsEnabled = true;
    EXPECT_EQ(LoadOnce(remote).calls, 1);
    EXPECT_EQ(remote.clientMetricsSamplingEventPercentage, 33);
    EXPECT_TRUE(remote.reportClientMetricsEnabled);
}

// A failed download counts as a download for timing: the time is written, so the next start waits
// out the freshness period instead of asking again at once.
TEST_F(TalvionRemoteTest, AFailedDownloadCallsBackOnceWritesTheTimeAndTheNextStartUsesTheCache) {
    struct Case {
        const char* name;
        ScriptedReply reply;
        const char* warning;
        // Fake seconds per step. The stalled case uses whole seconds, so fake time runs far ahead
        // of the 20 real seconds the server would hold the reply.
        float dt;
    } cases[] = {
        {"error", Text("{}", 500), "Failed to download config file from AWS", 1.0f / 60},
        {"garbage", Text("<html>oops"), "unable to parse config file", 1.0f / 60},
        {"no heartbeat", Text(R"({"general":{},"performance_reporting":{}})"), "unable to parse heartbeat or general", 1.0f / 60},
        {"nothing", ScriptedReply::Stalled(std::chrono::milliseconds(20000)), "Failed to download config file from AWS", 1.0f},
    };
    for (Case& c : cases) {
        // With nothing cached, the fallback is the built-in defaults, which is why the heartbeat
        // interval is expected to be 10.
        world.GetPrefs().DeleteAll();
        world.GetConsole().Clear();
        minutesLater += 120;
        server.PushReply(c.reply);
        const std::size_t before = server.RequestCount();
        TPRemoteConfig& remote = NewStart();
        Load load = LoadOnce(remote, c.dt);
        EXPECT_EQ(load.calls, 1) << c.name;
        EXPECT_TRUE(LoggedAnywhere(c.warning)) << c.name;
        EXPECT_TRUE(world.GetPrefs().HasKey(TPRemoteConfig::LAST_DOWNLOAD_KEY)) << c.name;
        EXPECT_TRUE(world.GetPrefs().HasKey(TPRemoteConfig::CONFIG_FRESHNESS_KEY)) << c.name << ": the values become the cache";
        EXPECT_FLOAT_EQ(remote.heartbeatPulseInterval, 10) << c.name;
        EXPECT_TRUE(LoadOnce(NewStart()).insideTheCall) << c.name << ": within the freshness period";
        // Two loads but one request: the second was served from the values the failed load had
        // stored.
        EXPECT_EQ(server.RequestCount(), before + 1) << c.name;
    }
}

// The manager is created after the base constructor has pointed UrlRoot at the server. The list is
// declared before the subscription that fills it.
class TalvionSegmentsTest : public TalvionRemoteTest {
protected:
    UserSegmentManager segments{world};
    std::vector<std::string> announced;
    std::size_t subscription = segments.OnSegmentJsonUpdated.Add([this](const std::string& j) { announced.push_back(j); });

    void WaitForAnswer() {
        // A failed ASSERT leaves only this helper, not the calling test, which goes on to its own
        // checks.
        ASSERT_TRUE(StepUntil([&] { return !segments.RequestInFlight(); }));
    }
};

TEST_F(TalvionSegmentsTest, OneRequestAnHourWithTheIdAndKeyEscapedAsPathSegments) {
    server.PushReply(Text(R"(["vip"])"));
    // Refused before anything is sent, so the queued reply is still there for the next call.
    segments.UpdateSegmentJson("", "key");
    EXPECT_FALSE(segments.RequestInFlight()) << "no user id: no request";
    segments.UpdateSegmentJson("user 1/..?", "k/ey");
    WaitForAnswer();
    ASSERT_EQ(server.RequestCount(), 1u);
    // The space becomes %20, the slash %2F and the question mark %3F, while the dots stay.
    // Escaping the slashes keeps id and key as one path segment each.
    EXPECT_EQ(server.Requests()[0].Path, "/segments/user/user%201%2F..%3F/k%2Fey");
    EXPECT_EQ(segments.SegmentJson(), R"(["vip"])");
    EXPECT_EQ(announced, std::vector<std::string>{R"(["vip"])"});

    // The hour counts from the answered request: at 59 minutes the call sends nothing, at 61 a
    // refresh is due.
    minutesLater = 59;
    segments.UpdateSegmentJson("user", "key");
    EXPECT_FALSE(segments.RequestInFlight());
    EXPECT_EQ(server.RequestCount(), 1u);
    minutesLater = 61;
    EXPECT_TRUE(segments.ShouldRefresh());
}

TEST_F(TalvionSegmentsTest, AnEmptyAnswerOrAFailureKeepsTheOldOneAndStillAnnouncesIt) {
    world.GetPrefs().SetString(UserSegmentManager::LAST_SEGMENT_DATA, R"(["old"])");
    for (ScriptedReply reply : {Text("[]"), Text("{}", 503)}) {
        // Each pass writes a new check time, so it is removed here; otherwise the second reply
        // would never be requested.
        world.GetPrefs().DeleteKey(UserSegmentManager::LAST_SEGMENT_CHECK);
        announced.clear();
        server.PushReply(reply);
        segments.UpdateSegmentJson("user", "key");
        WaitForAnswer();
        // Subscribers hear exactly once per request and receive the stored text, not the empty
        // answer or the error body.
        EXPECT_EQ(announced, std::vector<std::string>{R"(["old"])"});
        EXPECT_TRUE(world.GetPrefs().HasKey(UserSegmentManager::LAST_SEGMENT_CHECK));
        EXPECT_FALSE(segments.ShouldRefresh());
    }
    // A stored time that cannot be parsed counts as no check at all, so a refresh is due.
    world.GetPrefs().SetString(UserSegmentManager::LAST_SEGMENT_CHECK, "not a time");
    EXPECT_TRUE(segments.ShouldRefresh());
}

}  // namespace
}  // namespace Talvion::Testing
