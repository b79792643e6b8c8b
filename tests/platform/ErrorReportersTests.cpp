// The error reporters: the choice from the configuration, the crash client's
// set-up, and the crash-log upload.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/NativeInfo.h"
#include "platform/talvion/NativeServices.h"
#include "tests/platform/PlatformServicesFixture.h"

namespace Talvion::Testing {
namespace {

// A configuration with only these ids and keys (plus the seven the platform requires).
std::string ConfigWith(const std::map<std::string, std::string>& keys) {
    // Three layers are written in turn: every configuration field gets a placeholder made of "v-"
    // and its key, the Bugsnag and HockeyApp entries are then blanked, and the caller's keys go on
    // top. The blanking matters because a placeholder such as "v-HockeyAppIdAndroid" would
    // otherwise count as a real id and decide the reporter.
    nlohmann::json object = nlohmann::json::object();
#define TALVION_TEST_KEY(field, key) object[key] = std::string("v-") + key;
    TALVION_CONFIG_FIELDS(TALVION_TEST_KEY)
#undef TALVION_TEST_KEY
    for (auto it = object.begin(); it != object.end(); ++it)
        if (it.key().rfind("Bugsnag", 0) == 0 || it.key().rfind("HockeyApp", 0) == 0) it.value() = "";
    // This must stay after the blanking loop, or the caller's own Bugsnag and HockeyApp keys would
    // be wiped too. An empty value passed in keeps the key present but blank.
    for (const auto& [key, value] : keys) object[key] = value;
    // Init takes the configuration as Base64 text around the JSON, so the tests go through the
    // same decoding as the platform.
    return Base64(object.dump());
}

class ErrorReportersTest : public PlatformServicesTest {
protected:
    ErrorReportersTest() {
        // Host and Post are static, so they apply to each HockeyAppReporter, including one built
        // inside a manager or the platform. The replaced Post only stores the upload, which lets a
        // test read the request without a network.
        HockeyAppReporter::Host = "crashes.example.test";
        HockeyAppReporter::Post = [this](CrashLogUpload upload) { uploads.push_back(std::move(upload)); };
    }
    std::vector<CrashLogUpload> uploads;
};

TEST_F(ErrorReportersTest, TheReporterIsChosenFromTheConfiguration) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> keys;
        const char* reporter;
    };
    // Bugsnag wins when both services are configured, and a production key of either platform is
    // enough for it. A development key alone, as with "b3", does not select Bugsnag and leaves the
    // stub.
    const std::vector<Case> cases = {
        {"all", {{"BugsnagProdAndroidApiKey", "b1"}, {"HockeyAppIdAndroid", "h1"}}, "Bugsnag"},
        {"only the iOS Bugsnag key", {{"BugsnagProdiOSApiKey", "b2"}}, "Bugsnag"},
        {"only the Android development key", {{"BugsnagDevAndroidApiKey", "b3"}}, "Stub"},
        {"only the iOS HockeyApp id", {{"HockeyAppIdiOS", "h2"}}, "HockeyApp"},
        {"nothing", {}, "Stub"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TalvionPlatformConfig config;
        config.Init(ConfigWith(c.keys));
        ErrorReporterManager manager(config);
        IErrorReporter& reporter = manager.Reporter();
        // "Stub" is only the fall-through here: it means the reporter is neither of the two known
        // types.
        const char* chosen = dynamic_cast<BugsnagReporter*>(&reporter)     ? "Bugsnag"
                             : dynamic_cast<HockeyAppReporter*>(&reporter) ? "HockeyApp"
                                                                           : "Stub";
        EXPECT_STREQ(chosen, c.reporter);
    }
    // The iOS HockeyApp id alone: disabled on Android, everything dropped.
    TalvionPlatformConfig config;
    // The choice and the enabling follow different rules. The id "h2" makes the manager pick
    // HockeyApp in the table above, yet the reporter itself needs the Android id, so it stays
    // disabled and a report produces no upload.
    config.Init(ConfigWith({{"HockeyAppIdiOS", "h2"}}));
    HockeyAppReporter hockey;
    hockey.Init(config);
    EXPECT_FALSE(hockey.IsEnabled());
    hockey.ReportError("boom", "", "Error");
    EXPECT_TRUE(uploads.empty());
}

TEST_F(ErrorReportersTest, BugsnagInitialisesWithTheAndroidKeyOfTheModeAndForwards) {
    auto crash = std::make_shared<Sdk::CrashSdk>();
    // The recording client has to be installed before the manager is built, because Attach and
    // Init are expected as the very first recorded calls. The test keeps its own shared pointer to
    // read them back.
    Sdk::CrashSdk::Install(crash);
    {
        TalvionPlatformConfig config;
        // The production key for iOS gets Bugsnag chosen, while the key handed to Init is the
        // Android development one. With the Android production key blank, a mix-up of mode or
        // platform would show as "ios-prod" or an empty string in the Init call.
        config.Init(ConfigWith({{"BugsnagProdiOSApiKey", "ios-prod"}, {"BugsnagDevAndroidApiKey", "android-dev"},
                                {"BugsnagProdAndroidApiKey", ""}}));
        ErrorReporterManager manager(config);
        manager.Log("crumb");
        manager.SetVarnexToken("dev-token");
        manager.SetCustomData("user", "userId", "u1");
        manager.ReportException(std::runtime_error("bad"));
        std::vector<std::string> ops;
        // Each call is flattened to its name and its arguments as JSON, so one string comparison
        // checks both, and the index checks the order. Set-up fills 0 to 3, and the three manager
        // calls follow at 4 to 6.
        for (const auto& call : crash->Calls()) ops.push_back(call.Op + " " + call.Args.dump());
        EXPECT_EQ(ops[0], R"(Attach ["TalvionPlatform"])");
        EXPECT_EQ(ops[1], R"(Init ["android-dev"])");  // development mode: the Android development key
        EXPECT_EQ(ops[2], "SetNotifySeverity [2]");
        EXPECT_EQ(ops[3], "SetBreadcrumbCapacity [40]");
        EXPECT_EQ(ops[4], R"(LeaveBreadcrumb ["crumb"])");
        EXPECT_EQ(ops[5], R"(AddToTab ["user","deviceToken","dev-token"])");
        EXPECT_EQ(ops[6], R"(AddToTab ["user","userId","u1"])");
        // The exception is looked up by name instead of by index, so extra calls around Notify do
        // not break the test. The second argument carries the exception's message.
        EXPECT_EQ(crash->CallsOf("Notify").back().Args[1], "bad");
    }
}

TEST_F(ErrorReportersTest, CrashLogsAreOneLineConditionsAndShareTheirFileName) {
    Start();
    // The header lines of the crash log come from these two native answers and from the operating
    // system name, so they must be set before the first report.
    world.GetNativeBridge().Answer(Zidavo::Client::NativeInfo::NativeClass, "getPackageName", "com.dice.app");
    world.GetNativeBridge().Answer(Zidavo::Client::NativeInfo::NativeClass, "getAppVersionName", "2.1");
    world.GetApplication().SetOperatingSystem("iPhone OS 12.1");
    TalvionPlatformConfig config;
    config.Init(ConfigWith({{"HockeyAppIdAndroid", "app-7"}}));
    HockeyAppReporter hockey;
    hockey.Init(config);
    // The input holds a line break in the condition and a blank line between the frames. The
    // condition must come out on one line as "first line second line", the blank line must vanish,
    // and each frame must get the prefix "  at ".
    hockey.ReportError("first line\nsecond line", "frame one\n\nframe two\n", "Exception");
    hockey.ReportError("again", "", "Exception");
    // This is an assertion that stops the test, since both uploads are indexed below.
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[0].Url, "https://crashes.example.test/api/2/apps/app-7/crashes/upload");
    const std::string body(uploads[0].Body.begin(), uploads[0].Body.end());
    // The system name "iPhone OS 12.1" arrives as "OS: 12.1" behind the line's own label, which is
    // why "OS: " is expected twice.
    EXPECT_NE(body.find("Package: com.dice.app\nVersion: 2.1\nOS: OS: 12.1\n"), std::string::npos) << body;
    EXPECT_NE(body.find("\n\nfirst line second line\n  at frame one\n  at frame two\n"), std::string::npos) << body;
    EXPECT_NE(body.find("Content-Type: text/plain"), std::string::npos);
    // The file name is built from the reporter's log session. Finding the same name in both bodies
    // shows that the session is kept from one report to the next.
    const std::string file = "filename=\"LogFile_" + *hockey.LogSession() + ".log\"";
    EXPECT_NE(body.find(file), std::string::npos);
    const std::string second(uploads[1].Body.begin(), uploads[1].Body.end());
    EXPECT_NE(second.find(file), std::string::npos);
    // The boundary must stand unquoted in the header. Everything after the first equals sign is
    // taken as the boundary, and the body must contain it with two leading dashes, which is how
    // multipart data marks the start of a part.
    const std::string contentType = uploads[0].Headers.at("Content-Type");
    EXPECT_EQ(contentType.find('"'), std::string::npos);
    EXPECT_EQ(contentType.rfind("multipart/form-data; boundary=", 0), 0u);
    EXPECT_NE(body.find("--" + contentType.substr(contentType.find('=') + 1)), std::string::npos);
}

