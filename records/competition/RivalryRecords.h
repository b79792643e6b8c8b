#pragma once
// Rivalries: per-opponent tracks that each pair of players who meet repeatedly climbs by
// completing steps, with badges, streaks and head-to-head statistics.

#include "records/economy/InventoryRecords.h"
#include "records/game/EndGameRewards.h"
#include "records/model/Model.h"
#include "records/user/UserRecords.h"

namespace Duvevoze::Zidavo::Common::Rivalry {
using namespace RecordModel::Aliases;

// One step of a rivalry track.
struct RivalryTrackDto : RecordOf<RivalryTrackDto> {
    // Whether the step is done.
    bool Completed = false;
    // Reward of the step.
    Ptr<::Duvevoze::Common::LineItemAdjustmentDto> Reward;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Completed, 1),
            DICE_FIELD(Reward, 2),
        };
    }
};

// Progress on one rivalry badge.
struct RivalryBadgeProgressDto : RecordOf<RivalryBadgeProgressDto> {
    // Badge level reached.
    int32_t Level = 0;
    // Progress toward the next level.
    int32_t Progress = 0;
    // When the level was reached.
    std::optional<DateTime> Date;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Level, 1),
            DICE_FIELD(Progress, 2),
            DICE_FIELD(Date, 3),
        };
    }
};

// The rivalry between the player and one rival: level 0 before the first track is completed, and
// the steps of the current track.
struct RivalryDto : RecordOf<RivalryDto> {
    // The rival's user identifier.
    int32_t RivalUserId = 0;
    // Current rivalry level; 0 before the first track is completed (the first-time rivalry); the
    // next level is Level plus 1.
    int32_t Level = 0;
    // The steps of the current track in order; the games left to the next level are the steps not
    // yet completed.
    List<Ptr<RivalryTrackDto>> Track;
    // Rewards for completing the track.
    List<Ptr<::Duvevoze::Common::LineItemAdjustmentDto>> CompletionBonus;
    // Progress per badge key.
    Map<std::string, Ptr<RivalryBadgeProgressDto>> Badges;
    // The player's current winning streak against the rival; a streak is shown from 2.
    int32_t WinStreak = 0;
    // When the rivalry began.
    std::optional<DateTime> RivalsSince;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(RivalUserId, 1),
            DICE_FIELD(Level, 2),
            DICE_FIELD(Track, 3),
            DICE_FIELD(CompletionBonus, 4),
            DICE_FIELD(Badges, 5),
            DICE_FIELD(WinStreak, 6),
            DICE_FIELD(RivalsSince, 7),
        };
    }
};

// A rival and the rivalry with that rival.
struct RivalUserDto : RecordOf<RivalUserDto> {
    // The rivalry.
    Ptr<RivalryDto> Rivalry;
    // The rival.
    Ptr<::Duvevoze::Common::UserInfo> User;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Rivalry, 1),
            DICE_FIELD(User, 2),
        };
    }
};

// The player's rivals, keyed by the rival's id written as decimal text.
struct RivalsResponse : RecordOf<RivalsResponse> {
    // One entry per rival; the rivalry feature keys them by the rival's user identifier written as
    // decimal text.
    List<Ptr<RivalUserDto>> Rivals;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Rivals, 1),
        };
    }
};

// One level of one badge.
struct RivalryBadgeDto : RecordOf<RivalryBadgeDto> {
    // Badge key.
    Text Key;
    // Level.
    int32_t Level = 0;
    // Display name.
    Text Name;
    // Description.
    Text Description;
    // Amount needed to reach the level.
    int32_t Requirement = 0;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Key, 1),
            DICE_FIELD(Level, 2),
            DICE_FIELD(Name, 3),
            DICE_FIELD(Description, 4),
            DICE_FIELD(Requirement, 5),
        };
    }
};

