#pragma once
// Player preferences: small typed values by key (int, float, string), kept in
// memory and written to "PlayerPrefs.json" in the persistent data folder by
// Save() (and at shutdown). They are read from that file on first use after
// the folder is set; a temporary file an interrupted save left is removed
// then. Main thread only.
//
// Save() takes a copy of the values and hands the file writing to the
// preferences' own writer thread, so the frame loop never waits for the disk;
// the file is replaced crash-safely (engine/DurableFile.h). WaitForSave()
// blocks until the last save is on the disk (shutdown does it).
//
//   auto& prefs = world.GetPrefs();
//   prefs.SetString("ServerOverride", "Staging");
//   int sound = prefs.GetInt("GAME_SOUND_KEY", 1);
//   prefs.Save();
//
// Reading a key with another type than it was stored with gives the default.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

class Console;

class PlayerPrefs {
public:
    PlayerPrefs(Console& console);
    ~PlayerPrefs();
    PlayerPrefs(const PlayerPrefs&) = delete;
    PlayerPrefs& operator=(const PlayerPrefs&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0);
    float GetFloat(std::string_view key, float defaultValue = 0.0f);
    std::string GetString(std::string_view key, std::string_view defaultValue = "");
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Queues the file's replacement with the current values. A failure is
    // logged on the console's error channel (from the writer thread) and the
    // values count as unsaved again.
    void Save();
    void WaitForSave();

    // The folder whose "PlayerPrefs.json" backs the values; changing it drops
    // unsaved values and reads the new file on next use.
    void SetFolder(std::filesystem::path folder);
    std::filesystem::path FilePath() const { return folder_ / "PlayerPrefs.json"; }
    bool HasUnsavedChanges() const;

private:
    using Entry = std::variant<int, float, std::string>;
    void EnsureLoaded();
    class Writer;

    Console& console_;
    std::filesystem::path folder_;
    std::map<std::string, Entry, std::less<>> values_;
    bool loaded_ = false;
    bool dirty_ = false;
    std::unique_ptr<Writer> writer_;
};

}  // namespace Engine
