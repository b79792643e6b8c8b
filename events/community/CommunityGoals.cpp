#include "events/community/CommunityGoals.h"

#include <algorithm>
#include <limits>

namespace Zidavo::Client {

namespace {

constexpr int64_t Max32 = std::numeric_limits<int32_t>::max();
constexpr int64_t Min32 = std::numeric_limits<int32_t>::min();

// T(n) in 64 bits: n stays within the 32-bit range, so n(n-1)/2 and the
// products fit (each below 2^62 in magnitude before the final sum).
int64_t Threshold64(const PersonalGoalModelExtensions::Goal& goal, int64_t n) {
    const long double value = static_cast<long double>(n) * goal.ThresholdBaseQuantity +
                              static_cast<long double>(goal.ThresholdIncreaseQuantity) *
                                  static_cast<long double>(PersonalGoalModelExtensions::Summation(n - 1));
    if (value >= static_cast<long double>(Max32)) return Max32;
    if (value <= static_cast<long double>(Min32)) return Min32;
    return static_cast<int64_t>(value);
}

}  // namespace

int64_t PersonalGoalModelExtensions::Summation(int64_t n) { return n < 0 ? 0 : n * (n + 1) / 2; }

int32_t PersonalGoalModelExtensions::GetThreshold(const Goal& goal, int32_t n) {
    return static_cast<int32_t>(Threshold64(goal, n));
}

std::vector<int32_t> PersonalGoalModelExtensions::GetBenchmarks(const Goal& goal) {
    std::vector<int32_t> benchmarks{0};
    for (int32_t n = 1; n <= goal.ThresholdCount; ++n) benchmarks.push_back(GetThreshold(goal, n));
    return benchmarks;
}

int32_t PersonalGoalModelExtensions::GetThresholdCurrency(const Goal& goal) { return GetThreshold(goal, goal.ThresholdCount); }

int32_t PersonalGoalModelExtensions::GetBenchMarksPassed(const Goal& goal, int32_t currency) {
    // The walk ends at the first threshold above the currency, at the 32-bit
    // maximum (saturated, no later threshold differs) or where the thresholds
    // stop rising; a rising walk below the maximum takes at most ~2^16 steps.
    int32_t passed = 0;
    int64_t previous = 0;
    for (int64_t n = 0; n <= Max32; ++n) {
        const int64_t threshold = Threshold64(goal, n);
        if (n >= 2 && threshold <= previous && previous >= 1) break;
        previous = threshold;
        if (threshold < 1) {
            if (n <= 1) continue;
            break;
        }
        if (threshold > currency) break;
        ++passed;
        if (threshold >= Max32) break;
    }
    return passed;
}

int32_t PersonalGoalModelExtensions::GetUntilNextReward(const Goal& goal, int32_t currency) {
    // A goal whose thresholds do not grow may have none above the currency. [dc:community-goal-bounded]
    int64_t previous = 0;
    for (int64_t n = 1; n <= Max32; ++n) {
        const int64_t threshold = Threshold64(goal, n);
        if (n >= 2 && threshold <= previous) return 0;
        previous = threshold;
        if (threshold > currency) return static_cast<int32_t>(std::min<int64_t>(threshold - currency, Max32));
        if (threshold >= Max32) return 0;
    }
    return 0;
}

CommunityGoalModelExtensions::TierPtr CommunityGoalModelExtensions::GetLastPassed(const Goal& goal, int32_t currency) {
    TierPtr last;
    if (!goal.Tiers) return last;
    for (const auto& tier : *goal.Tiers) {
        if (!tier) continue;
        if (tier->EventCurrencyQuantity > currency) break;
        last = tier;
    }
    return last;
}

CommunityGoalModelExtensions::TierPtr CommunityGoalModelExtensions::GetLastTier(const Goal& goal) {
    if (!goal.Tiers || goal.Tiers->empty()) return nullptr;
    return goal.Tiers->back();
}

CommunityGoalModelExtensions::TierPtr CommunityGoalModelExtensions::GetNext(const Goal& goal, int32_t currency) {
    if (!goal.Tiers) return nullptr;
    for (const auto& tier : *goal.Tiers)
        if (tier && tier->EventCurrencyQuantity > currency) return tier;
    return nullptr;
}

}  // namespace Zidavo::Client
