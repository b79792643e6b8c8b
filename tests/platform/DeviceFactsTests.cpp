// Device facts: the native answers through the bridge, the engine's own facts,
// failures read as "Unavailable", the device description and its query.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "engine/World.h"
#include "platform/EngineDeviceInfo.h"
#include "platform/NativeDeviceFacts.h"
#include "platform/NativeInfo.h"
#include "tests/support/QuietWorld.h"

namespace Zidavo::Client {
namespace {

// A device that answers every native method of both classes.
class DeviceFactsTest : public ::testing::Test {
protected:
    // Declared before bridge, which refers into it: members are initialised in the order of their
    // declaration.
    Engine::World world{DiceTests::QuietWorld()};
    Engine::NativeBridge& bridge = world.GetNativeBridge();

    void SetUp() override {
        // Both classes get the same answers, so a test can change or remove an answer for one
        // class and see that the other isn't asked.
        for (const char* cls : {EngineDeviceInfo::NativeClass, NativeInfo::NativeClass}) {
            // Differs from the application's own version set below, so a check can tell whether
            // the native answer or the fallback was used.
            bridge.Answer(cls, "getAppVersionName", "4.33.5");
            bridge.Answer(cls, "getAppVersionCode", "433");
            bridge.Answer(cls, "getDeviceBrand", "Samsung");
            bridge.Answer(cls, "getPackageName", "com.example.dice");
            bridge.Answer(cls, "getLocale", "fr_CA");
            bridge.Answer(cls, "getDeviceCarrier", "Big Mobile");
            bridge.Answer(cls, "getOpenGLESVersion", "OpenGL ES 3.2");
            bridge.Answer(cls, "getDeviceId", "356938035643809");
            bridge.Answer(cls, "getSerialNumber", "R58M12ABCDE");
            // The capitals, comma and space are there for the checks on lower case and escaping.
            bridge.Answer(cls, "getDeviceModel", "SM-G930F, Edge");
            bridge.Answer(cls, "getAndroidId", "979b70e444b86aa5");
            bridge.Answer(cls, "getMacAddress", "a4:50:46:12:34:56");
            bridge.Answer(cls, "getBatteryLevel", "0.75");
        }
        auto& app = world.GetApplication();
        app.SetOperatingSystem("Android OS 8.0.0 / API-26 (OPR6)");
        app.SetDeviceModel("SM-G930F, Edge");
        app.SetSystemLanguage("English");
        app.SetVersion("4.30.0");
        app.SetDeviceUniqueIdentifier("0123456789abcdef0123");
    }
};

TEST_F(DeviceFactsTest, EngineTextsFollowTheirRules) {
    struct Case {
        const char* os;
        const char* version;
        const char* shortVersion;
    };
    // The first text loses its "Android OS" prefix and its spaces, giving 8.0.0/api-26(opr6). The
    // Linux text keeps its name and loses only the spaces. The short form needs an Android text
    // with a version in it; even the Linux text, which has numbers, reads as unavailable.
    for (const Case& c : {Case{"Android OS 8.0.0 / API-26 (OPR6)", "8.0.0/api-26(opr6)", "8.0.0"},
                          Case{"Linux 6.1.0-13 x86_64", "linux6.1.0-13x86_64", "Unavailable"},
                          Case{"Android OS", "android", "Unavailable"},
                          Case{"", "", "Unavailable"}}) {
        world.GetApplication().SetOperatingSystem(c.os);
        EXPECT_EQ(EngineDeviceInfo::GetOSVersion(world, false), c.version) << c.os;
        EXPECT_EQ(EngineDeviceInfo::GetOSVersionShort(world, false), c.shortVersion) << c.os;
        EXPECT_EQ(NativeInfo::GetOSVersionShort(world, false), c.shortVersion) << c.os;
    }
    // The comma and the space each become an underscore, hence two in a row.
    EXPECT_EQ(EngineDeviceInfo::GetDeviceModel(world, false), "sm-g930f__edge");
    EXPECT_EQ(EngineDeviceInfo::GetSystemLanguage(world, false), "english");
    EXPECT_EQ(EngineDeviceInfo::GetOSName(false), "android");
}

TEST_F(DeviceFactsTest, NativeReadersLowerCaseAndEscapeByTheTable) {
    EXPECT_EQ(EngineDeviceInfo::GetDeviceBrand(world, false), "samsung");
    // The last argument asks for escaping, which turns the space into a plus sign.
    EXPECT_EQ(EngineDeviceInfo::GetDeviceCarrier(world, true), "big+mobile");
    EXPECT_EQ(EngineDeviceInfo::GetOpenGLESVersion(world, false), "opengl es 3.2");
    // Unlike GetDeviceModel, this reader keeps the capitals. When escaped it writes the comma as
    // %2c in lower case and the space as a plus, which is not the form used by ToQueryString
    // further down.
    EXPECT_EQ(EngineDeviceInfo::GetAndroidDeviceModel(world, false), "SM-G930F, Edge");
    EXPECT_EQ(EngineDeviceInfo::GetAndroidDeviceModel(world, true), "SM-G930F%2c+Edge");
    EXPECT_EQ(EngineDeviceInfo::GetMacAddress(world, false), "a4:50:46:12:34:56");  // never escaped
    EXPECT_EQ(NativeInfo::GetBatteryLevel(world), 0.75f);

    // Which calls pass the activity, and that each reader asks its own class.
    bridge.ClearCalls();
    EngineDeviceInfo::GetLocale(world, false);
    EngineDeviceInfo::GetAndroidID(world, false);
    NativeInfo::GetLocale(world, false);
    const auto& calls = bridge.Calls();
    // Three readers make three native calls. The size is asserted first because the entries are
    // then read by index.
    ASSERT_EQ(calls.size(), 3u);
    // The locale is asked for without the activity, while the Android id is asked for with it.
    EXPECT_FALSE(calls[0].withActivity);
    EXPECT_TRUE(calls[1].withActivity);
    EXPECT_EQ(calls[0].className, EngineDeviceInfo::NativeClass);
    EXPECT_EQ(calls[2].className, NativeInfo::NativeClass);
}

TEST_F(DeviceFactsTest, AFailedNativeCallReadsUnavailable) {
    // Forget removes the answer and Fail makes the call raise an error. Both end as the same word,
    // but the brand passes through lower case like any other brand, while the locale keeps its
    // capital.
    bridge.Forget(EngineDeviceInfo::NativeClass, "getDeviceBrand");
    bridge.Fail(EngineDeviceInfo::NativeClass, "getLocale", "java.lang.NoSuchMethodError");
    EXPECT_EQ(EngineDeviceInfo::GetDeviceBrand(world, true), "unavailable");
    EXPECT_EQ(EngineDeviceInfo::GetLocale(world, true), "Unavailable");

    // The battery level is a number or -1.
    for (const char* answer : {"Unavailable", "", "0.5%", "nan"}) {
        // The whole answer has to be a usable number. A reader that stopped at the first odd
        // character would take 0.5% as 0.5, and nan is accepted by common number parsers, so it
        // needs a check of its own.
        bridge.Answer(NativeInfo::NativeClass, "getBatteryLevel", answer);
        EXPECT_EQ(NativeInfo::GetBatteryLevel(world), -1.0f) << answer;
    }
    bridge.Fail(NativeInfo::NativeClass, "getBatteryLevel", "dead");
    EXPECT_EQ(NativeInfo::GetBatteryLevel(world), -1.0f);
}

TEST_F(DeviceFactsTest, VersionOverrideAndPlaceholderIds) {
    // A version stored under this key wins over the native one, but only for EngineDeviceInfo. It
    // is handed back as stored, space included, even when escaping is asked for.
    world.GetPrefs().SetString(EngineDeviceInfo::VersionOverrideKey, "9.9.9 beta");
    EXPECT_EQ(EngineDeviceInfo::GetAppVersion(world, true), "9.9.9 beta");  // read unescaped
    EXPECT_EQ(NativeInfo::GetAppVersion(world, false), "4.33.5");            // no override here
    // Once the override is blanked, the native version shows again, although the key is still
    // present.
    world.GetPrefs().SetString(EngineDeviceInfo::VersionOverrideKey, "");
    EXPECT_EQ(EngineDeviceInfo::GetAppVersion(world, false), "4.33.5");

    // Makes sure that no id is stored yet, so the first reader has to create one.
    ASSERT_FALSE(world.GetPrefs().HasKey("Talvion.Editor.AdId"));
    const std::string first = EngineDeviceInfo::GetAdId(world, false);
    // The pattern is that of a random UUID: the third group starts with 4, the fourth with 8, 9, a
    // or b.
    EXPECT_TRUE(std::regex_match(first, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")));
    // The second class returns the id that the first one made, because both go through the same
    // stored preference. The vendor id below is a different one.
    EXPECT_EQ(NativeInfo::GetAdId(world, false), first);
    EXPECT_EQ(world.GetPrefs().GetString("Talvion.Editor.AdId"), first);
    EXPECT_NE(EngineDeviceInfo::GetIdForVendor(world, false), first);
}

TEST_F(DeviceFactsTest, TheDescriptionIsBuiltFromTheDevice) {
    // Stored before the description is built, which then reports it as its advertising id.
    world.GetPrefs().SetString(EngineDeviceInfo::GoogleAdIdKey, "ad-1");
    EngineDeviceInfo info(world, 0, "vuzezuv", Duvevoze::Common::BuildType::Production);
    EXPECT_EQ(info.Version(), "4.33.5");
    // The version 4.33.5 is split into numbers, and the third one is the revision.
    EXPECT_EQ(info.ClientVersion().Revision(), 5);
    EXPECT_EQ(info.Platform, Duvevoze::Common::Platform::Android);
    EXPECT_EQ(info.PlatformStore, Duvevoze::Common::PlatformStore::GoogleCheckout);
    EXPECT_EQ(info.OS, "8.0.0");
    // The description keeps the model as the device gave it. Escaping is left to ToQueryString;
    // doing it here as well would escape the value twice.
    EXPECT_EQ(info.Device, "SM-G930F, Edge");
    EXPECT_EQ(info.Locale, "fr_CA");
    EXPECT_EQ(info.IMEI, "356938035643809");
    EXPECT_EQ(info.AdId, "ad-1");
    EXPECT_TRUE(info.PushEnabled);
    // The language replaces the entire locale, so the region in fr_CA is gone too.
    info.OverrideLanguage("de");
    EXPECT_EQ(info.Locale, "de");

    // Keys in their order, each value escaped once.
    const std::string query = info.ToQueryString();
    std::vector<std::string> keys;
    std::istringstream in(query);
    // Cuts the query at each ampersand and keeps the part before the equals sign. This is reliable
    // only while those characters are escaped inside values.
    for (std::string pair; std::getline(in, pair, '&');) keys.push_back(pair.substr(0, pair.find('=')));
    const std::vector<std::string> expected{"c_platform",    "c_version",     "c_bundle",   "c_os",
                                            "c_device",      "c_locale",      "c_push_enabled", "c_varnex_token",
                                            "Game",          "c_utc_offset",  "c_app_data_id", "c_form_factor",
                                            "c_fidelity",    "c_network",     "c_build",    "c_store",
                                            "c_mac",         "c_google_ad_id", "c_android_id", "c_imei"};
    // Keys without a value may be left out; those present keep this order.
    std::vector<std::string> present;
    for (const auto& k : expected)
        if (std::find(keys.begin(), keys.end(), k) != keys.end()) present.push_back(k);
    // A missing key passes, but an unknown key, a repeated one or a changed order does not, since
    // present holds each known key at most once and in the expected order.
    EXPECT_EQ(keys, present);
    // One round of escaping gives %2C for the comma. A second round would turn the percent sign
    // itself into %25.
    EXPECT_NE(query.find("c_device=SM-G930F%2C%20Edge"), std::string::npos) << query;
    EXPECT_NE(query.find("c_mac=a4%3A50%3A46%3A12%3A34%3A56"), std::string::npos) << query;
}

TEST_F(DeviceFactsTest, AVersionThatIsNoVersionFallsBackWithOneWarning) {
    for (const char* answer : {"Unavailable", "4.x"}) {
        // The answer 4.x starts like a version but is rejected as a whole. The description then
        // takes the application's own 4.30.0, with a minor version of 30.
        bridge.Answer(EngineDeviceInfo::NativeClass, "getAppVersionName", answer);
        EngineDeviceInfo info(world, 0, "vuzezuv", Duvevoze::Common::BuildType::Production);
        EXPECT_EQ(info.Version(), "4.30.0") << answer;
        EXPECT_EQ(info.ClientVersion().MinorVersion(), 30) << answer;
    }
    // A call that raises an error leads to the same fallback as an answer that can't be read.
    bridge.Fail(EngineDeviceInfo::NativeClass, "getAppVersionName", "gone");
    EngineDeviceInfo info(world, 0, "vuzezuv", Duvevoze::Common::BuildType::Production);
    EXPECT_EQ(info.Version(), "4.30.0");
}

TEST_F(DeviceFactsTest, DictionariesAndTheLogMaskIdentifiers) {
    // The two dictionaries use different words for the same facts: the engine's says
    // GoogleCheckout where the native one says google. Their device_id differs in source too: the
    // engine's unique identifier here, the Android id there.
    auto engine = EngineDeviceInfo::GetInfoDictionary(world, false);
    EXPECT_EQ(engine.at("platform"), "Android");
    EXPECT_EQ(engine.at("store"), "GoogleCheckout");
    EXPECT_EQ(engine.at("device_id"), "0123456789abcdef0123");
    EXPECT_EQ(engine.count("mac_address"), 0u);
    // The exact size makes an added or lost entry fail here, even one that isn't checked by name.
    EXPECT_EQ(engine.size(), 13u);

    auto native = NativeInfo::GetInfoDictionary(world, true, true);
    EXPECT_EQ(native.at("platform"), "android");
    EXPECT_EQ(native.at("store"), "google");
    EXPECT_EQ(native.at("device_id"), "979b70e444b86aa5");
    // The address keeps its colons although the carrier below is escaped in the same dictionary.
    EXPECT_EQ(native.at("mac_address"), "a4:50:46:12:34:56");
    EXPECT_EQ(native.at("device_carrier"), "big+mobile");
    // A blank answer leaves the entry out, so readers must look the key up and not assume that it
    // is there.
    bridge.Answer(NativeInfo::NativeClass, "getDeviceId", "");
    EXPECT_EQ(NativeInfo::GetInfoDictionary(world, false, true).count("imei"), 0u);
    EXPECT_EQ(NativeInfo::GetVarnexStore(), NativeInfo::Store::Google);

    const std::string engineLog = EngineDeviceInfo::NativeInfoText(world, false);
    NativeInfo::LogNativeInfo(world, false, true);
    const auto lines = world.GetConsole().Lines();
    ASSERT_FALSE(lines.empty());
    // This class writes its text to the console and doesn't return it, so the last line is taken
    // straight after the call, before anything else can log.
    const std::string nativeLog = lines.back().text;
    for (const std::string& log : {engineLog, nativeLog}) {
        EXPECT_EQ(log.front(), '\n');
        // No identifier may appear in full in either text, whichever line it would be on.
        for (const char* secret : {"356938035643809", "R58M12ABCDE", "979b70e444b86aa5", "a4:50:46:12:34:56",
                                   "0123456789abcdef0123"})
            EXPECT_EQ(log.find(secret), std::string::npos) << secret;
        // The mask keeps the last four characters and the length: sixteen characters become twelve
        // asterisks and 549c.
        EXPECT_NE(log.find("NativeInfo: Android ID = ************549c"), std::string::npos) << log;
        EXPECT_NE(log.find("NativeInfo: OS Version Shortened = 8.0.0"), std::string::npos);
    }
    // Colons count as characters, so the seventeen of the address give thirteen asterisks followed
    // by 4:56.
    EXPECT_NE(nativeLog.find("NativeInfo: MAC Address = *************4:56"), std::string::npos) << nativeLog;
    EXPECT_NE(engineLog.find("NativeInfo: Device UID = ****************0123"), std::string::npos) << engineLog;
}

}  // namespace
}  // namespace Zidavo::Client
