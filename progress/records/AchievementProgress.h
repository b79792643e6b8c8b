#pragma once
// An achievement definition joined with the player's progress: making one
// from a definition, its transfer form, and its first reward.
#include <cstdint>
#include <optional>
#include <string>

#include "core/values/DateTime.h"
#include "records/progress/AchievementRecords.h"

namespace Zidavo::Client {

struct AchievementProgress {
    using Record = Duvevoze::Common::AchievementWithProgress;
    using RecordPtr = RecordModel::Ptr<Record>;

    // Copies the definition (its reward list shared, not copied; TimeStamp and
    // IsShowable keep their defaults) and takes the progress given.
    static RecordPtr Create(const Duvevoze::Common::Achievement& achievement, int64_t metricProgress,
                            Duvevoze::Common::AchievementStatus status,
                            std::optional<Duvevoze::Common::DateTime> validTo);
    static RecordPtr Create(const Duvevoze::Common::Achievement& achievement);

    static RecordModel::Ptr<Duvevoze::Common::AchievementProgressDto> ToDto(const Record& record);

    // The first reward's quantity, key and kind; none without a reward.
    static std::optional<int32_t> RewardQuantity(const Record& record);
    static std::optional<std::string> RewardCommodityKey(const Record& record);
    static std::optional<Duvevoze::Common::AchievementRewardType> RewardType(const Record& record);
};

}  // namespace Zidavo::Client
