/*
 * Turns the loosely typed property group of a tower's skin into settings objects with typed
 * colours, image addresses and texts. The tower screens' settings go through a strict reader that
 * accepts a JSON object of texts or nulls and reports how the read went, while the lobby entry's
 * settings use a more lenient coercion and keep their declared defaults. The Get methods share one
 * caching template, which builds the settings on first use and hands the same object out again for
 * the same tower id. The holders of a master's colours and of a tier's background address are
 * filled by their callers and are not cached.
 */
#include "competition/towers/skins/TowerSkins.h"

#include <nlohmann/json.hpp>

#include "competition/CompetitionSupport.h"
#include "competition/towers/TowerRules.h"
#include "content/textures/TextureManager.h"
#include "core/logging/EngineConsoleSink.h"
#include "core/text/JsonUtilities.h"
#include "engine/HtmlColor.h"
#include "gameplay/ports/Registry.h"

namespace Zidavo::Client::DiceMasters {

using Duvevoze::Common::LogLevel;
using Duvevoze::Zidavo::Common::MasterChallengeModel;
using Duvevoze::Zidavo::Common::MasterModel;

namespace {

void SkinsWarn(const std::string& line) { Competition::Log(LogLevel::Warn, "TowerSkin", line); }

// The value of a property as text: an object or array its JSON text, a
// string its content, a null the empty text, a number or flag its digits.
std::string AsText(const JsonUtilities::TableValue& value) {
    // Has one overload for each kind of value the skin table can hold. The resulting text is
    // parsed as JSON again by ReadPropertyGroupSection, so a number or flag ends there as
    // Unreadable, since it is valid JSON but no object.
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(std::int64_t v) const { return std::to_string(v); }
        // Goes through the JSON writer for its short form: 0.5 gives "0.5", where std::to_string
        // would give "0.500000".
        std::string operator()(double v) const { return nlohmann::json(v).dump(); }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(const JsonUtilities::StringMap& m) const { return nlohmann::json(m).dump(); }
        // A JSON string gives its bare content; dump would add quotes and escapes, and a section
        // stored as JSON text inside a string would then parse as a string and not as an object.
        std::string operator()(const nlohmann::json& j) const { return j.is_string() ? j.get<std::string>() : j.dump(); }
    };
    return std::visit(Visitor{}, value);
}

using Section = PropertyGroupSection;
using Read = PropertyGroupSectionRead;

// The named section of the tower's skin.
Read ReadSection(const TowerInfo* tower, const char* name, Section& out) {
    // A missing tower counts as an absent section, which lets the settings constructors accept a
    // null pointer. A missing skin gives the same answer one step further, in
    // ReadPropertyGroupSection.
    if (!tower || !tower->Tower) return Read::Absent;
    return ReadPropertyGroupSection(tower->Tower->Skin.get(), name, out);
}

// Folds a missing key and a key with a JSON null into the same empty result. Code that has to tell
// them apart must ask the section itself, as the page count in TowerSkinTextSettings does.
Text Lookup(const Section& section, const char* key) {
    const auto found = section.find(key);
    return found == section.end() ? std::nullopt : found->second;
}

// Expects the alpha digits last. The parser's success flag is not passed on, so callers replace a
// missing text with a default but not one that fails to parse.
Color Parsed(const std::string& text) {
    Color color;
    Engine::TryParseHtmlColor(text, color);
    return color;
}

template <class T>
std::shared_ptr<T> Cached(const std::shared_ptr<TowerInfo>& tower) {
    // A static of the template, so each settings type has its own map. Entries are not removed,
    // and nothing here locks the map.
    static std::map<std::string, std::shared_ptr<T>> cache;
    // Without an id there is no key to cache under, so each call builds a new object from a null
    // tower, even if the tower at hand has a skin.
    if (!tower || !tower->Tower || !tower->Tower->Id) return std::make_shared<T>(nullptr);
    auto& entry = cache[*tower->Tower->Id];
    // The first tower seen with an id decides the settings: a later tower object with the same id
    // and another skin gets the stored ones. The constructors only read through the raw pointer
    // and do not keep it, so the entry may outlive the tower.
    if (!entry) entry = std::make_shared<T>(tower.get());
    return entry;
}

}  // namespace

