#pragma once
// LocalizationManager: text keys to the player's language. Process-wide
// state, main thread only: the string table of the current language (packed
// with the app, see LocalizationContent), a per-key cache of final answers,
// the themed variant of each key ("Key[VUZEZUV]") preferred over the plain
// key, and the player's language override (preference "OverrideLanguage").
//
//   LocalizationManager::Initialize("fr");       // start-up, or null: the device locale
//   const std::string* text = LocalizationManager::GetString("Yes", "Yes", "Confirm button");
//
// GetString's answer is null for a key missing from the table unless both a
// default and a context are given; the pointer stays valid until the next
// Initialize. The manager reads the current engine world (its resources,
// preferences and console).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zidavo::Client::Modules::Localization {

class LocalizationManager {
public:
    using Text = std::optional<std::string_view>;

    static const std::string* GetString(std::string_view key, Text defaultEnglish = std::nullopt,
                                        Text context = std::nullopt);
    // A null key gives null and changes nothing.
    static const std::string* GetString(const char* key, Text defaultEnglish = std::nullopt,
                                        Text context = std::nullopt);
    // Null: the device locale (EngineDeviceInfo::GetLocale).
    static void Initialize(const char* locale);
    static void Initialize(std::optional<std::string> locale);
    static void LoadStrings();

    static const std::string& CurrentLanguageCode();
    static const std::string& CurrentLocale();
    static const std::optional<std::string>& OverrideLanguage();
    // A different value is stored (null deletes the preference), the manager
    // initializes again from the device locale and LocalizationsUpdatedEvent is raised.
    static void SetOverrideLanguage(std::optional<std::string> language);

    // "Searching..." / "Searching…" (the placeholder opponent) to the text of "SearchingBuddyUsername".
    static std::string SwapSearchingText(std::string_view orig);
    // The settings screen's update command; there is nothing to fetch.
    static void LoadFromLocalizeDirect() {}

    // The theme names (each becomes "[NAME]") and which one is current; the
    // app installs them from the themes database. Without, no themed lookup.
    static void SetThemes(std::vector<std::string> names, std::function<int()> current);

    // Remote overrides: the experiment variable "StringOverrides" (a map from
    // key to text) laid over the table of the current language, at every
    // Initialize once variables are loaded and at each variables-loaded
    // notification of the platform object. Raises LocalizationsUpdatedEvent
    // when there are overrides now or were before.
    static void LoadOverrideStrings();
    // Defines the variable and subscribes LoadOverrideStrings (once per
    // platform object) when the platform object exists; Initialize does it
    // too. The client calls it right after creating the platform object, which
    // localization never creates itself (the platform reads its packed
    // configuration at creation).
    static void ConnectRemoteOverrides();

    // The keys asked for since the last Initialize that the current
    // language's table lacks (also those answered with their default), in
    // order: a key the client asks for belongs in the table.
    static const std::vector<std::string>& MissingKeys();

    // Back to the first-use state (tests).
    static void ResetForTests();
};

}  // namespace Zidavo::Client::Modules::Localization
