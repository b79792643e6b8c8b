/*
 * Answers text lookups for the current language from one process-wide State. Initialize settles
 * the locale and language, loads the packed table and then lays remote overrides over it;
 * GetString reads the result and caches each answer, misses included. Whatever changes the table
 * or the themes must clear that cache, or old answers would stay. State has no lock, so calls must
 * not overlap across threads.
 */
#include "content/localization/LocalizationManager.h"

#include <cctype>
#include <unordered_map>

#include "content/localization/LocalizationContent.h"
#include "content/localization/LocalizationsUpdatedEvent.h"
#include "core/events/DomainEvents.h"
#include "engine/World.h"
#include "platform/EngineDeviceInfo.h"
#include "platform/talvion/TalvionPlatform.h"

namespace Zidavo::Client::Modules::Localization {

namespace {

constexpr const char* OverrideLanguageKey = "OverrideLanguage";
constexpr const char* DefaultLocale = "en_US";
constexpr const char* DefaultLanguage = "en";
constexpr const char* StringOverridesVariable = "StringOverrides";

// Lookup by string_view without building a string.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};
// An unordered_map accepts a string_view in find only when both the hash and the comparison are
// transparent, hence std::equal_to<> beside TextHash.
template <class V>
using TextMap = std::unordered_map<std::string, V, TextHash, std::equal_to<>>;

struct State {
    TextMap<std::string> strings;
    std::string currentLocale = DefaultLocale;
    std::string currentLanguage = DefaultLanguage;
    std::optional<std::string> overrideLanguage;
    std::vector<std::string> themeNames;
    std::function<int()> currentTheme;
    std::vector<std::string> themeSuffixes;
    // Scratch buffer for the themed key. The 1000 bytes reserved below let ordinary lookups reuse
    // it without allocating.
    std::string keyBuilder;
    // Final answer for each key already asked; an empty optional records a miss. GetString returns
    // pointers into these entries, so they hold until the map is cleared, and a caller that keeps
    // the text longer must copy it.
    TextMap<std::optional<std::string>> finalStringValues;
    std::vector<std::string> missingKeys;
    bool hasOverrides = false;
    // The platform object the overrides are connected to, and its subscription.
    Engine::Ref<Talvion::TalvionPlatform> overridesPlatform;
    std::size_t overridesSubscription = 0;

