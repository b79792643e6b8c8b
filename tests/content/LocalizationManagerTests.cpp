// The localization manager: lookup order and cache, caller defaults, language
// choice and fallback, the override, the packed tables.
#include <optional>

#include "content/localization/LocalizeDirectManager.h"
#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "tests/content/ContentFixture.h"
#include "ui/framework/events/FrameworkEvents.h"

namespace ContentTests {
namespace {

using Duvevoze::Client::Services::DomainEvents;

// Drives the static LocalizationManager with small language tables that the fixtures pack before
// Initialize is called. GetString answers with a pointer that may be null, and the assertions pass
// it through Text, which shows null as "<null>". Answers are cached between calls, so a test that
// needs a fresh lookup initializes again. LookupTest initializes in its SetUp, while the
// LocaleTest cases do so themselves because the language choice is what they vary. The closing
// tests cover start-up without a table, the service registration and the packed table form itself.
class LookupTest : public ContentTest {
protected:
    void SetUp() override {
        // The entries cover a themed text alone, plain beside themed, plain alone and a text for
        // another theme alone. "Both" also carries an [ORVIK] text, so an answer taken from the
        // wrong theme would show.
        Pack("en", {{"ThemedOnly[VUZEZUV]", "themed"},
                    {"Both", "plain"},
                    {"Both[VUZEZUV]", "themed both"},
                    {"Both[ORVIK]", "other theme"},
                    {"PlainOnly", "plain only"},
                    {"OtherThemeOnly[ORVIK]", "not ours"}});
        // The language part of "en_US" selects the "en" table, which therefore has to be packed
        // first.
        LocalizationManager::Initialize("en_US");
    }
};

TEST_F(LookupTest, ThemedKeyFirstThenPlain) {
    struct Case {
        const char* key;
        const char* text;
    };
    // "Both" finds Both[VUZEZUV] before the plain entry, and "PlainOnly" falls back because it has
    // no themed entry. "OtherThemeOnly" exists neither with [VUZEZUV] nor bare, so the answer is
    // null.
    for (const Case& c : {Case{"ThemedOnly", "themed"}, Case{"Both", "themed both"}, Case{"PlainOnly", "plain only"},
                          Case{"OtherThemeOnly", "<null>"}})
        EXPECT_EQ(Text(LocalizationManager::GetString(c.key)), c.text) << c.key;
}

TEST_F(LookupTest, MissingKeysAndCallerDefaults) {
    // Default and context: the default, one warning, then cached without another.
    EXPECT_EQ(Text(LocalizationManager::GetString("Missing", "Default text", "A note")), "Default text");
    EXPECT_EQ(Text(LocalizationManager::GetString("Missing", "Default text", "A note")), "Default text");
    // Asking without a default still gives the earlier one: the text is stored under the key and
    // doesn't depend on the arguments of this call.
    EXPECT_EQ(Text(LocalizationManager::GetString("Missing")), "Default text");
    EXPECT_EQ(Warnings("Localized value for key Missing not found - this key needs to be localized for language en"), 1u);
    // A default alone, or nothing: null, and no warning.
    EXPECT_EQ(LocalizationManager::GetString("NoContext", "Default text"), nullptr);
    EXPECT_EQ(LocalizationManager::GetString("Nothing"), nullptr);
    // The fragment also matches the warning for "Missing", so a total of one means the two calls
    // above added none.
    EXPECT_EQ(Warnings("not found"), 1u);
    // A null answer stays cached until the next initialization.
    EXPECT_EQ(LocalizationManager::GetString("Nothing", "Later", "Note"), nullptr);
    LocalizationManager::Initialize("en_US");
    // The same arguments gave null before Initialize; dropping the cached null is what lets the
    // default through.
    EXPECT_EQ(Text(LocalizationManager::GetString("Nothing", "Later", "Note")), "Later");
    // A null key: null, nothing stored.
    EXPECT_EQ(LocalizationManager::GetString(static_cast<const char*>(nullptr), "x", "y"), nullptr);
}

TEST_F(LookupTest, CachedAnswersStayValidAndSearchingIsSwapped) {
    const std::string* first = LocalizationManager::GetString("PlainOnly");
    // Two misses with default and context each store an entry, so the pointer taken above is
    // compared after the cache has grown.
    LocalizationManager::GetString("Other1", "a", "b");
    LocalizationManager::GetString("Other2", "a", "b");
    EXPECT_EQ(LocalizationManager::GetString("PlainOnly"), first);  // same text, no copy

    EXPECT_EQ(LocalizationManager::SwapSearchingText("Searching..."), "Searching...");  // no table text yet
    Pack("en", {{"SearchingBuddyUsername", "Finding an opponent"}});
    LocalizationManager::Initialize("en_US");
    EXPECT_EQ(LocalizationManager::SwapSearchingText("Searching..."), "Finding an opponent");
    // The single ellipsis character is recognised as well as three dots. The match is exact
    // otherwise: a small "s" or a player name comes back unchanged.
    EXPECT_EQ(LocalizationManager::SwapSearchingText("Searching\u2026"), "Finding an opponent");
    EXPECT_EQ(LocalizationManager::SwapSearchingText("searching..."), "searching...");
    EXPECT_EQ(LocalizationManager::SwapSearchingText("Ann"), "Ann");
}

class LocaleTest : public ContentTest {
protected:
    // Packs only. A test sets the device locale first and then initializes, because Initialize is
    // where the language is chosen.
    void SetUp() override {
        Pack("en", {{"Hello", "Hello"}});
        Pack("fr", {{"Hello", "Bonjour"}});
    }
};

TEST_F(LocaleTest, LanguageFromTheLocale) {
    struct Case {
        // Passed to Initialize as it is; nullopt leaves the choice to the device locale.
        std::optional<std::string> given;
        const char* device;
        const char* language;
        const char* hello;
        const char* logged;  // a warning or error fragment, or ""
    };
    // A given "fr" beats the device's "en_US". "zh_TW" is cut to "zh", which has no table here, so
    // English is used and the log names "zh". "x" and the empty locale are not usable as locales
    // and end at English too, each with its own message.
    const Case cases[] = {
        {std::nullopt, "fr_CA", "fr", "Bonjour", ""},
        {"fr", "en_US", "fr", "Bonjour", ""},
        {std::nullopt, "zh_TW", "en", "Hello", "Failed to find localized string for language zh, will use English instead"},
        {std::nullopt, "x", "en", "Hello", "Got a non ISO compliant device locale of 'x'"},
        {std::nullopt, "", "en", "Hello", "Failed to get device locale - defaulting to en_US"},
    };
    for (const Case& c : cases) {
        // Cleared for each row, so a matching line can only come from this row's Initialize.
        world.GetConsole().Clear();
        DeviceLocale(c.device);
        LocalizationManager::Initialize(c.given);
        EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), c.language) << c.device;
        EXPECT_EQ(Text(LocalizationManager::GetString("Hello")), c.hello) << c.device;
        // An empty fragment means the row makes no claim about the log.
        if (*c.logged) {
            auto lines = world.GetConsole().Lines();
            bool found = false;
            for (const auto& l : lines) found = found || l.text.find(c.logged) != std::string::npos;
            EXPECT_TRUE(found) << c.logged;
        }
    }
    // A failed native call reads "Unavailable", whose first letters name no table.
    world.GetNativeBridge().Forget(Zidavo::Client::EngineDeviceInfo::NativeClass, "getLocale");
    LocalizationManager::Initialize(std::nullopt);
    EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), "en");
    // CurrentLocale keeps the raw answer while the language falls back to English, so the two need
    // not agree.
    EXPECT_EQ(LocalizationManager::CurrentLocale(), "Unavailable");
}

