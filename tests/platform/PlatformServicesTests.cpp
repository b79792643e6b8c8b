// The platform's own services: player info, permissions, the app-rating
// template, the help desk and its segment tags.
#include <gtest/gtest.h>

#include "platform/NativeInfo.h"
#include "platform/talvion/AdsManager.h"
#include "platform/talvion/AppRatingMessage.h"
#include "platform/talvion/TPRemoteConfig.h"
#include "tests/platform/PlatformServicesFixture.h"

namespace Talvion::Testing {
namespace {

constexpr const char* PermissionClass = AndroidManifestPermission::PermissionManagerClass;

TEST_F(PlatformServicesTest, PlayerInfoReadsSegmentsAndBirthdayParts) {
    TalvionPlatform& platform = Start();
    PlayerInfoManager* info = platform.GetPlayerInfoManager();
    ASSERT_NE(info, nullptr);
    // A fresh install: every value at its default.
    EXPECT_EQ(platform.AdAGL().dump(),
              R"({"age":0,"birthday":"","gender":"","latitude":0.0,"longitude":0.0,"birthdayYear":0,"birthdayMonth":0,"birthdayDay":0})");

    info->ParseUserSegmentJson(R"([{"segments":{"talvion":{"age":31,"birthday":"1990-04-23","gender":"f"}}},
                                   {"segments":{"talvion":{"age":-1}}}, {"other":1}])");
    EXPECT_EQ(info->Age(), 31);  // -1 leaves the age in place
    EXPECT_EQ(info->PlayerGender(), "f");
    info->ParseUserSegmentJson("{not json");
    EXPECT_EQ(info->Age(), 31);
    // An answer broken after its first element keeps what that element said.
    info->ParseUserSegmentJson(R"([{"segments":{"talvion":{"age":40,"gender":"m"}}}, {"segments":{"talvion":{"age":)");
    EXPECT_EQ(info->Age(), 40);
    EXPECT_EQ(info->PlayerGender(), "m");
    info->ParseUserSegmentJson(R"({"first":{"segments":{"talvion":{"age":31,"gender":"f"}}}, "second": ]})");
    EXPECT_EQ(info->Age(), 31);
    EXPECT_EQ(info->PlayerGender(), "f");
    // The age as the segment service may write it: a number or its text; anything else reads as 0,
    // and a negative one leaves the age before it (50).
    for (const auto& [age, after] : std::vector<std::pair<std::string, int>>{
             {"27", 27}, {"\"28\"", 28}, {"\"29 years\"", 0}, {"\"\"", 0}, {"null", 0}, {"\"-3\"", 50}, {"26.9", 26}, {"1e20", 0}}) {
        info->ParseUserSegmentJson(R"([{"segments":{"talvion":{"age":50}}}])");
        info->ParseUserSegmentJson(R"([{"segments":{"talvion":{"age":)" + age + "}}}]");
        EXPECT_EQ(info->Age(), after) << age;
    }
    info->ParseUserSegmentJson(R"([{"segments":{"talvion":{"age":31}}}])");
    struct Case {
        const char* birthday;
        int year, month, day;
    };
    for (const Case& c : {Case{"1990-04-23", 1990, 4, 23}, Case{"04/23/1990", 0, 0, 0}, Case{"x1990-ab-7", 0, 0, 7},
                          Case{"", 0, 0, 0}}) {
        info->ParseUserSegmentJson(std::string(R"([{"segments":{"talvion":{"birthday":")") + c.birthday + R"("}}}])");
        EXPECT_EQ(info->GetBirthdayYear(), c.year) << c.birthday;
        EXPECT_EQ(info->GetBirthdayMonth(), c.month) << c.birthday;
        EXPECT_EQ(info->GetBirthdayDay(), c.day) << c.birthday;
    }
    info->SetLocation(52.5f, 13.25f);
    EXPECT_EQ(world.GetPrefs().GetFloat(PlayerInfoManager::LatitudeKey), 52.5f);
    EXPECT_EQ(platform.AdAGL()["longitude"], 13.25);
    // The platform hands every fresh segment answer to it.
    platform.SegmentJsonUpdated(R"([{"segments":{"talvion":{"age":40}}}])");
    EXPECT_EQ(info->Age(), 40);
}

// Each network gets what its remote configuration lets it track of the
// player-info map: birthday and age, gender, and its location choice.
TEST_F(PlatformServicesTest, AdTrackingHandsEachNetworkWhatItMayTrackOfThePlayerInfo) {
    using Targeting = TalvionAds::AdsManager::NetworkTargeting;
    using Birthday = TalvionAds::AdsManager::Birthday;
    TalvionPlatform& platform = Start();
    ASSERT_NE(platform.RemoteConfig(), nullptr);
    platform.RemoteConfig()->AdConfigManager().InitFromJson(
        R"({"ads":{"networks":{"all":{"age_tracking":true,"gender_tracking":true,"location_tracking":true},
                               "age":{"age_tracking":true},"gender":{"gender_tracking":true},"none":{}}}})",
        false);
    platform.RemoteConfigurationLoaded();
    TalvionAds::AdsManager& ads = *platform.AdsManager();
    // A fresh install: age 0 is passed, no birthday parts and no gender.
    EXPECT_EQ(ads.Targeting().at("all"), (Targeting{std::nullopt, 0, std::nullopt, true}));
    EXPECT_EQ(ads.Targeting().at("gender"), (Targeting{}));

    struct Case {
        const char* segments;
        Targeting all, age, gender, none;
    };
    const Birthday born{1990, 4, 23};
    for (const Case& c : {
             Case{R"({"age":34,"birthday":"1990-04-23","gender":"f"})", {born, 34, "f", true}, {born, 34, {}, false},
                  {{}, {}, "f", false}, {}},
             // A birthday the parts cannot read passes none; the age still goes.
             Case{R"({"age":35,"birthday":"04/23/1990","gender":""})", {{}, 35, {}, true}, {{}, 35, {}, false}, {}, {}},
         }) {
        platform.SegmentJsonUpdated(std::string(R"([{"segments":{"talvion":)") + c.segments + "}}]");
        EXPECT_EQ(ads.Targeting().at("all"), c.all) << c.segments;
        EXPECT_EQ(ads.Targeting().at("age"), c.age) << c.segments;
        EXPECT_EQ(ads.Targeting().at("gender"), c.gender) << c.segments;
        EXPECT_EQ(ads.Targeting().at("none"), c.none) << c.segments;
    }
}

