/*
 * Computes a community event's personal thresholds, and finds the community tiers on either side
 * of a total by scanning the list in order.
 */
#include "records/events/CommunityEventRecords.h"

namespace Duvevoze::Common {

int64_t PersonalGoalModel::Threshold(int32_t n) const {
    const int64_t k = n;
    // With base 100 and increase 50, thresholds 1 to 3 are 100, 250 and 450: steps of 100, 150,
    // 200.
    return k * ThresholdBaseQuantity + static_cast<int64_t>(ThresholdIncreaseQuantity) * (k * (k - 1) / 2);
}

std::vector<int64_t> PersonalGoalModel::Benchmarks() const {
    std::vector<int64_t> benchmarks{0};
    for (int32_t n = 1; n <= ThresholdCount; ++n) benchmarks.push_back(Threshold(n));
    return benchmarks;
}

Ptr<CommunityTierModel> CommunityGoalModel::LastTierPassed(int64_t communityTotal) const {
    Ptr<CommunityTierModel> last;
    if (!Tiers) return last;
    // Runs to the end, so the latest match wins; null entries are skipped.
    for (const auto& tier : *Tiers)
        if (tier && tier->EventCurrencyQuantity <= communityTotal) last = tier;
    return last;
}

Ptr<CommunityTierModel> CommunityGoalModel::NextTier(int64_t communityTotal) const {
    if (!Tiers) return nullptr;
    for (const auto& tier : *Tiers)
        if (tier && tier->EventCurrencyQuantity > communityTotal) return tier;
    return nullptr;
}

}  // namespace Duvevoze::Common