TEST_F(LocaleTest, TheOverrideWinsAndEveryChangeIsAnnounced) {
    // Declared before the subscription, so it outlives the handler that counts into it by
    // reference.
    int raised = 0;
    auto subscription = DomainEvents::Subscribe<KivoGUI::LocalizationsUpdatedEvent>(
        [&](const KivoGUI::LocalizationsUpdatedEvent&) { ++raised; });
    DeviceLocale("en_GB");
    LocalizationManager::Initialize("en");

    LocalizationManager::SetOverrideLanguage(std::string("fr"));
    EXPECT_EQ(raised, 1);
    // The choice is written to the preferences, which is how it survives the Initialize further
    // down.
    EXPECT_EQ(world.GetPrefs().GetString("OverrideLanguage"), "fr");
    EXPECT_EQ(Text(LocalizationManager::GetString("Hello")), "Bonjour");
    LocalizationManager::SetOverrideLanguage(std::string("fr"));  // its own value: nothing
    EXPECT_EQ(raised, 1);
    // A later start-up language loses to the stored override.
    LocalizationManager::Initialize("en");
    EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), "fr");

    // The last Initialize was given "en", so a French result after the override is removed can
    // only come from the device locale.
    DeviceLocale("fr_FR");
    LocalizationManager::SetOverrideLanguage(std::nullopt);
    // Removing the override raises the event even though the language is "fr" both before and
    // after.
    EXPECT_EQ(raised, 2);
    EXPECT_FALSE(world.GetPrefs().HasKey("OverrideLanguage"));
    EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), "fr");  // the device language, not the start-up one
    // With no override stored there is nothing to remove, so the count stays at two.
    LocalizationManager::SetOverrideLanguage(std::nullopt);
    EXPECT_EQ(raised, 2);
}

