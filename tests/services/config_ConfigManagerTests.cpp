// Remote settings: typed readers and their defaults, reply handling, the
// order of cached and downloaded tables, and the hourly refresh.
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "services/net/NetworkService.h"
#include "core/config/AppConfig.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "services/config/ConfigManager.h"
#include "services/config/RivalryConfig.h"
#include "services/storage/LocalStorage.h"
#include "tests/core/LogCapture.h"
#include "tests/support/QuietWorld.h"

using namespace Duvevoze::Client::Services;

namespace {

// An empty map still gives a table, one without keys. That is not the same as having no table:
// HasSettings turns true once it is applied.
std::shared_ptr<ConfigManager::Settings> Table(std::map<std::string, std::string> values) {
    auto settings = std::make_shared<ConfigManager::Settings>();
    for (auto& [k, v] : values) (*settings->Settings)[k] = v;
    return settings;
}

// Gives each test a quiet world with one ConfigManager in it. The manager's request and ready
// hooks and the AppConfig flags are static and outlive the world, so they are reset on both sides
// of a test.
class ConfigManagerTest : public ::testing::Test {
protected:
    ConfigManagerTest() : world(DiceTests::QuietWorld()) {
        ConfigManager::ResetForTests();
        ::Zidavo::Client::AppConfig::ResetForTests();
        LocalStorage::IsFilePersistenceEnabled = false;  // no serializer here; the file is the storage's business
        // Added after the resets, so the component starts from clean static state. The pointer is
        // borrowed from the world and must not be used after Shutdown.
        config = &world.CreateObject("Singletons").AddComponent<ConfigManager>();
    }
    ~ConfigManagerTest() override {
        // The world goes first, so the component is shut down before the static state it relies on
        // is cleared.
        world.Shutdown();
        ConfigManager::ResetForTests();
        ::Zidavo::Client::AppConfig::ResetForTests();
        LocalStorage::IsFilePersistenceEnabled = true;
    }
    // Hands the table over as a downloaded reply, without any request. It replaces the previous
    // table as a whole: a key missing from the new one goes back to its default.
    void Apply(std::map<std::string, std::string> values) { config->HandleSettingsReply(ConfigManager::SettingsReply{Table(std::move(values))}); }
    // The log is not emptied between calls to Apply, so a count covers the whole test so far.
    int Count(const std::string& fragment) const { return log.CountContaining(fragment); }