// A section that is not a JSON object, or a member that is neither text nor
// null, reads as unreadable. [dc:tower-skin-unreadable]
PropertyGroupSectionRead ReadPropertyGroupSection(const Duvevoze::Common::PropertyGroupApiModel* group, const char* name,
                                                  PropertyGroupSection& out) {
    // The answers differ for the caller: Absent means there is no group or no such name in it,
    // NoMap that the name is there without content, and Unreadable that the content has the wrong
    // shape.
    if (!group) return PropertyGroupSectionRead::Absent;
    const auto properties = PropertyGroupApiModelExtensions::Deserialize(group);
    const auto found = properties->find(name);
    if (found == properties->end()) return PropertyGroupSectionRead::Absent;
    const std::string text = AsText(found->second);
    // Has to come before the parse: "null" is valid JSON but not an object, and would otherwise be
    // reported as Unreadable.
    if (text.empty() || text == "null") return PropertyGroupSectionRead::NoMap;
    // With exceptions off, malformed text gives a discarded value, which fails the object test
    // below and so needs no handling of its own.
    const auto json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!json.is_object()) return PropertyGroupSectionRead::Unreadable;
    // Members are written to out as they are met and out is not cleared first, so its content
    // counts only when the result is Map. {"A":"x","B":null} gives Map with B kept as an empty
    // entry; {"A":"x","B":1} gives Unreadable with A already written.
    for (const auto& [key, value] : json.items()) {
        if (value.is_string()) out[key] = value.get<std::string>();
        else if (value.is_null()) out[key] = std::nullopt;
        else return PropertyGroupSectionRead::Unreadable;
    }
    return PropertyGroupSectionRead::Map;
}

// Chooses by length alone. "#102030" becomes "#102030ff", and "102030" gets the hash as well. In
// "#80FF0000" the colour starts at index 3 and the alpha takes indexes 1 and 2, which gives
// "#FF000080". Texts of other lengths below nine, such as "red", pass unchanged.
std::string ArgbToRgba(const std::string& text) {
    const size_t n = text.size();
    if (n == 7) return text + "ff";
    if (n == 6) return "#" + text + "ff";
    if (n >= 9) return "#" + text.substr(3) + text.substr(1, 2);
    return text;
}

// ---- the tower screens' colours ----

std::shared_ptr<const TowerSkinColorSettings> TowerSkinColorSettings::Get(const std::shared_ptr<TowerInfo>& tower) {
    return Cached<TowerSkinColorSettings>(tower);
}

// Serves the absent and the unreadable section. Fields not assigned here, among them the secondary
// background and the progress and streak colours, keep the transparent black of their declaration.
void TowerSkinColorSettings::SetNoSectionValues() {
    TowerBackgroundColor = DefaultTowerBackgroundColor;
    TimerBackgroundColor = DefaultTimerBackgroundColor;
    TimerTextColor = DefaultTimerTextColor;
    SectionHeaderBackgroundColor = DefaultSectionHeaderBackgroundColor;
    PrimaryTextColor = DefaultPrimaryTextColor;
    SecondaryTextColor = DefaultSecondaryTextColor;
    AvgScoreTextColor = DefaultAvgScoreTextColor;
    DifficultyContainerBackgroundColor = DefaultDifficultyContainerBackgroundColor;
    VsButtonBackgroundColor = DefaultVsButtonBackgroundColor;
    ChallengeButtonTextColor = DefaultChallengeButtonTextColor;
    ChallengeButtonBackgroundColor = DefaultChallengeButtonBackgroundColor;
    PrizesBackgroundColor = DefaultPrizesBackgroundColor;
    HighestReachedTextColor = DefaultHighestReachedTextColor;
    WinStreakTextColor = DefaultWinStreakTextColor;
    TierRewardsBackgroundColor = DefaultTierRewardsBackgroundColor;
    EndGameBlurTintColor = DefaultEndGameBlurTintColor;
    // Stays opaque here; the half alpha is given only to a colour read from the skin.
    TowerCellInfoBackgroundColor = DefaultTowerBackgroundColor;
    TowerCellTimerColor = DefaultTowerCellTimerColor;
}

