/*
 * Turns an achievements reply into the list to show. Compute sorts the reply and keeps one
 * achievement per metric, leaving out goals and levels, while ActiveGoalsOf picks the goals
 * separately. PublishInto then replaces the target list with the goals first and the per-metric
 * picks after them.
 */
#include "progress/awards/ShowableAwards.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "progress/awards/AwardOrderings.h"
#include "progress/records/AwardsFilterBuilder.h"
#include "progress/records/MetricNames.h"

namespace Zidavo::Client {

using namespace Duvevoze::Common;

namespace {

std::vector<ShowableAwards::RecordPtr> Sorted(std::vector<ShowableAwards::RecordPtr> list) {
    std::stable_sort(list.begin(), list.end(), AwardOrderings::ProgressLess());
    return list;
}

}  // namespace

bool ShowableAwards::PassesDailyTimeTest(const AchievementWithProgress& goal, DateTime serverNow) {
    const auto validTo = goal.ValidTo();
    // No end time means the goal never expires; one ending exactly at serverNow is already out.
    return !validTo || *validTo > serverNow;
}

std::vector<ShowableAwards::RecordPtr> ShowableAwards::ActiveGoalsOf(const AchievementGetResponse* reply,
                                                                     DateTime serverNow) {
    const auto goals = AwardsFilterBuilder().SetType(AchievementType::Goal).Filter(reply);
    if (goals.empty()) return {};
    std::vector<RecordPtr> chosen;
    std::unordered_set<std::string> metrics;
    const auto daily = Sorted(AwardsFilterBuilder()
                                  .SetScope(AchievementScope::Daily)
                                  .SetStatus(AchievementStatus::Incomplete)
                                  .Filter(goals));
    for (const auto& goal : daily) {
        // Tested before the metric is recorded, so an expired daily goal doesn't block a standing
        // goal on the same metric.
        if (!PassesDailyTimeTest(*goal, serverNow)) continue;
        if (metrics.insert(GetMetricWithoutPrefix(goal->Metric())).second) chosen.push_back(goal);
    }
    const auto standing = Sorted(AwardsFilterBuilder()
                                     .SetScope(AchievementScope::Default)
                                     .SetStatus(AchievementStatus::Incomplete)
                                     .Filter(goals));
    for (const auto& goal : standing) {
        // The limit holds back standing goals only: daily goals are all taken, and if they reach
        // it no standing goal is added.
        if (chosen.size() >= static_cast<std::size_t>(ActiveGoalsAmount)) break;
        if (metrics.insert(GetMetricWithoutPrefix(goal->Metric())).second) chosen.push_back(goal);
    }
    // Sorted again because the standing goals were appended after the daily ones.
    return Sorted(std::move(chosen));
}

ShowableAwards ShowableAwards::Compute(const AchievementGetResponse* reply, DateTime serverNow) {
    ShowableAwards result;
    const auto all = Sorted(AwardsFilterBuilder().Filter(reply));
    std::unordered_map<std::string, std::size_t> slot;  // metric -> index in PerMetric
    for (const auto& achievement : all) {
        if (achievement->Type() == AchievementType::Goal || achievement->Type() == AchievementType::Level) continue;
        const std::string metric = GetMetricWithoutPrefix(achievement->Metric());
        const auto found = slot.find(metric);
        if (found == slot.end()) {
            slot.emplace(metric, result.PerMetric.size());
            result.PerMetric.push_back(achievement);
            continue;
        }
        auto& held = result.PerMetric[found->second];
        // A complete or daily holder gives way to the next achievement of its metric, whatever
        // that one's status; any other holder stays. With non-daily A complete, then B and C
        // incomplete, B replaces A and C is ignored. The slot keeps the position its first holder
        // had.
        if (held->Status == AchievementStatus::Complete || held->Scope() == AchievementScope::Daily) held = achievement;
    }
    result.ActiveGoals = ActiveGoalsOf(reply, serverNow);
    return result;
}

void ShowableAwards::PublishInto(std::vector<RecordPtr>& list) const {
    list.clear();
    list.reserve(ActiveGoals.size() + PerMetric.size());
    list.insert(list.end(), ActiveGoals.begin(), ActiveGoals.end());
    list.insert(list.end(), PerMetric.begin(), PerMetric.end());
}

}  // namespace Zidavo::Client