    State() { keyBuilder.reserve(1000); }
};

State& S() {
    static State state;
    return state;
}

Engine::World* World() { return Engine::World::Current(); }

// Without a current World there is no console, and the message is dropped.
void Warn(const std::string& text) {
    if (auto* w = World()) w->GetConsole().LogWarning(text);
}
void Error(const std::string& text) {
    if (auto* w = World()) w->GetConsole().LogError(text);
}
void Info(const std::string& text) {
    if (auto* w = World()) w->GetConsole().Log(text);
}

std::string UpperCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The suffix of the current theme, or empty.
std::string_view CurrentThemeSuffix() {
    State& s = S();
    if (!s.currentTheme) return {};
    const int theme = s.currentTheme();
    // An index outside the suffix list means no theme, so the plain key is used.
    if (theme < 0 || static_cast<std::size_t>(theme) >= s.themeSuffixes.size()) return {};
    return s.themeSuffixes[static_cast<std::size_t>(theme)];
}

}  // namespace

// Stops a null key before it becomes a string_view, which may not be built from null.
const std::string* LocalizationManager::GetString(const char* key, Text defaultEnglish, Text context) {
    if (!key) return nullptr;
    return GetString(std::string_view(key), defaultEnglish, context);
}

const std::string* LocalizationManager::GetString(std::string_view key, Text defaultEnglish, Text context) {
    State& s = S();
    // The first lookup of a key settles its answer until the cache is cleared; later defaults are
    // not considered.
    if (auto cached = s.finalStringValues.find(key); cached != s.finalStringValues.end())
        return cached->second ? &*cached->second : nullptr;

    std::optional<std::string> answer;
    s.keyBuilder.assign(key);
    s.keyBuilder.append(CurrentThemeSuffix());
    // A themed text wins over the plain one: with a theme named "dark", the key "Yes" is tried as
    // "Yes[DARK]" first and then as "Yes".
    if (auto themed = s.strings.find(std::string_view(s.keyBuilder)); themed != s.strings.end()) {
        answer = themed->second;
    } else if (auto plain = s.strings.find(key); plain != s.strings.end()) {
        answer = plain->second;
    } else {
        s.missingKeys.emplace_back(key);
        // Both arguments are needed to use the default; otherwise the miss is recorded silently
        // and the answer is null.
        if (defaultEnglish && context) {
            // Stored in the table as well, so the key is found there after a cache clear and does
            // not warn again until the table is reloaded.
            s.strings.insert_or_assign(std::string(key), std::string(*defaultEnglish));
            Warn("Localized value for key " + std::string(key) +
                 " not found - this key needs to be localized for language " + s.currentLanguage);
            answer = std::string(*defaultEnglish);
        }
    }
    auto [stored, inserted] = s.finalStringValues.emplace(std::string(key), std::move(answer));
    (void)inserted;
    return stored->second ? &*stored->second : nullptr;
}

void LocalizationManager::Initialize(const char* locale) {
    Initialize(locale ? std::optional<std::string>(locale) : std::nullopt);
}

void LocalizationManager::Initialize(std::optional<std::string> locale) {
    State& s = S();
    s.themeSuffixes.clear();
    for (const std::string& name : s.themeNames) s.themeSuffixes.push_back("[" + UpperCase(name) + "]");
    s.finalStringValues.clear();
    s.missingKeys.clear();

    Engine::World* world = World();
    if (!locale && world) locale = EngineDeviceInfo::GetLocale(*world, false);
    s.currentLocale = locale.value_or("");
    if (s.currentLocale.empty()) {
        Warn("Failed to get device locale - defaulting to en_US but this should be fixed");
        s.currentLocale = DefaultLocale;
    } else if (s.currentLocale.size() < 2) {
        // Catches a one-character locale such as "e"; past this point the language code can safely
        // be cut from the first two characters.
        Error("Got a non ISO compliant device locale of '" + s.currentLocale +
              "' - defaulting to en_US but this should be fixed");
        s.currentLocale = DefaultLocale;
    }

    s.overrideLanguage.reset();
    if (world && world->GetPrefs().HasKey(OverrideLanguageKey))
        s.overrideLanguage = world->GetPrefs().GetString(OverrideLanguageKey);
    if (!s.overrideLanguage || s.overrideLanguage->empty()) {
        // "en_US" gives "en". An override is used whole instead.
        s.currentLanguage = s.currentLocale.substr(0, 2);
    } else {
        Info("Read _overrideLanguage = [" + *s.overrideLanguage + "]");
        s.currentLanguage = *s.overrideLanguage;
    }
    LoadStrings();
    // LoadStrings has just replaced the table, so overrides have to be applied again. If the
    // variables are already loaded that happens below; otherwise the subscription does it later.
    ConnectRemoteOverrides();
    if (Talvion::TalvionPlatform* platform = Talvion::TalvionPlatform::Existing();
        platform && platform->Experiments() && platform->Experiments()->AreVariablesLoaded())
        LoadOverrideStrings();
}

// Connects to the platform object only once it exists: the client creates it
// after packing the configuration it reads at creation, and calls this then.
// [dc:overrides-wait-for-platform]
void LocalizationManager::ConnectRemoteOverrides() {
    State& s = S();
    Talvion::TalvionPlatform* platform = Talvion::TalvionPlatform::Existing();
    // Already being connected to this platform object ends the call, so repeated initialisation
    // does not subscribe twice.
    if (!platform || s.overridesPlatform.Get() == platform) return;
    s.overridesPlatform = platform;
    platform->AddExperimentVariable(StringOverridesVariable, Talvion::AnyValue::object());
    s.overridesSubscription = platform->OnVariablesLoaded.Add([] { LoadOverrideStrings(); });
}

void LocalizationManager::LoadOverrideStrings() {
    State& s = S();
    const bool hadOverrides = std::exchange(s.hasOverrides, false);
    Talvion::TalvionPlatform* platform = Talvion::TalvionPlatform::Existing();
    Talvion::AnyValue overrides;
    if (platform && platform->Experiments()) overrides = platform->GetVariableValue(StringOverridesVariable);
    if (overrides.is_object()) {
        for (const auto& [key, value] : overrides.items()) {
            // Values that are not strings are shown as JSON text: the number 5 becomes "5" and
            // true becomes "true".
            const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
            Info("Remote override string [" + key + "] as [" + text + "]");
            s.strings.insert_or_assign(key, text);
            s.hasOverrides = true;
        }
    }
    // Cached answers may predate the overrides just written, so they go before listeners are told
    // to refresh.
    if (s.hasOverrides) s.finalStringValues.clear();
    if (s.hasOverrides || hadOverrides)
        Duvevoze::Client::Services::DomainEvents::Raise(Zidavo::Client::LocalizationsUpdatedEvent{});
}

void LocalizationManager::LoadStrings() {
    State& s = S();
    Engine::World* world = World();
    std::optional<LocalizationContent> content;
    if (world) content = LocalizationContent::Load(world->GetResources(), s.currentLanguage);
    if (!content && s.currentLanguage != DefaultLanguage) {
        Warn("Failed to find localized string for language " + s.currentLanguage + ", will use English instead");
        // Records the language actually loaded: with "fr" requested and no table for it,
        // CurrentLanguageCode reports "en", while the locale and the override keep their values.
        s.currentLanguage = DefaultLanguage;
        if (world) content = LocalizationContent::Load(world->GetResources(), s.currentLanguage);
    }
    if (!content) {
        Error("Failed to find localization resources even for default language - this build is not packaged correctly");
        // Returns before the clear below, so the strings loaded earlier remain usable.
        return;
    }
    s.strings.clear();
    for (auto& [key, text] : content->Read()) s.strings.insert_or_assign(key, std::move(text));
}

const std::string& LocalizationManager::CurrentLanguageCode() { return S().currentLanguage; }
const std::string& LocalizationManager::CurrentLocale() { return S().currentLocale; }
const std::optional<std::string>& LocalizationManager::OverrideLanguage() { return S().overrideLanguage; }

void LocalizationManager::SetOverrideLanguage(std::optional<std::string> language) {
    State& s = S();
    if (language == s.overrideLanguage) return;
    s.overrideLanguage = language;
    if (Engine::World* world = World()) {
        if (language) world->GetPrefs().SetString(OverrideLanguageKey, *language);
        else world->GetPrefs().DeleteKey(OverrideLanguageKey);
    }
    // Initialize forgets the override and reads it back from the preferences, so the preference
    // must be written first. The event follows so that listeners fetch the new texts.
    Initialize(std::nullopt);
    Duvevoze::Client::Services::DomainEvents::Raise(Zidavo::Client::LocalizationsUpdatedEvent{});
}

std::string LocalizationManager::SwapSearchingText(std::string_view orig) {
    // Only these two exact spellings count as the placeholder; other names come back unchanged.
    if (orig == "Searching..." || orig == "Searching\u2026") {
        const std::string* text = GetString("SearchingBuddyUsername");
        // A table without the text keeps the placeholder rather than no name. [dc:searching-text-kept]
        return text ? *text : std::string(orig);
    }
    return std::string(orig);
}

// The number returned by current is an index into names, so the order of names matters.
void LocalizationManager::SetThemes(std::vector<std::string> names, std::function<int()> current) {
    S().themeNames = std::move(names);
    S().currentTheme = std::move(current);
    S().themeSuffixes.clear();
    for (const std::string& name : S().themeNames) S().themeSuffixes.push_back("[" + UpperCase(name) + "]");
    S().finalStringValues.clear();
}

const std::vector<std::string>& LocalizationManager::MissingKeys() { return S().missingKeys; }

void LocalizationManager::ResetForTests() {
    State& s = S();
    // Must come before the reset, which discards the subscription number needed to remove the
    // handler.
    if (auto* platform = s.overridesPlatform.Get()) platform->OnVariablesLoaded.Remove(s.overridesSubscription);
    std::vector<std::string> names = std::move(s.themeNames);
    std::function<int()> current = std::move(s.currentTheme);
    s = State();
    // The themes are carried across the reset and installed again, which also rebuilds their
    // suffixes.
    SetThemes(std::move(names), std::move(current));
}

}  // namespace Zidavo::Client::Modules::Localization
