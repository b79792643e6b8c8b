// The game fetch reply and the games list on the wire: the reply with its
// messages, achievements, rewards, incentives, head-to-head statistics and
// rivalry; the end-of-game reward context and rewards; the games list with its
// summaries, its request body and the game enumerations; the player state,
// custom statistics and score range carried as root values.
#include "records/competition/LeaderboardRecords.h"
#include "records/competition/RankedPlayRecords.h"
#include "records/competition/RivalryRecords.h"
#include "records/competition/WageringRecords.h"
#include "records/envelope/Response.h"
#include "records/events/GiftingAndChallengeRecords.h"
#include "records/events/MazeRecords.h"
#include "records/game/EndGameRewards.h"
#include "records/game/GameEnums.h"
#include "records/game/GameReplies.h"
#include "records/game/GameSideRecords.h"
#include "records/gamestate/ClientGameState.h"
#include "records/progress/StatisticsRecords.h"
#include "records/rewards/EndGameRewardContext.h"
#include "records/rewards/RewardRecords.h"
#include "records/settings/GameVersionDto.h"
#include "records/settings/SettingsRecords.h"
#include "records/social/PresenceRecords.h"
#include "records/social/FriendRecords.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KnownTypes.h"

namespace Zidavo::Client::Wire {

using namespace Duvevoze::Zidavo::Common;
namespace Platform = Duvevoze::Common;
using Duvevoze::Common::Response;

void RegisterGameListTypes(KeyRegistry& registry) {
    AddRecord<Platform::IncentiveModel>(registry, 115);
    AddRecord<Platform::RewardModel>(registry, 126);
    AddRecord<Platform::EndGameRewardContext>(registry, 166);
    AddRecord<Platform::GameListRequest>(registry, 167);
    AddEnum<Platform::GameMode>(registry, 168);
    AddEnum<Platform::GameOutcome>(registry, 169);
    AddEnum<Platform::GameStatus>(registry, 170);
    AddRecord<Platform::GameVersionDto>(registry, 171);
    AddRecord<Platform::PlayerStateBase>(registry, 172);
    AddRecord<Platform::CustomStatistic>(registry, 173);
    AddEnum<Platform::Condition>(registry, 174);
    AddEnum<Platform::AggregationMethod>(registry, 175);
    AddRecord<Platform::ScoreRange>(registry, 176);
    AddEnum<Platform::StartContext>(registry, 177);
    AddEnum<TutorialType>(registry, 178);
    AddRecord<BaseEndGameRewardDto>(registry, 488);
    AddRecord<EndGameRewardSummaryDto>(registry, 506);
    AddRecord<EndGameRewardsDto>(registry, 507);
    AddRecord<GameGetResponse>(registry, 509);
    AddRecord<Response<GameGetResponse>>(registry, 510);
    AddRecord<GameInfoDto>(registry, 511);
    AddRecord<GameListResponse>(registry, 512);
    AddRecord<Response<GameListResponse>>(registry, 513);
    AddRecord<PlayerInfoDto>(registry, 520);
    AddRecord<PvPEndGameRewardDto>(registry, 521);
    AddRecord<Rivalry::RivalryEndGameRewardDto>(registry, 671);
    AddRecord<Maze::MazeCurrencyEndGameRewardDto>(registry, 685);
    AddRecord<GiftingGame::GiftingGameEndGameRewardDto>(registry, 698);
    AddPair<std::string, RecordModel::List<RecordModel::Ptr<Platform::RewardModel>>>(registry, 750);
}

}  // namespace Zidavo::Client::Wire