TowerSkinColorSettings::TowerSkinColorSettings(const TowerInfo* tower) {
    Section section;
    switch (ReadSection(tower, "ColorSettings", section)) {
        case Read::Absent: SetNoSectionValues(); return;
        // Unlike the absent case this sets nothing, so all colours stay at the transparent black
        // they were declared with.
        case Read::NoMap: SkinsWarn("Tower has no color settings"); return;
        case Read::Unreadable:
            SkinsWarn("Tower has no color settings");
            // The section may be partly filled by now, but it is left aside and the fixed values
            // are used.
            SetNoSectionValues();
            return;
        case Read::Map: break;
    }
    // Fallbacks for the fields that have no named default of their own.
    const Color white = Color::White(), black = Color::Black(), blue{0, 0, 1, 1};
    struct Entry {
        const char* Key;
        Color TowerSkinColorSettings::*Field;
        Color Missing;
    };
    using S = TowerSkinColorSettings;
    // Ties each key to its field and to the value used when the key is missing. That value is a
    // constant: a skin that gives TowerBackgroundColor but no secondary colour gets the default
    // background as its secondary, not the one it gave.
    const Entry entries[] = {
        {"TowerBackgroundColor", &S::TowerBackgroundColor, DefaultTowerBackgroundColor},
        {"TowerBackgroundSecondaryColor", &S::TowerBackgroundSecondaryColor, DefaultTowerBackgroundColor},
        {"TimerBackgroundColor", &S::TimerBackgroundColor, DefaultTimerBackgroundColor},
        {"TimerTextColor", &S::TimerTextColor, DefaultTimerTextColor},
        {"SectionHeaderBackgroundColor", &S::SectionHeaderBackgroundColor, DefaultSectionHeaderBackgroundColor},
        {"PrimaryTextColor", &S::PrimaryTextColor, DefaultPrimaryTextColor},
        {"SecondaryTextColor", &S::SecondaryTextColor, DefaultSecondaryTextColor},
        {"AvgScoreTextColor", &S::AvgScoreTextColor, DefaultAvgScoreTextColor},
        {"DifficultyContainerBackgroundColor", &S::DifficultyContainerBackgroundColor, DefaultDifficultyContainerBackgroundColor},
        {"VsButtonBackgroundColor", &S::VsButtonBackgroundColor, DefaultVsButtonBackgroundColor},
        {"ChallengeButtonTextColor", &S::ChallengeButtonTextColor, DefaultChallengeButtonTextColor},
        {"ChallengeButtonBackgroundColor", &S::ChallengeButtonBackgroundColor, DefaultChallengeButtonBackgroundColor},
        {"PrizesBackgroundColor", &S::PrizesBackgroundColor, DefaultPrizesBackgroundColor},
        {"HighestReachedTextColor", &S::HighestReachedTextColor, DefaultHighestReachedTextColor},
        {"WinStreakTextColor", &S::WinStreakTextColor, DefaultWinStreakTextColor},
        {"TierRewardsBackgroundColor", &S::TierRewardsBackgroundColor, DefaultTierRewardsBackgroundColor},
        {"EndGameBlurTintColor", &S::EndGameBlurTintColor, DefaultEndGameBlurTintColor},
        {"TowerCellInfoBackgroundColor", &S::TowerCellInfoBackgroundColor, DefaultTowerBackgroundColor},
        {"ProgressBarPrimaryColor", &S::ProgressBarPrimaryColor, white},
        {"ProgressTextColor", &S::ProgressTextColor, white},
        {"ProgressBarBackgroundColor", &S::ProgressBarBackgroundColor, black},
        {"ProgressBarEmptyColor", &S::ProgressBarEmptyColor, black},
        {"StreakBackgroundPrimaryColor", &S::StreakBackgroundPrimaryColor, blue},
        {"StreakBackgroundSecondaryColor", &S::StreakBackgroundSecondaryColor, blue},
        {"StreakStrokeColor", &S::StreakStrokeColor, white},
        {"TowerCellTitleTextColor", &S::TowerCellTitleTextColor, white},
        {"TowerCellTimerColor", &S::TowerCellTimerColor, DefaultTowerCellTimerColor},
    };
    for (const Entry& entry : entries) {
        // A JSON null is a missing key. [dc:tower-skin-unreadable]
        const Text text = Lookup(section, entry.Key);
        // An empty string is not missing: it goes on to the parser and does not take the default.
        if (!text) {
            this->*entry.Field = entry.Missing;
            continue;
        }
        // The reorder has to come before the parse, because these texts carry their alpha first
        // and the parser reads it last.
        this->*entry.Field = Parsed(ArgbToRgba(*text));
        // Replaces whatever alpha the text held: "#FF102030" ends with an alpha of 0.5. A missing
        // key has already left the loop body and keeps the default's full alpha.
        if (entry.Field == &S::TowerCellInfoBackgroundColor) TowerCellInfoBackgroundColor.a = 0.5f;
    }
}

