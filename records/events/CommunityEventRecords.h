#pragma once
// Community events (a time-boxed event currency with personal thresholds and community
// tiers) and recurring challenges (shown as the weekly challenge).

#include <string_view>
#include <vector>

#include "core/events/IDomainEvent.h"
#include "records/model/Model.h"
#include "records/rewards/PrizeBoxRecords.h"
#include "records/rewards/RewardRecords.h"
#include "records/settings/SettingsRecords.h"
#include "records/user/UserRecords.h"

namespace Duvevoze::Common {
using namespace RecordModel::Aliases;

// The player's reward thresholds of a community event.
struct PersonalGoalModel : RecordOf<PersonalGoalModel> {
    // Display title.
    Text Title;
    // How many personal thresholds there are; the last one is the personal goal.
    int32_t ThresholdCount = 0;
    // The step of the thresholds.
    int32_t ThresholdBaseQuantity = 0;
    // How much each further step grows.
    int32_t ThresholdIncreaseQuantity = 0;
    // The rewards of the thresholds.
    List<Ptr<RewardModel>> ThresholdRewards;

    // Threshold n (1 to ThresholdCount) lies at n x base + increase x n(n-1)/2
    // units of event currency (computed in 64 bits, so no setting overflows).
    int64_t Threshold(int32_t n) const;
    // The benchmarks of the event: 0 followed by thresholds 1 to ThresholdCount.
    std::vector<int64_t> Benchmarks() const;
    // The personal goal: the last threshold (0 without thresholds).
    int64_t PersonalGoal() const { return ThresholdCount > 0 ? Threshold(ThresholdCount) : 0; }

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Title, 1),
            DICE_FIELD(ThresholdCount, 2),
            DICE_FIELD(ThresholdBaseQuantity, 3),
            DICE_FIELD(ThresholdIncreaseQuantity, 4),
            DICE_FIELD(ThresholdRewards, 5),
        };
    }
};

// One community tier of a community event.
struct CommunityTierModel : RecordOf<CommunityTierModel> {
    // Community currency needed for the tier.
    int32_t EventCurrencyQuantity = 0;
    // Display title.
    Text Title;
    // URL of the tier's image.
    Text ImageUrl;
    // The donation amount attached to the tier.
    double DonationAmount = 0;
    // The tier's rewards.
    List<Ptr<RewardModel>> Rewards;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(EventCurrencyQuantity, 1),
            DICE_FIELD(Title, 2),
            DICE_FIELD(ImageUrl, 3),
            DICE_FIELD(DonationAmount, 4),
            DICE_FIELD(Rewards, 5),
        };
    }
};

// The community tiers of a community event.
struct CommunityGoalModel : RecordOf<CommunityGoalModel> {
    // Display title.
    Text Title;
    // The community tiers, in rising order of EventCurrencyQuantity.
    List<Ptr<CommunityTierModel>> Tiers;
    // The rewards for completing the community goal.
    List<Ptr<RewardModel>> CompletionRewards;

    // The last tier whose quantity is at most the community total, and the first
    // whose quantity exceeds it (none once all are passed, or before the first).
    Ptr<CommunityTierModel> LastTierPassed(int64_t communityTotal) const;
    Ptr<CommunityTierModel> NextTier(int64_t communityTotal) const;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Title, 1),
            DICE_FIELD(Tiers, 2),
            DICE_FIELD(CompletionRewards, 3),
        };
    }
};

