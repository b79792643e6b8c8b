// Leaderboard pages and rows, standings, prize commodities and the game's
// user information against libprotobuf: one row per record of the generic
// cross-check (tests/wire/CrossCheckDriver.h).
#include "tests/wire/CrossCheckDriver.h"

#ifdef DICE_WIRE_PROTO

#include "records/competition/LeaderboardRecords.h"
#include "records/competition/RankedPlayRecords.h"
#include "records/competition/TournamentEntryRecords.h"
#include "records/competition/TournamentRecords.h"
#include "records/envelope/Response.h"
#include "records/game/GameSideRecords.h"
#include "records/progress/StatisticsRecords.h"
#include "records/social/PresenceRecords.h"
#include "tests/wire/proto/leaderboard_check.pb.h"

namespace WireCheck {

using namespace Duvevoze::Common;
using Duvevoze::Zidavo::Common::DiceUserInfo;
using Row = CrossCheckRow;

// The schema line names its message as a C++ type, so a wrong name here does not compile. The rows
// below name theirs in strings, which the compiler does not compare with the schema, so a record
// or message that is renamed needs its row changed by hand.
DICE_CROSS_CHECK_SCHEMA(dice::wirecheck::LeaderboardResponse);

// Each row pairs a C++ record, the template argument, with the message it is checked against, the
// string. The four leaderboard replies appear twice, bare and inside Response, because every
// Response instance is a type of its own; its message has the payload's name with "Envelope"
// added. If the bare row passes and the envelope row fails, the difference lies in the wrapping
// and not in the payload. The standings replies have bare rows alone. A new reply that travels in
// an envelope needs both rows.
DICE_CROSS_CHECK_ROWS(
    Leaderboards, Row::Of<DiceUserInfo>("DiceUserInfo"),
    Row::Of<Duvevoze::Zidavo::Common::LeaderboardDiceUserInfoEntry>("LeaderboardDiceUserInfoEntry"),
    Row::Of<LeaderboardUserInfoEntry>("LeaderboardUserInfoEntry"), Row::Of<PlayerEntry>("PlayerEntry"),
    Row::Of<StandingsResponse>("StandingsResponse"), Row::Of<BuddiesStandingsResponse>("BuddiesStandingsResponse"),
    Row::Of<TournamentCommodity>("TournamentCommodity"),
    Row::Of<CappedTournamentCommodity>("CappedTournamentCommodity"),
    Row::Of<RangedTournamentCommodity>("RangedTournamentCommodity"),
    Row::Of<LeaderboardUserInfoResponse>("LeaderboardUserInfoResponse"),
    Row::Of<BuddiesLeaderboardUserInfoResponse>("BuddiesLeaderboardUserInfoResponse"),
    Row::Of<Duvevoze::Zidavo::Common::SimpleDiceUserInfoLeaderboardResponse>("SimpleDiceUserInfoLeaderboardResponse"),
    Row::Of<Duvevoze::Zidavo::Common::BuddiesLeaderboardDiceUserInfoResponse>("BuddiesLeaderboardDiceUserInfoResponse"),
    Row::Of<Response<LeaderboardUserInfoResponse>>("LeaderboardUserInfoResponseEnvelope"),
    Row::Of<Response<BuddiesLeaderboardUserInfoResponse>>("BuddiesLeaderboardUserInfoResponseEnvelope"),
    Row::Of<Response<Duvevoze::Zidavo::Common::SimpleDiceUserInfoLeaderboardResponse>>(
        "SimpleDiceUserInfoLeaderboardResponseEnvelope"),
    Row::Of<Response<Duvevoze::Zidavo::Common::BuddiesLeaderboardDiceUserInfoResponse>>(
        "BuddiesLeaderboardDiceUserInfoResponseEnvelope"));

// The ranked-play rows (zeros left out) share the row message of the always-written ones.
DICE_CROSS_CHECK_ROWS(
    RankedLeaderboards, Row::Of<LeaderboardEntry<DiceUserInfo>>("LeaderboardDiceUserInfoEntry"),
    Row::Of<SimpleLeaderboardResponse<DiceUserInfo>>("SimpleLeaderboardResponse"),
    Row::Of<LeaderboardResponse<DiceUserInfo>>("LeaderboardResponse"),
    Row::Of<BuddiesLeaderboardResponse<DiceUserInfo>>("BuddiesLeaderboardResponse"),
    Row::Of<Response<LeaderboardResponse<DiceUserInfo>>>("LeaderboardResponseEnvelope"),
    Row::Of<Response<SimpleLeaderboardResponse<DiceUserInfo>>>("SimpleLeaderboardResponseEnvelope"),
    Row::Of<Response<BuddiesLeaderboardResponse<DiceUserInfo>>>("BuddiesLeaderboardResponseEnvelope"));

}  // namespace WireCheck

#endif  // DICE_WIRE_PROTO