TEST_F(PlatformServicesTest, AGrantedPermissionShowsNoDialog) {
    TalvionPlatform& platform = Start();
    world.GetNativeBridge().Answer(PermissionClass, "hasPermission", true);
    world.GetNativeBridge().ClearCalls();
    std::vector<std::string> granted;
    platform.RequestPermission(DangerousAndroidPermission::CAMERA, [&](const std::string& p) { granted.push_back(p); },
                               nullptr, nullptr);
    EXPECT_EQ(granted, std::vector<std::string>{"CAMERA"});
    EXPECT_TRUE(tracking->Events.empty());
    for (const auto& call : world.GetNativeBridge().Calls()) EXPECT_NE(call.method, "requestPermission");
    EXPECT_EQ(AndroidManifestPermission::GetPermissionsString(DangerousAndroidPermission::WRITE_EXTERNAL_STORAGE),
              "android.permission.WRITE_EXTERNAL_STORAGE");
    EXPECT_EQ(PermissionName(DangerousAndroidPermission::ACCESS_COARSE_LOCATION), "ACCESS_COARSE_LOCATION");
}

// A host without the permission manager: the check reads "not permitted" and
// a request is refused at once, once, with nothing left pending; each failed
// call is logged, none is thrown at the caller.
TEST_F(PlatformServicesTest, WithoutAPermissionManagerPermissionsAreRefusedAtOnce) {
    TalvionPlatform& platform = Start();
    EXPECT_FALSE(platform.CheckPermission(DangerousAndroidPermission::CAMERA));
    std::vector<std::string> answers;
    auto record = [&](const char* what) { return [&answers, what](const std::string& p) { answers.push_back(std::string(what) + " " + p); }; };
    platform.RequestPermission(DangerousAndroidPermission::CAMERA, record("granted"), record("rationale"), record("denied"));
    EXPECT_EQ(answers, std::vector<std::string>{"denied CAMERA"});
    EXPECT_FALSE(AndroidManifestPermission::HasPending(DangerousAndroidPermission::CAMERA));
    EXPECT_NO_THROW(AndroidManifestPermission::ShowAppInfo());
}

