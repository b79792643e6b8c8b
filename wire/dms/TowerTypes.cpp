// The Vuzo Vadevi towers on the wire: tower definitions with their tiers,
// masters, chests and schedules; the tower list with the player's standing in
// each tower and the defeated-master history; the DMS seasons with the
// rank rewards and the rank method they share with the tournament seasons.
#include "records/competition/TournamentRecords.h"
#include "records/competition/TowerRecords.h"
#include "records/envelope/Response.h"
#include "records/game/GameSideRecords.h"
#include "records/settings/SettingsRecords.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KnownTypes.h"

namespace Zidavo::Client::Wire {

using namespace Duvevoze::Zidavo::Common;
namespace Platform = Duvevoze::Common;
using Duvevoze::Common::Response;

void RegisterTowerTypes(KeyRegistry& registry) {
    AddRecord<Platform::TournamentSeasons::RankRewardModel>(registry, 123);
    AddRecord<Platform::PropertyGroupApiModel>(registry, 150);
    AddEnum<Platform::LeaderboardRankMethod>(registry, 218);
    AddRecord<DefeatedMasterModel>(registry, 535);
    AddRecord<DefeatedMastersResponse>(registry, 536);
    AddRecord<Response<DefeatedMastersResponse>>(registry, 537);
    AddRecord<DmsSeasonDto>(registry, 538);
    AddRecord<DmsSeasonInfoDto>(registry, 539);
    AddRecord<DmsSeasonPlayerDto>(registry, 540);
    AddRecord<DmsSeasonsResponse>(registry, 541);
    AddRecord<Response<DmsSeasonsResponse>>(registry, 542);
    AddRecord<MasterChallengeModel>(registry, 554);
    AddEnum<MasterChallengeStatus>(registry, 555);
    AddRecord<MasterModel>(registry, 556);
    AddRecord<MasterThemeModel>(registry, 558);
    AddRecord<RecurringSettingModel>(registry, 566);
    AddRecord<ResurrectionOptionModel>(registry, 568);
    AddRecord<StreakChestRewardModel>(registry, 570);
    AddRecord<TierModel>(registry, 571);
    AddRecord<TimedChestRewardModel>(registry, 572);
    AddRecord<TowerInfoModel>(registry, 573);
    AddRecord<TowerModel>(registry, 574);
    AddRecord<TowerPositionModel>(registry, 575);
    AddRecord<TowerRewardModel>(registry, 576);
    AddRecord<TowerStatusModel>(registry, 577);
    AddRecord<TowerStatusResponse>(registry, 578);
    AddRecord<TowersResponse>(registry, 579);
    AddRecord<Response<TowersResponse>>(registry, 580);
}

}  // namespace Zidavo::Client::Wire
