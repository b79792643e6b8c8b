// The records that are written and read with code of their own
// (CompiledCodec.h): those of a turn, a game record and its full reply, the
// games list and the game summaries file, the leaderboard page and the reply
// envelopes, whose writes and reads run on the main thread at every turn and
// lobby refresh. Every other record keeps the walk over its table; a record
// added here only gets faster, with the same bytes and records.
#include "wire/model/CompiledCodec.h"

#include "records/competition/LeaderboardRecords.h"
#include "records/competition/RankedPlayRecords.h"
#include "records/competition/RivalryRecords.h"
#include "records/competition/TournamentEntryRecords.h"
#include "records/competition/TournamentRecords.h"
#include "records/competition/WageringRecords.h"
#include "records/economy/InventoryRecords.h"
#include "records/envelope/Error.h"
#include "records/envelope/Request.h"
#include "records/envelope/Response.h"
#include "records/envelope/ServiceRecords.h"
#include "records/events/GiftingAndChallengeRecords.h"
#include "records/events/MazeRecords.h"
#include "records/game/DoOverRecords.h"
#include "records/game/EndGameRewards.h"
#include "records/game/GameDto.h"
#include "records/game/GameEnums.h"
#include "records/game/GameReplies.h"
#include "records/game/GameSideRecords.h"
#include "records/game/LastRollDto.h"
#include "records/game/PlayerDto.h"
#include "records/game/Roll.h"
#include "records/game/TurnRecords.h"
#include "records/game/MessageRecords.h"
#include "records/gamestate/ClientGameState.h"
#include "records/progress/AchievementRecords.h"
#include "records/progress/StatisticsRecords.h"
#include "records/rewards/EndGameRewardContext.h"
#include "records/rewards/PrizeBoxRecords.h"
#include "records/rewards/RewardRecords.h"
#include "records/settings/GameVersionDto.h"
#include "records/settings/SettingsRecords.h"
#include "records/social/FriendRecords.h"
#include "records/social/PresenceRecords.h"
#include "records/user/UserRecords.h"

namespace Zidavo::Client::Wire::Codec {

void InstallCompiledCodecs(bool on) {
    namespace C = Duvevoze::Common;
    namespace Z = Duvevoze::Zidavo::Common;
    Compiled::Install<
        // A turn.
        Z::TurnCreateRequest, Z::ClientGameState, Z::Roll,
        // A game record.
        Z::GameDto, Z::LastRollDto, Z::PlayerDto, Z::RankedPlayAnteRewardData, Z::GiftingGame::GiftRewardDto,
        Z::PvPWageringTierDto, Z::DoOverStatusModel, Z::RankedPlayRankModel,
        // The full game reply: its messages, statistics, rivalry and end-of-game rewards.
        C::Response<Z::GameGetResponse>, Z::GameGetResponse, Z::MessageDto, Z::DicePvPStatisticsDocument,
        Z::RollCategoriesDocument, Z::RollCategoryStat, C::BiggestBlowoutStatDto, C::CloseGamesStatDto,
        C::ClosestGameStatDto, C::AchievementReward, C::AchievementWithProgress, C::IncentiveModel, C::RewardModel,
        C::EndGameRewardContext, Z::EndGameRewardSummaryDto, Z::EndGameRewardsDto, Z::PvPEndGameRewardDto,
        Z::GiftingGame::GiftingGameEndGameRewardDto, Z::Maze::MazeCurrencyEndGameRewardDto, Z::Rivalry::RivalryDto,
        Z::Rivalry::RivalryStatsDto, Z::Rivalry::RivalryTrackDto, Z::Rivalry::RivalryBadgeProgressDto,
        Z::Rivalry::RivalryEndGameRewardDto,
        // The games list and the summaries file.
        C::Response<Z::GameListResponse>, Z::GameListResponse, Z::GameInfoDto, Z::PlayerInfoDto,
        // The reply envelopes. (The batch reply keeps the walk: its own write and
        // read gave no gain, its members being one list of byte arrays.)
        C::Response<void>, C::Error,
        // The leaderboard page.
        C::Response<C::LeaderboardResponse<Z::DiceUserInfo>>, C::LeaderboardResponse<Z::DiceUserInfo>,
        C::LeaderboardEntry<Z::DiceUserInfo>, C::StandingsResponse, Z::DiceUserInfo, C::Presence::PresenceDto,
        C::UserPicture, C::EquippedVanityItems, C::UserBehaviorDto>(on);
    InstallCompiledFeatureCodecs(on);
}

}  // namespace Zidavo::Client::Wire::Codec
