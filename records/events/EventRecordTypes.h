#pragma once
// Every record and enumeration of lobby events, marquees, content packages, lessons, community events, recurring challenges, the maze, the tree climb, gachas, scratchers, gifting and the team and boss challenges.

#include "records/events/CommunityEventRecords.h"
#include "records/events/ContentRecords.h"
#include "records/events/EventRecords.h"
#include "records/events/GachaAndScratcherRecords.h"
#include "records/events/GiftingAndChallengeRecords.h"
#include "records/events/LessonRecords.h"
#include "records/events/MazeRecords.h"
#include "records/events/TreeClimbRecords.h"
#include "records/model/TypeList.h"

namespace Duvevoze::Common {

using EventRecordTypes = RecordModel::TypeList<
    EventDto, EventModel, MarqueeDto, MarqueeModel, GameElementModel, SectionContentModel, SectionModel,
    GetEventsResponse, EventsResponse, ContentItem, GetContentResponse, FtueLessonSlideModel, FtueLessonModel,
    FtueLessonsResponse, PersonalGoalModel, CommunityTierModel, CommunityGoalModel, CommunityEventModel,
    CommunityEventsListModel, CommunityEventRewardInfoModel,
    RecurringChallenges::RecurringChallengeFeaturedItemDto,
    RecurringChallenges::RecurringChallengeMilestoneDto, RecurringChallenges::RecurringChallengeDto,
    RecurringChallenges::RecurringChallengesResponse, RecurringChallenges::RecurringChallengeResponse,
    RecurringChallenges::RecurringChallengeBuddyDto, RecurringChallenges::RecurringChallengeBuddiesResponse,
    RecurringChallenges::RecurringChallengeProgressEvent,
    RecurringChallenges::RecurringChallengeRewardClaimed,
    ::Duvevoze::Zidavo::Common::Maze::MazeEventDetailsDto,
    ::Duvevoze::Zidavo::Common::Maze::MazeEventDetailsResponse,
    ::Duvevoze::Zidavo::Common::Maze::UserMazeCellDto,
    ::Duvevoze::Zidavo::Common::Maze::UserMazeRewardProgressDto,
    ::Duvevoze::Zidavo::Common::Maze::MazeEventDto, ::Duvevoze::Zidavo::Common::Maze::MazeEventResponse,
    ::Duvevoze::Zidavo::Common::Maze::ExploreMazeRequest,
    ::Duvevoze::Zidavo::Common::Maze::PurchaseMazeRewardRequest,
    ::Duvevoze::Zidavo::Common::Maze::MazeAcknowledgeResponse,
    ::Duvevoze::Zidavo::Common::Maze::MazeCurrencyObtainedEvent,
    ::Duvevoze::Zidavo::Common::Maze::MazeCurrencyEndGameRewardDto,
    ::Duvevoze::Zidavo::Common::TreeClimb::TreeClimbFixedRewardDto,
    ::Duvevoze::Zidavo::Common::TreeClimb::TreeClimbTimedRewardDto,
    ::Duvevoze::Zidavo::Common::TreeClimb::TreeClimbDto,
    ::Duvevoze::Zidavo::Common::TreeClimb::TreeClimbResponse,
    ::Duvevoze::Zidavo::Common::TreeClimb::TreeClimbAcknowledgeResponse,
    ::Duvevoze::Zidavo::Common::TreeClimb::TreeClimbRewardResponse,
    ::Duvevoze::Zidavo::Common::TreeClimb::TreeClimbGameFinalizedEvent,
    ::Duvevoze::Zidavo::Common::Gacha::GachaLootDto, ::Duvevoze::Zidavo::Common::Gacha::GachaDto,
    ::Duvevoze::Zidavo::Common::Gacha::GachaListResponse,
    ::Duvevoze::Zidavo::Common::Gacha::GachaClaimedResponse,
    ::Duvevoze::Zidavo::Common::ScratchersV2::ScratcherDto,
    ::Duvevoze::Zidavo::Common::ScratchersV2::ScratchersResponse,
    ::Duvevoze::Zidavo::Common::ScratchersV2::ScratcherTypeDto,
    ::Duvevoze::Zidavo::Common::ScratchersV2::ScratcherTypesResponse,
    ::Duvevoze::Zidavo::Common::ScratchersV2::RedeemScratchersRequest,
    ::Duvevoze::Zidavo::Common::ScratchersV2::LegacyScratcherCountResponse,
    ::Duvevoze::Zidavo::Common::ScratchersV2::ScratcherObtainedEvent,
    ::Duvevoze::Zidavo::Common::GiftingGame::GiftingGameAvailableEvent,
    ::Duvevoze::Zidavo::Common::DiceCreateGiftingGameRequest,
    ::Duvevoze::Zidavo::Common::GiftingGame::GiftRewardDto,
    ::Duvevoze::Zidavo::Common::GiftingGame::GiftingGameEndGameRewardDto,
    ::Duvevoze::Zidavo::Common::GiftingGame::SuggestedGiftingGameUserDto,
    ::Duvevoze::Zidavo::Common::GiftingGame::SuggestedGiftingGameUsersResponse,
    ::Duvevoze::Zidavo::Common::DailyTeamChallengeConfigDto,
    ::Duvevoze::Zidavo::Common::DailyTeamChallengeContributorDto,
    ::Duvevoze::Zidavo::Common::DailyTeamChallengeDto, ::Duvevoze::Zidavo::Common::DailyTeamChallengeResponse,
    ::Duvevoze::Zidavo::Common::DailyTeamChallengeUnlockedEvent,
    ::Duvevoze::Zidavo::Common::StartDailyTeamChallengeRequest, ::Duvevoze::Zidavo::Common::BossChallengeDto,
    ::Duvevoze::Zidavo::Common::BossChallengeResponse,
    ::Duvevoze::Zidavo::Common::Modules::BossChallengeTurnResponse,
    ::Duvevoze::Zidavo::Common::RecommendedCardGeneralConfigDto,
    ::Duvevoze::Zidavo::Common::RecommendedCardTournamentConfigDto,
    ::Duvevoze::Zidavo::Common::RecommendedCardFastPlayTiersConfigDto,
    ::Duvevoze::Zidavo::Common::RecommendedCardWageringTiersConfigDto,
    ::Duvevoze::Zidavo::Common::RecommendedCardDmsTowerConfigDto,
    ::Duvevoze::Zidavo::Common::RecommendedCardConfigResponse,
    ::Duvevoze::Zidavo::Common::AchievementReadyEvent>;

using EventEnumTypes = RecordModel::TypeList<
    ScreenTrigger, ::Duvevoze::Zidavo::Common::Maze::MazeCellStatus,
    ::Duvevoze::Zidavo::Common::BossChallengeGameStatus>;

}  // namespace Duvevoze::Common
