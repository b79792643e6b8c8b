// The assembled client's outside services: each joins the platform object's
// start-up and stays inert without its outside client.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <regex>

#include "analytics/AttributionWrapper.h"
#include "analytics/ExperimentService.h"
#include "analytics/ExperimentWiring.h"
#include "analytics/AnalyticsServiceAndroid.h"
#include "analytics/PlatformCalls.h"
#include "analytics/UserAttributeStore.h"
#include "records/local/LocalRecords.h"
#include "services/DuvevozeServices.h"
#include "services/ServicesFrameDriver.h"
#include "services/storage/LocalStorage.h"
#include "app/HelpshiftManager.h"
#include "app/OutsideServicesWiring.h"
#include "core/events/DomainEvents.h"
#include "platform/sdk/CrashSdk.h"
#include "platform/sdk/HelpDeskSdk.h"
#include "platform/sdk/HostCrashSdk.h"
#include "platform/sdk/HostHelpDeskSdk.h"
#include "platform/talvion/AndroidManifestPermission.h"
#include "platform/talvion/AppRatingMessage.h"
#include "platform/talvion/ErrorReporters.h"
#include "platform/talvion/HelpManager.h"
#include "platform/talvion/PlayerInfoManager.h"
#include "tests/app/ClientReset.h"
#include "tests/support/QuietWorld.h"
#include "ui/framework/alerts/AlertEvent.h"
#include "ui/framework/app/Breadcrumbs.h"
#include "app/WakeUpClient.h"
#include "content/localization/LocalizationManager.h"
#include "core/scenes/SceneLoader.h"
#include "core/startup/Bootstrap.h"
#include "engine/World.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/ExperimentsSdk.h"
#include "platform/talvion/TalvionPlatform.h"
#include "ui/framework/app/KivoApplication.h"

