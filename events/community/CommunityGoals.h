#pragma once
// The arithmetic of a community event's two goals. The personal goal's
// thresholds are generated: T(n) = n x Base + Increase x n(n-1)/2; the
// community goal's tiers are listed in rising order.
//
//   PersonalGoalModelExtensions::GetBenchMarksPassed(*goal, 460);   // base 100, increase 50: 3
//   PersonalGoalModelExtensions::GetUntilNextReward(*goal, 460);    // 240
//   CommunityGoalModelExtensions::GetNext(*community, 4999);        // the 5000 tier
//
// Thresholds are worked out in 64 bits and saturate at the 32-bit maximum; a
// goal whose thresholds do not grow has no next threshold (distance 0), and
// every walk is bounded. [dc:community-goal-bounded]
#include <cstdint>
#include <memory>
#include <vector>

#include "records/events/CommunityEventRecords.h"

namespace Zidavo::Client {

struct PersonalGoalModelExtensions {
    using Goal = Duvevoze::Common::PersonalGoalModel;
    // 1 + 2 + ... + n; 0 for a negative n.
    static int64_t Summation(int64_t n);
    // T(n), saturated to the 32-bit range.
    static int32_t GetThreshold(const Goal& goal, int32_t n);
    // 0, T(1) ... T(ThresholdCount).
    static std::vector<int32_t> GetBenchmarks(const Goal& goal);
    // T(ThresholdCount): the amount that meets the personal goal.
    static int32_t GetThresholdCurrency(const Goal& goal);
    // The thresholds passed, counting on beyond ThresholdCount.
    static int32_t GetBenchMarksPassed(const Goal& goal, int32_t currency);
    // The distance to the next threshold above the currency; 0 when there is none.
    static int32_t GetUntilNextReward(const Goal& goal, int32_t currency);
};

struct CommunityGoalModelExtensions {
    using Goal = Duvevoze::Common::CommunityGoalModel;
    using TierPtr = std::shared_ptr<Duvevoze::Common::CommunityTierModel>;
    static TierPtr GetLastPassed(const Goal& goal, int32_t currency);
    // None for no tiers.
    static TierPtr GetLastTier(const Goal& goal);
    static TierPtr GetNext(const Goal& goal, int32_t currency);
};

}  // namespace Zidavo::Client
