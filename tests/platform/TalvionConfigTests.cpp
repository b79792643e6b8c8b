// The configuration record, the logger's production rules and native messages.
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/talvion/TPLogger.h"
#include "tests/platform/TalvionFixture.h"

namespace Talvion::Testing {
namespace {

using Engine::LogChannel;

// Feeds the configuration record encoded strings and packed texts, runs the logger with and
// without a platform, and sends messages through the bridge, reading the outcome from accessors,
// the console and the recorded calls. In the full test string a listed field has the value "v-"
// plus its own key, so two swapped fields show up, and "v-" in a log line means that a value was
// written out. The logger follows the mode of the platform that exists, so its cases each begin
// with a fresh one.
class TalvionConfigTest : public TalvionFixture {};

TEST_F(TalvionConfigTest, AValidStringFillsEveryFieldAndTheAttributionTokensInOrder) {
    // Made with the shell's base64 of {"VarnexKey":"k"}: checks the decoder on its own.
    TalvionPlatformConfig small;
    small.Init("eyZWTZWuFEgHXJvuEyPwHb4=");
    EXPECT_EQ(small.VarnexKey(), "k");
    // AppKey gives back the encoded text as it came in, not the decoded JSON. One member is enough
    // for Init to accept a string; being valid is a separate question.
    EXPECT_EQ(small.AppKey(), "eyZWTZWuFEgHXJvuEyPwHb4=");

    TalvionPlatformConfig config;
    config.Init(FullConfigString());
// The field list applies this macro to each pair of accessor and key, so a field added to the list
// is checked here without an edit, as long as the test string carries it.
#define TALVION_EXPECT_FIELD(field, key) EXPECT_EQ(config.field(), std::string("v-") + key);
    TALVION_CONFIG_FIELDS(TALVION_EXPECT_FIELD)
#undef TALVION_EXPECT_FIELD
    EXPECT_EQ(config.SpSdkVersion(), "2.11.0");
    EXPECT_EQ(config.AppKey(), FullConfigString());
    EXPECT_TRUE(config.IsValid());
    // Six different values, each ending in its own key, so a token copied into the wrong place
    // cannot pass.
    AttributionConfig a = config.GetAttributionConfig();
    EXPECT_EQ(a.AppToken, "v-AdjustAndroidAppToken");
    EXPECT_EQ(a.SetPropsToken, "v-AdjustAndroidSetPropsToken");
    EXPECT_EQ(a.SetUserIdToken, "v-AdjustAndroidSetUserIdToken");
    EXPECT_EQ(a.GeneralRevenueToken, "v-AdjustAndroidGeneralRevenueToken");
    EXPECT_EQ(a.LoginToken, "v-AdjustAndroidLoginToken");
    EXPECT_EQ(a.LevelUpToken, "v-AdjustAndroidLevelUpToken");
}

TEST_F(TalvionConfigTest, ThePackedResourceCarriesTheSwitchAndTheBundleIdBesideTheString) {
    struct Case {
        const char* name;
        std::string text;
        bool loads;
        bool production;
        const char* bundle;
    };
    const std::vector<Case> cases = {
        {"packed", TalvionPlatformConfig::PackedText(FullConfigString(), true, "com.example.desk"), true, true,
         "com.example.desk"},
        {"without a bundle id", TalvionPlatformConfig::PackedText(FullConfigString(), false), true, false, ""},
        // Written by hand: a bundle id that is no text is none.
        {"bundle id not a text", R"({"_appKey":"","_productionMode":false,"nonMobileBundleId":7})", true, false, ""},
        {"not an object", "[1]", false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round overwrites the same resource, so LoadFromResources has to read it afresh and
        // may not keep an earlier result.
        world.GetResources().SetText(TalvionPlatformConfig::ResourceName, c.text);
        const auto config = TalvionPlatformConfig::LoadFromResources(world.GetResources());
        // Stops the test before a missing record could be read; the row that expects none leaves
        // the round on the next line.
        ASSERT_EQ(config.has_value(), c.loads);
        if (!config) continue;
        EXPECT_EQ(config->ProductionMode(), c.production);
        EXPECT_EQ(config->NonMobileBundleId(), c.bundle);
    }
    // The bundle id is none of the string's members: the string alone sets none.
    TalvionPlatformConfig fromString;
    fromString.Init(FullConfigString());
    EXPECT_TRUE(fromString.NonMobileBundleId().empty());
}

TEST_F(TalvionConfigTest, ABadStringLogsOneErrorWithoutItsTextAndLeavesTheAppKeyUnset) {
    // One input for each step that can fail: the base64, the JSON inside it, and the demand that
    // the JSON is an object and not a list.
    for (const std::string& bad : std::vector<std::string>{"not base64!", Base64("not json"), Base64("[1,2]")}) {
        world.GetConsole().Clear();
        TalvionPlatformConfig config;
        config.Init(bad);
        // Init reports a failure only through the log, so an empty AppKey is how the record itself
        // shows it.
        EXPECT_TRUE(config.AppKey().empty()) << bad;
        EXPECT_TRUE(LoggedAnywhere("Failed to parse the app key")) << bad;
        // The string holds the keys and tokens, so an error line that quoted it would put them
        // into the log.
        EXPECT_FALSE(LoggedAnywhere(bad)) << bad;
    }
}

TEST_F(TalvionConfigTest, EachRequiredIdEmptyMakesItInvalidWithoutAnyValueInTheLine) {
    for (const char* key : {"VarnexKey", "AdjustIosAppToken", "AdjustIosSetPropsToken", "AdjustIosSetUserIdToken",
                            "AdjustAndroidAppToken", "AdjustAndroidSetPropsToken", "AdjustAndroidSetUserIdToken"}) {
        world.GetConsole().Clear();
        TalvionPlatformConfig config;
        // One key at a time is missing from an otherwise full string, so each of the seven is
        // shown to be required by itself.
        config.Init(ConfigStringWithout(key));
        EXPECT_FALSE(config.IsValid()) << key;  // the iOS tokens too, on Android
        EXPECT_TRUE(LoggedAnywhere("TalvionConfig invalid:")) << key;
        // The search is for the beginning that the test values share, so it finds them whichever
        // field they belong to.
        EXPECT_FALSE(LoggedAnywhere("v-")) << key;
    }
}

TEST_F(TalvionConfigTest, WarningsAreSilentInProductionAndWithoutConfigurationErrorsAlwaysEmptyNever) {
    struct Case {
        const char* name;
        bool pack;
        bool production;
        bool verbose;
    } cases[] = {{"no platform", false, false, false}, {"debug", true, false, true}, {"production", true, true, false}};
    for (const Case& c : cases) {
        // Without this the platform and mode of the previous row would decide what is logged, and
        // the first row needs no platform at all.
        FreshPlatform();
        if (c.pack) {
            PackConfig(FullConfigString(), c.production);
            // Called only to create the platform. The configuration has to be packed before that,
            // because the platform takes its mode from it.
            TalvionPlatform::Instance();
        }
        TPLogger::Log("plain line");
        TPLogger::LogWarning("warning line");
        TPLogger::LogError("error line");
        // Counted after the three real lines, so the empty texts have to add nothing, not even on
        // the error channel.
        std::size_t before = world.GetConsole().Lines().size();
        TPLogger::Log("");
        TPLogger::LogWarning("");
        TPLogger::LogError("");
        EXPECT_EQ(world.GetConsole().Lines().size(), before) << c.name;
        EXPECT_EQ(LoggedAnywhere("plain line"), c.verbose) << c.name;
        EXPECT_EQ(LoggedAnywhere("warning line"), c.verbose) << c.name;
        EXPECT_TRUE(LoggedAnywhere("error line")) << c.name;
        EXPECT_EQ(TalvionPlatform::Existing() != nullptr, c.pack) << c.name << ": a log call never creates the platform";
    }
}

class TalvionMessagesTest : public TalvionFixture {};

TEST_F(TalvionMessagesTest, ArgumentsAreAnArrayOfObjectsWhoseValuesAreStrings) {
    TPMessageArgs args;
    args.addString("title", "Rate us").addBool("show", true).addNumber("count", 5).addNumber("ratio", 0.5)
        .addFile("icon").addAction("ok");
    // Parsed back and not compared as text, so the order of members within an object does not
    // matter while the order of the arguments does.
    nlohmann::json parsed = nlohmann::json::parse(args.ToString());
    ASSERT_EQ(parsed.size(), 6u);
    EXPECT_EQ(parsed[0], (nlohmann::json{{"name", "title"}, {"type", "string"}, {"value", "Rate us"}}));
    EXPECT_EQ(parsed[1], (nlohmann::json{{"name", "show"}, {"type", "bool"}, {"value", "true"}}));
    EXPECT_EQ(parsed[2], (nlohmann::json{{"name", "count"}, {"type", "number"}, {"value", "5"}}));
    // Numbers travel as text: 5 becomes "5" without a decimal point, and 0.5 stays "0.5".
    EXPECT_EQ(parsed[3]["value"], "0.5");
    // An argument given without a value still carries the member, as an empty text.
    EXPECT_EQ(parsed[4], (nlohmann::json{{"name", "icon"}, {"type", "file"}, {"value", ""}}));
    EXPECT_EQ(parsed[5]["type"], "action");
}

TEST_F(TalvionMessagesTest, RegistrationReachesTheBridgeAndDispatchFindsTheReceiver) {
    world.GetNativeBridge().Answer(TPMessages::BridgeClass, "registerMessage", true);
    std::vector<std::map<std::string, std::string>> received;
    TPMessageArgs args;
    args.addString("title", "Rate us");
    EXPECT_TRUE(TPMessages::Instance().RegisterMessage("AppRating", args, [&](const auto& v) { received.push_back(v); }));
    const auto& call = world.GetNativeBridge().Calls().back();
    ASSERT_EQ(call.arguments.size(), 4u);
    EXPECT_EQ(call.arguments[0].As<std::string>(), "AppRating");
    EXPECT_EQ(call.arguments[1].As<std::string>(), args.ToString());
    // The object and method names go over as plain text, so the compiler does not notice when one
    // is renamed; this check does.
    EXPECT_EQ(call.arguments[2].As<std::string>(), "TalvionPlatform");
    EXPECT_EQ(call.arguments[3].As<std::string>(), "OnMessageReceived");

    std::size_t calls = world.GetNativeBridge().Calls().size();
    // The name is already taken, so the call throws before it reaches the bridge. The second
    // receiver fails the test if it is ever called.
    EXPECT_THROW(TPMessages::Instance().RegisterMessage("AppRating", args, [](const auto&) { FAIL(); }),
                 std::invalid_argument);
    EXPECT_EQ(world.GetNativeBridge().Calls().size(), calls) << "a refused registration sends nothing";

    // The receiver is found by _messageName and gets all members as text, that name included: the
    // number 4 arrives as "4".
    TPMessages::Instance().DispatchMessage(R"({"_messageName":"AppRating","stars":4})");
    ASSERT_EQ(received.size(), 1u) << "the first receiver stays";
    EXPECT_EQ(received[0], (std::map<std::string, std::string>{{"_messageName", "AppRating"}, {"stars", "4"}}));

    // An unknown name, a text that is no JSON and an object without a name. Each ends as an error
    // line quoting the message, with no exception and no call to the receiver, whose count stays
    // at 1.
    for (const char* bad : {R"({"_messageName":"Unknown"})", "not json", R"({"stars":4})"}) {
        world.GetConsole().Clear();
        TPMessages::Instance().DispatchMessage(bad);
        EXPECT_TRUE(Logged(Engine::LogChannel::Error, std::string("DispatchMessage: "))) << bad;
        EXPECT_TRUE(Logged(Engine::LogChannel::Error, std::string(" messageArgs: ") + bad)) << bad;
    }
    EXPECT_EQ(received.size(), 1u);
}

}  // namespace
}  // namespace Talvion::Testing
