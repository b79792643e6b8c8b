/*
 * Builds the record that pairs an achievement definition with a player's progress, and derives
 * from such a record its transfer object and the details of its first reward. The short Create
 * supplies zero progress to the full one. The reward getters share one helper, so a missing list,
 * an empty list and a null first entry all read as none.
 */
#include "progress/records/AchievementProgress.h"

namespace Zidavo::Client {

using namespace Duvevoze::Common;

namespace {

RecordModel::Ptr<AchievementReward> FirstReward(const Achievement& achievement) {
    const auto& rewards = achievement.AchievementRewards;
    if (!rewards || rewards->empty()) return nullptr;
    return rewards->front();
}

}  // namespace

// The fields are copied one by one, so a field added to the definition reaches the new record only
// when it is added here too.
AchievementProgress::RecordPtr AchievementProgress::Create(const Achievement& a, int64_t metricProgress,
                                                           AchievementStatus status, std::optional<DateTime> validTo) {
    auto record = std::make_shared<AchievementWithProgress>();
    record->SetId(a.Id());
    record->SetTitle(a.Title());
    record->SetDescription(a.Description());
    record->SetType(a.Type());
    record->SetScope(a.Scope());
    record->SetTrackingMethod(a.TrackingMethod());
    record->SetIncrementMode(a.IncrementMode());
    record->SetMetric(a.Metric());
    record->SetMetricQuantity(a.MetricQuantity());
    record->SetShowProgress(a.ShowProgress());
    record->SetOrder(a.Order());
    record->SetDailyAchievementDate(a.DailyAchievementDate());
    record->SetDailyAchievementSequence(a.DailyAchievementSequence());
    record->AchievementRewards = a.AchievementRewards;
    record->SetMetadata(a.Metadata());
    record->SetStartDate(a.StartDate());
    record->SetEndDate(a.EndDate());
    record->MetricProgress = metricProgress;
    record->Status = status;
    record->SetValidTo(validTo);
    return record;
}

// Passing a record that already carries progress gives a fresh one: the argument is seen as a
// plain definition, so its status and count are left behind.
AchievementProgress::RecordPtr AchievementProgress::Create(const Achievement& achievement) {
    return Create(achievement, 0, AchievementStatus::Incomplete, std::nullopt);
}

RecordModel::Ptr<AchievementProgressDto> AchievementProgress::ToDto(const Record& record) {
    auto dto = std::make_shared<AchievementProgressDto>();
    dto->Id = record.Id();
    dto->MetricProgress = record.MetricProgress;
    dto->Status = record.Status;
    dto->SetValidTo(record.ValidTo());
    return dto;
}

std::optional<int32_t> AchievementProgress::RewardQuantity(const Record& record) {
    const auto reward = FirstReward(record);
    return reward ? reward->Quantity() : std::nullopt;
}

std::optional<std::string> AchievementProgress::RewardCommodityKey(const Record& record) {
    const auto reward = FirstReward(record);
    return reward ? reward->CommodityKey() : std::nullopt;
}

std::optional<AchievementRewardType> AchievementProgress::RewardType(const Record& record) {
    const auto reward = FirstReward(record);
    if (!reward) return std::nullopt;
    // The key must match exactly, including case. A reward without a key compares unequal and so
    // counts as a commodity.
    return reward->CommodityKey() == std::optional<std::string>("Stars") ? AchievementRewardType::Star
                                                                          : AchievementRewardType::Commodity;
}

}  // namespace Zidavo::Client
