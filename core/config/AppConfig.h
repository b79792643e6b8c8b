#pragma once
// App-wide settings that many subsystems read: the app's own version, the
// server configuration chosen at start-up, the bot preference, whether the
// services library is ready, the build text, and the five player switches
// kept in the player preferences. Class-wide, main thread only; the switches
// and the data folder are those of Engine::World::Current().
//
//   if (AppConfig::IsAudioEnabled()) ...
//   AppConfig::SetIsPresenceEnabled(false);
//   log << AppConfig::BuildInfo();            // "v4.32.3 (1234)" or "v4.32.3 (local)"
#include <functional>
#include <string>

#include "core/config/ClientVersion.h"
#include "core/config/ServerConfig.h"
#include "core/values/DateTime.h"

namespace Zidavo::Client {

class AppConfig {
public:
    static const Duvevoze::Common::ClientVersion& AppVersion();  // 4.32.3
    static constexpr const char* OverriddenVersionPrefsKey = "Version.Override";

    // Base URLs of the server configurations (the same table as the start-up's).
    static std::string UrlPreview();
    static std::string UrlPreviewNoSsl();
    static std::string UrlProduction();
    static std::string UrlLocalDevServer();
    static std::string UrlStagingServer();

    static bool PreferBots() { return _preferBots; }
    static void SetPreferBots(bool v) { _preferBots = v; }
    static ServerConfig CurrentServiceConfig() { return _currentServiceConfig; }
    static void SetCurrentServiceConfig(ServerConfig v) { _currentServiceConfig = v; }
    static bool IsDuvevozeServicesInitialized() { return _servicesInitialized; }
    static void SetIsDuvevozeServicesInitialized(bool v) { _servicesInitialized = v; }
    // The daily-awards toasts on the PvP board's arrival: off at start-up, and
    // no setting, server value or word turns them on (the board keeps the
    // step behind the switch).
    static bool ShowDailyAchievementToasts() { return _showDailyAchievementToasts; }
    static void SetShowDailyAchievementToasts(bool v) { _showDailyAchievementToasts = v; }

    // True when the app's data folder lies under "Documents/jenkins".
    static bool IsRunningOnBuildAgent();

    // "v{version} ({build number})" with the build number from the packed
    // text resource "BuildInfo" (JSON, key "BuildNumber"), or "local" when the
    // resource or the key is missing or unreadable. Worked out once, then kept.
    static const std::string& BuildInfo();
    // The same text worked out now, for a reader that follows a version
    // change (the kept one names the version of its first reading).
    static std::string CurrentBuildInfo();
    // The app version text the build text shows: the device information's
    // version once the services library installs its source; until then the
    // app's own version.
    static void SetVersionTextSource(std::function<std::string()> source);
    static bool HasVersionTextSource();

    // Player switches: integer preferences, 1 on and 0 off; any other stored
    // value reads as off.
    static bool IsAudioEnabled();                     // "GAME_SOUND_KEY", absent: on
    static void SetIsAudioEnabled(bool on);
    static bool IsNotificationSoundEnabled();         // "GAME_NOTIFS_SOUND_KEY", absent: on
    static void SetIsNotificationSoundEnabled(bool on);
    static bool AreScratchersEnabled();               // "GAME_SCRATCHERS_KEY", absent: on
    static void SetAreScratchersEnabled(bool on);
    static bool PromotedBuddiesActivated();           // "GAME_PROMOTEDBUDDIES_KEY", absent: on
    static void SetPromotedBuddiesActivated(bool on);
    // "GAME_PRESENCE_KEY", absent: off. Read from the preferences once, then
    // kept in memory; writing updates both.
    static bool IsPresenceEnabled();
    static void SetIsPresenceEnabled(bool on);

    // Deletes all local data: the disk cache folder, every file directly in
    // the persistent data folder, the folder "RemoteContentCache" and all
    // player preferences. A file that cannot be deleted is logged and skipped.
    // The presence switch, once read, keeps its value in memory.
    static void ClearAllData();
    static void ClearDiskBasedCacheIfExists(bool log);

    // Forgets the run-time values (tests).
    static void ResetForTests();

private:
    static inline bool _preferBots = false;
    static inline ServerConfig _currentServiceConfig = ServerConfig::Preview;
    static inline bool _servicesInitialized = false;
    static inline bool _showDailyAchievementToasts = false;
};

// Booleans and dates in the player preferences.
struct PlayerPrefsExtras {
    static bool GetBool(const std::string& key, bool defaultValue);
    static void SetBool(const std::string& key, bool value);
    // Stored as round-trip text; a missing, empty or unreadable value gives the default.
    static Duvevoze::Common::DateTime GetDateTime(const std::string& key, Duvevoze::Common::DateTime defaultValue);
    static void SetDateTime(const std::string& key, Duvevoze::Common::DateTime value);
};

// Device-quality flags: on this platform no device is weak and none is an iPad.
struct DeviceQualityManager {
    static constexpr bool IsCrippledDevice() { return false; }
    static constexpr bool IsIPad() { return false; }
};

}  // namespace Zidavo::Client
