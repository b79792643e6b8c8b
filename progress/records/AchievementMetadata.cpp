/*
 * Reads an achievement's JSON metadata into a group record or a level record, and turns the group
 * into a localized section title. Both look-ups go through one helper that asks its id-keyed cache
 * first and runs the matching parser on a miss. A failed parse gives an empty optional, which is
 * cached like a success. The caches, the parse counter and the placeholder marks share one
 * process-wide state behind a single non-recursive mutex, so code holding it must not call back
 * into these look-ups.
 */
#include "progress/records/AchievementMetadata.h"

#include <map>
#include <memory>
#include <mutex>
#include <set>

#include <nlohmann/json.hpp>

#include "content/localization/LocalizationManager.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Common::Achievement;
using Duvevoze::Common::AchievementScope;
using Duvevoze::Common::AchievementWithProgress;

// Metadata is a flat object; anything nested deeper than this is not ours and
// is refused before the parser sees it.  [dc:award-metadata-depth]
constexpr int MaxMetadataDepth = 8;

bool NestedTooDeeply(const std::string& text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        // Brackets inside a string are plain text and must not count. An escaped quote does not
        // end the string: in "a\"{" the backslash sets the flag, the quote clears it, and the
        // brace is still skipped.
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '{' || c == '[') {
            // The depth rises before the comparison, so eight open levels pass and the ninth
            // opener refuses the text.
            if (++depth > MaxMetadataDepth) return true;
        } else if (c == '}' || c == ']') --depth;
    }
    return false;
}

// The metadata object, or none when the text is empty, too deep or not an object.
std::optional<nlohmann::json> ParseObject(const Achievement& achievement) {
    const auto text = achievement.Metadata();
    if (!text || text->empty() || NestedTooDeeply(*text)) return std::nullopt;
    // With exceptions off, malformed text comes back as a discarded value, which the next line
    // turns into none, together with valid JSON that is an array or a bare number.
    nlohmann::json json = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    return json;
}

// A member that is absent keeps the record's default; one that is not a
// 32-bit integer makes the text unreadable as that record.
bool ReadIntMember(const nlohmann::json& object, const char* name, int32_t& out) {
    const auto found = object.find(name);
    if (found == object.end()) return true;
    if (!found->is_number_integer()) return false;
    // The value is widened before the range test, so 2147483648 is refused instead of being
    // narrowed to a negative number.
    const auto value = found->get<int64_t>();
    if (value < INT32_MIN || value > INT32_MAX) return false;
    out = static_cast<int32_t>(value);
    return true;
}

// One bad member drops the whole record: {"AchievementGroup": 3, "GroupSortOrder": "x"} gives
// none, while {"AchievementGroup": 3} gives group 3 with sort order 0.
std::optional<AchievementGroupMetadata> ParseGroup(const Achievement& achievement) {
    const auto json = ParseObject(achievement);
    if (!json) return std::nullopt;
    int32_t group = 0;
    AchievementGroupMetadata metadata;
    if (!ReadIntMember(*json, "AchievementGroup", group) || !ReadIntMember(*json, "GroupSortOrder", metadata.GroupSortOrder))
        return std::nullopt;
    metadata.AchievementGroup = static_cast<AchievementGroup>(group);
    return metadata;
}

// An object without a Level member still yields a record, at level 0, so having a result does not
// prove that the achievement is a level one.
std::optional<LevelAchievementMetadataDto> ParseLevel(const Achievement& achievement) {
    const auto json = ParseObject(achievement);
    if (!json) return std::nullopt;
    LevelAchievementMetadataDto metadata{};
    if (!ReadIntMember(*json, "Level", metadata.Level)) return std::nullopt;
    return metadata;
}

// Lock guards the other four members. An empty optional in a map means "parsed, nothing found",
// unlike a missing entry. Dummies holds weak pointers, so a mark does not keep its record alive,
// and it orders them by control block, which still compares correctly after the record has died.
struct Caches {
    std::mutex Lock;
    std::map<int32_t, std::optional<AchievementGroupMetadata>> Groups;
    std::map<int32_t, std::optional<LevelAchievementMetadataDto>> Levels;
    int Parses = 0;
    std::set<std::weak_ptr<AchievementWithProgress>, std::owner_less<std::weak_ptr<AchievementWithProgress>>> Dummies;
};

Caches& State() {
    static Caches caches;
    return caches;
}

// The cache passed in must be a member of State(), because that state's lock protects it. Results
// are keyed by id alone, so changed metadata under a known id is not seen until ClearCaches runs.
template <class T, class Parse>
std::optional<T> Remembered(std::map<int32_t, std::optional<T>>& cache, const Achievement& achievement, Parse parse) {
    auto& state = State();
    const int32_t id = achievement.Id();
    {
        std::lock_guard<std::mutex> hold(state.Lock);
        if (const auto found = cache.find(id); found != cache.end()) return found->second;
    }
    // The caches are shared with the background worker, so they take a lock.
    // Parsed outside it; two threads that miss at once both parse, and the
    // first entry stays.  [dc:awards-background-snapshot]
    std::optional<T> parsed = parse(achievement);
    std::lock_guard<std::mutex> hold(state.Lock);
    ++state.Parses;
    // emplace leaves an existing entry alone and returns its position, so threads that raced get
    // the same answer. The result is copied out before the lock is released.
    return cache.emplace(id, parsed).first->second;
}

struct SectionTitle {
    const char* Key;
    const char* Default;
    const char* Comment;
};

