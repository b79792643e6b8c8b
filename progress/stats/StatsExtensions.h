#pragma once
// Lookups of the statistics and XP replies: a statistic by key (as integer,
// float or text; 0 or empty text when missing or not a number) and a user's
// XP or level (-1 when the reply has none for the user).
#include <cstdint>
#include <string>

#include "records/progress/AchievementRecords.h"
#include "records/progress/StatisticsRecords.h"

namespace Zidavo::Client {

struct StatsResponseExtensions {
    static int32_t GetInt(const Duvevoze::Common::StatsResponse* response, const std::string& key);
    static float GetFloat(const Duvevoze::Common::StatsResponse* response, const std::string& key);
    static std::string GetString(const Duvevoze::Common::StatsResponse* response, const std::string& key);
};

struct XpResponseExtensions {
    static int32_t GetXpByUserId(const Duvevoze::Common::XpResponse* response, int32_t userId);
    static int32_t GetLevelByUserId(const Duvevoze::Common::XpResponse* response, int32_t userId);
};

}  // namespace Zidavo::Client
