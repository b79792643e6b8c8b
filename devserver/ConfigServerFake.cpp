/*
 * Answers the two configuration routes, "config/features" and "config", from a set of feature
 * names and a map of settings. Both start from defaults laid down in the constructor and can be
 * changed later, from code through the setters or from command-line text through ApplyOption,
 * which ends in the same setters. One mutex guards both collections, and the getters hand out
 * copies, so a reply is built from a snapshot without the lock. Any other route gets no reply.
 */
#include "devserver/ConfigServerFake.h"

#include <cctype>
#include <memory>

#include "core/startup/Bootstrap.h"
#include "devserver/FakeCodec.h"
#include "devserver/RivalriesServerFake.h"
#include "records/envelope/ServiceRecords.h"
#include "records/settings/SettingsRecords.h"

namespace Dice::Testing {

namespace {

// An empty name fails, and so does a comma, which ApplyOption uses as its separator. The cast
// matters because isalnum is undefined for a negative char, which a non-ASCII byte can be.
bool IsFeatureName(std::string_view name) {
    if (name.empty()) return false;
    for (const char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
    return true;
}

}  // namespace

std::vector<std::string> ConfigServerFake::ClientFeatures() {
    std::vector<std::string> names;
    for (const auto& [name, version] : Zidavo::Client::Bootstrap::FeatureVersions()) names.push_back(name);
    return names;
}

// Built once, on the first call, and alive until the program ends, so the reference may be kept.
// Every value is text, including numbers, booleans and JSON.
const std::vector<std::pair<std::string, std::string>>& ConfigServerFake::DefaultSettings() {
    static const std::vector<std::pair<std::string, std::string>> settings{
        {"ranked_play_enabled", "true"},
        {"tournament_seasons_enabled", "true"},
        {"ftue_lessons_enabled", "true"},
        {"use_bv_interstitial_controls", "false"},
        {"use_bv_banner_controls", "false"},
        {"use_bv_incentivized_controls", "false"},
        {"incentivized_video_daily_free_bonus_roll", "0"},
        {"incentivized_video_daily_dms_resurrection", "0"},
        {"incentivized_video_daily_tournament_free_entry", "0"},
        {"incentivized_video_free_bonus_roll_max_cap", "3"},
        {"incentivized_video_dms_resurrection_max_cap", "3"},
        {"incentivized_video_tournament_free_entry_max_cap", "3"},
        {"incentivized_video_min_days_required", "7"},
        {"pvp_turns_to_show_ads", "1,2,3,4,5,6,7,8,9,10,11,12,13"},
        {"first_login_ad_skip_hours", "0"},
        {"banner_ads_hours_muted", "0"},
        {"PushNotificationsReminderVolatileSettingMaxPromptsBeforeCooldown", "2"},
        {"PushNotificationsReminderVolatileSettingCooldownInterval", "129600"},
        {"PushNotificationsReminderVolatileSettingMaxPromptsForFirstTurn", "1"},
        {"PushNotificationsReminderVolatileSettingMaxPromptsForFirstGameWon", "1"},
        {"PushNotificationsReminderVolatileSettingMaxPromptsForPurchase", "1"},
        {"ab_iap_selected_index", "2"},
        {"toast_passed_buddy_cooldown", "20"},
        {"main-menu-entry-point-order", R"(["RecurringChallenges","NewGame","Events","Maze","DmsSeasons"])"},
        {"rivalry-config", RivalriesServerFake::RivalryConfigJson},
        {"rivalry-track-config", RivalriesServerFake::RivalryTrackConfigJson},
    };
    return settings;
}

// Takes no lock, since no other thread can know the object yet. Should a key be listed twice in
// the defaults, the later value wins.
ConfigServerFake::ConfigServerFake() {
    for (const std::string& name : ClientFeatures()) _features.insert(name);
    for (const auto& [key, value] : DefaultSettings()) _settings[key] = value;
}

// Replaces the whole set rather than adding to it; an empty set turns every feature off.
void ConfigServerFake::SetFeatures(std::set<std::string> features) {
    std::lock_guard<std::mutex> guard(_lock);
    _features = std::move(features);
}

std::set<std::string> ConfigServerFake::Features() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _features;
}

// Adds the key or overwrites its value; the other settings stay.
void ConfigServerFake::SetSetting(const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> guard(_lock);
    _settings[key] = value;
}

std::map<std::string, std::string> ConfigServerFake::Settings() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _settings;
}

// Has to name the same options as ApplyOption, which reports any other as unknown.
bool ConfigServerFake::TakesOption(std::string_view option) { return option == "--features" || option == "--setting"; }

// Returns the error text, or nothing on success. It must not hold the lock itself: the setters
// take it, and a std::mutex can't be locked twice by one thread.
std::optional<std::string> ConfigServerFake::ApplyOption(std::string_view option, std::string_view value) {
    if (option == "--setting") {
        // Splits at the first '=', so "a=b=c" sets "a" to "b=c" and "a=" sets an empty value,
        // while "=b" is refused.
        const std::size_t equals = value.find('=');
        if (equals == std::string_view::npos || equals == 0)
            return "--setting needs KEY=VALUE, not \"" + std::string(value) + "\"";
        SetSetting(std::string(value.substr(0, equals)), std::string(value.substr(equals + 1)));
        return std::nullopt;
    }
    if (option != "--features") return "unknown option \"" + std::string(option) + "\"";
    // Names gather here first, so a bad one further along leaves the current features untouched.
    // The value "none" skips the loop and stores the empty set.
    std::set<std::string> features;
    if (value != "none") {
        // For "a,b" the first pass takes "a" and moves start to 2; the second finds no comma,
        // takes "b" and stops. "a," yields an empty last name and is refused.
        for (std::size_t start = 0;;) {
            const std::size_t comma = value.find(',', start);
            const std::string_view name = value.substr(start, comma == std::string_view::npos ? comma : comma - start);
            // "none" counts only on its own, so "a,none" is an error.
            if (!IsFeatureName(name) || name == "none")
                return "--features needs feature names joined by commas (letters, digits, _ - .), or none; not \"" +
                       std::string(value) + "\"";
            features.insert(std::string(name));
            if (comma == std::string_view::npos) break;
            start = comma + 1;
        }
    }
    SetFeatures(std::move(features));
    return std::nullopt;
}

std::optional<ScriptedReply> ConfigServerFake::Handle(const RecordedRequest& request) const {
    const std::string route = request.Route();
    if (route == "config/features") {
        auto manifest = std::make_shared<Duvevoze::Common::FeatureManifestResponse>();
        manifest->Manifest = std::make_shared<RecordModel::SetOf<std::string>>();
        // The getter's copy lives until the loop ends, and its lock is already released.
        for (const std::string& name : Features()) manifest->Manifest->insert(name);
        return DataReply(manifest);
    }
    if (route == "config") {
        auto reply = std::make_shared<Duvevoze::Common::SettingGetResponse>();
        // Settings is written through without being created here, unlike Manifest above, so it
        // relies on the response record to supply the map.
        for (const auto& [key, value] : Settings()) (*reply->Settings)[key] = value;
        return DataReply(reply);
    }
    return std::nullopt;
}

}  // namespace Dice::Testing