TEST_F(ContentTest, NoTableAtAllKeepsThePreviousStrings) {
    // Nothing has been packed in this test, so the search for English, the last resort, fails as
    // well.
    LocalizationManager::Initialize("en_US");
    EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Error,
                                            "Failed to find localization resources even for default language"));
    EXPECT_EQ(LocalizationManager::GetString("Hello"), nullptr);
    // A caller's default with context works without a table, since it doesn't depend on one being
    // loaded.
    EXPECT_EQ(Text(LocalizationManager::GetString("Hello2", "Hi", "Greeting")), "Hi");
}

TEST_F(ContentTest, TheTranslationServiceHandleRegistersWhenItStarts) {
    using Duvevoze::Common::CommonServiceFactory;
    auto& manager = world.CreateObject("LocalizeDirectManager").AddComponent<Zidavo::Client::LocalizeDirectManager>();
    // The service is looked up only after a step, which gives the new component its chance to
    // start and register.
    world.Step(1.0f / 60);
    // An assertion that stops the test, because the next line fetches the service by reference.
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::LocalizeDirectManager>());
    EXPECT_EQ(&CommonServiceFactory::GetService<Zidavo::Client::LocalizeDirectManager>(), &manager);
    LocalizationManager::LoadFromLocalizeDirect();  // nothing to fetch
    manager.GetGameObject().Destroy();
    world.Step(1.0f / 60);
    EXPECT_FALSE(CommonServiceFactory::ServiceExists<Zidavo::Client::LocalizeDirectManager>());
}

TEST(LocalizationContentTest, ParallelListsReadInOrder) {
    // Key and value pair up by position. "A" stands at positions 0 and 2, so the later value
    // replaces "first" and three pairs leave two entries.
    auto content = Zidavo::Client::LocalizationContent::Parse(
        R"({"_keys":["A","B","A"],"_values":["first","b","later"]})");
    ASSERT_TRUE(content);
    auto strings = content->Read();
    EXPECT_EQ(strings.at("A"), "later");
    EXPECT_EQ(strings.size(), 2u);
    // Unequal lists, wrong shapes: no table.
    for (const char* bad : {R"({"_keys":["A"],"_values":[]})", R"({"_keys":["A"]})", "[1]", "not json",
                            R"({"_keys":[1],"_values":["x"]})"})
        EXPECT_FALSE(Zidavo::Client::LocalizationContent::Parse(bad)) << bad;

    Zidavo::Client::LocalizationContent packed;
    // Each key maps to a pair whose second part is the text; the "note" part doesn't appear among
    // the values read back. Keys come out sorted although K2 was given first, and the values
    // follow that order: "one", then "two".
    packed.Set({{"K2", {"note", "two"}}, {"K1", {"note", "one"}}});
    EXPECT_EQ(packed.Keys(), (std::vector<std::string>{"K1", "K2"}));
    auto again = Zidavo::Client::LocalizationContent::Parse(packed.Pack());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Values(), (std::vector<std::string>{"one", "two"}));
}

}  // namespace
}  // namespace ContentTests
