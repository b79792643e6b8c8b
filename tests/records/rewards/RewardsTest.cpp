// The end-of-game reward context and the reward-inbox entries' game id.

#include <gtest/gtest.h>

#include <climits>

#include "records/economy/InventoryRecords.h"
#include "records/rewards/EndGameRewardContext.h"
#include "records/rewards/RewardRecords.h"

namespace {

using namespace Duvevoze::Common;
using RecordModel::Make;
using RecordModel::MakeList;

// Pins what a context holds before any setting is applied. MaxScoreRewardThreshold starts absent
// while MinScoreRewardThreshold starts at 0, so having no maximum stays distinct from a maximum of
// 0.
TEST(EndGameRewardContextTest, StartsWithItsNamedValues) {
    const EndGameRewardContext context;
    EXPECT_EQ(context.Threshold, 50);
    EXPECT_EQ(context.WinningBonus, 0);
    EXPECT_EQ(context.Multiplier, 1);
    EXPECT_EQ(context.CommodityKey, "ZizizevEdud");
    EXPECT_EQ(context.RewardAmount, 10);
    EXPECT_EQ(context.EndGameReward, 0);
    EXPECT_FALSE(context.EndGameRewardEnabled);
    EXPECT_EQ(context.MinScoreRewardThreshold, 0);
    EXPECT_FALSE(context.MaxScoreRewardThreshold.has_value());
    EXPECT_EQ(context.Scratchers, nullptr);
    EXPECT_EQ(context.PvPAdditionalRewards, nullptr);
}

// The part of a score beyond the last whole threshold is dropped: 375 / 50 gives 7 steps, times
// RewardAmount 10 and Multiplier 1 makes 70. The pairs 49/50 and 99/100 hold the edges of a step,
// and a negative score earns 0 rather than a deduction.
TEST(EndGameRewardContextTest, LosingScoresEarnOneStepPerWholeThreshold) {
    const EndGameRewardContext context;
    const struct {
        int32_t score;
        int32_t reward;
    } cases[] = {{0, 0}, {49, 0}, {50, 10}, {99, 10}, {100, 20}, {375, 70}, {-10, 0}};
    for (const auto& c : cases) EXPECT_EQ(context.ComputeReward(c.score, false), c.reward) << c.score;
}

TEST(EndGameRewardContextTest, WinnerBonusAndMultiplier) {
    EndGameRewardContext context;
    context.WinningBonus = 25;
    context.Multiplier = 3;
    // 120 / 50 is 2 steps, so the steps give 10 * 3 * 2 = 60 and the winner gets 85. The
    // multiplier does not touch the bonus, and a winner with 10 points has no step but still gets
    // 25.
    EXPECT_EQ(context.ComputeReward(120, true), 25 + 10 * 3 * 2);
    EXPECT_EQ(context.ComputeReward(120, false), 10 * 3 * 2);
    EXPECT_EQ(context.ComputeReward(10, true), 25);
}

TEST(EndGameRewardContextTest, AThresholdOfZeroOrLessGivesNoStepReward) {
    // Dividing by 0 is undefined and a negative threshold would make the step count negative, so
    // the step part is 0 for these values while a winner keeps the bonus of 5.
    for (const int32_t threshold : {0, -1, INT_MIN}) {
        EndGameRewardContext context;
        context.Threshold = threshold;
        context.WinningBonus = 5;
        EXPECT_EQ(context.ComputeReward(300, false), 0) << threshold;
        EXPECT_EQ(context.ComputeReward(300, true), 5) << threshold;
    }
}

TEST(EndGameRewardContextTest, HugeSettingsSaturateInsteadOfOverflowing) {
    EndGameRewardContext context;
    context.Threshold = 1;
    context.RewardAmount = INT_MAX;
    context.Multiplier = INT_MAX;
    context.WinningBonus = INT_MAX;
    // Three factors of INT_MAX multiply to about 2^93, beyond even 64 bits, so widening alone does
    // not help and the result must be held at the limit. The negative amount below checks the
    // lower limit.
    EXPECT_EQ(context.ComputeReward(INT_MAX, true), INT_MAX);
    context.RewardAmount = INT_MIN;
    context.WinningBonus = 0;
    EXPECT_EQ(context.ComputeReward(INT_MAX, false), INT_MIN);
}

Ptr<LineItemAdjustmentDto> RewardsLine(const char* key, int32_t quantity) {
    auto line = Make<LineItemAdjustmentDto>();
    line->SetCommodityKey(key);
    line->SetQuantity(quantity);
    return line;
}

TEST(EndGameRewardContextTest, CountsScratchersOfTheGame) {
    EndGameRewardContext context;
    EXPECT_EQ(context.CountScratchers(), 0);
    context.Scratchers = Make<InventoryAdjustmentDto>();
    // An adjustment that was given no lines counts like an absent one.
    EXPECT_EQ(context.CountScratchers(), 0);
    // A single line counts whatever its key.
    context.Scratchers->Adjustments = MakeList<Ptr<LineItemAdjustmentDto>>({RewardsLine("Anything", 3)});
    EXPECT_EQ(context.CountScratchers(), 3);
    // With more, only the lines whose key contains "Scratcher".
    context.Scratchers->Adjustments = MakeList<Ptr<LineItemAdjustmentDto>>(
        {RewardsLine("CommonScratcher", 2), RewardsLine("BonusRoll", 5), RewardsLine("MegaScratcher", 1), RewardsLine("scratcher", 7)});
    // 2 + 1 = 3: BonusRoll lacks the word, and the lower-case key with its 7 shows that the match
    // is case-sensitive.
    EXPECT_EQ(context.CountScratchers(), 3);
}

TEST(RewardInboxEntries, GameIdComesFromTheMetadataObject) {
    const struct {
        Text metadata;
        std::optional<std::string> gameId;
    } cases[] = {
        {std::nullopt, std::nullopt},
        {"", std::nullopt},
        {"not json", std::nullopt},
        {"[\"gameId\"]", std::nullopt},
        {"{\"other\":\"x\"}", std::nullopt},
        {"{\"gameId\":42}", std::nullopt},
        {"{\"gameId\":\"g-17\",\"tier\":\"2\"}", "g-17"},
    };
    // The DTO and the model must read the id alike. Malformed text, an array, a missing key and a
    // numeric id all give an absent id, so 42 is not converted to text.
    for (const auto& c : cases) {
        RewardInboxEntryDto dto;
        dto.Metadata = c.metadata;
        EXPECT_EQ(dto.GameId(), c.gameId) << c.metadata.value_or("(absent)");
        RewardInboxEntryModel model;
        model.Metadata = c.metadata;
        EXPECT_EQ(model.GameId(), c.gameId);
    }
}

TEST(RewardModels, TheInterfaceReadsKeyAndQuantity) {
    GrantedRewardDto granted;
    granted.SetCommodityKey("BonusRoll");
    granted.SetQuantity(4);
    const ICommodityReward& reward = granted;
    EXPECT_EQ(reward.CommodityKey(), "BonusRoll");
    EXPECT_EQ(reward.Quantity(), 4);
}

}  // namespace