// ---- image addresses ----

std::shared_ptr<TowerSkinImagePaths> TowerSkinImagePaths::Get(const std::shared_ptr<TowerInfo>& tower) {
    return Cached<TowerSkinImagePaths>(tower);
}

TowerSkinImagePaths::TowerSkinImagePaths(const TowerInfo* tower) {
    Section section;
    const Read read = ReadSection(tower, "ImagePaths", section);
    // A tower without this section is a normal case and gets no warning; a section that is there
    // but cannot be used does.
    if (read == Read::Absent) return;
    if (read != Read::Map) {
        SkinsWarn("Tower has no image paths");
        return;
    }
    // Says that the section was read, not that it held a path: an empty JSON object sets it too.
    HasImages = true;
    using S = TowerSkinImagePaths;
    // Keys and field names are not always the same: the FtueV2 keys fill the FtuePage fields. The
    // key has to match the skin's spelling exactly, or the path stays empty.
    const std::pair<const char*, Text S::*> entries[] = {
        {"HeaderBackgroundImagePath", &S::HeaderBackgroundImagePath},
        {"HeaderTitleImagePath", &S::HeaderTitleImagePath},
        {"HeaderBackButtonImagePath", &S::HeaderBackButtonImagePath},
        {"HeaderBackButtonHighlightImagePath", &S::HeaderBackButtonHighlightImagePath},
        {"HeaderHelpButtonImagePath", &S::HeaderHelpButtonImagePath},
        {"HeaderHelpButtonHighlightImagePath", &S::HeaderHelpButtonHighlightImagePath},
        {"SectionHeaderChevronImagePath", &S::SectionHeaderChevronImagePath},
        {"AvatarSlotImagePath", &S::AvatarSlotImagePath},
        {"AvatarSlotCompletedImagePath", &S::AvatarSlotCompletedImagePath},
        {"ChallengeButtonImagePath", &S::ChallengeButtonImagePath},
        {"ChallengeButtonHighlightImagePath", &S::ChallengeButtonHighlightImagePath},
        {"HighestReachedBannerImagePath", &S::HighestReachedBannerImagePath},
        {"WinStreakBannerImagePath", &S::WinStreakBannerImagePath},
        {"FtueV2Page1ImagePath", &S::FtuePage1ImagePath},
        {"FtueAdvertisementImagePath", &S::FtueAdvertisementImagePath},
        {"FtueV2Page2ImagePath", &S::FtuePage2ImagePath},
        {"FtueV2Page3ImagePath", &S::FtuePage3ImagePath},
        {"TowerCellTitleHeaderImagePath", &S::TowerCellTitleHeaderImagePath},
        {"TowerCellParticleImagePath", &S::TowerCellParticleImagePath},
    };
    for (const auto& [key, field] : entries) this->*field = Lookup(section, key);
}