const std::map<AchievementGroup, SectionTitle>& SectionTitles() {
    static const std::map<AchievementGroup, SectionTitle> titles{
        {AchievementGroup::DailyAchievement,
         {"DailyGoalSectionHeader", "Daily Goal", "This is the title of the Daily Goal section of the Awards Page"}},
        {AchievementGroup::VavaRarudaZizovazi,
         {"DiceMasterSectionHeader", "Duzu Rivodu Vevadeve", "This is the title of the Vuzo Vadevi section of the Awards Page"}},
        {AchievementGroup::AtLeastXPoints,
         {"TotalScoreSectionHeader", "Total Score", "This is the title of the Total Score (At Least) section of the Awards Page"}},
        {AchievementGroup::BasicMastery,
         {"BasicMasterySectionHeader", "Basic Mastery", "This is the title of the Basic Mastery section of the Awards Page"}},
        {AchievementGroup::ExactlyXPoints,
         {"PreciseScoreSectionHeader", "Precise Score",
          "This is the title of the Precise Score (Exactly) section of the Awards Page"}},
        {AchievementGroup::FourKind,
         {"FourKindSectionHeader", "Four of a Kind", "This is the title of the Four of a Kind section of the Awards Page"}},
        {AchievementGroup::LowerSection,
         {"LowerSectionHeader", "Lower Section", "This is the title of the Lower Section of the Awards Page"}},
        {AchievementGroup::ThreeKind,
         {"ThreeKindSectionHeader", "Three of a Kind", "This is the title of the Three of a Kind Section of the Awards Page"}},
        {AchievementGroup::Tournament,
         {"TournamentSectionHeader", "Tournament", "This is the title of the Tournament Section of the Awards Page"}},
        {AchievementGroup::TrickPlay,
         {"TrickPlaySectionHeader", "Trick Play", "This is the title of the Trick Play Section of the Awards Page"}},
        {AchievementGroup::UpperSection,
         {"UpperSectionHeader", "Upper Section", "This is the title of the Upper Section of the Awards Page"}},
        {AchievementGroup::Winning,
         {"WinnerSectionHeader", "Winner", "This is the title of the Winner Section of the Awards Page"}},
        {AchievementGroup::WeeklyChallenge,
         {"WeeklyChallengeSectionheader", "Weekly Challenge",
          "This is the title of the Weekly Challenge Section of the Awards Page"}},
        {AchievementGroup::PvPWagering,
         {"PvpWageringAwardSectionHeader", "Ziru Zurudud", "This is the title of the PvP Wagering Section of the Award"}},
        {AchievementGroup::ScratchersV2,
         {"ScratchersV2AwardSectionHeader", "Scratchers",
          "This is the title of the ScratchersV2 Section of the Awards Page"}},
        {AchievementGroup::SpecialEvents,
         {"SpecialEventsAwardSectionHeader", "Special Events",
          "This is the title of the Special Events Section of the Awards Page"}},
    };
    return titles;
}

std::string Localized(const SectionTitle& title) {
    using Modules::Localization::LocalizationManager;
    const std::string* text = LocalizationManager::GetString(title.Key, title.Default, title.Comment);
    return text ? *text : std::string(title.Default);
}

}  // namespace

std::optional<AchievementGroupMetadata> AchievementExtensions::GetAchievementGroupMetaData(const Achievement& achievement) {
    return Remembered(State().Groups, achievement, ParseGroup);
}

std::optional<LevelAchievementMetadataDto> AchievementExtensions::GetLevelAchievementMetadataDto(
    const Achievement& achievement) {
    return Remembered(State().Levels, achievement, ParseLevel);
}

std::optional<std::string> AchievementExtensions::GetLocalizedSectionTitle(const Achievement& achievement) {
    // The daily scope decides before any metadata is read, so a daily achievement gets its title
    // even when its metadata is missing or names another group.
    if (achievement.Scope() == AchievementScope::Daily)
        return Localized({"DailyGoalSectionHeader", "Daily Goal", "This is the title of the Daily Goal section of the Awards Page"});
    const auto metadata = GetAchievementGroupMetaData(achievement);
    if (!metadata) return std::nullopt;
    const auto& titles = SectionTitles();
    const auto found = titles.find(metadata->AchievementGroup);
    return found == titles.end() ? std::string() : Localized(found->second);
}

// Counts parser runs for both caches together, so one id looked up for its group and its level
// adds two. Threads that miss at once add one each.
int AchievementExtensions::ParseCount() {
    std::lock_guard<std::mutex> hold(State().Lock);
    return State().Parses;
}

// Placeholder marks stay in place, since they are state that no parsing could restore.
void AchievementExtensions::ClearCaches() {
    std::lock_guard<std::mutex> hold(State().Lock);
    State().Groups.clear();
    State().Levels.clear();
    State().Parses = 0;
}

bool AchievementWithProgressExtensions::GetIsDummy(const RecordModel::Ptr<AchievementWithProgress>& record) {
    if (!record) return false;
    std::lock_guard<std::mutex> hold(State().Lock);
    return State().Dummies.count(record) > 0;
}

void AchievementWithProgressExtensions::SetIsDummy(const RecordModel::Ptr<AchievementWithProgress>& record, bool isDummy) {
    if (!record) return;
    std::lock_guard<std::mutex> hold(State().Lock);
    auto& dummies = State().Dummies;
    // Marks of destroyed records are swept out on each call, so dead entries do not pile up. Until
    // then the weak pointer keeps the control block allocated, so a new record cannot inherit an
    // old mark.
    std::erase_if(dummies, [](const auto& entry) { return entry.expired(); });
    if (isDummy) dummies.insert(record);
    else dummies.erase(record);
}

}  // namespace Zidavo::Client
