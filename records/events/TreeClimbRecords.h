#pragma once
// The tree climb: an event in which each game against an opponent adds points toward
// fixed milestone rewards, timed rewards and a goal.

#include <string_view>
#include "core/events/IDomainEvent.h"
#include "records/economy/InventoryRecords.h"
#include "records/model/Model.h"

namespace Duvevoze::Zidavo::Common::TreeClimb {
using namespace RecordModel::Aliases;

// One tree-climb milestone, reached once CurrentScore is at least Score.
struct TreeClimbFixedRewardDto : RecordOf<TreeClimbFixedRewardDto> {
    // Key of the reward; the claim request names it.
    Text Key;
    // Points at which the milestone is reached (CurrentScore at least Score).
    int32_t Score = 0;
    // The rewards.
    List<Ptr<::Duvevoze::Common::LineItemAdjustmentDto>> Rewards;
    // Whether it has been claimed.
    bool Claimed = false;

    bool IsReached(int32_t currentScore) const { return currentScore >= Score; }

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Key, 1),
            DICE_FIELD(Score, 2),
            DICE_FIELD(Rewards, 3),
            DICE_FIELD(Claimed, 4),
        };
    }
};

// One timed tree-climb reward.
struct TreeClimbTimedRewardDto : RecordOf<TreeClimbTimedRewardDto> {
    // Key of the reward; the claim request names it.
    Text Key;
    // Points at which it is reached.
    int32_t Score = 0;
    // The rewards.
    List<Ptr<::Duvevoze::Common::LineItemAdjustmentDto>> Rewards;
    // Whether it has been claimed.
    bool Claimed = false;
    // When it expires (expired once the server time is after it); none means it never expires.
    std::optional<DateTime> Expiration;

    // Expired once `now` is after Expiration; without one it never expires.
    bool IsExpired(DateTime now) const { return Expiration && now > *Expiration; }

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Key, 1),
            DICE_FIELD(Score, 2),
            DICE_FIELD(Rewards, 3),
            DICE_FIELD(Claimed, 4),
            DICE_FIELD(Expiration, 5),
        };
    }
};

// One tree climb with the player's state.
struct TreeClimbDto : RecordOf<TreeClimbDto> {
    // Key of the tree; every request about the tree names it.
    Text Key;
    // Start; the normal period is after StartDate and before EndDate.
    DateTime StartDate;
    // End of the normal period.
    DateTime EndDate;
    // The warning period is the part of the normal period after it; none means no warning period.
    std::optional<DateTime> WarningDate;
    // The grace period is the time outside the normal period before it; none means no grace period.
    std::optional<DateTime> GracePeriodEndDate;
    // When the next free entry opens; none, or a time reached, means a free entry is available now.
    std::optional<DateTime> NextEntryDate;
    // Price of a paid entry when no free entry is available.
    Ptr<::Duvevoze::Common::LineItemAdjustmentDto> EntryCost;
    // The player's points.
    int32_t CurrentScore = 0;
    // Points that the player has acknowledged.
    int32_t AcknowledgedScore = 0;
    // Points that complete the climb.
    int32_t Goal = 0;
    // The grand prize for completing the climb.
    List<Ptr<::Duvevoze::Common::LineItemAdjustmentDto>> CompletionRewards;
    // Whether the climb is completed.
    bool Complete = false;
    // Milestone rewards.
    List<Ptr<TreeClimbFixedRewardDto>> FixedRewards;
    // Rewards that must be reached before they expire.
    List<Ptr<TreeClimbTimedRewardDto>> TimedRewards;
    // Points that a won tree-climb game adds.
    int32_t WinScore = 0;
    // Points that a lost game adds.
    int32_t LossScore = 0;
    // Points that a tied game adds.
    int32_t TieScore = 0;
    // Display name of the tree.
    Text Name;
    // Lobby header image; none or empty means no header image.
    Text LobbyHeaderImage;
    // Icon on the tree's game cells.
    Text GameCellImage;
    // Key of the downloadable content of the tree.
    Text DlcKey;

    // A free entry is available when NextEntryDate is none or has been reached.
    bool HasFreeEntry(DateTime now) const { return !NextEntryDate || now >= *NextEntryDate; }

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Key, 1),
            DICE_FIELD(StartDate, 2),
            DICE_FIELD(EndDate, 3),
            DICE_FIELD(WarningDate, 4),
            DICE_FIELD(GracePeriodEndDate, 5),
            DICE_FIELD(NextEntryDate, 6),
            DICE_FIELD(EntryCost, 7),
            DICE_FIELD(CurrentScore, 8),
            DICE_FIELD(AcknowledgedScore, 9),
            DICE_FIELD(Goal, 10),
            DICE_FIELD(CompletionRewards, 11),
            DICE_FIELD(Complete, 12),
            DICE_FIELD(FixedRewards, 13),
            DICE_FIELD(TimedRewards, 14),
            DICE_FIELD(WinScore, 15),
            DICE_FIELD(LossScore, 16),
            DICE_FIELD(TieScore, 17),
            DICE_FIELD(Name, 18),
            DICE_FIELD(LobbyHeaderImage, 19),
            DICE_FIELD(GameCellImage, 20),
            DICE_FIELD(DlcKey, 21),
        };
    }
};

// The tree climbs; the feature takes the first as the current one.
struct TreeClimbResponse : RecordOf<TreeClimbResponse> {
    // The tree climbs; the tree-climb feature takes the first as the current one.
    List<Ptr<TreeClimbDto>> Trees = RecordModel::MakeList<Ptr<TreeClimbDto>>();

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Trees, 1),
        };
    }
};

// The reply to acknowledging the player's score.
struct TreeClimbAcknowledgeResponse : RecordOf<TreeClimbAcknowledgeResponse> {
    // The tree after the acknowledgement.
    Ptr<TreeClimbDto> Tree;
    // The score acknowledged before this one; the lobby takes it as the player's previous points.
    int32_t LastAcknowledgedScore = 0;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Tree, 1),
            DICE_FIELD(LastAcknowledgedScore, 2),
        };
    }
};

// The reply to a claim.
struct TreeClimbRewardResponse : RecordOf<TreeClimbRewardResponse> {
    // The rewards granted; the tree-climb feature adds each to the local inventory, except vanity
    // dice and frames, for which it has the inventory fetched again from the server.
    List<Ptr<::Duvevoze::Common::LineItemAdjustmentDto>> Rewards;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Rewards, 1),
        };
    }
};

// A tree-climb game was finalized.
struct TreeClimbGameFinalizedEvent : RecordOf<TreeClimbGameFinalizedEvent>, ::Duvevoze::Common::IDomainEvent {
    // A server event, known to the realtime channel by its class name.
    static constexpr std::string_view ServerEventName = "TreeClimbGameFinalizedEvent";

    // Key of the tree.
    Text TreeKey;
    // Whether the player won; optional.
    std::optional<bool> Won;
    // The player's current points.
    int32_t CurrentScore = 0;
    // The game.
    Text GameId;
    // The opponent's score.
    int32_t OpponentScore = 0;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(TreeKey, 1),
            DICE_FIELD(Won, 2),
            DICE_FIELD(CurrentScore, 3),
            DICE_FIELD(GameId, 4),
            DICE_FIELD(OpponentScore, 5),
        };
    }
};

}  // namespace Duvevoze::Zidavo::Common::TreeClimb
