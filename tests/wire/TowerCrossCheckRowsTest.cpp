// The tower definitions, tower list and status, defeated masters, DMS seasons
// and recommended cards against libprotobuf: one row per record of the
// generic cross-check (tests/wire/CrossCheckDriver.h).
#include "tests/wire/CrossCheckDriver.h"

#ifdef DICE_WIRE_PROTO

#include "records/competition/TournamentRecords.h"
#include "records/competition/TowerRecords.h"
#include "records/envelope/Response.h"
#include "records/events/GiftingAndChallengeRecords.h"
#include "records/settings/SettingsRecords.h"
#include "tests/wire/proto/dms_check.pb.h"

namespace WireCheck {

using namespace Duvevoze::Zidavo::Common;
namespace Platform = Duvevoze::Common;
using Platform::Response;
using Row = CrossCheckRow;

// The generated message is spelled out in full because the using directive above already brings in
// a record called TowerModel, which is a different C++ type. In libprotobuf a generated message
// leads through its descriptor to the .proto file it was built from, so one message can stand for
// the schema whose messages the rows below name by string.
DICE_CROSS_CHECK_SCHEMA(dice::wirecheck::TowerModel);

// A row pairs a C++ record, the template argument, with a message name given as a string. The
// compiler checks the record but not the string, so a rename in the schema has to be repeated here
// by hand. Response is a template, so a wrapped payload needs a row of its own with a name ending
// in Envelope, beside the row of the bare payload. Parts stand ahead of the records that hold
// them, as TowerModel and TowerStatusModel do before TowerInfoModel.
DICE_CROSS_CHECK_ROWS(
    Towers, Row::Of<Platform::PropertyGroupApiModel>("PropertyGroupApiModel"),
    Row::Of<MasterThemeModel>("MasterThemeModel"), Row::Of<MasterModel>("MasterModel"),
    Row::Of<MasterChallengeModel>("MasterChallengeModel"), Row::Of<TierModel>("TierModel"),
    Row::Of<TowerRewardModel>("TowerRewardModel"), Row::Of<RecurringSettingModel>("RecurringSettingModel"),
    Row::Of<StreakChestRewardModel>("StreakChestRewardModel"), Row::Of<TimedChestRewardModel>("TimedChestRewardModel"),
    Row::Of<TowerModel>("TowerModel"), Row::Of<TowerPositionModel>("TowerPositionModel"),
    Row::Of<ResurrectionOptionModel>("ResurrectionOptionModel"), Row::Of<TowerStatusModel>("TowerStatusModel"),
    Row::Of<TowerInfoModel>("TowerInfoModel"), Row::Of<TowersResponse>("TowersResponse"),
    Row::Of<Response<TowersResponse>>("TowersResponseEnvelope"), Row::Of<TowerStatusResponse>("TowerStatusResponse"),
    Row::Of<DefeatedMasterModel>("DefeatedMasterModel"), Row::Of<DefeatedMastersResponse>("DefeatedMastersResponse"),
    Row::Of<Response<DefeatedMastersResponse>>("DefeatedMastersResponseEnvelope"),
    Row::Of<Platform::TournamentSeasons::RankRewardModel>("RankRewardModel"),
    Row::Of<DmsSeasonInfoDto>("DmsSeasonInfoDto"), Row::Of<DmsSeasonPlayerDto>("DmsSeasonPlayerDto"),
    Row::Of<DmsSeasonDto>("DmsSeasonDto"), Row::Of<DmsSeasonsResponse>("DmsSeasonsResponse"),
    Row::Of<Response<DmsSeasonsResponse>>("DmsSeasonsResponseEnvelope"),
    Row::Of<RecommendedCardGeneralConfigDto>("RecommendedCardGeneralConfigDto"),
    Row::Of<RecommendedCardTournamentConfigDto>("RecommendedCardTournamentConfigDto"),
    Row::Of<RecommendedCardFastPlayTiersConfigDto>("RecommendedCardFastPlayTiersConfigDto"),
    Row::Of<RecommendedCardWageringTiersConfigDto>("RecommendedCardWageringTiersConfigDto"),
    Row::Of<RecommendedCardDmsTowerConfigDto>("RecommendedCardDmsTowerConfigDto"),
    Row::Of<RecommendedCardConfigResponse>("RecommendedCardConfigResponse"),
    Row::Of<Response<RecommendedCardConfigResponse>>("RecommendedCardConfigResponseEnvelope"));

}  // namespace WireCheck

#endif  // DICE_WIRE_PROTO
