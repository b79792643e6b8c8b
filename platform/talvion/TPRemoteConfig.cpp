/*
 * Decides whether the SDK settings come from the preferences or from a download, and leaves the
 * result in the public fields inherited from TPDefaultConfig. LoadRemoteConfiguration first
 * settles the sampling id, then either reads the cache or starts LoadSDKConfig, whose answer goes
 * through ProcessSDKConfig to ParseJsonConfig. A parsed file is checked before it is cached; a
 * failed download, bad JSON or an out-of-range value leads to LoadCachedConfig instead. The
 * preferences are the shared store between runs, and the ad network flags keep their own entry
 * there, holding the whole JSON text.
 */
#include "platform/talvion/TPRemoteConfig.h"

#include <memory>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/World.h"
#include "platform/NativeInfo.h"
#include "platform/talvion/TPLogger.h"
#include "platform/talvion/TPRemoteJsonLoader.h"

namespace Talvion {

using nlohmann::json;

// ---- TPAdNetworkConfigManager ------------------------------------------------------

void TPAdNetworkConfigManager::InitFromJson(const std::string& text, bool cacheConfig) {
    // The old flags go first, so a text without an "ads"."networks" object leaves the map empty.
    // Such a text returns early and does not replace the one already cached.
    networkConfigs.clear();
    try {
        json root = json::parse(text);
        auto ads = root.find("ads");
        if (ads == root.end() || !ads->is_object()) return;
        auto networks = ads->find("networks");
        if (networks == ads->end() || !networks->is_object()) return;
        for (auto& [name, network] : networks->items()) {
            NetworkConfig config{name};
            // A network whose entry is not an object is still listed, with all three flags false.
            // A flag of the wrong type makes value() throw, and the catch below then drops every
            // network, not just this one.
            if (network.is_object()) {
                config.AgeTracking = network.value("age_tracking", false);
                config.GenderTracking = network.value("gender_tracking", false);
                config.LocationTracking = network.value("location_tracking", false);
            }
            networkConfigs.emplace(name, config);
        }
        if (cacheConfig) {
            // The whole text is stored rather than the networks part, because InitFromCache sends
            // it through this same method, which looks for "ads" at the root.
            _owner.GetWorld().GetPrefs().SetString(CacheKey, text);
            _owner.GetWorld().GetPrefs().Save();
        }
    } catch (const std::exception&) {
        networkConfigs.clear();
        TPLogger::Log("Failed to parse ad network objects in Remote Config");
    }
}

void TPAdNetworkConfigManager::InitFromCache() {
    networkConfigs.clear();
    auto& prefs = _owner.GetWorld().GetPrefs();
    // Passing false keeps a read of the cache from writing the same text back.
    if (prefs.HasKey(CacheKey)) InitFromJson(prefs.GetString(CacheKey), false);
}

// ---- TPDefaultConfig ----------------------------------------------------------------

void TPDefaultConfig::OnCreated() {
    Component::OnCreated();
    SetDefaults();
}

void TPDefaultConfig::SetDefaults() {
    configFreshness = DEFAULT_CONFIG_FRESHNESS;
    heartbeatPulseInterval = DEFAULT_HEARTBEAT_INTERVAL;
    heartbeatPulseEnabled = DEFAULT_HEARTBEAT_ENABLED;
    heartbeatSamplingId = DEFAULT_HEARTBEAT_SAMPLING_ID;
    heartbeatBackfillThreshold = DEFAULT_HEARTBEAT_BACKFILL_THRESHOLD;
    reportClientMetricsEnabled = DEFAULT_REPORT_CLIENT_METRICS_ENABLED;
    clientMetricsSamplingEventPercentage = DEFAULT_CLIENT_METRICS_SAMPLING_EVENT_PERCENTAGE;
    clientMetricsSamplingDevicePercentage = DEFAULT_CLIENT_METRICS_SAMPLING_DEVICE_PERCENTAGE;
    performanceFPSReportingEnabled = DEFAULT_PERFORMANCE_FPS_REPORTING_ENABLED;
    performanceFPSReportingInterval = DEFAULT_PERFORMANCE_FPS_REPORTING_INTERVAL;
}

// ---- TPRemoteConfig -----------------------------------------------------------------

void TPRemoteConfig::LoadRemoteConfiguration(bool forceRefresh, ConfigLoadedCallback callback) {
    _configLoadedCallback = std::move(callback);
    auto& prefs = GetWorld().GetPrefs();
    heartbeatSamplingId = prefs.GetInt(HEARTBEAT_SAMPLING_ID_KEY, DEFAULT_HEARTBEAT_SAMPLING_ID);
    // The default of 100 doubles as the mark for "not drawn yet". Draws give 1 to 99, so a drawn
    // id is never mistaken for it, and storing the id keeps this install in the same sampling
    // group from run to run. It has to be settled before ParseJsonConfig compares it with the
    // sampling percentage.
    if (heartbeatSamplingId == DEFAULT_HEARTBEAT_SAMPLING_ID) {
        if (DrawSamplingId) {
            heartbeatSamplingId = DrawSamplingId();
        } else {
            static std::mt19937 rng{std::random_device{}()};
            heartbeatSamplingId = std::uniform_int_distribution<int>(1, 99)(rng);
        }
        prefs.SetInt(HEARTBEAT_SAMPLING_ID_KEY, heartbeatSamplingId);
        prefs.Save();
    }
    const std::string url = GenerateConfigurationUrl();
    // A forced refresh skips the freshness test altogether. On the cached path the callback runs
    // before this method returns, so callers must be ready for it by then.
    if (!forceRefresh && ShouldUseCachedConfig()) {
        LoadCachedConfig();
        if (_configLoadedCallback) _configLoadedCallback();
        return;
    }
    StartRoutine(LoadSDKConfig(url));
}

void TPRemoteConfig::LoadLatestRemoteVersion(const std::string& configurationUrl) {
    StartRoutine(LoadSDKConfig(configurationUrl));
}

std::string TPRemoteConfig::GenerateConfigurationUrl() {
    return URL_ROOT + "/" + VERSION + "/" + Zidavo::Client::NativeInfo::GetPackageName(GetWorld(), true) + "/" +
           Zidavo::Client::NativeInfo::GetPlatform() + "/talvion_sdk_config.json";
}

bool TPRemoteConfig::ShouldUseCachedConfig() {
    auto& prefs = GetWorld().GetPrefs();
    // A missing or unreadable time stamp counts as no cache and leads to a download.
    if (!prefs.HasKey(LAST_DOWNLOAD_KEY)) return false;
    auto last = PlatformClock::Parse(prefs.GetString(LAST_DOWNLOAD_KEY));
    if (!last) return false;
    const double minutes =
        static_cast<double>(PlatformClock::Now().Ticks() - last->Ticks()) / Duvevoze::Common::TimeSpan::TicksPerMinute;
    // The limit itself still counts as fresh: with a freshness of 60, an age of exactly 60 minutes
    // uses the cache and 60.5 minutes downloads.
    return minutes <= configFreshness;
}

// The address is taken by value because the coroutine is suspended during the download and can
// outlive the caller's string.
Engine::Routine TPRemoteConfig::LoadSDKConfig(std::string configurationUrl) {
    auto result = std::make_shared<FetchResult>();
    // The time only defeats caches on the way; the UTC clock serves as well as
    // the local one. [dc:config-url-time-utc]
    const std::string url = configurationUrl + "?time=" + std::to_string(PlatformClock::Now().Ticks());
    co_await FetchText(GetWorld().GetTime(), url, result);
    ProcessSDKConfig(!result->Ok, result->Body);
}

void TPRemoteConfig::ProcessSDKConfig(bool errorDetected, const std::string& rawJson) {
    // An empty body is treated like a failed download, even when the request itself succeeded.
    if (!rawJson.empty() && !errorDetected) {
        ParseJsonConfig(rawJson);
    } else {
        FallbackToCachedConfig("Failed to download config file from AWS, falling back to cached or default settings.");
    }
    auto& prefs = GetWorld().GetPrefs();
    // The stamp is written after a failure too, so the next unforced load within the freshness
    // period reads the cache instead of trying the network again.
    prefs.SetString(LAST_DOWNLOAD_KEY, PlatformClock::Format(PlatformClock::Now()));
    if (_configLoadedCallback) {
        // The callback may start another load, which assigns _configLoadedCallback; running a copy
        // keeps the function alive until it returns.
        ConfigLoadedCallback callback = _configLoadedCallback;
        callback();
    }
}

void TPRemoteConfig::FallbackToCachedConfig(const std::string& errorMessage) {
    TPLogger::LogWarning(errorMessage);
    LoadCachedConfig();
}

void TPRemoteConfig::ParseJsonConfig(const std::string& rawText) {
    try {
        json root = json::parse(rawText);
        // Gives null for a missing name, for a JSON null and for a parent that is not an object,
        // so callers need a single test.
        auto member = [](const json& parent, const char* name) -> const json* {
            if (!parent.is_object()) return nullptr;
            auto it = parent.find(name);
            return it == parent.end() || it->is_null() ? nullptr : &*it;
        };
        const json* heartbeat = member(root, "heartbeat");
        const json* general = member(root, "general");
        const json* performance = member(root, "performance_reporting");
        if (!heartbeat || !general || !performance) {
            FallbackToCachedConfig(
                "Invalid config file - unable to parse heartbeat or general object, falling back to cached or default "
                "settings.");
            return;
        }
        // An absent value leaves the field as it was. The field's own type selects the conversion,
        // and a value that cannot be converted throws to the catch below, which falls back to the
        // cache.
        auto read = [&member](const json& parent, const char* name, auto& field) {
            if (const json* value = member(parent, name)) field = value->get<std::decay_t<decltype(field)>>();
        };
        read(*general, "config_freshness", configFreshness);
        read(*heartbeat, "enabled", heartbeatPulseEnabled);
        read(*heartbeat, "interval", heartbeatPulseInterval);
        read(*heartbeat, "backfill_threshold", heartbeatBackfillThreshold);
        int samplingPercentage = 0;
        read(*heartbeat, "samplingPercentage", samplingPercentage);
        // This must follow the read of "enabled", since it can only switch the heartbeat off. With
        // a percentage of 20, ids 1 to 20 keep the file's setting and 21 to 99 are turned off; a
        // missing percentage stays 0 and turns off every id.
        if (heartbeatSamplingId > samplingPercentage) heartbeatPulseEnabled = false;
        read(*performance, "fps_reporting_enabled", performanceFPSReportingEnabled);
        read(*performance, "fps_reporting_interval", performanceFPSReportingInterval);
        if (const json* metrics = member(root, "client_metrics")) {
            read(*metrics, "reporting_enabled", reportClientMetricsEnabled);
            read(*metrics, "sampling_event_percentage", clientMetricsSamplingEventPercentage);
            read(*metrics, "sampling_device_percentage", clientMetricsSamplingDevicePercentage);
        }
        // InitFromJson handles its own exceptions, so a bad ads section does not make the
        // heartbeat and performance settings fail.
        _adConfigManager.InitFromJson(rawText, true);
        if (ValidateConfig()) {
            CacheConfig();
        } else {
            FallbackToCachedConfig("Invalid config file values, falling back to cached or default settings.");
        }
    } catch (const std::exception&) {
        FallbackToCachedConfig(
            "Invalid config file - unable to parse config file, falling back to cached or default settings.");
    }
}

bool TPRemoteConfig::ValidateConfig() {
    bool valid = true;
    // A bad field is replaced as well as reported. This matters when nothing is cached yet,
    // because LoadCachedConfig then stores the fields as they stand. For example, a heartbeat
    // interval of 61 becomes 10 and the result is false, while 60 passes.
    auto check = [&valid](auto& field, bool bad, auto replacement) {
        if (!bad) return;
        field = replacement;
        valid = false;
    };
    check(configFreshness, configFreshness <= 0, DEFAULT_CONFIG_FRESHNESS);
    check(heartbeatPulseInterval, heartbeatPulseInterval < 1 || heartbeatPulseInterval > 60, DEFAULT_HEARTBEAT_INTERVAL);
    check(heartbeatSamplingId, heartbeatSamplingId < 1 || heartbeatSamplingId > 100, DEFAULT_HEARTBEAT_SAMPLING_ID);
    check(heartbeatBackfillThreshold, heartbeatBackfillThreshold < 1 || heartbeatBackfillThreshold > 60,
          DEFAULT_HEARTBEAT_BACKFILL_THRESHOLD);
    check(performanceFPSReportingInterval, performanceFPSReportingInterval < 1, DEFAULT_PERFORMANCE_FPS_REPORTING_INTERVAL);
    check(clientMetricsSamplingEventPercentage, clientMetricsSamplingEventPercentage <= 0,
          DEFAULT_CLIENT_METRICS_SAMPLING_EVENT_PERCENTAGE);
    check(clientMetricsSamplingDevicePercentage, clientMetricsSamplingDevicePercentage <= 0,
          DEFAULT_CLIENT_METRICS_SAMPLING_DEVICE_PERCENTAGE);
    return valid;
}

void TPRemoteConfig::CacheConfig() {
    auto& prefs = GetWorld().GetPrefs();
    prefs.SetFloat(CONFIG_FRESHNESS_KEY, configFreshness);
    // Booleans are stored as the words "true" and "false"; LoadCachedConfig compares with exactly
    // "true", so both sides must change together.
    prefs.SetString(HEARTBEAT_ENABLED_KEY, heartbeatPulseEnabled ? "true" : "false");
    prefs.SetFloat(HEARTBEAT_INTERVAL_KEY, heartbeatPulseInterval);
    prefs.SetInt(HEARTBEAT_SAMPLING_ID_KEY, heartbeatSamplingId);
    prefs.SetFloat(HEARTBEAT_BACKFILL_THRESHOLD_KEY, heartbeatBackfillThreshold);
    prefs.SetString(PERFORMANCE_FPS_REPORTING_ENABLED_KEY, performanceFPSReportingEnabled ? "true" : "false");
    prefs.SetFloat(PERFORMANCE_FPS_REPORTING_INTERVAL_KEY, performanceFPSReportingInterval);
    prefs.SetInt(CLIENT_METRICS_SAMPLING_EVENT_PERCENTAGE_KEY, clientMetricsSamplingEventPercentage);
    prefs.SetInt(CLIENT_METRICS_SAMPLING_DEVICE_PERCENTAGE_KEY, clientMetricsSamplingDevicePercentage);
    prefs.Save();
}

void TPRemoteConfig::LoadCachedConfig() {
    auto& prefs = GetWorld().GetPrefs();
    // The freshness key stands for the whole cached set. Without it the current fields are kept
    // and become the first cache, and the ad network flags are left alone.
    if (!prefs.HasKey(CONFIG_FRESHNESS_KEY)) {
        CacheConfig();
        return;
    }
    configFreshness = prefs.GetFloat(CONFIG_FRESHNESS_KEY, 60);
    heartbeatPulseEnabled = prefs.GetString(HEARTBEAT_ENABLED_KEY, "false") == "true";
    heartbeatPulseInterval = prefs.GetFloat(HEARTBEAT_INTERVAL_KEY, 10);
    heartbeatSamplingId = prefs.GetInt(HEARTBEAT_SAMPLING_ID_KEY, 100);
    heartbeatBackfillThreshold = prefs.GetFloat(HEARTBEAT_BACKFILL_THRESHOLD_KEY, 60);
    performanceFPSReportingEnabled = prefs.GetString(PERFORMANCE_FPS_REPORTING_ENABLED_KEY, "false") == "true";
    performanceFPSReportingInterval = prefs.GetFloat(PERFORMANCE_FPS_REPORTING_INTERVAL_KEY, 60);
    clientMetricsSamplingEventPercentage = prefs.GetInt(CLIENT_METRICS_SAMPLING_EVENT_PERCENTAGE_KEY, 10);
    clientMetricsSamplingDevicePercentage = prefs.GetInt(CLIENT_METRICS_SAMPLING_DEVICE_PERCENTAGE_KEY, 10);
    _adConfigManager.InitFromCache();
}

void TPRemoteConfig::ClearCache() {
    auto& prefs = GetWorld().GetPrefs();
    // Without the download stamp the next load goes to the network, and without the sampling id it
    // draws a new one.
    for (const char* key : {LAST_DOWNLOAD_KEY, CONFIG_FRESHNESS_KEY, HEARTBEAT_ENABLED_KEY, HEARTBEAT_INTERVAL_KEY,
                            HEARTBEAT_SAMPLING_ID_KEY, HEARTBEAT_BACKFILL_THRESHOLD_KEY,
                            PERFORMANCE_FPS_REPORTING_ENABLED_KEY, PERFORMANCE_FPS_REPORTING_INTERVAL_KEY,
                            CLIENT_METRICS_SAMPLING_EVENT_PERCENTAGE_KEY, CLIENT_METRICS_SAMPLING_DEVICE_PERCENTAGE_KEY})
        prefs.DeleteKey(key);
}

void TPRemoteConfig::UnloadRemoteConfiguration() {
    ClearCache();
    // Resetting the fields puts the sampling id back to 100 in memory too, matching the deleted
    // preference.
    SetDefaults();
}

}  // namespace Talvion
