/*
 * Checks the attribution wrapper against a recording SDK client, a scripted native bridge and the
 * world's preferences and console. A test usually goes through Ready, which starts the platform,
 * scripts the device facts and initializes the singleton wrapper with a set of tokens. It then
 * makes tracking calls and looks at what the client recorded. The preferences matter as much as
 * the client, since they hold the marks and values that outlive one wrapper instance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/analytics/PlatformServicesFixture.h"

namespace Talvion::Testing {
namespace {

constexpr const char* InfoClass = "com.talvion.platform.AndroidNativeInfo";

// Holds the tokens as a member, so a test can clear some of them before it hands the config to
// Initialize.
class AttributionTest : public PlatformServicesFixture {
protected:
    // Every token has a text of its own, so the token of a recorded event tells which kind of
    // event it is.
    AttributionTest() { tokens = {"app-tok", "props-tok", "uid-tok", "rev-tok", "login-tok", "level-tok"}; }
    // Scripts what the native side answers. Some facts contain characters that need escaping, and
    // the device id is empty to show that an empty fact is left out.
    void Facts() {
        auto& bridge = world.GetNativeBridge();
        bridge.Answer(InfoClass, "getDeviceBrand", "Acme Co");
        bridge.Answer(InfoClass, "getPackageName", "com.dice.app");
        bridge.Answer(InfoClass, "getMacAddress", "02:00:00:00:00:00");
        bridge.Answer(InfoClass, "getAppVersionName", "2.1");
        bridge.Answer(InfoClass, "getDeviceCarrier", "Tel&Co");
        bridge.Answer(InfoClass, "getDeviceId", "");
        bridge.Answer(InfoClass, "getSerialNumber", "SN/1");
    }
    // The facts are in place before Initialize runs. Tests that need a different config or expect
    // no events call Start and Initialize themselves.
    AttributionWrapper& Ready(bool productionMode = false) {
        Start(AllConfigFields(), productionMode);
        Facts();
        AttributionWrapper& attribution = AttributionWrapper::Instance();
        attribution.Initialize(&tokens);
        return attribution;
    }
    // Searches the whole console for the tokens and for the device token used in these tests. The
    // user id is not on the list, because SetUserId does log it.
    void ExpectNoTokenLogged() {
        for (const auto& line : world.GetConsole().Lines())
            for (const char* token : {"app-tok", "props-tok", "uid-tok", "rev-tok", "login-tok", "level-tok", "dev-1"})
                EXPECT_EQ(line.text.find(token), std::string::npos) << line.text;
    }
    AttributionWrapper::Config tokens;
};

TEST_F(AttributionTest, InitializesOnceAndCountsTheAppOpen) {
    AttributionWrapper& attribution = Ready();
    attribution.Initialize(&tokens);
    EXPECT_TRUE(LoggedAnywhere("Attribution already initialized - ignoring"));
    // The default of -1 tells a count that was never written from a real one. The second
    // Initialize must not raise it to 2.
    EXPECT_EQ(world.GetPrefs().GetInt(AttributionWrapper::AppOpenTimesKey, -1), 1);
    ASSERT_EQ(attributionSdk->Starts.size(), 1u);
    EXPECT_EQ(attributionSdk->Starts[0].AppToken, "app-tok");
    EXPECT_EQ(attributionSdk->Starts[0].Environment, Sdk::AttributionEnvironment::Sandbox);
    EXPECT_EQ(attributionSdk->Starts[0].LogLevel, Sdk::AttributionLogLevel::Error);
}

TEST_F(AttributionTest, AConfigWithoutTheSetUserIdTokenStartsNothing) {
    Start();
    // This token is required: without it the whole config is turned down, while a missing login or
    // level token merely switches off its own event.
    tokens.adjustSetUserIdToken.clear();
    AttributionWrapper& attribution = AttributionWrapper::Instance();
    attribution.Initialize(&tokens);
    attribution.Initialize(nullptr);
    // With neither config accepted there is nothing to send with, so the call logs and returns.
    attribution.SetUserId("u1");
    EXPECT_TRUE(LoggedAnywhere("Trying to initialize Attribution with an invalid config."));
    EXPECT_TRUE(LoggedAnywhere("Trying to initialize Attribution with a null config."));
    EXPECT_TRUE(LoggedAnywhere("Attribution _config is null"));
    EXPECT_TRUE(attributionSdk->Starts.empty());
    EXPECT_TRUE(attributionSdk->Tracked.empty());
    // A failed start does not count as an app open either.
    EXPECT_FALSE(world.GetPrefs().HasKey(AttributionWrapper::AppOpenTimesKey));
}

TEST_F(AttributionTest, WithoutAClientItIsNeverReady) {
    // The client is gone before Ready calls Initialize, so even a valid config does not make the
    // wrapper ready, and the login is logged instead of sent.
    Sdk::AttributionSdk::Install(nullptr);
    AttributionWrapper& attribution = Ready();
    attribution.TrackLogin("email");
    EXPECT_FALSE(attribution.IsInitialized());
    EXPECT_TRUE(LoggedAnywhere("Attribution Tracking not initialized"));
}

TEST_F(AttributionTest, TheDeviceTokenIsSentOncePerValueWithTheBaseParametersInOrder) {
    AttributionWrapper& attribution = Ready();
    attribution.SetVarnexDeviceToken("dev-1");
    // Neither the repeated value nor the empty one below produces an event, so one is recorded for
    // the three calls.
    attribution.SetVarnexDeviceToken("dev-1");
    attribution.SetVarnexDeviceToken("");
    ASSERT_EQ(attributionSdk->Tracked.size(), 1u);
    const auto& event = attributionSdk->Tracked[0];
    EXPECT_EQ(event.Token, "props-tok");
    // Collected as a list and not looked up by key, so the order and any doubled parameter are
    // checked too.
    std::vector<std::string> keys;
    for (const auto& [key, value] : event.CallbackParameters) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"sandbox", "os", "device_brand", "device_model", "package_name",
                                              "mac_address", "app_version", "device_token", "device_carrier",
                                              "serial"}));  // no user id yet, an empty IMEI left out
    EXPECT_EQ(event.Parameter("sandbox"), "True");
    EXPECT_EQ(event.Parameter("device_brand"), "acme+co");  // the fact reads lower-cased
    EXPECT_EQ(event.Parameter("device_carrier"), "tel%26co");
    // The serial keeps its capitals, while brand and carrier are lower-cased before escaping. The
    // hex digits of an escape are lower-case.
    EXPECT_EQ(event.Parameter("serial"), "SN%2f1");
    // The colons go out as they are, although a colon in a login type is sent as %3a.
    EXPECT_EQ(event.Parameter("mac_address"), "02:00:00:00:00:00");
    EXPECT_EQ(event.Parameter("device_token"), "dev-1");
    // The stored value is what a later call is compared with, so it is kept unescaped.
    EXPECT_EQ(world.GetPrefs().GetString(AttributionWrapper::DeviceTokenKey), "dev-1");

    // After a reinstall (preferences cleared) it is sent again.
    AttributionWrapper::ResetForTests();
    // Dropping the instance alone would leave the stored token in place; with the preferences
    // cleared as well, the same value counts as new.
    world.GetPrefs().DeleteAll();
    AttributionWrapper::Instance().Initialize(&tokens);
    AttributionWrapper::Instance().SetVarnexDeviceToken("dev-1");
    EXPECT_EQ(attributionSdk->Tracked.size(), 2u);
    ExpectNoTokenLogged();
}

TEST_F(AttributionTest, UserIdLoginAndLevelUpEvents) {
    AttributionWrapper& attribution = Ready();
    // Takes the place of the 2.1 that the native side reports, and is escaped like other values.
    attribution.SetAppVersion("3.0 beta");
    attribution.SetUserId("user 1");
    // The same id again sends nothing, which is why three events and not four are expected.
    attribution.SetUserId("user 1");
    attribution.TrackLogin("face:book");
    attribution.TrackLevelUp("", "5");
    ASSERT_EQ(attributionSdk->Tracked.size(), 3u);
    EXPECT_EQ(attributionSdk->Tracked[0].Token, "uid-tok");
    EXPECT_EQ(attributionSdk->Tracked[0].Parameter("user_id"), "user+1");
    EXPECT_EQ(attributionSdk->Tracked[0].Parameter("app_version"), "3.0+beta");
    EXPECT_EQ(attributionSdk->Tracked[1].Parameter("login_type"), "face%3abook");
    // Once set, the user id travels with later events of other kinds too.
    EXPECT_EQ(attributionSdk->Tracked[1].Parameter("user_id"), "user+1");
    // An empty previous level is left out altogether and not sent as an empty value.
    EXPECT_FALSE(attributionSdk->Tracked[2].Parameter("prev_level"));
    EXPECT_EQ(attributionSdk->Tracked[2].Parameter("new_level"), "5");
    EXPECT_TRUE(LoggedAnywhere("persisting new value: user 1"));
    ExpectNoTokenLogged();
}

// Every reserved character, a space, control and non-ASCII bytes, and the
// characters that stay as they are; the expected texts are worked out by
// hand from the escaping rule (lower-case hex, a space as "+").
TEST_F(AttributionTest, EventValuesAreEscapedByteByByte) {
    AttributionWrapper& attribution = Ready();
    struct Row {
        const char* value;
        const char* sent;
    };
    // The last row holds the two UTF-8 bytes of one accented letter, and each byte is escaped by
    // itself. The row before covers both ends of the control range, with 7f escaped as well.
    const Row rows[] = {
        {"a b", "a+b"},
        {"@&;:<>=?", "%40%26%3b%3a%3c%3e%3d%3f"},
        {"\"'/\\!#%+", "%22%27%2f%5c%21%23%25%2b"},
        {"$,{}|^[]`", "%24%2c%7b%7d%7c%5e%5b%5d%60"},
        {"~-_.*()09AZaz", "~-_.*()09AZaz"},
        {"\t\x1f\x7f", "%09%1f%7f"},
        {"\xc3\xa9", "%c3%a9"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.sent);
        // Emptied for each row, so index 0 is the event of this row and the size check means one
        // event per call.
        attributionSdk->Tracked.clear();
        attribution.TrackLogin(row.value);
        ASSERT_EQ(attributionSdk->Tracked.size(), 1u);
        EXPECT_EQ(attributionSdk->Tracked[0].Parameter("login_type"), row.sent);
    }
}

// The config is still accepted without these two tokens; each call then names the missing token in
// the log and sends nothing.
TEST_F(AttributionTest, MissingOptionalTokensSwitchOffTheirEventsOnly) {
    Start();
    tokens.adjustLoginToken.clear();
    tokens.adjustLevelUpToken.clear();
    AttributionWrapper& attribution = AttributionWrapper::Instance();
    attribution.Initialize(&tokens);
    attribution.TrackLogin("x");
    attribution.TrackLevelUp("1", "2");
    EXPECT_TRUE(attributionSdk->Tracked.empty());
    EXPECT_TRUE(LoggedAnywhere("Tried to track Login but adjustLoginToken is not configured"));
    EXPECT_TRUE(LoggedAnywhere("Tried to track LevelUp but adjustLevelUpToken is not configured"));
}

TEST_F(AttributionTest, RevenueWhenAllowed) {
    AttributionWrapper& attribution = Ready();
    attribution.TrackIap("Gems", "sku.gems", 499, "USD");
    // Without a currency the purchase is not reported, so a single event is recorded.
    attribution.TrackIap("Gems", "sku.gems", 499, "");
    ASSERT_EQ(attributionSdk->Tracked.size(), 1u);
    const auto& event = attributionSdk->Tracked[0];
    EXPECT_EQ(event.Token, "rev-tok");
    // Revenue events carry none of the base parameters that the other events have.
    EXPECT_TRUE(event.CallbackParameters.empty());
    ASSERT_TRUE(event.Revenue);
    // The price is passed in hundredths: 499 becomes 4.99. The exact comparison holds for a
    // division by 100, which rounds to the same double as the literal.
    EXPECT_EQ(event.Revenue->first, 4.99);
    EXPECT_EQ(event.Revenue->second, "USD");
    // The switch is read at each call, so turning it off takes effect on a wrapper that is already
    // initialized.
    attribution.TrackIapWithAdjust = false;
    attribution.TrackIap("Gems", "sku.gems", 499, "USD");
    EXPECT_EQ(attributionSdk->Tracked.size(), 1u);
}

// The mode shows in two places that must agree: the environment given to the SDK at the start and
// the sandbox parameter of each event with base parameters.
TEST_F(AttributionTest, ProductionModeIsNotSandbox) {
    AttributionWrapper& attribution = Ready(true);
    attribution.SetUserId("u");
    ASSERT_EQ(attributionSdk->Tracked.size(), 1u);
    EXPECT_EQ(attributionSdk->Tracked[0].Parameter("sandbox"), "False");
    EXPECT_EQ(attributionSdk->Starts[0].Environment, Sdk::AttributionEnvironment::Production);
}

TEST_F(AttributionTest, EmailsAndTheNewAccountMark) {
    struct Case {
        const char* address;
        bool valid;
    };
    // A numeric address passes as the domain. A last part of four letters passes and one of seven
    // does not, two dots in a row are refused, and a domain needs at least one dot.
    for (const Case& c : {Case{"a@b.co", true}, Case{"first.last-x@mail.example.info", true}, Case{"x@10.0.0.1", true},
                          Case{"no-at-sign", false}, Case{"a@b.toolong", false}, Case{"a..b@c.de", false},
                          Case{"a@b", false}})
        EXPECT_EQ(AttributionWrapper::IsValidEmail(c.address), c.valid) << c.address;
    AttributionWrapper& attribution = Ready();
    attribution.SetUserEmail("broken");
    EXPECT_TRUE(LoggedAnywhere("Invalid e-mail address: broken"));
    // Leaves a mark in the preferences and sends no event.
    attribution.TrackNewAccountCreated();
    EXPECT_EQ(world.GetPrefs().GetInt(AttributionWrapper::DidTrackNewAccountKey), 1);
    EXPECT_TRUE(attributionSdk->Tracked.empty());
}

}  // namespace
}  // namespace Talvion::Testing
