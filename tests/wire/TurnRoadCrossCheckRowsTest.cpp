// The turn road's records against libprotobuf, first part: turns, the game
// creation requests, do-overs and the game's commodities; one row per record
// of the generic cross-check (tests/wire/CrossCheckDriver.h), schema
// tests/wire/proto/turn_road_check.proto. Ranked play, prize boxes and the
// local turn records are in RankedPlayCrossCheckRowsTest.cpp; the records
// that hold the rolls map are filled by hand in TurnRoadCrossCheckTest.cpp.
#include "tests/wire/CrossCheckDriver.h"

#ifdef DICE_WIRE_PROTO

#include "records/competition/RankedPlayRecords.h"
#include "records/competition/WageringRecords.h"
#include "records/economy/CommodityRecords.h"
#include "records/economy/InventoryRecords.h"
#include "records/envelope/Response.h"
#include "records/events/GiftingAndChallengeRecords.h"
#include "records/game/DoOverRecords.h"
#include "records/game/GameCreateRequests.h"
#include "records/game/GameDto.h"
#include "records/game/TurnRecords.h"
#include "records/gamestate/ClientGameState.h"
#include "records/gamestate/TurnRecords.h"
#include "records/local/GameNudgeStatus.h"
#include "records/local/LocalRecords.h"
#include "records/rewards/PrizeBoxRecords.h"
#include "records/social/PresenceRecords.h"
#include "tests/wire/proto/turn_road_check.pb.h"

namespace WireCheck {

using namespace Duvevoze::Zidavo::Common;
using namespace Zidavo::Client::LocalDtos;
using Duvevoze::Common::CommodityManifestResponse;
using Duvevoze::Common::Response;
using Row = CrossCheckRow;

DICE_CROSS_CHECK_SCHEMA(dice::wirecheck::TurnCreateRequest);

DICE_CROSS_CHECK_ROWS(
    TurnRoad, Row::Of<Roll>("Roll"), Row::Of<RollCategoryWithPoints>("RollCategoryWithPoints"),
    Row::Of<Turn>("Turn"), Row::Of<UserTurnInfoDto>("UserTurnInfoDto"),
    Row::Of<AutoplayRequest>("AutoplayRequest"), Row::Of<DiceCreateGameRequestBase>("DiceCreateGameRequestBase"),
    Row::Of<DiceCreateGiftingGameRequest>("DiceCreateGiftingGameRequest"),
    Row::Of<DiceCreatePhantomGameRequest>("DiceCreatePhantomGameRequest"),
    Row::Of<DiceCreatePvPGameRequest>("DiceCreatePvPGameRequest"),
    Row::Of<DiceCreatePvPWageringGameRequest>("DiceCreatePvPWageringGameRequest"),
    Row::Of<DiceCreateRandomGameRequest>("DiceCreateRandomGameRequest"),
    Row::Of<DiceCreateRankedGameRequest>("DiceCreateRankedGameRequest"),
    Row::Of<DiceCreateSitAndGoGameRequest>("DiceCreateSitAndGoGameRequest"),
    Row::Of<DiceCreateTournamentGameRequest>("DiceCreateTournamentGameRequest"),
    Row::Of<DiceGameCreateRequest>("DiceGameCreateRequest"), Row::Of<DoOverStatusModel>("DoOverStatusModel"),
    Row::Of<DoOverRequest>("DoOverRequest"), Row::Of<DoOverCost>("DoOverCost"), Row::Of<DoOverConfig>("DoOverConfig"),
    Row::Of<DoOverState>("DoOverState"), Row::Of<DiceCommodityDto>("DiceCommodityDto"),
    Row::Of<CommodityManifestResponse<DiceCommodityDto>>("DiceCommodityManifestResponse"),
    Row::Of<Response<CommodityManifestResponse<DiceCommodityDto>>>("DiceCommodityManifestEnvelope"));

}  // namespace WireCheck

#endif  // DICE_WIRE_PROTO
