// The records of the game fetch reply and the games list against libprotobuf:
// one row per record of the generic cross-check (tests/wire/CrossCheckDriver.h).
// The reply, the summary and the player summary nest the game record's
// players and gifts, so they are checked whole in GameReplyCrossCheckTest.cpp.
#include "tests/wire/CrossCheckDriver.h"

#ifdef DICE_WIRE_PROTO

#include "tests/wire/GameReplySamples.h"
#include "tests/wire/proto/game_reply_rows.pb.h"

namespace WireCheck {

using namespace Duvevoze::Zidavo::Common;
namespace Platform = Duvevoze::Common;
using Row = CrossCheckRow;

DICE_CROSS_CHECK_SCHEMA(dice::wirecheck::AchievementWithProgress);

DICE_CROSS_CHECK_ROWS(
    GameReply, Row::Of<Platform::AchievementReward>("AchievementReward"), Row::Of<Platform::Achievement>("Achievement"),
    Row::Of<Platform::AchievementDto>("AchievementDto"),
    Row::Of<Platform::AchievementWithProgress>("AchievementWithProgress"),
    Row::Of<AchievementReadyEvent>("AchievementReadyEvent"),
    Row::Of<Platform::AchievementsProgressEvent>("AchievementsProgressEvent"),
    Row::Of<Platform::AchievementsReadyToCompleteEvent>("AchievementsReadyToCompleteEvent"),
    Row::Of<Platform::AchievementUpdateRequest>("AchievementUpdateRequest"),
    Row::Of<Platform::XpChangedEvent>("XpChangedEvent"), Row::Of<MessageDto>("MessageDto"),
    Row::Of<MessageDtosResponse>("MessageDtosResponse"), Row::Of<DiceMessageDto>("DiceMessageDto"),
    Row::Of<MessageConversationRequest>("MessageConversationRequest"),
    Row::Of<MessagesUpdateRequest>("MessagesUpdateRequest"), Row::Of<RemoteNotificationEvent>("RemoteNotificationEvent"),
    Row::Of<RollCategoryStat>("RollCategoryStat"), Row::Of<RollCategoriesDocument>("RollCategoriesDocument"),
    Row::Of<DiceEquipVanityItemRequest>("DiceEquipVanityItemRequest"),
    Row::Of<Rivalry::RivalryTrackDto>("RivalryTrackDto"), Row::Of<Rivalry::RivalryBadgeProgressDto>("RivalryBadgeProgressDto"),
    Row::Of<Rivalry::RivalryDto>("RivalryDto"), Row::Of<Rivalry::RivalryStatsDto>("RivalryStatsDto"),
    Row::Of<Rivalry::RivalryStatsResponse>("RivalryStatsResponse"), Row::Of<Rivalry::RivalUserDto>("RivalUserDto"),
    Row::Of<Rivalry::RivalsResponse>("RivalsResponse"), Row::Of<GetRivalsResponse>("GetRivalsResponse"),
    Row::Of<Platform::CloseGamesStatDto>("CloseGamesStatDto"), Row::Of<Platform::ClosestGameStatDto>("ClosestGameStatDto"),
    Row::Of<Platform::BiggestBlowoutStatDto>("BiggestBlowoutStatDto"),
    Row::Of<DicePvPStatisticsDocument>("DicePvPStatisticsDocument"),
    Row::Of<BaseEndGameRewardDto>("BaseEndGameRewardDto"), Row::Of<PvPEndGameRewardDto>("PvPEndGameRewardDto"),
    Row::Of<EndGameRewardSummaryDto>("EndGameRewardSummaryDto"),
    Row::Of<GiftingGame::GiftingGameEndGameRewardDto>("GiftingGameEndGameRewardDto"),
    Row::Of<Rivalry::RivalryEndGameRewardDto>("RivalryEndGameRewardDto"),
    Row::Of<Maze::MazeCurrencyEndGameRewardDto>("MazeCurrencyEndGameRewardDto"),
    Row::Of<EndGameRewardsDto>("EndGameRewardsDto"), Row::Of<Platform::RewardModel>("RewardModel"),
    Row::Of<Platform::IncentiveModel>("IncentiveModel"), Row::Of<Platform::EndGameRewardContext>("EndGameRewardContext"),
    Row::Of<Platform::GameVersionDto>("GameVersionDto"), Row::Of<Platform::GameListRequest>("GameListRequest"),
    Row::Of<Platform::CustomStatistic>("CustomStatistic"), Row::Of<Platform::PlayerStateBase>("PlayerStateBase"),
    Row::Of<Platform::ScoreRange>("ScoreRange"));

}  // namespace WireCheck

#endif  // DICE_WIRE_PROTO