TEST_F(ErrorReportersTest, TheDeviceTokenReachesTheNativeCrashPart) {
    TalvionPlatform& platform = Start(ConfigWith({{"HockeyAppIdAndroid", "app-7"}}));
    ASSERT_NE(platform.ErrorReporters(), nullptr);
    // The bridge needs an answer for this method before the token arrives, so that the native call
    // can succeed.
    world.GetNativeBridge().Answer(NativeServicesAndroid::ApplicationClass, "setHockeyAppUserId", true);
    platform.ReceiveDeviceToken("dev-9");
    bool handed = false;
    // Other native calls may be recorded as well, so the whole list is searched. The method name
    // is tested first, and the first argument is read only for a matching call.
    for (const auto& call : world.GetNativeBridge().Calls())
        if (call.method == "setHockeyAppUserId" && call.arguments.at(0).ToString() == "dev-9") handed = true;
    EXPECT_TRUE(handed);
    EXPECT_TRUE(tracking->Events.empty());  // no crash summary on Android
}

// The native crash part of a device that keeps crash summaries.
class SummaryNativeServices final : public INativeServices {
public:
    explicit SummaryNativeServices(std::optional<std::string> summary) : _summary(std::move(summary)) {}
    void TryToApproveNotifications(bool) override {}
    void ScheduleLocalPushNotification(const std::string&, int) override {}
    void ClearLocalPushNotifications() override {}
    void Crash() override {}
    // The ids are kept in order, so a test can tell one hand-over from none or several.
    void SetHockeyAppUserId(const std::string& userId) override { UserIds.push_back(userId); }
    // The summary is returned unchanged on each call; this class does not consume it after the
    // first read.
    std::optional<std::string> GetExistingCrashSummary() override { return _summary; }
    void NotifyTalvionPlatformReady() override {}
    void GetStashedHockeyAppCrashes() override {}
    void RequestAppReview() override {}
    std::vector<std::string> UserIds;

private:
    std::optional<std::string> _summary;
};