    // Declared before world, so it is already capturing while the world is built and is destroyed
    // after it.
    CoreTests::LogCapture log;
    Engine::World world;
    ConfigManager* config = nullptr;
};

TEST_F(ConfigManagerTest, DefaultsBeforeAnySettings) {
    EXPECT_FALSE(config->HasSettings());
    EXPECT_TRUE(config->RankedPlayEnabled());
    EXPECT_TRUE(config->TournamentSeasonsEnabled());
    EXPECT_TRUE(config->IsFtueEnabled());
    EXPECT_EQ(config->GetIntSetting("anything", 5), 5);
    // The fixture does not register the manager by hand; adding the component has to be enough.
    EXPECT_TRUE(Duvevoze::Common::CommonServiceFactory::ServiceExists<ConfigManager>());
}

// A key that is present with any other text, even an empty one, means off. Only an absent key
// gives the default, which is on for this flag.
TEST_F(ConfigManagerTest, FlagsAreOnOnlyForTrueAndTrueCapitalised) {
    const std::pair<std::optional<std::string>, bool> cases[] = {
        {"true", true}, {"True", true}, {"TRUE", false}, {"1", false}, {"", false}, {std::nullopt, true}};
    for (const auto& [value, expected] : cases) {
        std::map<std::string, std::string> table;
        // The absent row comes last, right after the empty value that turned the flag off, so it
        // also shows that nothing is carried over from the table before.
        if (value) table["ranked_play_enabled"] = *value;
        Apply(table);
        EXPECT_EQ(config->RankedPlayEnabled(), expected) << value.value_or("(absent)");
    }
}

TEST_F(ConfigManagerTest, IntegerAndListReadersFallBackWithOneLine) {
    // Blanks after a comma are accepted, so "2, 4,6" reads as 2, 4, 6. One bad entry drops the
    // whole list: "1,x,3" gives the default and not 1, 3.
    Apply({{"pvp_turns_to_show_ads", "2, 4,6"}, {"dms_turns_to_show_ads", "1,x,3"}, {"ab_iap_selected_index", "abc"},
           {"toast_passed_buddy_cooldown", "45"}, {"tournament_turns_to_show_ads", "1,x"}});
    EXPECT_EQ(config->TurnsToShowAdsForPvp(), (std::vector<int>{2, 4, 6}));
    EXPECT_FALSE(config->TurnsToShowAdsForDms().has_value()) << "default: none";
    EXPECT_EQ(config->IapInitialSelectedIndex(), 2);
    EXPECT_EQ(config->PassedBuddyToastCoolDown(), 45);
    EXPECT_EQ(Count("Failed to parse integer settings value for [ab_iap_selected_index] from value [abc]"), 1);
    EXPECT_EQ(Count("Failed to parse integer array settings value for [dms_turns_to_show_ads] from value [1,x,3]"), 1);

    Apply({{"pvp_turns_to_show_ads", "7,y"}});
    // The fallback differs by key: this list defaults to 1 through 13, while the dms list above
    // has no value at all.
    std::vector<int> oneToThirteen;
    for (int i = 1; i <= 13; ++i) oneToThirteen.push_back(i);
    EXPECT_EQ(config->TurnsToShowAdsForPvp(), oneToThirteen);
    EXPECT_EQ(Count("Failed to parse integer array settings value for [pvp_turns_to_show_ads]"), 1);
}

TEST_F(ConfigManagerTest, TableDefaultsAndMainMenuOrder) {
    Apply({});
    EXPECT_TRUE(config->HasSettings());
    EXPECT_EQ(config->MaxBonusRollVideosUse(), 3);
    EXPECT_EQ(config->MinDaysShowIncentivizedAds(), 7);
    EXPECT_EQ(config->PushPromptsCooldownInterval(), 129600);
    EXPECT_EQ(config->MaxPushPromptsBeforeCooldown(), 2);
    EXPECT_EQ(config->FeaturesMainMenuOrder(),
              (std::vector<std::string>{"RecurringChallenges", "NewGame", "Events", "Maze", "DmsSeasons"}));
    // The setting is a JSON array that replaces the default order and is not merged with it, so
    // two names give a menu of two.
    Apply({{"main-menu-entry-point-order", R"(["Maze","NewGame"])"}});
    EXPECT_EQ(config->FeaturesMainMenuOrder(), (std::vector<std::string>{"Maze", "NewGame"}));
    Apply({{"main-menu-entry-point-order", "not json"}});
    // The five built-in entries come back, not the two from the table applied just before.
    EXPECT_EQ(config->FeaturesMainMenuOrder().size(), 5u) << "a bad value keeps the default";
}

TEST_F(ConfigManagerTest, ACachedTableNeverReplacesADownloadedOne) {
    Apply({{"ab_iap_selected_index", "4"}});
    // A cache read that finishes late is ignored: the downloaded 4 stays and the cached 1 is
    // dropped.
    config->HandleCachedSettings(Table({{"ab_iap_selected_index", "1"}}));
    EXPECT_EQ(config->IapInitialSelectedIndex(), 4);
}

TEST_F(ConfigManagerTest, ACachedTableServesUntilTheDownloadAnswers) {
    config->HandleCachedSettings(Table({{"ab_iap_selected_index", "1"}}));
    EXPECT_EQ(config->IapInitialSelectedIndex(), 1);
    EXPECT_TRUE(config->HasSettings());
    // The other order: the cached 1 is in use until the reply arrives, then 4 takes over.
    Apply({{"ab_iap_selected_index", "4"}});
    EXPECT_EQ(config->IapInitialSelectedIndex(), 4);
}

TEST_F(ConfigManagerTest, MissingAndFailedRepliesChangeNothingAndStillComplete) {
    Apply({{"ab_iap_selected_index", "4"}});
    std::optional<ConfigManager::SettingsReply> next;
    // Answers at once with whatever next holds. It is captured by reference, so the test can
    // change the answer between downloads; empty stands for no reply at all.
    ConfigManager::SetSettingsRequest([&](auto callback) { callback(next); });
    int completed = 0;
    config->DownloadSettings([&] { ++completed; });
    EXPECT_EQ(Count("GetSettings response is null!"), 1);
    // This time there is a reply, but it carries no table.
    next = ConfigManager::SettingsReply{nullptr, true};
    config->DownloadSettings([&] { ++completed; });
    // The completion has to run on both failures, or a caller waiting for the download would never
    // continue.
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(config->IapInitialSelectedIndex(), 4);
}

TEST_F(ConfigManagerTest, DownloadsWhenReadyThenEveryHour) {
    int requests = 0;
    ConfigManager::SetSettingsRequest([&](auto callback) {
        ++requests;
        // Each reply carries its own request number, so the index read at the end tells which
        // reply is in force.
        callback(ConfigManager::SettingsReply{Table({{"ab_iap_selected_index", std::to_string(requests)}})});
    });
    bool ready = false;
    // This hook and the request above refer to locals of the test, so the world must not be
    // stepped after the body ends.
    ConfigManager::SetReadyToPlayTest([&] { return ready; });
    world.Step(1.0f);
    world.Step(1.0f);
    EXPECT_EQ(requests, 0) << "waits for the services library and the player";
    ::Zidavo::Client::AppConfig::SetIsDuvevozeServicesInitialized(true);
    ready = true;
    world.Step(1.0f);
    EXPECT_EQ(requests, 1);
    // Half an hour after the first download nothing is due. The next 1800 seconds bring the total
    // to 3600, and the second request goes out.
    world.Step(1800.0f);
    EXPECT_EQ(requests, 1);
    world.Step(1800.0f);
    EXPECT_EQ(requests, 2);
    EXPECT_EQ(config->IapInitialSelectedIndex(), 2);
}

TEST_F(ConfigManagerTest, RivalryConfigIsParsedOnceBothKeysArePresent) {
    // This empty result must not be remembered, or the read after Apply would return null as well.
    EXPECT_EQ(config->GetRivalryConfig(), nullptr) << "no table yet";
    Apply({{"rivalry-config", R"({"LevelsPerTrack":5,"StreakCount":3,"FirstTimeBonus":[{"CommodityKey":"BonusRoll","Quantity":2}]})"},
           {"rivalry-track-config", R"([{"CommodityKey":"Coins","Quantity":100},{"CommodityKey":"BonusRoll","Quantity":1}])"}});
    auto rivalry = config->GetRivalryConfig();
    ASSERT_NE(rivalry, nullptr);
    EXPECT_EQ(rivalry->LevelsPerTrack, 5);
    EXPECT_EQ(rivalry->StreakCount, 3);
    ASSERT_EQ(rivalry->FirstTimeBonus.size(), 1u);
    EXPECT_EQ(rivalry->FirstTimeBonus[0]->Quantity(), 2);
    ASSERT_EQ(rivalry->TrackConfig.size(), 2u);
    EXPECT_EQ(rivalry->TrackConfig[0]->CommodityKey(), "Coins");
    Apply({{"rivalry-config", R"({"LevelsPerTrack":9})"}, {"rivalry-track-config", "[]"}});
    // Compares the pointers: the object parsed first is handed out again, so the new level count
    // of 9 and the empty track list have no effect.
    EXPECT_EQ(config->GetRivalryConfig(), rivalry) << "kept for the process";
}

// Malformed track rewards: what can be read is kept field by field, nothing
// is made up, and text that is not JSON leaves no settings.
TEST(RivalryConfigParse, AMalformedTrackSettingKeepsOnlyWhatCanBeRead) {
    using Duvevoze::Client::Services::RivalryConfig;
    // When entries is 0 the two fields for the first entry are not checked. An empty firstKey
    // means the key could not be read, which differs from an empty text.
    struct Case {
        const char* track;
        std::size_t entries;
        std::optional<std::string> firstKey;
        int32_t firstQuantity;
    };
    // Nothing is converted or rounded: the text "5" and the number 2.5 both give 0. A number
    // outside the 32-bit range also gives 0, while both ends of the range are still read exactly.
    // An entry that is not an object keeps its place in the list, without key or quantity.
    const Case cases[] = {
        {R"({"CommodityKey":"Coins","Quantity":5})", 0, std::nullopt, 0},  // an object, not a list
        {R"("Coins")", 0, std::nullopt, 0},
        {R"([1, "Coins", null, []])", 4, std::nullopt, 0},  // entries that are not objects
        {R"([{"CommodityKey":7,"Quantity":"5"}])", 1, std::nullopt, 0},
        {R"([{"CommodityKey":"Coins","Quantity":2.5}])", 1, "Coins", 0},
        {R"([{"CommodityKey":"Coins","Quantity":4294967297}])", 1, "Coins", 0},  // would wrap to 1
        {R"([{"CommodityKey":"Coins","Quantity":18446744073709551615}])", 1, "Coins", 0},
        {R"([{"CommodityKey":"Coins","Quantity":-2147483648}])", 1, "Coins", std::numeric_limits<int32_t>::min()},
        {R"([{"CommodityKey":"Coins","Quantity":2147483647}])", 1, "Coins", std::numeric_limits<int32_t>::max()},
    };
    for (const Case& c : cases) {
        // The first argument is well formed in every row, so its 5 must survive whatever the track
        // text holds.
        const auto config = RivalryConfig::Parse(R"({"LevelsPerTrack":5})", c.track);
        ASSERT_NE(config, nullptr) << c.track;
        EXPECT_EQ(config->LevelsPerTrack, 5) << c.track;
        ASSERT_EQ(config->TrackConfig.size(), c.entries) << c.track;
        // An empty list has no element 0 to look at.
        if (c.entries == 0) continue;
        EXPECT_EQ(config->TrackConfig[0]->CommodityKey(), c.firstKey) << c.track;
        EXPECT_EQ(config->TrackConfig[0]->Quantity(), c.firstQuantity) << c.track;
    }
    // Each call pairs one broken text with a valid one, so either argument alone is enough to make
    // Parse throw.
    EXPECT_ANY_THROW(RivalryConfig::Parse("{}", "[{not json"));
    EXPECT_ANY_THROW(RivalryConfig::Parse("{not json", "[]"));
}

TEST_F(ConfigManagerTest, AMalformedRivalrySettingIsNoConfigAndIsReadAgainOnceMended) {
    Apply({{"rivalry-config", R"({"LevelsPerTrack":5})"}, {"rivalry-track-config", "[{not json"}});
    // GetRivalryConfig turns the exception from Parse into null and one log line. Unlike a
    // success, the failure is not kept, so the next table is parsed afresh.
    EXPECT_EQ(config->GetRivalryConfig(), nullptr);
    EXPECT_EQ(Count("Failed to parse the rivalry settings: "), 1);
    Apply({{"rivalry-config", R"({"LevelsPerTrack":5})"}, {"rivalry-track-config", R"([{"CommodityKey":"Coins","Quantity":1}])"}});
    ASSERT_NE(config->GetRivalryConfig(), nullptr);
    EXPECT_EQ(config->GetRivalryConfig()->TrackConfig.size(), 1u);
}

TEST_F(ConfigManagerTest, ListConfigShowsEveryEntry) {
    config->ListConfig();
    // Without a table the command still answers, with a single notice.
    EXPECT_EQ(Count("No settings are available yet!"), 1);
    Apply({{"a", "1"}, {"b", "two"}});
    config->ListConfig();
    EXPECT_EQ(Count("a = 1"), 1);
    EXPECT_EQ(Count("b = two"), 1);
    ASSERT_EQ(config->Commands().size(), 1u);
    EXPECT_EQ(config->Commands()[0].Name, "listconfig");
}

}  // namespace
