// Ranked play: seasons with their tiers, levels and thresholds, the player's
// standing and rank, amounts of commodities, and the seasons reply.
#include "records/competition/RankedPlayRecords.h"
#include "records/envelope/Response.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KnownTypes.h"

namespace Zidavo::Client::Wire {

using namespace Duvevoze::Zidavo::Common;

void RegisterRankedPlayTypes(KeyRegistry& registry) {
    AddRecord<CommodityAndQuantityModel>(registry, 604);
    AddRecord<RankThresholdModel>(registry, 605);
    AddRecord<RankedPlayActiveSeasonsResponseModel>(registry, 606);
    AddRecord<Duvevoze::Common::Response<RankedPlayActiveSeasonsResponseModel>>(registry, 607);
    AddRecord<RankedPlayLevelModel>(registry, 609);
    AddRecord<RankedPlayRankModel>(registry, 610);
    AddRecord<RankedPlaySeasonCommunityStatsModel>(registry, 611);
    AddRecord<RankedPlaySeasonMetadataModel>(registry, 612);
    AddRecord<RankedPlaySeasonModel>(registry, 613);
    AddRecord<RankedPlaySeasonPlayerModel>(registry, 614);
    AddRecord<RankedPlayThresholdReward>(registry, 615);
    AddRecord<RankedPlayTierModel>(registry, 616);
}

}  // namespace Zidavo::Client::Wire