TEST_F(ErrorReportersTest, AKeptCrashSummaryBecomesOneCrashEventOrOneWarning) {
    struct Case {
        const char* summary;
        const char* event;  // the tracked parameters, or nullptr for the warning
    };
    // A summary is four comma-separated fields: signal, exception, incident and kill flag. An
    // empty field still counts, so "SIGSEGV,,INC-2, FALSE" gives an empty exception, and the flag
    // ignores letter case and the leading space. Three or five fields are malformed and give the
    // warning instead of an event.
    const std::vector<Case> cases = {
        {"SIGABRT,NSRangeException,INC-1,true",
         R"({"signal":"SIGABRT","exception":"NSRangeException","incident_identifier":"INC-1","is_kill":true})"},
        {"SIGSEGV,,INC-2, FALSE",
         R"({"signal":"SIGSEGV","exception":"","incident_identifier":"INC-2","is_kill":false})"},
        {"SIGKILL,x,INC-3,TRUE",
         R"({"signal":"SIGKILL","exception":"x","incident_identifier":"INC-3","is_kill":true})"},
        {"SIGABRT,NSRangeException,INC-1", nullptr},
        {"a,b,c,d,e", nullptr},
    };
    Start(ConfigWith({{"HockeyAppIdAndroid", "app-7"}}));
    TalvionPlatformConfig config;
    config.Init(ConfigWith({{"HockeyAppIdAndroid", "app-7"}}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.summary);
        auto native = std::make_shared<SummaryNativeServices>(c.summary);
        // The implementation is swapped on the shared instance, so it has to be in place before
        // SetVarnexToken, which both hands over the user id and reads the summary.
        NativeServices::Instance().SetImpl(native);
        HockeyAppReporter reporter;
        reporter.Init(config);
        // The event list and the console outlive one round of the loop. Without clearing them, an
        // event or a warning from an earlier case would count for this one.
        tracking->Events.clear();
        world.GetConsole().Clear();
        reporter.SetVarnexToken("dev-9");
        EXPECT_EQ(native->UserIds, std::vector<std::string>{"dev-9"});
        std::vector<std::string> crashes;
        for (const auto& e : tracking->Events)
            if (e.Name == "client_crash") crashes.push_back(e.Args.dump());
        bool warned = false;
        for (const auto& line : world.GetConsole().Lines())
            if (line.channel == Engine::LogChannel::Warning &&
                line.text == std::string("Ignoring malformed iOS crash report [") + c.summary + "]")
                warned = true;
        if (c.event) {
            // Comparing with a one-element list checks the content and also that the event was
            // sent exactly once.
            EXPECT_EQ(crashes, std::vector<std::string>{c.event});
            EXPECT_FALSE(warned);
        } else {
            EXPECT_TRUE(crashes.empty());
            EXPECT_TRUE(warned);
        }
    }
    // An empty token asks nothing of the native side.
    auto native = std::make_shared<SummaryNativeServices>("a,b,c,true");
    // This summary has four fields and would give an event with a real token, so the empty token
    // is the only reason for the silence checked below.
    NativeServices::Instance().SetImpl(native);
    HockeyAppReporter reporter;
    reporter.Init(config);
    tracking->Events.clear();
    reporter.SetVarnexToken("");
    EXPECT_TRUE(native->UserIds.empty());
    EXPECT_TRUE(tracking->Events.empty());
}

}  // namespace
}  // namespace Talvion::Testing
