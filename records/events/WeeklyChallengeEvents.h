#pragma once
// What the weekly challenge announces on the domain event bus when a reward
// of the week arrives: the goal's featured item, or a milestone's prize box
// (a mega box above the goal). The reward screen and analytics follow them.
#include <cstdint>
#include <string>

#include "core/events/IDomainEvent.h"
#include "records/rewards/PrizeBoxRecords.h"

namespace Duvevoze::Common {

struct WeeklyChallengeGoalEarnedEvent : IDomainEvent {
    std::string RewardTier;
    std::string FeaturedItemCommodityKey;
    std::string Context = "WeeklyChallenge";
};

struct WeeklyChallengeRewardReceivedEvent : IDomainEvent {
    RecordModel::Ptr<PrizeBoxes::PrizeBoxDto> PrizeBox;
    std::string RewardTier;
    bool IsMegaBox = false;
    int32_t MilestoneScore = 0;
    std::string Context = "WeeklyChallenge";
};

}  // namespace Duvevoze::Common
