/*
 * Turns the server's table of text settings into typed fields that the rest of the client reads
 * through getters. After the first frame, SettingsRoutine waits for the ready test, then starts a
 * cache read and a download side by side, and downloads again at a fixed interval. Either source
 * ends the same way: its handler swaps _settings for the new table, and UpdateSettings recomputes
 * the typed fields through Value and the parsing getters. The request and the ready test live in
 * static hooks, so the routine loads nothing until a ready test is installed and returns true.
 */
#include "services/config/ConfigManager.h"

#include <charconv>
#include <exception>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "core/config/AppConfig.h"
#include "core/logging/LogManager.h"
#include "core/logging/LoggerExtensions.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/RegisteredSingleton.h"
#include "services/storage/LocalStorage.h"
#include "engine/World.h"

namespace Duvevoze::Client::Services {

using Common::CommonServiceFactory;
using Common::LoggerExtensions;

namespace {

std::shared_ptr<Common::ILogger> Log() { return Common::LogManager::GetLogger("ConfigManager"); }

// Held in a function-local static rather than in the component, so the hooks can be installed
// before an instance exists and outlast its teardown. Either one may be empty and has to be tested
// before it is called.
struct Hooks {
    ConfigManager::SettingsRequest request;
    std::function<bool()> readyToPlay;
};
Hooks& Installed() {
    static Hooks hooks;
    return hooks;
}

// Accepts a text only if all of it is one decimal int. std::from_chars takes neither leading
// spaces nor a plus sign, so both are stripped first: " +12 " gives 12, while an empty text, "3.5"
// and "2147483648" (one above the 32-bit maximum) give none.
std::optional<int> ParseInt(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit and still reports success, so
    // "12a" would pass as 12 without the check on end.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::vector<int> OneToThirteen() {
    std::vector<int> turns;
    for (int i = 1; i <= 13; ++i) turns.push_back(i);
    return turns;
}

}  // namespace

// The incentivized-video counts, caps and minimum days are read from this
// class itself: no ads manager reads them through an interface of its own in
// this client. [dc:no-incentivized-ads-interface]
void ConfigManager::Describe(Engine::ClassBuilder<ConfigManager>& c) {
    c.Namespace("Zidavo.Client").Mark<::Zidavo::Client::RegisteredSingleton>();
}

void RegisterConfigTypes() {
    Engine::TypeRegistry::Instance().Register<ConfigManager>(::Zidavo::Client::Bootstrap::SingletonLibrary);
}

void ConfigManager::SetSettingsRequest(SettingsRequest request) { Installed().request = std::move(request); }
bool ConfigManager::HasSettingsRequest() { return static_cast<bool>(Installed().request); }
void ConfigManager::SetReadyToPlayTest(std::function<bool()> test) { Installed().readyToPlay = std::move(test); }
void ConfigManager::ResetForTests() { Installed() = Hooks{}; }

const std::vector<std::string>& ConfigManager::DefaultMainMenuOrder() {
    static const std::vector<std::string> order{"RecurringChallenges", "NewGame", "Events", "Maze", "DmsSeasons"};
    return order;
}

// Asks IOUtility for the folder first and the current world's application only when that is empty.
// If neither has one, the result is the bare file name, which resolves against the working
// directory.
std::string ConfigManager::CachedSettingsFilename() {
    std::filesystem::path folder = IOUtility::PersistentDataPath();
    if (folder.empty())
        if (Engine::World* world = Engine::World::Current()) folder = world->GetApplication().PersistentDataPath();
    return (folder / CachedSettingsName).string();
}

void ConfigManager::OnCreated() {
    Component::OnCreated();
    CommonServiceFactory::Register<ConfigManager>(*this);
    if (!::Zidavo::Client::BuildPolicy::FromBuildSettings().ReleaseBuild)
        Common::CommandRegistry::Instance().RegisterCommandHandler(this);  // "listconfig"
}

// Undoes the registrations of OnCreated. The command's callback holds a bare pointer to this
// component, so it must not stay registered after the component is gone.
void ConfigManager::OnTeardown() {
    Component::OnTeardown();
    CommonServiceFactory::Unregister<ConfigManager>(*this);
    Common::CommandRegistry::Instance().UnregisterCommandHandler(this);
}

void ConfigManager::OnFirstFrame() {
    Component::OnFirstFrame();
    StartRoutine(SettingsRoutine());
}

Engine::Routine ConfigManager::SettingsRoutine() {
    // Until the authentication installs its test the player is never ready: no download.
    co_await Engine::WaitUntil([] {
        // The hooks are looked up again at each check, so a test installed after the wait began is
        // noticed. The middle condition guards the last one, because calling an empty
        // std::function throws.
        return ::Zidavo::Client::AppConfig::IsDuvevozeServicesInitialized() && Installed().readyToPlay &&
               Installed().readyToPlay();
    });
    auto self = Engine::Ref<ConfigManager>(this);
    LocalStorage::GetObjectAsync<Settings>(CachedSettingsFilename(), [self](std::shared_ptr<Settings> cached) {
        if (self) self->HandleCachedSettings(std::move(cached));
    });
    // Started without waiting for the cache read, so either result may arrive first;
    // HandleCachedSettings sorts out the order.
    DownloadSettings(nullptr);
    // The interval runs from the start of one download to the start of the next, whatever became
    // of the reply. A failed download is not retried sooner here, and the ready test is not asked
    // again.
    for (;;) {
        co_await Engine::WaitSeconds(RefreshIntervalSeconds);
        DownloadSettings(nullptr);
    }
}

// The cache read races the first download: a table downloaded first is the
// newer one and stays. [dc:settings-download-beats-cache]
void ConfigManager::HandleCachedSettings(std::shared_ptr<Settings> cached) {
    if (!cached || _downloaded) return;  // a table downloaded meanwhile is newer: keep it
    _settings = std::move(cached);
    UpdateSettings();
}

// onComplete says only that the attempt is over, not that it succeeded: it also runs when no
// request is installed, when the reply is missing and when it failed.
void ConfigManager::DownloadSettings(std::function<void()> onComplete) {
    if (!Installed().request) {
        LoggerExtensions::Warn(*Log(), "GetSettings is not available yet: no settings request installed");
        if (onComplete) onComplete();
        return;
    }
    auto self = Engine::Ref<ConfigManager>(this);
    Installed().request([self, onComplete](const std::optional<SettingsReply>& reply) {
        // The reply can come after the component is gone, so the reference is tested first.
        // onComplete does not depend on the component and is called either way.
        if (self) self->HandleSettingsReply(reply);
        if (onComplete) onComplete();
    });
}

// A missing, failed or empty reply leaves the current table and _downloaded untouched, so the
// older settings stay in force and a cached table that is still loading can be applied.
void ConfigManager::HandleSettingsReply(const std::optional<SettingsReply>& reply) {
    if (!reply) {
        LoggerExtensions::Warn(*Log(), "GetSettings response is null!");
        return;
    }
    if (reply->Failed || !reply->Data) return;
    _settings = reply->Data;
    // Set only once a real table is held; set any earlier, a failed download would block the
    // cached table.
    _downloaded = true;
    UpdateSettings();
    LocalStorage::SaveObjectAsync(CachedSettingsFilename(), _settings);
}

// Points into the current table, so the result should be used at once and not kept across a later
// download, which replaces that table. Null means either no table or no such key.
const std::string* ConfigManager::Value(const std::string& key) const {
    if (!_settings || !_settings->Settings) return nullptr;
    const auto it = _settings->Settings->find(key);
    return it == _settings->Settings->end() ? nullptr : &it->second;
}

// The default applies only to a missing key. Any present text other than the two accepted
// spellings counts as false, even with a default of true: "1" and "TRUE" both give false.
bool ConfigManager::IsSettingEnabled(const std::string& key, bool defaultResult) const {
    const std::string* value = Value(key);
    if (!value) return defaultResult;
    return *value == "True" || *value == "true";
}

int ConfigManager::GetIntSetting(const std::string& key, int defaultValue) const {
    const std::string* value = Value(key);
    if (!value) return defaultValue;
    if (const auto parsed = ParseInt(*value)) return *parsed;
    LoggerExtensions::Error(*Log(), "Failed to parse integer settings value for [" + key + "] from value [" + *value + "]");
    return defaultValue;
}

// All or nothing: one bad piece discards the numbers already read and returns the default. "4, 7"
// splits into "4" and " 7" and gives 4 and 7, while "4,,7", "4," and an empty value each contain
// an empty piece and give the default.
std::optional<std::vector<int>> ConfigManager::GetIntArraySetting(const std::string& key,
                                                                  std::optional<std::vector<int>> defaultValue) const {
    const std::string* value = Value(key);
    if (!value) return defaultValue;
    std::vector<int> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = value->find(',', start);
        const auto piece = std::string_view(*value).substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const auto parsed = ParseInt(piece);
        if (!parsed) {
            LoggerExtensions::Warn(*Log(), "Failed to parse integer array settings value for [" + key + "] from value [" +
                                               *value + "]");
            return defaultValue;
        }
        out.push_back(*parsed);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

// Recomputes each typed field from the current table alone, so a key that the new table no longer
// has goes back to the default given here instead of keeping its earlier value.
void ConfigManager::UpdateSettings() {
    _rankedPlayEnabled = IsSettingEnabled("ranked_play_enabled", true);
    _tournamentSeasonsEnabled = IsSettingEnabled("tournament_seasons_enabled", true);
    _isFtueEnabled = IsSettingEnabled("ftue_lessons_enabled", true);
    _useBvInterstitialControls = IsSettingEnabled("use_bv_interstitial_controls", false);
    _useBvBannerControls = IsSettingEnabled("use_bv_banner_controls", false);
    _useBvIncentivizedControls = IsSettingEnabled("use_bv_incentivized_controls", false);
    _numBonusRollVideosUsed = GetIntSetting("incentivized_video_daily_free_bonus_roll", 0);
    _numDmsResurrectionVideosUsed = GetIntSetting("incentivized_video_daily_dms_resurrection", 0);
    _numTournamentEntryVideosUsed = GetIntSetting("incentivized_video_daily_tournament_free_entry", 0);
    _maxBonusRollVideosUse = GetIntSetting("incentivized_video_free_bonus_roll_max_cap", 3);
    _maxDmsResurrectionVideosUse = GetIntSetting("incentivized_video_dms_resurrection_max_cap", 3);
    _maxTournamentEntryVideosUse = GetIntSetting("incentivized_video_tournament_free_entry_max_cap", 3);
    _minDaysShowIncentivizedAds = GetIntSetting("incentivized_video_min_days_required", 7);
    _turnsTournament = GetIntArraySetting("tournament_turns_to_show_ads", std::nullopt);
    _turnsDms = GetIntArraySetting("dms_turns_to_show_ads", std::nullopt);
    _turnsTreeClimb = GetIntArraySetting("tree_climb__turns_to_show_ads", std::nullopt);
    _turnsFastPlay = GetIntArraySetting("fast_play_turns_to_show_ads", std::nullopt);
    _turnsRankedPlay = GetIntArraySetting("ranked_play_turns_to_show_ads", std::nullopt);
    // The only turn list with a fallback: a missing or malformed value gives 1 to 13, where the
    // lists above become nullopt.
    _turnsPvp = GetIntArraySetting("pvp_turns_to_show_ads", OneToThirteen());
    _numHoursMutedForInterstitials = GetIntSetting("first_login_ad_skip_hours", 0);
    _numHoursMutedForBannerAds = GetIntSetting("banner_ads_hours_muted", 0);
    _maxPushPromptsBeforeCooldown = GetIntSetting("PushNotificationsReminderVolatileSettingMaxPromptsBeforeCooldown", 2);
    _pushPromptsCooldownInterval = GetIntSetting("PushNotificationsReminderVolatileSettingCooldownInterval", 129600);
    _maxPushPromptsForFirstTurn = GetIntSetting("PushNotificationsReminderVolatileSettingMaxPromptsForFirstTurn", 1);
    _maxPushPromptsForFirstGameCompleted =
        GetIntSetting("PushNotificationsReminderVolatileSettingMaxPromptsForFirstGameWon", 1);
    _maxPushPromptsForPurchase = GetIntSetting("PushNotificationsReminderVolatileSettingMaxPromptsForPurchase", 1);
    _iapInitialSelectedIndex = GetIntSetting("ab_iap_selected_index", 2);
    _passedBuddyToastCoolDown = GetIntSetting("toast_passed_buddy_cooldown", 20);

    // The default goes in first because the parsed list is assigned only after both the parse and
    // the conversion succeed. Malformed JSON, a value that is not an array or an element that is
    // not a string throws, and the default remains.
    _featuresMainMenuOrder = DefaultMainMenuOrder();
    if (const std::string* order = Value(MainMenuOrderKey)) {
        try {
            _featuresMainMenuOrder = nlohmann::json::parse(*order).get<std::vector<std::string>>();
        } catch (const std::exception& e) {
            // A bad value keeps the default order rather than breaking the menu.
            LoggerExtensions::Error(*Log(), "Failed to parse [" + std::string(MainMenuOrderKey) + "] from value [" +
                                                *order + "]: " + e.what());
        }
    }
    _hasSettings = true;
}

// Kept once parsed; while either value is missing (no table yet, or one
// without them) it is asked again at the next read. [dc:rivalry-config-when-present]
std::shared_ptr<const RivalryConfig> ConfigManager::GetRivalryConfig() {
    if (_rivalryConfig) return _rivalryConfig;
    const std::string* config = Value("rivalry-config");
    const std::string* track = Value("rivalry-track-config");
    if (!config || !track) return nullptr;
    try {
        // If this throws, _rivalryConfig stays null, so the next call parses and logs again. Once
        // it succeeds, tables downloaded later no longer change the result.
        _rivalryConfig = RivalryConfig::Parse(*config, *track);
    } catch (const std::exception& e) {
        LoggerExtensions::Error(*Log(), std::string("Failed to parse the rivalry settings: ") + e.what());
    }
    return _rivalryConfig;
}

// Prints the raw table, so a key that is absent and running on its default does not appear.
void ConfigManager::ListConfig() const {
    if (!_settings || !_settings->Settings) {
        LoggerExtensions::Info(*Log(), "No settings are available yet!");
        return;
    }
    for (const auto& [key, value] : *_settings->Settings) LoggerExtensions::Info(*Log(), "{0} = {1}", key, value);
}

std::vector<Common::CommandHandlerAttribute> ConfigManager::Commands() {
    return {{"listconfig", "Show all config settings that have been retrieved from server or cached",
             [this](Common::CommandHandlerAttribute::Args) { ListConfig(); }}};
}

}  // namespace Duvevoze::Client::Services
