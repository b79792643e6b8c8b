// The records of the game fetch reply against libprotobuf, second part:
// rivalries and game statistics; one row per record of the generic
// cross-check (tests/wire/CrossCheckDriver.h). The first part is in
// GameReplyCrossCheckRowsTest.cpp, the end-game rewards and the games list in
// GameRewardCrossCheckRowsTest.cpp.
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
    GameRecords, Row::Of<Rivalry::RivalryTrackDto>("RivalryTrackDto"),
    Row::Of<Rivalry::RivalryBadgeProgressDto>("RivalryBadgeProgressDto"),
    Row::Of<Rivalry::RivalryDto>("RivalryDto"), Row::Of<Rivalry::RivalryStatsDto>("RivalryStatsDto"),
    Row::Of<Rivalry::RivalryStatsResponse>("RivalryStatsResponse"), Row::Of<Rivalry::RivalUserDto>("RivalUserDto"),
    Row::Of<Rivalry::RivalsResponse>("RivalsResponse"), Row::Of<GetRivalsResponse>("GetRivalsResponse"),
    Row::Of<Platform::CloseGamesStatDto>("CloseGamesStatDto"), Row::Of<Platform::ClosestGameStatDto>("ClosestGameStatDto"),
    Row::Of<Platform::BiggestBlowoutStatDto>("BiggestBlowoutStatDto"),
    Row::Of<DicePvPStatisticsDocument>("DicePvPStatisticsDocument"));

}  // namespace WireCheck

#endif  // DICE_WIRE_PROTO