// The badge definitions by badge key, then by level.
struct RivalryBadgeManifest : RecordOf<RivalryBadgeManifest> {
    // Badge definitions by badge key, then by level.
    Map<std::string, Map<int32_t, Ptr<RivalryBadgeDto>>> Badges;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Badges, 1),
        };
    }
};

// The rivalry settings.
struct RivalryConfigDto : RecordOf<RivalryConfigDto> {
    // Rivalry levels per track.
    int32_t LevelsPerTrack = 0;
    // Bonus for the first rivalry.
    List<Ptr<::Duvevoze::Common::LineItemAdjustmentDto>> FirstTimeBonus;
    // Length of the restriction window.
    std::optional<TimeSpan> RestrictionWindow;
    // Threshold of the restriction.
    int32_t RestrictionThreshold = 0;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(LevelsPerTrack, 1),
            DICE_FIELD(FirstTimeBonus, 2),
            DICE_FIELD(RestrictionWindow, 3),
            DICE_FIELD(RestrictionThreshold, 4),
        };
    }
};

// The rewards of a rivalry track.
struct RivalryTrackConfigDto : RecordOf<RivalryTrackConfigDto> {
    // Normal rewards of the track.
    List<Ptr<::Duvevoze::Common::LineItemAdjustmentDto>> Rewards;
    // Rewards of the track under restriction.
    List<Ptr<::Duvevoze::Common::LineItemAdjustmentDto>> RestrictedRewards;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Rewards, 1),
            DICE_FIELD(RestrictedRewards, 2),
        };
    }
};

// One side's head-to-head statistics.
struct RivalryStatsDto : RecordOf<RivalryStatsDto> {
    // Games won.
    int32_t Wins = 0;
    // Five-of-a-kind (Vuzezuv) scores.
    int64_t Vuzezuvs = 0;
    // Average game score.
    int32_t AverageScore = 0;
    // Highest game score.
    int32_t HighestScore = 0;
    // A value per badge key.
    Map<std::string, int32_t> Badges;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Wins, 1),
            DICE_FIELD(Vuzezuvs, 2),
            DICE_FIELD(AverageScore, 3),
            DICE_FIELD(HighestScore, 4),
            DICE_FIELD(Badges, 5),
        };
    }
};

// Head-to-head statistics of two players.
struct RivalryStatsResponse : RecordOf<RivalryStatsResponse> {
    // The rivalry.
    Ptr<RivalryDto> Rivalry;
    // The player's statistics.
    Ptr<RivalryStatsDto> PlayerStats;
    // The opponent's statistics.
    Ptr<RivalryStatsDto> OpponentStats;
    // Date of their first game.
    std::optional<DateTime> FirstGameDate;
    // Points played in their games.
    int64_t PointsPlayed = 0;
    // Games played against each other.
    int64_t GamesPlayed = 0;
    // Percentile of the rivalry.
    std::optional<int32_t> Percentile;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Rivalry, 1),
            DICE_FIELD(PlayerStats, 2),
            DICE_FIELD(OpponentStats, 3),
            DICE_FIELD(FirstGameDate, 4),
            DICE_FIELD(PointsPlayed, 5),
            DICE_FIELD(GamesPlayed, 6),
            DICE_FIELD(Percentile, 7),
        };
    }
};

// The rivalry part of a game's end-of-game rewards.
struct RivalryEndGameRewardDto : RecordOf<RivalryEndGameRewardDto, BaseEndGameRewardDto> {
    // The rivalry after the game.
    Ptr<RivalryDto> Rivalry;
    // Badges earned by the game, a value per badge key.
    Map<std::string, int32_t> BadgesEarned;
    // The opponent's statistics.
    Ptr<RivalryStatsDto> OpponentStats;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Rivalry, 101),
            DICE_FIELD(BadgesEarned, 102),
            DICE_FIELD(OpponentStats, 103),
        };
    }
};

}  // namespace Duvevoze::Zidavo::Common::Rivalry
