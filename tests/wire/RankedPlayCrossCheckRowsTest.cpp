// The turn road's records against libprotobuf, second part: ranked play,
// prize boxes, gifts, wagering tiers and the local turn records; one row per
// record of the generic cross-check (tests/wire/CrossCheckDriver.h), schema
// tests/wire/proto/turn_road_check.proto. The first part is in
// TurnRoadCrossCheckRowsTest.cpp.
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
using Duvevoze::Common::Response;
using Row = CrossCheckRow;

// Names a generated C++ type rather than a string, so the header built from the schema has to come
// before it, and renaming that message in the schema stops this line from compiling. The message
// has no row of its own in the list below. The line sits inside the DICE_WIRE_PROTO guard with the
// rows, so a build without that macro needs neither the generated header nor libprotobuf here.
DICE_CROSS_CHECK_SCHEMA(dice::wirecheck::TurnCreateRequest);

// Each row ties a record, given as a template argument, to a name, given as plain text. The
// compiler checks the first but not the second, so a record renamed in C++ breaks the build here
// while a mistyped string does not. The strings carry no namespace: GiftingGame::GiftRewardDto
// goes by "GiftRewardDto". The Response row wraps a record that also has a row alone, so it needs
// a separate name ending in Envelope. The leading :: on GameNudgeStatus starts the lookup at the
// global Zidavo, not the one inside Duvevoze.
DICE_CROSS_CHECK_ROWS(
    TurnRoadRanked, Row::Of<CommodityAndQuantityModel>("CommodityAndQuantityModel"),
    Row::Of<RankThresholdModel>("RankThresholdModel"),
    Row::Of<RankedPlayThresholdReward>("RankedPlayThresholdReward"), Row::Of<RankedPlayLevelModel>("RankedPlayLevelModel"),
    Row::Of<RankedPlayTierModel>("RankedPlayTierModel"),
    Row::Of<RankedPlaySeasonMetadataModel>("RankedPlaySeasonMetadataModel"),
    Row::Of<RankedPlayRankModel>("RankedPlayRankModel"),
    Row::Of<RankedPlaySeasonPlayerModel>("RankedPlaySeasonPlayerModel"),
    Row::Of<RankedPlaySeasonCommunityStatsModel>("RankedPlaySeasonCommunityStatsModel"),
    Row::Of<RankedPlaySeasonModel>("RankedPlaySeasonModel"),
    Row::Of<RankedPlayActiveSeasonsResponseModel>("RankedPlayActiveSeasonsResponseModel"),
    Row::Of<Response<RankedPlayActiveSeasonsResponseModel>>("RankedPlayActiveSeasonsEnvelope"),
    Row::Of<LastRollDto>("LastRollDto"), Row::Of<RankedPlayAnteRewardData>("RankedPlayAnteRewardData"),
    Row::Of<Duvevoze::Common::PrizeBoxes::PrizeBoxContentDto>("PrizeBoxContentDto"),
    Row::Of<Duvevoze::Common::PrizeBoxes::PrizeBoxDto>("PrizeBoxDto"),
    Row::Of<GiftingGame::GiftRewardDto>("GiftRewardDto"), Row::Of<PvPWageringTierDto>("PvPWageringTierDto"),
    Row::Of<DieDto>("DieDto"), Row::Of<RollDataDto>("RollDataDto"), Row::Of<TurnDataDto>("TurnDataDto"),
    Row::Of<GameTurnDto>("GameTurnDto"), Row::Of<LocalGameData>("LocalGameData"),
    Row::Of<::Zidavo::Client::GameNudgeStatus>("GameNudgeStatus"));

}  // namespace WireCheck

#endif  // DICE_WIRE_PROTO
