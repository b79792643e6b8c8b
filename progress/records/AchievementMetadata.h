#pragma once
// What an achievement's Metadata text (a JSON object) says of it: its group,
// with the group's display order, and for a level achievement its level
// number; and the title of the awards page's section it belongs to.
//
// The parsed metadata is remembered per achievement id for the whole process
// (an id seen once is never parsed again, also when it had none), because the
// orderings ask for it on every comparison. The caches are shared by the main
// thread and the awards manager's background job, so they take a lock.
#include <cstdint>
#include <optional>
#include <string>

#include "records/progress/AchievementGroup.h"
#include "records/progress/AchievementRecords.h"

namespace Zidavo::Client {

struct AchievementGroupMetadata {
    ::Zidavo::Client::AchievementGroup AchievementGroup{};
    // Ascending display order of the groups.
    int32_t GroupSortOrder = 0;
};

struct LevelAchievementMetadataDto {
    int32_t Level = 0;
};

struct AchievementExtensions {
    // Parsed at the first look-up of the achievement's id, then remembered.
    static std::optional<AchievementGroupMetadata> GetAchievementGroupMetaData(
        const Duvevoze::Common::Achievement& achievement);
    static std::optional<LevelAchievementMetadataDto> GetLevelAchievementMetadataDto(
        const Duvevoze::Common::Achievement& achievement);
    // The localized section title; empty for the groups without a section of
    // their own; none when a non-daily achievement has no group.
    static std::optional<std::string> GetLocalizedSectionTitle(const Duvevoze::Common::Achievement& achievement);

    // How many metadata texts were parsed so far (the caches' misses).
    static int ParseCount();
    // Forgets both caches (a test's fresh start).
    static void ClearCaches();
};

// The placeholder mark of the daily-goal cards: it belongs to one record
// object, never to an equal copy.
struct AchievementWithProgressExtensions {
    static bool GetIsDummy(const RecordModel::Ptr<Duvevoze::Common::AchievementWithProgress>& record);
    static void SetIsDummy(const RecordModel::Ptr<Duvevoze::Common::AchievementWithProgress>& record, bool isDummy);
};

}  // namespace Zidavo::Client