// One set of callbacks per permission: two requests pending at once each get
// their own answer, whichever comes first; a second answer finds nothing.
TEST_F(PlatformServicesTest, TwoPendingPermissionsAreAnsweredInEitherOrder) {
    TalvionPlatform& platform = Start();
    world.GetNativeBridge().Answer(PermissionClass, "hasPermission", false);
    world.GetNativeBridge().Answer(PermissionClass, "requestPermission", true);
    for (bool cameraFirst : {true, false}) {
        SCOPED_TRACE(cameraFirst);
        tracking->Events.clear();
        std::vector<std::string> answers;
        auto record = [&](const char* what) { return [&answers, what](const std::string& p) { answers.push_back(std::string(what) + " " + p); }; };
        platform.RequestPermission(DangerousAndroidPermission::CAMERA, record("camera granted"),
                                   record("camera rationale"), record("camera denied"));
        platform.RequestPermission(DangerousAndroidPermission::RECORD_AUDIO, record("audio granted"),
                                   record("audio rationale"), record("audio denied"));
        if (cameraFirst) {
            platform.OnPermissionGranted("android.permission.CAMERA");
            platform.OnPermissionDenied("RECORD_AUDIO");
        } else {
            platform.OnPermissionDenied("RECORD_AUDIO");
            platform.OnPermissionGranted("android.permission.CAMERA");
        }
        platform.OnPermissionGranted("CAMERA");  // a second answer: nothing pending
        std::vector<std::string> expected = {"camera granted android.permission.CAMERA", "audio denied RECORD_AUDIO"};
        if (!cameraFirst) std::swap(expected[0], expected[1]);
        EXPECT_EQ(answers, expected);
        EXPECT_FALSE(AndroidManifestPermission::HasPending(DangerousAndroidPermission::CAMERA));
        ASSERT_GE(tracking->Events.size(), 2u);
        EXPECT_EQ(tracking->Events[0].Args, (AnyValue{"permission", "display", "CAMERA"}));
    }
}

TEST_F(PlatformServicesTest, TheAppRatingMessageTracksOncePerListener) {
    TalvionPlatform& platform = Start();
    ASSERT_NE(platform.GetComponent<TPRegisterMessageTemplate>(), nullptr);
    platform.GetGameObject().AddComponent<TPAppRatingMessage>();  // a second listener
    TPAppRatingMessageTemplate::Instance().OnMessage({{"title", "Rate us"}});
    EXPECT_EQ(tracking->Names(), (std::vector<std::string>{"sys.app_rating_prompt", "sys.app_rating_prompt"}));
    // Registered with the native message bridge at the end of the initialisation.
    bool registered = false;
    for (const auto& call : world.GetNativeBridge().Calls())
        if (call.className == TPMessages::BridgeClass && !call.arguments.empty() &&
            call.arguments[0].ToString() == TPAppRatingMessageTemplate::MessageName)
            registered = true;
    EXPECT_TRUE(registered);
}

