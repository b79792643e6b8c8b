#pragma once
// Every record and enumeration of achievements and XP, player statistics and the card albums.

#include "records/progress/AchievementRecords.h"
#include "records/progress/AlbumRecords.h"
#include "records/progress/StatisticsRecords.h"
#include "records/model/TypeList.h"

namespace Duvevoze::Common {

using ProgressRecordTypes = RecordModel::TypeList<
    AchievementReward, Achievement, AchievementWithProgress, AchievementDto, AchievementProgressDto,
    UserAchievementsV4Dto, DailyAchievementReward, AchievementGetResponse, AchievementManifestResponse,
    AchievementManifestResponseV2, AchievementProgressResponse, AchievementCompleteRequest,
    AchievementUpdateRequest, AchievementsProgressEvent, AchievementsReadyToCompleteEvent, XpChangedEvent,
    XpResponse, UserBehaviorDto, StatsResponse, UsersStatsResponse, UserStats, UserDailyStats,
    CustomStatistic, PlayerStateBase, PlayerSingleGameStats, ::Duvevoze::Zidavo::Common::CardIdentifierDto,
    ::Duvevoze::Zidavo::Common::CardSetIdentifierDto, ::Duvevoze::Zidavo::Common::CardDto,
    ::Duvevoze::Zidavo::Common::CardSetDto, ::Duvevoze::Zidavo::Common::AlbumDto,
    ::Duvevoze::Zidavo::Common::UserCardDto, ::Duvevoze::Zidavo::Common::UserCardSetDto,
    ::Duvevoze::Zidavo::Common::UserAlbumProgressDto, ::Duvevoze::Zidavo::Common::UserAlbumDto,
    ::Duvevoze::Zidavo::Common::DiceMasterAlbumsResponse,
    ::Duvevoze::Zidavo::Common::DiceMasterUserAlbumsResponse,
    ::Duvevoze::Zidavo::Common::ClaimedAlbumResponse, ::Duvevoze::Zidavo::Common::ClaimedSetResponse,
    ::Duvevoze::Zidavo::Common::Events::UnlockedCardEvent,
    ::Duvevoze::Zidavo::Common::Events::UnlockedAlbumEvent,
    ::Duvevoze::Zidavo::Common::Events::IncrementedUserPointsEvent,
    ::Duvevoze::Zidavo::Common::Events::AggregateUnlockedCardEvent,
    ::Duvevoze::Zidavo::Common::Debug::GrantCardRequest,
    ::Duvevoze::Zidavo::Common::Debug::UnlockAlbumRequest,
    ::Duvevoze::Zidavo::Common::Debug::UserPointsRequest>;

using ProgressEnumTypes = RecordModel::TypeList<
    AchievementType, AchievementScope, AchievementStatus, AchievementTrackingMethod, AchievementIncrementMode,
    AchievementRewardType, Condition, AggregationMethod>;

}  // namespace Duvevoze::Common
