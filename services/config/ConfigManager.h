#pragma once
// ConfigManager: the server's remote settings (a flat table of text keys and
// text values, the reply of GET "config"), loaded from the cache file
// "Settings-v2.dat", downloaded once the player is ready to play and every
// hour after, and read as typed properties with defaults. A registered
// singleton: it registers itself in the service registry when it wakes.
//
//   auto& config = CommonServiceFactory::GetService<ConfigManager>();
//   if (config.RankedPlayEnabled()) ...
//   config.GetIntSetting("ab_iap_selected_index", 2);
//
// The download request and the "ready to play" test come from layers that
// are still being built (the game's request factory, the authentication);
// they are installed through SetSettingsRequest / SetReadyToPlayTest. A
// downloaded table is never replaced by a cached one that arrives later.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/commands/CommandRegistry.h"
#include "engine/Component.h"
#include "records/settings/SettingsRecords.h"
#include "services/config/RivalryConfig.h"

namespace Duvevoze::Client::Services {

class ConfigManager : public Engine::Component, public Common::ICommandHandler {
    ENGINE_CLASS(ConfigManager, Engine::Component)
public:
    using Settings = Common::SettingGetResponse;
    // The reply handed to the download's callback: none when there was no
    // reply; `failed` when the reply carried an error.
    struct SettingsReply {
        std::shared_ptr<Settings> Data;
        bool Failed = false;
    };
    using SettingsRequest = std::function<void(std::function<void(const std::optional<SettingsReply>&)>)>;

    static constexpr const char* MainMenuOrderKey = "main-menu-entry-point-order";
    static constexpr std::string_view CachedSettingsName = Settings::StorageFileName;
    static constexpr double RefreshIntervalSeconds = 3600.0;

    static void Describe(Engine::ClassBuilder<ConfigManager>& c);

    // Hooks of the layers above (see the file comment).
    static void SetSettingsRequest(SettingsRequest request);
    static bool HasSettingsRequest();
    static void SetReadyToPlayTest(std::function<bool()> test);
    static void ResetForTests();

    // --- Typed settings (defaults until the first table is applied) ---------
    bool RankedPlayEnabled() const { return _rankedPlayEnabled; }
    bool TournamentSeasonsEnabled() const { return _tournamentSeasonsEnabled; }
    bool IsFtueEnabled() const { return _isFtueEnabled; }
    bool UseBvInterstitialControls() const { return _useBvInterstitialControls; }
    bool UseBvBannerControls() const { return _useBvBannerControls; }
    bool UseBvIncentivizedControls() const { return _useBvIncentivizedControls; }
    int NumBonusRollVideosUsed() const { return _numBonusRollVideosUsed; }
    int NumDmsResurrectionVideosUsed() const { return _numDmsResurrectionVideosUsed; }
    int NumTournamentEntryVideosUsed() const { return _numTournamentEntryVideosUsed; }
    int MaxBonusRollVideosUse() const { return _maxBonusRollVideosUse; }
    int MaxDmsResurrectionVideosUse() const { return _maxDmsResurrectionVideosUse; }
    int MaxTournamentEntryVideosUse() const { return _maxTournamentEntryVideosUse; }
    int MinDaysShowIncentivizedAds() const { return _minDaysShowIncentivizedAds; }
    const std::optional<std::vector<int>>& TurnsToShowAdsForTournament() const { return _turnsTournament; }
    const std::optional<std::vector<int>>& TurnsToShowAdsForDms() const { return _turnsDms; }
    const std::optional<std::vector<int>>& TurnsToShowAdsForTreeClimb() const { return _turnsTreeClimb; }
    const std::optional<std::vector<int>>& TurnsToShowAdsForFastPlay() const { return _turnsFastPlay; }
    const std::optional<std::vector<int>>& TurnsToShowAdsForRankedPlay() const { return _turnsRankedPlay; }
    const std::optional<std::vector<int>>& TurnsToShowAdsForPvp() const { return _turnsPvp; }
    int NumHoursMutedForInterstitials() const { return _numHoursMutedForInterstitials; }
    int NumHoursMutedForBannerAds() const { return _numHoursMutedForBannerAds; }
    int MaxPushPromptsBeforeCooldown() const { return _maxPushPromptsBeforeCooldown; }
    int PushPromptsCooldownInterval() const { return _pushPromptsCooldownInterval; }
    int MaxPushPromptsForFirstTurn() const { return _maxPushPromptsForFirstTurn; }
    int MaxPushPromptsForFirstGameCompleted() const { return _maxPushPromptsForFirstGameCompleted; }
    int MaxPushPromptsForPurchase() const { return _maxPushPromptsForPurchase; }
    int IapInitialSelectedIndex() const { return _iapInitialSelectedIndex; }
    int PassedBuddyToastCoolDown() const { return _passedBuddyToastCoolDown; }
    const std::vector<std::string>& FeaturesMainMenuOrder() const { return _featuresMainMenuOrder; }
    static const std::vector<std::string>& DefaultMainMenuOrder();