namespace {

using Zidavo::Client::Modules::Localization::LocalizationManager;

const std::regex OutsideTestKeyValue("t(var|fac|nan|adj|hel|lea|hoc|bug)[0-9][0-9]");

class OutsideServicesWiring : public ::testing::Test {
protected:
    OutsideServicesWiring() { Reset(); }
    ~OutsideServicesWiring() override {
        DiceTests::EndClient(world);
        Reset();
    }
    static void Reset() {
        DiceTests::ResetClientState();
        Talvion::Sdk::ExperimentsSdk::Install(nullptr);
        Talvion::Sdk::AttributionSdk::Install(nullptr);
        Talvion::Sdk::HelpDeskSdk::Install(nullptr);
        Talvion::Sdk::CrashSdk::Install(nullptr);
        Zidavo::Client::HelpshiftManager::ResetForTests();
    }
    Talvion::TalvionPlatform& Awake() {
        Zidavo::Client::StartClient(world);
        EXPECT_TRUE(Zidavo::Client::StepUntilAwake(world));
        for (int i = 0; i < 5; ++i) world.Step(1.0f / 60);
        Talvion::TalvionPlatform* platform = Talvion::TalvionPlatform::Existing();
        EXPECT_NE(platform, nullptr);
        return *platform;
    }
    // The services' storage worker: its jobs done, then a frame for their completions.
    void DrainStorage() {
        if (auto* host = Duvevoze::Client::Services::DuvevozeServices::Host()) host->Worker().Drain();
        world.Step(1.0f / 60);
    }
    std::vector<std::string> LinesStartingWith(const std::string& start) {
        std::vector<std::string> lines;
        for (const auto& line : world.GetConsole().Lines())
            if (line.text.rfind(start, 0) == 0) lines.push_back(line.text);
        return lines;
    }
    void ExpectNoKeyLogged() {
        for (const auto& line : world.GetConsole().Lines())
            EXPECT_FALSE(std::regex_search(line.text, OutsideTestKeyValue)) << line.text;
    }
    Engine::World world{DiceTests::QuietWorld()};
};

TEST_F(OutsideServicesWiring, TheExperimentServiceIsInstalledAndInactiveWithoutAClient) {
    Talvion::TalvionPlatform& platform = Awake();
    Talvion::ExperimentService* experiments = Talvion::ExperimentsOf(platform);
    ASSERT_NE(experiments, nullptr);
    EXPECT_EQ(platform.Experiments(), experiments);
    EXPECT_FALSE(experiments->IsActive());
    platform.AddExperimentVariable("Flag", true);
    EXPECT_EQ(platform.GetVariableValue("Flag"), Talvion::AnyValue(true));
    ExpectNoKeyLogged();
}

// An experiment service already loaded on another object is the one the
// platform object takes; it adds none of its own.
TEST_F(OutsideServicesWiring, ALoadedExperimentServiceIsTakenRatherThanAddedAgain) {
    Engine::GameObject& elsewhere = world.CreateObject("Experiments");
    world.DontDestroyOnLoad(elsewhere);  // it outlives the start's scene loads
    auto& loaded = elsewhere.AddComponent<Talvion::ExperimentService>();
    Talvion::TalvionPlatform& platform = Awake();
    EXPECT_EQ(platform.Experiments(), &loaded);
    EXPECT_EQ(Talvion::ExperimentsOf(platform), &loaded);
    EXPECT_EQ(platform.GetComponent<Talvion::ExperimentService>(), nullptr);
}

// The start's end is a marketing event: analytics and the experiment service
// both get it (each holds it here: no device token yet).
TEST_F(OutsideServicesWiring, StartupCompleteGoesToAnalyticsAndTheExperiments) {
    Talvion::Sdk::ExperimentsSdk::Install(std::make_shared<Talvion::Sdk::ExperimentsSdk>());
    Talvion::TalvionPlatform& platform = Awake();
    Talvion::ExperimentService* experiments = Talvion::ExperimentsOf(platform);
    ASSERT_NE(experiments, nullptr);
    ASSERT_TRUE(experiments->IsActive());
    Talvion::AnalyticsService& analytics = Talvion::AnalyticsServiceAndroid::Instance()->Service();
    const std::size_t heldByExperiments = experiments->NumPendingEvents();
    const int heldByAnalytics = analytics.NumPendingEvents();
    platform.StartupComplete();
    EXPECT_EQ(experiments->NumPendingEvents(), heldByExperiments + 1);
    EXPECT_EQ(analytics.NumPendingEvents(), heldByAnalytics + 1);
}

TEST_F(OutsideServicesWiring, WithAClientTheExperimentServiceStartsOnTheDeviceTokenAndUserId) {
    auto sdk = std::make_shared<Talvion::Sdk::ExperimentsSdk>();
    Talvion::Sdk::ExperimentsSdk::Install(sdk);
    Talvion::TalvionPlatform& platform = Awake();
    Talvion::ExperimentService* experiments = Talvion::ExperimentsOf(platform);
    ASSERT_NE(experiments, nullptr);
    EXPECT_TRUE(experiments->IsActive());  // the build's test configuration carries experiment settings
    platform.ReceiveDeviceToken("device-1");
    experiments->SetProfileUserId("user-1");
    DrainStorage();  // the saved user attributes are read before the start
    ASSERT_EQ(sdk->CallsOf("Start").size(), 1u);
    int loaded = 0;
    platform.OnVariablesLoaded.Add([&] { ++loaded; });
    ASSERT_TRUE(sdk->CompleteStart(true));
    // Localization defined its overrides variable once and follows its deliveries.
    EXPECT_EQ(sdk->DefinitionsOf("StringOverrides"), 1);
    sdk->DeliverVariables({{"StringOverrides", {{"OverriddenByTest", "remote text"}}}});
    EXPECT_EQ(loaded, 1);
    const std::string* text = LocalizationManager::GetString("OverriddenByTest");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(*text, "remote text");
    ExpectNoKeyLogged();
}

TEST_F(OutsideServicesWiring, WithAClientTheExperimentAttributesAreKeptInTheirFile) {
    using Duvevoze::Client::Services::IOUtility;
    using Duvevoze::Client::Services::LocalStorage;
    auto sdk = std::make_shared<Talvion::Sdk::ExperimentsSdk>();
    Talvion::Sdk::ExperimentsSdk::Install(sdk);
    Talvion::TalvionPlatform& platform = Awake();
    Talvion::ExperimentService* experiments = Talvion::ExperimentsOf(platform);
    ASSERT_NE(experiments, nullptr);
    ASSERT_TRUE(experiments->IsActive());
    EXPECT_TRUE(experiments->UserAttributesRetriever) << "installed by the game analytics' first frame";
    ASSERT_TRUE(experiments->UserAttributesPersister);
    const std::string path =
        (std::filesystem::path(IOUtility::PersistentDataPath()) / Talvion::UserAttributesFileName).string();
    std::filesystem::remove(path);
    platform.ReceiveDeviceToken("device-1");
    experiments->SetProfileUserId("user-1");
    DrainStorage();  // no saved attributes: the start goes on, and from now on each change is written
    ASSERT_EQ(sdk->CallsOf("Start").size(), 1u);
    experiments->SetProfileCustom("level", 3);
    LocalStorage::WaitForAllPendingWrites();
    const auto stored = LocalStorage::GetObject<Zidavo::Client::LocalDtos::UserAttributes>(path);
    ASSERT_NE(stored, nullptr) << "the client's serializer files the record";
    ASSERT_TRUE(stored->IntAttributes);
    EXPECT_EQ(stored->IntAttributes->at("level"), 3);
    std::filesystem::remove(path);
}

TEST_F(OutsideServicesWiring, AttributionStartsWithTheDeviceTokenAndIsNotReadyWithoutAClient) {
    Talvion::TalvionPlatform& platform = Awake();
    platform.ReceiveDeviceToken("device-1");  // the advertising id is already the final "none"
    EXPECT_FALSE(Talvion::AttributionWrapper::Instance().IsInitialized());
    EXPECT_EQ(world.GetPrefs().GetInt(Talvion::AttributionWrapper::AppOpenTimesKey), 1);
    ExpectNoKeyLogged();
}

TEST_F(OutsideServicesWiring, WithAClientAttributionSendsTheDeviceToken) {
    auto sdk = std::make_shared<Talvion::Sdk::AttributionSdk>();
    Talvion::Sdk::AttributionSdk::Install(sdk);
    Talvion::TalvionPlatform& platform = Awake();
    platform.ReceiveDeviceToken("device-1");
    ASSERT_EQ(sdk->Starts.size(), 1u);
    EXPECT_EQ(sdk->Starts[0].AppToken, "tadj04");  // the Android app token of the test configuration
    ASSERT_EQ(sdk->Tracked.size(), 1u);
    EXPECT_EQ(sdk->Tracked[0].Token, "tadj10");
    EXPECT_EQ(sdk->Tracked[0].Parameter("device_token"), "device-1");
    ExpectNoKeyLogged();
}

// This host's attribution client, as dice-client installs it: started once,
// with the configured app token, when both device ids are known; each event
// the game sends is kept with its callback parameters and told to the log,
// named by its configured event and with neither token nor device ids.
TEST_F(OutsideServicesWiring, TheHostAttributionClientStartsOnceBothDeviceIdsAreKnownAndLogsEachEvent) {
    using Talvion::TalvionPlatform;
    auto& bridge = world.GetNativeBridge();
    bridge.Answer(TalvionPlatform::SupportClass, "getGAID", "");  // not yet: asked again 2 s later
    bridge.Answer(TalvionPlatform::SupportClass, "getLATEnabled", false);
    Zidavo::Client::InstallHostOutsideClients();
    const auto sdk = Talvion::Sdk::AttributionSdk::Installed();
    ASSERT_NE(sdk, nullptr);
    TalvionPlatform& platform = Awake();
    platform.ReceiveDeviceToken("device-1");
    EXPECT_TRUE(sdk->Starts.empty()) << "the advertising id is not known yet";
    bridge.Answer(TalvionPlatform::SupportClass, "getGAID", "gaid-1");
    for (int i = 0; i < 150 && sdk->Starts.empty(); ++i) world.Step(1.0f / 60);
    ASSERT_EQ(sdk->Starts.size(), 1u);
    EXPECT_EQ(sdk->Starts[0].AppToken, "tadj04");  // the Android app token of the test configuration
    EXPECT_EQ(sdk->Starts[0].Environment, Talvion::Sdk::AttributionEnvironment::Sandbox);
    EXPECT_EQ(sdk->Starts[0].LogLevel, Talvion::Sdk::AttributionLogLevel::Error);
    EXPECT_EQ(LinesStartingWith("Attribution: started"),
              std::vector<std::string>{"Attribution: started with the app token in the sandbox environment, log level Error"});
    platform.ReceiveDeviceToken("device-1");  // the same token again: no second start, no second event

    Talvion::PlatformCalls* calls = Talvion::PlatformCalls::Of(platform);
    ASSERT_NE(calls, nullptr);
    calls->TrackLogin("guest");
    calls->TrackLevelUp("7", {});
    calls->TrackLevelUp("8", {});
    const auto pay = [&] { calls->TrackPayment(true, "", 0, 499, "USD", std::nullopt, "", "sku-1", "g-1", "p-1", "store", {}); };
    pay();  // revenue reported while the wrapper's switch is on (its state at creation)
    Talvion::AttributionWrapper::Instance().TrackIapWithAdjust = false;  // the game's analytics start turns it off
    pay();

    struct Sent {
        const char* token;
        const char* name;
        std::vector<std::pair<std::string, std::string>> parameters;  // among the event's, with these values
        std::vector<std::string> absent;
        const char* logged;  // in the event's log line
    };
    const std::vector<Sent> sent = {
        {"tadj10", "set-properties", {{"sandbox", "True"}, {"device_token", "device-1"}}, {"user_id"},
         "Attribution: tracked the set-properties event with sandbox=True, os="},
        {"tadj13", "login", {{"login_type", "guest"}, {"device_token", "device-1"}}, {}, ", login_type=guest"},
        {"tadj14", "level-up", {{"new_level", "7"}}, {"prev_level"}, ", new_level=7"},
        {"tadj14", "level-up", {{"prev_level", "7"}, {"new_level", "8"}}, {}, ", prev_level=7, new_level=8"},
        {"tadj12", "revenue", {}, {"sandbox"}, "Attribution: tracked the revenue event; revenue 4.99 USD"},
    };
    ASSERT_EQ(sdk->Tracked.size(), sent.size());
    const auto lines = LinesStartingWith("Attribution: tracked");
    ASSERT_EQ(lines.size(), sent.size());
    for (std::size_t i = 0; i < sent.size(); ++i) {
        SCOPED_TRACE(sent[i].name);
        const Talvion::Sdk::AttributionEvent& event = sdk->Tracked[i];
        EXPECT_EQ(event.Token, sent[i].token);
        for (const auto& [key, value] : sent[i].parameters) EXPECT_EQ(event.Parameter(key), value) << key;
        for (const auto& key : sent[i].absent) EXPECT_EQ(event.Parameter(key), std::nullopt) << key;
        EXPECT_EQ(event.Revenue.has_value(), std::string(sent[i].name) == "revenue");
        EXPECT_EQ(lines[i].rfind("Attribution: tracked the " + std::string(sent[i].name) + " event", 0), 0u) << lines[i];
        EXPECT_NE(lines[i].find(sent[i].logged), std::string::npos) << lines[i];
        EXPECT_EQ(lines[i].find("device-1"), std::string::npos) << lines[i];
        if (event.Parameter("device_token")) {
            EXPECT_NE(lines[i].find("device_token=(hidden)"), std::string::npos) << lines[i];
        }
    }
    ASSERT_TRUE(sdk->Tracked.back().Revenue);
    EXPECT_DOUBLE_EQ(sdk->Tracked.back().Revenue->first, 4.99);
    EXPECT_EQ(sdk->Tracked.back().Revenue->second, "USD");
    ExpectNoKeyLogged();
}

// This host's help desk, as dice-client installs it: installed by the
// platform's start with the configured keys (kept out of the log), its FAQ
// views told to the log, the unread count answered a frame later with 0
// through the platform object's native callback.
TEST_F(OutsideServicesWiring, TheHostHelpDeskIsInstalledAnswersTheUnreadCountAndTellsTheLogOfItsViews) {
    Zidavo::Client::InstallHostOutsideClients();
    const auto sdk = Talvion::Sdk::HelpDeskSdk::Installed();
    ASSERT_NE(sdk, nullptr);
    Talvion::TalvionPlatform& platform = Awake();
    const auto installs = sdk->CallsOf("Install");
    ASSERT_EQ(installs.size(), 1u);
    EXPECT_EQ(installs[0].Args[0], Talvion::AnyValue("thel15"));  // the test configuration's API key,
    EXPECT_EQ(installs[0].Args[1], Talvion::AnyValue("thel16"));  // domain
    EXPECT_EQ(installs[0].Args[2], Talvion::AnyValue("thel19"));  // and Android app id
    EXPECT_EQ(sdk->CallsOf("RegisterCallbacks").size(), 1u);
    EXPECT_EQ(LinesStartingWith("Help desk: installed"),
              std::vector<std::string>{"Help desk: installed; this host has no help-desk content"});

    platform.HelpShiftNotificationCount = 5;
    std::vector<int> counts;
    platform.OnHelpNotificationCountReceived.Add([&](int n) { counts.push_back(n); });
    platform.UpdateHelpNotificationCount();
    EXPECT_TRUE(counts.empty()) << "answered later, as the service answers";
    world.Step(1.0f / 60);
    EXPECT_EQ(counts, std::vector<int>{0});
    EXPECT_EQ(platform.HelpShiftNotificationCount, 0);

    const std::size_t metadataBefore = sdk->CallsOf("UpdateMetaData").size();
    platform.ShowHelp();
    platform.ShowFAQ("faq-7");
    platform.ShowFAQSection("section-2");
    EXPECT_EQ(sdk->CallsOf("UpdateMetaData").size(), metadataBefore + 3) << "sent before each view";
    EXPECT_EQ(LinesStartingWith("Help desk: the FAQ"),
              (std::vector<std::string>{"Help desk: the FAQ list opened; this host has no help-desk content",
                                        "Help desk: the FAQ faq-7 opened; this host has no help-desk content",
                                        "Help desk: the FAQ section section-2 opened; this host has no help-desk content"}));
    EXPECT_EQ(LinesStartingWith("Help desk: metadata sent").size(), 3u) << "one line per update";

    // A metadata update tells the log its tags and values: a custom tag
    // lower-cased, a custom value over the device model, nothing paid yet;
    // the device token stays out of the log.
    platform.ReceiveDeviceToken("token-never-logged");
    platform.AddCustomHelpTag("VIP");
    platform.AddCustomHelpMetadata("device_model", "Pixel 9");
    platform.UpdateHelpshiftMetadata();
    const auto sent = LinesStartingWith("Help desk: metadata sent; tags: ");
    ASSERT_EQ(sent.size(), 4u);
    const std::string& line = sent.back();
    EXPECT_NE(line.find(", vip, "), std::string::npos) << line;
    const std::string tail = ", android; ";
    EXPECT_NE(line.find(tail), std::string::npos) << line;
    for (const char* value : {"device_model=Pixel 9", "device_token=(hidden)", "lifetime_spend=$0.00"})
        EXPECT_NE(line.find(value), std::string::npos) << value << "\n" << line;
    for (const auto& logged : world.GetConsole().Lines())
        EXPECT_EQ(logged.text.find("token-never-logged"), std::string::npos) << logged.text;
    ExpectNoKeyLogged();
}

// This host's crash reporter, as dice-client installs it: the error
// reporters start it, the player's steps become its breadcrumbs (the latest
// 40, as the service keeps), the device token goes to its user tab, and a
// reported error is told to the log with no key or tab value.
TEST_F(OutsideServicesWiring, TheHostCrashReporterKeepsTheLatestBreadcrumbsAndTellsTheLogOfEachReport) {
    Zidavo::Client::InstallHostOutsideClients();
    const auto sdk = std::dynamic_pointer_cast<Talvion::Sdk::HostCrashSdk>(Talvion::Sdk::CrashSdk::Installed());
    ASSERT_NE(sdk, nullptr);
    Talvion::TalvionPlatform& platform = Awake();
    ASSERT_EQ(sdk->CallsOf("Init").size(), 1u);
    EXPECT_EQ(sdk->CallsOf("Init")[0].Args[0], Talvion::AnyValue("tbug30"));  // the development Android key
    EXPECT_EQ(LinesStartingWith("Crash reporter: started"),
              std::vector<std::string>{"Crash reporter: started; this host sends no reports"});

    for (int step = 1; step <= 45; ++step) KivoGUI::Breadcrumbs::Leave("step " + std::to_string(step));
    ASSERT_EQ(sdk->Breadcrumbs().size(), 40u);
    EXPECT_EQ(sdk->Breadcrumbs().back(), "step 45");
    EXPECT_EQ(sdk->Breadcrumbs()[sdk->Breadcrumbs().size() - 40], "step 6");
    EXPECT_TRUE(sdk->CallsOf("LeaveBreadcrumb").empty()) << "kept bounded, not recorded";

    platform.ReceiveDeviceToken("tok-crash-1");
    EXPECT_EQ(sdk->Tabs().at({"user", "deviceToken"}), "tok-crash-1");
    platform.ErrorReporters()->ReportException(std::runtime_error("boom"));
    const auto reported = LinesStartingWith("Crash reporter: reported ");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find(": boom (with 40 breadcrumbs; this host sends no reports)"), std::string::npos) << reported[0];
    for (const auto& line : world.GetConsole().Lines())
        EXPECT_EQ(line.text.find("tok-crash-1"), std::string::npos) << line.text;
    ExpectNoKeyLogged();
}

