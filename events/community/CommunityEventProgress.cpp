#include "events/community/CommunityEventProgress.h"

#include <algorithm>
#include <vector>

#include "events/community/CommunityGoals.h"

namespace Zidavo::Client {

namespace {

using CommunityProgressPersonal = PersonalGoalModelExtensions;

std::vector<CommunityEventProgress::TierPtr> CommunityProgressTiers(const Duvevoze::Common::CommunityGoalModel& goal) {
    std::vector<CommunityEventProgress::TierPtr> tiers;
    if (goal.Tiers)
        for (const auto& tier : *goal.Tiers)
            if (tier) tiers.push_back(tier);
    return tiers;
}

// The index of the last tier passed (at most the total), -1 for none.
int CommunityProgressLastPassed(const std::vector<CommunityEventProgress::TierPtr>& tiers, int32_t total) {
    int last = -1;
    for (size_t i = 0; i < tiers.size() && tiers[i]->EventCurrencyQuantity <= total; ++i) last = static_cast<int>(i);
    return last;
}

double CommunityProgressClamped(double value) { return std::clamp(value, 0.0, 1.0); }

}  // namespace

CommunityEventProgress::TierWindow CommunityEventProgress::Tiers(const Duvevoze::Common::CommunityGoalModel& goal, int32_t total) {
    const auto tiers = CommunityProgressTiers(goal);
    const int n = static_cast<int>(tiers.size());
    const auto at = [&tiers, n](int i) { return i >= 0 && i < n ? tiers[static_cast<size_t>(i)] : nullptr; };
    const int last = CommunityProgressLastPassed(tiers, total);
    // [dc:community-bar-guarded] Nothing passed: the first place stands for 0.
    if (last < 0) return {nullptr, at(0), at(1)};
    if (last >= n - 2) return {at(n - 3), at(n - 2), at(n - 1)};
    return {at(last), at(last + 1), at(last + 2)};
}

double CommunityEventProgress::Player(const Duvevoze::Common::PersonalGoalModel& goal, int32_t currency) {
    if (currency >= CommunityProgressPersonal::GetThresholdCurrency(goal)) return 0.95;
    const int32_t passed = CommunityProgressPersonal::GetBenchMarksPassed(goal, currency);
    const int64_t from = CommunityProgressPersonal::GetThreshold(goal, passed);
    const int64_t span = int64_t{CommunityProgressPersonal::GetThreshold(goal, passed + 1)} - from;
    double value = 0.05 + 0.15 * passed;
    // [dc:community-bar-guarded] A step that does not grow adds nothing.
    if (span > 0) value += 0.15 * static_cast<double>(currency - from) / static_cast<double>(span);
    return CommunityProgressClamped(std::max(value, 0.05));
}

double CommunityEventProgress::Scratcher(const Duvevoze::Common::PersonalGoalModel& goal, int32_t currency) {
    const int32_t qualifying = CommunityProgressPersonal::GetBenchMarksPassed(goal, CommunityProgressPersonal::GetThresholdCurrency(goal));
    const int32_t passed = CommunityProgressPersonal::GetBenchMarksPassed(goal, currency);
    // [dc:community-scratcher-bar-empty] Not qualified yet: the bar is empty.
    if (passed < qualifying || currency < CommunityProgressPersonal::GetThresholdCurrency(goal)) return 0;
    const int64_t from = CommunityProgressPersonal::GetThreshold(goal, passed);
    const int64_t span = int64_t{CommunityProgressPersonal::GetThreshold(goal, passed + 1)} - from;
    if (span <= 0) return 0;
    return CommunityProgressClamped(static_cast<double>(currency - from) / static_cast<double>(span) * 0.95);
}

double CommunityEventProgress::Community(const Duvevoze::Common::CommunityGoalModel& goal, int32_t total) {
    const auto tiers = CommunityProgressTiers(goal);
    if (tiers.empty()) return 0;
    const int last = CommunityProgressLastPassed(tiers, total);
    // [dc:community-bar-guarded] Every tier passed: the bar is full.
    if (last + 1 >= static_cast<int>(tiers.size())) return 1;
    // Below the first tier the span starts at 0. The span from the last tier
    // passed to the next is the window's span of the description, and it
    // always grows: the next tier lies above the total, the last one not.
    const int64_t from = last < 0 ? 0 : tiers[static_cast<size_t>(last)]->EventCurrencyQuantity;
    const int64_t to = tiers[static_cast<size_t>(last + 1)]->EventCurrencyQuantity;
    const bool nextIsLast = last >= 0 && last + 2 == static_cast<int>(tiers.size());
    const double base = nextIsLast ? 0.5 : 0.15;
    if (to <= from) return CommunityProgressClamped(base);
    return CommunityProgressClamped(base + static_cast<double>(total - from) * 0.35 / static_cast<double>(to - from));
}

}  // namespace Zidavo::Client
