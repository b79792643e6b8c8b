// The assembled client's outside services: each joins the platform object's
// start-up and stays inert without its outside client.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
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
#include "core/events/DomainEvents.h"
#include "platform/sdk/HelpDeskSdk.h"
#include "platform/talvion/AppRatingMessage.h"
#include "platform/talvion/ErrorReporters.h"
#include "platform/talvion/HelpManager.h"
#include "platform/talvion/PlayerInfoManager.h"
#include "tests/app/ClientReset.h"
#include "tests/support/QuietWorld.h"
#include "ui/framework/alerts/AlertEvent.h"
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

}  // namespace
