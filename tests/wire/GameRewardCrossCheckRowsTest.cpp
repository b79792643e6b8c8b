// The records of the game fetch reply and the games list against libprotobuf,
// third part: end-game rewards, incentives, the games list request and the
// player state; one row per record of the generic cross-check
// (tests/wire/CrossCheckDriver.h). The other parts are in
// GameReplyCrossCheckRowsTest.cpp and GameRecordCrossCheckRowsTest.cpp.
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
    GameRewards, Row::Of<BaseEndGameRewardDto>("BaseEndGameRewardDto"), Row::Of<PvPEndGameRewardDto>("PvPEndGameRewardDto"),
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
