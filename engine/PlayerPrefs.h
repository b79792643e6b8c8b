#pragma once
// Player preferences: small typed values by key (int, float, string), kept in
// memory and written to "PlayerPrefs.json" in the persistent data folder by
// Save() (and at shutdown). They are read from that file on first use after
// the folder is set. Main thread only.
//
//   auto& prefs = world.GetPrefs();
//   prefs.SetString("ServerOverride", "Staging");
//   int sound = prefs.GetInt("GAME_SOUND_KEY", 1);
//   prefs.Save();
//
// Reading a key with another type than it was stored with gives the default.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

class Console;

class PlayerPrefs {
public:
    PlayerPrefs(Console& console) : console_(console) {}

    int GetInt(std::string_view key, int defaultValue = 0);
    float GetFloat(std::string_view key, float defaultValue = 0.0f);
    std::string GetString(std::string_view key, std::string_view defaultValue = "");
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Writes the file (atomically: a temporary file renamed over it). A
    // failure is logged on the console's error channel.
    void Save();

    // The folder whose "PlayerPrefs.json" backs the values; changing it drops
    // unsaved values and reads the new file on next use.
    void SetFolder(std::filesystem::path folder);
    std::filesystem::path FilePath() const { return folder_ / "PlayerPrefs.json"; }
    bool HasUnsavedChanges() const { return dirty_; }

private:
    using Entry = std::variant<int, float, std::string>;
    void EnsureLoaded();

    Console& console_;
    std::filesystem::path folder_;
    std::map<std::string, Entry, std::less<>> values_;
    bool loaded_ = false;
    bool dirty_ = false;
};

}  // namespace Engine