// The host's permission answers: the storage the help desk asks for is
// granted, nothing else.
TEST_F(OutsideServicesWiring, TheHostGrantsStorageAndNothingElse) {
    Awake();
    using Talvion::DangerousAndroidPermission;
    EXPECT_TRUE(Talvion::AndroidManifestPermission::IsPermitted(DangerousAndroidPermission::WRITE_EXTERNAL_STORAGE));
    EXPECT_TRUE(Talvion::AndroidManifestPermission::IsPermitted(DangerousAndroidPermission::READ_EXTERNAL_STORAGE));
    EXPECT_FALSE(Talvion::AndroidManifestPermission::IsPermitted(DangerousAndroidPermission::CAMERA));
}

TEST_F(OutsideServicesWiring, ThePlatformServicesAreInstalledByTheStartUp) {
    Talvion::TalvionPlatform& platform = Awake();
    EXPECT_NE(platform.GetHelpManager(), nullptr);
    EXPECT_NE(platform.GetPlayerInfoManager(), nullptr);
    ASSERT_NE(platform.ErrorReporters(), nullptr);
    // The test configuration names crash keys, but no crash client is installed: inert.
    auto* bugsnag = dynamic_cast<Talvion::BugsnagReporter*>(&platform.ErrorReporters()->Reporter());
    ASSERT_NE(bugsnag, nullptr);
    EXPECT_FALSE(bugsnag->Initialized());
    EXPECT_NE(platform.GetComponent<Talvion::AndroidManifestPermission>(), nullptr);
    EXPECT_NE(platform.GetComponent<Talvion::TPRegisterMessageTemplate>(), nullptr);
    EXPECT_NE(Talvion::PlatformCalls::Of(platform), nullptr);
    EXPECT_EQ(Talvion::HockeyAppReporter::Host, "crashes.dice.test");
    for (const auto& line : world.GetConsole().Lines()) {
        EXPECT_EQ(line.text.find("skipped (no help desk"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("skipped (no error reporters"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("skipped (no player info"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("skipped (no message templates"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("skipped (no permissions"), std::string::npos) << line.text;
    }
    ExpectNoKeyLogged();
}

TEST_F(OutsideServicesWiring, WakeUpReportsTheAppOpenAndSetsTheNotificationSound) {
    Talvion::TalvionPlatform& platform = Awake();
    bool sound = false;
    for (const auto& call : world.GetNativeBridge().Calls())
        if (call.method == "setNotificationSoundEnabled" && call.arguments.size() == 1 && call.arguments[0] == Engine::Value(true))
            sound = true;
    EXPECT_TRUE(sound);
    Talvion::AnalyticsServiceAndroid* analytics = Talvion::AnalyticsServiceAndroid::Instance();
    ASSERT_NE(analytics, nullptr);
    EXPECT_GE(analytics->Service().NumPendingEvents(), 1);  // the app open waits for a device token
    (void)platform;
}

TEST_F(OutsideServicesWiring, NativeCallbacksReachThePlatformObjectByName) {
    Talvion::TalvionPlatform& platform = Awake();
    std::vector<Talvion::DeepLinkUri> links;
    platform.OnDeepLinkRequested.Add([&](const Talvion::DeepLinkUri& uri) { links.push_back(uri); });
    platform.SetReadyForDeepLinks();
    ASSERT_TRUE(world.GetNativeBridge().SendMessage(Talvion::TalvionPlatform::ObjectName, "HandleNativeOpenUrl",
                                                    "dice://game/random/start"));
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].Origin, Talvion::DeepLinkOrigin::External);
    ASSERT_TRUE(world.GetNativeBridge().SendMessage(Talvion::TalvionPlatform::ObjectName, "didReceiveNotificationCount", "2"));
    EXPECT_EQ(platform.HelpShiftNotificationCount, 2);
}

TEST_F(OutsideServicesWiring, TheHelpButtonAsksForStorageAndAlertsOnARefusal) {
    auto sdk = std::make_shared<Talvion::Sdk::HelpDeskSdk>();
    Talvion::Sdk::HelpDeskSdk::Install(sdk);
    Talvion::TalvionPlatform& platform = Awake();
    auto& bridge = world.GetNativeBridge();
    bridge.Answer(Talvion::AndroidManifestPermission::PermissionManagerClass, "hasPermission", false);
    bridge.Answer(Talvion::AndroidManifestPermission::PermissionManagerClass, "requestPermission", true);
    bridge.ClearCalls();
    Zidavo::Client::HelpshiftManager::ShowHelp();  // signed out: nothing
    EXPECT_TRUE(bridge.Calls().empty());

    // Signed in: the request, then the player's refusal gives the localized alert.
    Zidavo::Client::HelpshiftManager::RequestWriteExternalStoragePermissionForHelpshift();
    std::vector<std::string> alerts;
    auto subscription = Duvevoze::Client::Services::DomainEvents::Subscribe<KivoGUI::AlertEvent>(
        [&](const KivoGUI::AlertEvent& alert) { alerts.push_back(alert.Title + " / " + alert.Message); });
    ASSERT_TRUE(bridge.SendMessage(Talvion::TalvionPlatform::ObjectName, "OnPermissionDenied", "WRITE_EXTERNAL_STORAGE"));
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], "Sorry! / This feature is only available if you grant us required permissions!");
    EXPECT_TRUE(sdk->CallsOf("ShowFAQs").empty());
    Zidavo::Client::HelpshiftManager::RequestWriteExternalStoragePermissionForHelpshift();
    ASSERT_TRUE(bridge.SendMessage(Talvion::TalvionPlatform::ObjectName, "OnPermissionGranted", "WRITE_EXTERNAL_STORAGE"));
    EXPECT_EQ(sdk->CallsOf("ShowFAQs").size(), 1u);
    (void)platform;
}

