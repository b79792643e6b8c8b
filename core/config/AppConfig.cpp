/*
 * Answers app-wide questions from two places: the current engine world, which supplies
 * preferences, resources and the data folder, and a process-wide state object that keeps the build
 * text, its version source and the presence switch. The build text joins a version with the packed
 * build number, either kept after the first reading or composed anew. Clearing the app's data goes
 * through the file system layer first and empties the preferences last. The date helpers at the
 * end store local dates with their UTC offset, so that they read back as the same instant.
 */
#include "core/config/AppConfig.h"
#include "core/config/BuildNumber.h"

#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>
#include <mutex>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/common/Exceptions.h"
#include "core/config/FileSystem.h"
#include "core/config/ServerUrls.h"
#include "core/logging/LogManager.h"
#include "core/logging/LoggerExtensions.h"
#include "engine/World.h"

namespace Zidavo::Client {

namespace fs = std::filesystem;
using Duvevoze::Common::LoggerExtensions;
using Duvevoze::Common::LogManager;

namespace {

// Looked up on each call, so the helpers below follow a change of world; with no world running
// they throw instead of handing on a null.
Engine::World& CurrentWorld() {
    Engine::World* world = Engine::World::Current();
    if (!world) throw Duvevoze::Common::InvalidOperationException("AppConfig needs a running engine world");
    return *world;
}

Engine::PlayerPrefs& Prefs() { return CurrentWorld().GetPrefs(); }

fs::path PersistentDataPath() { return CurrentWorld().GetApplication().PersistentDataPath(); }

// The default is turned into the stored form first, so one comparison serves both cases: an absent
// key with a true default gives 1 and reads as on, while a stored 2 reads as off.
bool ReadSwitch(const char* key, bool whenAbsent) { return Prefs().GetInt(key, whenAbsent ? 1 : 0) == 1; }
void WriteSwitch(const char* key, bool on) { Prefs().SetInt(key, on ? 1 : 0); }

std::shared_ptr<Duvevoze::Common::ILogger> AppConfigLog() { return LogManager::GetLogger("AppConfig"); }

struct BuildState {
    std::mutex lock;
    std::function<std::string()> versionSource;
    std::optional<std::string> buildInfo;
    std::optional<bool> presence;
};
BuildState& State() {
    // Built on first use, so callers don't depend on the order in which static objects are
    // initialised.
    static BuildState state;
    return state;
}

}  // namespace

std::string PackedBuildNumber(Engine::World& world) {
    const auto text = world.GetResources().LoadText("BuildInfo");
    if (!text) return "local";
    try {
        const auto json = nlohmann::json::parse(*text);
        const auto it = json.find("BuildNumber");
        if (it == json.end() || it->is_null()) return "local";
        // Accepts the number quoted or bare: "1234" is taken without its quotes, which dump()
        // would keep, and a bare 1234 is dumped as the same text.
        return it->is_string() ? it->get<std::string>() : it->dump();
    } catch (const std::exception& e) {
        LoggerExtensions::Warn(*AppConfigLog(), "BuildInfo resource is not readable JSON: {0}", std::string(e.what()));
        return "local";
    }
}

namespace {

std::string BuildNumber() { return PackedBuildNumber(CurrentWorld()); }

// The flag silences just the messages written here; an exception from the deletion still reaches
// the caller.
void DeleteFolderIfExists(const fs::path& folder, bool log) {
    if (IFileSystem::Current().DirectoryExists(folder)) {
        FileUtility::DeleteDirectory(folder);
        if (log) LoggerExtensions::Info(*AppConfigLog(), "Deleted {0}", folder.string());
    } else if (log) {
        LoggerExtensions::Info(*AppConfigLog(), "Nothing to clear at {0}", folder.string());
    }
}

// The device's offset from UTC, in ticks, at the instant `utcTicks`.
std::int64_t PrefsDateLocalOffset(std::int64_t utcTicks) {
    using Duvevoze::Common::DateTime;
    using Duvevoze::Common::TimeSpan;
    // Ticks are counted from the DateTime origin, so the epoch is subtracted before dividing down
    // to whole seconds.
    const auto seconds = static_cast<std::time_t>((utcTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond);
    std::tm local{};
    // A time the C library cannot convert is treated as having no offset.
    if (localtime_r(&seconds, &local) == nullptr) return 0;
    return static_cast<std::int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond;
}

// A round-trip text's trailing "+hh:mm" or "-hh:mm" (a local date's offset)
// in ticks, or none.
std::optional<std::int64_t> PrefsDateOffsetSuffix(std::string_view text) {
    if (text.size() < 6) return std::nullopt;
    const std::string_view suffix = text.substr(text.size() - 6);
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // The colon check keeps a bare date from passing as an offset: "2024-01-02" ends in "-01-02",
    // which has a dash where the colon belongs.
    if ((suffix[0] != '+' && suffix[0] != '-') || suffix[3] != ':' || !digit(suffix[1]) || !digit(suffix[2]) ||
        !digit(suffix[4]) || !digit(suffix[5]))
        return std::nullopt;
    // The sign applies to hours and minutes together: "+05:30" is 330 minutes and "-03:30" is
    // -210.
    const int minutes = ((suffix[1] - '0') * 10 + (suffix[2] - '0')) * 60 + (suffix[4] - '0') * 10 + (suffix[5] - '0');
    return (suffix[0] == '-' ? -1 : 1) * static_cast<std::int64_t>(minutes) * Duvevoze::Common::TimeSpan::TicksPerMinute;
}

}  // namespace

const Duvevoze::Common::ClientVersion& AppConfig::AppVersion() {
    static const Duvevoze::Common::ClientVersion version(4, 32, 3);
    return version;
}

std::string AppConfig::UrlPreview() { return *ServerUrls::For(ServerConfig::Preview); }
std::string AppConfig::UrlPreviewNoSsl() { return *ServerUrls::For(ServerConfig::PreviewNoSsl); }
std::string AppConfig::UrlProduction() { return *ServerUrls::For(ServerConfig::Production); }
std::string AppConfig::UrlLocalDevServer() { return *ServerUrls::For(ServerConfig::LocalDevServer); }
std::string AppConfig::UrlStagingServer() { return *ServerUrls::For(ServerConfig::Staging); }

bool AppConfig::IsRunningOnBuildAgent() {
    // The generic form uses forward slashes on any platform, so the search text needs just one
    // spelling.
    return PersistentDataPath().generic_string().find("Documents/jenkins") != std::string::npos;
}

namespace {
// "v<version> (<build number>)", the version from the installed source when
// there is one.
std::string ComposeBuildInfo(const std::function<std::string()>& versionSource) {
    // An installed source replaces the version part alone; the build number is still read from the
    // current world, which must exist.
    return "v" + (versionSource ? versionSource() : AppConfig::AppVersion().VersionString()) + " (" +
           BuildNumber() + ")";
}
}  // namespace

const std::string& AppConfig::BuildInfo() {
    auto& state = State();
    std::lock_guard lock(state.lock);
    // The source runs while the lock is held and the mutex is not recursive, so a source must not
    // call back into BuildInfo, CurrentBuildInfo or the source accessors. If composing throws,
    // nothing is kept and the next call tries again. Once kept, the text ignores a source
    // installed later.
    if (!state.buildInfo) state.buildInfo = ComposeBuildInfo(state.versionSource);
    return *state.buildInfo;
}

std::string AppConfig::CurrentBuildInfo() {
    std::function<std::string()> source;
    {
        auto& state = State();
        std::lock_guard lock(state.lock);
        // Copied out so that the source runs after the lock is released, unlike in BuildInfo.
        source = state.versionSource;
    }
    return ComposeBuildInfo(source);
}

void AppConfig::SetVersionTextSource(std::function<std::string()> source) {
    auto& state = State();
    std::lock_guard lock(state.lock);
    state.versionSource = std::move(source);
}

bool AppConfig::HasVersionTextSource() {
    auto& state = State();
    std::lock_guard lock(state.lock);
    // An empty function counts as no source, so installing one brings back the app's own version
    // in newly composed texts.
    return static_cast<bool>(state.versionSource);
}

bool AppConfig::IsAudioEnabled() { return ReadSwitch("GAME_SOUND_KEY", true); }
void AppConfig::SetIsAudioEnabled(bool on) { WriteSwitch("GAME_SOUND_KEY", on); }
bool AppConfig::IsNotificationSoundEnabled() { return ReadSwitch("GAME_NOTIFS_SOUND_KEY", true); }
void AppConfig::SetIsNotificationSoundEnabled(bool on) { WriteSwitch("GAME_NOTIFS_SOUND_KEY", on); }
bool AppConfig::AreScratchersEnabled() { return ReadSwitch("GAME_SCRATCHERS_KEY", true); }
void AppConfig::SetAreScratchersEnabled(bool on) { WriteSwitch("GAME_SCRATCHERS_KEY", on); }
bool AppConfig::PromotedBuddiesActivated() { return ReadSwitch("GAME_PROMOTEDBUDDIES_KEY", true); }
void AppConfig::SetPromotedBuddiesActivated(bool on) { WriteSwitch("GAME_PROMOTEDBUDDIES_KEY", on); }

bool AppConfig::IsPresenceEnabled() {
    auto& state = State();
    // After this first read, a change made directly to the preference goes unnoticed until
    // ResetForTests or a restart.
    if (!state.presence) state.presence = ReadSwitch("GAME_PRESENCE_KEY", false);
    return *state.presence;
}

void AppConfig::SetIsPresenceEnabled(bool on) {
    State().presence = on;
    WriteSwitch("GAME_PRESENCE_KEY", on);
}

void AppConfig::ClearDiskBasedCacheIfExists(bool log) {
    DeleteFolderIfExists(PersistentDataPath() / "DiskBasedCacheDirectory", log);
}

void AppConfig::ClearAllData() {
    ClearDiskBasedCacheIfExists(true);
    const fs::path dataFolder = PersistentDataPath();
    IFileSystem& files = IFileSystem::Current();
    // The files are listed before the first one is deleted, so deletions don't disturb the
    // listing. If listing fails, the list stays empty and clearing goes on with the folders and
    // preferences.
    std::vector<fs::path> entries;
    try {
        if (files.DirectoryExists(dataFolder)) entries = files.Files(dataFolder);
    } catch (const std::exception& e) {
        LoggerExtensions::Warn(*AppConfigLog(), "Failed to delete " + dataFolder.string() + ": " + e.what());
    }
    for (const auto& file : entries) {
        // Caught per file, so one that cannot be deleted doesn't keep the rest from going.
        try {
            files.DeleteFile(file);
            LoggerExtensions::Info(*AppConfigLog(), "Deleted {0}", file.string());
        } catch (const std::exception& e) {
            LoggerExtensions::Warn(*AppConfigLog(), "Failed to delete " + file.string() + ": " + e.what());
        }
    }
    // The folders the content layer keeps in the data folder: the picture
    // cache (DiskLRUCache, named with its version "v6") and the downloaded
    // content packages (DownloadableContentManager).
    // The folders by the names their owners write. [dc:clear-all-data-names]
    for (const char* folder : {"RemoteContentCachev6", "DownloadableContent"})
        DeleteFolderIfExists(dataFolder / folder, true);
    // The presence switch read earlier stays in memory: the process keeps it
    // until it writes it again or restarts.
    Prefs().DeleteAll();
}

// Stored preferences are left alone, so the presence switch is read from them again on next use.
// References returned earlier by BuildInfo must not be used after this, because the text they
// refer to is dropped.
void AppConfig::ResetForTests() {
    _preferBots = false;
    _currentServiceConfig = ServerConfig::Preview;
    _servicesInitialized = false;
    _showDailyAchievementToasts = false;
    auto& state = State();
    std::lock_guard lock(state.lock);
    state.versionSource = nullptr;
    state.buildInfo.reset();
    state.presence.reset();
}

bool PlayerPrefsExtras::GetBool(const std::string& key, bool defaultValue) {
    return Prefs().GetInt(key, defaultValue ? 1 : 0) == 1;
}

void PlayerPrefsExtras::SetBool(const std::string& key, bool value) { Prefs().SetInt(key, value ? 1 : 0); }

Duvevoze::Common::DateTime PlayerPrefsExtras::GetDateTime(const std::string& key,
                                                          Duvevoze::Common::DateTime defaultValue) {
    using Duvevoze::Common::DateTime;
    // The empty default makes a missing key and a stored empty text take the same path.
    const std::string text = Prefs().GetString(key, "");
    if (text.empty()) return defaultValue;
    if (const auto offset = PrefsDateOffsetSuffix(text)) {
        // A date written with its offset reads back as a local date: the same
        // instant on the device's clock.
        const auto wall = DateTime::ParseIso(std::string_view(text).substr(0, text.size() - 6));
        // A time already marked as UTC contradicts a trailing offset, so the value counts as
        // unreadable.
        if (!wall || wall->Kind() == Duvevoze::Common::DateTimeKind::Utc) return defaultValue;
        // Subtracting the offset gives the instant: 12:00+02:00 is 10:00 UTC, which a device at
        // -05:00 then shows as 05:00. The device's offset is looked up for that instant, not for
        // today, so daylight saving follows the stored date.
        const std::int64_t utc = wall->Ticks() - *offset;
        return DateTime(utc + PrefsDateLocalOffset(utc), Duvevoze::Common::DateTimeKind::Local);
    }
    return DateTime::ParseIso(text).value_or(defaultValue);
}

void PlayerPrefsExtras::SetDateTime(const std::string& key, Duvevoze::Common::DateTime value) {
    std::string text = value.ToIsoString();
    if (value.Kind() == Duvevoze::Common::DateTimeKind::Local) {
        // As the round-trip form keeps a local date's kind: its offset from
        // UTC follows the time ("+hh:mm").
        const std::int64_t guess = value.Ticks() - PrefsDateLocalOffset(value.Ticks());
        const std::int64_t offsetMinutes = PrefsDateLocalOffset(guess) / Duvevoze::Common::TimeSpan::TicksPerMinute;
        // Split without the sign, because the remainder of a negative number is negative too: -210
        // becomes 210, then 3 and 30, written "-03:30". GetDateTime relies on this exact
        // six-character shape.
        const std::int64_t magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
        char suffix[16];  // "+hh:mm", with room for any hour count the compiler cannot rule out
        std::snprintf(suffix, sizeof suffix, "%c%02d:%02d", offsetMinutes < 0 ? '-' : '+',
                      static_cast<int>(magnitude / 60), static_cast<int>(magnitude % 60));
        text += suffix;
    }
    Prefs().SetString(key, text);
}

}  // namespace Zidavo::Client