// Get hands out the cached object itself and not a copy, so a reset reaches all holders of that
// tower id and later Get calls as well; the skin is not read again.
void TowerSkinImagePaths::ResetImagePaths() {
    // The fields are listed by hand, apart from the table in the constructor, so a new path that
    // should be cleared has to be added here too.
    for (Text* path : {&HeaderBackgroundImagePath, &HeaderTitleImagePath, &HeaderBackButtonImagePath,
                       &HeaderBackButtonHighlightImagePath, &HeaderHelpButtonImagePath, &HeaderHelpButtonHighlightImagePath,
                       &SectionHeaderChevronImagePath, &AvatarSlotImagePath, &AvatarSlotCompletedImagePath,
                       &ChallengeButtonImagePath, &ChallengeButtonHighlightImagePath, &HighestReachedBannerImagePath,
                       &WinStreakBannerImagePath, &FtuePage1ImagePath, &FtueAdvertisementImagePath, &FtuePage2ImagePath,
                       &FtuePage3ImagePath, &TowerCellTitleHeaderImagePath})
        path->reset();
}

// ---- texts ----

std::shared_ptr<const TowerSkinTextSettings> TowerSkinTextSettings::Get(const std::shared_ptr<TowerInfo>& tower) {
    return Cached<TowerSkinTextSettings>(tower);
}

TowerSkinTextSettings::TowerSkinTextSettings(const TowerInfo* tower) {
    Section section;
    const Read read = ReadSection(tower, "TextSettings", section);
    if (read == Read::Absent) return;
    if (read != Read::Map) {
        SkinsWarn("Tower has no TextSettings");
        return;
    }
    SetPagesInFtue(0);
    using S = TowerSkinTextSettings;
    // The flag marks the three page titles, whose presence makes up the page count; body texts do
    // not add to it.
    const std::tuple<const char*, Text S::*, bool> entries[] = {
        {"LockedMasterName", &S::LockedMasterName, false},
        {"MainMenuTitleFontPath", &S::MainMenuTitleFontPath, false},
        {"MainMenuTitleFontName", &S::MainMenuTitleFontName, false},
        {"MainMenuSubtitleText", &S::MainMenuSubtitleText, false},
        {"FtueV2Page1TitleText", &S::FtuePage1TitleText, true},
        {"FtueV2Page1BodyText", &S::FtuePage1BodyText, false},
        {"FtueV2Page2TitleText", &S::FtuePage2TitleText, true},
        {"FtueV2Page2BodyText", &S::FtuePage2BodyText, false},
        {"FtueV2Page3TitleText", &S::FtuePage3TitleText, true},
        {"FtueV2Page3BodyText", &S::FtuePage3BodyText, false},
        {"FtueAdvertisementTitleText", &S::FtueAdvertisementTitleText, false},
        {"FtueAdvertisementTopText", &S::FtueAdvertisementTopText, false},
        {"FtueAdvertisementBottomText", &S::FtueAdvertisementBottomText, false},
        {"TowerTimerText", &S::TowerTimerText, false},
    };
    for (const auto& [key, field, countsPage] : entries) {
        this->*field = Lookup(section, key);
        // Asks for the key and not for its text, so a title given as null still counts. With a
        // text for page 1, a null for page 2 and no key for page 3, the count is 2 while the
        // second title stays empty.
        if (countsPage && section.count(key)) SetPagesInFtue(PagesInFtue() + 1);
    }
}

