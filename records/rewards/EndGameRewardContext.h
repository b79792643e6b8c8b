#pragma once
// The end-of-game reward settings and result that come with a finished game.

#include "records/economy/InventoryRecords.h"
#include "records/model/Model.h"

namespace Duvevoze::Common {
using namespace RecordModel::Aliases;

// The end-of-game reward settings and result that come with a finished game.
struct EndGameRewardContext : RecordOf<EndGameRewardContext> {
    // Score points per reward step (starts as 50).
    int32_t Threshold = 50;
    // Extra reward for the game's winner (starts as 0).
    int32_t WinningBonus = 0;
    // Multiplier of the reward per step (starts as 1); above 1 the end-of-game screen shows a bonus
    // banner for a player who reached the threshold.
    int32_t Multiplier = 1;
    // Key of the rewarded commodity (starts as "ZizizevEdud").
    Text CommodityKey{"ZizizevEdud"};
    // Reward per step (starts as 10).
    int32_t RewardAmount = 10;
    // The reward granted to the device's player (starts as 0).
    int32_t EndGameReward = 0;
    // Scratchers granted with the game, or absent.
    Ptr<InventoryAdjustmentDto> Scratchers;
    // The end-of-game reward is on (starts false).
    bool EndGameRewardEnabled = false;
    // Further rewards of the game, or absent.
    Ptr<InventoryAdjustmentDto> PvPAdditionalRewards;
    // Lower score threshold of the reward (starts as 0).
    int32_t MinScoreRewardThreshold = 0;
    // Upper score threshold of the reward, or none.
    std::optional<int32_t> MaxScoreRewardThreshold;

    // The reward of one player: WinningBonus (for the winner only) plus
    // RewardAmount times Multiplier for each whole Threshold that the score holds.
    // A Threshold of 0 or less has no steps, so only the winning bonus counts; a
    // negative score has none either. Saturates at the 32-bit limits.
    int32_t ComputeReward(int32_t score, bool isWinner) const;
    // The scratchers granted with the game: with a single line its quantity, with
    // more the sum of the lines whose commodity key contains "Scratcher"; 0 when
    // Scratchers or its list is absent.
    int32_t CountScratchers() const;

    static constexpr auto Fields() {
        return std::tuple{
            DICE_FIELD(Threshold, 1),
            DICE_FIELD(WinningBonus, 2),
            DICE_FIELD(Multiplier, 3),
            DICE_FIELD(CommodityKey, 4),
            DICE_FIELD(RewardAmount, 5),
            DICE_FIELD(EndGameReward, 6),
            DICE_FIELD(Scratchers, 7),
            DICE_FIELD(EndGameRewardEnabled, 8),
            DICE_FIELD(PvPAdditionalRewards, 10),
            DICE_FIELD(MinScoreRewardThreshold, 11),
            DICE_FIELD(MaxScoreRewardThreshold, 12),
        };
    }
};

}  // namespace Duvevoze::Common