// The device's setting of the storage permission, as ":permission" changes
// it: the help button's request is answered on a later pass with what the
// player does, and a refusal gives the localized alert and no help screen.
TEST_F(OutsideServicesWiring, TheDevicesPermissionSettingAnswersTheHelpButtonsRequest) {
    auto sdk = std::make_shared<Talvion::Sdk::HelpDeskSdk>();
    Talvion::Sdk::HelpDeskSdk::Install(sdk);
    Awake();
    using Talvion::DangerousAndroidPermission;
    using Zidavo::Client::HostPermission;
    constexpr auto Storage = DangerousAndroidPermission::WRITE_EXTERNAL_STORAGE;
    EXPECT_EQ(Zidavo::Client::HostPermissionSetting(Storage), HostPermission::Granted);
    EXPECT_EQ(Zidavo::Client::HostPermissionSetting(DangerousAndroidPermission::CAMERA), HostPermission::RefusedForGood);
    std::vector<std::string> alerts;
    auto subscription = Duvevoze::Client::Services::DomainEvents::Subscribe<KivoGUI::AlertEvent>(
        [&](const KivoGUI::AlertEvent& alert) { alerts.push_back(alert.Title + " / " + alert.Message); });
    struct Case {
        HostPermission setting;
        bool faqs;  // the FAQ list opens, else the alert
        const char* console;
        HostPermission after;
    };
    for (const Case& c : {Case{HostPermission::AllowedWhenAsked, true, "android.permission.WRITE_EXTERNAL_STORAGE permission granted ....",
                               HostPermission::Granted},
                          Case{HostPermission::DeniedWhenAsked, false,
                               "android.permission.WRITE_EXTERNAL_STORAGE permission needs to show rationale ....",
                               HostPermission::DeniedWhenAsked},
                          Case{HostPermission::RefusedForGood, false, "android.permission.WRITE_EXTERNAL_STORAGE permission denied ....",
                               HostPermission::RefusedForGood}}) {
        SCOPED_TRACE(c.console);
        alerts.clear();
        const std::size_t faqsBefore = sdk->CallsOf("ShowFAQs").size();
        Zidavo::Client::SetHostPermission(Storage, c.setting);
        EXPECT_FALSE(Talvion::AndroidManifestPermission::IsPermitted(Storage));
        Zidavo::Client::HelpshiftManager::RequestWriteExternalStoragePermissionForHelpshift();
        EXPECT_TRUE(alerts.empty());  // the dialogue answers later
        world.Step(1.0f / 60);
        EXPECT_EQ(sdk->CallsOf("ShowFAQs").size(), faqsBefore + (c.faqs ? 1 : 0));
        if (c.faqs) EXPECT_TRUE(alerts.empty());
        else EXPECT_EQ(alerts, std::vector<std::string>{
                                   "Sorry! / This feature is only available if you grant us required permissions!"});
        EXPECT_EQ(LinesStartingWith(c.console).size(), 1u);
        EXPECT_EQ(Zidavo::Client::HostPermissionSetting(Storage), c.after);
    }
    // Where the player would change them: the app's page of the system settings.
    Talvion::TalvionPlatform::Existing()->ShowAppInfo();
    EXPECT_EQ(LinesStartingWith(Zidavo::Client::HostAppInfoLine).size(), 1u);
    for (const auto& line : world.GetConsole().Lines()) EXPECT_EQ(line.text.find("showAppInfo"), std::string::npos) << line.text;
}

}  // namespace