// ---- the lobby entry ----

namespace {

// The overloads for numbers and flags are needed: without them such a value would convert
// implicitly to nlohmann::json and take that overload.
struct Coercer {
    std::optional<JsonUtilities::StringMap> operator()(std::monostate) const { return JsonUtilities::CoerceMap(nullptr); }
    std::optional<JsonUtilities::StringMap> operator()(const std::string& s) const { return JsonUtilities::CoerceMap(std::string_view(s)); }
    std::optional<JsonUtilities::StringMap> operator()(const JsonUtilities::StringMap& m) const { return JsonUtilities::CoerceMap(m); }
    std::optional<JsonUtilities::StringMap> operator()(const nlohmann::json& j) const { return JsonUtilities::CoerceMap(j); }
    // A number or a flag is no section: refused as the coercion refuses any
    // other value, naming its type.
    std::optional<JsonUtilities::StringMap> operator()(std::int64_t) const { return Refused("Int64"); }
    std::optional<JsonUtilities::StringMap> operator()(double) const { return Refused("Double"); }
    std::optional<JsonUtilities::StringMap> operator()(bool) const { return Refused("Boolean"); }

private:
    // Logs only the type. The constructor below then adds its own warning with the value, so one
    // refused section leaves two log lines.
    static std::optional<JsonUtilities::StringMap> Refused(std::string_view type) {
        EngineConsoleSink::Log(std::string("Couldn't coerce ") + std::string(type));
        return std::nullopt;
    }
};

// A section as the lobby entry reads it (a text map, a JSON object or its
// text); none for anything else.
std::optional<JsonUtilities::StringMap> Coerce(const JsonUtilities::TableValue& value) { return std::visit(Coercer{}, value); }

}  // namespace

std::shared_ptr<const TowerMainMenuSettings> TowerMainMenuSettings::Get(const std::shared_ptr<TowerInfo>& tower) {
    return Cached<TowerMainMenuSettings>(tower);
}

TowerMainMenuSettings::TowerMainMenuSettings(const TowerInfo* tower) {
    // Without a skin the member initialisers stand as the settings, so a null tower gives a usable
    // object.
    if (!tower || !tower->Tower || !tower->Tower->Skin) return;
    const auto skin = PropertyGroupApiModelExtensions::Deserialize(tower->Tower->Skin.get());
    // A missing section returns none silently, while one that cannot be coerced also returns none
    // but logs its raw text. Either way the fields it would fill keep their declared values.
    const auto section = [&](const char* name, const char* warning) -> std::optional<JsonUtilities::StringMap> {
        const auto found = skin->find(name);
        if (found == skin->end()) return std::nullopt;
        auto map = Coerce(found->second);
        if (!map) SkinsWarn(std::string(warning) + AsText(found->second));
        return map;
    };
    const auto text = [](const JsonUtilities::StringMap& map, const char* key) -> Text {
        const auto found = map.find(key);
        return found == map.end() ? std::nullopt : Text(found->second);
    };
    // Each of the three sections is handled by itself, so a bad one does not stop the others from
    // being read.
    if (const auto colors = section("ColorSettings", "Failed to parse DMS ColorSettings because we received ")) {
        const auto color = [&](const char* key, Color missing) {
            const auto value = text(*colors, key);
            // Parsed without ArgbToRgba, so the alpha digits come last here: "#FF000080" is red at
            // half alpha, which the tower screens would have to write as "#80FF0000".
            return value ? Parsed(*value) : missing;
        };
        MainMenuTitleColor = color("MainMenuTitleColor", DefaultMainMenuTitleColor);
        MainMenuSubtitleColor = color("MainMenuSubtitleColor", DefaultMainMenuSubtitleColor);
        MainMenuBackgroundColor = color("MainMenuBackgroundColor", DefaultMainMenuBackgroundColor);
        MainMenuBackgroundHighlightColor = color("MainMenuBackgroundHighlightColor", DefaultMainMenuBackgroundHighlightColor);
        // The fallback depends on the section: without any ColorSettings this colour stays white,
        // but with a section that lacks the key it takes the default subtitle colour. The key also
        // differs from the field's name.
        DmsLobbySubtitleTextColor = color("DmsLobbySubtitleColor", DefaultMainMenuSubtitleColor);
    }
    if (const auto images = section("ImagePaths", "Failed to parse DMS ImagePaths because we received ")) {
        ButtonImagePath = text(*images, "MainMenuButtonImagePath");
        ButtonHighlightImagePath = text(*images, "MainMenuButtonHighlightImagePath");
        BackgroundImagePath = text(*images, "MainMenuBackgroundImagePath");
        BackgroundHighlightImagePath = text(*images, "MainMenuBackgroundImageHighlightPath");
        LobbyBackgroundImagePath = text(*images, "DmsLobbyBackgroundImagePath");
        LobbyBackgroundHighlightImagePath = text(*images, "DmsLobbyBackgroundImageHighlightPath");
        LobbyTitleImagePath = text(*images, "DmsLobbyTitleImagePath");
    }
    if (const auto texts = section("TextSettings", "Failed to parse DMS TextSettings because we received "))
        DmsLobbySubtitleText = text(*texts, "DmsLobbySubtitleText");
}

