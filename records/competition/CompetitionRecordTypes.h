#pragma once
// Every record and enumeration of tournaments, sit-and-go, leaderboards, ranked play, towers, wagering and rivalries.

#include "records/competition/LeaderboardRecords.h"
#include "records/competition/RankedPlayRecords.h"
#include "records/competition/RivalryRecords.h"
#include "records/competition/SitAndGoRecords.h"
#include "records/competition/TournamentEntryRecords.h"
#include "records/competition/TournamentRecords.h"
#include "records/competition/TowerRecords.h"
#include "records/competition/WageringRecords.h"
#include "records/model/TypeList.h"

namespace Duvevoze::Common {

using CompetitionRecordTypes = RecordModel::TypeList<
    TournamentCommodity, CappedTournamentCommodity, RangedTournamentCommodity, TournamentMetadataModel,
    ActiveTournamentV4PlayerModel, TournamentRankStanding, TournamentModel, TournamentResponseModel,
    FinishedTournamentPlayerModel, TournamentHistoryModel, TournamentHistoryResponse,
    TournamentSeasons::RankRewardModel, TournamentSeasons::TournamentSeasonInfoDto,
    TournamentSeasons::TournamentSeasonPlayerDto, TournamentSeasons::TournamentSeasonCommunityDto,
    TournamentSeasons::TournamentSeasonDto, TournamentSeasons::TournamentSeasonsResponse,
    TournamentInviteRequest, TournamentsFilter, StandingsResponse, BuddiesStandingsResponse, TournamentDto,
    TournamentsResponse, TournamentPlayerDto, TournamentHistoryDto, TournamentResultsDto, TournamentTicketDto,
    TournamentRecordDto, CreateTournamentTicketRequest, TournamentEntryRequest, TournamentInfoDto,
    TournamentInfoResponse, SitAndGoReward, SitAndGoRankReward, SitAndGoTierMetadataModel, SitAndGoTierModel,
    SitAndGoListModel, SitAndGoPlayerModel, SitAndGoPlayerEntriesModel, SitAndGoRoom,
    LeaderboardUserInfoEntry, PlayerEntry, LeaderboardUserInfoResponse, BuddiesLeaderboardUserInfoResponse,
    SimpleLeaderboardRequest, TaggedScoreUpdateRequest, ScoreRange,
    ::Duvevoze::Zidavo::Common::RankThresholdModel, ::Duvevoze::Zidavo::Common::RankedPlayThresholdReward,
    ::Duvevoze::Zidavo::Common::RankedPlayLevelModel, ::Duvevoze::Zidavo::Common::RankedPlayTierModel,
    ::Duvevoze::Zidavo::Common::RankedPlayRankModel,
    ::Duvevoze::Zidavo::Common::RankedPlaySeasonMetadataModel,
    ::Duvevoze::Zidavo::Common::RankedPlaySeasonPlayerModel,
    ::Duvevoze::Zidavo::Common::RankedPlaySeasonCommunityStatsModel,
    ::Duvevoze::Zidavo::Common::RankedPlaySeasonModel,
    ::Duvevoze::Zidavo::Common::RankedPlayActiveSeasonsResponseModel,
    ::Duvevoze::Zidavo::Common::RankedPlayAnteRewardData, PvPCustomStatDto, CloseGamesStatDto,
    ClosestGameStatDto, BiggestBlowoutStatDto, ::Duvevoze::Zidavo::Common::DicePvPStatisticsDocument,
    ::Duvevoze::Zidavo::Common::DmsSeasonInfoDto, ::Duvevoze::Zidavo::Common::DmsSeasonPlayerDto,
    ::Duvevoze::Zidavo::Common::DmsSeasonDto, ::Duvevoze::Zidavo::Common::DmsSeasonsResponse,
    ::Duvevoze::Zidavo::Common::MasterThemeModel, ::Duvevoze::Zidavo::Common::MasterModel,
    ::Duvevoze::Zidavo::Common::MasterChallengeModel, ::Duvevoze::Zidavo::Common::TierModel,
    ::Duvevoze::Zidavo::Common::TowerRewardModel, ::Duvevoze::Zidavo::Common::StreakChestRewardModel,
    ::Duvevoze::Zidavo::Common::TimedChestRewardModel, ::Duvevoze::Zidavo::Common::TowerModel,
    ::Duvevoze::Zidavo::Common::TowerPositionModel, ::Duvevoze::Zidavo::Common::ResurrectionOptionModel,
    ::Duvevoze::Zidavo::Common::TowerStatusModel, ::Duvevoze::Zidavo::Common::TowerInfoModel,
    ::Duvevoze::Zidavo::Common::TowersResponse, ::Duvevoze::Zidavo::Common::TowerStatusResponse,
    ::Duvevoze::Zidavo::Common::DefeatedMasterModel, ::Duvevoze::Zidavo::Common::DefeatedMastersResponse,
    ::Duvevoze::Zidavo::Common::PvPWageringBuddy, ::Duvevoze::Zidavo::Common::PvPWageringConfigDto,
    ::Duvevoze::Zidavo::Common::PvPWageringTierDto, ::Duvevoze::Zidavo::Common::PvPWageringConfigResponse,
    ::Duvevoze::Zidavo::Common::PvPWageringBuddiesListResponse,
    ::Duvevoze::Zidavo::Common::PvPWageringBuddyStatusResponse,
    ::Duvevoze::Zidavo::Common::DiceCreatePvPWageringGameRequest,
    ::Duvevoze::Zidavo::Common::DiceCreatePvPGameRequest, ::Duvevoze::Zidavo::Common::PvPEndGameRewardDto,
    ::Duvevoze::Zidavo::Common::Rivalry::RivalryTrackDto,
    ::Duvevoze::Zidavo::Common::Rivalry::RivalryBadgeProgressDto,
    ::Duvevoze::Zidavo::Common::Rivalry::RivalryDto, ::Duvevoze::Zidavo::Common::Rivalry::RivalUserDto,
    ::Duvevoze::Zidavo::Common::Rivalry::RivalsResponse, ::Duvevoze::Zidavo::Common::Rivalry::RivalryBadgeDto,
    ::Duvevoze::Zidavo::Common::Rivalry::RivalryBadgeManifest,
    ::Duvevoze::Zidavo::Common::Rivalry::RivalryConfigDto,
    ::Duvevoze::Zidavo::Common::Rivalry::RivalryTrackConfigDto,
    ::Duvevoze::Zidavo::Common::Rivalry::RivalryStatsDto,
    ::Duvevoze::Zidavo::Common::Rivalry::RivalryStatsResponse,
    ::Duvevoze::Zidavo::Common::Rivalry::RivalryEndGameRewardDto,
    LeaderboardEntry<Duvevoze::Zidavo::Common::DiceUserInfo>,
    LeaderboardResponse<Duvevoze::Zidavo::Common::DiceUserInfo>,
    SimpleLeaderboardResponse<Duvevoze::Zidavo::Common::DiceUserInfo>,
    BuddiesLeaderboardResponse<Duvevoze::Zidavo::Common::DiceUserInfo>>;

using CompetitionEnumTypes = RecordModel::TypeList<
    TournamentType, TournamentStatus, LeaderboardRankMethod, TournamentSubType, TournamentPrizeCategory,
    TournamentPriceCategory, PromoDisplayBehavior, SitAndGoStatus, LeaderboardLoadBehavior,
    LeaderboardSparseness, ::Duvevoze::Zidavo::Common::MasterChallengeStatus,
    ::Duvevoze::Zidavo::Common::PvPWageringUserStatus>;

}  // namespace Duvevoze::Common