    bool HasSettings() const { return _hasSettings; }
    // Parsed from "rivalry-config" and "rivalry-track-config" on the first read
    // that finds both, then kept; null until then (or when they do not parse).
    std::shared_ptr<const RivalryConfig> GetRivalryConfig();
    // "<persistent data folder>/Settings-v2.dat".
    static std::string CachedSettingsFilename();

    // --- Operations -----------------------------------------------------------
    void DownloadSettings(std::function<void()> onComplete);
    // Applies a downloaded reply (what the download's callback does).
    void HandleSettingsReply(const std::optional<SettingsReply>& reply);
    // Applies a table read from the cache file, unless a download came first.
    void HandleCachedSettings(std::shared_ptr<Settings> cached);
    void UpdateSettings();
    bool IsSettingEnabled(const std::string& key, bool defaultResult) const;
    int GetIntSetting(const std::string& key, int defaultValue) const;
    std::optional<std::vector<int>> GetIntArraySetting(const std::string& key,
                                                       std::optional<std::vector<int>> defaultValue) const;
    void ListConfig() const;
    std::vector<Common::CommandHandlerAttribute> Commands() override;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    Engine::Routine SettingsRoutine();
    const std::string* Value(const std::string& key) const;

    std::shared_ptr<Settings> _settings;
    bool _hasSettings = false;
    bool _downloaded = false;  // a downloaded table wins over a later cached one

    bool _rankedPlayEnabled = true;
    bool _tournamentSeasonsEnabled = true;
    bool _isFtueEnabled = true;
    bool _useBvInterstitialControls = false;
    bool _useBvBannerControls = false;
    bool _useBvIncentivizedControls = false;
    int _numBonusRollVideosUsed = 0;
    int _numDmsResurrectionVideosUsed = 0;
    int _numTournamentEntryVideosUsed = 0;
    int _maxBonusRollVideosUse = 0;
    int _maxDmsResurrectionVideosUse = 0;
    int _maxTournamentEntryVideosUse = 0;
    int _minDaysShowIncentivizedAds = 0;
    std::optional<std::vector<int>> _turnsTournament, _turnsDms, _turnsTreeClimb, _turnsFastPlay, _turnsRankedPlay,
        _turnsPvp;
    int _numHoursMutedForInterstitials = 0;
    int _numHoursMutedForBannerAds = 0;
    int _maxPushPromptsBeforeCooldown = 0;
    int _pushPromptsCooldownInterval = 0;
    int _maxPushPromptsForFirstTurn = 0;
    int _maxPushPromptsForFirstGameCompleted = 0;
    int _maxPushPromptsForPurchase = 0;
    int _iapInitialSelectedIndex = 0;
    int _passedBuddyToastCoolDown = 0;
    std::vector<std::string> _featuresMainMenuOrder;
    std::shared_ptr<const RivalryConfig> _rivalryConfig;
};

// Registers the services library's singleton classes with the engine's type
// registry under the start-up's singleton library (called by the app's wiring).
void RegisterConfigTypes();

}  // namespace Duvevoze::Client::Services
