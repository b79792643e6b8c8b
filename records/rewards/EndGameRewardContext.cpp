/*
 * Works out a player's end-of-game reward and the number of scratchers granted, summing in 64 bits
 * and clamping the results to 32 bits.
 */
#include "records/rewards/EndGameRewardContext.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace Duvevoze::Common {
namespace {

int32_t Saturate(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

int32_t EndGameRewardContext::ComputeReward(int32_t score, bool isWinner) const {
    const int64_t bonus = isWinner ? WinningBonus : 0;
    // A threshold of 0 or less gives no steps (and no division by it).
    const int64_t steps = Threshold > 0 && score > 0 ? score / Threshold : 0;
    // Saturating after each product keeps every intermediate within 64 bits.
    const int64_t perStep = Saturate(static_cast<int64_t>(RewardAmount) * Multiplier);
    // With Threshold 50, RewardAmount 10, Multiplier 3 and WinningBonus 20, a winner's score of
    // 130 holds 2 steps of 30, giving 80.
    return Saturate(bonus + Saturate(perStep * steps));
}

int32_t EndGameRewardContext::CountScratchers() const {
    if (!Scratchers || !Scratchers->Adjustments) return 0;
    const auto& lines = *Scratchers->Adjustments;
    // A lone line counts whatever its key; a null one gives 0.
    if (lines.size() == 1) return lines.front() ? lines.front()->Quantity() : 0;
    int64_t total = 0;
    for (const auto& line : lines) {
        if (!line) continue;
        const auto key = line->CommodityKey();
        // The match is case-sensitive, and lines without a key are skipped.
        if (key && std::string_view(*key).find("Scratcher") != std::string_view::npos) total += line->Quantity();
    }
    return Saturate(total);
}

}  // namespace Duvevoze::Common
