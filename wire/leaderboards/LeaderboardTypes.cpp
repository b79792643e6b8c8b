// Leaderboards on the wire: the pages of the platform's leaderboards (rows of
// user information) and of the game's (rows of the game's user information,
// whose ranked-play rows leave zero numbers out), the buddies' pages with
// their invitation lists and texts, the standings, the tournament prize
// commodities, the game's user information and the leaderboard enumerations.
#include "records/competition/LeaderboardRecords.h"
#include "records/competition/RankedPlayRecords.h"
#include "records/competition/TournamentEntryRecords.h"
#include "records/competition/TournamentRecords.h"
#include "records/envelope/Response.h"
#include "records/game/GameSideRecords.h"
#include "records/progress/StatisticsRecords.h"
#include "records/social/PresenceRecords.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KnownTypes.h"

namespace Zidavo::Client::Wire {

using namespace Duvevoze::Common;
using Duvevoze::Zidavo::Common::BuddiesLeaderboardDiceUserInfoResponse;
using Duvevoze::Zidavo::Common::DiceUserInfo;
using Duvevoze::Zidavo::Common::LeaderboardDiceUserInfoEntry;
using Duvevoze::Zidavo::Common::SimpleDiceUserInfoLeaderboardResponse;

void RegisterLeaderboardTypes(KeyRegistry& registry) {
    AddRecord<BuddiesLeaderboardUserInfoResponse>(registry, 211);
    AddRecord<Response<BuddiesLeaderboardUserInfoResponse>>(registry, 212);
    AddRecord<BuddiesStandingsResponse>(registry, 213);
    AddEnum<LeaderboardLoadBehavior>(registry, 217);
    // 218 (LeaderboardRankMethod) is the towers area's.
    AddEnum<LeaderboardSparseness>(registry, 219);
    AddRecord<LeaderboardUserInfoEntry>(registry, 220);
    AddRecord<LeaderboardUserInfoResponse>(registry, 221);
    AddRecord<Response<LeaderboardUserInfoResponse>>(registry, 222);
    AddRecord<PlayerEntry>(registry, 223);
    AddRecord<StandingsResponse>(registry, 225);
    AddRecord<TournamentCommodity>(registry, 226);
    AddRecord<CappedTournamentCommodity>(registry, 227);
    AddRecord<RangedTournamentCommodity>(registry, 228);
    AddRecord<BuddiesLeaderboardDiceUserInfoResponse>(registry, 464);
    AddRecord<Response<BuddiesLeaderboardDiceUserInfoResponse>>(registry, 465);
    AddRecord<LeaderboardDiceUserInfoEntry>(registry, 466);
    AddRecord<SimpleDiceUserInfoLeaderboardResponse>(registry, 467);
    AddRecord<Response<SimpleDiceUserInfoLeaderboardResponse>>(registry, 468);
    AddRecord<DiceUserInfo>(registry, 499);
    AddRecord<SimpleLeaderboardResponse<DiceUserInfo>>(registry, 500);
    AddRecord<Response<SimpleLeaderboardResponse<DiceUserInfo>>>(registry, 501);
    AddRecord<BuddiesLeaderboardResponse<DiceUserInfo>>(registry, 502);
    AddRecord<Response<BuddiesLeaderboardResponse<DiceUserInfo>>>(registry, 503);
    AddRecord<LeaderboardResponse<DiceUserInfo>>(registry, 504);
    AddRecord<Response<LeaderboardResponse<DiceUserInfo>>>(registry, 505);
    AddRecord<LeaderboardEntry<DiceUserInfo>>(registry, 749);
}

}  // namespace Zidavo::Client::Wire
