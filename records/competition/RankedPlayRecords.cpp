/*
 * Works out a player's ranked standing from season thresholds and derives figures from
 * head-to-head totals. The standing takes two passes, tiers first and then the chosen tier's
 * levels, both using the same threshold test. The averages and the percentage are empty when no
 * games were played.
 */
#include "records/competition/RankedPlayRecords.h"

#include <cstdlib>
#include <string>

namespace Duvevoze::Zidavo::Common {
namespace {

// An absent threshold asks for nothing.
bool Meets(const Ptr<RankedPlayThresholdReward>& reward, const RankedPlayRankModel& rank) {
    if (!reward || !reward->Threshold) return true;
    return rank.Wins >= reward->Threshold->Wins && rank.MasterWinStreak >= reward->Threshold->WinStreak;
}

}  // namespace

RankedPlaySeasonMetadataModel::Standing RankedPlaySeasonMetadataModel::StandingOf(
    const Ptr<RankedPlayRankModel>& rank) const {
    Standing standing;
    if (!rank || !Tiers) return standing;
    bool tierFound = false;
    // The scan runs to the end, so the last tier met wins, even past an unmet one; this relies on
    // the lowest-first order.
    for (size_t t = 0; t < Tiers->size(); ++t) {
        const auto& tier = (*Tiers)[t];
        if (tier && Meets(tier->TierThresholdReward, *rank)) {
            standing.TierIndex = t;
            tierFound = true;
        }
    }
    // Index 0 alone cannot tell a met first tier from none met, and the lookup below needs an
    // existing, non-null tier.
    if (!tierFound) return standing;
    const auto& tier = (*Tiers)[standing.TierIndex];
    if (!tier->Levels) return standing;
    for (size_t l = 0; l < tier->Levels->size(); ++l) {
        const auto& level = (*tier->Levels)[l];
        if (level && Meets(level->ThresholdRewards, *rank)) standing.LevelIndex = l;
    }
    return standing;
}

std::string DicePvPStatisticsDocument::StorageFileName(int64_t playerId, int64_t opponentId) {
    // The order of the ids matters: 5 and 9 give a different file from 9 and 5.
    return std::to_string(playerId) + "v" + std::to_string(opponentId) + "PvPStats-v2.dat";
}

std::optional<double> DicePvPStatisticsDocument::AverageScore() const {
    if (TotalPlayed == 0) return std::nullopt;
    return static_cast<double>(TotalScore) / TotalPlayed;
}

std::optional<double> DicePvPStatisticsDocument::OpponentAverageScore() const {
    if (TotalPlayed == 0) return std::nullopt;
    return static_cast<double>(OpponentTotalScore) / TotalPlayed;
}

std::optional<int64_t> DicePvPStatisticsDocument::CloseGamesPercent() const {
    if (TotalPlayed <= 0 || !CloseGames) return std::nullopt;
    // Multiplying first keeps the fraction: 2 of 3 gives 200 / 3 = 66.
    return CloseGames->Count * 100 / TotalPlayed;
}

int32_t DicePvPStatisticsDocument::StreakLength() const {
    // The magnitude of the most negative streak does not fit 32 bits; clamp it.
    return WinLossStreak == INT32_MIN ? INT32_MAX : std::abs(WinLossStreak);
}

}  // namespace Duvevoze::Zidavo::Common