// A time-boxed event in which every player collects an event currency: the player's own total
// unlocks personal rewards at growing thresholds, the total of all players unlocks community tiers.
struct CommunityEventModel : RecordOf<CommunityEventModel> {
    // The event's key.
    Text Key;
    // Display name.
    Text Name;
    // Start of the event.
    DateTime StartDate;
    // End of the event (the countdown runs to it).
    DateTime EndDate;
    // Key of the event currency.
    Text CommodityKey;
    // Event currency the player has collected.
    int32_t PlayerEventCurrency = 0;
    // Event currency all players together have collected.
    int32_t CommunityEventCurrency = 0;
    // The player's reward thresholds.
    Ptr<PersonalGoalModel> PersonalGoalConfig;
    // The community tiers.
    Ptr<CommunityGoalModel> CommunityGoalConfig;
    // Further settings of the event (help texts among them).
    Ptr<PropertyGroupApiModel> PropertyGroup;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Key, 1),
            DICE_FIELD(Name, 2),
            DICE_FIELD(StartDate, 3),
            DICE_FIELD(EndDate, 4),
            DICE_FIELD(CommodityKey, 5),
            DICE_FIELD(PlayerEventCurrency, 6),
            DICE_FIELD(CommunityEventCurrency, 7),
            DICE_FIELD(PersonalGoalConfig, 8),
            DICE_FIELD(CommunityGoalConfig, 9),
            DICE_FIELD(PropertyGroup, 10),
        };
    }
};

// The community events (the reply of "community-events"; kept in "CommunityEvents-v2.dat").
struct CommunityEventsListModel : RecordOf<CommunityEventsListModel> {
    // The events; the client files them by Key.
    List<Ptr<CommunityEventModel>> Events;

    // The device's copy, one list as the root.
    static constexpr std::string_view StorageFileName = "CommunityEvents-v2.dat";

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Events, 1),
        };
    }
};

// One reward of a community event (not read by the client).
struct CommunityEventRewardInfoModel : RecordOf<CommunityEventRewardInfoModel> {
    // The event.
    Text CommunityEventKey;
    // The commodity rewarded.
    Text CommodityKey;
    // Its category key.
    Text CategoryKey;
    // How many.
    Decimal Quantity;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(CommunityEventKey, 1),
            DICE_FIELD(CommodityKey, 2),
            DICE_FIELD(CategoryKey, 3),
            DICE_FIELD(Quantity, 4),
        };
    }
};
}  // namespace Duvevoze::Common

namespace Duvevoze::Common::RecurringChallenges {
using namespace RecordModel::Aliases;

// The prize for reaching a challenge's goal.
struct RecurringChallengeFeaturedItemDto : RecordOf<RecurringChallengeFeaturedItemDto> {
    // The featured prize, a dice skin shown with its name and rarity.
    Text CommodityKey;
    // How many.
    int32_t Quantity = 0;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(CommodityKey, 1),
            DICE_FIELD(Quantity, 2),
        };
    }
};

// A prize box on the way to a challenge's goal.
struct RecurringChallengeMilestoneDto : RecordOf<RecurringChallengeMilestoneDto> {
    // The challenge score at which the milestone is reached.
    int32_t Score = 0;
    // The type of prize box it awards.
    Text PrizeBoxTypeId;
    // The awarded prize box's id, once awarded.
    Text PrizeBoxId;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Score, 1),
            DICE_FIELD(PrizeBoxTypeId, 2),
            DICE_FIELD(PrizeBoxId, 3),
        };
    }
};

// A challenge per period (shown as the weekly challenge) with a goal score, a featured prize and
// milestones.
struct RecurringChallengeDto : RecordOf<RecurringChallengeDto> {
    // The challenge's id (the buddies' progress is asked for by it).
    int32_t Id = 0;
    // Start of the challenge's period.
    DateTime PeriodStartDate;
    // End of the period (the remaining time counts down to it).
    DateTime PeriodEndDate;
    // From when the challenge shows that its period ends soon.
    std::optional<DateTime> WarningDate;
    // The player's score in the challenge.
    int32_t CurrentScore = 0;
    // The score that completes the challenge and earns the featured item.
    int32_t Goal = 0;
    // The prize for reaching the goal.
    Ptr<RecurringChallengeFeaturedItemDto> FeaturedItem;
    // The prize boxes on the way, by score; milestones above Goal hold the larger boxes.
    List<Ptr<RecurringChallengeMilestoneDto>> Milestones;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Id, 1),
            DICE_FIELD(PeriodStartDate, 2),
            DICE_FIELD(PeriodEndDate, 3),
            DICE_FIELD(WarningDate, 4),
            DICE_FIELD(CurrentScore, 5),
            DICE_FIELD(Goal, 6),
            DICE_FIELD(FeaturedItem, 7),
            DICE_FIELD(Milestones, 8),
        };
    }
};

