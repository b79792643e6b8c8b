// Rivalries and head-to-head statistics on the wire: the rivalry record with
// its track and badge progress, rival lists, rivalry statistics, the
// head-to-head statistics document with its custom statistics and per-category
// statistics, the vanity-equip body, the badge manifest (badges by key, then by
// level: each outer entry spreads its inner entries over its field 2) and the
// rivalry and track configurations.
#include "records/competition/RankedPlayRecords.h"
#include "records/competition/RivalryRecords.h"
#include "records/envelope/Response.h"
#include "records/progress/StatisticsRecords.h"
#include "records/social/PresenceRecords.h"
#include "records/game/GameSideRecords.h"
#include "records/game/TurnRecords.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KnownTypes.h"

namespace Zidavo::Client::Wire {

using namespace Duvevoze::Zidavo::Common;
using namespace Duvevoze::Zidavo::Common::Rivalry;
using Duvevoze::Common::Response;

void RegisterRivalryTypes(KeyRegistry& registry) {
    AddRecord<Duvevoze::Common::BiggestBlowoutStatDto>(registry, 256);
    AddRecord<Duvevoze::Common::CloseGamesStatDto>(registry, 257);
    AddRecord<Duvevoze::Common::ClosestGameStatDto>(registry, 258);
    AddRecord<Duvevoze::Common::PvPCustomStatDto>(registry, 259);
    AddRecord<GetRivalsResponse>(registry, 624);
    AddRecord<Response<GetRivalsResponse>>(registry, 625);
    AddRecord<DicePvPStatisticsDocument>(registry, 634);
    AddRecord<Response<DicePvPStatisticsDocument>>(registry, 635);
    AddRecord<RollCategoriesDocument>(registry, 636);
    AddRecord<RollCategoryStat>(registry, 637);
    AddRecord<DiceEquipVanityItemRequest>(registry, 638);
    AddRecord<RivalUserDto>(registry, 661);
    AddRecord<Response<RivalUserDto>>(registry, 662);
    AddRecord<RivalryBadgeProgressDto>(registry, 666);
    AddRecord<RivalryDto>(registry, 669);
    AddRecord<Response<RivalryDto>>(registry, 670);
    AddRecord<RivalryStatsDto>(registry, 672);
    AddRecord<RivalryStatsResponse>(registry, 673);
    AddRecord<Response<RivalryStatsResponse>>(registry, 674);
    AddRecord<RivalryTrackDto>(registry, 677);
    AddRecord<RivalsResponse>(registry, 678);
    AddRecord<Response<RivalsResponse>>(registry, 679);
    AddPair<std::string, int32_t>(registry, 730);
    AddPair<std::string, Ptr<RollCategoryStat>>(registry, 753);
    AddPair<std::string, Ptr<RivalryBadgeProgressDto>>(registry, 755);
    AddRecord<RivalryBadgeDto>(registry, 663);
    AddRecord<RivalryBadgeManifest>(registry, 664);
    AddRecord<Response<RivalryBadgeManifest>>(registry, 665);
    AddRecord<RivalryConfigDto>(registry, 667);
    AddRecord<Response<RivalryConfigDto>>(registry, 668);
    AddRecord<RivalryTrackConfigDto>(registry, 675);
    AddRecord<Response<RivalryTrackConfigDto>>(registry, 676);
    AddPair<std::string, Map<int32_t, Ptr<RivalryBadgeDto>>>(registry, 754);
    AddPair<int32_t, Ptr<RivalryBadgeDto>>(registry, 759);
}

}  // namespace Zidavo::Client::Wire