void TowerMainMenuSettings::Load(const Text& address, SpriteHandler handler) {
    // An empty address is treated like a missing one, and neither looks for the texture manager.
    auto* textures = address && !address->empty() ? FindService<TextureManager>() : nullptr;
    if (!textures) {
        // On this path the handler runs before Load returns, so callers must be ready for an
        // immediate null sprite.
        if (handler) handler(nullptr);
        return;
    }
    // The lambda owns a copy of the handler and holds nothing of the settings object, which may be
    // gone when the sprite arrives.
    textures->GetSpriteAsync(*address, [handler](SpritePtr sprite) {
        if (handler) handler(std::move(sprite));
    });
}

// ---- masters and tiers ----

void TowerMasterImages::TakeColors(const MasterModel* master) {
    // A master without a theme leaves the colours of the one before in place.
    if (!master || !master->ThemeSettings) return;
    const auto& theme = *master->ThemeSettings;
    // With a theme all three colours are replaced, so none of the former master's is mixed in.
    // They are parsed as written, with no ARGB reorder.
    _stroke = Parsed(theme.BackgroundStrokeColor.value_or(""));
    _bottom = Parsed(theme.BackgroundBottomColor.value_or(""));
    _top = Parsed(theme.BackgroundTopColor.value_or(""));
}

void TowerMasterImages::SetTower(const std::shared_ptr<TowerInfo>& tower) {
    // The player's place is read from the status, so a tower without one is passed over before the
    // current master is looked up.
    if (!tower || !tower->Status) return;
    const auto challenge = TowerInfoModelExtensions::GetCurrentMaster(*tower);
    if (challenge) TakeColors(challenge->Master.get());
}

// Takes the master straight from the challenge, with no need for a tower or its status.
void TowerMasterImages::SetMasterChallenge(const std::shared_ptr<MasterChallengeModel>& challenge) {
    if (challenge) TakeColors(challenge->Master.get());
}

// Stores only the address and loads nothing. A map without the key clears the address kept from an
// earlier tier, whereas the master's colours survive a missing theme.
void TowerTierImages::SetTierBackgroundPath(const std::map<std::string, std::string>& imagePaths) {
    const auto found = imagePaths.find("MasterTowerBackgroundImagePath");
    _path = found == imagePaths.end() ? std::nullopt : Text(found->second);
}

}  // namespace Zidavo::Client::DiceMasters