TEST_F(PlatformServicesTest, SegmentAnswersBecomeHelpDeskTags) {
    struct Case {
        const char* name;
        const char* json;
        RemoteHelpshiftSegment::Pairs segment;  // in the order read
    };
    const std::vector<Case> cases = {
        {"cohorts", R"([{"segments":{"talvion":{"c3":"true","c12":"TRUE","vip":"true","c5":"false"}}}])",
         {{"vip", "true"}, {"c5", "false"}, {"c12", "true"}}},
        {"empty", R"([{"segments":{"talvion":{}}}])", {{"c0", "true"}}},
        // The final cohort entry cannot be added over a lone false "c0": that stays.
        {"lone c0 false", R"([{"segments":{"talvion":{"c0":"false"}}}])", {{"c0", "false"}}},
        // A later element's pair does not replace an earlier one of the same key.
        {"first pair kept", R"([{"segments":{"talvion":{"vip":"true"}}},{"segments":{"talvion":{"vip":"false","c2":"true"}}}])",
         {{"vip", "true"}, {"c2", "true"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemoteHelpshiftSegment segment;
        segment.UpdateUserSegment(c.json);
        EXPECT_EQ(segment.UserSegment(), c.segment);
        segment.UpdateUserSegment("[]");  // leaves the map as it is
        segment.UpdateUserSegment("");
        EXPECT_EQ(segment.UserSegment(), c.segment);
    }
    // A parse that fails keeps what it had read and adds no cohort entry, so
    // the help desk tags no segment; every failure is reported (the platform's
    // logger writes once the platform runs outside production mode).
    Start();
    world.GetConsole().Clear();
    RemoteHelpshiftSegment broken;
    broken.UpdateUserSegment(R"([{"segments":{"talvion":{"vip":"true"}}},{"segments":1}])");
    EXPECT_EQ(broken.UserSegment(), (RemoteHelpshiftSegment::Pairs{{"vip", "true"}}));
    broken.UpdateUserSegment("[{\"segments\":1}]");
    EXPECT_TRUE(broken.UserSegment().empty());
    EXPECT_TRUE(broken.Tags().empty());
    RemoteHelpshiftSegment loneFalse;
    loneFalse.UpdateUserSegment(R"([{"segments":{"talvion":{"c0":"false"}}}])");
    EXPECT_TRUE(loneFalse.Tags().empty());
    std::size_t warnings = 0;
    for (const auto& line : world.GetConsole().Lines())
        if (line.text == "Failed to parse the Sendrel json and generate Helpshift segment data.") ++warnings;
    EXPECT_EQ(warnings, 3u);
}

TEST_F(PlatformServicesTest, TheHelpDeskInstallsOnceAndSendsItsMetadataBeforeEveryScreen) {
    world.GetNativeBridge().Answer(Zidavo::Client::NativeInfo::NativeClass, "getPackageName", "com.Dice.App");
    world.GetNativeBridge().Answer(Zidavo::Client::NativeInfo::NativeClass, "getAppVersionName", "2.1 b");
    world.GetNativeBridge().Answer(Zidavo::Client::NativeInfo::NativeClass, "getAppVersionCode", "77");
    TalvionPlatform& platform = Start();
    HelpManager* help = platform.GetHelpManager();
    ASSERT_NE(help, nullptr);
    ASSERT_EQ(helpDesk->CallsOf("Install").size(), 1u);
    const auto install = helpDesk->CallsOf("Install")[0].Args;
    EXPECT_EQ(install[0], "v-HelpshiftApiKey");
    EXPECT_EQ(install[2], "v-HelpshiftAndroidAppId");
    EXPECT_EQ(install[3]["notificationSound"], "talvion_notification");
    platform.Initialize("");  // a second initialisation installs nothing
    EXPECT_EQ(helpDesk->CallsOf("Install").size(), 1u);

    platform.SegmentJsonUpdated(R"([{"segments":{"talvion":{"c3":"true","c12":"TRUE","vip":"true","c5":"false"}}}])");
    // The game reaches the help desk through the platform object.
    platform.AddCustomHelpTag("Beta");
    platform.AddCustomHelpTag("Gone");
    platform.RemoveCustomHelpTag("Gone");
    platform.AddCustomHelpMetadata("device_model", "custom model");
    platform.AddCustomHelpMetadata("gone", "x");
    platform.RemoveCustomHelpMetadata("gone");
    platform.ShowHelp();
    const auto metadata = helpDesk->CallsOf("UpdateMetaData").back().Args[0];
    // The segment tags in the order the answer held them.
    EXPECT_EQ(metadata["hs-tags"], (AnyValue{"com.dice.app", "beta", "tp_vip", "tp_c12", "2.1+b", "77", "android"}));
    EXPECT_EQ(metadata["lifetime_spend"], "$0.00");
    EXPECT_EQ(metadata["device_model"], "custom model");
    EXPECT_EQ(metadata["app_version"], "2.1+b");
    EXPECT_FALSE(metadata.contains("gone"));
    bool payerFalse = false;
    for (const auto& call : helpDesk->CallsOf("SetCampaignProperty"))
        if (call.Args == AnyValue{"payer", false}) payerFalse = true;
    EXPECT_TRUE(payerFalse);
    EXPECT_EQ(helpDesk->CallsOf("ShowFAQs").back().Args[0]["enableContactUs"], "after_viewing_faqs");

    world.GetPrefs().SetInt(TalvionPlatform::TotalPaymentsPrefKey, 123456);
    platform.ShowFAQ("faq-9");
    EXPECT_EQ(helpDesk->CallsOf("UpdateMetaData").back().Args[0]["lifetime_spend"], "\u00a41,234.56");
    EXPECT_EQ(helpDesk->CallsOf("ShowSingleFAQ").back().Args[0], "faq-9");
    const std::size_t updates = helpDesk->CallsOf("UpdateMetaData").size();
    platform.ShowFAQSection("section-2");
    EXPECT_EQ(helpDesk->CallsOf("UpdateMetaData").size(), updates + 1);
    EXPECT_EQ(helpDesk->CallsOf("ShowFAQSection").back().Args[0], "section-2");
}

TEST_F(PlatformServicesTest, HelpNotificationsOpenAtOnceOrWaitForTheNativeSide) {
    TalvionPlatform& platform = Start();
    HelpManager* help = platform.GetHelpManager();
    help->SetPendingHelpData({{"AppState", "Inactive"}});
    EXPECT_EQ(helpDesk->CallsOf("ShowFAQs").size(), 1u);
    EXPECT_FALSE(help->HasPendingHelpData());
    help->SetPendingHelpData({{"other", 1}});
    EXPECT_FALSE(help->HasPendingHelpData());
    help->SetPendingHelpData({{"TPLaunchedFromNotification", true}});
    EXPECT_TRUE(help->HasPendingHelpData());
    help->InvokeHelpFromNotification();
    help->InvokeHelpFromNotification();
    EXPECT_EQ(helpDesk->CallsOf("ShowFAQs").size(), 2u);
}

TEST_F(PlatformServicesTest, InvariantCurrencyText) {
    struct Case {
        double amount;
        const char* text;
    };
    for (const Case& c : {Case{0, "\u00a40.00"}, Case{3.5, "\u00a43.50"}, Case{1234567.891, "\u00a41,234,567.89"},
                          Case{-2.25, "(\u00a42.25)"}})
        EXPECT_EQ(HelpManager::InvariantCurrency(c.amount), c.text) << c.amount;
}

}  // namespace
}  // namespace Talvion::Testing
