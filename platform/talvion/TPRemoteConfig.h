#pragma once
// The remote SDK configuration: a small JSON file for this app and platform,
// fetched from the configuration endpoint, validated, cached in the player
// preferences and served until it is older than its freshness period. The
// callback of a load runs exactly once: inside the call when the cache is
// fresh, otherwise when the download has been processed (success or not).
#include <functional>
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace Talvion {

// The ads library's per-network remote configuration ("ads"."networks").
class TPAdNetworkConfigManager {
public:
    static constexpr const char* CacheKey = "TP.AdNetworkConfigManager.Json";
    struct NetworkConfig {
        std::string Name;
        bool AgeTracking = false, GenderTracking = false, LocationTracking = false;
    };
    explicit TPAdNetworkConfigManager(Engine::Component& owner) : _owner(owner) {}
    void InitFromJson(const std::string& json, bool cacheConfig);
    void InitFromCache();
    const std::map<std::string, NetworkConfig>& NetworkConfigs() const { return networkConfigs; }

private:
    Engine::Component& _owner;
    std::map<std::string, NetworkConfig> networkConfigs;
};

class TPDefaultConfig : public Engine::Component {
    ENGINE_CLASS(TPDefaultConfig, Engine::Component)
public:
    static constexpr float DEFAULT_CONFIG_FRESHNESS = 60;
    static constexpr float DEFAULT_HEARTBEAT_INTERVAL = 10;
    static constexpr bool DEFAULT_HEARTBEAT_ENABLED = false;
    static constexpr int DEFAULT_HEARTBEAT_SAMPLING_ID = 100;
    static constexpr float DEFAULT_HEARTBEAT_BACKFILL_THRESHOLD = 60;
    static constexpr bool DEFAULT_REPORT_CLIENT_METRICS_ENABLED = false;
    static constexpr int DEFAULT_CLIENT_METRICS_SAMPLING_EVENT_PERCENTAGE = 10;
    static constexpr int DEFAULT_CLIENT_METRICS_SAMPLING_DEVICE_PERCENTAGE = 10;
    static constexpr bool DEFAULT_PERFORMANCE_FPS_REPORTING_ENABLED = false;
    static constexpr float DEFAULT_PERFORMANCE_FPS_REPORTING_INTERVAL = 60;

    float configFreshness = DEFAULT_CONFIG_FRESHNESS;
    float heartbeatPulseInterval = DEFAULT_HEARTBEAT_INTERVAL;
    bool heartbeatPulseEnabled = DEFAULT_HEARTBEAT_ENABLED;
    int heartbeatSamplingId = DEFAULT_HEARTBEAT_SAMPLING_ID;
    float heartbeatBackfillThreshold = DEFAULT_HEARTBEAT_BACKFILL_THRESHOLD;
    bool reportClientMetricsEnabled = DEFAULT_REPORT_CLIENT_METRICS_ENABLED;
    int clientMetricsSamplingEventPercentage = DEFAULT_CLIENT_METRICS_SAMPLING_EVENT_PERCENTAGE;
    int clientMetricsSamplingDevicePercentage = DEFAULT_CLIENT_METRICS_SAMPLING_DEVICE_PERCENTAGE;
    bool performanceFPSReportingEnabled = DEFAULT_PERFORMANCE_FPS_REPORTING_ENABLED;
    float performanceFPSReportingInterval = DEFAULT_PERFORMANCE_FPS_REPORTING_INTERVAL;

    virtual void SetDefaults();

protected:
    void OnCreated() override;
};

class TPRemoteConfig : public TPDefaultConfig {
    ENGINE_CLASS(TPRemoteConfig, TPDefaultConfig)
public:
    using ConfigLoadedCallback = std::function<void()>;

    // The endpoint's base address (a deployment setting the client installs;
    // tests point it at a loopback server).
    static inline std::string URL_ROOT = "https://sdkconfig.invalid";
    static constexpr const char* VERSION = "v1";
    // Draws the heartbeat sampling id, 1 to 99 (tests may fix it).
    static inline std::function<int()> DrawSamplingId;

    static constexpr const char* LAST_DOWNLOAD_KEY = "TP.Config.LastDownload";
    static constexpr const char* CONFIG_FRESHNESS_KEY = "TP.Config.ConfigFreshness";
    static constexpr const char* HEARTBEAT_ENABLED_KEY = "TP.Heartbeat.Enabled";
    static constexpr const char* HEARTBEAT_INTERVAL_KEY = "TP.Heartbeat.Interval";
    static constexpr const char* HEARTBEAT_SAMPLING_ID_KEY = "TP.Heartbeat.SamplingId";
    static constexpr const char* HEARTBEAT_BACKFILL_THRESHOLD_KEY = "TP.Heartbeat.BackfillThreshold";
    static constexpr const char* PERFORMANCE_FPS_REPORTING_ENABLED_KEY = "TP.Performance.FPSReportingEnabled";
    static constexpr const char* PERFORMANCE_FPS_REPORTING_INTERVAL_KEY = "TP.Performance.FPSReportingInterval";
    static constexpr const char* CLIENT_METRICS_SAMPLING_EVENT_PERCENTAGE_KEY = "TP.ClientMetrics.SamplingEventPercentage";
    static constexpr const char* CLIENT_METRICS_SAMPLING_DEVICE_PERCENTAGE_KEY = "TP.ClientMetrics.SamplingDevicePercentage";

    TPRemoteConfig() : _adConfigManager(*this) {}

    void LoadRemoteConfiguration(bool forceRefresh, ConfigLoadedCallback callback);
    void LoadLatestRemoteVersion(const std::string& configurationUrl);
    void UnloadRemoteConfiguration();
    void ClearCache();
    void FallbackToCachedConfig(const std::string& errorMessage);
    TPAdNetworkConfigManager& AdConfigManager() { return _adConfigManager; }

    virtual bool ShouldUseCachedConfig();
    virtual std::string GenerateConfigurationUrl();
    virtual Engine::Routine LoadSDKConfig(std::string configurationUrl);
    virtual void ProcessSDKConfig(bool errorDetected, const std::string& rawJson);

private:
    void ParseJsonConfig(const std::string& rawText);
    bool ValidateConfig();
    void CacheConfig();
    void LoadCachedConfig();

    ConfigLoadedCallback _configLoadedCallback;
    TPAdNetworkConfigManager _adConfigManager;
};

}  // namespace Talvion