// The current challenges (kept in "WeeklyChallenges.dat").
struct RecurringChallengesResponse : RecordOf<RecurringChallengesResponse> {
    // The current challenges; the client takes the first as the current challenge, and an empty
    // list means none is available.
    List<Ptr<RecurringChallengeDto>> Challenges;
    // The server's time when it answered.
    DateTime CurrentTime;

    // The device's copy of the last challenge list that came without an error.
    static constexpr std::string_view StorageFileName = "WeeklyChallenges.dat";

    // The first challenge, or none when the list is absent or empty.
    Ptr<RecurringChallengeDto> CurrentChallenge() const {
        return Challenges && !Challenges->empty() ? Challenges->front() : nullptr;
    }

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Challenges, 1),
            DICE_FIELD(CurrentTime, 2),
        };
    }
};

// One challenge.
struct RecurringChallengeResponse : RecordOf<RecurringChallengeResponse> {
    // One challenge.
    Ptr<RecurringChallengeDto> Challenge;
    // The server's time when it answered.
    DateTime CurrentTime;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Challenge, 1),
            DICE_FIELD(CurrentTime, 2),
        };
    }
};

// A buddy's progress in a challenge.
struct RecurringChallengeBuddyDto : RecordOf<RecurringChallengeBuddyDto> {
    // The buddy.
    Ptr<UserInfo> User;
    // The buddy's score in the challenge.
    int32_t Progress = 0;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(User, 1),
            DICE_FIELD(Progress, 2),
        };
    }
};

// The progress of the player's buddies.
struct RecurringChallengeBuddiesResponse : RecordOf<RecurringChallengeBuddiesResponse> {
    // The buddies' progress.
    List<Ptr<RecurringChallengeBuddyDto>> Buddies;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Buddies, 1),
        };
    }
};

// The player's challenge score changed (a server event).
struct RecurringChallengeProgressEvent : RecordOf<RecurringChallengeProgressEvent>, IDomainEvent {
    // The player's challenge score before a change.
    int32_t OldProgress = 0;
    // The score after it.
    int32_t NewProgress = 0;

    // A server-event payload, known to the realtime dispatcher by its class name.
    static constexpr std::string_view ServerEventName = "RecurringChallengeProgressEvent";

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(OldProgress, 1),
            DICE_FIELD(NewProgress, 2),
        };
    }
};

// A challenge reward was claimed (a server event that the weekly-challenge feature handles as a
// domain event).
struct RecurringChallengeRewardClaimed : RecordOf<RecurringChallengeRewardClaimed>, IDomainEvent {
    // The prize box awarded at a milestone; none when the reward is the goal's featured item.
    Ptr<::Duvevoze::Common::PrizeBoxes::PrizeBoxDto> PrizeBox;
    // The challenge.
    int32_t RecurringChallengeId = 0;
    // The milestone's score; above the challenge's Goal it marks a mega box.
    int32_t MilestoneScore = 0;
    // The player's score after the claim.
    int32_t UserScore = 0;
    // The player's score before it.
    int32_t LastUserScore = 0;

    // A server-event payload, known to the realtime dispatcher by its class name.
    static constexpr std::string_view ServerEventName = "RecurringChallengeRewardClaimed";

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(PrizeBox, 1),
            DICE_FIELD(RecurringChallengeId, 2),
            DICE_FIELD(MilestoneScore, 3),
            DICE_FIELD(UserScore, 4),
            DICE_FIELD(LastUserScore, 5),
        };
    }
};

}  // namespace Duvevoze::Common::RecurringChallenges
